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
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the layer generator classes with the framework, one row per class, as a side effect of
// constructing the library. Most rows come in pairs: a texture class with its shader source, then
// a viewing generator whose base is ShaderBasedLayerGenerator with that texture's name as
// parameter. The rest are generators with a base of their own, helper types, and groups added by
// functions that take the library. Each row states the C++ type, the registered name and the base
// name separately, so a rename or a change of base has to be made in all of them. New rows must
// keep the existing order, with a base class ahead of the classes derived from it.
_2dLayersGeneratorLibrary::_2dLayersGeneratorLibrary()
{
    // The declaration order is fixed; rows of later generator families go in at their places.
    declareImageLayerGeneratorClasses (*this);
    // This generator has no texture row: its base takes the resolution from outside, as for the
    // parent input and video input generators further down.
    qel::declareClass<ReferenceLayerGenerator> (*this, "ReferenceLayerGenerator", "ExternalResolutionLayerGenerator", { .attributes = { { "canShareReferences", "True" } } });
    // The texture's shader path goes through with2dLayersShaderSource, which also takes the
    // remaining class options where a row has some. ShaderLayerGenerator below carries no shader
    // source of its own.
    qel::declareClass<CustomShaderTexture> (*this, "CustomShaderTexture", "LeafTexture", with2dLayersShaderSource ("Generator/CustomShaderTexture.kglsl"));
    qel::declareClass<ShaderLayerGenerator> (*this, "ShaderLayerGenerator", "ConfigurableResolutionLayerGenerator");
    // The attribute baseLookupCost is given as text, and the values in this constructor run from
    // 0.1 to 5.0, the latter here. A row without it, such as CustomShaderTexture, leaves the cost
    // undeclared.
    qel::declareClass<ShaderToyTexture> (*this, "ShaderToyTexture", "Texture", with2dLayersShaderSource ("Generator/ShaderToyTexture.kglsl", { .attributes = { { "baseLookupCost", "5.0" } } }));
    qel::declareClass<ShaderToyLayerGenerator> (*this, "ShaderToyLayerGenerator", "ConfigurableResolutionLayerGenerator");
    // Attribute values are written as expressions: a string needs its own escaped quotes inside
    // the C++ literal, while numbers and True or False stand bare.
    qel::declareClass<IsfLayerGenerator> (*this, "IsfLayerGenerator", "ConfigurableResolutionLayerGenerator", { .attributes = { { "friendlyName", "\"ISF Generator\"" } } });
    // The base name spells out the conversion: from an IsfFile to an owned pointer to
    // IsfLayerGenerator, the class declared in the row above.
    qel::declareClass<FileToIsfLayerGenerator> (*this, "FileToIsfLayerGenerator", "Converter({source=IsfFile, target=OwnedPointer(IsfLayerGenerator)})");
    declareViewingClass<UniformLayerGenerator> (*this, "UniformLayerGenerator", "ShaderBasedLayerGenerator(UniformTexture)");
    qel::declareClass<GlitchTexture> (*this, "GlitchTexture", "LeafTexture", with2dLayersShaderSource ("Generator/GlitchTexture.kglsl", { .attributes = { { "baseLookupCost", "0.2" } } }));
    declareViewingClass<GlitchLayerGenerator> (*this, "GlitchLayerGenerator", "ShaderBasedLayerGenerator(GlitchTexture)");
    // SingleComponentTexture is the base of textures such as this one, where GlitchTexture above
    // has LeafTexture. The choice has to match the C++ base of the class.
    qel::declareClass<GradientTexture> (*this, "GradientTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/GradientTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    declareViewingClass<GradientLayerGenerator> (*this, "GradientLayerGenerator", "ShaderBasedLayerGenerator(GradientTexture)");
    qel::declareClass<LinearGradientTexture> (*this, "LinearGradientTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/LinearGradientTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" } } }));
    declareViewingClass<LinearGradientLayerGenerator> (*this, "LinearGradientLayerGenerator", "ShaderBasedLayerGenerator(LinearGradientTexture)");
    qel::declareClass<CircularGradientTexture> (*this, "CircularGradientTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/CircularGradientTexture.kglsl", { .attributes = { { "baseLookupCost", "0.1" } } }));
    // The names differ within this pair: the radial generator shows CircularGradientTexture. A
    // search for a texture named after the generator finds nothing.
    declareViewingClass<RadialGradientLayerGenerator> (*this, "RadialGradientLayerGenerator", "ShaderBasedLayerGenerator(CircularGradientTexture)");
    // The multi-point gradient needs more than a pair: its interpolator enumeration, its point and
    // its border are declared ahead of the texture and the generator. The enumeration goes through
    // declareEnumeration, since it is not an object class.
    qel::declareEnumeration<MultiPointGradientInterpolator> (*this, "MultiPointGradientInterpolator");
    qel::declareClass<MultiPointGradientPoint> (*this, "MultiPointGradientPoint", "Object", { .attributes = { { "friendlyName", "\"Gradient Point\"" } } });
    qel::declareClass<MultiPointGradientBorder> (*this, "MultiPointGradientBorder", "Object");
    qel::declareClass<MultiPointGradientTexture> (*this, "MultiPointGradientTexture", "LeafTexture", with2dLayersShaderSource ("Generator/MultiPointGradientTexture.kglsl", { .attributes = { { "baseLookupCost", "2.0" } } }));
    declareViewingClass<MultiPointGradientLayerGenerator> (*this, "MultiPointGradientLayerGenerator",
                                                           "ShaderBasedLayerGenerator(MultiPointGradientTexture)");
    qel::declareClass<SoftEdgeTexture> (*this, "SoftEdgeTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/SoftEdgeTexture.kglsl", { .attributes = { { "baseLookupCost", "1.0" } } }));
    declareViewingClass<SoftEdgeLayerGenerator> (*this, "SoftEdgeLayerGenerator", "ShaderBasedLayerGenerator(SoftEdgeTexture)");
    qel::declareClass<WhiteNoiseTexture> (*this, "WhiteNoiseTexture", "LeafTexture", with2dLayersShaderSource ("Generator/WhiteNoiseTexture.kglsl", { .attributes = { { "baseLookupCost", "1.8" } } }));
    declareViewingClass<WhiteNoiseLayerGenerator> (*this, "WhiteNoiseLayerGenerator", "ShaderBasedLayerGenerator(WhiteNoiseTexture)");
    // This texture and its generator in the next row are the only rows here that set a version,
    // and both set 1.
    qel::declareClass<NoiseTexture> (*this, "NoiseTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/NoiseTexture.kglsl", { .version = 1, .attributes = { { "baseLookupCost", "0.7" } } }));
    declareViewingClass<NoiseLayerGenerator> (*this, "NoiseLayerGenerator", "ShaderBasedLayerGenerator(NoiseTexture)", { .version = 1 });
    qel::declareClass<CheckerBoardTexture> (*this, "CheckerBoardTexture", "LeafTexture", with2dLayersShaderSource ("Generator/CheckerBoardTexture.kglsl", { .attributes = { { "baseLookupCost", "1.2" } } }));
    declareViewingClass<CheckerBoardLayerGenerator> (*this, "CheckerBoardLayerGenerator", "ShaderBasedLayerGenerator(CheckerBoardTexture)");
    qel::declareClass<BrickTexture> (*this, "BrickTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/BrickTexture.kglsl", { .attributes = { { "baseLookupCost", "0.9" } } }));
    declareViewingClass<BrickLayerGenerator> (*this, "BrickLayerGenerator", "ShaderBasedLayerGenerator(BrickTexture)");
    qel::declareClass<WoodTexture> (*this, "WoodTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/WoodTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" } } }));
    declareViewingClass<WoodLayerGenerator> (*this, "WoodLayerGenerator", "ShaderBasedLayerGenerator(WoodTexture)");
    qel::declareClass<MarbleTexture> (*this, "MarbleTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/MarbleTexture.kglsl", { .attributes = { { "baseLookupCost", "0.5" } } }));
    declareViewingClass<MarbleLayerGenerator> (*this, "MarbleLayerGenerator", "ShaderBasedLayerGenerator(MarbleTexture)");
    qel::declareClass<MandelbrotFractalsTexture> (*this, "MandelbrotFractalsTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/MandelbrotFractalsTexture.kglsl", { .attributes = { { "baseLookupCost", "0.3" } } }));
    declareViewingClass<MandelbrotFractalsLayerGenerator> (*this, "MandelbrotFractalsLayerGenerator", "ShaderBasedLayerGenerator(MandelbrotFractalsTexture)");
    // Abstract, so just the light and trail flares below can be created. The two attributes name
    // variables by their text, opacity and blendingMode, and have to follow if those variables are
    // renamed.
    qel::declareClass<LensFlare> (*this, "LensFlare", "AnnotatedElement", { .isAbstract = true, .attributes = { { "mainValue", "\"opacity\"" }, { "secondValue", "\"blendingMode\"" } } });
    qel::declareClass<LightLensFlare> (*this, "LightLensFlare", "LensFlare");
    qel::declareClass<TrailLensFlare> (*this, "TrailLensFlare", "LensFlare");
    // The lens flare generator has a configurable resolution and no texture parameter. Its family
    // brings a fragment colour shader in the next row instead of a texture.
    qel::declareClass<LensFlareLayerGenerator> (*this, "LensFlareLayerGenerator", "ConfigurableResolutionLayerGenerator");
    // With creatableInteractively set to False, the shader class is registered and usable by name
    // but is not offered for creation by the user.
    qel::declareClass<LensFlareFragmentColorShader> (*this, "LensFlareFragmentColorShader", "FragmentColorShader", with2dLayersShaderSource ("Generator/LensFlareFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<DotsTexture> (*this, "DotsTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/DotsTexture.kglsl", { .attributes = { { "baseLookupCost", "0.7" } } }));
    declareViewingClass<DotsLayerGenerator> (*this, "DotsLayerGenerator", "ShaderBasedLayerGenerator(DotsTexture)");
    // Unlike the radial function texture below, this one declares no lookup cost.
    qel::declareClass<FunctionCurveTexture> (*this, "FunctionCurveTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/FunctionCurveTexture.kglsl"));
    declareViewingClass<FunctionCurveLayerGenerator> (*this, "FunctionCurveLayerGenerator", "ShaderBasedLayerGenerator(FunctionCurveTexture)");
    qel::declareClass<RadialFunctionTexture> (*this, "RadialFunctionTexture", "SingleComponentTexture", with2dLayersShaderSource ("Generator/RadialFunctionTexture.kglsl", { .attributes = { { "baseLookupCost", "1.1" } } }));
    declareViewingClass<RadialFunctionLayerGenerator> (*this, "RadialFunctionLayerGenerator", "ShaderBasedLayerGenerator(RadialFunctionTexture)");
    // The text and test pattern classes are added by functions called at this point, so their rows
    // take their places between the function textures and ParentInputLayerGenerator. Moving either
    // call, or adding a class inside one, shifts the position of the classes after it.
    declareTextClasses (*this);
    declareTestPatternClasses (*this);
    // The value in braces is a list: the generator asks for an ancestor of one of the two classes
    // named, LayerModifier or SceneVirtualScreen.
    qel::declareClass<ParentInputLayerGenerator> (*this, "ParentInputLayerGenerator", "ExternalResolutionLayerGenerator", { .attributes = { { "requiresAncestorOfClass", "{LayerModifier, SceneVirtualScreen}" } } });
    qel::declareClass<MonjoriTexture> (*this, "MonjoriTexture", "LeafTexture", with2dLayersShaderSource ("Generator/MonjoriTexture.kglsl", { .attributes = { { "baseLookupCost", "2.4" } } }));
    declareViewingClass<MonjoriLayerGenerator> (*this, "MonjoriLayerGenerator", "ShaderBasedLayerGenerator(MonjoriTexture)");
    // The base is abstract and comes directly before the generator that names it as its base, so
    // the last-first removal takes the derived class away before it.
    qel::declareClass<VideoInputLayerGeneratorBase> (*this, "VideoInputLayerGeneratorBase", "ExternalResolutionLayerGenerator", { .isAbstract = true });
    qel::declareClass<VideoInputLayerGenerator> (*this, "VideoInputLayerGenerator", "VideoInputLayerGeneratorBase");
}

juce::String _2dLayersGeneratorLibrary::getName() const
{
    return "Generator";
}

qel::Library* create2dLayersGeneratorLibrary()
{
    // The nothrow form turns a failed allocation of the library object itself into null, so
    // callers have to test the result. The constructor, and with it the declaration of the
    // classes, runs before the pointer is returned.
    return new (std::nothrow) _2dLayersGeneratorLibrary();
}

} // namespace vimor
