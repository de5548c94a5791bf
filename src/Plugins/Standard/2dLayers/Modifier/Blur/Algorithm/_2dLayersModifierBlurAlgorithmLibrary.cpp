// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/CompositeBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SamplingPatternBlurAlgorithms.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/SpriteBlurAlgorithm.h"

namespace vimor
{
_2dLayersModifierBlurAlgorithmLibrary::_2dLayersModifierBlurAlgorithmLibrary()
{
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<BlurAlgorithm> (*this, "BlurAlgorithm", "Element", abstract);
    qel::declareClass<FrameBufferBasedBlurAlgorithm> (*this, "FrameBufferBasedBlurAlgorithm", "BlurAlgorithm", abstract);
    qel::declareClass<PassBlurAlgorithm> (*this, "PassBlurAlgorithm", "FrameBufferBasedBlurAlgorithm", abstract);
    qel::declareClass<PassBlurAlgorithmTexture> (*this, "PassBlurAlgorithmTexture", "Texture");
    qel::declareClass<ShapeBasedPassBlurAlgorithm> (*this, "ShapeBasedPassBlurAlgorithm", "PassBlurAlgorithm", abstract);
    qel::declareClass<LineBasedPassBlurAlgorithm> (*this, "LineBasedPassBlurAlgorithm", "ShapeBasedPassBlurAlgorithm", abstract);
    qel::declareClass<DirectionalBlurAlgorithm> (*this, "DirectionalBlurAlgorithm", "LineBasedPassBlurAlgorithm");
    qel::declareClass<RadialBlurAlgorithm> (*this, "RadialBlurAlgorithm", "LineBasedPassBlurAlgorithm");
    qel::declareClass<MapBlurAlgorithm> (*this, "MapBlurAlgorithm", "LineBasedPassBlurAlgorithm");
    qel::declareClass<RingBlurAlgorithm> (*this, "RingBlurAlgorithm", "ShapeBasedPassBlurAlgorithm");
    qel::declareClass<CircleBlurAlgorithm> (*this, "CircleBlurAlgorithm", "ShapeBasedPassBlurAlgorithm");
    qel::declareEnumeration<RandomBlurAlgorithmShape> (*this, "RandomBlurAlgorithmShape");
    qel::declareClass<RandomBlurAlgorithm> (*this, "RandomBlurAlgorithm", "PassBlurAlgorithm");
    qel::declareClass<DiffuseBlurAlgorithm> (*this, "DiffuseBlurAlgorithm", "PassBlurAlgorithm");
    qel::declareClass<FastCombineBlurAlgorithm> (*this, "FastCombineBlurAlgorithm", "PassBlurAlgorithm");
    qel::declareClass<CompositeBlurAlgorithm> (*this, "CompositeBlurAlgorithm", "BlurAlgorithm", abstract);
    qel::declareClass<MultiPassBlurAlgorithm> (*this, "MultiPassBlurAlgorithm", "CompositeBlurAlgorithm");
    qel::declareClass<CombineBlurAlgorithm> (*this, "CombineBlurAlgorithm", "CompositeBlurAlgorithm");
    qel::declareClass<CombineBlurAlgorithmTexture> (*this, "CombineBlurAlgorithmTexture", "Texture");
    qel::declareClass<SpriteBlurGeneratorGeometry> (*this, "SpriteBlurGeneratorGeometry", "BufferArrayGeometry");
    qel::declareClass<SpriteBlurVertexShader> (*this, "SpriteBlurVertexShader", "VertexShader");
    qel::declareClass<SpriteBlurGeometryShader> (*this, "SpriteBlurGeometryShader", "GeometryShader");
    qel::declareClass<SpriteBlurFragmentShader> (*this, "SpriteBlurFragmentShader", "FragmentShader");
    qel::declareClass<SpriteBlurAlgorithmTexture> (*this, "SpriteBlurAlgorithmTexture", "Texture");
    qel::declareClass<SpriteBlurAlgorithm> (*this, "SpriteBlurAlgorithm", "FrameBufferBasedBlurAlgorithm");
}

juce::String _2dLayersModifierBlurAlgorithmLibrary::getName() const
{
    return "Algorithm";
}

} // namespace vimor
