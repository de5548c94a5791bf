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

#include <algorithm>

namespace vimor
{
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
    for (qel::Object* member : std::initializer_list<qel::Object*> { &target, &wrapModes, &blendingMode, &effects })
        member->setParent (this);
}

bool SingleLayerRenderer::draw (GraphicsRenderer& renderer, Texture* texture, double opacityFactor)
{
    renderer.helper (this);
    renderer.pushDepthState (false, false);
    auto* transform = getPlacementTransform();
    const glm::mat4 matrix = transform != nullptr ? transform->getHomogeneousMatrix() : glm::mat4 (1.0f);
    const auto drawEffects = [&] (bool inFront) {
        for (auto* element : effects.getElements())
            if (auto* effect = dynamic_cast<LayerRendererEffect*> (element); effect != nullptr && isActivationOn (*effect))
                effect->renderEffect (renderer, texture, inFront, matrix);
    };
    drawEffects (false);
    const float a = (float) std::clamp (opacityFactor * opacity.getValue(), 0.0, 1.0);
    if (wrapModes.isAllTransparent())
        renderer.renderTransformedTexture (texture, transform, a);
    else
        renderer.renderTexture (makePlacedTexture (texture, transform, wrapModes, a), 1.0f);
    drawEffects (true);
    renderer.popDepthState();
    return true;
}

Texture* SingleLayerRenderer::getPlacedTexture (Texture* texture, double opacityFactor)
{
    auto* result = makePlacedTexture (texture, getPlacementTransform(), wrapModes, opacity.getValue() * opacityFactor);
    result->helper (this);
    return result;
}

void SingleLayerRenderer::setSceneTarget (Canvas* canvas)
{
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
    if (! isRenderedBy (interpreter))
        return false;
    Texture* out = LayerModifier::apply (modifiers, input);
    if (out == nullptr)
        return false;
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
    return Placement2dLayerRenderer::checkValidity (result);
}

juce::String SingleLayerRenderer::getDefaultLabel() const
{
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

void SingleLayerRenderer::notifyCanvasChanged()
{
    if (auto* p = getPlacement())
    {
        p->notifyCanvasChanged();
        p->setDirty();
    }
    Placement2dLayerRenderer::notifyCanvasChanged();
}

} // namespace vimor
