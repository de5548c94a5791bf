// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/_2dLayersGeneratorLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Generator/FractalTextures.h"
#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"
#include "Plugins/Standard/2dLayers/Generator/GradientTextures.h"
#include "Plugins/Standard/2dLayers/Generator/LensFlare.h"
#include "Plugins/Standard/2dLayers/Generator/MultiPointGradient.h"
#include "Plugins/Standard/2dLayers/Generator/NoiseTextures.h"
#include "Plugins/Standard/2dLayers/Generator/ParentInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/PatternTextures.h"
#include "Plugins/Standard/2dLayers/Generator/ReferenceLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ShaderToyLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/TestPatternLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/TextLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/UniformLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/VideoInputLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Isf/IsfLayerElements.h"

#include <new>

namespace vimor
{
_2dLayersGeneratorLibrary::_2dLayersGeneratorLibrary()
{
    // The declaration order is fixed; rows of later generator families go in at their places.
    declareImageLayerGeneratorClasses (*this);
    qel::declareClass<ReferenceLayerGenerator> (*this, "ReferenceLayerGenerator", "ExternalResolutionLayerGenerator");
    qel::declareClass<CustomShaderTexture> (*this, "CustomShaderTexture", "LeafTexture");
    qel::declareClass<ShaderLayerGenerator> (*this, "ShaderLayerGenerator", "ConfigurableResolutionLayerGenerator");
    qel::declareClass<ShaderToyTexture> (*this, "ShaderToyTexture", "Texture");
    qel::declareClass<ShaderToyLayerGenerator> (*this, "ShaderToyLayerGenerator", "ConfigurableResolutionLayerGenerator");
    qel::declareClass<IsfLayerGenerator> (*this, "IsfLayerGenerator", "ConfigurableResolutionLayerGenerator");
    qel::declareClass<FileToIsfLayerGenerator> (*this, "FileToIsfLayerGenerator", "Converter({source=IsfFile, target=OwnedPointer(IsfLayerGenerator)})");
    declareViewingClass<UniformLayerGenerator> (*this, "UniformLayerGenerator", "ShaderBasedLayerGenerator(UniformTexture)");
    qel::declareClass<GlitchTexture> (*this, "GlitchTexture", "LeafTexture");
    declareViewingClass<GlitchLayerGenerator> (*this, "GlitchLayerGenerator", "ShaderBasedLayerGenerator(GlitchTexture)");
    qel::declareClass<GradientTexture> (*this, "GradientTexture", "SingleComponentTexture");
    declareViewingClass<GradientLayerGenerator> (*this, "GradientLayerGenerator", "ShaderBasedLayerGenerator(GradientTexture)");
    qel::declareClass<LinearGradientTexture> (*this, "LinearGradientTexture", "SingleComponentTexture");
    declareViewingClass<LinearGradientLayerGenerator> (*this, "LinearGradientLayerGenerator", "ShaderBasedLayerGenerator(LinearGradientTexture)");
    qel::declareClass<CircularGradientTexture> (*this, "CircularGradientTexture", "SingleComponentTexture");
    declareViewingClass<RadialGradientLayerGenerator> (*this, "RadialGradientLayerGenerator", "ShaderBasedLayerGenerator(CircularGradientTexture)");
    qel::declareEnumeration<MultiPointGradientInterpolator> (*this, "MultiPointGradientInterpolator");
    qel::declareClass<MultiPointGradientPoint> (*this, "MultiPointGradientPoint", "Object");
    qel::declareClass<MultiPointGradientBorder> (*this, "MultiPointGradientBorder", "Object");
    qel::declareClass<MultiPointGradientTexture> (*this, "MultiPointGradientTexture", "LeafTexture");
    declareViewingClass<MultiPointGradientLayerGenerator> (*this, "MultiPointGradientLayerGenerator",
                                                           "ShaderBasedLayerGenerator(MultiPointGradientTexture)");
    qel::declareClass<SoftEdgeTexture> (*this, "SoftEdgeTexture", "SingleComponentTexture");
    declareViewingClass<SoftEdgeLayerGenerator> (*this, "SoftEdgeLayerGenerator", "ShaderBasedLayerGenerator(SoftEdgeTexture)");
    qel::declareClass<WhiteNoiseTexture> (*this, "WhiteNoiseTexture", "LeafTexture");
    declareViewingClass<WhiteNoiseLayerGenerator> (*this, "WhiteNoiseLayerGenerator", "ShaderBasedLayerGenerator(WhiteNoiseTexture)");
    qel::declareClass<NoiseTexture> (*this, "NoiseTexture", "SingleComponentTexture", { .version = 1 });
    declareViewingClass<NoiseLayerGenerator> (*this, "NoiseLayerGenerator", "ShaderBasedLayerGenerator(NoiseTexture)", { .version = 1 });
    qel::declareClass<CheckerBoardTexture> (*this, "CheckerBoardTexture", "LeafTexture");
    declareViewingClass<CheckerBoardLayerGenerator> (*this, "CheckerBoardLayerGenerator", "ShaderBasedLayerGenerator(CheckerBoardTexture)");
    qel::declareClass<BrickTexture> (*this, "BrickTexture", "SingleComponentTexture");
    declareViewingClass<BrickLayerGenerator> (*this, "BrickLayerGenerator", "ShaderBasedLayerGenerator(BrickTexture)");
    qel::declareClass<WoodTexture> (*this, "WoodTexture", "SingleComponentTexture");
    declareViewingClass<WoodLayerGenerator> (*this, "WoodLayerGenerator", "ShaderBasedLayerGenerator(WoodTexture)");
    qel::declareClass<MarbleTexture> (*this, "MarbleTexture", "SingleComponentTexture");
    declareViewingClass<MarbleLayerGenerator> (*this, "MarbleLayerGenerator", "ShaderBasedLayerGenerator(MarbleTexture)");
    qel::declareClass<MandelbrotFractalsTexture> (*this, "MandelbrotFractalsTexture", "SingleComponentTexture");
    declareViewingClass<MandelbrotFractalsLayerGenerator> (*this, "MandelbrotFractalsLayerGenerator", "ShaderBasedLayerGenerator(MandelbrotFractalsTexture)");
    qel::declareClass<LensFlare> (*this, "LensFlare", "AnnotatedElement", { .isAbstract = true });
    qel::declareClass<LightLensFlare> (*this, "LightLensFlare", "LensFlare");
    qel::declareClass<TrailLensFlare> (*this, "TrailLensFlare", "LensFlare");
    qel::declareClass<LensFlareLayerGenerator> (*this, "LensFlareLayerGenerator", "ConfigurableResolutionLayerGenerator");
    qel::declareClass<LensFlareFragmentColorShader> (*this, "LensFlareFragmentColorShader", "FragmentColorShader");
    qel::declareClass<DotsTexture> (*this, "DotsTexture", "SingleComponentTexture");
    declareViewingClass<DotsLayerGenerator> (*this, "DotsLayerGenerator", "ShaderBasedLayerGenerator(DotsTexture)");
    qel::declareClass<FunctionCurveTexture> (*this, "FunctionCurveTexture", "SingleComponentTexture");
    declareViewingClass<FunctionCurveLayerGenerator> (*this, "FunctionCurveLayerGenerator", "ShaderBasedLayerGenerator(FunctionCurveTexture)");
    qel::declareClass<RadialFunctionTexture> (*this, "RadialFunctionTexture", "SingleComponentTexture");
    declareViewingClass<RadialFunctionLayerGenerator> (*this, "RadialFunctionLayerGenerator", "ShaderBasedLayerGenerator(RadialFunctionTexture)");
    declareTextClasses (*this);
    declareTestPatternClasses (*this);
    qel::declareClass<ParentInputLayerGenerator> (*this, "ParentInputLayerGenerator", "ExternalResolutionLayerGenerator");
    qel::declareClass<MonjoriTexture> (*this, "MonjoriTexture", "LeafTexture");
    declareViewingClass<MonjoriLayerGenerator> (*this, "MonjoriLayerGenerator", "ShaderBasedLayerGenerator(MonjoriTexture)");
    qel::declareClass<VideoInputLayerGeneratorBase> (*this, "VideoInputLayerGeneratorBase", "ExternalResolutionLayerGenerator", { .isAbstract = true });
    qel::declareClass<VideoInputLayerGenerator> (*this, "VideoInputLayerGenerator", "VideoInputLayerGeneratorBase");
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
