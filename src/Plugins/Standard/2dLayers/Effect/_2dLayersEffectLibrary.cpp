// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Effect/_2dLayersEffectLibrary.h"

#include "Plugins/Standard/2dLayers/Effect/LayerRendererEffects.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the effect classes, each effect after the geometry or texture class that it embeds and
// takes its variables from; keep that order when adding one. The two textures are declared
// together with their shader sources, while the effects go through declareViewingClass. The
// factory function below builds the library and hands it to the caller as a plain pointer.
_2dLayersEffectLibrary::_2dLayersEffectLibrary()
{
    qel::declareClass<BorderEdgesGeometry> (*this, "BorderEdgesGeometry", "ParametricGeometry");
    declareViewingClass<BorderLayerRendererEffect> (*this, "BorderLayerRendererEffect", "LayerRendererEffect");
    qel::declareClass<SoftEdgesTexture> (*this, "SoftEdgesTexture", "Texture", with2dLayersShaderSource ("Effect/SoftEdgesTexture.kglsl", { .attributes = { { "baseLookupCost", "2.5" } } }));
    declareViewingClass<FrameEdgesLayerRendererEffect> (*this, "FrameEdgesLayerRendererEffect", "LayerRendererEffect");
    qel::declareClass<DropShadowTexture> (*this, "DropShadowTexture", "Texture", with2dLayersShaderSource ("Effect/DropShadowTexture.kglsl"));
    declareViewingClass<DropShadowLayerRendererEffect> (*this, "DropShadowLayerRendererEffect", "LayerRendererEffect");
}

juce::String _2dLayersEffectLibrary::getName() const
{
    return "Effect";
}

qel::Library* create2dLayersEffectLibrary()
{
    // Null covers only a failed allocation of the library object itself; an exception thrown by
    // the constructor would still reach the caller.
    return new (std::nothrow) _2dLayersEffectLibrary();
}

} // namespace vimor
