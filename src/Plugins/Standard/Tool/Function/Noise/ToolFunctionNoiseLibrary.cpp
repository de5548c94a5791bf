// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Noise/ToolFunctionNoiseLibrary.h"

namespace vimor
{
ToolFunctionNoiseLibrary::ToolFunctionNoiseLibrary() = default;

ToolFunctionNoiseLibrary::~ToolFunctionNoiseLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String ToolFunctionNoiseLibrary::getName() const
{
    return "Noise";
}

} // namespace vimor
