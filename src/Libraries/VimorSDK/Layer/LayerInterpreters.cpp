// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Geometry.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

namespace vimor
{
bool LayerInterpreter::renderGeometry (GraphicsRenderer& renderer, Geometry& geometry, GeometryProperty::Value property, FragmentColorShader* shader,
                                       graphics::GeometryShader* geometryStage, SurfaceSide::Value side) const
{
    // Ages are refused here, so renderAges returns false unless a subclass overrides this method.
    if (! drawsLayersIn3d() || property == GeometryProperty::ages)
        return false;
    // Remembers whether this call enters the camera. When the caller is already inside, the camera
    // is neither entered again nor left, so several draws can share one camera section.
    const bool enter = ! renderer.isInsideCamera();
    if (enter)
        renderer.enterCamera();
    geometry.renderWithShader (renderer, shader, geometryStage, property, side);
    if (enter)
        renderer.exitCamera();
    // True means the pass accepted the geometry; no result of renderWithShader is looked at.
    return true;
}

bool LayerInterpreter::renderPoints (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const
{
    return renderGeometry (renderer, geometry, GeometryProperty::points, shader, stage, SurfaceSide::both);
}

bool LayerInterpreter::renderLines (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const
{
    return renderGeometry (renderer, geometry, GeometryProperty::lines, shader, stage, SurfaceSide::both);
}

bool LayerInterpreter::renderLinesWithAdjacency (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage) const
{
    return renderGeometry (renderer, geometry, GeometryProperty::linesAdjacency, shader, stage, SurfaceSide::both);
}

bool LayerInterpreter::renderTriangles (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader, graphics::GeometryShader* stage,
                                        SurfaceSide::Value side) const
{
    return renderGeometry (renderer, geometry, GeometryProperty::triangles, shader, stage, side);
}

bool LayerInterpreter::renderAges (GraphicsRenderer& renderer, Geometry& geometry, FragmentColorShader* shader) const
{
    return renderGeometry (renderer, geometry, GeometryProperty::ages, shader, nullptr, SurfaceSide::both);
}

// With uniformWhite set, everything except points is drawn in plain white, and shader,
// geometryStage and side are ignored. Points keep their shader and take the base path. The white
// path does not repeat the base checks, so ages can be drawn here.
bool Pure3dLayerInterpreter::renderGeometry (GraphicsRenderer& renderer, Geometry& geometry, GeometryProperty::Value property, FragmentColorShader* shader,
                                             graphics::GeometryShader* geometryStage, SurfaceSide::Value side) const
{
    if (! uniformWhite || property == GeometryProperty::points)
        return LayerInterpreter::renderGeometry (renderer, geometry, property, shader, geometryStage, side);
    const bool enter = ! renderer.isInsideCamera();
    if (enter)
        renderer.enterCamera();
    juce::String message;
    // Nothing is drawn when preparation fails. The message is filled for the call's sake and then
    // dropped, leaving the caller with just the false result.
    bool drawn = geometry.prepareRender (renderer, property, false, message);
    if (drawn)
    {
        // The shader is ended only if it was set, so a failure here leaves nothing to undo but the
        // camera.
        drawn = renderer.setUniformColorShader ({ 1.0f, 1.0f, 1.0f, 1.0f }, nullptr);
        if (drawn)
        {
            geometry.render (renderer, property, 1);
            renderer.endFragmentColorShader();
        }
    }
    // Reached after a failed preparation or shader as well, which keeps enterCamera and exitCamera
    // paired.
    if (enter)
        renderer.exitCamera();
    return drawn;
}

// The depth map is unnamed because this pass does not use it. The layer's blending mode is in
// force for this one draw and removed straight after, so it does not affect the next layer.
bool CompoLayerInterpreter::renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap*) const
{
    renderer.pushBlendingMode (layerRenderer.blendingMode.get());
    layerRenderer.draw (renderer, texture, opacity);
    renderer.popBlendingMode();
    return true;
}

bool SceneLayerInterpreter::isTarget (SceneTarget& target) const
{
    return target.isTargetOf (element);
}

bool SceneLayerInterpreter::renderLayer (GraphicsRenderer& renderer, SingleLayerRenderer& layerRenderer, Texture* texture, double opacity, DepthMap* depthMap) const
{
    auto* target = layerRenderer.target.getSceneTarget();
    // Leaves before any blending mode is pushed, so this early return needs no matching pop.
    if (target == nullptr)
        return false;
    // With keepsBlending set, the layer's own mode is not applied and the target draws under
    // whatever mode is already in force. The same flag guards the pop below.
    if (! keepsBlending)
        renderer.pushBlendingMode (layerRenderer.blendingMode.get());
    target->renderInto (renderer, element, layerRenderer, texture, opacity, depthMap);
    if (! keepsBlending)
        renderer.popBlendingMode();
    return true;
}

// There are three outcomes: null without an element, the object held when the "rasterizer"
// variable is an owned pointer, and otherwise the variable itself. Unwrapping the pointer gives
// callers the rasterizer and not its holder.
qel::Object* SceneLayerInterpreter::getVideoRasterizer() const
{
    if (element == nullptr)
        return nullptr;
    if (auto* rasterizer = qel::dynamicCast<qel::ObjectOwnedPointer> (element->findVariable ("rasterizer")))
        return rasterizer->get();
    return element->findVariable ("rasterizer");
}

} // namespace vimor
