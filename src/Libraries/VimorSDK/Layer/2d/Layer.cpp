// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/2d/Layer.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/Type/CachedDynamicCast.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/GroupLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <algorithm>

namespace vimor
{
// Joins a generator, which supplies the image, to a renderer, which draws it. render fetches the
// generator's texture and passes it on with the depth map and the canvas, while bounds, depth
// writing and scene targets are answered by the renderer. Loading reads the generator before the
// other variables, because older states hold modifiers and tools that must move into it. As a
// canvas provider, the layer gives the generator to what lies under its renderer and asks the
// provider above for the rest.
void Layer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"2D Layer\"");
    c.attribute ("canHavePresets", "False");
    c.attribute ("creatableInteractively", "False");
    c.attribute ("mainValue", "\"generator\"");
    c.attribute ("mainParameterObject", "\"generator\"");
}

void Layer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Layer::generator, "OwnedPointer(LayerGenerator)", "generator");
    c.variable (&Layer::renderer, "OwnedPointer(LayerRenderer)", "renderer", { { "default", "=> 'SingleLayerRenderer void" } });
}

Layer::Layer()
{
    qel::parentDeclaredMembers (*this);
    // This flags the pointer; childChanged sets the same flag on each generator the pointer later
    // receives.
    generator.setFlag (flagPropagateChildrenChanges);
}

LayerGenerator* Layer::getGenerator() const
{
    return dynamic_cast<LayerGenerator*> (generator.get());
}

LayerRenderer* Layer::getRenderer() const
{
    return dynamic_cast<LayerRenderer*> (renderer.get());
}

void Layer::setSceneTarget (Canvas* canvas)
{
    if (auto* r = getRenderer())
        r->setSceneTarget (canvas);
}

Layer* Layer::createLayer (LayerGenerator* newGenerator, qel::Class* placementClass)
{
    auto* layer = static_cast<Layer*> (qel::classOf<Layer>()->createObject (nullptr));
    layer->generator.set (newGenerator, true);
    // A new layer may already hold the default renderer from the declaration, so one is created
    // only when it is missing or of another type.
    auto* single = dynamic_cast<SingleLayerRenderer*> (layer->getRenderer());
    if (single == nullptr)
    {
        single = static_cast<SingleLayerRenderer*> (qel::classOf<SingleLayerRenderer>()->createObject (nullptr));
        layer->renderer.set (single, true);
    }
    // The classes are compared exactly, so a placement of a derived class is replaced too. A null
    // placementClass keeps whatever placement the renderer has.
    if (placementClass != nullptr && (single->placement.get() == nullptr || single->placement.get()->getClass() != placementClass))
        single->placement.set (static_cast<Placement2d*> (placementClass->createObject (nullptr)), true);
    auto* held = layer->renderer.release();
    layer->renderer.set (held, true);
    return layer;
}

Layer* Layer::createPositionedLayer (LayerGenerator* newGenerator, qel::Object* owner, int x, int y)
{
    // The class is looked up before anything is created. When null is returned, newGenerator has
    // not been given to a layer and is still the caller's to handle.
    auto* placementClass = qel::findClassByName ("Parametric2dPlacement");
    if (placementClass == nullptr)
    {
        if (auto* context = qel::getExecutionContext())
            context->error ("Cannot create the class Parametric2dPlacement");
        return nullptr;
    }
    auto* layer = createLayer (newGenerator, placementClass);
    layer->setParent (owner);
    // The cast holds because createLayer leaves a SingleLayerRenderer in place on each of its
    // paths.
    auto* single = static_cast<SingleLayerRenderer*> (layer->getRenderer());
    // A non-null result does not prove that the position was set: if the placement refuses these
    // values, the layer is returned without it.
    if (! Placement2d::setParametricPlacement (single->placement, { 0.0f, 0.0f }, { 0.0f, 0.0f }, { 1.0f, 1.0f }, false))
        return layer;
    if (auto* position = dynamic_cast<Canvas2dPosition*> (single->placement.get()->findVariable ("position")))
        position->setPixelPosition (x, y);
    return layer;
}

//==============================================================================
bool Layer::load (qel::ObjectImporter& importer)
{
    auto* state = importer.getCurrentState();
    if (state == nullptr || state->getType() != qel::State::Type::variablesType)
        return Renderable::load (importer);

    bool ok = true;
    {
        // The generator loads first wherever it stands in the state. With "renderers", "tools",
        // "generator" stored in that order, the first two would otherwise find no generator to
        // move their modifiers and tools into.
        qel::ObjectImporter::VariableScope scope (importer, "generator");
        if (scope.isEntered())
            ok = loadVariable (importer, "generator") && ok;
    }
    for (int i = 0; i < state->getNumVariables(); ++i)
    {
        const auto name = state->getVariableName (i);
        if (name == "generator")
            continue;
        qel::ObjectImporter::VariableScope scope (importer, i);
        // ok stands to the right of &&, so the variable is loaded even after an earlier one
        // failed.
        if (scope.isEntered())
            ok = loadVariable (importer, name) && ok;
    }
    // Applied after the loop, since the renderer may be replaced or its own opacity loaded there.
    // A stored 0.5 with a renderer at 0.8 gives 0.4; a stored 2 gives 1.6, clamped to 1.
    if (auto stored = state->findVariable ("opacity"))
    {
        if (stored->getType() != qel::State::Type::realType)
            importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Ignored the legacy opacity: not a number");
        else if (auto* r = getRenderer())
            r->opacity.setValue (std::clamp (stored->getReal() * r->opacity.getValue(), 0.0, 1.0));
    }
    return ok;
}

bool Layer::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Reported as handled without reading it; load multiplies it in once the renderer is complete.
    if (name == "opacity")
        return true;
    if (name == "renderers")
    {
        auto* list = importer.getCurrentState();
        if (list == nullptr || list->getType() != qel::State::Type::variablesType)
        {
            importer.sendWarning (importer.getErrorContext (getFriendlyName()), "Ignored the legacy renderers: not a list");
            return true;
        }
        // Two or more stored renderers need a group, which replaces the current renderer and loads
        // the whole list. A single one is loaded into the layer's own renderer pointer.
        if (list->getNumVariables() > 1)
        {
            auto* group = static_cast<GroupLayerRenderer*> (qel::classOf<GroupLayerRenderer>()->createObject (nullptr));
            renderer.set (group, true);
            return group->renderers.load (importer);
        }
        qel::ObjectImporter::VariableScope first (importer, 0);
        // An empty list has no entry 0, so the current renderer stays.
        if (! first.isEntered())
            return true;
        const bool ok = renderer.load (importer);
        auto* r = getRenderer();
        auto* g = getGenerator();
        // Modifiers stored on a single renderer move to the generator. Those of a group's children
        // stay where they are, as that case has already returned.
        if (r != nullptr && g != nullptr && r->modifiers.size() > 0)
        {
            // This is a copy of the list, and the extra references keep the modifiers alive
            // between the clear and the assign, when neither owner holds them.
            const auto moved = r->modifiers.getElements();
            for (auto* m : moved)
                m->addReference();
            r->modifiers.clear (true);
            // The generator's own modifiers stay in front: [A] on the generator and [B, C] on the
            // renderer become [A, B, C].
            std::vector<qel::Object*> all (g->modifiers.getElements());
            all.insert (all.end(), moved.begin(), moved.end());
            g->modifiers.assign (all, true);
            for (auto* m : moved)
                m->releaseReference();
        }
        return ok;
    }
    if (name == "tools" && getGenerator() != nullptr)
    {
        // The tools are loaded into a temporary list, then moved from its front one by one, which
        // keeps their order. Without a generator this branch is skipped and the base class loads
        // them.
        ToolVector loaded;
        loaded.load (importer);
        auto* g = getGenerator();
        while (loaded.size() > 0)
        {
            auto* tool = static_cast<Tool*> (loaded.getElement (0));
            // Holds the tool while it belongs to neither list.
            tool->addReference();
            loaded.removeAt (0, false);
            g->tools.append (tool, true);
            tool->releaseReference();
        }
        return true;
    }
    return Renderable::loadVariable (importer, name);
}

qel::Object* Layer::getVariableByName (const juce::String& name) const
{
    // These three names belong to the layer's parts. When the part is missing the answer is null,
    // with no search in the base class.
    if (name == "opacity")
    {
        auto* r = getRenderer();
        return r != nullptr ? &r->opacity : nullptr;
    }
    if (name == "modifiers")
    {
        auto* g = getGenerator();
        return g != nullptr ? &g->modifiers : nullptr;
    }
    if (name == "blendingMode")
    {
        auto* r = getRenderer();
        if (r == nullptr)
            return nullptr;
        // Searches by type, so it works for any renderer class that declares a blending mode, and
        // gives null for one that has none.
        for (int i = 0; i < r->getNumVariables(); ++i)
            if (auto* mode = dynamic_cast<BlendingMode*> (r->getVariable (i)); mode != nullptr && mode != static_cast<qel::Object*> (r))
                return mode;
        return nullptr;
    }
    return Renderable::getVariableByName (name);
}

void Layer::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &generator)
    {
        // A new generator is a new content canvas. A change inside the generator keeps the canvases
        // (the generator announces its own canvas changes), and a single renderer's placement
        // compares their sizes, resolutions and aspect ratios at each update: it is left as it is,
        // as often animated values change every frame.
        if (origin == &generator || dynamic_cast<SingleLayerRenderer*> (getRenderer()) == nullptr)
        {
            CanvasProvider::notifyCanvasChanged();
            if (auto* r = getRenderer())
                r->notifyCanvasChanged();
        }
        if (origin == &generator)
            if (auto* g = generator.get())
                g->setFlag (flagPropagateChildrenChanges);
    }
    else if (child == &tools && ! movingTools)
    {
        // Tools added to the layer are handed to its generator. Without one they stay here until a
        // later change of tools finds a generator.
        if (auto* g = getGenerator(); g != nullptr && tools.size() > 0)
        {
            // Removing tools changes the list being watched; the flag stops a nested call from
            // starting the move again.
            movingTools = true;
            while (tools.size() > 0)
            {
                auto* tool = static_cast<Tool*> (tools.getElement (tools.size() - 1));
                tool->addReference();
                tools.removeLast (true);
                g->tools.append (tool, true);
                tool->releaseReference();
            }
            movingTools = false;
        }
    }
    Renderable::childChanged (child, origin);
}

bool Layer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &tools)
        return false;
    return Renderable::isVariableVisible (variable, declarator);
}

std::uint32_t Layer::getDisplayColour() const
{
    return 0xff788cffu;
}

qel::Percentage* Layer::getIntensityVariable() const
{
    auto* r = getRenderer();
    // The variable belongs to the renderer, so the pointer must not be kept across a replacement
    // of the renderer.
    return r != nullptr ? &r->opacity : nullptr;
}

Element* Layer::getMainSubElement()
{
    return getGenerator();
}

void Layer::accept (ElementVisitor& visitor)
{
    visitor.visitLayer (*this);
}

bool Layer::checkValidity (qel::SuccessStatus& result)
{
    if (getGenerator() == nullptr)
    {
        result.setError ("No generator");
        return false;
    }
    if (getRenderer() == nullptr)
    {
        result.setError ("No renderer");
        return false;
    }
    return Renderable::checkValidity (result);
}

void Layer::render (GraphicsRenderer& graphicsRenderer, const LayerInterpreter& interpreter)
{
    auto* g = getGenerator();
    auto* r = getRenderer();
    if (g == nullptr || r == nullptr)
        return;
    // This pass wants neither single layers nor this renderer, but does open compositions. The
    // composition's active renderables are then drawn directly, bypassing the generator's texture
    // and the layer's renderer. A generator that is not a composition draws nothing.
    if (! interpreter.drawsSingleLayers() && interpreter.expandsCompositions() && ! r->isRenderedBy (interpreter))
    {
        if (! isCompo (g))
            return;
        ElementUpdateScope profiled (*g);
        // The list is found by its variable name; a generator without such a list draws nothing.
        if (auto* renderables = qel::dynamicCast<qel::ObjectOwnedVector> (g->findVariable ("renderables")))
            for (int i = 0; i < renderables->size(); ++i)
                if (auto* child = dynamic_cast<Renderable*> (renderables->getElement (i)); child != nullptr && isActivationOn (*child))
                    drawRenderableProfiled (interpreter, graphicsRenderer, *child);
        return;
    }
    auto* texture = g->getTexture();
    if (texture == nullptr)
        return;
    graphicsRenderer.helper (this);
    // The depth map is requested only when the generator has one. The generator itself serves as
    // the canvas of the input.
    const LayerModifierInput input { texture, g->hasDepthMap() ? g->getDepthMap() : nullptr, g };
    ElementUpdateScope profiled (*r);
    r->inputTexture.set (texture, true);
    // The factor starts at 1.0 because the layer has no opacity of its own: a group at 0.8 passes
    // 0.8 to its children.
    r->render (graphicsRenderer, input, 1.0, interpreter);
}

void Layer::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    if (auto* r = getRenderer())
        r->collectSceneTargets (targets, activeOnly);
}

bool Layer::writesDepth()
{
    auto* r = getRenderer();
    return r != nullptr && r->writesDepth();
}

BoundingBox2d Layer::getBounds()
{
    auto* g = getGenerator();
    // Without a generator a stand-alone box takes its place, and without a renderer the box is
    // returned unchanged.
    const BoundingBox2d box = g != nullptr ? static_cast<Canvas*> (g)->getBounds() : BoundingBox2d (true);
    auto* r = getRenderer();
    return r != nullptr ? r->getBounds (box) : box;
}

CanvasProvider* Layer::findProviderAbove() const
{
    // The search starts at the parent. The layer is a CanvasProvider too, and finding itself would
    // make getCanvasOf call itself without end.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* provider = graphics::cachedDynamicCast<CanvasProvider> (o))
            return provider;
    return nullptr;
}

Canvas* Layer::getCanvasOf (qel::Object*)
{
    auto* provider = findProviderAbove();
    // The provider is asked about the layer, not about the child passed in. With no provider
    // above, the answer is null.
    return provider != nullptr ? provider->getCanvasOf (this) : nullptr;
}

Canvas* Layer::getCanvasOfDescendant (qel::Object* child)
{
    // Walks up from child until it meets the renderer pointer. A placement inside the renderer
    // therefore gets the generator as its canvas, while an object inside the generator never meets
    // that pointer and is answered from above.
    for (auto* o = child; o != nullptr; o = o->getParent())
        if (o == &renderer)
            return getGenerator();
    auto* provider = findProviderAbove();
    return provider != nullptr ? provider->getCanvasOfDescendant (this) : nullptr;
}

bool Layer::announcesCanvasChanges() const
{
    return true;
}

} // namespace vimor
