// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Layer/SceneTarget.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <glm/vec4.hpp>

namespace vimor
{
class GraphicsRenderer;
class LayerInterpreter;

/**
    Anything that can be drawn into a scene, a composition or a group: 2D layers, lights, 3D
    nodes and groups, whole scenes. Containers call render with the pass's graphics renderer and
    layer interpreter; the pre-pass writes worldMatrix before the draws of a frame.

    @code
    vimor::CompoLayerInterpreter pass (nullptr, true);
    layer.render (renderer, pass);
    @endcode
*/
class Renderable : public AnnotatedElement
{
    QEL_OBJECT (Renderable, AnnotatedElement)
    QEL_ANCESTRAL_CLASS (Renderable, qel::ancestralRenderable)

public:
    /** Declares extension "layer". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares worldMatrix (read-only, not displayed). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Identity world matrix. */
    Renderable();

    //==============================================================================
    // Renderable operations, in slot order

    /** Draws the renderable into the pass; nothing here. */
    virtual void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter);
    /** Adds the scene targets the renderable draws into (only active ones when activeOnly);
        nothing here. */
    virtual void collectSceneTargets (SceneTargetSet& targets, bool activeOnly);
    /** Whether drawing writes depth; false here. */
    virtual bool writesDepth();
    /** The colour behind the renderable, RGBA; transparent black here. */
    virtual glm::vec4 getBackgroundColor();
    /** Whether the renderable shows in reflections; true here. */
    virtual bool castsReflections();
    /** The 2D bounds in the unit square of the canvas; the unit box here. */
    virtual BoundingBox2d getBounds();

    //==============================================================================
    /** The generator object first, when the class has an owned pointer "generator" set; then the
        element's dependencies. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The visitor's visitRenderable. */
    void accept (ElementVisitor& visitor) override;
    /** True. */
    bool isFrameProfiled() const override;
    /** The friendly name of the "generator" when it is an annotated element; else the element's. */
    juce::String getDefaultLabel() const override;

    /** The world matrix of the last pre-pass. */
    graphics::Matrix4d worldMatrix;
};

/** Whether the element's activation is "active": per-frame walks skip every other element. */
bool isActivationOn (const Element& element) noexcept;

/** Draws renderable through its frame-profile scope. */
void drawRenderableProfiled (const LayerInterpreter& interpreter, GraphicsRenderer& renderer, Renderable& renderable);

} // namespace vimor
