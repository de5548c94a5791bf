// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"

namespace graphics
{
class GeometryShader;
}

namespace qel
{
class Object;
}

namespace vimor
{
class DepthMap;
class FragmentColorShader;
class Geometry;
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
    /** Draws geometry for property with shader (through geometryStage when set) when the pass
        draws 3D content; never for "ages". Enters the camera unless the renderer is inside one. */
    virtual bool renderGeometry (GraphicsRenderer& renderer, Geometry& geometry, GeometryProperty::Value property, FragmentColorShader* shader,
                                 graphics::GeometryShader* geometryStage, SurfaceSide::Value side) const;

    /** renderGeometry of the points, both sides. */
    bool renderPoints (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const;
    /** renderGeometry of the lines, both sides. */
    bool renderLines (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const;
    /** renderGeometry of the lines with adjacency, both sides. */
    bool renderLinesWithAdjacency (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const;
    /** renderGeometry of the triangles of side. */
    bool renderTriangles (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage, SurfaceSide::Value side) const;
    /** renderGeometry of the ages, without geometry stage, both sides. */
    bool renderAges (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader) const;
};

} // namespace vimor
