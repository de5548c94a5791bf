// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ModifyPositionTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerModifier.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class GraphicsRenderer;
class Layer;
class LayerInterpreter;
class Placement2d;
class Transform2d;

/**
    Decides how a layer's image reaches the backdrop: opacity, extra modifiers, placement,
    blending and wrap modes, effects, scene target. A renderer does not draw by itself: its render
    hands the final texture to the pass's layer interpreter.
*/
class LayerRenderer : public AnnotatedElement, public CanvasProvider
{
    QEL_OBJECT (LayerRenderer, AnnotatedElement)

public:
    /** Declares friendlyName "2D Renderer" and mainValue "opacity". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity and modifiers. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Opacity 1, no modifiers; the full mask is opaque white. */
    LayerRenderer();

    //==============================================================================
    // Renderer operations, in slot order

    /** Aims the renderer at the scene target canvas (null when it is none). */
    virtual void setSceneTarget (Canvas* canvas) = 0;
    /** Adds the renderer's scene targets. */
    virtual void collectSceneTargets (SceneTargetSet& targets, bool activeOnly) = 0;
    /** Whether the renderer draws in the interpreter's pass. */
    virtual bool isRenderedBy (const LayerInterpreter& interpreter) = 0;
    /** Draws input through the interpreter, opacity multiplied by opacityFactor. */
    virtual bool render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter) = 0;
    /** Whether drawing writes depth; false here. */
    virtual bool writesDepth();
    /** The bounds of the drawn image, given the input's. */
    virtual BoundingBox2d getBounds (const BoundingBox2d& input) = 0;

    //==============================================================================
    /** texture placed through transform (skipped for an identity), with wrapModes, under opacity. */
    Texture* makePlacedTexture (Texture* texture, Transform2d* transform, const FrameWrapModes& wrapModes, double opacity);

    /** modifiers is visible only inside a group renderer. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Opaque RGB (120, 140, 255). */
    std::uint32_t getDisplayColour() const override;
    /** The visitor's visitLayerRenderer. */
    void accept (ElementVisitor& visitor) override;

    /** For modifiers, the canvas of the layer's generator; else the composition's canvas. */
    Canvas* getCanvasOf (qel::Object* child) override;
    /** What the provider above answers for the renderer. */
    Canvas* getCanvasOfDescendant (qel::Object* child) override;
    /** True: its answers follow its owners and the layer's generator. */
    bool announcesCanvasChanges() const override;

    /** The layer that holds the renderer (its owner or the nearest above); null. */
    Layer* findLayer() const;

    /** The renderer's opacity. */
    qel::Percentage opacity { 1.0 };
    /** Modifiers applied after the generator's (used inside group renderers). */
    qel::OwnedVector<LayerModifier> modifiers;
    /** The texture last handed to render. */
    qel::WeakPointer<Texture> inputTexture;

protected:
    /** Samples the input through the placement's transform with wrap modes. */
    ModifyPositionTexture placedTexture;
    /** The output node: input and opacity. */
    HelpersTextureWithOpacity opacityTexture;
    /** The placed texture's mask: everything displaced. */
    UniformTexture fullMask;
};

/** An element drawn by a single renderer behind or in front of its layer. */
class LayerRendererEffect : public Element
{
    QEL_OBJECT (LayerRendererEffect, Element)

public:
    /** Draws the effect for texture placed by matrix, behind (inFront false) or in front. */
    virtual void renderEffect (GraphicsRenderer& renderer, Texture* texture, bool inFront, const glm::mat4& matrix) = 0;
};

/** A layer renderer with a 2D placement. */
class Placement2dLayerRenderer : public LayerRenderer
{
    QEL_OBJECT (Placement2dLayerRenderer, LayerRenderer)

public:
    /** Declares placement. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No placement until the default is applied. */
    Placement2dLayerRenderer();

    /** The placement's helpers. */
    void renderHelpers (GraphicsRenderer& renderer, bool active) override;
    /** Warns once per class when the default placement's class is not registered; true. */
    bool preload() override;

    /** The placement, or null. */
    Placement2d* getPlacement() const;
    /** The placement's transform, or null. */
    Transform2d* getPlacementTransform() const;
    /** The placement's matrix, identity without placement. */
    glm::mat4 getPlacementMatrix() const;

    /** Where the image is drawn on the target canvas. */
    qel::OwnedPointer<Placement2d> placement;
};

} // namespace vimor
