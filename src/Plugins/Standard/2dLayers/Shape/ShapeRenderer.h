// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeModifier.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
class GraphicsRenderer;
class Placement2d;
class Shape;

/**
    The fragment colour shader that turns a shape's distance and edge position into a colour.
    Its shader's compute evaluates shape at the fragment's pixel (counted from the target's
    top-left corner) and hands both values to computeShapeColor, whose alpha it multiplies by
    opacity. The drawing pass sets opacity, shape and enableAntiAliasing for every shape.
*/
class ShapeColorizer : public FragmentColorShader
{
    /** Declares opacity, shape, enableAntiAliasing, targetWidth and targetHeight. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeColorizer, FragmentColorShader);
    /** Opacity 1, no shape, anti-aliasing on. */
    ShapeColorizer();

    /** Multiplies the colour's alpha. */
    qel::Percentage opacity { 1.0 };
    /** The shape drawn; not owned. */
    qel::WeakPointer<Shape> shape;
    /** Whether edges are smoothed over a pixel. */
    qel::Boolean enableAntiAliasing;
    /** The target's size in pixels, set by drawShapeQuad: literals of the program (one program per
        target size), so that no pixel reads the resolution. */
    qel::Real targetWidth;
    qel::Real targetHeight;
};

/**
    Draws a shape list handed down by a shape layer or a group renderer. The base draws only the
    helpers of the renderer and its modifiers; opacity multiplies the caller's.
*/
class ShapeRenderer : public Element
{
    /** Declares opacity, modifiers and placement. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeRenderer, Element);
    /** Opacity 1, no modifiers, no placement. */
    ShapeRenderer();

    /** Draws list under transform (normalised target space) with opacity; here the helpers only. */
    virtual void render (GraphicsRenderer& renderer, ShapeList& list, const glm::mat4& transform, double opacity);

    /** The matrix of placement; the identity without one. */
    glm::mat4 getPlacementMatrix() const;
    /** modifiers and placement show only inside a group renderer. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** Multiplies the opacity handed down. */
    qel::Percentage opacity { 1.0 };
    /** Modifiers applied to the list before drawing. */
    qel::OwnedVector<ShapeModifier> modifiers;
    /** Placement applied to the list. */
    qel::OwnedPointer<Placement2d> placement;
};

/** Draws each shape of the list as one quad with one colorizer. */
class AtomicShapeRenderer : public ShapeRenderer
{
    /** Declares blendingMode and enableAntiAliasing. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AtomicShapeRenderer, ShapeRenderer);
    /** Normal blending, anti-aliased. */
    AtomicShapeRenderer();

    //==============================================================================
    // Atomic shape renderer operations, in slot order
    /** The colorizer to draw shape with, or null to skip it; edgeOffset is the summed length
        of the shapes before it, totalLength the list's. */
    virtual ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) = 0;
    /** The matrix mapping the unit square onto the quad to draw, in target pixels; the zero
        matrix covers the whole target. */
    virtual glm::mat4 computeQuadMatrix (Shape& shape) = 0;
    /** Draws shape with colorizer under blendingMode. */
    virtual void renderShape (GraphicsRenderer& renderer, Shape& shape, ShapeColorizer& colorizer);

    //==============================================================================
    /** Every shape of the list after the modifiers, under placement × transform. */
    void render (GraphicsRenderer& renderer, ShapeList& list, const glm::mat4& transform, double opacity) override;

    /** The blending of each shape. */
    BlendingMode blendingMode;
    /** Copied into the colorizer for every shape. */
    qel::Boolean enableAntiAliasing;
};

/** Draws colorizer over quad (target pixels; the zero matrix covers the target). */
void drawShapeQuad (GraphicsRenderer& renderer, const glm::mat4& quad, ShapeColorizer& colorizer);

/** An atomic renderer owning one colorizer, an instance of the class attribute shader of its
    class (the template "ShaderBasedShapeRenderer"), created on first request. */
class ShaderBasedShapeRenderer : public AtomicShapeRenderer
{
    QEL_OBJECT (ShaderBasedShapeRenderer, AtomicShapeRenderer)

public:
    /** No colorizer yet. */
    ShaderBasedShapeRenderer() = default;
    /** The hosted colorizer, created when missing; null when the class names none. */
    ShapeColorizer* getColorizer();
    /** The hosted colorizer, unchanged. */
    ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override;

private:
    qel::ObjectReference hosted;
};

/** The template "ShaderBasedShapeRenderer": one parameter, shader (any class); the generated
    class is abstract and names the colorizer class in its attribute shader. */
class ShaderBasedShapeRendererClassGenerator : public qel::TemplateClassGenerator
{
public:
    qel::TemplateGeneratedClass* createGeneratedClass() override;
    /** Declares shader, of class "Object". */
    void declareParameters (qel::ExecutionContext& context) override;
};

/** Member renderers drawing the same list: shape by shape (all members draw a shape before the
    next), or member by member when interleaveRenderers. */
class GroupShapeRenderer : public ShapeRenderer
{
    /** Declares interleaveRenderers and renderers. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupShapeRenderer, ShapeRenderer);
    /** Not interleaved, no member. */
    GroupShapeRenderer();

    /** The members over the list after the group's modifiers, under placement × transform. */
    void render (GraphicsRenderer& renderer, ShapeList& list, const glm::mat4& transform, double opacity) override;
    /** Atomic renderers. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Appends a copy of the atomic renderer to renderers. */
    void convertFrom (const qel::Object& source) override;

    /** Whether each member draws the whole list in turn. */
    qel::Boolean interleaveRenderers;
    /** The members, drawn in order. */
    qel::OwnedVector<ShapeRenderer> renderers;
};

} // namespace vimor
