// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/OscillatorSoundTrack.h"

#include <cmath>

namespace vimor
{
// Mixes a sine tone into the audio output. The controlling side stores frequency, level and a
// phase reset request in atomics; on the audio thread, processAudioBlock passes each block to
// addTone, which reads them and alone advances the phase. The connection is renewed at every
// postUpdate and ended by deactivate and the destructor.
void OscillatorSoundTrack::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OscillatorSoundTrack::frequency, "Frequency", "frequency", { { "default", "440.0" } });
    c.variable (&OscillatorSoundTrack::audioLevel, "Percentage", "audioLevel", { { "default", "1.0" } });
}

OscillatorSoundTrack::OscillatorSoundTrack() : AudioDeviceClient (true)
{
    qel::parentDeclaredMembers (*this);
    frequency.setValue (440.0, false);
    audioLevel.setValue (1.0, false);
}

OscillatorSoundTrack::~OscillatorSoundTrack()
{
    disconnectFromAudioDevice();
}

bool OscillatorSoundTrack::activate()
{
    // Settings and reset request are stored before connecting, since the first block may arrive at
    // once.
    publishSettings();
    phaseResetRequested.store (true);
    return connectToAudioDevice();
}

void OscillatorSoundTrack::deactivate()
{
    disconnectFromAudioDevice();
}

void OscillatorSoundTrack::postUpdate (FrameInformation& frame)
{
    connectToAudioDevice();
    Renderable::postUpdate (frame);
    publishSettings();
}

void OscillatorSoundTrack::publishSettings() noexcept
{
    audioFrequency.store ((float) frequency.getValue(), std::memory_order_relaxed);
    audioGain.store ((float) audioLevel.getValue(), std::memory_order_relaxed);
}

void OscillatorSoundTrack::processAudioBlock (const float* const*, int, void*, float* const* outputs, int numOutputs, void*, int numSamples,
                                              void* extraContext)
{
    if (extraContext != nullptr)
        addTone (outputs, numOutputs, numSamples, *static_cast<const double*> (extraContext));
}

void OscillatorSoundTrack::addTone (float* const* outputs, int numOutputs, int numSamples, double sampleRate) noexcept
{
    // The exchange consumes the request, so one activation restarts the phase once.
    if (phaseResetRequested.exchange (false))
        phase = 0.0f;
    if (sampleRate <= 0.0)
        return;
    constexpr float twoPi = 6.2831853071795864769f;
    // 440 Hz at 48000 Hz gives about 0.0576 radians a sample, a cycle of some 109 samples.
    const float step = twoPi * audioFrequency.load (std::memory_order_relaxed) / (float) sampleRate;
    const float level = audioGain.load (std::memory_order_relaxed);
    float p = phase;
    for (int i = 0; i < numSamples; ++i)
    {
        const float s = std::sin (p) * level;
        for (int c = 0; c < numOutputs; ++c)
            if (outputs[c] != nullptr)
                outputs[c][i] += s;
        p += step;
    }
    // Wrapping keeps the float small and precise, and the next block continues without a click.
    phase = std::fmod (p, twoPi);
}

} // namespace vimor
