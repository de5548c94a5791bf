// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/Geometry/PlaneGeometry.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/2d/FragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/RendererDepthSettings.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
class Placement3d;

/**
    Shows a layer as a textured rectangle in 3D: the image lies on a plane whose size in metres is
    the layer's resolution times the pixel pitch (in millimetres), placed by a 3D placement, with
    a blending mode, depth settings, an alpha test and an optional 2D placement of the image on
    the plane. It draws only in passes that draw 3D content.

    @code
    renderer->pitch.setSize (10.0, 10.0, false);   // 1920 × 1080 pixels: 19.2 m × 10.8 m
    glm::mat4 world = renderer->getWorldMatrix ({ 1920.0f, 1080.0f });
    @endcode
*/
class Single3dLayerRenderer : public LayerRenderer
{
    QEL_OBJECT (Single3dLayerRenderer, LayerRenderer)

public:
    /** Declares friendlyName "3D Renderer" and secondValue "blendingMode". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares pitch, placement, anchor, blendingMode, depthBuffer, wrapModes and
        texturePlacement. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 10 mm pitch, normal blending, depth test and write on, no placements until the declared
        defaults apply. */
    Single3dLayerRenderer();

    /** The plane's world matrix for a canvas of resolution pixels: placement × scale to metres
        × the anchor brought to the origin. */
    glm::mat4 getWorldMatrix (glm::vec2 resolution);

    /** Nothing: the renderer has no scene target. */
    void setSceneTarget (Canvas* canvas) override;
    /** Adds nothing. */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** The interpreter's drawsLayersIn3d. */
    bool isRenderedBy (const LayerInterpreter& interpreter) override;
    /** The modifiers over input, the texture placement, then the plane drawn through the
        interpreter with the depth state, alpha test and blending mode. */
    bool render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter) override;
    /** Whether the depth test or depth writes are on. */
    bool writesDepth() override;
    /** The unit box, whatever the input. */
    BoundingBox2d getBounds (const BoundingBox2d& input) override;

    /** The size of one pixel on the plane, in millimetres. */
    Size2d pitch;
    /** Where the plane stands. */
    qel::ObjectOwnedPointer placement;
    /** The point of the layer at the placement's origin, in fractions of the layer. */
    Canvas2dPosition anchor;
    /** How the plane is blended. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** Depth test, writes and alpha test. */
    RendererDepthSettings depthBuffer;
    /** What lookups outside the image return. */
    FrameWrapModes wrapModes;
    /** Where the image lies on the plane. */
    qel::ObjectOwnedPointer texturePlacement;

    /** The unit plane the image is drawn on. */
    PlaneGeometry plane;
    /** The alpha test pushed while drawing. */
    AlphaTestFragmentModifier alphaTest;
};

} // namespace vimor
