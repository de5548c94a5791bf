// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>

namespace vimor
{
/** The magnitude spectrum of blocks, with the window table and the transform kept between blocks
    of one length and window. */
class SpectrumAnalyser
{
public:
    // Runs the audio block path and turns the sound that passes through it into meters, waveforms
    // and spectra. The audio side clears the outputs, applies the gains and calls the clients,
    // while two analyses, one for inputs and one for outputs, each keep their latest block. The
    // per-frame update copies those blocks under a short lock and does the costly work on the
    // copies. Client registration shares a second lock with the audio side, so a client is never
    // removed in the middle of a block.
    ~SpectrumAnalyser() { kiss_fftr_free (config); }

    void compute (const float* samples, int numSamples, AudioSpectrumWindow::Value window, std::vector<float>& spectrum)
    {
        // Too short for a transform: spectrum keeps whatever the caller passed in.
        if (numSamples < 2)
            return;
        // Finds the largest power of two that fits: 1000 samples give n = 512, and the samples
        // from 512 on are ignored. The real transform needs an even length, which a power of two
        // from 2 upwards provides.
        int n = 2;
        while (n * 2 <= numSamples)
            n *= 2;
        if (n != length)
        {
            kiss_fftr_free (config);
            config = kiss_fftr_alloc (n, 0, nullptr, nullptr);
            input.resize ((size_t) n);
            bins.resize ((size_t) n / 2 + 1);
            length = n;
            // No table has length 0, so the check below rebuilds the window for the new length.
            windowLength = 0;
        }
        if (window != windowType || n != windowLength)
            makeWindow (window, n);

        if (window == AudioSpectrumWindow::none)
            std::copy (samples, samples + n, input.begin());
        else
            for (int i = 0; i < n; ++i)
                input[(size_t) i] = samples[i] * table[(size_t) i];
        // A real transform of n samples writes n / 2 + 1 bins, the size given to bins above.
        kiss_fftr (config, input.data(), bins.data());

        spectrum.resize ((size_t) n / 2);
        for (int k = 0; k < n / 2; ++k)
        {
            // Bin 0 pairs its real part with the real part of bin n / 2.
            const double a = bins[(size_t) k].r;
            // For real input the imaginary parts of bins 0 and n / 2 are zero, so pairing their
            // real parts fits n / 2 + 1 bins into n / 2 values without dropping one.
            const double b = k == 0 ? bins[(size_t) n / 2].r : bins[(size_t) k].i;
            // Adding 1 keeps the logarithm finite and makes silence exactly 0. The transform is
            // not normalised: an unwindowed sine of amplitude 1 centred on a bin, with n = 1024,
            // has magnitude 512 and gives log10 (262145) / 10, about 0.54.
            spectrum[(size_t) k] = (float) (std::log10 (a * a + b * b + 1.0) / 10.0);
        }
    }

private:
    void makeWindow (AudioSpectrumWindow::Value window, int n)
    {
        windowType = window;
        windowLength = n;
        table.resize ((size_t) n);
        const int h = n / 2;
        for (int i = 0; i < n; ++i)
        {
            // Dividing by n rather than n - 1 makes the window periodic: it peaks at about 1 for i
            // = n / 2 and its last entry is not a second copy of the first. With n = 8 the
            // triangle runs 0, 0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25.
            const double x = juce::MathConstants<double>::twoPi * i / n;
            double w = 1.0;
            switch (window)
            {
                case AudioSpectrumWindow::triangle: w = i <= h ? (double) i / h : (double) (2 * h - i) / h; break;
                case AudioSpectrumWindow::hanning: w = 0.5 - 0.5 * std::cos (x); break;
                case AudioSpectrumWindow::hamming: w = 0.54 - 0.46 * std::cos (x); break;
                case AudioSpectrumWindow::blackman: w = 0.42 - 0.5 * std::cos (x) + 0.08 * std::cos (2 * x); break;
                case AudioSpectrumWindow::flatTop: w = 0.2810639 - 0.5208972 * std::cos (x) + 0.1980399 * std::cos (2 * x); break;
                case AudioSpectrumWindow::none:
                default: break;
            }
            table[(size_t) i] = (float) w;
        }
    }

    kiss_fftr_cfg config = nullptr;
    int length = 0;
    AudioSpectrumWindow::Value windowType = AudioSpectrumWindow::none;
    int windowLength = 0;
    std::vector<float> table, input;
    std::vector<kiss_fft_cpx> bins;
};

//==============================================================================
/** Keeps the last complete block of every channel and computes the spectra on the main thread. */
class StandardAudioDevice::Analysis : public FixedSizeAudioDeviceCallback
{
public:
    explicit Analysis (bool useInputs) : FixedSizeAudioDeviceCallback (useInputs, 1024) {}

    void processFixedSizeBlock (int numChannels, int numSamples, const float* const* channels) override
    {
        // Excludes copyLatestBlocks, so a reader never sees channels from two different blocks.
        // Each block replaces the one before, and assign reuses the storage once the sizes have
        // settled.
        const juce::ScopedLock lock (blockLock);
        latestBlocks.resize ((size_t) numChannels);
        for (int c = 0; c < numChannels; ++c)
            latestBlocks[(size_t) c].assign (channels[c], channels[c] + numSamples);
    }

    /** Copies the latest blocks into copy. */
    void copyLatestBlocks (std::vector<std::vector<float>>& copy)
    {
        const juce::ScopedLock lock (blockLock);
        copy.resize (latestBlocks.size());
        for (size_t c = 0; c < latestBlocks.size(); ++c)
            copy[c].assign (latestBlocks[c].begin(), latestBlocks[c].end());
    }

    // These three are used only by updateChannelAnalysis, outside the lock; they keep their
    // storage from frame to frame.
    std::vector<std::vector<float>> copiedBlocks;
    std::vector<float> spectrum;
    SpectrumAnalyser analyser;

private:
    juce::CriticalSection blockLock;
    std::vector<std::vector<float>> latestBlocks;
};

namespace
{
/** Empties the function, notifying, unless it is empty already: an idle channel is not announced
    every frame. */
void clearIfFilled (SampledRealFunction& function)
{
    if (function.getNumValues() != 0)
        function.clearValues();
}
} // namespace

//==============================================================================
void StandardAudioDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardAudioDevice::samplesBlockSize, "StrictlyPositiveInteger", "samplesBlockSize", { { "default", "1024" }, { "minimum", "2" } });
    c.variable (&StandardAudioDevice::spectrumWindowing, "AudioSpectrumWindow", "spectrumWindowing");
}

StandardAudioDevice::StandardAudioDevice()
    : inputAnalysis (std::make_unique<Analysis> (true)), outputAnalysis (std::make_unique<Analysis> (false))
{
    qel::parentDeclaredMembers (*this);
    samplesBlockSize.setValue (1024, false);
}

// Defined here because unique_ptr needs the complete Analysis type to destroy it.
StandardAudioDevice::~StandardAudioDevice() = default;

// The pointer is not owned and must stay valid until it is removed. A callback added twice is
// called twice per block and needs two removals.
void StandardAudioDevice::addCallback (AudioDeviceCallback* callback)
{
    const juce::ScopedLock lock (callbackLock);
    callbacks.push_back (callback);
}

void StandardAudioDevice::removeCallback (AudioDeviceCallback* callback)
{
    // Waits for a block in progress on another thread, so after the return the removed entry is no
    // longer being called.
    const juce::ScopedLock lock (callbackLock);
    if (auto it = std::find (callbacks.begin(), callbacks.end(), callback); it != callbacks.end())
        callbacks.erase (it);
}

float* const* StandardAudioDevice::ScratchBuffer::prepare (int numChannels, int numSamples)
{
    // Sizes only grow: after a request for 2 channels of 512 samples, one for 1 channel of 256
    // allocates nothing. Old samples are not cleared, so callers must fill or clear what they use.
    if ((int) channels.size() < numChannels)
        channels.resize ((size_t) numChannels);
    pointers.resize (channels.size());
    for (size_t c = 0; c < channels.size(); ++c)
    {
        if ((int) channels[c].size() < numSamples)
            channels[c].resize ((size_t) numSamples);
        // Refreshed on each call because a resize may have moved the samples; the returned
        // pointers hold until the next prepare.
        pointers[c] = channels[c].data();
    }
    return pointers.data();
}

void StandardAudioDevice::processAudio (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs,
                                        void* outputContext, int numSamples, void* extraContext)
{
    // Comes before the mute test so that a muted device delivers silence instead of whatever the
    // driver left in its buffers.
    for (int c = 0; c < numOutputs; ++c)
        if (outputs[c] != nullptr)
            juce::FloatVectorOperations::clear (outputs[c], numSamples);
    if (mute.getValue())
        return;

    const float* const* in = inputs;
    const double inGain = inputGain.getValue();
    // At gain 1 the driver's pointers are passed on without a copy, null channels included; at
    // other gains a null channel becomes a silent scratch channel.
    if (inGain != 1.0)
    {
        auto* scaled = scaledInputs.prepare (numInputs, numSamples);
        for (int c = 0; c < numInputs; ++c)
        {
            if (inGain == 0.0 || inputs[c] == nullptr)
                juce::FloatVectorOperations::clear (scaled[c], numSamples);
            else
                juce::FloatVectorOperations::copyWithMultiply (scaled[c], inputs[c], (float) inGain, numSamples);
        }
        in = scaled;
    }
    const double outGain = outputGain.getValue();
    float* const* out = outputs;
    if (outGain != 1.0)
    {
        // Clients write into scratch when a gain must follow. It still holds the previous block,
        // hence the clearing, and it gives them a buffer even for a null output.
        out = scaledOutputs.prepare (numOutputs, numSamples);
        for (int c = 0; c < numOutputs; ++c)
            juce::FloatVectorOperations::clear (out[c], numSamples);
    }

    inputAnalysis->processAudioBlock (in, numInputs, inputContext, out, numOutputs, outputContext, numSamples, extraContext);
    {
        // Clients run in order of registration on the same output buffers, so each sees what
        // earlier ones wrote. The lock is re-entrant and the loop walks the vector, so a client
        // must not add or remove callbacks from inside its call.
        const juce::ScopedLock lock (callbackLock);
        for (auto* callback : callbacks)
            callback->processAudioBlock (in, numInputs, inputContext, out, numOutputs, outputContext, numSamples, extraContext);
    }
    if (outGain != 1.0)
        for (int c = 0; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                juce::FloatVectorOperations::copyWithMultiply (outputs[c], out[c], (float) outGain, numSamples);
    // Receives the driver's buffers, not out, so the output analysis measures the level after the
    // output gain: a client's 0.8 at gain 0.5 counts as 0.4.
    outputAnalysis->processAudioBlock (in, numInputs, inputContext, outputs, numOutputs, outputContext, numSamples, extraContext);
}

void StandardAudioDevice::update (FrameInformation& frame)
{
    if (initialized.getValue())
    {
        updateChannelAnalysis (*inputAnalysis, inputChannels);
        updateChannelAnalysis (*outputAnalysis, outputChannels);
    }
    Device::update (frame);
}

void StandardAudioDevice::updateChannelAnalysis (Analysis& analysis, qel::OwnedVector<AudioDeviceChannel>& channels)
{
    // Passed on every frame, so a changed block size needs no listener.
    analysis.setBlockSize (samplesBlockSize.getValue());
    analysis.copyLatestBlocks (analysis.copiedBlocks);
    const bool computeAll = computeWaveformAndSpectrum.getValue();
    const auto window = (AudioSpectrumWindow::Value) spectrumWindowing.getValue();
    for (int i = 0; i < channels.size(); ++i)
    {
        auto* channel = channels.get (i);
        if ((size_t) i >= analysis.copiedBlocks.size())
        {
            // No block yet: an empty meter, not full scale.
            channel->vuMeter.intensity.setValue (0.0);
            clearIfFilled (channel->spectrum);
            clearIfFilled (channel->waveform);
            continue;
        }
        const auto& block = analysis.copiedBlocks[(size_t) i];
        if (block.empty())
            channel->vuMeter.intensity.setValue (0.0);
        else
        {
            const auto [low, high] = std::minmax_element (block.begin(), block.end());
            // Peak to peak, not the absolute peak: samples between -0.25 and 0.5 give 0.75, and a
            // constant offset gives 0.
            const double amplitude = (double) *high - (double) *low;
            channel->vuMeter.intensity.setValue (amplitude);
            // Clipping is only set here, never cleared, so it outlasts the block that caused it.
            if (amplitude >= 1.0)
                channel->vuMeter.clipping.setValue (true);
        }
        if (computeAll && ! block.empty())
        {
            // One analyser serves the channels in turn, so blocks of equal length share the
            // transform and window table.
            analysis.analyser.compute (block.data(), (int) block.size(), window, analysis.spectrum);
            channel->spectrum.setValues (analysis.spectrum.data(), (int) analysis.spectrum.size(), true);
            // Followers of the waveform hear of it only when the samples differ.
            auto& waveform = channel->waveform;
            // The sizes are compared first, which keeps std::equal within the stored values.
            if (waveform.getNumValues() != (int) block.size() || ! std::equal (block.begin(), block.end(), waveform.values.getElements()))
                waveform.setValues (block.data(), (int) block.size(), true);
        }
        else
        {
            clearIfFilled (channel->spectrum);
            clearIfFilled (channel->waveform);
        }
    }
}

void StandardAudioDevice::computeSpectrum (const float* samples, int numSamples, AudioSpectrumWindow::Value window, std::vector<float>& spectrum)
{
    // A temporary analyser leaves the device's own untouched, at the price of building the
    // transform and table on each call.
    SpectrumAnalyser analyser;
    analyser.compute (samples, numSamples, window, spectrum);
}

} // namespace vimor
