// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The set-up's connections: automatic outputs for the engine's video output devices, the graph's
// nodes and connections, what an output needs and the connections invalidator.
#include "../../Element/ElementTestSupport.h"
#include "PipelineTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Pipeline/SetupConnections.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoOutput.h"
#include "Libraries/VimorSDK/Project/Project.h"

namespace setupConnectionsTest
{
/** Stands for the set-up plugin's generator that shows a pipeline picture. */
class PipelineLayerGenerator : public compoTestSupport::UniformColorTestGenerator
{
    QEL_OBJECT (PipelineLayerGenerator, compoTestSupport::UniformColorTestGenerator)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PipelineLayerGenerator::source, "WeakPointer(Object)", "source"); }
    PipelineLayerGenerator() { source.setParent (this); }
    // A weak pointer does not own its target, so generators may refer to each other's compositions
    // in a cycle without keeping them alive.
    qel::ObjectWeakPointer source;
};

// Makes the generator known by name, which makePipelineLayer relies on when it creates one.
class SetupConnectionsTestLibrary : public qel::Library
{
public:
    SetupConnectionsTestLibrary() { qel::declareClass<PipelineLayerGenerator> (*this, "PipelineLayerGenerator", "UniformColorTestGenerator"); }
    ~SetupConnectionsTestLibrary() override
    {
        for (auto* cls : getClasses())
            removeClass (cls);
    }
    juce::String getName() const override { return "SetupConnectionsTests"; }
};

/** A set-up of two content maps beside a rendering service with an engine and a data root. */
class SetupConnectionsTest : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        // Hidden by this static method, the fixture's own suite set-up runs only because it is
        // called here. It comes before the pipeline libraries are ensured.
        RenderingFixture::SetUpTestSuite();
        pipelinetest::ensurePipelineLibraries();
        if (qel::getTopLevelLibrary().findChildLibrary ("SetupConnectionsTests") == nullptr)
        {
            auto* tests = new SetupConnectionsTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        // The test library's generator is removed before the pipeline libraries it is used with
        // are unloaded.
        qel::getTopLevelLibrary().removeChildLibrary ("SetupConnectionsTests");
        pipelinetest::unloadPipelineLibraries();
    }

    void SetUp() override
    {
        RenderingFixture::SetUp();
        // startSession casts the root object to a DataRootDirectory and uses the result at once,
        // so the root has to be in place before any test starts a session.
        service.dataSpace.setRootObject (*compoTestSupport::make<vimor::DataRootDirectory> ("DataRootDirectory"), false);
        // A plain view of the object that held owns, valid as long as the fixture.
        setup = held.as<vimor::Setup>();
        for (int i = 0; i < 2; ++i)
            setup->contentMaps.append (new vimor::ContentMap(), true);
    }

    // The cast is unchecked and relies on contentMaps holding nothing but content maps. Tests that
    // clear the list must not call this afterwards.
    vimor::ContentMap& map (int index) { return *static_cast<vimor::ContentMap*> (setup->contentMaps.getElement (index)); }

    vimor::VideoOutputDeviceConfiguration* addDevice (const juce::String& name)
    {
        auto* configuration = new vimor::VideoOutputDeviceConfiguration();
        configuration->setName (name);
        // Appending to the engine's configuration is what the set-up reacts to: the next
        // updateConnections sees the device, and a preloaded set-up becomes dirty.
        engine->configuration.additionalVideoOutputs.append (configuration, true);
        return configuration;
    }

    // Names come in the order of the set-up's list, so a test can check the sorting together with
    // the content.
    juce::StringArray outputNames()
    {
        juce::StringArray names;
        for (auto* element : setup->outputs.getElements())
            names.add (static_cast<vimor::VideoOutput*> (element)->outputDevice.toString());
        return names;
    }

    juce::StringArray setupLines()
    {
        // The reports are filtered but not cleared, so the lines add up over a test. A later check
        // therefore looks at the total size or at one index.
        juce::StringArray lines;
        for (auto& line : service.reports) // informations are recorded as they are
            if (line.startsWith ("SETUP: "))
                lines.add (line);
        return lines;
    }

    /** A layer whose pipeline generator shows source. */
    static vimor::Layer* makePipelineLayer (qel::Object& source)
    {
        auto* generator = compoTestSupport::make<PipelineLayerGenerator> ("PipelineLayerGenerator");
        // source may be a rasterizer or an area, since the pointer accepts any object. The graph
        // has to work out which element stands behind it.
        generator->source.set (&source, false);
        return vimor::Layer::createLayer (generator, qel::classOf<compoTestSupport::ScaleOffsetPlacement>());
    }

    /** Networking on, and a session in the data root with no server yet. */
    vimor::Session& startSession()
    {
        // The tests treat the set-up as part of a networked session only after both switches are
        // on and a session is in the data root.
        engine->configuration.network.enableVimorNet.setValue (true, true);
        engine->configuration.network.runServer.setValue (true, true);
        auto* root = qel::dynamicCast<vimor::DataRootDirectory> (service.dataSpace.getRootObject());
        auto* session = new vimor::Session();
        root->session.set (session, true);
        return *session;
    }

    /** A server of host and port announcing a video output device of each name. */
    static vimor::SessionServer* addServer (vimor::Session& session, const juce::String& host, int port, const juce::StringArray& outputs)
    {
        // The server gets its host, port and devices before the session sees it. spareOf is left
        // to the caller, because it needs a pointer to another server.
        auto* server = new vimor::SessionServer();
        server->hostName.setValue (host, false);
        server->address.port.setValue (port, false);
        for (auto& name : outputs)
        {
            auto* device = new vimor::VimorServerDeviceInformation();
            device->setName (name);
            device->deviceClass.setValue (qel::findClassByName ("VideoOutputDevice"));
            server->devices.append (device, false);
        }
        session.addServer (server);
        return server;
    }

    vimortest::Held held { new vimor::Setup() };
    vimor::Setup* setup = nullptr;
};

TEST_F (SetupConnectionsTest, OutputsFollowTheVideoOutputDevicesInSelectorOrder)
{
    // Built-in outputs would add entries of their own, so they are cleared and only the devices
    // added here count.
    engine->configuration.builtinVideoOutputs.clear (true);
    addDevice ("Zeta");
    addDevice ("Alpha");
    setup->updateConnections();
    // The devices were added as Zeta, Alpha and the log keeps that order, but the list of outputs
    // is sorted: Alpha, Zeta.
    EXPECT_EQ (outputNames().joinIntoString (", "), "Alpha, Zeta");
    EXPECT_EQ (setupLines().joinIntoString ("\n"), "SETUP: Auto-create output 1 - Zeta\nSETUP: Auto-create output 1 - Alpha");
    // Outside a session a map is required even though no output shows it yet.
    EXPECT_TRUE (map (0).isRequiredLocaly.getValue());

    // nothing changed: nothing logged, the same outputs
    const auto* first = setup->outputs.getElement (0);
    setup->updateConnections();
    EXPECT_EQ (setupLines().size(), 2);
    EXPECT_EQ (outputNames().joinIntoString (", "), "Alpha, Zeta");
    // The same address proves that the existing output was kept. Deleting and creating an equal
    // one would pass the name check alone.
    EXPECT_EQ (setup->outputs.getElement (0), first);

    // devices gone: the output with a source stays
    static_cast<vimor::VideoOutput*> (setup->outputs.getElement (0))->source.set (&map (0).rasterizer, true);
    // Both devices disappear, but only Zeta is deleted: Alpha was first in the list and has just
    // been given a source, which protects it from automatic deletion.
    engine->configuration.additionalVideoOutputs.clear (true);
    setup->updateConnections();
    EXPECT_EQ (outputNames().joinIntoString (", "), "Alpha");
    EXPECT_EQ (setupLines()[2], "SETUP: Auto-delete output Zeta");
    EXPECT_EQ (setupLines().size(), 3);
}

TEST_F (SetupConnectionsTest, OutputsAreCreatedOnlyForASetupWithContentMapsButDeletedAnyway)
{
    engine->configuration.builtinVideoOutputs.clear (true);
    addDevice ("Main");
    // An output for a device that does not exist and without a source, so the update may delete
    // it.
    auto* stale = new vimor::VideoOutput();
    stale->outputDevice.deviceName.setValue ("Gone");
    setup->outputs.append (stale, true);
    // Without maps no output is created for Main, yet the stale one still goes. The list ends
    // empty, and the log holds just the deletion.
    setup->contentMaps.clear (true);
    setup->updateConnections();
    EXPECT_EQ (setup->outputs.size(), 0);
    EXPECT_EQ (setupLines().joinIntoString ("\n"), "SETUP: Auto-delete output Gone");
}

TEST_F (SetupConnectionsTest, AnOutputFedThroughTwoCompositionsAndAMapCollectsEachOnce)
{
    auto* first = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    auto* second = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
    setup->compos.append (first, true);
    setup->compos.append (second, true);
    // The order of these appends fixes the order of the connections checked below: the layers of
    // first, then those of second.
    first->renderables.append (makePipelineLayer (second->rasterizer), true);
    first->renderables.append (makePipelineLayer (map (0).rasterizer), true);
    second->renderables.append (makePipelineLayer (map (0).rootArea), true);
    // first shows second and second shows first, so a walk that did not remember visited
    // compositions would never end.
    second->renderables.append (makePipelineLayer (first->rasterizer), true); // a cycle
    auto* output = new vimor::VideoOutput();
    output->source.set (&first->rasterizer, false);
    setup->outputs.append (output, true);

    std::set<vimor::ContentMap*> maps;
    std::set<vimor::Element*> compos;
    // Starting at first, the walk meets map 0 twice, directly and through its root area in second.
    // The second map is shown nowhere and must not appear.
    output->collectRequiredElements (maps, compos);
    EXPECT_EQ (maps, (std::set<vimor::ContentMap*> { &map (0) }));
    EXPECT_EQ (compos, (std::set<vimor::Element*> { first, second }));

    std::vector<vimor::PipelineNode> nodes;
    std::vector<vimor::PipelineConnection> connections;
    qel::IgnoreVariableDependenciesDeclarator declarator;
    vimor::computeConnections (*setup, declarator, &nodes, &connections);
    juce::StringArray kinds;
    // The node types are joined as digits, which checks kind and order at once: two maps, two
    // compositions and one output give 11334.
    for (auto& node : nodes)
        kinds.add (juce::String ((int) node.type));
    EXPECT_EQ (kinds.joinIntoString (""), "11334") << "two maps, two compositions, the output";
    // Four layers and the source of the output make five. Node and connection lists come from the
    // whole set-up, so the unused second map is a node but has no connection. The size is asserted
    // because the indices below rely on it.
    ASSERT_EQ (connections.size(), 5u);
    EXPECT_EQ (connections[0].from, second);
    EXPECT_EQ (connections[0].to, first);
    EXPECT_EQ (connections[1].from, &map (0));
    EXPECT_EQ (connections[2].from, &map (0)) << "an area connects its content map";
    EXPECT_EQ (connections[2].to, second);
    // The output's connection comes last and names the set-up's list of outputs as the place it
    // runs through.
    EXPECT_EQ (connections[4].via, &setup->outputs);
    EXPECT_EQ (connections[4].from, first);
    EXPECT_EQ (connections[4].to, output);
}

TEST_F (SetupConnectionsTest, OnlyAPreloadedSetupFiresPipelineDirtyWhenADependencyChanges)
{
    // This update runs before preloading, so the append that follows must leave pipelineDirty
    // alone.
    setup->updateConnections();
    setup->contentMaps.append (new vimor::ContentMap(), true);
    EXPECT_FALSE (setup->pipelineDirty.isPending());

    ASSERT_TRUE (setup->preload());
    // The update computes the connections and with them what they depend on. Another map then
    // changes the list of maps, which is such a dependency.
    setup->updateConnections();
    setup->contentMaps.append (new vimor::ContentMap(), true);
    EXPECT_TRUE (setup->pipelineDirty.isPending());
    // The pending state is dropped and the connections are computed afresh, so the last check can
    // only see what the label change does. A label has no influence on connections.
    setup->pipelineDirty.untrig();
    setup->updateConnections();
    map (0).label.setValue ("not a dependency");
    EXPECT_FALSE (setup->pipelineDirty.isPending());
}

TEST_F (SetupConnectionsTest, ASessionOfSeveralServersWantsTheOutputsItsServersAnnounceButNotTheSparesOnes)
{
    engine->configuration.builtinVideoOutputs.clear (true);
    addDevice ("Configured");
    auto& session = startSession();
    const auto computer = vimor::getSessionComputerName();
    // Using this computer's own name makes the server the local one. The other two hosts stand for
    // remote machines.
    auto* local = addServer (session, computer, 5186, { "Screen" });
    addServer (session, "zeta", 5187, { "Wall" });
    // The spare's own device, Side, is left out, since a spare takes over the role of the server
    // it stands in for.
    addServer (session, "beta", 5188, { "Side" })->spareOf.set (local, false);
    setup->updateConnections();
    // this machine's device gets an output; another server's is wanted but not made here; the
    // spare wants none, and the configured device does not count in a session
    EXPECT_EQ (setupLines().joinIntoString ("\n"), "SETUP: Auto-create output " + computer + ":5186 - Screen");
    EXPECT_EQ (outputNames().joinIntoString (", "), computer + ":5186 - Screen");

    // no local device feeds anything: nothing is required here, unless per-server loading is off
    EXPECT_FALSE (map (0).isRequiredLocaly.getValue());
    EXPECT_FALSE (setup->shouldLoadChild (map (0)));
    // The switch has no effect on the flags by itself here: the test updates the connections again
    // before it expects the map to be required.
    engine->configuration.network.disablePerServerLoading.setValue (true, true);
    setup->updateConnections();
    EXPECT_TRUE (map (0).isRequiredLocaly.getValue());
    EXPECT_TRUE (setup->shouldLoadChild (map (0)));
}

TEST_F (SetupConnectionsTest, TwoSparesOfEachOtherEndTheLookupOfTheEffectiveLocalServer)
{
    EXPECT_EQ (setup->findEffectiveLocalServer(), nullptr) << "networking off";
    auto& session = startSession();
    EXPECT_EQ (setup->findEffectiveLocalServer(), nullptr) << "no server stands for this machine";
    // An empty host name also stands for this machine, so the lookup now finds this server.
    auto* local = addServer (session, "", 1, {});
    EXPECT_EQ (setup->findEffectiveLocalServer(), local);
    auto* stand = addServer (session, "stand", 5190, {});
    auto* other = addServer (session, "other", 5191, {});
    // The chain is local, stand, other. The lookup follows spareOf until a server is no spare and
    // answers other.
    local->spareOf.set (stand, false);
    stand->spareOf.set (other, false);
    EXPECT_EQ (setup->findEffectiveLocalServer(), other) << "followed to the end";
    // Now other leads back to stand, which was already visited. The lookup stops there and keeps
    // the last new server, other.
    other->spareOf.set (stand, false);
    EXPECT_EQ (setup->findEffectiveLocalServer(), other) << "a cycle ends at the last server before it";
    // Here local and stand point at each other: from local the walk reaches stand, then would
    // return to local, so stand is the answer.
    stand->spareOf.set (local, false);
    other->spareOf.set (nullptr, false);
    EXPECT_EQ (setup->findEffectiveLocalServer(), stand) << "two spares of each other";
    // The shortest cycle: the next server is the starting one, so the answer is local itself.
    local->spareOf.set (local, false);
    EXPECT_EQ (setup->findEffectiveLocalServer(), local) << "a spare of itself";
}

TEST_F (SetupConnectionsTest, PerServerLoadingLoadsOnlyWhatThisMachineNeeds)
{
    // No machine is set on this output, so it counts as belonging to this one.
    auto* here = new vimor::VideoOutput();
    auto* elsewhere = new vimor::VideoOutput();
    qel::HostIdentifier host ("zeta");
    // Host and port match the remote server added further down, which makes the output belong to
    // that server.
    elsewhere->outputDevice.machine.setMachine (host, qel::NetworkPort (5187));
    for (auto* output : { here, elsewhere })
        setup->outputs.append (output, true);

    // outside a networked session everything loads
    for (vimor::Element* child : std::initializer_list<vimor::Element*> { &map (0), here, elsewhere })
        EXPECT_TRUE (setup->shouldLoadChild (*child));

    auto& session = startSession();
    addServer (session, "", 1, {});
    addServer (session, "zeta", 5187, {});
    // The flag is set by hand and no update runs in between, so the test sees shouldLoadChild
    // alone. Maps are decided by this flag, outputs by the machine of their device.
    map (0).isRequiredLocaly.setValue (false, true);
    EXPECT_FALSE (setup->shouldLoadChild (map (0)));
    EXPECT_TRUE (setup->shouldLoadChild (*here)) << "this machine's";
    EXPECT_FALSE (setup->shouldLoadChild (*elsewhere)) << "another server's";
    map (0).isRequiredLocaly.setValue (true, true);
    EXPECT_TRUE (setup->shouldLoadChild (map (0)));
}

TEST_F (SetupConnectionsTest, APreloadedProjectUpdatesItsConnectionsWhenItsPipelineIsDirtyOnTheRenderingThread)
{
    engine->configuration.builtinVideoOutputs.clear (true);
    elementTestSupport::Holder<vimor::Project> project;
    auto& pipeline = project->pipeline;
    // Outputs are created only for a pipeline with a content map, so without this one the later
    // counts would stay at zero.
    vimor::addContentMap (pipeline, 8, 8);
    addDevice ("Main");
    // Flushing runs what is pending at once. The project is not preloaded yet, so the signal must
    // not create an output although a device and a map exist.
    pipeline.pipelineDirty.trig();
    pipeline.pipelineDirty.flush (true);
    EXPECT_EQ (pipeline.outputs.size(), 0) << "not preloaded";

    project->initializeForRendering (engine, false);
    ASSERT_TRUE (project->isPreloaded());
    EXPECT_EQ (pipeline.outputs.size(), 1) << "preloading updates the connections";
    // Preloading has computed the connections, so the list of devices is now watched and a new
    // device alone marks the pipeline dirty.
    addDevice ("Side");
    EXPECT_TRUE (pipeline.pipelineDirty.isPending()) << "a declared dependency changed";
    pipeline.pipelineDirty.flush (true);
    EXPECT_EQ (pipeline.outputs.size(), 2);
    // The outputs are sorted, Main before Side, so index 1 is the one just created by the flush.
    auto* created = static_cast<vimor::VideoOutput*> (pipeline.outputs.getElement (1));
    EXPECT_EQ (created->getEngine(), engine) << "new elements are bound to the engine";
    // Undoes initializeForRendering while the fixture's engine still exists. The holder releases
    // the project only afterwards.
    project->deinitializeForRendering();
}

} // namespace setupConnectionsTest
