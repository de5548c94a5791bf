// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
class Element;

/**
    The pass of a composition: layers are drawn flat (when the camera shows one view) with their
    blending mode, every scene target is accepted, 3D content is drawn.

    @code
    vimor::CompoLayerInterpreter pass (rasterizer, true);
    @endcode
*/
class CompoLayerInterpreter : public LayerInterpreter
{
public:
    /** The pass of rasterizer; singleLayers: the current camera's isSingleView. */
    CompoLayerInterpreter (qel::Object* rasterizer, bool singleLayers) noexcept : rasterizer (rasterizer), singleLayers (singleLayers) {}

    /** singleLayers. */
    bool drawsSingleLayers() const override { return singleLayers; }
    /** True. */
    bool isTarget (SceneTarget&) const override { return true; }
    /** Pushes the renderer's blending mode, lets it draw, pops; true. */
    bool renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap* depthMap) const override;
    /** The rasterizer. */
    qel::Object* getVideoRasterizer() const override { return rasterizer; }
    /** True. */
    bool drawsLayersIn3d() const override { return true; }

private:
    qel::Object* rasterizer;
    bool singleLayers;
};

/**
    The pass drawn for a content map: only layers whose scene target shows the pass's element are
    drawn, each through its target's renderInto.
*/
class SceneLayerInterpreter : public LayerInterpreter
{
public:
    /** The pass of element; drawsIn3d: whether 3D content is drawn; keepsBlending: the caller has
        set up blending, so the renderer's blending mode is not pushed. */
    SceneLayerInterpreter (Element* element, bool drawsIn3d, bool keepsBlending) noexcept : element (element), drawsIn3d (drawsIn3d), keepsBlending (keepsBlending) {}

    /** True. */
    bool drawsSingleLayers() const override { return true; }
    /** The target's isTargetOf the pass's element. */
    bool isTarget (SceneTarget& target) const override;
    /** Through the layer renderer's target (false without one). */
    bool renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap* depthMap) const override;
    /** The element's "rasterizer", or null. */
    qel::Object* getVideoRasterizer() const override;
    /** drawsIn3d. */
    bool drawsLayersIn3d() const override { return drawsIn3d; }

private:
    Element* element;
    bool drawsIn3d;
    bool keepsBlending;
};

/** A pure 3D pass: no flat layers, nothing is a target. */
class Pure3dLayerInterpreter : public LayerInterpreter
{
public:
    /** depthOnly: only depth is produced; expands: nested compositions are flattened. */
    Pure3dLayerInterpreter (bool depthOnly, bool expands) noexcept : depthOnly (depthOnly), expands (expands) {}

    /** False. */
    bool drawsSingleLayers() const override { return false; }
    /** False. */
    bool isTarget (SceneTarget&) const override { return false; }
    /** False, draws nothing. */
    bool renderLayer (GraphicsRenderer&, SingleLayerRenderer&, Texture*, double, DepthMap*) const override { return false; }
    /** Null. */
    qel::Object* getVideoRasterizer() const override { return nullptr; }
    /** expands. */
    bool expandsCompositions() const override { return expands; }
    /** True. */
    bool drawsLayersIn3d() const override { return true; }
    /** depthOnly. */
    bool isDepthOnly() const override { return depthOnly; }
    /** With uniformWhite, every property but points is drawn in plain white; else the base rule. */
    bool renderGeometry (GraphicsRenderer& renderer, Geometry& geometry, GeometryProperty::Value property, FragmentColorShader* shader,
                         graphics::GeometryShader* geometryStage, SurfaceSide::Value side) const override;

    /** Whether geometries are drawn in plain white. */
    bool uniformWhite = false;

private:
    bool depthOnly;
    bool expands;
};

} // namespace vimor
