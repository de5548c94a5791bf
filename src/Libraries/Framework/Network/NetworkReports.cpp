// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkReports.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace qel
{
namespace
{
// Passes warnings, errors and debug lines on under one shared lock, so different kinds wait for
// each other too. The lock is re-entrant, so a report raised while reporting on the same thread
// does not block.
juce::CriticalSection& reportLock()
{
    static juce::CriticalSection lock;
    return lock;
}
} // namespace

void reportNetworkWarning (const juce::String& text)
{
    const juce::ScopedLock sl (reportLock());
    getExecutionContext()->warning (text);
}

void reportNetworkError (const juce::String& text)
{
    const juce::ScopedLock sl (reportLock());
    getExecutionContext()->error (text);
}

void writeNetworkDebugLine (const juce::String& text)
{
    const juce::ScopedLock sl (reportLock());
    juce::Logger::outputDebugString (text);
}

} // namespace qel
