// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"

#include <memory>

namespace vimor
{
/**
    The audio device that drivers call block by block: processAudio applies the gains, calls the
    registered clients in order and keeps the last complete block of every channel; the per-frame
    update turns those blocks into meters, waveforms and magnitude spectra.

    @code
    device.addCallback (&player);                         // main thread
    device.processAudio (in, 2, nullptr, out, 2, nullptr, 512, nullptr);   // audio thread
    device.update (frame);                                // main thread: analysis
    @endcode
*/
class StandardAudioDevice : public AudioDevice
{
    QEL_OBJECT (StandardAudioDevice, AudioDevice)

public:
    /** Declares samplesBlockSize (default 1024, minimum 2) and spectrumWindowing. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Analysis blocks of 1024 samples, no window. */
    StandardAudioDevice();
    ~StandardAudioDevice() override;

    /** Appends the callback under the callback lock. */
    void addCallback (AudioDeviceCallback* callback) override;
    /** Removes the first entry equal to callback under the callback lock. */
    void removeCallback (AudioDeviceCallback* callback) override;

    /** The audio thread's entry: one block of the driver. */
    void processAudio (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs, void* outputContext,
                       int numSamples, void* extraContext);

    /** When initialised, analyses the input then the output channels; then Device::update. */
    void update (FrameInformation& frame) override;

    /** The spectrum of samples with the window, as the analysis computes it: n reduced to the
        largest power of two not above it, n / 2 values log10 (a² + b² + 1) / 10. */
    static void computeSpectrum (const float* samples, int numSamples, AudioSpectrumWindow::Value window, std::vector<float>& spectrum);

    /** The length of the blocks the analysis works on. */
    qel::StrictlyPositiveInteger samplesBlockSize;
    /** The window applied before the transform. */
    AudioSpectrumWindow spectrumWindowing;

private:
    class Analysis;

    void updateChannelAnalysis (Analysis& analysis, qel::OwnedVector<AudioDeviceChannel>& channels);

    juce::CriticalSection callbackLock;
    std::vector<AudioDeviceCallback*> callbacks;
    std::unique_ptr<Analysis> inputAnalysis, outputAnalysis;
    /** Scratch channels that grow and never shrink. */
    struct ScratchBuffer
    {
        std::vector<std::vector<float>> channels;
        std::vector<float*> pointers;
        /** At least numChannels channels of numSamples samples. */
        float* const* prepare (int numChannels, int numSamples);
    };
    ScratchBuffer scaledInputs, scaledOutputs;
};

} // namespace vimor
