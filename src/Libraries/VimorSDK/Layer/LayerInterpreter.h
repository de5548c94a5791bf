// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class Object;
}

namespace vimor
{
class DepthMap;
class GraphicsRenderer;
class SceneTarget;
class SingleLayerRenderer;
class Texture;

/**
    How the current pass treats layers, nested compositions and 3D content: built on the stack by
    the operation that starts a pass and handed by reference to every render below it. It owns
    nothing.

    @code
    vimor::CompoLayerInterpreter pass (rasterizer, camera->isSingleView());
    scene.render (renderer, pass);
    @endcode
*/
class LayerInterpreter
{
public:
    /** Nothing to release. */
    virtual ~LayerInterpreter() = default;

    /** Whether 2D layers are drawn as flat textures with their blending mode. */
    virtual bool drawsSingleLayers() const = 0;
    /** Whether a layer aimed at target is drawn in this pass. */
    virtual bool isTarget (SceneTarget& target) const = 0;
    /** Draws one layer's texture as the pass wants; false when the pass cannot. */
    virtual bool renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap* depthMap) const = 0;
    /** The video rasterizer the pass renders for (it sizes off-screen buffers of blended groups),
        or null. */
    virtual qel::Object* getVideoRasterizer() const = 0;
    /** Whether a layer whose generator is a composition may draw the composition's renderables
        straight into the pass; true here. */
    virtual bool expandsCompositions() const { return true; }
    /** Whether 3D content is drawn. */
    virtual bool drawsLayersIn3d() const = 0;
    /** Whether only depth is produced (no light shaders are pushed); false here. */
    virtual bool isDepthOnly() const { return false; }
};

} // namespace vimor
