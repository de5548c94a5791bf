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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    const qel::ClassOptions abstract { .isAbstract = true };
    declare (qel::declareEnumeration<VertexMaskPreset> (*this, "VertexMaskPreset"));
    declare (qel::declareClass<GradientColorizer> (*this, "GradientColorizer", "FragmentColorShader"));
    declare (qel::declareEnumeration<VertexMaskPairPreset> (*this, "VertexMaskPairPreset"));
    declare (qel::declareClass<LayerColorizer> (*this, "LayerColorizer", "FragmentColorShader"));
    declare (qel::declareClass<FileToLayerColorizer> (*this, "FileToLayerColorizer", "Converter({source=File, target=OwnedPointer(LayerColorizer)})"));
    declare (qel::declareClass<UVWColorizer> (*this, "UVWColorizer", "FragmentColorShader", abstract));
    declare (qel::declareClass<TriplanarTextures> (*this, "TriplanarTextures", "Element", abstract));
    declare (qel::declareClass<SingleTriplanarTextures> (*this, "SingleTriplanarTextures", "TriplanarTextures"));
    declare (qel::declareClass<ThreeTriplanarTextures> (*this, "ThreeTriplanarTextures", "TriplanarTextures"));
    declare (qel::declareClass<SixTriplanarTextures> (*this, "SixTriplanarTextures", "TriplanarTextures"));
    declare (qel::declareClass<TriplanarColorizer> (*this, "TriplanarColorizer", "UVWColorizer"));
    declare (qel::declareClass<CheckerBoard3dTexture> (*this, "CheckerBoard3dTexture", "Texture3d"));
    declare (qel::declareClass<Triplanar3dTexture> (*this, "Triplanar3dTexture", "Texture3d"));
    declare (qel::declareClass<Texture3dColorizer> (*this, "Texture3dColorizer", "UVWColorizer"));
}

_3dLayersColorizerLibrary::~_3dLayersColorizerLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
