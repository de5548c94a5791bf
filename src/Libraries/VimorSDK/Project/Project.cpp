// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Project.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementChildIndex.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"

namespace vimor
{
namespace projectHelpers
{
using StatePointer = std::shared_ptr<qel::State>;

// Carries a show's content through its life in the engine and brings older stored forms up to date
// on load. Preloading connects the pipeline and builds the rasterizer cache over the master scene;
// post-updates run the scene's pre-pass and trim that cache until unloading or destruction
// releases it. In between, a dirty signal from the pipeline repeats the connecting step. Older
// animations and rendering stacks end up below the master scene, the stacks by way of state trees
// built with the helpers here. The free functions find the project an object belongs to and add
// content maps to a set-up.
StatePointer makeClassState (const char* className)
{
    auto state = std::make_shared<qel::State>();
    state->setClassExpression (qel::ClassRegistry::getInstance().internClassName (className));
    return state;
}

// Wraps pointee in a second state of owned-pointer type, the same shape the entries of an older
// stack have, so converted items can be loaded through an owning pointer.
StatePointer makeOwnedPointer (StatePointer pointee)
{
    auto pointer = std::make_shared<qel::State>();
    pointer->setOwnedPointer (std::move (pointee));
    return pointer;
}

juce::String getClassText (const qel::State& state)
{
    auto* expression = state.getClassExpression();
    return expression != nullptr ? expression->toString() : juce::String();
}

/** The converted form of one item of an older rendering stack; null for an item of another kind. */
StatePointer convertRenderingStackItem (const qel::State& item)
{
    // An item without a class expression gives an empty text here, matches neither name and so
    // converts to null.
    const auto className = getClassText (item);
    const bool isScene = className == "SceneRenderingStackItem";
    if (! isScene && className != "CompoRenderingStackItem")
        return nullptr;

    // The file reference takes a path or a reference's variables; anything else names no file.
    StatePointer file = item.findVariable ("file");
    if (file == nullptr || (file->getType() != qel::State::Type::stringType && file->getType() != qel::State::Type::variablesType))
        file = std::make_shared<qel::State> (juce::String());

    auto address = std::make_shared<qel::State>();
    address->addVariable ("location", std::make_shared<qel::State> (juce::String ("external")));
    address->addVariable ("file", file);
    auto referencer = std::make_shared<qel::State>();
    referencer->addVariable ("address", address);

    auto reference = makeClassState (isScene ? "ReferenceScene" : "ReferenceLayerGenerator");
    reference->addVariable ("referencer", referencer);
    // A SceneRenderingStackItem is complete at this point as a ReferenceScene. A
    // CompoRenderingStackItem has only become a generator, so it still needs a Layer around it,
    // with the reference as generator and one SingleLayerRenderer in its renderers.
    if (isScene)
        return reference;

    auto renderers = std::make_shared<qel::State>();
    renderers->addUnnamedVariable (makeOwnedPointer (makeClassState ("SingleLayerRenderer")));
    auto layer = makeClassState ("Layer");
    layer->addVariable ("generator", makeOwnedPointer (reference));
    layer->addVariable ("renderers", renderers);
    return layer;
}

/** Binds element and every element below it to engine. */
void propagateEngine (Element& element, Engine* engine)
{
    element.bindToEngine (engine);
    element.getChildIndex().forEachChild ([engine] (Element& child) { propagateEngine (child, engine); });
}

qel::ObjectOwnedVector* findOwnedVector (qel::Object& object, const char* name)
{
    return qel::dynamicCast<qel::ObjectOwnedVector> (object.findVariable (name));
}
} // namespace projectHelpers

//==============================================================================
void Project::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"project\"");
}

void Project::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Project::pipeline, "Setup", "pipeline", { { "displayInElementTree", "True" } });
    c.variable (&Project::masterScene, "Scene", "masterScene", { { "displayInElementTree", "True" } });
}

Project::Project()
{
    qel::parentDeclaredMembers (*this);
}

Project::~Project()
{
    // The cache was built with a pointer to masterScene, so it has to go while that scene still
    // exists.
    cache.reset();
}

void Project::accept (ElementVisitor& visitor)
{
    visitor.visitProject (*this);
}

bool Project::preload()
{
    // childChanged ignores pipelineDirty until the project is preloaded, so changes made to the
    // pipeline before then are picked up here.
    pipeline.updateConnections();
    cache = std::make_unique<VideoRasterizerCache> (getGraphicsContext(), &masterScene);
    cache->setGraphicsContext (getGraphicsContext(), this);
    return true;
}

void Project::unload()
{
    cache.reset();
    AnnotatedElement::unload();
}

void Project::postUpdate (FrameInformation& frame)
{
    // The master scene sits below the project, so it is no rendering root of its own.
    runRenderablePrePass (masterScene, glm::mat4 (1.0f));
    // There is no cache before preloading or after unloading; the pre-pass and the base
    // post-update run regardless.
    if (cache != nullptr)
        cache->releaseUnusedFrameBuffers ((std::int64_t) getFrameNumber());
    AnnotatedElement::postUpdate (frame);
}

void Project::childChanged (qel::Object* child, qel::Object* origin)
{
    // Only the pipeline's own trigger counts, not a change of some other variable below it. A
    // signal that arrives before preloading or on another thread goes to the base class alone.
    if (child == &pipeline && origin == &pipeline.pipelineDirty && isPreloaded() && isRenderingServiceThread())
    {
        pipeline.updateConnections();
        auto* engine = getEngine();
        // Updating the connections can bring in elements that have no engine yet. Both trees are
        // walked from their roots, so elements that were already there are bound again too.
        projectHelpers::propagateEngine (masterScene, engine);
        projectHelpers::propagateEngine (pipeline, engine);
    }
    AnnotatedElement::childChanged (child, origin);
}

qel::Object* Project::getVariableByName (const juce::String& name) const
{
    // The lookup is const but hands out a mutable object, hence the cast.
    if (name == "setup")
        return const_cast<Setup*> (&pipeline);
    return AnnotatedElement::getVariableByName (name);
}

bool Project::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "animation")
        return loadLegacyAnimation (importer);
    if (name == "renderingStack")
        return loadLegacyRenderingStack (importer);
    // Returning true reports these names as handled, so the base class does not get to see them.
    if (name == "currentSetup" || name == "setupContent")
        return true;
    return AnnotatedElement::loadVariable (importer, name);
}

bool Project::loadLegacyAnimation (qel::ObjectImporter& importer)
{
    auto* animationClass = qel::findClassByName ("Animation");
    qel::ObjectOwnedPointer loaded;
    loaded.setTargetClass (animationClass);
    // The import's own outcome is what the caller gets back, even when the loaded object is then
    // not placed in a bank.
    const bool result = importer.importObject (loaded);

    auto* animation = qel::dynamicCast<Element> (loaded.get());
    if (animation == nullptr || animationClass == nullptr || ! animation->isInstanceOf (animationClass))
        return result;
    // A label that came with the animation is kept; only an empty one is filled in.
    if (animation->label.getValue().isEmpty())
        animation->label.setValue ("Main Animation", true);

    // The master scene's own bank, made when it has none.
    auto* bankClass = qel::findClassByName ("AnimationBank");
    Tool* bank = bankClass != nullptr ? masterScene.findToolOfClass (bankClass) : nullptr;
    if (bank == nullptr && bankClass != nullptr)
        if (auto* made = qel::dynamicCast<Tool> (bankClass->createObject (nullptr)))
        {
            masterScene.tools.append (made, true);
            bank = made;
        }
    // The bank is known here only as a Tool, so its list is looked up by variable name. The
    // animation leaves the owning pointer only once that list is found; from then on the list owns
    // it.
    if (auto* animations = bank != nullptr ? projectHelpers::findOwnedVector (*bank, "animations") : nullptr)
        animations->append (loaded.release(), true);
    return result;
}

bool Project::loadLegacyRenderingStack (qel::ObjectImporter& importer)
{
    // Works on the raw state instead of importing objects, because the old items are rewritten as
    // states first. A stack without a list of renderables has nothing to convert and still counts
    // as loaded.
    auto* stack = importer.getCurrentState();
    auto* items = stack != nullptr ? stack->findVariablePointer ("renderables") : nullptr;
    if (items == nullptr || items->getType() != qel::State::Type::variablesType)
        return true;

    auto& reports = *qel::getExecutionContext();
    // Stored order is kept and unusable entries are skipped without stopping the rest. A stack
    // holding a scene item, an item of an unknown class and a compo item appends two renderables:
    // a ReferenceScene, then a Layer.
    for (int i = 0; i < items->getNumVariables(); ++i)
    {
        auto* entry = items->getVariablePointer (i);
        if (entry == nullptr || entry->getType() != qel::State::Type::ownedPointerType || entry->getOwnedPointer() == nullptr)
            continue;
        auto converted = projectHelpers::convertRenderingStackItem (*entry->getOwnedPointer());
        if (converted == nullptr)
            continue;
        qel::ObjectOwnedPointer made;
        made.setTargetClass (qel::findClassByName ("Renderable"));
        qel::loadObjectFromState (made, reports, projectHelpers::makeOwnedPointer (converted), qel::importEveryState);
        if (auto* renderable = qel::dynamicCast<Renderable> (made.get()))
        {
            // Given up by the local pointer before the append, so that the scene's list is the
            // only owner.
            made.release();
            masterScene.renderables.append (renderable, true);
        }
    }
    return true;
}

//==============================================================================
Project* asProject (qel::Object* object)
{
    return qel::dynamicCast<Project> (object);
}

Project* findProject (qel::Object* object, bool useSession)
{
    if (object == nullptr)
        return nullptr;
    // The search starts at the parent; object itself is not tested, even if it is a project. The
    // parent is tested on its own before the ancestors above it are searched.
    if (auto* parent = object->getParent())
    {
        if (auto* project = asProject (parent))
            return project;
        if (auto* project = parent->findParentOfClass<Project>())
            return project;
        // A document settles the search. If its content is not a project the result is null, and
        // neither the rendering context nor the session is tried.
        if (auto* document = asProjectDocument (parent))
            return asProject (document->content.get());
        if (auto* document = parent->findParentOfClass<ProjectDocument>())
            return asProject (document->content.get());
    }
    // Reached only when neither a project nor a project document lies above object, or when it has
    // no parent at all.
    if (auto* context = findRenderingContext (object, nullptr))
        if (auto* project = asProject (context->getProject()))
            return project;
    if (useSession)
        if (auto* root = findDataRootDirectory (object))
            return asProject (root->getSessionProject());
    return nullptr;
}

ContentArea* addContentMap (Setup& setup, int width, int height)
{
    auto* cls = qel::findClassByName ("ContentMap");
    auto* map = cls != nullptr ? qel::dynamicCast<ContentMap> (cls->createObject (nullptr)) : nullptr;
    // Callers have to expect null: it comes back when the class is not registered or does not
    // create a ContentMap.
    if (map == nullptr)
        return nullptr;
    // The size is set before the append, so the map joins the set-up with its final resolution.
    // The returned area is a member of the map and is valid only as long as the map lives.
    map->rasterizer.resolution.setSize (width, height, true);
    setup.contentMaps.append (map, true);
    return &map->rootArea;
}

} // namespace vimor
