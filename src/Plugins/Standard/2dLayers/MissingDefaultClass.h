// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_core/juce_core.h>

namespace vimor
{
/** Where a declared default names a class of a plugin that is not loaded (the function plugin's
    functions and noises), the property starts empty. Says so once per class name, as the warning
    "No class " + className + ": " + consequence, on the calling thread's execution context; nothing
    when the class classExpression resolves. */
void reportMissingDefaultClassOnce (const juce::String& className, const juce::String& classExpression, const juce::String& consequence);

} // namespace vimor
