// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/ToolFunctionLibrary.h"

#include "Plugins/Standard/Tool/Function/Color/ToolFunctionColorLibrary.h"
#include "Plugins/Standard/Tool/Function/Noise/ToolFunctionNoiseLibrary.h"
#include "Plugins/Standard/Tool/Function/Shape/ToolFunctionShapeLibrary.h"

#include <new>

namespace vimor
{
ToolFunctionLibrary::ToolFunctionLibrary()
{
    addChildLibrary (new (std::nothrow) ToolFunctionShapeLibrary());
    addChildLibrary (new (std::nothrow) ToolFunctionColorLibrary());
    addChildLibrary (new (std::nothrow) ToolFunctionNoiseLibrary());
}

ToolFunctionLibrary::~ToolFunctionLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
    for (const char* name : { "Noise", "Color", "Shape" })
        removeChildLibrary (name);
}

juce::String ToolFunctionLibrary::getName() const
{
    return "Function";
}

} // namespace vimor
