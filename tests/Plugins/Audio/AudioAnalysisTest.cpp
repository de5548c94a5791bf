// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The oscillator sound track, the spectrum link source and the audio shapes on the engine's audio
// output: the silent output at 44100 Hz in blocks of 1024, its blocks driven by the test (the
// device's own audio thread stopped) so that every block is known.
#include "AudioAnalysisTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Plugins/Audio/AudioFunctionShape.h"
#include "Plugins/Audio/AudioSpectrumLinkSource.h"
#include "Plugins/Audio/JuceAudioDevice.h"
#include "Plugins/Audio/OscillatorSoundTrack.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace audioAnalysisTest
{
// Plays blocks through a stopped device and compares what the sound track, the link source and the
// shapes make of them with formulas worked out again in the test. The fixture creates the device
// and playBlock fills outputs; ReferenceTone gives the expected samples and BandFormulas the
// expected band values. The spectrum tests write values straight into a channel, which has to
// happen before the source is read or the shape is stepped. The two constants have to agree with
// the device settings in SetUp, because the tone's step and the bin numbers are worked out from
// them.
constexpr double sampleRate = 44100.0;
constexpr int blockSize = 1024;

// Adds an audio device to the rendering fixture's engine. Tests fill outputs through playBlock, or
// put values into the device's channels themselves.
class AudioAnalysis : public elementTestSupport::RenderingFixture
{
protected:
    // The classes have to be there before a test creates objects from them by name with
    // findClassByName.
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        audioAnalysisTestSupport::ensureAudioAnalysisClasses();
    }

    void SetUp() override
    {
        RenderingFixture::SetUp();
        // The factories have to be created before one can be looked up by name.
        engine->createDeviceFactories();
        auto* factory = dynamic_cast<vimor::JuceAudioDeviceFactory*> (engine->findDeviceFactory ("Juce Audio"));
        ASSERT_NE (factory, nullptr);
        juce::String error;
        ASSERT_TRUE (factory->enumerateIdentifiers (engine, error)) << error;
        auto& output = engine->configuration.audioOutput;
        output.deviceIdentifier.set (factory->createDefaultIdentifier (nullptr), true);
        // The buffer size and the rate are given as texts, the samples per block as a number. They
        // match blockSize and sampleRate above.
        output.deviceVariables.setState (qel::State::parse (*qel::getExecutionContext(), "{bufferSize = \"1024\", sampleRate = \"44100\", samplesBlockSize = 1024}", "test"), true);
        device = dynamic_cast<vimor::JuceAudioDevice*> (engine->createDevice (output));
        ASSERT_NE (device, nullptr);
        // playBlock hands over exactly two output channels, so any other number would not fit the
        // tests.
        ASSERT_EQ (device->outputChannels.size(), 2);
        // The test plays the blocks itself.
        device->deinitializeIfNeeded();
        // playBlock passes bare pointers into these vectors, so they need room for a whole block
        // from the start.
        outputs.assign (2, std::vector<float> ((size_t) blockSize));
    }

    // The devices go first, while the engine that made them is still up.
    void TearDown() override
    {
        engine->clearDevices();
        RenderingFixture::TearDown();
    }

    /** One block through the device's callbacks; the two outputs in outputs. */
    void playBlock()
    {
        // There is no input side, so null and 0 stand in for it, and one variable serves both
        // latency arguments.
        float* channels[2] = { outputs[0].data(), outputs[1].data() };
        int latency = 0;
        double rate = sampleRate;
        device->processAudio (nullptr, 0, &latency, channels, 2, &latency, blockSize, &rate);
    }

    vimor::JuceAudioDevice* device = nullptr;
    std::vector<std::vector<float>> outputs;
};

/** The oscillator's phase as the test computes it: the same single-precision steps and wrap. */
struct ReferenceTone
{
    // The sine is taken before the phase moves on, so the first sample of a new tone is sin 0 = 0.
    // The phase adds up in single precision to collect the same rounding as the oscillator; exact
    // steps would drift away from it.
    double next (float level)
    {
        const double s = std::sin ((double) phase) * level;
        phase += step;
        return s;
    }
    // The wrap comes once per block, not per sample. In a block the phase grows by 1024 × 0.0627 ≈
    // 64.2, and the wrap takes off ten whole turns and leaves about 1.36.
    void endBlock() { phase = std::fmod (phase, twoPi); }

    static constexpr float twoPi = 6.2831853071795864769f;
    // The phase advance per sample at 440 Hz: about 0.0627 radians.
    float step = twoPi * 440.0f / (float) sampleRate;
    float phase = 0.0f;
};

TEST_F (AudioAnalysis, TheOscillatorAddsItsSineToEveryOutputUntilMutedOrSilent)
{
    auto& tone = adopt (linkTestSupport::make<vimor::OscillatorSoundTrack>());
    EXPECT_DOUBLE_EQ (tone.frequency.getValue(), 440.0);
    EXPECT_DOUBLE_EQ (tone.audioLevel.getValue(), 1.0);
    tone.audioLevel.setValue (0.75, false);
    ASSERT_TRUE (tone.activate());
    // Activating ties the track to the engine's device, and deactivating at the end of the test
    // clears the link.
    EXPECT_EQ (tone.getAudioDevice(), device);

    ReferenceTone reference;
    // Only the largest error over ten blocks and both channels is kept, so a failure gives one
    // number instead of thousands of lines.
    double worst = 0.0;
    for (int block = 0; block < 10; ++block)
    {
        playBlock();
        for (int i = 0; i < blockSize; ++i)
        {
            const double expected = reference.next (0.75f);
            for (const auto& channel : outputs)
                worst = std::max (worst, std::abs (channel[(size_t) i] - expected));
        }
        reference.endBlock();
    }
    EXPECT_LT (worst, 1e-6);

    // Muted: the device calls nothing, so the phase waits.
    device->mute.setValue (true, false);
    playBlock();
    for (const auto& channel : outputs)
        EXPECT_EQ (*std::max_element (channel.begin(), channel.end(), [] (float a, float b) { return std::abs (a) < std::abs (b); }), 0.0f);
    // The reference did not advance during the muted block either, so the next sample has to
    // continue where both stopped. Only one sample is taken from it here, which leaves it out of
    // step with the tone from then on.
    device->mute.setValue (false, false);
    playBlock();
    EXPECT_NEAR (outputs[0][0], reference.next (0.75f), 1e-6);

    // Level 0 adds silence.
    tone.audioLevel.setValue (0.0, false);
    // The level changes while the track is active, so the element is stepped before the next block
    // is played.
    step (tone);
    playBlock();
    for (const auto& channel : outputs)
        for (float v : channel)
            ASSERT_EQ (v, 0.0f);

    tone.deactivate();
    EXPECT_EQ (tone.getAudioDevice(), nullptr);
}

TEST_F (AudioAnalysis, SoxMeasuresTheOscillatorsFrequency)
{
    auto& tone = adopt (linkTestSupport::make<vimor::OscillatorSoundTrack>());
    tone.audioLevel.setValue (0.5, false);
    ASSERT_TRUE (tone.activate());

    // 44 blocks of 1024 are 45056 samples, a little over one second at 44100 Hz.
    juce::AudioBuffer<float> recorded (1, 44 * blockSize);
    for (int block = 0; block < 44; ++block)
    {
        playBlock();
        // Each block goes right behind the one before it, so the sine runs on without a gap that
        // would disturb the measurement.
        recorded.copyFrom (0, block * blockSize, outputs[0].data(), blockSize);
    }
    juce::TemporaryFile wav (".wav");
    {
        // The inner scope destroys the writer, which completes the header and closes the file
        // before sox opens it.
        juce::WavAudioFormat format;
        std::unique_ptr<juce::AudioFormatWriter> writer (format.createWriterFor (new juce::FileOutputStream (wav.getFile()), sampleRate, 1, 16, {}, 0));
        ASSERT_NE (writer, nullptr);
        ASSERT_TRUE (writer->writeFromAudioSampleBuffer (recorded, 0, recorded.getNumSamples()));
    }
    juce::ChildProcess sox;
    // sox writes the stat report to the error output, so that stream has to be captured too; -n
    // means that no audio file is written.
    ASSERT_TRUE (sox.start (juce::StringArray { "/usr/bin/sox", wav.getFile().getFullPathName(), "-n", "stat" }, juce::ChildProcess::wantStdErr | juce::ChildProcess::wantStdOut));
    const auto report = sox.readAllProcessOutput();
    // The number stands between this label and the end of its line; the label's inner spaces have
    // to match sox's report exactly.
    const auto line = juce::StringArray::fromLines (report).joinIntoString ("\n").fromFirstOccurrenceOf ("Rough   frequency:", false, false).upToFirstOccurrenceOf ("\n", false, false);
    ASSERT_TRUE (line.isNotEmpty()) << report;
    // The figure is a rough estimate by sox's own account, hence the tolerance of 2 Hz.
    EXPECT_NEAR (line.trim().getDoubleValue(), 440.0, 2.0) << report;
}

/** The extractor's methods as the test computes them from a spectrum and the default intervals. */
struct BandFormulas
{
    // Only a reference to the values is kept, so the vector has to outlive this object. The band
    // must hold at least one value, since mean divides by its length.
    explicit BandFormulas (const std::vector<float>& values, double begin = 0.33, double end = 0.66) : v (values)
    {
        const auto n = (double) v.size();
        // Both ends are cut to whole numbers, and hi is exclusive. With 512 values the default
        // interval gives 168.96 and 337.92, so the band is 168 to 336.
        lo = (int) (n * begin);
        hi = (int) (n * end);
    }
    // The range 0.1 to 0.9 is stretched to 0 to 1: an average of 0.5 gives 0.4 / 0.8 = 0.5, and
    // 0.05 would be negative and becomes 0.
    double mean() const
    {
        float sum = 0.0f;
        for (int i = lo; i < hi; ++i)
            sum += v[(size_t) i];
        return juce::jlimit (0.0, 1.0, (sum / (float) (hi - lo) - 0.1) / 0.8);
    }
    // Here the limits apply before the stretch: a peak of 0.95 is cut to 0.9 and gives 1.
    double max() const
    {
        float m = 0.0f;
        for (int i = lo; i < hi; ++i)
            m = std::max (m, v[(size_t) i]);
        return (juce::jlimit (0.1, 0.9, (double) m) - 0.1) / 0.8;
    }
    // Each value is weighted by half a sine wave across the band, read at the middle of its step.
    // For 169 values the first weight is sin(π / 338) ≈ 0.009 and the middle one, t = 84, is 1, so
    // peaks near the edges count for little.
    double smoothMax() const
    {
        double o = 0.0;
        const int length = hi - lo;
        for (int t = 0; t < length; ++t)
            o = std::max (o, std::sin ((t + 0.5) * juce::MathConstants<double>::pi / length) * v[(size_t) (lo + t)]);
        return (juce::jlimit (0.1, 0.9, o) - 0.1) / 0.8;
    }
    const std::vector<float>& v;
    int lo = 0, hi = 0;
};

TEST_F (AudioAnalysis, ASpectrumSourceAroundTheTonesBinFollowsTheFormulas)
{
    auto& tone = adopt (linkTestSupport::make<vimor::OscillatorSoundTrack>());
    ASSERT_TRUE (tone.activate());
    playBlock();
    // The channel's spectrum as the device's analysis computes it from the block.
    auto* channel = device->outputChannels.get (0);
    std::vector<float> spectrum;
    // A block of 1024 samples gives 512 spectrum values, half as many.
    vimor::StandardAudioDevice::computeSpectrum (outputs[0].data(), blockSize, vimor::AudioSpectrumWindow::Value (0), spectrum);
    ASSERT_EQ (spectrum.size(), 512u);
    channel->spectrum.setValues (spectrum.data(), (int) spectrum.size(), true);
    tone.deactivate();

    auto* source = static_cast<vimor::LinkSource*> (qel::findClassByName ("AudioSpectrumLinkSource")->createObject (nullptr));
    ASSERT_NE (source, nullptr);
    auto& spectrumSource = *dynamic_cast<vimor::AudioSpectrumLinkSource*> (source);
    adopt (source);
    // Selects the output side, the one on which this device has channels.
    spectrumSource.outputChannel.setValue (true, false);
    // 440 Hz falls in bin 440 × 1024 / 44100 ≈ 10.2: a band of bins 5 to 15 holds it.
    const double begin = 5.0 / 512.0, end = 15.5 / 512.0;
    spectrumSource.extractor.frequencyInterval.setBeginEnd (begin, end);
    const BandFormulas formulas (spectrum, begin, end);
    // 15.5 is cut to 15 and hi is exclusive, so bins 5 to 14 are read, and the tone near 10.2 is
    // well inside.
    ASSERT_EQ (formulas.lo, 5);
    ASSERT_EQ (formulas.hi, 15);

    auto& frame = engine->renderingContext.frameInformation;
    // The order follows the method numbers: 0 is the mean, 1 the maximum and 2 the smoothed
    // maximum.
    const double expected[] = { formulas.mean(), formulas.max(), formulas.smoothMax() };
    for (int method = 0; method < 3; ++method)
    {
        spectrumSource.method.setValue (method);
        auto* value = dynamic_cast<const qel::Percentage*> (spectrumSource.getValue (frame));
        ASSERT_NE (value, nullptr);
        EXPECT_NEAR (value->getValue(), expected[method], 1e-6) << method;
    }
    // Without this check, a band that missed the tone could give zeros on both sides and still
    // pass.
    EXPECT_GT (expected[1], 0.0); // the tone is in the band
    // The source found the channel by itself during getValue; the test only chose the side.
    EXPECT_EQ (spectrumSource.extractor.audioChannel.get(), channel);
}

TEST_F (AudioAnalysis, BandEdgeCasesOnInjectedSpectra)
{
    auto* source = static_cast<vimor::LinkSource*> (qel::findClassByName ("AudioSpectrumLinkSource")->createObject (nullptr));
    auto& s = *dynamic_cast<vimor::AudioSpectrumLinkSource*> (source);
    adopt (source);
    s.outputChannel.setValue (true, false);
    auto& frame = engine->renderingContext.frameInformation;
    // Written into the channel before each read.
    std::vector<float> spectrum;
    // Writes the current spectrum into the channel, sets the method and the exponent and reads the
    // value. The exponent is set on each call, so one from an earlier call does not linger.
    const auto valueOf = [&] (int method, double exponent = 1.0) {
        device->outputChannels.get (0)->spectrum.setValues (spectrum.data(), (int) spectrum.size(), true);
        s.method.setValue (method);
        s.exponent.setValue (exponent, false);
        return dynamic_cast<const qel::Percentage*> (s.getValue (frame))->getValue();
    };
    // Fills values 168 to 336, exactly the band that the default interval cuts from 512 values.
    const auto band = [&] (float inBand, float outside = 0.0f) {
        spectrum.assign (512, outside);
        for (int i = 168; i < 337; ++i)
            spectrum[(size_t) i] = inBand;
    };
    // The names stand for the method numbers 0, 1 and 2.
    enum
    {
        mean,
        max,
        smoothMax
    };

    band (0.5f);
    EXPECT_NEAR (valueOf (mean), 0.5, 1e-6);
    EXPECT_NEAR (valueOf (max), 0.5, 1e-6);
    // The sine-windowed maximum keeps a steady level (its window peaks at 1 mid-band).
    EXPECT_NEAR (valueOf (smoothMax), BandFormulas (spectrum).smoothMax(), 1e-9);
    // The band has an odd number of values, 169, so its middle one has the full weight and the
    // level comes through.
    EXPECT_NEAR (valueOf (smoothMax), 0.5, 1e-3);
    // The exponent applies to the stretched value: 0.5 squared is 0.25, and to the power of 0 it
    // is 1.
    EXPECT_NEAR (valueOf (mean, 2.0), 0.25, 1e-6);
    EXPECT_DOUBLE_EQ (valueOf (mean, 0.0), 1.0);

    band (0.05f);
    // 0.05 lies below the lower limit of 0.1, so both methods give exactly 0, not a negative
    // value.
    EXPECT_EQ (valueOf (max), 0.0);
    EXPECT_EQ (valueOf (mean), 0.0);

    band (0.5f);
    spectrum[200] = 0.95f;
    // A single value inside the band is enough: 0.95 is cut to 0.9, which maps to 1.
    EXPECT_DOUBLE_EQ (valueOf (max), 1.0);

    spectrum.assign (512, 0.0f);
    spectrum[168] = 1.0f; // the band's first value, weighted sin(π / 338)
    // Weighted, the value is only about 0.009, below the lower limit of 0.1. The plain maximum
    // would give 1 here.
    EXPECT_EQ (valueOf (smoothMax), 0.0);

    // A band narrower than one value.
    band (0.5f);
    // Of 512 values the interval covers 256 to 256.77, and both ends are cut to 256. The band is
    // empty and has to give 0, where an average would divide by zero.
    s.extractor.frequencyInterval.setBeginEnd (0.5, 0.5015);
    for (int method : { mean, max, smoothMax })
        EXPECT_EQ (valueOf (method), 0.0) << method;

    // No spectrum at all.
    spectrum.clear();
    // The default interval is set again, so that the missing spectrum is the only reason for the
    // zeros.
    s.extractor.frequencyInterval.setBeginEnd (0.33, 0.66);
    for (int method : { mean, max, smoothMax })
        EXPECT_EQ (valueOf (method), 0.0) << method;
}

TEST_F (AudioAnalysis, AChannelIndexIsBoundedByTheDevicesChannels)
{
    auto* source = static_cast<vimor::LinkSource*> (qel::findClassByName ("AudioSpectrumLinkSource")->createObject (nullptr));
    auto& s = *dynamic_cast<vimor::AudioSpectrumLinkSource*> (source);
    adopt (source);
    s.outputChannel.setValue (true, false);
    // The device has two outputs, so index 5 is out of range.
    s.channel.setValue (5, false);
    // Called for its effect only: reading the value corrects the index and picks the channel.
    s.getValue (engine->renderingContext.frameInformation);
    // The corrected index is written back to the setting itself: the last channel, 1.
    EXPECT_EQ (s.channel.getValue(), 1);
    EXPECT_EQ (s.extractor.audioChannel.get(), device->outputChannels.get (1));

    // The input side: this device has none, so nothing is read.
    s.outputChannel.setValue (false, false);
    EXPECT_EQ (dynamic_cast<const qel::Percentage*> (s.getValue (engine->renderingContext.frameInformation))->getValue(), 0.0);
    // The channel found earlier has to be dropped, or the source would go on reading the output
    // side.
    EXPECT_EQ (s.extractor.audioChannel.get(), nullptr);
}

TEST_F (AudioAnalysis, TheShapesCopyTheirChannelEveryFrame)
{
    auto* channel = device->outputChannels.get (1);
    for (const char* className : { "WaveformAudioFunctionShape", "SpectrumAudioFunctionShape" })
    {
        auto* shape = dynamic_cast<vimor::AudioFunctionShape*> (qel::findClassByName (className)->createObject (nullptr));
        ASSERT_NE (shape, nullptr) << className;
        adopt (shape);
        shape->outputChannel.setValue (true, false);
        shape->channel.setValue (1, false);
        // The two classes run through the same steps and differ in the function they copy and in
        // its length: 1024 waveform samples or 512 spectrum values.
        const bool waveform = juce::String (className).startsWith ("Waveform");
        auto& function = waveform ? channel->waveform : channel->spectrum;
        std::vector<float> data;
        for (int frameNumber = 0; frameNumber < 3; ++frameNumber)
        {
            data.assign (waveform ? 1024 : 512, 0.0f);
            // The single peak moves from 0 to 10 to 20 and grows from 0.25 to 0.75, so a copy left
            // over from the previous frame does not match.
            data[(size_t) frameNumber * 10] = 0.25f * (float) (frameNumber + 1);
            function.setValues (data.data(), (int) data.size(), true);
            step (*shape);
            ASSERT_EQ (shape->getSamples().getNumElements(), data.size()) << className;
            // Compared for exact equality: the values are copied without scaling or smoothing.
            EXPECT_EQ (std::vector<float> (shape->getSamples().getElements(), shape->getSamples().getElements() + data.size()), data) << className << frameNumber;
            EXPECT_EQ (shape->shapeBuffer.getNumElements(), data.size());
        }
        // The starting values differ from the expected range, so a call that sets nothing would be
        // noticed.
        double low = -1, high = -1;
        shape->getValueRange (low, high);
        EXPECT_EQ (low, 0.0);
        EXPECT_EQ (high, 1.0);

        // No channel on that side: the buffer empties.
        shape->outputChannel.setValue (false, false);
        step (*shape);
        EXPECT_EQ (shape->shapeBuffer.getNumElements(), 0u) << className;
        // Evaluating an empty buffer gives 0 and reads no sample.
        EXPECT_EQ (shape->evaluate (0.5), 0.0);
    }
}

} // namespace audioAnalysisTest
