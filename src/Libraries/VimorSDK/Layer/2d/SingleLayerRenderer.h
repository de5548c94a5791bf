// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/HitTestable.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/2d/LayerRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Camera.h"

namespace vimor
{
/**
    The standard renderer of a layer: draws the image through its placement with its opacity,
    blending mode and wrap modes, its effects behind and in front, into a composition or (in a
    scene) into its target.

    @code
    vimor::CompoLayerInterpreter pass (nullptr, true);
    layer.render (renderer, pass);   // pushes blendingMode, calls draw, pops
    @endcode
*/
class SingleLayerRenderer : public Placement2dLayerRenderer, public HitTestable
{
    QEL_OBJECT (SingleLayerRenderer, Placement2dLayerRenderer)

public:
    /** Declares friendlyName "2D Renderer". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares target, wrapModes, blendingMode and effects. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No target, transparent sides, normal blending, no effects. */
    SingleLayerRenderer();

    /** Draws texture through the placement at opacity × the renderer's opacity (clamped), the
        active effects behind and in front; depth test and writes off meanwhile. */
    bool draw (GraphicsRenderer& renderer, Texture* texture, double opacityFactor);
    /** The placement and opacity applied as texture-graph nodes. */
    Texture* getPlacedTexture (Texture* texture, double opacityFactor);

    /** Draws the layer's content (its generator's texture on its canvas, or the transparent
        texture on an empty canvas without layer or generator) through the renderer's modifiers
        and the placement's transform, at opacity 1. */
    void renderContentHelpers (GraphicsRenderer& renderer, bool active) override;

    /** target := the element of the scene target canvas (null when it is none), with notification. */
    void setSceneTarget (Canvas* canvas) override;
    /** Adds the target's scene target when set. */
    void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) override;
    /** The pass draws single layers and accepts the target (or, without one, the renderer lies
        in a composition). */
    bool isRenderedBy (const LayerInterpreter& interpreter) override;
    /** The modifiers over input, helpers, then the interpreter's renderLayer. */
    bool render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter) override;
    /** box through the placement's matrix. */
    BoundingBox2d getBounds (const BoundingBox2d& box) override;

    /** The visitor's visitSingleLayerRenderer. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** "Target is not specified" inside a scene without target; a target outside a scene is
        cleared; "This renderer can't be displayed with <camera>" when the last camera renders
        several views; then the element's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** Inside a group's renderers (or without owner): the placement's friendly name. */
    juce::String getDefaultLabel() const override;
    /** target is editable only inside a scene. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** target is visible only inside a scene. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The target's canvas when a target is set; else as the layer renderer. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** Marks the placement for update, then fires the trigger. */
    void notifyCanvasChanged() override;
    /** True unless the target is known only by its address, which may resolve without notice. */
    bool announcesCanvasChanges() const override;
    /** A new target (or its loss) is a canvas change; then the element's rule. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** A target naming a content map is re-pointed at the map's own scene target. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** True. */
    bool hasBoundingBox() override;
    /** The bounds of the layer's generator canvas (the unit box without one) through the
        placement. */
    BoundingBox3d getBoundingBox() override;
    /** False. */
    bool hasBoundingSphere() override;
    /** Meets the ray with the layer's plane, in the placement's space; a hit inside the
        generator's bounds gives true and the point met, back in the target's space. */
    bool hitTestRay (const Ray3d& ray, glm::vec3& hit) override;
    /** Whether the placement's anchor, placed and mapped by toWindow, lies in quad; false
        without placement. */
    bool hitTestQuadrilateral (const glm::mat4& toWindow, const Quadrilateral& quad) override;

    /** The camera of the last render, or null. */
    Camera* getLastCamera();

    /** The scene target the layer is drawn into. */
    SceneTargetWeakPointer target;
    /** What lookups outside the image return, per side. */
    FrameWrapModes wrapModes;
    /** How the image is blended onto the backdrop. */
    BlendingMode blendingMode { BlendingMode::normal };
    /** Drawn behind and in front of the layer. */
    qel::OwnedVector<LayerRendererEffect> effects;

private:
    HelpersTexture helpersTexture;
    qel::WeakPointer<Camera> lastCamera;

    BoundingBox2d getLayerBounds() const;
};

} // namespace vimor
