// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/ParentInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferenceLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/VideoInputLayerGenerator.h"

#include <new>

namespace vimor
{
_2dLayersGeneratorLibrary::_2dLayersGeneratorLibrary()
{
    // The declaration order is fixed; rows of later generator families go in at their places.
    declareImageLayerGeneratorClasses (*this);
    qel::declareClass<ReferenceLayerGenerator> (*this, "ReferenceLayerGenerator", "ExternalResolutionLayerGenerator");
    // later: the custom shader, shader-toy and ISF generators
    declareShaderBasedGenerator<UniformLayerGenerator> (*this, "UniformLayerGenerator", "ShaderBasedLayerGenerator(UniformTexture)");
    // later: GlitchTexture, GlitchLayerGenerator
    qel::declareClass<GradientTexture> (*this, "GradientTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<GradientLayerGenerator> (*this, "GradientLayerGenerator", "ShaderBasedLayerGenerator(GradientTexture)");
    qel::declareClass<LinearGradientTexture> (*this, "LinearGradientTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<LinearGradientLayerGenerator> (*this, "LinearGradientLayerGenerator", "ShaderBasedLayerGenerator(LinearGradientTexture)");
    qel::declareClass<CircularGradientTexture> (*this, "CircularGradientTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<RadialGradientLayerGenerator> (*this, "RadialGradientLayerGenerator", "ShaderBasedLayerGenerator(CircularGradientTexture)");
    // later: the multi-point gradient classes
    qel::declareClass<SoftEdgeTexture> (*this, "SoftEdgeTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<SoftEdgeLayerGenerator> (*this, "SoftEdgeLayerGenerator", "ShaderBasedLayerGenerator(SoftEdgeTexture)");
    // later: the noise, pattern, fractal and lens-flare classes
    qel::declareClass<FunctionCurveTexture> (*this, "FunctionCurveTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<FunctionCurveLayerGenerator> (*this, "FunctionCurveLayerGenerator", "ShaderBasedLayerGenerator(FunctionCurveTexture)");
    qel::declareClass<RadialFunctionTexture> (*this, "RadialFunctionTexture", "SingleComponentTexture");
    declareShaderBasedGenerator<RadialFunctionLayerGenerator> (*this, "RadialFunctionLayerGenerator", "ShaderBasedLayerGenerator(RadialFunctionTexture)");
    // later: the text classes
    declareTestPatternClasses (*this);
    qel::declareClass<ParentInputLayerGenerator> (*this, "ParentInputLayerGenerator", "ExternalResolutionLayerGenerator");
    // later: the Monjori classes
    qel::declareClass<VideoInputLayerGeneratorBase> (*this, "VideoInputLayerGeneratorBase", "ExternalResolutionLayerGenerator", { .isAbstract = true });
    qel::declareClass<VideoInputLayerGenerator> (*this, "VideoInputLayerGenerator", "VideoInputLayerGeneratorBase");
}

_2dLayersGeneratorLibrary::~_2dLayersGeneratorLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String _2dLayersGeneratorLibrary::getName() const
{
    return "Generator";
}

qel::Library* create2dLayersGeneratorLibrary()
{
    return new (std::nothrow) _2dLayersGeneratorLibrary();
}

} // namespace vimor
