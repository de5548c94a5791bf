// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/Scene.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementReferencer.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Layer/2d/Layer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/RenderablePrePassElementVisitor.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Tool/Animation/Animation.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace vimor
{
namespace sceneLoading
{
// Implements the scene: it loads and upgrades saved states, decides which children are loaded,
// creates elements that refer to other documents, and maintains per-frame data. The helpers at the
// top work on saved states and look classes up by name. Loading first rewrites the state and then
// lets the base class read it, with loadVariable catching the names that need special treatment.
// Drawing is delegated to the member "scene", which reads the renderables back through its parent.
// After each update, a rendering root runs the pre-pass, and frame buffers unused by that frame
// are released.
bool isList (const std::shared_ptr<qel::State>& state)
{
    return state != nullptr && state->getType() == qel::State::Type::variablesType;
}

// Sound tracks were a list of their own; they are renderables. Only entries holding a state are
// taken; the list ends empty.
void convertSoundTracks (qel::State& state)
{
    auto soundTracks = state.findVariable ("soundTracks");
    auto renderables = state.findVariable ("renderables");
    // Both lists must be present, otherwise the state is left untouched.
    if (! isList (soundTracks) || ! isList (renderables))
        return;
    // The list is extended in a copy, so other holders of the shared state do not see the change.
    // Three renderables and two sound tracks give five entries, with the tracks at indices 3 and
    // 4, after everything that was there.
    auto converted = std::make_shared<qel::State> (*renderables);
    for (int i = 0; i < soundTracks->getNumVariables(); ++i)
        if (const auto& entry = soundTracks->getVariable (i);
            entry != nullptr && entry->getType() == qel::State::Type::ownedPointerType && entry->getOwnedPointer() != nullptr)
            converted->addUnnamedVariable (entry);
    state.setVariableValue (state.getVariableIndex ("renderables"), converted);
    // An empty list replaces the old one, so converting the same state again adds nothing.
    auto emptied = std::make_shared<qel::State>();
    emptied->setType (qel::State::Type::variablesType);
    state.setVariableValue (state.getVariableIndex ("soundTracks"), emptied);
}

bool isInstanceOfNamed (const qel::Object* object, const char* className)
{
    // A name with no registered class gives false rather than an error.
    auto* cls = qel::findClassByName (className);
    return cls != nullptr && object != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (cls);
}

bool hasUseProxy (const qel::ObjectOwnedPointer& baker)
{
    // An empty baker pointer, or a baker without a boolean of this name, counts as not proxied.
    auto* useProxy = baker.get() != nullptr ? qel::dynamicCast<qel::Boolean> (baker.get()->findVariable ("useProxy")) : nullptr;
    return useProxy != nullptr && useProxy->getValue();
}

// The first element referencer among the variables of element, or null.
ElementReferencer* findFirstReferencer (qel::Object& element)
{
    for (int i = 0; i < element.getNumVariables(); ++i)
        if (auto* referencer = dynamic_cast<ElementReferencer*> (element.getVariable (i)))
            return referencer;
    return nullptr;
}

// The document the element (a layer: its generator) refers to through an external address.
Document* findExternallyReferencedDocument (qel::Object* element)
{
    // A layer keeps its reference in its generator, so the search moves there; other elements are
    // searched directly. A layer without a generator yields null.
    if (auto* layer = dynamic_cast<Layer*> (element))
        element = layer->getGenerator();
    auto* referencer = element != nullptr ? findFirstReferencer (*element) : nullptr;
    if (referencer == nullptr || referencer->address.location.getValue() != ElementReferenceLocation::external)
        return nullptr;
    return dynamic_cast<Document*> (referencer->address.file.resolveFile (false).get());
}

} // namespace sceneLoading

//==============================================================================
Scene* SceneBaker::getOwnerScene() const
{
    // The search starts at the parent and stops at the first scene, so with nested scenes the
    // innermost one is the owner.
    for (auto* o = getParent(); o != nullptr; o = o->getParent())
        if (auto* scene = dynamic_cast<Scene*> (o))
            return scene;
    return nullptr;
}

Scene* SceneBaker::getProxyScene() const
{
    return dynamic_cast<Scene*> (getProxyElement());
}

//==============================================================================
void Scene::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("extension", "\"scene\"");
    c.attribute ("secondValue", "\"blendingMode\"");
    c.attribute ("creatableInteractively", "False");
    c.attribute ("requiresAncestorOfClass", "Scene");
}

void Scene::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Scene::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    c.variable (&Scene::renderables, "OwnedVector(Renderable)", "renderables");
}

Scene::Scene()
{
    qel::parentDeclaredMembers (*this);
    // These two members are not among the declared variables, so they are parented by hand.
    // Without this, "scene" would find no owner and therefore no renderables to draw.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &scene, &baker })
        member->setParent (this);
    baker.setFlag (flagPropagateChildrenChanges);
}

Scene::~Scene()
{
    ownCache.reset();
    destroyCache();
}

//==============================================================================
bool Scene::load (qel::ObjectImporter& importer)
{
    // This must come before the base class loads the variables, since the moved sound tracks are
    // then read as ordinary renderables.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::variablesType)
        sceneLoading::convertSoundTracks (*state);
    return RenderableModifiableRenderable::load (importer);
}

bool Scene::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Reported as handled without reading anything, because load has already moved the entries.
    if (name == "soundTracks")
        return true;
    if (name == "timeline")
    {
        // A timeline that is not a list of variables is accepted and ignored, so it does not make
        // the load fail.
        if (importer.getCurrentKind() != qel::State::Type::variablesType)
            return true;
        auto* timelineClass = qel::findClassByName ("TimelineCue");
        auto* animation = timelineClass != nullptr ? qel::dynamicCast<Animation> (timelineClass->createObject (nullptr)) : nullptr;
        if (animation == nullptr)
            return true;
        // The reference held here keeps the new animation alive during the import. On success
        // mainAnimation takes it before the release; on failure the existing main animation stays
        // in place.
        animation->addReference();
        if (importer.importObject (*animation))
            mainAnimation.set (animation, true);
        animation->releaseReference();
        return true;
    }
    return RenderableModifiableRenderable::loadVariable (importer, name);
}

qel::Object* Scene::getVariableByName (const juce::String& name) const
{
    // Both names lead to the main animation's alias. When there is none, the ordinary lookup
    // answers.
    if (name == "transport" || name == "timeline")
        if (auto* alias = findMainAnimationAlias (*this, name))
            return alias;
    return RenderableModifiableRenderable::getVariableByName (name);
}

void Scene::childChanged (qel::Object* child, qel::Object* origin)
{
    // The main animation's "frozen" follows the baker's "useProxy". A change of either pointer
    // triggers the check, so a newly set animation picks up the current state as well.
    if ((child == &baker || child == &mainAnimation) && isDataServiceThread())
        if (auto* animation = mainAnimation.get())
            if (auto* frozen = qel::dynamicCast<qel::Boolean> (animation->findVariable ("frozen")))
            {
                const bool proxied = sceneLoading::hasUseProxy (baker);
                // Writing only on a difference ends the cycle if the write is itself reported back
                // here through mainAnimation.
                if (frozen->getValue() != proxied)
                    frozen->setValue (proxied, true);
            }
    RenderableModifiableRenderable::childChanged (child, origin);
}

bool Scene::shouldLoadChild (Element& child) const
{
    if (! RenderableModifiableRenderable::shouldLoadChild (child))
        return false;
    auto* renderable = dynamic_cast<Renderable*> (&child);
    // From here on the tests go from cheap to costly, and each one that applies loads the child.
    // Children that are not renderables, and nested scenes, are not filtered by target.
    if (renderable == nullptr || dynamic_cast<Scene*> (&child) != nullptr)
        return true;
    // A renderable with tools is loaded whatever it draws into.
    if (auto* annotated = dynamic_cast<AnnotatedElement*> (&child); annotated != nullptr && annotated->tools.size() > 0)
        return true;

    if (! isPerServerLoadingOn (*this))
        return true;
    for (auto* o = child.getParent(); o != nullptr; o = o->getParent())
        if (sceneLoading::isInstanceOfNamed (o, "VirtualScreen"))
            return true;

    // Inactive targets are collected too, so the answer does not depend on what happens to be
    // active at the moment. The child loads only if one of these targets reaches a required
    // element.
    SceneTargetSet targets;
    renderable->collectSceneTargets (targets, false);
    return targetsReachRequiredElement (targets);
}

bool Scene::isChildLoadingSuspended (const Element& child) const
{
    // While the proxy is in use the scene's children are held back, except the main animation,
    // which goes on loading.
    return &child != mainAnimation.get() && sceneLoading::hasUseProxy (baker);
}

qel::Object* Scene::findCueTransport()
{
    auto* animation = mainAnimation.get();
    return animation != nullptr ? qel::dynamicCast<CueTransport> (&animation->getTransport()) : nullptr;
}

void Scene::accept (ElementVisitor& visitor)
{
    visitor.visitScene (*this);
}

std::int64_t Scene::computeContentVersion()
{
    // The baker's change count is added so that a change there also alters the version: a base
    // version of 40 with 3 baker changes gives 43.
    return (std::int64_t) baker.getNumChanges() + RenderableModifiableRenderable::computeContentVersion();
}

int Scene::findRenderableIndexReferencing (const Document& document) const
{
    // Documents are compared by identity, and the first match wins when several entries refer to
    // the same one.
    for (int i = 0; i < renderables.size(); ++i)
        if (sceneLoading::findExternallyReferencedDocument (renderables.getElement (i)) == &document)
            return i;
    return -1;
}

Document* Scene::findReferencedDocument() const
{
    for (auto* element : renderables.getElements())
        if (auto* document = sceneLoading::findExternallyReferencedDocument (element))
            return document;
    return nullptr;
}

Element* Scene::createReferenceElement (qel::Object* object, qel::Object* owner)
{
    auto* document = dynamic_cast<Document*> (object);
    auto* contentClass = document != nullptr ? getFileContentClass (document) : nullptr;
    if (contentClass == nullptr)
        return nullptr;
    // Gives null when the class is not registered or does not make an element, so callers must
    // test the result.
    const auto create = [] (const char* name) {
        auto* cls = qel::findClassByName (name);
        return cls != nullptr ? dynamic_cast<Element*> (cls->createObject (nullptr)) : nullptr;
    };
    // Two pointers are kept because the object holding the address may differ from the one
    // returned: for a layer the generator refers and the layer is returned, while for a scene both
    // are the same.
    Element* referring = nullptr;
    Element* result = nullptr;
    // This match is exact, while the scene branch below also accepts derived classes. Content of
    // any other class leaves the result null.
    if (contentClass == qel::findClassByName ("LayerGenerator"))
    {
        if (auto* generator = dynamic_cast<LayerGenerator*> (create ("ReferenceLayerGenerator")))
        {
            referring = generator;
            result = Layer::createLayer (generator, qel::findClassByName ("Parametric2dPlacement"));
        }
    }
    else if (auto* sceneClass = qel::findClassByName ("Scene"); sceneClass != nullptr && contentClass->inheritsFrom (sceneClass))
    {
        referring = result = create ("ReferenceScene");
    }
    if (result == nullptr)
        return nullptr;
    if (auto* referencer = sceneLoading::findFirstReferencer (*referring))
        referencer->address.setExternalFile (document);
    // The element joins its owner last, once its address is already set.
    result->setParent (owner);
    return result;
}

bool Scene::isRenderingRoot() const
{
    auto* parent = getParent();
    if (parent == nullptr)
        return false;
    // A scene is a root when it sits directly in an object space or when its grandparent is a
    // document. One without a parent is not a root.
    if (dynamic_cast<qel::ObjectSpace*> (parent) != nullptr)
        return true;
    return dynamic_cast<Document*> (parent->getParent()) != nullptr;
}

void Scene::postUpdate (FrameInformation& frame)
{
    // Only a root starts the walk, from the identity. Started from a nested scene, it would
    // overwrite the world matrices below with ones that lack the enclosing placements.
    if (isRenderingRoot())
        runRenderablePrePass (*this, glm::mat4 (1.0f));
    // Both caches are given the same frame number, and either may be absent: ownCache exists only
    // between preload and unload.
    const auto number = (std::int64_t) getFrameNumber();
    if (auto* own = ownCache.get())
        own->releaseUnusedFrameBuffers (number);
    if (auto* children = getCache())
        children->releaseUnusedFrameBuffers (number);
    RenderableModifiableRenderable::postUpdate (frame);
}

bool Scene::preload()
{
    ownCache = std::make_unique<VideoRasterizerCache> (getGraphicsContext(), this);
    ownCache->setGraphicsContext (getGraphicsContext(), this);
    return RenderableModifiableRenderable::preload();
}

void Scene::unload()
{
    // The scene's own cache goes before the base class unloads, the reverse of the order in
    // preload.
    ownCache.reset();
    RenderableModifiableRenderable::unload();
}

bool Scene::checkValidity (qel::SuccessStatus& result)
{
    return RenderableModifiableRenderable::checkValidity (result);
}

void Scene::collectSceneTargets (SceneTargetSet& targets, bool activeOnly)
{
    for (auto* element : renderables.getElements())
        if (auto* r = dynamic_cast<Renderable*> (element))
            if (! activeOnly || r->activation.getValue() != qel::ActivationState::inactive)
                r->collectSceneTargets (targets, activeOnly);
}

Renderable* Scene::getRenderables()
{
    // The pointer is to a member held by value, so it lives as long as this scene and must not be
    // deleted by the caller.
    return &scene;
}

qel::Rational* Scene::getTimeBase (qel::Object*)
{
    return getMainAnimationTimeBase (*this);
}

} // namespace vimor
