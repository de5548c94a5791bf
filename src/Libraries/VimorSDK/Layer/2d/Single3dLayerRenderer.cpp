// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Single3dLayerRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace vimor
{
// Draws a layer's image on a textured plane inside a 3D pass. render runs the modifiers over the
// input, places the result on the plane when there is a texture placement, then pushes camera,
// matrix, depth, alpha test and blending state around one geometry draw by the interpreter. The
// model matrix comes from getWorldMatrix, which combines the placement, the pixel pitch, the
// canvas resolution and the anchor. The constructor gives pitch and anchor the same values as
// their declared defaults.
void Single3dLayerRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"3D Renderer\"");
    c.attribute ("secondValue", "\"blendingMode\"");
}

void Single3dLayerRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Single3dLayerRenderer::pitch, "Size2d(PositiveMillimeters)", "pitch", { { "default", "{width=10.0, height=10.0, linked=True}" } });
    c.variable (&Single3dLayerRenderer::placement, "OwnedPointer(Placement3d)", "placement",
                { { "default", "=> 'PositionOrientationSize3dPlacement {orientation={x=1.5707963268, order=\"xzy\"}}" }, { "propagateChildrenChanges", "True" } });
    c.variable (&Single3dLayerRenderer::anchor, "Canvas2dPosition", "anchor", { { "default", "{x=0.5, y=0.5}" } });
    c.variable (&Single3dLayerRenderer::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&Single3dLayerRenderer::depthBuffer, "RendererDepthSettings", "depthBuffer");
    c.variable (&Single3dLayerRenderer::wrapModes, "FrameWrapModes", "wrapModes", { { "advanced", "True" } });
    c.variable (&Single3dLayerRenderer::texturePlacement, "OwnedPointer(Placement2d)", "texturePlacement",
                { { "default", "=> 'Parametric2dPlacement { scale={stretch = True, size = {width=1.0,height=1.0,linked=True}} }" }, { "advanced", "True" } });
}

Single3dLayerRenderer::Single3dLayerRenderer()
{
    qel::parentDeclaredMembers (*this);
    placement.setFlag (flagPropagateChildrenChanges);
    if (auto* cls = qel::findClassByName ("Size2d(PositiveMillimeters)"))
        pitch.setClass (cls);
    pitch.setSize (10.0, 10.0, false);
    pitch.linked.setValue (true, false);
    anchor.x.setValue (0.5, false);
    anchor.y.setValue (0.5, false);
    plane.precision.setPrecision (1, 1, false);
}

// The rightmost factor acts first: the anchor shift in plane units, then the scale to metres, then
// the placement. The image spans x and z, so y keeps scale 1. With a 10 mm pitch, 1920 × 1080
// pixels give the scale (19.2, 1, 10.8); an anchor x of 0 shifts by 0.5, which the scale turns
// into 9.6 m.
glm::mat4 Single3dLayerRenderer::getWorldMatrix (glm::vec2 resolution)
{
    auto* placed = dynamic_cast<Placement3d*> (placement.get());
    // An empty placement, or one that is no Placement3d, leaves the plane at the world origin with
    // its axes unturned.
    const glm::mat4 p = placed != nullptr ? placed->getMatrix() : glm::mat4 (1.0f);
    const glm::vec3 metres ((float) (pitch.getWidth() * (double) resolution.x * 0.001), 1.0f, (float) (pitch.getHeight() * (double) resolution.y * 0.001));
    const glm::vec3 anchorOffset ((float) (0.5 - anchor.x.getRealValue()), 0.0f, (float) (0.5 - anchor.y.getRealValue()));
    return glm::translate (glm::scale (p, metres), anchorOffset);
}

void Single3dLayerRenderer::setSceneTarget (Canvas*) {}

void Single3dLayerRenderer::collectSceneTargets (SceneTargetSet&, bool) {}

bool Single3dLayerRenderer::isRenderedBy (const LayerInterpreter& interpreter)
{
    return interpreter.drawsLayersIn3d();
}

bool Single3dLayerRenderer::render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter)
{
    // Both early returns come before the first push, so a refused pass or an empty modifier result
    // leaves the renderer's state stacks untouched.
    if (! isRenderedBy (interpreter))
        return false;
    Texture* out = LayerModifier::apply (modifiers, input);
    if (out == nullptr)
        return false;
    // Without a canvas the resolution is zero, so the scale flattens the plane to a single point.
    const glm::vec2 resolution = input.canvas != nullptr ? input.canvas->getResolution() : glm::vec2 (0.0f);
    const auto world = getWorldMatrix (resolution);
    // The opacity passed here is 1.0 because the shader below applies the real one; passing it in
    // both places would multiply it twice.
    if (auto* onPlane = dynamic_cast<Placement2d*> (texturePlacement.get()))
        out = makePlacedTexture (out, onPlane->getTransform2d(), wrapModes, 1.0);

    renderer.enterCamera();
    renderer.pushModelMatrix (world);
    renderer.pushDepthState (depthBuffer.test.getValue(), depthBuffer.write.getValue());
    const double threshold = depthBuffer.alphaThreshold.getValue();
    // A threshold of 0 skips the test altogether, while 1.5 is clamped to 1.0. The flag is kept in
    // a local so that the pop below matches the push even if the setting changes meanwhile.
    const bool alphaTested = threshold > 0.0;
    if (alphaTested)
    {
        alphaTest.threshold.setValue (std::clamp (threshold, 0.0, 1.0), true);
        renderer.pushFragmentModifier (&alphaTest);
    }
    renderer.pushBlendingMode ((BlendingMode::Value) blendingMode.getValue());

    bool drawn = false;
    if (auto* resources = renderer.getStandardResources())
    {
        // The plane is generated on first use; later calls find it current.
        if (auto* context = renderer.getGraphicsContext())
            plane.update (*context);
        // The caller's factor and the renderer's own opacity multiply: 0.5 and 0.8 draw the image
        // at 0.4.
        auto* shader = resources->getTextureShader (out, (float) (opacityFactor * opacity.getValue()));
        drawn = interpreter.renderGeometry (renderer, plane, GeometryProperty::triangles, shader, nullptr, (SurfaceSide::Value) 2);
    }

    // Pops mirror the pushes in reverse order and also run when nothing was drawn for want of
    // standard resources.
    renderer.popBlendingMode();
    if (alphaTested)
        renderer.popFragmentModifier();
    renderer.popDepthState();
    renderer.popModelMatrix();
    renderer.exitCamera();
    return drawn;
}

bool Single3dLayerRenderer::writesDepth()
{
    return depthBuffer.test.getValue() || depthBuffer.write.getValue();
}

BoundingBox2d Single3dLayerRenderer::getBounds (const BoundingBox2d&)
{
    return BoundingBox2d (true);
}

} // namespace vimor
