// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Shape/ToolFunctionShapeLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/BrightnessContrastGammaFunctionShape.h"
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/NoiseFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/SuperFormulaFunctionShape.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

namespace vimor
{
// Registers the function shape classes under the names given as strings, each with the name of its
// base class. The shapes that evaluate a formula directly on FunctionShape also carry the path of
// a shader source, while the noise and easing shapes are declared with a name and a base alone.
// The work is done in the constructor, in the order of the statements, so moving a line changes
// the order of registration.
ToolFunctionShapeLibrary::ToolFunctionShapeLibrary()
{
    // Class name and base name are plain strings that the compiler does not check against the
    // template argument, so a renamed class needs its string changed by hand. The attributes go
    // inside the options handed to withToolShaderSource, so the shader path and increasingFunction
    // reach declareClass as one argument.
    qel::declareClass<LinearRampFunctionShape> (*this, "LinearRampFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/LinearRampFunctionShape.kglsl", { .attributes = { { "increasingFunction", "True" } } }));
    // Declared without increasingFunction, as are the triangle, tone curve and superformula
    // shapes; the linear ramp, square, Gauss, box and sigmoid shapes set it.
    qel::declareClass<SinusFunctionShape> (*this, "SinusFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/SinusFunctionShape.kglsl"));
    qel::declareClass<SquareFunctionShape> (*this, "SquareFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/SquareFunctionShape.kglsl", { .attributes = { { "increasingFunction", "True" } } }));
    qel::declareClass<TriangleFunctionShape> (*this, "TriangleFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/TriangleFunctionShape.kglsl"));
    qel::declareClass<GaussFunctionShape> (*this, "GaussFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/GaussFunctionShape.kglsl", { .attributes = { { "increasingFunction", "True" } } }));
    qel::declareClass<BoxFunctionShape> (*this, "BoxFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/BoxFunctionShape.kglsl", { .attributes = { { "increasingFunction", "True" } } }));
    qel::declareClass<SigmoidFunctionShape> (*this, "SigmoidFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/SigmoidFunctionShape.kglsl", { .attributes = { { "increasingFunction", "True" } } }));
    qel::declareClass<BrightnessContrastGammaFunctionShape> (*this, "BrightnessContrastGammaFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/BrightnessContrastGammaFunctionShape.kglsl"));
    qel::declareClass<SuperFormulaFunctionShape> (*this, "SuperFormulaFunctionShape", "FunctionShape", withToolShaderSource ("Function/Shape/SuperFormulaFunctionShape.kglsl"));
    // The noise shapes fill a buffer of samples through fillBuffer, and no shader path is given
    // for them here.
    qel::declareClass<WhiteNoiseFunctionShape> (*this, "WhiteNoiseFunctionShape", "BufferFunctionShape");
    // Registered ahead of NoiseFunctionShape, which has a member of this enumeration type.
    qel::declareEnumeration<NoiseFunctionShapeType> (*this, "NoiseFunctionShapeType");
    qel::declareClass<NoiseFunctionShape> (*this, "NoiseFunctionShape", "BufferFunctionShape");
    // From here on the base is EasingFunctionShape, which this constructor does not declare itself
    // but refers to by name.
    qel::declareClass<SineFunctionShape> (*this, "SineFunctionShape", "EasingFunctionShape");
    qel::declareClass<QuadFunctionShape> (*this, "QuadFunctionShape", "EasingFunctionShape");
    qel::declareClass<CubicFunctionShape> (*this, "CubicFunctionShape", "EasingFunctionShape");
    qel::declareClass<QuartFunctionShape> (*this, "QuartFunctionShape", "EasingFunctionShape");
    qel::declareClass<QuintFunctionShape> (*this, "QuintFunctionShape", "EasingFunctionShape");
    qel::declareClass<ExpoFunctionShape> (*this, "ExpoFunctionShape", "EasingFunctionShape");
    qel::declareClass<CircFunctionShape> (*this, "CircFunctionShape", "EasingFunctionShape");
    qel::declareClass<BackFunctionShape> (*this, "BackFunctionShape", "EasingFunctionShape");
    qel::declareClass<ElasticFunctionShape> (*this, "ElasticFunctionShape", "EasingFunctionShape");
    qel::declareClass<BounceFunctionShape> (*this, "BounceFunctionShape", "EasingFunctionShape");
}

juce::String ToolFunctionShapeLibrary::getName() const
{
    return "Shape";
}

} // namespace vimor
