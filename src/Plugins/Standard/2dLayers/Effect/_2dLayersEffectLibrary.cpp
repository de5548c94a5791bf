// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Effect/_2dLayersEffectLibrary.h"

#include "Plugins/Standard/2dLayers/Effect/LayerRendererEffects.h"

#include <new>

namespace vimor
{
_2dLayersEffectLibrary::_2dLayersEffectLibrary()
{
    qel::declareClass<BorderEdgesGeometry> (*this, "BorderEdgesGeometry", "ParametricGeometry");
    declareViewingClass<BorderLayerRendererEffect> (*this, "BorderLayerRendererEffect", "LayerRendererEffect");
    qel::declareClass<SoftEdgesTexture> (*this, "SoftEdgesTexture", "Texture");
    declareViewingClass<FrameEdgesLayerRendererEffect> (*this, "FrameEdgesLayerRendererEffect", "LayerRendererEffect");
    qel::declareClass<DropShadowTexture> (*this, "DropShadowTexture", "Texture");
    declareViewingClass<DropShadowLayerRendererEffect> (*this, "DropShadowLayerRendererEffect", "LayerRendererEffect");
}

juce::String _2dLayersEffectLibrary::getName() const
{
    return "Effect";
}

qel::Library* create2dLayersEffectLibrary()
{
    return new (std::nothrow) _2dLayersEffectLibrary();
}

} // namespace vimor
