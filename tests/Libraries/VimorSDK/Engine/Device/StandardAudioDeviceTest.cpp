// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"

#include <cmath>

namespace standardAudioDeviceTest
{
using namespace deviceTestSupport;

/** A standard audio device without driver: the tests call processAudio themselves. */
class DrivenAudioDevice : public vimor::StandardAudioDevice
{
    QEL_OBJECT (DrivenAudioDevice, vimor::StandardAudioDevice)
};

class AudioTestLibrary : public qel::Library
{
public:
    // Declaring the class under the parent name "StandardAudioDevice" makes it known to the object
    // system, which the fixture relies on when it makes its device by type.
    AudioTestLibrary() { qel::declareClass<DrivenAudioDevice> (*this, "DrivenAudioDevice", "StandardAudioDevice"); }
    juce::String getName() const override { return "AudioDeviceTests"; }
};

/** Writes a full-scale 1 kHz sine at 44.1 kHz into every output, continuing its phase. */
struct SineClient : vimor::AudioDeviceCallback
{
    void processAudioBlock (const float* const*, int, void*, float* const* outputs, int numOutputs, void*, int numSamples, void*) override
    {
        ++calls;
        // Both counters advance together, but position is a member: a second block starts at the
        // sample after the last one, so the sine has no jump where two driver blocks meet.
        for (int i = 0; i < numSamples; ++i, ++position)
        {
            // The angle is computed in double and narrowed only at the end, so the phase stays
            // accurate as position grows. One period is 44.1 samples long.
            const float v = (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (double) position / 44100.0);
            for (int c = 0; c < numOutputs; ++c)
                outputs[c][i] = v;
        }
    }
    int calls = 0;
    long position = 0;
};

/** Records the first input sample it sees. */
struct InputProbe : vimor::AudioDeviceCallback
{
    // Reads the first sample of the first channel unconditionally, so a block needs at least one
    // input channel and one sample while this probe is attached.
    void processAudioBlock (const float* const* inputs, int, void*, float* const*, int, void*, int, void*) override { seen = inputs[0][0]; }
    // Starts at a value no test expects, so a probe that was never called cannot pass for one that
    // saw 0 or 1.
    float seen = -1.0f;
};

class StandardAudioDeviceTest : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        // Set-up may run when the library is already registered in this process; the look-up by
        // name keeps it from being added twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("AudioDeviceTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new AudioTestLibrary());
    }

    void SetUp() override
    {
        RenderingFixture::SetUp();
        device = make<DrivenAudioDevice>();
        engine->devices.append (device, true);
        // Two channels each way match the two input and two output buffers that process() hands
        // over.
        for (int c = 0; c < 2; ++c)
        {
            device->inputChannels.append (make<vimor::AudioDeviceChannel>(), false);
            device->outputChannels.append (make<vimor::AudioDeviceChannel>(), false);
        }
        // A device that fails to initialise ends the set-up here, before the client is attached.
        ASSERT_TRUE (device->initializeIfNeeded());
        device->addCallback (&sine);
    }

    /** One driver block of n samples; the outputs land in out. */
    void process (int n, float inputValue = 0.25f)
    {
        in.assign (2, std::vector<float> ((size_t) n, inputValue));
        // The outputs start at 7, a value outside the range of the sine and different from
        // silence. A sample the device forgets to write therefore shows up in the comparisons,
        // also in the test that expects zeros.
        out.assign (2, std::vector<float> ((size_t) n, 7.0f));
        const float* inputs[] = { in[0].data(), in[1].data() };
        float* outputs[] = { out[0].data(), out[1].data() };
        device->processAudio (inputs, 2, nullptr, outputs, 2, nullptr, n, nullptr);
    }

    // The analysis runs in update, not in processAudio, so a test sees new spectra, waveforms and
    // meters only after process() followed by this call.
    void analyse() { device->update (engine->renderingContext.frameInformation); }

    static std::vector<float> valuesOf (const vimor::SampledRealFunction& function)
    {
        // The values are copied out, so the result stays as it was when a later analysis replaces
        // the function's contents.
        const auto* values = function.values.getElements();
        return { values, values + function.getNumValues() };
    }

    /** The spectrum of the first n samples of the sine, by a direct transform in doubles. */
    static std::vector<double> expectedSpectrum (const std::vector<float>& samples, int n)
    {
        std::vector<double> values;
        // Yields n / 2 values, one per bin below the Nyquist frequency: 512 for 1024 samples.
        for (int k = 0; k < n / 2; ++k)
        {
            double re = 0.0, im = 0.0, nyquist = 0.0;
            for (int i = 0; i < n; ++i)
            {
                // The product starts with a double, so k * i is never formed as an integer and the
                // division by n keeps its fraction.
                const double angle = juce::MathConstants<double>::twoPi * k * i / n;
                re += samples[(size_t) i] * std::cos (angle);
                im -= samples[(size_t) i] * std::sin (angle);
                // Alternating signs give the transform at the Nyquist frequency, which is real.
                // The sum is needed for bin 0 only.
                nyquist += samples[(size_t) i] * ((i % 2) == 0 ? 1.0 : -1.0);
            }
            // Bin 0 carries two real numbers: the constant part in re and the Nyquist part in the
            // place of the imaginary one, which would be zero there.
            const double b = k == 0 ? nyquist : im;
            // Adding 1 before the logarithm makes silence exactly 0 and keeps every value from
            // going negative. A bin with power 999 gives log10 (1000) / 10 = 0.3.
            values.push_back (std::log10 (re * re + b * b + 1.0) / 10.0);
        }
        return values;
    }

    DrivenAudioDevice* device = nullptr;
    SineClient sine;
    std::vector<std::vector<float>> in, out;
};

TEST_F (StandardAudioDeviceTest, HalfOutputGainHalvesWhatTheClientWrites)
{
    device->outputGain.setValue (0.5);
    process (512);
    EXPECT_EQ (sine.calls, 1);
    // This is the first block, so the client's position started at 0 and i alone gives the phase.
    for (int i = 0; i < 512; ++i)
    {
        const float full = (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * i / 44100.0);
        ASSERT_NEAR (out[0][(size_t) i], 0.5f * full, 1e-6f) << i;
    }
    process (1024); // completes the first analysis block
    analyse();
    EXPECT_NEAR (device->outputChannels.get (0)->vuMeter.intensity.getValue(), 1.0, 0.01); // peak to peak of a half-scale sine
    EXPECT_FALSE (device->outputChannels.get (0)->vuMeter.clipping.getValue());
}

TEST_F (StandardAudioDeviceTest, TheSpectrumOfA1kHzSinePeaksAtBin23AndFollowsTheFormula)
{
    process (1024);
    analyse();
    auto* channel = device->outputChannels.get (0);
    const auto spectrum = valuesOf (channel->spectrum);
    ASSERT_EQ (spectrum.size(), 512u);
    ASSERT_EQ (channel->waveform.getNumValues(), 1024);
    const auto peak = std::max_element (spectrum.begin(), spectrum.end()) - spectrum.begin();
    // A bin is 44100 / 1024 = 43.07 Hz wide, so 1000 Hz lies at 23.22 and the nearest bin is 23.
    EXPECT_EQ (peak, 23);
    // The expectation is computed from the waveform the device itself published, so the comparison
    // tests the transform and its scaling on exactly the samples that were analysed.
    const auto expected = expectedSpectrum (valuesOf (channel->waveform), 1024);
    for (size_t k = 0; k < expected.size(); ++k)
        ASSERT_NEAR (spectrum[k], expected[k], 1e-5) << k;
    EXPECT_TRUE (channel->vuMeter.clipping.getValue()); // peak to peak 2
}

TEST_F (StandardAudioDeviceTest, TheSpectrumIsNotifiedAtEveryAnalysisAndTheWaveformWhenItChanges)
{
    struct Counter : qel::View
    {
        void objectChanged (qel::Object*, qel::Object*) override { ++count; }
        int count = 0;
    };
    auto* channel = device->inputChannels.get (0);
    Counter spectrum, waveform;
    spectrum.attachTo (&channel->spectrum, false);
    waveform.attachTo (&channel->waveform, false);
    // Reads both counters at the moment of the call, which lets each step below check the two
    // totals since the start together.
    const auto counts = [&] { return std::pair { spectrum.count, waveform.count }; };

    analyse();
    EXPECT_EQ (counts(), std::pair (0, 0)) << "no block yet: nothing to announce";
    process (1024, 0.25f);
    analyse();
    EXPECT_EQ (counts(), std::pair (1, 1));
    analyse();
    EXPECT_EQ (counts(), std::pair (2, 1)) << "the same block again";
    process (1024, 0.25f);
    analyse();
    EXPECT_EQ (counts(), std::pair (3, 1)) << "a new block of the same samples";
    // Negating the samples changes the waveform but not the power in any bin. The spectrum is
    // announced all the same, because its notification follows the analysis and not a change of
    // values.
    process (1024, -0.25f);
    analyse();
    EXPECT_EQ (counts(), std::pair (4, 2));

    device->computeWaveformAndSpectrum.setValue (false);
    analyse();
    EXPECT_EQ (counts(), std::pair (5, 3)) << "both emptied";
    EXPECT_EQ (channel->spectrum.getNumValues(), 0);
    analyse();
    EXPECT_EQ (counts(), std::pair (5, 3)) << "already empty";
}

TEST_F (StandardAudioDeviceTest, AMutedDeviceIsSilentAndCallsNoClient)
{
    device->mute.setValue (true);
    process (256);
    EXPECT_EQ (sine.calls, 0);
    // The buffers were filled with 7 before the call, so the zeros were written by the device:
    // muting clears the outputs instead of leaving them alone.
    for (auto& channel : out)
        for (float v : channel)
            ASSERT_EQ (v, 0.0f);
}

TEST_F (StandardAudioDeviceTest, ABlockOf1000SamplesGives256SpectrumValuesAndKeepsItsWaveform)
{
    device->samplesBlockSize.setValue (1000);
    analyse(); // the analysis takes the new block size
    process (1000);
    analyse();
    auto* channel = device->outputChannels.get (1);
    // 256 values correspond to a transform over 512 samples, the largest power of two that fits
    // into 1000, while the waveform below still has all 1000.
    EXPECT_EQ (channel->spectrum.getNumValues(), 256);
    EXPECT_EQ (channel->waveform.getNumValues(), 1000);
    for (float v : valuesOf (channel->spectrum))
        ASSERT_GE (v, 0.0f);
}

TEST_F (StandardAudioDeviceTest, ZeroInputGainSilencesTheClientsInputsOnly)
{
    InputProbe probe;
    // The probe joins the sine client, so both are called for each of the next two blocks.
    device->addCallback (&probe);
    device->inputGain.setValue (0.0);
    process (64, 0.5f);
    EXPECT_EQ (probe.seen, 0.0f);
    // The gain is not applied in the driver's own buffer: the client saw 0 while the buffer still
    // holds 0.5.
    EXPECT_EQ (in[0][0], 0.5f);
    device->inputGain.setValue (2.0);
    process (64, 0.5f);
    // 0.5 × 2 = 1: a gain above 1 amplifies.
    EXPECT_EQ (probe.seen, 1.0f);
    // The probe is a local object that ends before the device does, so it must be detached within
    // the test.
    device->removeCallback (&probe);
    device->removeCallback (&sine);
    process (64);
    // The two blocks processed while the client was attached count; the third, after its removal,
    // does not.
    EXPECT_EQ (sine.calls, 2);
}

TEST_F (StandardAudioDeviceTest, ChannelsWithoutABlockShowAnEmptyMeter)
{
    analyse();
    for (auto* channels : { &device->inputChannels, &device->outputChannels })
    {
        EXPECT_DOUBLE_EQ (channels->get (0)->vuMeter.intensity.getValue(), 0.0);
        EXPECT_EQ (channels->get (0)->spectrum.getNumValues(), 0);
    }
}

TEST_F (StandardAudioDeviceTest, SmallAnalysisBlocksKeepOnlyTheLastOfADriverBlock)
{
    device->samplesBlockSize.setValue (2);
    analyse();
    process (512);
    analyse();
    auto* channel = device->outputChannels.get (0);
    ASSERT_EQ (channel->waveform.getNumValues(), 2);
    // With two samples per analysis block, the 512 samples hold 256 blocks. The last covers
    // samples 510 and 511, so the second value of the waveform is the final output sample.
    EXPECT_FLOAT_EQ (channel->waveform.getValue (1), out[0][511]);
    EXPECT_EQ (channel->spectrum.getNumValues(), 1);
}

TEST_F (StandardAudioDeviceTest, TheNearestAvailableBufferSizeTakesTheFirstOnTies)
{
    for (int size : { 256, 512, 1024 })
        device->availableBufferSizes.append (new qel::PositiveInteger (size), false);
    // 600 is 88 away from 512 and 424 from 1024. 768 is 256 away from both, and the earlier entry
    // wins. 5000 and 1 lie outside the list and get its nearest end.
    const struct
    {
        const char* text;
        int nearest;
    } cases[] = { { "600", 512 }, { "768", 512 }, { "5000", 1024 }, { "1", 256 } };
    for (const auto& c : cases)
    {
        device->bufferSize.setValue (c.text);
        EXPECT_EQ (device->bufferSize.getNearestAvailable(), c.nearest) << c.text;
    }
    std::vector<juce::String> choices;
    device->bufferSize.getChoices (choices);
    EXPECT_EQ (choices, (std::vector<juce::String> { "256", "512", "1024" }));
    device->availableBufferSizes.clear (false);
    // The last case left the text at "1", and with no sizes to choose from the result is 1.
    EXPECT_EQ (device->bufferSize.getNearestAvailable(), 1);
}

} // namespace standardAudioDeviceTest
