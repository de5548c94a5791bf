// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../Libraries/VimorSDK/Element/ElementTestSupport.h"

#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Audio/JuceAudioDevice.h"
#include "Plugins/Audio/NullAudioDevice.h"

#include <atomic>
#include <cmath>
#include <ctime>

namespace audioDeviceTest
{
using elementTestSupport::Holder;

/** Counts its calls and the block sizes it was given, on the audio thread. */
struct CountingCallback : vimor::AudioDeviceCallback
{
    // Writes only the first sample of each output channel and leaves the rest as they came, so a
    // block must hold at least one sample. Inputs and the context pointers are ignored.
    void processAudioBlock (const float* const*, int, void*, float* const* outputs, int numOutputs, void*, int numSamples, void*) override
    {
        ++calls;
        lastBlockSize = numSamples;
        for (int c = 0; c < numOutputs; ++c)
            outputs[c][0] = 0.5f;
    }
    // Atomic because the audio thread writes these while the test's thread polls them; plain
    // integers would be a data race.
    std::atomic<int> calls { 0 };
    std::atomic<int> lastBlockSize { 0 };
};

class AudioDevices : public elementTestSupport::RenderingFixture
{
protected:
    // The library is added only when absent, since another suite in the same process may have
    // added it already. No teardown here removes it, so later suites find it too.
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        if (qel::getTopLevelLibrary().findChildLibrary ("Audio") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::AudioLibrary());
    }

    void SetUp() override
    {
        RenderingFixture::SetUp();
        // The factories belong to the engine inherited from the base fixture, so the base set-up
        // runs first. findDeviceFactory in the tests relies on this call.
        engine->createDeviceFactories();
    }

    void TearDown() override
    {
        // Devices go before the base fixture is torn down, while the engine that holds them is
        // still there.
        engine->clearDevices();
        RenderingFixture::TearDown();
    }

    /** The audio output configured like the player's: the factory's default identifier, 1024
        samples at 44100 Hz. */
    vimor::JuceAudioDevice* openDefaultOutput()
    {
        // The cast gives null both for a missing factory and for one of another type. Every
        // failure in this method ends in a null return, which the tests must assert on before
        // using the device.
        auto* factory = dynamic_cast<vimor::JuceAudioDeviceFactory*> (engine->findDeviceFactory ("Juce Audio"));
        if (factory == nullptr)
            return nullptr;
        juce::String error;
        if (! factory->enumerateIdentifiers (engine, error))
            return nullptr;
        auto& output = engine->configuration.audioOutput;
        output.deviceIdentifier.set (factory->createDefaultIdentifier (nullptr), true);
        // Buffer size and sample rate are quoted because they are text values, as in the setValue
        // calls of the later test; the block size is a number. Identifier and variables must both
        // be in place before createDevice reads the configuration.
        output.deviceVariables.setState (qel::State::parse (*qel::getExecutionContext(), "{bufferSize = \"1024\", sampleRate = \"44100\", samplesBlockSize = 1024}", "test"), true);
        return dynamic_cast<vimor::JuceAudioDevice*> (engine->createDevice (output));
    }
};

TEST_F (AudioDevices, TheDefaultOutputOpensAndCallsItsClientsInRealTime)
{
    auto* device = openDefaultOutput();
    ASSERT_NE (device, nullptr) << service.reports.joinIntoString ("\n");
    ASSERT_TRUE (device->isOpen()) << device->status.toString();
    EXPECT_EQ (device->getCurrentBufferSize(), 1024);
    EXPECT_DOUBLE_EQ (device->getCurrentSampleRate(), 44100.0);
    EXPECT_TRUE (service.reports.joinIntoString ("\n").contains ("Audio device " + device->identifier.get()->toString() + " opened at 44100 Hz, 1024 samples"))
        << service.reports.joinIntoString ("\n");

    CountingCallback callback;
    device->addCallback (&callback);
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes() / 1000.0; };
    // Polls every 5 ms and leaves at the first call, so the time the device needs to start does
    // not count towards the rate measured below.
    for (const double giveUp = now() + 5.0; callback.calls.load() == 0 && now() < giveUp;)
        juce::Thread::sleep (5);
    ASSERT_GT (callback.calls.load(), 0) << "no callback within 5 s";

    // A loaded machine may hold the audio thread back for a while, so the rate is taken as the best
    // of a few windows measured from the first call; an unpaced device is off by orders of magnitude
    // in every window, and process CPU time only shrinks under load.
    const double expectedRate = 44100.0 / 1024.0;
    // Starting from 0 puts the best rate about 43.07 calls per second away from the expected 44100
    // / 1024, so the first window with a plausible rate replaces it.
    double bestRate = 0.0, totalElapsed = 0.0;
    const auto cpuBefore = std::clock();
    for (int window = 0; window < 3; ++window)
    {
        const int callsBefore = callback.calls.load();
        const double start = now();
        juce::Thread::sleep (700);
        // The real length of the window is measured, since a sleep may overrun. At the expected
        // rate 700 ms hold about 30 calls, so one call more or less at the edges shifts the rate
        // by only some 3 %.
        const double elapsed = now() - start;
        const double rate = (callback.calls.load() - callsBefore) / elapsed;
        totalElapsed += elapsed;
        if (std::abs (rate - expectedRate) < std::abs (bestRate - expectedRate))
            bestRate = rate;
        // A window within 10 % (about 38.8 to 47.4 calls per second) ends the measurement early.
        // The final check is looser at 25 %, about 32.3 to 53.8, so leaving here also passes it.
        if (std::abs (bestRate - expectedRate) < 0.1 * expectedRate)
            break;
    }
    const double cpu = (double) (std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    // The callback is a local object: it has to be unregistered before it goes out of scope, or
    // the audio thread would call into a dead stack frame.
    device->removeCallback (&callback);

    EXPECT_NEAR (bestRate, expectedRate, 0.25 * expectedRate);
    EXPECT_EQ (callback.lastBlockSize.load(), 1024);
    // The limit scales with the windows really used: a single window of 0.7 s allows 0.175 s of
    // processor time.
    EXPECT_LT (cpu, 0.25 * totalElapsed); // paced by the clock, not spinning

    device->update (engine->renderingContext.frameInformation);
    EXPECT_TRUE (device->status.isSuccess()) << device->status.toString();
    device->deinitializeIfNeeded();
    EXPECT_FALSE (device->isOpen());
    EXPECT_EQ (device->status.getMessage(), "Deinitialized");
}

TEST_F (AudioDevices, UnavailableValuesRunAtTheNearestAndWarn)
{
    auto* device = openDefaultOutput();
    ASSERT_NE (device, nullptr);
    auto& frame = engine->renderingContext.frameInformation;
    // Each row sets all three values, so no row depends on what the one before left behind. The
    // third asks for an unavailable buffer size and an unavailable sample rate together, and
    // expects the status to show the sample rate's warning alone. In the last, 2 is small but a
    // power of two, so it passes.
    const struct
    {
        const char* bufferSize;
        const char* sampleRate;
        int blockSize;
        const char* status;
    } cases[] = {
        { "1024", "44100", 1000, "warning: Samples block size should be a power of two" },
        { "1000", "44100", 1024, "warning: Buffer Size 1000 is not available, using 1024 instead" },
        { "1000", "44000", 1024, "warning: Sample Rate 44000 Hz is not available, using 44100 Hz instead" },
        { "1024", "44100", 2, "success" },
    };
    for (const auto& c : cases)
    {
        device->bufferSize.setValue (c.bufferSize);
        device->sampleRate.setValue (c.sampleRate);
        device->samplesBlockSize.setValue (c.blockSize);
        device->update (frame); // reopens, then checks
        // A warning is not a failure: the device must be open in every row, including those where
        // it runs at a substituted value.
        EXPECT_TRUE (device->isOpen());
        EXPECT_EQ (device->status.toString(), c.status);
    }
}

TEST_F (AudioDevices, IdentifierTextsJoinTheNamesUnderTheType)
{
    const struct
    {
        const char *input, *output, *text;
    } cases[] = {
        { "Microphone (X)", "Speakers (X)", "DirectSound/Microphone (X), Speakers (X)" },
        { "Line 1/2", "Line 1/2", "DirectSound/Line 1-2" },
        { "", "Speakers", "DirectSound/Speakers" },
        { "Mic", "", "DirectSound/Mic" },
    };
    for (const auto& c : cases)
    {
        Holder<vimor::JuceAudioDeviceIdentifier> id;
        id->deviceType.setValue ("DirectSound");
        id->inputDeviceName.setValue (c.input);
        id->outputDeviceName.setValue (c.output);
        EXPECT_EQ (id->toString(), c.text);
        EXPECT_EQ (id->factory.getValue(), "Audio");
    }
    Holder<vimor::JuceAudioDeviceFactory> factory;
    // Identifiers carry the factory name "Audio", while the engine is asked for "Juce Audio"; the
    // factory has to answer to both.
    EXPECT_TRUE (factory->matchesFactoryName ("Juce Audio"));
    EXPECT_TRUE (factory->matchesFactoryName ("Audio"));
    EXPECT_EQ (factory->createDevice (nullptr), nullptr);
}

TEST_F (AudioDevices, TheSilentOutputIsListed)
{
    Holder<vimor::JuceAudioDeviceFactory> factory;
    juce::String error;
    ASSERT_TRUE (factory->enumerateIdentifiers (engine, error));
    bool found = false;
    // The whole list is searched because the silent output's position depends on the devices of
    // the machine.
    for (int i = 0; i < factory->identifiers.size(); ++i)
        if (factory->identifiers.get (i)->toString() == "Silent/Silent Output")
        {
            found = true;
            EXPECT_EQ (dynamic_cast<vimor::AudioDeviceIdentifier*> (factory->identifiers.get (i))->numOutputChannels.getValue(), 2);
        }
    EXPECT_TRUE (found);
    EXPECT_NE (factory->defaultIdentifier.get(), nullptr);
}

TEST_F (AudioDevices, TheNullDeviceHasNullChannelsAndCallsNothing)
{
    auto* factory = engine->findDeviceFactory ("Null Audio");
    ASSERT_NE (factory, nullptr);
    juce::String error;
    ASSERT_TRUE (factory->enumerateIdentifiers (engine, error));
    auto* device = dynamic_cast<vimor::NullAudioDevice*> (factory->createDevice (factory->identifiers.get (0)));
    ASSERT_NE (device, nullptr);
    // The engine takes the device into its list, so TearDown's clearDevices disposes of it with
    // the others.
    engine->devices.append (device, true);
    EXPECT_EQ (device->getFriendlyName(), "Null Audio");
    ASSERT_EQ (device->inputChannels.size(), 1);
    ASSERT_EQ (device->outputChannels.size(), 1);
    EXPECT_EQ (device->inputChannels.get (0)->getName(), "Null Input");
    EXPECT_EQ (device->outputChannels.get (0)->getName(), "Null Output");
    CountingCallback callback;
    device->addCallback (&callback);
    EXPECT_TRUE (device->initializeIfNeeded());
    device->update (engine->renderingContext.frameInformation);
    // Neither initialising nor updating the null device calls the client, so code that counts on
    // audio callbacks to move forward gets none from it.
    EXPECT_EQ (callback.calls.load(), 0);
    device->removeCallback (&callback);
    // The fallback passed is false, so this holds only when the class itself declares the
    // attribute as true.
    EXPECT_TRUE (factory->getClass()->getVariableBooleanAttribute (nullptr, "producesNullDevice", false));
}

} // namespace audioDeviceTest
