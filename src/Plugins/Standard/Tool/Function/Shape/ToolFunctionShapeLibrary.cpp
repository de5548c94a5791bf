// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/ToolFunctionShapeLibrary.h"

namespace vimor
{
ToolFunctionShapeLibrary::ToolFunctionShapeLibrary() = default;

ToolFunctionShapeLibrary::~ToolFunctionShapeLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String ToolFunctionShapeLibrary::getName() const
{
    return "Shape";
}

} // namespace vimor
