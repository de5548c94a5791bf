// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/NamedClasses.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <optional>

namespace vimor
{
// Draws a layer's image flat through its 2D placement, and answers bounds, hit tests, validity and
// canvas questions for it. render records the camera, runs the modifiers and passes the result to
// the interpreter's renderLayer, while draw does the actual painting with effects on both sides of
// the image. The target decides which passes accept the renderer and which canvas its children
// see, so a change of target is announced as a canvas change that also dirties the placement.
// Bounds and ray hits share the placement's matrix and the generator's bounds.
void SingleLayerRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Renderer\"");
}

void SingleLayerRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SingleLayerRenderer::target, "SceneTargetWeakPointer", "target");
    c.variable (&SingleLayerRenderer::wrapModes, "FrameWrapModes", "wrapModes", { { "advanced", "True" } });
    c.variable (&SingleLayerRenderer::blendingMode, "BlendingMode", "blendingMode");
    c.variable (&SingleLayerRenderer::effects, "OwnedVector(LayerRendererEffect)", "effects", { { "requiresAncestorOfClass", "\"ProcessorCompo\"" } });
}

SingleLayerRenderer::SingleLayerRenderer()
{
    qel::parentDeclaredMembers (*this);
}

bool SingleLayerRenderer::draw (GraphicsRenderer& renderer, Texture* texture, double opacityFactor)
{
    renderer.helper (this);
    renderer.pushDepthState (false, false);
    auto* transform = getPlacementTransform();
    // The effects' matrix, fitted only when an effect draws: the texture's own draw fits its own.
    const auto activeEffect = [] (qel::Object* element) -> LayerRendererEffect* {
        // Gives null for an element that is no LayerRendererEffect or is switched off; any_of
        // reads the pointer as a yes or no, and the drawing loop skips the nulls.
        auto* effect = dynamic_cast<LayerRendererEffect*> (element);
        return effect != nullptr && isActivationOn (*effect) ? effect : nullptr;
    };
    // Filled at most once per draw, so the effects behind and in front of the image share one
    // matrix. Without a transform it is the identity.
    std::optional<glm::mat4> matrix;
    const auto fitted = [&matrix, transform]() -> const glm::mat4& {
        if (! matrix)
            matrix = transform != nullptr ? transform->getHomogeneousMatrix() : glm::mat4 (1.0f);
        return *matrix;
    };
    const auto& elements = effects.getElements();
    if (std::any_of (elements.begin(), elements.end(), activeEffect))
        fitted();
    const auto drawEffects = [&] (bool inFront) {
        for (auto* element : effects.getElements())
            if (auto* effect = activeEffect (element))
                effect->renderEffect (renderer, texture, inFront, fitted());
    };
    drawEffects (false);
    // The product is clamped, not the factors: 0.5 × 0.8 gives 0.4, and 1.5 × 0.8 gives 1.0.
    const float a = (float) std::clamp (opacityFactor * opacity.getValue(), 0.0, 1.0);
    // With all sides transparent nothing shows outside the image, so the transformed texture is
    // drawn directly. Otherwise the lookups outside it must be filled too, so a node does the
    // placing and wrapping; it already carries the opacity, hence the 1.0 in the draw.
    if (wrapModes.isAllTransparent())
        renderer.renderTransformedTexture (texture, transform, a);
    else
        renderer.renderTexture (makePlacedTexture (texture, transform, wrapModes, a), 1.0f);
    drawEffects (true);
    renderer.popDepthState();
    return true;
}

// The counterpart of draw for callers that want a node instead of painting: placement, wrap modes
// and opacity go into the node, effects and blending mode do not.
Texture* SingleLayerRenderer::getPlacedTexture (Texture* texture, double opacityFactor)
{
    auto* result = makePlacedTexture (texture, getPlacementTransform(), wrapModes, opacity.getValue() * opacityFactor);
    result->helper (this);
    return result;
}

void SingleLayerRenderer::setSceneTarget (Canvas* canvas)
{
    // Either cast yields null when the canvas is null or of another kind, and setting null clears
    // the target.
    target.set (dynamic_cast<Element*> (dynamic_cast<SceneTarget*> (canvas)), true);
}

void SingleLayerRenderer::collectSceneTargets (SceneTargetSet& targets, bool)
{
    if (auto* t = target.getSceneTarget())
        targets.insert (t);
}

bool SingleLayerRenderer::isRenderedBy (const LayerInterpreter& interpreter)
{
    return interpreter.drawsSingleLayers() && target.acceptsInterpreter (interpreter);
}

bool SingleLayerRenderer::render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter)
{
    // Recorded before the pass is accepted or refused, so checkValidity judges the latest camera
    // even when this renderer drew nothing with it.
    lastCamera.set (renderer.getCamera(), true);
    if (! isRenderedBy (interpreter))
        return false;
    Texture* out = LayerModifier::apply (modifiers, input);
    if (out == nullptr)
        return false;
    // When helpers are shown, the member texture wraps the modified image, gathers the modifiers'
    // helpers and stands in for the image from here on.
    if (renderer.areHelpersDisplayed())
    {
        helpersTexture.setTexture (out, true);
        LayerModifier::collectHelpers (modifiers, helpersTexture);
        out = &helpersTexture;
    }
    return interpreter.renderLayer (renderer, *this, out, opacityFactor, input.depthMap);
}

void SingleLayerRenderer::renderContentHelpers (GraphicsRenderer& renderer, bool)
{
    LayerModifierInput input;
    auto* layer = findLayer();
    // The transparent fallback serves only a missing layer or generator. A generator that has no
    // texture yet does not reach it and ends at the null check below.
    if (auto* generator = layer != nullptr ? layer->generator.get() : nullptr)
    {
        input.texture = generator->getTexture();
        input.canvas = generator;
    }
    else if (auto* resources = renderer.getStandardResources())
    {
        input.texture = &resources->getTransparentTexture();
        input.canvas = &EmptyCanvas::getInstance();
    }
    if (input.texture == nullptr)
        return;
    if (auto* out = LayerModifier::apply (modifiers, input))
        renderer.renderTransformedTexture (out, getPlacementTransform(), 1.0f);
}

BoundingBox2d SingleLayerRenderer::getBounds (const BoundingBox2d& box)
{
    BoundingBox2d result;
    result.extendWithTransformedBox (getPlacementMatrix(), box);
    return result;
}

void SingleLayerRenderer::accept (ElementVisitor& visitor)
{
    visitor.visitSingleLayerRenderer (*this);
}

bool SingleLayerRenderer::isFrameProfiled() const
{
    return true;
}

bool SingleLayerRenderer::checkValidity (qel::SuccessStatus& result)
{
    if (! target.validate (*this, result))
        return false;
    // The camera is null until a render has recorded one, so this check passes before the first
    // frame.
    if (auto* camera = getLastCamera(); camera != nullptr && ! camera->isSingleView())
    {
        result.setError ("This renderer can't be displayed with " + camera->getFriendlyName());
        return false;
    }
    return Placement2dLayerRenderer::checkValidity (result);
}

bool SingleLayerRenderer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The base loads the value first, because the test below looks at the target just read. If the
    // content map has no scene target of its own, the target stays as loaded.
    const bool loaded = Placement2dLayerRenderer::loadVariable (importer, name);
    if (name == "target" && isContentMap (target.get()))
        if (auto* own = dynamic_cast<Element*> (findOwnSceneTarget (*target.get())))
            target.set (own, true);
    return loaded;
}

bool SingleLayerRenderer::hasBoundingBox()
{
    return true;
}

BoundingBox2d SingleLayerRenderer::getLayerBounds() const
{
    auto* layer = findLayer();
    auto* generator = layer != nullptr ? layer->getGenerator() : nullptr;
    return generator != nullptr ? generator->getBounds() : BoundingBox2d (true);
}

BoundingBox3d SingleLayerRenderer::getBoundingBox()
{
    BoundingBox2d placed;
    placed.extendWithTransformedBox (getPlacementMatrix(), getLayerBounds());
    return BoundingBox3d (placed);
}

bool SingleLayerRenderer::hasBoundingSphere()
{
    return false;
}

// Works in the placement's space, where the layer is the plane z = 0. From origin (0.25, 0.25, 2)
// to target (0.25, 0.25, 0) the direction is (0, 0, -1), so t = 2 and the point is (0.25, 0.25,
// 0), which must lie within the layer bounds, edges included. On false, hit is left unchanged.
bool SingleLayerRenderer::hitTestRay (const Ray3d& ray, glm::vec3& hit)
{
    const auto matrix = getPlacementMatrix();
    const auto inverse = glm::inverse (matrix);
    const glm::vec4 origin = inverse * glm::vec4 (ray.origin, 1.0f);
    const glm::vec4 target = inverse * glm::vec4 (ray.target, 1.0f);
    // The division by w is needed because the placement's matrix may be projective; the two points
    // must be divided before they are subtracted.
    const glm::vec3 o = glm::vec3 (origin) / origin.w;
    const glm::vec3 direction = glm::vec3 (target) / target.w - o;
    // Coinciding points give no direction, and normalizing a zero vector would yield NaN.
    if (glm::length (direction) == 0.0f)
        return false;
    const auto d = glm::normalize (direction);
    // A ray almost parallel to the layer would divide by nearly zero below.
    if (std::abs (d.z) < 1e-9f)
        return false;
    const float t = -o.z / d.z;
    // A negative t means the plane lies behind the origin. The ray's target only sets the
    // direction, so hits beyond it count.
    if (t < 0.0f)
        return false;
    const glm::vec3 p = o + t * d;
    const auto bounds = getLayerBounds();
    if (p.x < bounds.min.x || p.x > bounds.max.x || p.y < bounds.min.y || p.y > bounds.max.y)
        return false;
    const glm::vec4 placed = matrix * glm::vec4 (p, 1.0f);
    hit = glm::vec3 (placed) / placed.w;
    return true;
}

bool SingleLayerRenderer::hitTestQuadrilateral (const glm::mat4& toWindow, const Quadrilateral& quad)
{
    auto* placement = getPlacement();
    if (placement == nullptr)
        return false;
    // Tests the anchor point alone, so a layer that overlaps the quad with its anchor outside is
    // not hit. A w of 0 has no window position and is rejected before the division.
    const glm::vec4 p = toWindow * placement->getMatrix() * glm::vec4 (placement->anchor.getVector(), 0.0f, 1.0f);
    if (p.w == 0.0f)
        return false;
    return isInsideQuadrilateral (quad, glm::vec2 (p) / p.w);
}

Camera* SingleLayerRenderer::getLastCamera()
{
    return lastCamera.get();
}

juce::String SingleLayerRenderer::getDefaultLabel() const
{
    // The placement's name is used only without a parent or directly inside an owned vector;
    // elsewhere the inherited label applies.
    if (auto* p = getPlacement())
        if (getParent() == nullptr || qel::dynamicCast<qel::ObjectOwnedVector> (getParent()) != nullptr)
            return p->getFriendlyName();
    return Placement2dLayerRenderer::getDefaultLabel();
}

bool SingleLayerRenderer::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &target)
        return isScene (findRenderContainer (const_cast<SingleLayerRenderer*> (this)));
    return Placement2dLayerRenderer::isVariableEditable (variable, declarator);
}

bool SingleLayerRenderer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &target)
        return isScene (findRenderContainer (const_cast<SingleLayerRenderer*> (this)));
    return Placement2dLayerRenderer::isVariableVisible (variable, declarator);
}

Canvas* SingleLayerRenderer::getCanvasOf (qel::Object* child)
{
    if (auto* t = target.getSceneTarget())
        return t;
    return Placement2dLayerRenderer::getCanvasOf (child);
}

bool SingleLayerRenderer::announcesCanvasChanges() const
{
    // False only when a target is set but no stored object stands behind it.
    return target.isNull() || target.getStoredTarget() != nullptr;
}

void SingleLayerRenderer::childChanged (qel::Object* child, qel::Object* origin)
{
    // The canvas change goes out before the base handles the child's change, so the placement is
    // already dirty by then.
    if (child == &target)
        notifyCanvasChanged();
    Placement2dLayerRenderer::childChanged (child, origin);
}

void SingleLayerRenderer::notifyCanvasChanged()
{
    // The placement is notified and marked dirty before the base passes the change on, so whoever
    // reacts to that finds it due for an update.
    if (auto* p = getPlacement())
    {
        p->notifyCanvasChanged();
        p->setDirty();
    }
    Placement2dLayerRenderer::notifyCanvasChanged();
}

} // namespace vimor
