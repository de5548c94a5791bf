// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SamplingPatternBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SpriteBlurAlgorithm.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

namespace vimor
{
// Registers the blur algorithm classes, so that each C++ type can be looked up and made by its
// class name. A declaration gives the name of the base class and, where the class has one, the
// path of its shader source. Bases that belong to this library are declared ahead of the classes
// built on them, from BlurAlgorithm down through the single-pass, composite and sprite branches.
// BlurV8LayerModifier::createAlgorithmForShape finds its building blocks by these same names, so a
// name changed here must be changed there too, or the preset comes out null.
_2dLayersModifierBlurAlgorithmLibrary::_2dLayersModifierBlurAlgorithmLibrary()
{
    // Shared by the three abstract classes without a shader source. Abstract classes that do have
    // one pass the flag through with2dLayersShaderSource instead.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<BlurAlgorithm> (*this, "BlurAlgorithm", "Element", abstract);
    qel::declareClass<FrameBufferBasedBlurAlgorithm> (*this, "FrameBufferBasedBlurAlgorithm", "BlurAlgorithm", abstract);
    qel::declareClass<PassBlurAlgorithm> (*this, "PassBlurAlgorithm", "FrameBufferBasedBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/PassBlurAlgorithm.kglsl", { .isAbstract = true }));
    qel::declareClass<PassBlurAlgorithmTexture> (*this, "PassBlurAlgorithmTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/Algorithm/PassBlurAlgorithmTexture.kglsl"));
    qel::declareClass<ShapeBasedPassBlurAlgorithm> (*this, "ShapeBasedPassBlurAlgorithm", "PassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/ShapeBasedPassBlurAlgorithm.kglsl", { .isAbstract = true }));
    qel::declareClass<LineBasedPassBlurAlgorithm> (*this, "LineBasedPassBlurAlgorithm", "ShapeBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/LineBasedPassBlurAlgorithm.kglsl", { .isAbstract = true }));
    // The inner quotes belong to the attribute's text: strings carry them, while values such as
    // True or a number are written bare.
    qel::declareClass<DirectionalBlurAlgorithm> (*this, "DirectionalBlurAlgorithm", "LineBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/DirectionalBlurAlgorithm.kglsl", { .attributes = { { "mainValue", "\"direction\"" } } }));
    qel::declareClass<RadialBlurAlgorithm> (*this, "RadialBlurAlgorithm", "LineBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/RadialBlurAlgorithm.kglsl", { .attributes = { { "mainValue", "\"center\"" } } }));
    qel::declareClass<MapBlurAlgorithm> (*this, "MapBlurAlgorithm", "LineBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/MapBlurAlgorithm.kglsl", { .attributes = { { "mainValue", "\"angleOffset\"" } } }));
    qel::declareClass<RingBlurAlgorithm> (*this, "RingBlurAlgorithm", "ShapeBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/RingBlurAlgorithm.kglsl"));
    qel::declareClass<CircleBlurAlgorithm> (*this, "CircleBlurAlgorithm", "ShapeBasedPassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/CircleBlurAlgorithm.kglsl"));
    // Declared ahead of RandomBlurAlgorithm, whose shape field holds a value of this enumeration.
    qel::declareEnumeration<RandomBlurAlgorithmShape> (*this, "RandomBlurAlgorithmShape");
    qel::declareClass<RandomBlurAlgorithm> (*this, "RandomBlurAlgorithm", "PassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/RandomBlurAlgorithm.kglsl", { .attributes = { { "mainValue", "\"smoothing\"" } } }));
    qel::declareClass<DiffuseBlurAlgorithm> (*this, "DiffuseBlurAlgorithm", "PassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/DiffuseBlurAlgorithm.kglsl"));
    // A pass algorithm by base, unlike CombineBlurAlgorithm, although presets fill a "passes" list
    // in both. Code that looks for composites by casting to CompositeBlurAlgorithm therefore does
    // not find this one.
    qel::declareClass<FastCombineBlurAlgorithm> (*this, "FastCombineBlurAlgorithm", "PassBlurAlgorithm", with2dLayersShaderSource ("Modifier/Blur/Algorithm/FastCombineBlurAlgorithm.kglsl"));
    qel::declareClass<CompositeBlurAlgorithm> (*this, "CompositeBlurAlgorithm", "BlurAlgorithm", abstract);
    // Has no shader source of its own. The gaussian and box presets use it to run two directional
    // passes, at right angles to each other.
    qel::declareClass<MultiPassBlurAlgorithm> (*this, "MultiPassBlurAlgorithm", "CompositeBlurAlgorithm");
    qel::declareClass<CombineBlurAlgorithm> (*this, "CombineBlurAlgorithm", "CompositeBlurAlgorithm");
    qel::declareClass<CombineBlurAlgorithmTexture> (*this, "CombineBlurAlgorithmTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/Algorithm/CombineBlurAlgorithmTexture.kglsl"));
    qel::declareClass<SpriteBlurGeneratorGeometry> (*this, "SpriteBlurGeneratorGeometry", "BufferArrayGeometry");
    qel::declareClass<SpriteBlurVertexShader> (*this, "SpriteBlurVertexShader", "VertexShader", with2dLayersShaderSource ("Modifier/Blur/Algorithm/SpriteBlurVertexShader.kglsl"));
    // Takes points and puts out triangles. A geometry shader's input type has to match the
    // primitive being drawn, so the geometry used with it must be drawn as points.
    qel::declareClass<SpriteBlurGeometryShader> (*this, "SpriteBlurGeometryShader", "GeometryShader", with2dLayersShaderSource ("Modifier/Blur/Algorithm/SpriteBlurGeometryShader.kglsl", { .attributes = { { "inputGeometryType", "\"points\"" }, { "outputGeometryType", "\"triangles\"" } } }));
    qel::declareClass<SpriteBlurFragmentShader> (*this, "SpriteBlurFragmentShader", "FragmentShader", with2dLayersShaderSource ("Modifier/Blur/Algorithm/SpriteBlurFragmentShader.kglsl"));
    qel::declareClass<SpriteBlurAlgorithmTexture> (*this, "SpriteBlurAlgorithmTexture", "Texture", with2dLayersShaderSource ("Modifier/Blur/Algorithm/SpriteBlurAlgorithmTexture.kglsl"));
    qel::declareClass<SpriteBlurAlgorithm> (*this, "SpriteBlurAlgorithm", "FrameBufferBasedBlurAlgorithm");
}

juce::String _2dLayersModifierBlurAlgorithmLibrary::getName() const
{
    // The same name under which _2dLayersModifierBlurLibrary lists this library among its
    // children; change both together.
    return "Algorithm";
}

} // namespace vimor
