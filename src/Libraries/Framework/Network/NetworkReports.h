// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace qel
{
/**
    What the network's own threads (the accepting thread, each connection's thread, the client's
    thread) report. Many of them may report at once while the program's context takes one thread
    at a time: these functions hand their text on one call at a time, in the order the calls took
    the shared lock, so that every line arrives whole.

    @code
    reportNetworkWarning ("Network peer 10.0.0.7 refused: wrong key");   // any thread
    @endcode
*/
/** The warning to the calling thread's execution context. */
void reportNetworkWarning (const juce::String& text);
/** The error to the calling thread's execution context. */
void reportNetworkError (const juce::String& text);
/** The line to the debug output. */
void writeNetworkDebugLine (const juce::String& text);

} // namespace qel
