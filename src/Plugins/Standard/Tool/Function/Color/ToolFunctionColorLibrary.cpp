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

juce::String ToolFunctionColorLibrary::getName() const
{
    return "Color";
}

} // namespace vimor
