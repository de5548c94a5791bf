// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/AudioDeviceClient.h"
#include "Libraries/VimorSDK/Engine/Device/AudioInputChannelChoice.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"

namespace deviceConfigurationTest
{
using namespace deviceTestSupport;

/** An audio device that records its buffer size when it is initialised. */
class RecordingAudioDevice : public vimor::StandardAudioDevice
{
    QEL_OBJECT (RecordingAudioDevice, vimor::StandardAudioDevice)

public:
    // The value is copied before the base class runs, so it shows what the variable held on entry
    // to initialisation and not what the base class made of it.
    bool initialize() override
    {
        bufferSizeAtInitialize = bufferSize.getValue();
        return vimor::StandardAudioDevice::initialize();
    }
    juce::String bufferSizeAtInitialize;
};

class RecordingAudioDeviceFactory : public vimor::SingleDeviceFactory
{
    QEL_OBJECT (RecordingAudioDeviceFactory, vimor::SingleDeviceFactory)

public:
    // Both attributes hold class names as text. The device class is spelled as in its registration
    // in ConfigurationTestLibrary, so renaming one means renaming the other.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        c.attribute ("deviceBaseClass", "AudioDevice");
        c.attribute ("deviceClass", "RecordingAudioDevice");
    }
};

class ConfigurationTestLibrary : public qel::Library
{
public:
    // The device is declared before the factory that names it, and the base classes are given by
    // their registered names, not by C++ type.
    ConfigurationTestLibrary()
    {
        qel::declareClass<RecordingAudioDevice> (*this, "RecordingAudioDevice", "StandardAudioDevice");
        qel::declareClass<RecordingAudioDeviceFactory> (*this, "RecordingAudioDeviceFactory", "SingleDeviceFactory");
    }
    juce::String getName() const override { return "DeviceConfigurationTests"; }
};

class DeviceConfigurations : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        // The top-level library outlives a single suite, so the lookup by name keeps a second
        // setup in the same process from adding the classes twice. The name must match what
        // getName returns.
        if (qel::getTopLevelLibrary().findChildLibrary ("DeviceConfigurationTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new ConfigurationTestLibrary());
    }

    // The base setup comes first because the engine is used straight after it. The test library is
    // already registered by then, since SetUpTestSuite runs before the first SetUp, so the
    // factories are created with the recording classes in place.
    void SetUp() override
    {
        RenderingFixture::SetUp();
        engine->createDeviceFactories();
    }

    // The devices are cleared while the engine is still usable, and the base teardown comes last.
    void TearDown() override
    {
        engine->clearDevices();
        RenderingFixture::TearDown();
    }

    /** Points the audio output at the recording device. */
    vimor::AudioOutputConfiguration& output()
    {
        // The identifier is set just when there is none, so a test can call this repeatedly. A
        // second call returns the same configuration and leaves alone an identifier the test has
        // put there, such as the one named "Other".
        auto& configuration = engine->configuration.audioOutput;
        if (configuration.deviceIdentifier.get() == nullptr)
            configuration.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Recording Audio", "Recording Audio"), true);
        return configuration;
    }

    static std::shared_ptr<qel::State> parse (const char* text)
    {
        // The context lives only for this call, while the parsed state is returned by shared
        // pointer and outlives it.
        qel::ToStringExecutionContext context;
        return qel::State::parse (context, text, "test");
    }
};

TEST_F (DeviceConfigurations, StoredVariablesReachTheDeviceBeforeItIsInitialisedAndUnknownOnesWarnOnce)
{
    // The unknown entry stands between two known ones on purpose: outputGain can only reach the
    // device if the walk over the entries goes on after x.
    output().deviceVariables.setState (parse ("{bufferSize = \"1024\", x = 1, outputGain = 0.5}"), true);
    // The cast gives null both when no device was created and when the identifier led to a device
    // of another class, so the next assertion covers both cases.
    auto* device = dynamic_cast<RecordingAudioDevice*> (engine->createDevice (output()));
    ASSERT_NE (device, nullptr);
    // The copy taken in initialize already holds the stored text, which proves the order:
    // variables first, initialisation second.
    EXPECT_EQ (device->bufferSizeAtInitialize, "1024");
    EXPECT_DOUBLE_EQ (device->outputGain.getValue(), 0.5); // an unknown entry does not stop the others
    EXPECT_TRUE (device->isDeviceInitialized());
    const auto warnings = service.reported ("Warning: ");
    // Three entries yield one warning in total, so the two known ones are applied without any.
    ASSERT_EQ (warnings.size(), 1) << warnings.joinIntoString ("\n");
    EXPECT_TRUE (warnings[0].startsWith ("Unknown variable x in AudioOutputConfiguration")) << warnings[0];
    EXPECT_EQ (output().devicePointer.get(), device);
}

TEST_F (DeviceConfigurations, AFirstDeviceStoresItsDefaultsAndLaterChangesFollowIt)
{
    // Nothing has been stored in the configuration yet, so the state read below comes from the new
    // device and not from an earlier setting.
    auto* device = engine->createDevice (output());
    ASSERT_NE (device, nullptr);
    auto state = output().deviceVariables.getState();
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getVariableName (0), "mute");
    EXPECT_NE (state->findVariable ("samplesBlockSize"), nullptr);
    EXPECT_EQ (state->findVariable ("inputLatencyInSamples"), nullptr); // read-only variables stay out

    auto& audio = *dynamic_cast<vimor::StandardAudioDevice*> (device);
    // The change is made on the device alone. The configuration picks it up with no explicit save,
    // and the next line reads it back from there.
    audio.samplesBlockSize.setValue (512);
    EXPECT_EQ (output().deviceVariables.getState()->findVariable ("samplesBlockSize")->getInteger(), 512);
    // The states are compared as pointers, so even a rebuilt state with equal contents would fail.
    // A change to a read-only variable must not touch the stored state at all.
    const auto before = output().deviceVariables.getState();
    audio.status.setWarning ("read-only change");
    EXPECT_EQ (output().deviceVariables.getState(), before);

    // A re-created device gets the stored values.
    engine->clearDevices();
    // Clearing the devices also empties the configuration's pointer. The earlier device and audio
    // variables must not be used from here on.
    EXPECT_EQ (output().devicePointer.get(), nullptr);
    auto* again = dynamic_cast<vimor::StandardAudioDevice*> (engine->createDevice (output()));
    ASSERT_NE (again, nullptr);
    // The 512 was set on the first device and survived in the configuration, which hands it to the
    // second one.
    EXPECT_EQ (again->samplesBlockSize.getValue(), 512);
}

TEST_F (DeviceConfigurations, TheDeviceFollowsTheIdentifier)
{
    auto* device = engine->createDevice (output());
    ASSERT_NE (device, nullptr);
    // This is a new identifier object with the same two strings. Identifiers are compared by
    // content, so the existing device stays.
    output().deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Recording Audio", "Recording Audio"), true);
    EXPECT_EQ (output().devicePointer.get(), device);
    // One differing string is enough to drop the device. The call to output below leaves this
    // identifier in place because it is not null.
    output().deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Recording Audio", "Other"), true);
    EXPECT_EQ (output().devicePointer.get(), nullptr);

    // With no name given, a configuration answers with a name for its kind, and its device pointer
    // starts out null.
    Holder<vimor::ControlDeviceConfiguration> unnamed;
    EXPECT_EQ (unnamed->getName(), "Control Device");
    EXPECT_EQ (unnamed->getDevicePointer(), nullptr);
    EXPECT_EQ (engine->configuration.audioInput.getName(), "Audio Input");
    Holder<vimor::VideoOutputDeviceConfiguration> video;
    EXPECT_EQ (video->networkSharing.getValue(), vimor::DeviceNetworkSharingMode::currentSession);
}

TEST_F (DeviceConfigurations, AControlDeviceNeedsItsDefaultsBeforeSettingsApply)
{
    auto* midi = make<vimor::MidiFilesControlDevice>();
    // The device is appended directly instead of being made through createDevice, so no defaults
    // have been stored in a configuration on its behalf.
    engine->devices.append (midi, true);
    Holder<vimor::ControlDeviceConfiguration> configuration;
    // The MIDI device adds variables of its own (the control device's and its switch).
    EXPECT_TRUE (configuration->needsDefaultDeviceVariables (*midi));
    EXPECT_FALSE (configuration->applyDeviceVariables (*midi)); // nothing stored yet
}

} // namespace deviceConfigurationTest

namespace deviceConfigurationTest
{
/** A client object of the engine's audio output that counts its blocks. */
class CountingClient : public qel::Object, public vimor::AudioDeviceClient
{
public:
    CountingClient() : vimor::AudioDeviceClient (true) {}
    // The buffers are ignored, so the test can pass null for the inputs and the extra pointers.
    // One call stands for one block.
    void processAudioBlock (const float* const*, int, void*, float* const*, int, void*, int, void*) override { ++calls; }
    int calls = 0;
};

TEST_F (DeviceConfigurations, ClientsJoinTheEnginesAudioOutputAndLeaveIt)
{
    // The client lives on the stack and is destroyed before TearDown clears the devices, so it has
    // to leave the device within the test.
    CountingClient client;
    EXPECT_FALSE (client.connectToAudioDevice()); // no output device yet
    auto* device = dynamic_cast<RecordingAudioDevice*> (engine->createDevice (output()));
    ASSERT_NE (device, nullptr);
    ASSERT_TRUE (client.connectToAudioDevice());
    EXPECT_EQ (client.getAudioDevice(), device);

    std::vector<float> left (64), right (64);
    float* outputs[] = { left.data(), right.data() };
    // The block is pushed through by hand, with no inputs, two output channels and 64 samples,
    // which matches the size of both vectors.
    device->processAudio (nullptr, 0, nullptr, outputs, 2, nullptr, 64, nullptr);
    EXPECT_EQ (client.calls, 1);
    client.disconnectFromAudioDevice();
    // The same block is sent again after disconnecting. The count stays at 1, so the device no
    // longer calls the client.
    device->processAudio (nullptr, 0, nullptr, outputs, 2, nullptr, 64, nullptr);
    EXPECT_EQ (client.calls, 1);
    EXPECT_EQ (client.getAudioDevice(), nullptr);
}

} // namespace deviceConfigurationTest

namespace deviceConfigurationTest
{
TEST_F (DeviceConfigurations, ChannelChoicesComeFromTheAudioInputDevice)
{
    Holder<vimor::AudioInputChannelChoice> choice;
    std::vector<juce::String> choices;
    choice->getChoices (choices);
    // Without an audio input device the list is empty and the index is -1, which stands for no
    // channel.
    EXPECT_TRUE (choices.empty());
    EXPECT_EQ (choice->getSelectedChannelIndex(), -1);

    auto& input = engine->configuration.audioInput;
    // The recording device is reached through the same identifier as for the output, but here it
    // is created for the input configuration.
    input.deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Recording Audio", "Recording Audio"), true);
    auto* device = dynamic_cast<vimor::AudioDevice*> (engine->createDevice (input));
    ASSERT_NE (device, nullptr);
    // The order of appending decides the index: "Left" becomes 0 and "Right" becomes 1, which is
    // what the selection by name returns below.
    for (const char* name : { "Left", "Right" })
    {
        auto* channel = make<vimor::AudioDeviceChannel>();
        channel->setName (name);
        device->inputChannels.append (channel, true);
    }
    choice->getChoices (choices);
    EXPECT_EQ (choices, (std::vector<juce::String> { "Left", "Right" }));
    choice->setValue ("Right");
    EXPECT_EQ (choice->getSelectedChannelIndex(), 1);

    // A choice that was never set and one holding the "No Output" entry both count as no output,
    // while any real window name such as "Window" does not.
    Holder<vimor::GraphicsWindowChoice> window;
    EXPECT_TRUE (window->isNoOutput());
    window->setValue ("<No Output>");
    EXPECT_TRUE (window->isNoOutput());
    window->setValue ("Window");
    EXPECT_FALSE (window->isNoOutput());
}

} // namespace deviceConfigurationTest
