// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Element/ElementTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

namespace engineConfigurationTest
{
using elementTestSupport::Holder;

/** Records the reports of a load. */
class Reports : public qel::ExecutionContext
{
public:
    struct View : qel::ExecutionContextView
    {
        // Keeps a reference to the list of the enclosing Reports, so a view must not be used after
        // that object is gone.
        explicit View (juce::StringArray& l) : lines (l) {}
        void error (const juce::String& text) override { lines.add ("Error: " + text); }
        void warning (const juce::String& text) override { lines.add ("Warning: " + text); }
        // Information is dropped, so a load that only informs still counts as one without
        // warnings.
        void information (const juce::String&) override {}
        juce::StringArray& lines;
    };
    // The member lines is already constructed when the constructor's body runs, so the view can
    // safely bind to it.
    Reports() { addView (new View (lines)); }
    juce::StringArray lines;
};

/** A factory answering to "Standard Video Output" (or to another name) with string identifiers. */
class OutputFactory : public vimor::DeviceFactory
{
    QEL_OBJECT (OutputFactory, vimor::DeviceFactory)

public:
    bool matchesFactoryName (const juce::String& name) const override { return name == factoryName; }
    vimor::DeviceIdentifier* createDefaultIdentifier (qel::Object* parent) const override
    {
        auto* id = static_cast<vimor::StringDeviceIdentifier*> (qel::classOf<vimor::StringDeviceIdentifier>()->createObject (parent));
        // The identifier carries this factory's name. That is how a configuration made from it can
        // later be recognised as a standard output.
        id->factory.setValue (factoryName, false);
        id->value.setValue ("Main", false);
        return id;
    }
    // No device is ever made: these tests concern configurations, and the factory only has to
    // answer to its name and provide identifiers.
    vimor::Device* createDevice (const vimor::DeviceIdentifier*) override { return nullptr; }
    juce::String factoryName = "Standard Video Output";
};

/** A video output that shows nothing. */
class TestVideoOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (TestVideoOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer&, vimor::Texture&) override {}
};

class EngineConfigurationTestLibrary : public qel::Library
{
public:
    EngineConfigurationTestLibrary()
    {
        // The classes must be declared before use: addFactory creates its factory through classOf
        // and not with new.
        qel::declareClass<OutputFactory> (*this, "EngineConfigurationTestOutputFactory", "DeviceFactory");
        qel::declareClass<TestVideoOutput> (*this, "EngineConfigurationTestVideoOutput", "VideoOutputDevice");
    }
    juce::String getName() const override { return "EngineConfigurationTests"; }
};

/** Loads object text into object; the load's warnings and errors go to reports. */
bool load (qel::Object& object, const char* text, Reports& reports)
{
    auto state = qel::State::parse (reports, text, "test");
    // Text that cannot be parsed gives no state; the load then fails without touching the object.
    return state != nullptr && qel::loadObjectFromState (object, reports, state, 0);
}

/** A standard (or foreign) video output configuration. */
vimor::VideoOutputDeviceConfiguration* makeOutput (const juce::String& name, const juce::String& factory)
{
    auto* output = static_cast<vimor::VideoOutputDeviceConfiguration*> (qel::classOf<vimor::VideoOutputDeviceConfiguration>()->createObject (nullptr));
    output->setName (name);
    auto* id = static_cast<vimor::StringDeviceIdentifier*> (qel::classOf<vimor::StringDeviceIdentifier>()->createObject (nullptr));
    // The factory name is the part of the identifier that decides between standard and foreign;
    // the value is left unset.
    id->factory.setValue (factory, false);
    output->deviceIdentifier.set (id, false);
    return output;
}

class EngineConfigurations : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("EngineConfigurationTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new EngineConfigurationTestLibrary());
    }

    /** Its factories would answer the device look-ups of later suites. */
    static void TearDownTestSuite()
    {
        // Goes before the base class's teardown, in the reverse order of the set-up.
        qel::getTopLevelLibrary().removeChildLibrary ("EngineConfigurationTests");
        RenderingFixture::TearDownTestSuite();
    }

    vimor::EngineConfiguration& configuration() { return engine->configuration; }
    vimor::EngineGeneralConfiguration& general() { return engine->configuration.general; }

    /** Adds a factory of the given name to the engine. */
    void addFactory (const juce::String& name)
    {
        auto* factory = dynamic_cast<OutputFactory*> (qel::classOf<OutputFactory>()->createObject (nullptr));
        // A fatal assertion in a helper leaves only the helper. The calling test would go on
        // without the factory.
        ASSERT_NE (factory, nullptr);
        // The name is set before the engine receives the factory, so the engine never sees it
        // under its default name.
        factory->factoryName = name;
        engine->deviceFactories.append (factory, true);
    }
};

TEST_F (EngineConfigurations, TheDeclaredDefaultsAreThePlayersStartingPoint)
{
    Holder<vimor::EngineConfiguration> fresh;
    // Copies the declared default object, because the constructor alone does not give these
    // values: the end of the test shows that a plainly constructed configuration has no window.
    qel::classOf<vimor::EngineConfiguration>()->getDefaultObject()->copyTo (*fresh);
    auto& g = fresh->general;
    EXPECT_EQ (g.requestedFrameRate.getNumerator(), 50);
    EXPECT_EQ (g.requestedFrameRate.getDenominator(), 1);
    EXPECT_TRUE (g.autoWindowGlobalBounds.getValue());
    EXPECT_TRUE (g.enableAutomaticPreviews.getValue());
    EXPECT_TRUE (g.disableEdidManagement.getValue());
    EXPECT_FALSE (g.profile.getValue());
    EXPECT_FALSE (g.onAir.getValue());
    EXPECT_EQ (g.flushStrategy.getValue(), vimor::FlushStrategy::none);
    EXPECT_EQ (g.flushStrategy.toString(), "none");
    EXPECT_EQ (g.currentCanvasUnit.getValue(), vimor::CanvasUnit::percents);
    EXPECT_EQ (g.graphicsContextConfiguration.minimumFreeVideoMemory.getValue(), 100663296u);
    EXPECT_TRUE (fresh->network.runServer.getValue());
    EXPECT_FALSE (fresh->network.enableVimorNet.getValue());
    EXPECT_EQ (fresh->network.address.localIp.getValue(), "0.0.0.0");
    EXPECT_EQ (fresh->network.address.localPort.getValue(), 5186);
    EXPECT_EQ (fresh->network.broadcastAddress.getValue(), "255.255.255.255");
    ASSERT_EQ (fresh->graphicsWindows.size(), 1);
    auto* window = fresh->graphicsWindows.get (0);
    EXPECT_EQ (window->getName(), "Window");
    EXPECT_EQ (window->bounds.getSize().getWidth(), 1280);
    EXPECT_EQ (window->bounds.getSize().getHeight(), 720);
    EXPECT_EQ (fresh->audioInput.getName(), "Audio Input");
    EXPECT_EQ (fresh->audioOutput.getName(), "Audio Output");

    // A configuration just made has no window yet: the window is the declared default.
    Holder<vimor::EngineConfiguration> constructed (new vimor::EngineConfiguration());
    EXPECT_EQ (constructed->graphicsWindows.size(), 0);
}

TEST_F (EngineConfigurations, OlderNamesLoadIntoTheirNewPlacesWithoutWarnings)
{
    struct Case
    {
        const char* text;
        // Each case carries its own check, because the older names end up in different parts of
        // the configuration.
        std::function<void (vimor::EngineConfiguration&)> check;
    };
    const Case cases[] = {
        { "{general = {networkAddress = {localIp = \"10.0.0.2\", localPort = 7000}}}",
          [] (vimor::EngineConfiguration& c) {
              // The address moved from general to network, so the text under general must arrive
              // in network.address.
              EXPECT_EQ (c.network.address.localIp.getValue(), "10.0.0.2");
              EXPECT_EQ (c.network.address.localPort.getValue(), 7000);
          } },
        { "{general = {runServer = False, disablePerServerLoading = True}}",
          [] (vimor::EngineConfiguration& c) {
              EXPECT_FALSE (c.network.runServer.getValue());
              EXPECT_TRUE (c.network.disablePerServerLoading.getValue());
          } },
        { "{general = {nameInNetwork = \"Stage\", visualizedFrameRefreshRate = 30, profile = True}}",
          [] (vimor::EngineConfiguration& c) {
              // nameInNetwork and visualizedFrameRefreshRate are accepted silently and must not
              // stop the entries after them: profile, which still exists, is read, and the network
              // port keeps its default.
              EXPECT_TRUE (c.general.profile.getValue());
              EXPECT_EQ (c.network.address.localPort.getValue(), 5186);
          } },
        { "{controlInputs = {=> {name = \"Pads\"}}}",
          [] (vimor::EngineConfiguration& c) {
              // The older list name controlInputs fills controlDevices, including the name of its
              // entry.
              ASSERT_EQ (c.controlDevices.size(), 1);
              EXPECT_EQ (c.controlDevices.get (0)->getName(), "Pads");
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        // A new object and a new report list for each case keep the values and warnings of one
        // text out of the next.
        Holder<vimor::EngineConfiguration> loaded;
        Reports reports;
        EXPECT_TRUE (load (*loaded, c.text, reports));
        // Comparing the whole list with an empty one, and printing it on failure, shows which
        // warning was raised.
        EXPECT_EQ (reports.lines, juce::StringArray()) << reports.lines.joinIntoString ("\n");
        c.check (*loaded);
    }

    // Without an enclosing configuration the older network names are unknown.
    Holder<vimor::EngineGeneralConfiguration> alone;
    Reports reports;
    // The result of the load is left open on purpose; the test asks only for exactly one line, and
    // that it is a warning rather than an error. There is no network part next to this object that
    // could take the value.
    load (*alone, "{runServer = False}", reports);
    EXPECT_EQ (reports.lines.size(), 1);
    EXPECT_TRUE (reports.lines[0].startsWith ("Warning: ")) << reports.lines[0];
}

TEST_F (EngineConfigurations, OneStandardBuiltinOutputStaysInPlace)
{
    auto& outputs = configuration().builtinVideoOutputs;
    qel::IgnoreVariableDependenciesDeclarator ignore;

    // Without a factory: nothing is made, and the empty vector is hidden.
    outputs.append (makeOutput ("Foreign", "Ondrel Video Output"), true);
    // The foreign output is removed even though nothing can replace it, so the list ends up empty.
    configuration().ensureDefaultBuiltinOutput();
    EXPECT_EQ (outputs.size(), 0);
    EXPECT_FALSE (configuration().isVariableVisible (&outputs, ignore));

    // Two standard outputs keep the first.
    addFactory ("Ondrel Video Output");
    addFactory ("Standard Video Output");
    auto* first = makeOutput ("First", "Standard Video Output");
    outputs.append (first, true);
    outputs.append (makeOutput ("Second", "Standard Video Output"), true);
    configuration().ensureDefaultBuiltinOutput();
    ASSERT_EQ (outputs.size(), 1);
    // Compares the pointers: the existing object is kept, not replaced by an equal one, so
    // whatever the user set on it survives.
    EXPECT_EQ (outputs.get (0), first);
    EXPECT_TRUE (configuration().isVariableVisible (&outputs, ignore));

    // A foreign one is replaced by a new standard output from the matching factory.
    outputs.clear (true);
    outputs.append (makeOutput ("Foreign", "Ondrel Video Output"), true);
    configuration().ensureDefaultBuiltinOutput();
    ASSERT_EQ (outputs.size(), 1);
    EXPECT_EQ (outputs.get (0)->getName(), "Pelmar Output");
    // The replacement is judged by the same rule as any other output, so the identifier from the
    // factory must carry the standard name.
    EXPECT_TRUE (vimor::EngineConfiguration::isStandardVideoOutput (*outputs.get (0)));
    EXPECT_FALSE (configuration().hasNonStandardBuiltinVideoOutput());
}

TEST_F (EngineConfigurations, OnAirOutsideAUserInterfaceLeavesProfilingAlone)
{
    general().profile.setValue (true, true);
    EXPECT_TRUE (general().wasProfiling.getValue()); // remembered in every service
    // This fixture does not run as the user interface, so going on air must leave both values as
    // they were; the suite below covers the other case.
    general().onAir.setValue (true, true);
    EXPECT_TRUE (general().profile.getValue());
    EXPECT_TRUE (general().wasProfiling.getValue());
}

class UserInterfaceConfigurations : public elementTestSupport::ServiceFixture
{
protected:
    // The service name is the only difference from the other suite's set-up that matters here:
    // on-air mode switches profiling in this service alone.
    UserInterfaceConfigurations() : ServiceFixture ("userinterface") {}
};

TEST_F (UserInterfaceConfigurations, OnAirTurnsProfilingOffAndBack)
{
    auto& g = engine->configuration.general;
    g.profile.setValue (true, true);
    g.onAir.setValue (true, true);
    EXPECT_FALSE (g.profile.getValue());
    // Profiling was switched off by going on air, and that must not overwrite the memory of it.
    // Otherwise leaving on-air mode would have nothing to restore.
    EXPECT_TRUE (g.wasProfiling.getValue());
    g.onAir.setValue (false, true);
    EXPECT_TRUE (g.profile.getValue());
    EXPECT_TRUE (g.wasProfiling.getValue());

    // Without profiling before, leaving on-air mode leaves it off.
    g.profile.setValue (false, true);
    g.onAir.setValue (true, true);
    g.onAir.setValue (false, true);
    EXPECT_FALSE (g.profile.getValue());
}

TEST_F (EngineConfigurations, NetworkSettingsAreEditableOnlyWithTheNetworkOn)
{
    auto& n = configuration().network;
    qel::IgnoreVariableDependenciesDeclarator ignore;
    n.runServer.setValue (true, true);
    // runServer alone is not enough: enableVimorNet is off by default, and a server runs only with
    // both on.
    EXPECT_FALSE (n.shouldRunServer());
    // The main switch stays editable while the network is off, or it could never be turned on.
    EXPECT_TRUE (n.isVariableEditable (&n.enableVimorNet, ignore));
    // The list type is written out because the members have different classes, and a plain braced
    // list of their pointers has no common type to deduce.
    for (qel::Object* v : std::initializer_list<qel::Object*> { &n.runServer, &n.address, &n.broadcastAddress, &n.disablePerServerLoading, &n.enableNDIRemoteViewport })
        EXPECT_FALSE (n.isVariableEditable (v, ignore));
    n.enableVimorNet.setValue (true, true);
    EXPECT_TRUE (n.shouldRunServer());
    EXPECT_TRUE (n.isVimorNetEnabled());
    for (qel::Object* v : std::initializer_list<qel::Object*> { &n.runServer, &n.address, &n.broadcastAddress, &n.disablePerServerLoading, &n.enableNDIRemoteViewport })
        EXPECT_TRUE (n.isVariableEditable (v, ignore));

    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (general().isVariableVisible (&general().wasProfiling, declarator));
    EXPECT_FALSE (general().isVariableVisible (&general().disableAeroOnStartup, declarator)); // not Windows
    EXPECT_FALSE (general().isVariableVisible (&general().enableProcessLauncher, declarator));
    EXPECT_TRUE (general().isVariableVisible (&general().automaticPreviewsWhenOnAir, declarator));
    // The on-air preview setting refines the automatic previews, so it disappears together with
    // them.
    general().enableAutomaticPreviews.setValue (false, true);
    EXPECT_FALSE (general().isVariableVisible (&general().automaticPreviewsWhenOnAir, declarator));
    // The network part stays hidden although it was turned on above: being editable and being
    // visible are answered separately.
    EXPECT_FALSE (configuration().isVariableVisible (&configuration().network, declarator));
}

TEST_F (EngineConfigurations, DeviceConfigurationsAreCollectedInDeclarationOrder)
{
    auto& c = configuration();
    // The configurations are appended in a different order from the expected one, the clock first
    // and the main output after the side one, so the result cannot simply follow insertion.
    c.clockInputs.append (static_cast<vimor::ClockInputConfiguration*> (qel::classOf<vimor::ClockInputConfiguration>()->createObject (nullptr)), true);
    c.clockInputs.get (0)->setName ("Clock");
    c.controlDevices.append (static_cast<vimor::ControlDeviceConfiguration*> (qel::classOf<vimor::ControlDeviceConfiguration>()->createObject (nullptr)), true);
    c.controlDevices.get (0)->setName ("Pads");
    c.additionalVideoOutputs.append (makeOutput ("Side", "Standard Video Output"), true);
    c.builtinVideoOutputs.append (makeOutput ("Main", "Standard Video Output"), true);
    c.videoInputs.append (static_cast<vimor::VideoInputDeviceConfiguration*> (qel::classOf<vimor::VideoInputDeviceConfiguration>()->createObject (nullptr)), true);
    c.videoInputs.get (0)->setName ("Camera");

    juce::StringArray names;
    for (auto* d : c.collectDeviceConfigurations())
        names.add (d->getName());
    // The audio input and output appear without being added, because they are fixed members of the
    // configuration and not entries of a list.
    EXPECT_EQ (names, juce::StringArray ({ "Main", "Side", "Camera", "Pads", "Audio Input", "Audio Output", "Clock" }));
    EXPECT_EQ (c.findDeviceConfigurationByName ("Pads"), c.controlDevices.get (0));
    // The name exists, but it belongs to a control device; the requested class filters it out and
    // the result is null.
    EXPECT_EQ (c.findDeviceConfigurationByName ("Pads", qel::classOf<vimor::VideoOutputDeviceConfiguration>()), nullptr);
    // Null is a valid question for both look-ups: it gives no configuration and an empty name.
    EXPECT_EQ (c.findDeviceConfiguration (nullptr), nullptr);
    EXPECT_EQ (c.getDeviceConfigurationName (nullptr), "");
    // The search starts from a value two levels down, profile inside general, and climbs the
    // parents to the enclosing configuration.
    EXPECT_EQ (vimor::findEngineConfiguration (&c.general.profile), &c);
}

} // namespace engineConfigurationTest
