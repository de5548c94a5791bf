// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Color/ToolFunctionColorLibrary.h"

namespace vimor
{
ToolFunctionColorLibrary::ToolFunctionColorLibrary() = default;

ToolFunctionColorLibrary::~ToolFunctionColorLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String ToolFunctionColorLibrary::getName() const
{
    return "Color";
}

} // namespace vimor
