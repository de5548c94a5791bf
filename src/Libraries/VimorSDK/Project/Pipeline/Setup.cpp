// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/CastMemo.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/SetupConnections.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"
#include "Libraries/VimorSDK/Project/Project.h"

#include <set>

namespace vimor
{
namespace
{
// Holds the pipeline's content maps, virtual screens, compositions, stage and outputs together and
// keeps their relations up to date. A change of a watched object triggers pipelineDirty;
// updateConnections rebuilds the connections and decides which maps and compositions this machine
// needs. shouldLoadChild later reads those decisions to choose what to load in a session with
// several servers. Loading also converts older documents and puts the stage last, and the find
// functions let other objects reach their set-up.
void setDefaultTargetFlags (ContentArea& area, SceneTarget* target)
{
    // The area is converted to SceneTarget before the comparison so that both sides are pointers
    // to the same base. A null target matches no area and so clears the flag throughout the tree.
    const bool isTarget = static_cast<SceneTarget*> (&area) == target;
    // Writing only on a difference keeps unchanged areas from being set again each time the
    // parameters change.
    if (area.isDefaultTarget.getValue() != isTarget)
        area.isDefaultTarget.setValue (isTarget);
    for (int i = 0; i < area.areas.size(); ++i)
        if (auto* child = dynamic_cast<ContentArea*> (area.areas.getElement (i)))
            setDefaultTargetFlags (*child, target);
}

// Lists an area before its children, depth first, so a root with areas A and B, where A holds C,
// gives root, A, C, B.
void collectAreas (ContentArea& area, std::vector<SceneTarget*>& targets)
{
    targets.push_back (&area);
    for (int i = 0; i < area.areas.size(); ++i)
        if (auto* child = dynamic_cast<ContentArea*> (area.areas.getElement (i)))
            collectAreas (*child, targets);
}
} // namespace

// Recognizes the old layout from the first entry alone: it must itself be a set of variables
// containing "key". An empty state is not taken for an old map and goes through normal loading.
bool Setup::isOlderOutputMap (const qel::State* state)
{
    if (state == nullptr || state->getType() != qel::State::Type::variablesType || state->getNumVariables() == 0)
        return false;
    auto* first = state->getVariablePointer (0);
    return first != nullptr && first->getType() == qel::State::Type::variablesType && first->findVariablePointer ("key") != nullptr;
}

// Requires a current state that isOlderOutputMap has accepted, because the state is used without a
// null check.
bool Setup::loadOlderOutputMap (qel::ObjectImporter& importer)
{
    // Older documents mapped device selectors to sources; each entry becomes an output. Nothing
    // changes unless every entry reads.
    auto* state = importer.getCurrentState();
    std::vector<qel::ObjectReference> converted;
    for (int i = 0; i < state->getNumVariables(); ++i)
    {
        auto entry = state->getVariable (i);
        if (entry == nullptr || entry->getType() != qel::State::Type::variablesType)
            return false;
        qel::ObjectReference output (new VideoOutput());
        auto* typed = static_cast<VideoOutput*> (output.get());
        // The entry is made current only for the two reads. popState runs before the result is
        // tested, so the importer is back at the map even when a read fails.
        importer.pushState (entry);
        const bool read = importer.readVariable ("key", typed->outputDevice) && importer.readVariable ("value", typed->source);
        importer.popState();
        if (! read)
            return false;
        converted.push_back (std::move (output));
    }
    // The existing outputs are touched only from here on, once the whole map has been converted.
    // changed() then follows once after the batch, not once per output.
    outputs.clear (false);
    for (auto& output : converted)
        outputs.append (output.get(), false);
    outputs.changed();
    return true;
}

void Setup::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("enableCopyPaste", "False");
}

void Setup::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Setup::parameters, "SetupParameters", "parameters", { { "displayInElementTree", "True" } });
    c.variable (&Setup::virtualScreens, "OwnedVector(VirtualScreen)", "virtualScreens");
    c.variable (&Setup::contentMaps, "OwnedVector(ContentMap)", "contentMaps");
    c.variable (&Setup::compos, "OwnedVector(ProcessorCompo)", "compos");
    c.variable (&Setup::stage, "RootStageNode", "stage", { { "displayInElementTree", "True" } });
    c.variable (&Setup::outputs, "OwnedVector(VideoOutput)", "outputs");
    c.variable (&Setup::pipelineDirty, "AsyncTrigger", "pipelineDirty");
}

Setup::Setup()
{
    qel::parentDeclaredMembers (*this);
}

void Setup::updateDefaultTargetFlags (SceneTarget* target)
{
    for (auto* element : contentMaps.getElements())
        if (auto* map = dynamic_cast<ContentMap*> (element))
            setDefaultTargetFlags (map->rootArea, target);
    for (auto* element : virtualScreens.getElements())
        if (auto* screen = dynamic_cast<VirtualScreen*> (element))
        {
            const bool isTarget = static_cast<SceneTarget*> (screen) == target;
            if (screen->isDefaultTarget.getValue() != isTarget)
                screen->isDefaultTarget.setValue (isTarget);
        }
}

// Content map areas come first, in map order, followed by the virtual screens.
void Setup::collectSceneTargets (std::vector<SceneTarget*>& targets)
{
    for (auto* element : contentMaps.getElements())
        if (auto* map = dynamic_cast<ContentMap*> (element))
            collectAreas (map->rootArea, targets);
    for (auto* element : virtualScreens.getElements())
        if (auto* screen = dynamic_cast<VirtualScreen*> (element))
            targets.push_back (screen);
}

void Setup::collectVideoRasterizers (std::vector<VideoRasterizer*>& rasterizers)
{
    for (auto* element : contentMaps.getElements())
        if (auto* map = dynamic_cast<ContentMap*> (element))
            rasterizers.push_back (&map->rasterizer);
    qel::Selection<ProcessorCompo> processors;
    // The set-up's own compositions are left out of this selection because the loop below adds
    // them; asking for both here would list their rasterizers twice.
    collectProcessorCompos (processors, true, false, nullptr);
    for (int i = 0; i < processors.size(); ++i)
        if (auto* processor = processors.get (i))
            rasterizers.push_back (&processor->rasterizer);
    for (auto* element : compos.getElements())
        if (auto* compo = dynamic_cast<Compo*> (element))
            rasterizers.push_back (&compo->getRasterizer());
}

// Searches in two passes. An output whose selector already resolves to the device wins; otherwise
// host, port and device name are compared with the effective local server. The second pass lets a
// spare find the outputs of the server it stands in for: if B is a spare of A, an output addressed
// to A's host and port matches on B when the device names agree.
VideoOutput* Setup::findOutputForDevice (Device* device)
{
    if (device == nullptr)
        return nullptr;
    for (auto* element : outputs.getElements())
        if (auto* output = dynamic_cast<VideoOutput*> (element); output != nullptr && output->outputDevice.getDevice() == device)
            return output;
    auto* server = findEffectiveLocalServer();
    if (server == nullptr)
        return nullptr;
    auto* configuration = findEngineConfiguration (this);
    auto* deviceConfiguration = configuration != nullptr ? configuration->findDeviceConfiguration (device) : nullptr;
    const auto name = deviceConfiguration != nullptr ? deviceConfiguration->getName() : juce::String();
    for (auto* element : outputs.getElements())
        if (auto* output = dynamic_cast<VideoOutput*> (element))
        {
            auto& machine = output->outputDevice.machine;
            if (machine.hostName.getValue() == server->hostName.getValue() && machine.port.getValue() == server->address.port.getValue() && output->outputDevice.deviceName.getValue() == name)
                return output;
        }
    return nullptr;
}

// Follows spareOf from the local server to the end of the chain, so a spare answers as the server
// it replaces. Null when this machine runs no server, or when there is no session or no local
// server in it.
SessionServer* Setup::findEffectiveLocalServer() const
{
    auto* configuration = findEngineConfiguration (this);
    if (configuration == nullptr || ! configuration->network.shouldRunServer())
        return nullptr;
    auto* root = findDataRootDirectory (const_cast<Setup*> (this));
    auto* session = root != nullptr ? root->getSession() : nullptr;
    auto* server = session != nullptr ? session->findLocalServer() : nullptr;
    // Spares may name each other: the walk ends at a server it has already passed.
    const auto visited = [start = server] (SessionServer* candidate, SessionServer* last) {
        for (auto* s = start;; s = s->spareOf.get())
        {
            if (s == candidate)
                return true;
            if (s == last)
                return false;
        }
    };
    while (server != nullptr)
    {
        // With A and B as spares of each other and A local, the first step moves to B; the next
        // candidate, A, has been passed already, so the walk stops and B is returned.
        auto* next = server->spareOf.get();
        if (next == nullptr || visited (next, server))
            break;
        server = next;
    }
    return server;
}

// The base class can veto a child first. Without a running server, or with per-server loading
// disabled, its consent is enough; otherwise the choice depends on the isRequiredLocaly flags that
// updateConnections writes.
bool Setup::shouldLoadChild (Element& child) const
{
    if (! AnnotatedElement::shouldLoadChild (child))
        return false;
    auto* configuration = findEngineConfiguration (this);
    if (configuration == nullptr || ! configuration->network.shouldRunServer() || configuration->network.disablePerServerLoading.getValue())
        return true;
    if (auto* compo = dynamic_cast<ProcessorCompo*> (&child))
        return compo->isRequiredLocaly.getValue();
    if (auto* map = dynamic_cast<ContentMap*> (&child))
        return map->isRequiredLocaly.getValue();
    if (auto* screen = dynamic_cast<VirtualScreen*> (&child))
    {
        // A virtual screen has no flag of its own: it loads when at least one content map it
        // targets is required here, and stays unloaded when it targets none.
        std::set<Element*> targeted;
        screen->collectTargetedElements (targeted);
        for (auto* element : targeted)
            if (auto* map = dynamic_cast<ContentMap*> (element); map != nullptr && map->isRequiredLocaly.getValue())
                return true;
        return false;
    }
    if (auto* output = dynamic_cast<VideoOutput*> (&child))
    {
        auto& machine = output->outputDevice.machine;
        // An output of this machine loads whatever the server says. Any other must match the
        // effective server in both host and port, so a spare also loads the outputs of its main
        // server; when no such server is found, the output loads.
        if (machine.isLocalMachine())
            return true;
        if (auto* server = findEffectiveLocalServer())
            if (machine.hostName.getValue() != server->hostName.getValue() || machine.port.getValue() != server->address.port.getValue())
                return false;
        return true;
    }
    return true;
}

// Finds an output by its written address alone, so the device need not exist on this machine. The
// first match is returned.
VideoOutput* Setup::findOutput (const RemoteMachineSelector& machine, const juce::String& deviceName)
{
    for (auto* element : outputs.getElements())
        if (auto* output = dynamic_cast<VideoOutput*> (element);
            output != nullptr && output->outputDevice.machine.equals (machine) && output->outputDevice.deviceName.getValue() == deviceName)
            return output;
    return nullptr;
}

void SetupConnectionsInvalidator::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    // Reacts only when the viewed object itself changed, and merely triggers pipelineDirty instead
    // of recomputing the connections in the middle of a notification.
    if (viewed == changed && setup != nullptr)
        setup->pipelineDirty.trig();
}

bool Setup::preload()
{
    // Until this pointer is set, objectChanged ignores what it is told.
    connectionsInvalidator.setup = this;
    return true;
}

void Setup::updateConnections()
{
    // The old views are dropped before the connections are computed with the same invalidator;
    // otherwise objects that have left the pipeline would go on triggering updates.
    connectionsInvalidator.detachFromAll();
    computeConnections (*this, connectionsInvalidator, nullptr, nullptr);

    // In a session of several servers with per-server loading, only what the local video
    // outputs need is required here.
    auto* root = findDataRootDirectory (this);
    auto* engine = findEngine (this);
    // Leaving here keeps the isRequiredLocaly flags as they were.
    if (root == nullptr || engine == nullptr)
        return;
    auto& network = engine->configuration.network;
    auto* session = root->getSession();
    // A session with a single server has nothing to divide, so it counts as not per server and
    // everything is required.
    const bool perServer = network.shouldRunServer() && ! network.disablePerServerLoading.getValue() && session != nullptr && session->servers.size() > 1;
    std::set<ContentMap*> requiredMaps;
    std::set<Element*> requiredCompos;
    if (perServer)
        for (int i = 0; i < engine->devices.size(); ++i)
        {
            auto* device = qel::dynamicCast<VideoOutputDevice> (engine->devices.get (i));
            // Only devices that are initialized and not muted create a need; what feeds nothing
            // but a muted device is not required here.
            if (device == nullptr || ! device->initialized.getValue() || device->mute.getValue())
                continue;
            if (auto* output = findOutputForDevice (device))
                output->collectRequiredElements (requiredMaps, requiredCompos);
        }
    for (auto* element : contentMaps.getElements())
        if (auto* map = dynamic_cast<ContentMap*> (element))
            map->isRequiredLocaly.setValue (! perServer || requiredMaps.count (map) > 0);
    for (auto* element : compos.getElements())
        if (auto* compo = dynamic_cast<ProcessorCompo*> (element))
            compo->isRequiredLocaly.setValue (! perServer || requiredCompos.count (compo) > 0);
}

// Fills the selection from either source or both, projector processors first. The declarator may
// be null; when given, the compos list is declared as a dependency, so that a later addition or
// removal is noticed by whoever depends on the selection.
void Setup::collectProcessorCompos (qel::ObjectSelection& selection, bool withProjectorProcessors, bool withSetupCompos, qel::VariableDependenciesDeclarator* declarator)
{
    if (withProjectorProcessors)
    {
        GetVideoProjectorProcessorsVisitor visitor (selection, declarator);
        stage.accept (visitor);
    }
    if (withSetupCompos)
    {
        if (declarator != nullptr)
            declarator->declareDependency (&compos);
        for (auto* element : compos.getElements())
            if (auto* compo = dynamic_cast<ProcessorCompo*> (element))
                selection.add (compo, true, true);
    }
}

bool Setup::hasMasterScene3dRenderable()
{
    qel::Selection<ProcessorCompo> all;
    collectProcessorCompos (all, true, true, nullptr);
    for (int i = 0; i < all.size(); ++i)
        if (auto* compo = all.get (i))
        {
            // Each composition gets a fresh visitor, and the search ends at the first one that
            // reports a find.
            HaveMasterScene3dRenderableElementVisitor visitor;
            compo->accept (visitor);
            if (visitor.found)
                return true;
        }
    return false;
}

void Setup::accept (ElementVisitor& visitor)
{
    visitor.visitSetup (*this);
}

void Setup::childChanged (qel::Object* child, qel::Object* origin)
{
    // The flags on areas and screens mirror the default target in the parameters. They are
    // rewritten only on the data service thread; on another thread the change is still passed to
    // the base class, but the flags stay as they are.
    if (child == &parameters && isDataServiceThread())
        updateDefaultTargetFlags (parameters.defaultTarget.getSceneTarget());
    AnnotatedElement::childChanged (child, origin);
}

bool Setup::load (qel::ObjectImporter& importer)
{
    // The stage's elements name areas of the content maps: the stage loads last.
    auto* state = importer.getCurrentState();
    if (state != nullptr && state->getType() == qel::State::Type::variablesType)
    {
        const int index = state->getVariableIndex ("stage");
        // Nothing is moved when the stage is absent or already last. For example, the order stage,
        // compos, outputs becomes compos, outputs, stage.
        if (index >= 0 && index != state->getNumVariables() - 1)
        {
            // The entry is fetched before its removal so that the same one can be added back at
            // the end.
            auto entry = state->getVariable (index);
            state->removeVariable ("stage");
            state->addVariable ("stage", entry);
        }
    }
    return AnnotatedElement::load (importer);
}

bool Setup::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // The name is accepted and its content ignored, so older documents that contain it still load.
    if (name == "videoOutputDeviceWrappers")
        return true;
    // Renamed lists are read into their present members: contentProcessors into contentMaps, and
    // both outputMaps and mappers into compos.
    if (name == "contentProcessors")
        return importer.importObject (contentMaps);
    if (name == "outputMaps" || name == "mappers")
        return importer.importObject (compos);
    // The name outputs is shared by both layouts, so the content decides. A present-day list fails
    // the test and falls through to the base class.
    if (name == "outputs" && isOlderOutputMap (importer.getCurrentState()))
        return loadOlderOutputMap (importer);
    return AnnotatedElement::loadVariable (importer, name);
}

// Climbs from the object itself, so passing a set-up returns that same set-up. Only when no
// ancestor is one does the project's pipeline serve instead, and the result is null when no
// project is found.
Setup* findSetup (qel::Object* object, bool useSession)
{
    // Mostly asked from below a set-up's stage: every level but the last fails the cast.
    for (auto* o = object; o != nullptr; o = o->getParent())
        if (auto* setup = qel::castRemembered<Setup> (o))
            return setup;
    auto* project = findProject (object, useSession);
    return project != nullptr ? &project->pipeline : nullptr;
}

// The stage is a member of the set-up, so the pointer is valid only as long as that set-up exists.
RootStageNode* findStage (qel::Object* object, bool useSession)
{
    auto* setup = findSetup (object, useSession);
    return setup != nullptr ? &setup->stage : nullptr;
}

} // namespace vimor
