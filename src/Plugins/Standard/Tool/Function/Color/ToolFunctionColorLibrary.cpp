// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Color/ToolFunctionColorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

namespace vimor
{
// Registers the colour functions with the library, pairing each C++ type with the name it is
// declared under, its parent's name and the shader source for its kind. The parent is
// ColorFunction even for the three that derive from QuantizedColorFunction in C++, so that
// intermediate class does not appear in the declared hierarchy.
ToolFunctionColorLibrary::ToolFunctionColorLibrary()
{
    qel::declareClass<UniformColorFunction> (*this, "UniformColorFunction", "ColorFunction", withToolShaderSource ("Function/Color/UniformColorFunction.kglsl"));
    qel::declareClass<BitoneColorFunction> (*this, "BitoneColorFunction", "ColorFunction", withToolShaderSource ("Function/Color/BitoneColorFunction.kglsl"));
    qel::declareClass<TritoneColorFunction> (*this, "TritoneColorFunction", "ColorFunction", withToolShaderSource ("Function/Color/TritoneColorFunction.kglsl"));
    qel::declareClass<QuadritoneColorFunction> (*this, "QuadritoneColorFunction", "ColorFunction", withToolShaderSource ("Function/Color/QuadritoneColorFunction.kglsl"));
}

juce::String ToolFunctionColorLibrary::getName() const
{
    return "Color";
}

} // namespace vimor
