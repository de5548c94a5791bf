// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/SetupConnections.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Pipeline/VirtualScreen.h"
#include "Libraries/VimorSDK/Project/Stage/StageDisplay.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <set>

namespace vimor
{
namespace
{
// Both arguments may be null: GetVideoProjectorProcessorsVisitor can be built without a
// declarator, and a findVariable lookup can come back empty. Either case is a no-op, so callers
// pass lookup results straight in without testing them first.
void declare (qel::VariableDependenciesDeclarator* declarator, qel::Object* object)
{
    if (declarator != nullptr && object != nullptr)
        declarator->declareDependency (object);
}

/** The content map an area (or any pipeline object) belongs to: its owner, else its nearest
    content-map ancestor. */
ContentMap* findContentMapOf (qel::Object* object)
{
    // Callers hand over the result of a weak pointer's get() directly, so an unset source ends
    // here as "no map" and the caller adds no connection.
    if (object == nullptr)
        return nullptr;
    if (auto* map = dynamic_cast<ContentMap*> (object->getParent()))
        return map;
    return object->findParentOfClass<ContentMap>();
}

// Reaches a pointer variable by its name, for elements this code knows only by class name. The
// result is null both when the variable is missing and when it has another type, so every caller
// tests it.
qel::ObjectWeakPointer* findWeakPointer (qel::Object& object, const char* name)
{
    return dynamic_cast<qel::ObjectWeakPointer*> (object.findVariable (name));
}

// A machine and device name pair for which an output should exist. The selector is owned, which
// makes entries move-only, and it must not be null: matches() and the creation loop dereference it
// unchecked, so every place that adds an entry also supplies one.
struct WantedOutput
{
    std::unique_ptr<RemoteMachineSelector> machine;
    juce::String deviceName;

    bool matches (const RemoteMachineSelector& otherMachine, const juce::String& otherName) const
    {
        return machine->equals (otherMachine) && deviceName == otherName;
    }
};

// Returns a newly allocated selector that the caller must take over; the one call wraps it in a
// unique_ptr at once. Only the host name and port are carried across.
RemoteMachineSelector* copyMachine (const RemoteMachineSelector& machine)
{
    auto* copy = new RemoteMachineSelector();
    copy->setMachine (machine.hostName, machine.port);
    return copy;
}

// Adds one entry per non-null configuration, in list order, each with a default-constructed
// selector since no host is set here. The vector itself is declared, so the caller depends on the
// list even while it is empty.
void addConfiguredOutputs (qel::OwnedVector<VideoOutputDeviceConfiguration>& configurations, qel::VariableDependenciesDeclarator& declarator,
                           std::vector<WantedOutput>& wanted)
{
    declarator.declareDependency (&configurations);
    for (int i = 0; i < configurations.size(); ++i)
        if (auto* configuration = configurations.get (i))
            wanted.push_back ({ std::make_unique<RemoteMachineSelector>(), configuration->getName() });
}

/** One wanted output per video output device each server of the session announces; spare
    servers get none of their own. */
void addAnnouncedOutputs (Session& session, qel::VariableDependenciesDeclarator& declarator, std::vector<WantedOutput>& wanted)
{
    // Looked up once for all servers. If no class of that name is registered the result is null
    // and every device is skipped below, leaving the wanted list as it was.
    auto* videoOutputClass = qel::findClassByName ("VideoOutputDevice");
    for (int i = 0; i < session.servers.size(); ++i)
    {
        auto* server = session.servers.get (i);
        if (server == nullptr)
            continue;
        // Declared before it is tested, so that skipped spares are watched too: a server that
        // stops being a spare has to bring its devices into the list.
        declarator.declareDependency (&server->spareOf);
        if (server->spareOf.get() != nullptr)
            continue;
        declarator.declareDependency (&server->devices);
        for (int j = 0; j < server->devices.size(); ++j)
        {
            auto* device = server->devices.get (j);
            auto* deviceClass = device != nullptr ? device->deviceClass.getValue() : nullptr;
            if (deviceClass == nullptr || videoOutputClass == nullptr || ! deviceClass->inheritsFrom (videoOutputClass))
                continue;
            // The name is half of what identifies an output, so a rename changes the wanted pair.
            // If "A" becomes "B", the output named "A" no longer matches and is removed unless it
            // has a source, while "B" counts as a new device.
            declarator.declareDependency (&device->getNameObject());
            auto machine = std::make_unique<RemoteMachineSelector>();
            machine->setMachine (server->hostName, server->address.port);
            wanted.push_back ({ std::move (machine), device->getName() });
        }
    }
}

// Gate for creation only; outputs that already exist are listed without passing through it.
bool canCreateOutputFor (Setup& setup, const RemoteMachineSelector& machine)
{
    if (! isRenderingServiceThread() || setup.contentMaps.size() == 0)
        return false;
    // Announced devices may belong to any server of the session, but a machine adds outputs only
    // for itself. The host name must equal the computer name exactly, including case, and the port
    // plays no part in this test.
    return machine.isLocalMachine() || machine.hostName.getValue() == juce::SystemStats::getComputerName();
}

// Without an execution context the text is dropped.
void report (const juce::String& text)
{
    if (auto* context = qel::getExecutionContext())
        context->information (text);
}
} // namespace

//==============================================================================
void computeConnections (Setup& setup, qel::VariableDependenciesDeclarator& declarator, std::vector<PipelineNode>* nodes,
                         std::vector<PipelineConnection>* connections)
{
    // Virtual screens and content maps.
    for (auto* element : setup.virtualScreens.getElements())
        if (auto* screen = dynamic_cast<VirtualScreen*> (element); screen != nullptr && nodes != nullptr)
            nodes->push_back ({ PipelineNodeType::virtualScreen, screen });
    declarator.declareDependency (&setup.virtualScreens);
    for (auto* element : setup.contentMaps.getElements())
        if (auto* map = dynamic_cast<ContentMap*> (element); map != nullptr && nodes != nullptr)
            nodes->push_back ({ PipelineNodeType::contentMap, map });
    declarator.declareDependency (&setup.contentMaps);

    for (auto* element : setup.virtualScreens.getElements())
    {
        if (element == nullptr)
            continue;
        // Finds the screen's scene by class instead of by variable name. The search stops at the
        // first variable whose class inherits from Scene, so only that one has its renderables
        // declared.
        if (auto* sceneClass = qel::findClassByName ("Scene"))
            for (int i = 0; i < element->getNumVariables(); ++i)
                if (auto* variable = element->getVariable (i); variable != nullptr && variable->getClass() != nullptr && variable->getClass()->inheritsFrom (sceneClass))
                {
                    declare (&declarator, variable->findVariable ("renderables"));
                    break;
                }
        declare (&declarator, element->findVariable ("impactedElements"));
        if (auto* screen = dynamic_cast<VirtualScreen*> (element); screen != nullptr && connections != nullptr)
        {
            // The set merges repeated targets, so a screen gets at most one connection per content
            // map. It is ordered by address, so the order of these connections can differ between
            // runs.
            std::set<Element*> targeted;
            screen->collectTargetedElements (targeted);
            for (auto* target : targeted)
                if (auto* map = dynamic_cast<ContentMap*> (target))
                    connections->push_back ({ screen, screen, map });
        }
    }

    // Compositions.
    qel::Selection<ProcessorCompo> compos;
    // Asks for both kinds of composition, the projectors' processors and the set-up's own, and has
    // the call declare what that list depends on.
    setup.collectProcessorCompos (compos, true, true, &declarator);
    for (int i = 0; i < compos.size(); ++i)
    {
        auto* compo = dynamic_cast<ProcessorCompo*> (compos.get (i));
        if (compo == nullptr)
            continue;
        if (nodes != nullptr)
        {
            // The kind depends on the owner: a composition whose parent's class inherits from
            // VideoProjector is listed as videoProjector, any other as processor. The node's
            // element is the composition in both cases.
            auto* parent = compo->getParentElement();
            auto* projectorClass = qel::findClassByName ("VideoProjector");
            const bool ofProjector = parent != nullptr && projectorClass != nullptr && parent->getClass() != nullptr && parent->getClass()->inheritsFrom (projectorClass);
            nodes->push_back ({ ofProjector ? PipelineNodeType::videoProjector : PipelineNodeType::processor, compo });
        }
        // The walk runs even when no connections are wanted, because the visitor declares
        // dependencies as it goes. Its findings then stay in this local list and are discarded.
        std::vector<PipelineConnection> found;
        EnumerateCompoIncomingConnectionsVisitor visitor (*compo, found, declarator);
        compo->accept (visitor);
        if (connections != nullptr)
            connections->insert (connections->end(), found.begin(), found.end());
    }
    declarator.declareDependency (&compos);

    // Outputs.
    declarator.declareDependency (&setup.outputs);
    for (auto* element : setup.outputs.getElements())
        if (auto* output = dynamic_cast<VideoOutput*> (element))
        {
            declarator.declareDependency (&output->source);
            declarator.declareDependency (&output->outputDevice);
        }

    auto* engine = findEngine (&setup);
    auto* root = findDataRootDirectory (&setup);
    // Ending here leaves the outputs untouched and lists no output nodes or connections; screens,
    // maps and compositions have already been handled.
    if (engine == nullptr || root == nullptr)
        return;
    declarator.declareDependency (&engine->devices);
    declarator.declareDependency (&root->session);
    auto* session = root->getSession();
    if (session != nullptr)
        declarator.declareDependency (&session->servers);
    auto& network = engine->configuration.network;
    declarator.declareDependency (&network.enableVimorNet);
    declarator.declareDependency (&network.runServer);
    declarator.declareDependency (&network.disablePerServerLoading);

    std::vector<WantedOutput> wanted;
    // With a running server and at least two servers in the session, the wanted list comes from
    // what the servers announce. Otherwise, for instance with a single server (1 > 1 is false), it
    // comes from this engine's own configuration, built-in outputs before additional ones.
    if (network.shouldRunServer() && session != nullptr && session->servers.size() > 1)
        addAnnouncedOutputs (*session, declarator, wanted);
    else
    {
        addConfiguredOutputs (engine->configuration.builtinVideoOutputs, declarator, wanted);
        addConfiguredOutputs (engine->configuration.additionalVideoOutputs, declarator, wanted);
    }

    // Outputs whose device is gone, unless something feeds them.
    for (int i = 0; i < setup.outputs.size();)
    {
        // The index advances only past elements that stay. If B is removed from A, B, C at index
        // 1, C slides into index 1 and is examined next; advancing there would skip it.
        auto* output = dynamic_cast<VideoOutput*> (setup.outputs.getElement (i));
        if (output == nullptr)
        {
            // Elements that are not video outputs are left in place.
            ++i;
            continue;
        }
        auto& machine = output->outputDevice.machine;
        const auto name = output->outputDevice.deviceName.getValue();
        bool isWanted = false;
        for (auto& entry : wanted)
            isWanted = isWanted || entry.matches (machine, name);
        if (isWanted || output->source.get() != nullptr)
        {
            // An output kept only for its source is added to the wanted list, because the next
            // loop works from that list and would otherwise leave it out of the nodes and
            // connections.
            if (! isWanted)
                wanted.push_back ({ std::unique_ptr<RemoteMachineSelector> (copyMachine (machine)), name });
            ++i;
            continue;
        }
        // The message is built before the removal, while the output can still be read.
        report ("SETUP: Auto-delete output " + output->outputDevice.toString());
        // The local object lives to the end of the block, so it must be created before the change
        // it covers.
        qel::VolatileTransactionBuilder transaction (setup.outputs);
        setup.outputs.removeAt (i, true);
    }

    // Outputs for new devices, kept ordered by their selector text.
    for (auto& entry : wanted)
    {
        // Existing outputs are looked up first, so running this again, or meeting the same pair
        // twice in the list, does not create a second output.
        auto* output = setup.findOutput (*entry.machine, entry.deviceName);
        if (output == nullptr)
        {
            // A wanted device that has no output and may not get one here is left out of the
            // graph.
            if (! canCreateOutputFor (setup, *entry.machine))
                continue;
            report ("SETUP: Auto-create output " + entry.machine->toString() + " - " + entry.deviceName);
            // The selector is filled in before insertion, since its text decides the position; the
            // owned vector then takes the new object.
            output = new VideoOutput();
            output->outputDevice.machine.setMachine (entry.machine->hostName, entry.machine->port);
            output->outputDevice.deviceName.setValue (entry.deviceName, true);
            const auto text = output->outputDevice.toString();
            // Defaults to the end, and otherwise takes the place of the first output with a
            // greater text. With "A" and "C" present, "B" stops at "C" and gets index 1. Equal
            // texts do not stop the search, so the newcomer goes after them.
            int index = setup.outputs.size();
            for (int i = 0; i < setup.outputs.size(); ++i)
                if (auto* existing = dynamic_cast<VideoOutput*> (setup.outputs.getElement (i)); existing != nullptr && existing->outputDevice.toString() > text)
                {
                    index = i;
                    break;
                }
            qel::VolatileTransactionBuilder transaction (setup.outputs);
            setup.outputs.insert (index, output, true, false);
        }
        if (nodes != nullptr)
            nodes->push_back ({ PipelineNodeType::output, output });
        if (connections != nullptr)
            if (auto* source = output->getSourceElement())
                connections->push_back ({ &setup.outputs, source, output });
        // An output created just above did not exist when the sources were declared earlier, so it
        // is declared here.
        declarator.declareDependency (&output->source);
    }
}

//==============================================================================
EnumerateCompoIncomingConnectionsVisitor::EnumerateCompoIncomingConnectionsVisitor (Element& targetToUse, std::vector<PipelineConnection>& connectionsToUse,
                                                                                    qel::VariableDependenciesDeclarator& declaratorToUse)
    : target (targetToUse), connections (connectionsToUse), declarator (declaratorToUse)
{
}

void EnumerateCompoIncomingConnectionsVisitor::visitRenderable (Element& renderable)
{
    const auto className = renderable.getClassName();
    if (className == "StageSurfaceRenderable" || className == "StageMappingRenderable")
    {
        // The class name selects which variable holds the pointer. The pointer is declared before
        // it is followed, so an empty one is watched as well.
        if (auto* pointer = findWeakPointer (renderable, className == "StageSurfaceRenderable" ? "surface" : "mapping"))
        {
            declarator.declareDependency (pointer);
            if (auto* display = dynamic_cast<StageDisplay*> (pointer->get()))
                if (auto* map = findContentMapOf (display->source.get()))
                    connections.push_back ({ &renderable, map, &target });
        }
    }
    else if (className == "StagePreview3dRenderable" || className == "StageSimulation3dRenderable")
    {
        // These renderables name no single display, so the whole stage is walked. A separate
        // visitor carries this renderable along, as each connection found must go through it.
        if (auto* setup = findSetup (&target))
        {
            EnumerateStageIncomingConnectionsVisitor visitor (target, renderable, connections, declarator);
            setup->stage.accept (visitor);
        }
    }
    DefaultElementVisitor::visitRenderable (renderable);
}

void EnumerateCompoIncomingConnectionsVisitor::visitGroupRenderable (Element& group)
{
    declare (&declarator, group.findVariable ("renderables"));
    DefaultElementVisitor::visitGroupRenderable (group);
}

void EnumerateCompoIncomingConnectionsVisitor::visitGroup3d (Element& group)
{
    declare (&declarator, group.findVariable ("renderables"));
    DefaultElementVisitor::visitGroup3d (group);
}

void EnumerateCompoIncomingConnectionsVisitor::visitScene (Element& scene)
{
    declare (&declarator, scene.findVariable ("renderables"));
    DefaultElementVisitor::visitScene (scene);
}

void EnumerateCompoIncomingConnectionsVisitor::visitLayerGenerator (Element& generator)
{
    // The connection goes through the renderable that owns the generator, so a generator with any
    // other parent is ignored.
    if (auto* layer = dynamic_cast<Renderable*> (generator.getParentElement()))
    {
        Element* taken = &generator;
        // Looks through one mapper level only. A mapper without an "input" child gives null and
        // adds nothing.
        if (taken->getClassName() == "MapperLayerGenerator")
            taken = findChild (generator, "input");
        if (taken != nullptr && taken->getClassName() == "PipelineLayerGenerator")
            if (auto* pointer = findWeakPointer (*taken, "source"))
            {
                declarator.declareDependency (pointer);
                if (auto* source = pointer->get())
                {
                    // The picture comes from the element owning the source. If the direct parent
                    // is not an element, the search goes on upwards for a content map, and without
                    // one no connection is added.
                    Element* from = dynamic_cast<Element*> (source->getParent());
                    if (from == nullptr)
                        from = findContentMapOf (source->getParent());
                    if (from != nullptr)
                        connections.push_back ({ layer, from, &target });
                }
            }
    }
    DefaultElementVisitor::visitLayerGenerator (generator);
}

void EnumerateCompoIncomingConnectionsVisitor::visitCompo (Element& compo)
{
    declare (&declarator, compo.findVariable ("renderables"));
    DefaultElementVisitor::visitCompo (compo);
}

// Connections of inactive layers are therefore listed too. The stage visitor does not override
// this and keeps the base class's choice.
bool EnumerateCompoIncomingConnectionsVisitor::shouldVisitInactiveElement (Element&)
{
    return true;
}

//==============================================================================
EnumerateStageIncomingConnectionsVisitor::EnumerateStageIncomingConnectionsVisitor (Element& targetToUse, Element& renderableToUse,
                                                                                    std::vector<PipelineConnection>& connectionsToUse,
                                                                                    qel::VariableDependenciesDeclarator& declaratorToUse)
    : target (targetToUse), renderable (renderableToUse), connections (connectionsToUse), declarator (declaratorToUse)
{
}

// Shared by surfaces and LED screens; elements that are not stage displays are ignored. The source
// is declared even when it leads to no map. Nothing is merged, so two displays showing the same
// map give two identical connections.
void EnumerateStageIncomingConnectionsVisitor::visitDisplay (Element& element)
{
    if (auto* display = dynamic_cast<StageDisplay*> (&element))
    {
        declarator.declareDependency (&display->source);
        if (auto* map = findContentMapOf (display->source.get()))
            connections.push_back ({ &renderable, map, &target });
    }
}

void EnumerateStageIncomingConnectionsVisitor::visitSurface (Element& surface)
{
    visitDisplay (surface);
    DefaultElementVisitor::visitSurface (surface);
}

void EnumerateStageIncomingConnectionsVisitor::visitLedScreen (Element& screen)
{
    visitDisplay (screen);
    DefaultElementVisitor::visitLedScreen (screen);
}

//==============================================================================
GetVideoProjectorProcessorsVisitor::GetVideoProjectorProcessorsVisitor (qel::ObjectSelection& selectionToFill, qel::VariableDependenciesDeclarator* declaratorToUse)
    : selection (selectionToFill), declarator (declaratorToUse)
{
}

void GetVideoProjectorProcessorsVisitor::visitStageNode (Element& node)
{
    declare (declarator, node.findVariable ("elements"));
    declare (declarator, node.findVariable ("cameras"));
    DefaultElementVisitor::visitStageNode (node);
}

void GetVideoProjectorProcessorsVisitor::visitVideoProjector (Element& projector)
{
    // A projector whose "processor" child is missing or is not a ProcessorCompo adds nothing.
    if (auto* processor = dynamic_cast<ProcessorCompo*> (findChild (projector, "processor")))
        selection.add (processor, true, true);
    DefaultElementVisitor::visitVideoProjector (projector);
}

bool GetVideoProjectorProcessorsVisitor::shouldVisitInactiveElement (Element&)
{
    return true;
}

//==============================================================================
void HaveMasterScene3dRenderableElementVisitor::visitRenderable (Element& renderable)
{
    // Once set, found stays set and the walk still runs to its end, so each query needs a fresh
    // visitor, read after the walk.
    if (! found && renderable.getClassName() == "MasterScene3dRenderable")
        found = true;
    DefaultElementVisitor::visitRenderable (renderable);
}

} // namespace vimor
