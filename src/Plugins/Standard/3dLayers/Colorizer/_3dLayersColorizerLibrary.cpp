// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/_3dLayersColorizerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Standard/3dLayers/Colorizer/Colorizers.h"
#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"
#include "Plugins/Standard/3dLayers/Colorizer/UVWColorizers.h"

#include <new>

namespace vimor
{
_3dLayersColorizerLibrary::_3dLayersColorizerLibrary()
{
    // One row per class, in registration order.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareEnumeration<VertexMaskPreset> (*this, "VertexMaskPreset");
    qel::declareClass<GradientColorizer> (*this, "GradientColorizer", "FragmentColorShader");
    qel::declareEnumeration<VertexMaskPairPreset> (*this, "VertexMaskPairPreset");
    qel::declareClass<LayerColorizer> (*this, "LayerColorizer", "FragmentColorShader");
    qel::declareClass<FileToLayerColorizer> (*this, "FileToLayerColorizer", "Converter({source=File, target=OwnedPointer(LayerColorizer)})");
    qel::declareClass<UVWColorizer> (*this, "UVWColorizer", "FragmentColorShader", abstract);
    qel::declareClass<TriplanarTextures> (*this, "TriplanarTextures", "Element", abstract);
    qel::declareClass<SingleTriplanarTextures> (*this, "SingleTriplanarTextures", "TriplanarTextures");
    qel::declareClass<ThreeTriplanarTextures> (*this, "ThreeTriplanarTextures", "TriplanarTextures");
    qel::declareClass<SixTriplanarTextures> (*this, "SixTriplanarTextures", "TriplanarTextures");
    qel::declareClass<TriplanarColorizer> (*this, "TriplanarColorizer", "UVWColorizer");
    qel::declareClass<CheckerBoard3dTexture> (*this, "CheckerBoard3dTexture", "Texture3d");
    qel::declareClass<Triplanar3dTexture> (*this, "Triplanar3dTexture", "Texture3d");
    qel::declareClass<Texture3dColorizer> (*this, "Texture3dColorizer", "UVWColorizer");
}

juce::String _3dLayersColorizerLibrary::getName() const
{
    return "Colorizer";
}

qel::Library* create3dLayersColorizerLibrary()
{
    return new (std::nothrow) _3dLayersColorizerLibrary();
}

} // namespace vimor
