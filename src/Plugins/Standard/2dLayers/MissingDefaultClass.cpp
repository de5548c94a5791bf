// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <mutex>
#include <set>

namespace vimor
{
// Warns about an unresolvable class at most once per className, remembering the names already
// reported in a set shared by all threads.
void reportMissingDefaultClassOnce (const juce::String& className, const juce::String& classExpression, const juce::String& consequence)
{
    static std::mutex lock;
    static std::set<juce::String> reported;
    {
        const std::lock_guard<std::mutex> guard (lock);
        if (reported.count (className) != 0)
            return;
    }
    if (qel::findClassByName (classExpression) != nullptr)
        return;
    {
        // The lookup ran without the lock, so two threads may both get here; insert succeeds for
        // just one of them.
        const std::lock_guard<std::mutex> guard (lock);
        if (! reported.insert (className).second)
            return;
    }
    if (auto* context = qel::getExecutionContext())
        context->warning ("No class " + className + ": " + consequence);
}

} // namespace vimor
