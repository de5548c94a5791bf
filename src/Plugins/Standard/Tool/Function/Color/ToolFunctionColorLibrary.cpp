// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Color/ToolFunctionColorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

namespace vimor
{
ToolFunctionColorLibrary::ToolFunctionColorLibrary()
{
    qel::declareClass<UniformColorFunction> (*this, "UniformColorFunction", "ColorFunction");
    qel::declareClass<BitoneColorFunction> (*this, "BitoneColorFunction", "ColorFunction");
    qel::declareClass<TritoneColorFunction> (*this, "TritoneColorFunction", "ColorFunction");
    qel::declareClass<QuadritoneColorFunction> (*this, "QuadritoneColorFunction", "ColorFunction");
}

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
