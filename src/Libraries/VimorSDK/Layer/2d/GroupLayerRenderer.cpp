// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"

namespace vimor
{
// Draws one layer's texture through several child renderers. The group's modifiers turn the input
// into one texture, which each active child then draws at the combined opacity, inside the group's
// window matrix when it has a placement. The questions about drawing (pass, depth, bounds) look at
// active children through forActiveChildren, while scene targets and canvas changes are passed to
// inactive children as well.
void GroupLayerRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Group Renderer\"");
}

void GroupLayerRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupLayerRenderer::renderers, "OwnedVector(LayerRenderer)", "renderers");
}

GroupLayerRenderer::GroupLayerRenderer()
{
    qel::parentDeclaredMembers (*this);
}

// The callback returns true to go on to the next child and false to stop. Elements that are not a
// LayerRenderer and children that are switched off are skipped.
template <class F>
void GroupLayerRenderer::forActiveChildren (F&& f)
{
    for (int i = 0; i < renderers.size(); ++i)
        if (auto* child = dynamic_cast<LayerRenderer*> (renderers.getElement (i)); child != nullptr && isActivationOn (*child))
            if (! f (*child))
                return;
}

bool GroupLayerRenderer::canConvertFrom (const qel::Object& object) const
{
    return dynamic_cast<const SingleLayerRenderer*> (&object) != nullptr;
}

void GroupLayerRenderer::convertFrom (const qel::Object& object)
{
    auto* single = dynamic_cast<const SingleLayerRenderer*> (&object);
    if (single == nullptr)
        return Placement2dLayerRenderer::convertFrom (object);
    // Creating the copy from the source's own class keeps the type of a subclass of
    // SingleLayerRenderer. The source itself stays as it was.
    auto* copy = single->getClass()->createObject (nullptr);
    single->copyTo (*copy);
    renderers.append (static_cast<LayerRenderer*> (copy), true);
}

bool GroupLayerRenderer::shouldLoadChild (Element& child) const
{
    if (! Placement2dLayerRenderer::shouldLoadChild (child))
        return false;
    auto* renderer = dynamic_cast<LayerRenderer*> (&child);
    if (renderer == nullptr || ! isPerServerLoadingOn (*this))
        return true;
    SceneTargetSet targets;
    // With false, a nested group reports the targets of its inactive children too, so it loads
    // even when the child that shows a required element is switched off for now.
    renderer->collectSceneTargets (targets, false);
    return targetsReachRequiredElement (targets);
}

bool GroupLayerRenderer::checkValidity (qel::SuccessStatus& result)
{
    if (isPreloaded() && renderers.size() == 0)
    {
        result.setWarning ("Group renderer has no child renderers");
        return false;
    }
    return Placement2dLayerRenderer::checkValidity (result);
}

void GroupLayerRenderer::setSceneTarget (Canvas* canvas)
{
    // Inactive children are told as well, so a child switched on later already has its target.
    for (auto* element : renderers.getElements())
        if (auto* child = dynamic_cast<LayerRenderer*> (element))
            child->setSceneTarget (canvas);
}

void GroupLayerRenderer::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    for (auto* element : renderers.getElements())
        if (auto* child = dynamic_cast<LayerRenderer*> (element); child != nullptr && (! activeOnly || isActivationOn (*child)))
            child->collectSceneTargets (targets, activeOnly);
}

bool GroupLayerRenderer::isRenderedBy (const LayerInterpreter& interpreter)
{
    bool rendered = false;
    // The lambda stores the child's answer and returns its negation, so the loop ends at the first
    // child that says yes. Without an active child the result stays false.
    forActiveChildren ([&] (LayerRenderer& child) { return ! (rendered = child.isRenderedBy (interpreter)); });
    return rendered;
}

bool GroupLayerRenderer::render (GraphicsRenderer& renderer, const LayerModifierInput& input, double opacityFactor, const LayerInterpreter& interpreter)
{
    // The modifiers run once for the whole group, before the loop, and the children share the
    // result. A null result leaves before the matrix is pushed, so there is nothing to undo.
    Texture* out = LayerModifier::apply (modifiers, input);
    if (out == nullptr)
        return false;
    const LayerModifierInput childInput { out, input.depthMap, input.canvas };
    renderer.helper (this);
    auto* p = getPlacement();
    if (p != nullptr)
        renderer.pushWindowMatrix (p->getMatrix());
    if (renderer.areHelpersDisplayed())
        LayerModifier::collectHelpers (modifiers, renderer);
    // Opacities multiply down the tree: a factor of 0.5 and a group opacity of 0.8 give the
    // children 0.4.
    const double childOpacity = opacityFactor * opacity.getValue();
    forActiveChildren ([&] (LayerRenderer& child) {
        ElementUpdateScope profiled (child);
        child.inputTexture.set (out, true);
        child.render (renderer, childInput, childOpacity, interpreter);
        return true;
    });
    // Uses the same p as the push, which keeps push and pop paired.
    if (p != nullptr)
        renderer.popWindowMatrix();
    return true;
}

bool GroupLayerRenderer::writesDepth()
{
    bool writes = false;
    forActiveChildren ([&] (LayerRenderer& child) { return ! (writes = child.writesDepth()); });
    return writes;
}

BoundingBox2d GroupLayerRenderer::getBounds (const BoundingBox2d& box)
{
    // Each child gets the same box. With no active child the result is a default-constructed box,
    // not the one passed in.
    BoundingBox2d result;
    forActiveChildren ([&] (LayerRenderer& child) {
        result.extendWithBox (child.getBounds (box));
        return true;
    });
    return result;
}

Canvas* GroupLayerRenderer::getCanvasOfDescendant (qel::Object* child)
{
    // The walk starts at child itself, so both the placement pointer and whatever lies beneath it
    // match.
    for (auto* o = child; o != nullptr; o = o->getParent())
        if (o == &placement)
            return getCanvasOf (child);
    return Placement2dLayerRenderer::getCanvasOfDescendant (child);
}

void GroupLayerRenderer::notifyCanvasChanged()
{
    Placement2dLayerRenderer::notifyCanvasChanged();
    for (auto* element : renderers.getElements())
        if (auto* child = dynamic_cast<LayerRenderer*> (element))
            child->notifyCanvasChanged();
}

} // namespace vimor
