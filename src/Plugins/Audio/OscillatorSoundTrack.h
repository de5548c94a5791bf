// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDeviceClient.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

#include <atomic>

namespace vimor
{
/**
    A test tone: while active, adds sin(phase) × audioLevel to every output channel of the
    engine's audio output device, the phase advancing by 2π × frequency / sample rate a sample.
    It draws nothing.

    @code
    tone->frequency.setValue (440.0);   // heard from the next frame on
    tone->activate();                   // phase 0, attached to the audio output
    @endcode

    Threads: frequency and level reach the audio thread as atomics, copied once per frame by
    postUpdate (and at activation); only the audio thread touches the phase. The audio callback
    reads the device's sample rate from its extra context (a double, as the engine's audio devices
    pass it) and adds nothing without one.
*/
class OscillatorSoundTrack : public Renderable, public AudioDeviceClient
{
    /** Declares frequency (default 440) and audioLevel (default 1). */
    VIMOR_OBJECT_DECLARING_VARIABLES (OscillatorSoundTrack, Renderable);

    /** 440 Hz at full level, not attached. */
    OscillatorSoundTrack();
    /** Leaves the audio device. */
    ~OscillatorSoundTrack() override;

    /** Resets the phase to 0 and attaches to the engine's audio output; whether it is attached. */
    bool activate() override;
    /** Leaves the audio device. */
    void deactivate() override;
    /** Attaches again (following a change of output device), the element's post-update, then
        hands frequency and level to the audio thread. */
    void postUpdate (FrameInformation& frame) override;
    /** Nothing drawn, no depth. */
    bool writesDepth() override { return false; }

    /** Audio thread: adds the tone to every output channel. */
    void processAudioBlock (const float* const* inputs, int numInputs, void* inputContext, float* const* outputs, int numOutputs, void* outputContext,
                            int numSamples, void* extraContext) override;

    /** Audio thread: the block itself, at sampleRate (exposed for benchmarks and tests). */
    void addTone (float* const* outputs, int numOutputs, int numSamples, double sampleRate) noexcept;

    /** The tone's frequency. */
    qel::Frequency frequency;
    /** The tone's amplitude. */
    qel::Percentage audioLevel;

private:
    void publishSettings() noexcept;

    std::atomic<float> audioFrequency { 440.0f };
    std::atomic<float> audioGain { 1.0f };
    std::atomic<bool> phaseResetRequested { true };
    float phase = 0.0f;
};

} // namespace vimor
