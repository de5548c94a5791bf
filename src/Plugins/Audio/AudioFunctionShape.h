// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"

namespace vimor
{
/**
    A function shape sampled from one channel of the engine's audio input or output device,
    refilled every frame: shapeBuffer takes the channel's data at its own length and the shape's
    samples follow it. Without a device, a channel on the chosen side or with the index out of
    range, shapeBuffer is emptied and the samples are 0. Values run from 0 to 1.
*/
class AudioFunctionShape : public BufferFunctionShape
{
    /** Declares shapeBuffer, outputChannel and channel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AudioFunctionShape, BufferFunctionShape);

    /** The input device's first channel. */
    AudioFunctionShape();
    ~AudioFunctionShape() override;

    /** Copies the channel's data (see the class). */
    void fillBuffer (qel::Float32Buffer& samples) override;
    /** The buffer shape's post-update, then asks for a refill at the next frame. */
    void postUpdate (FrameInformation& frame) override;
    /** 0 to 1. */
    void getValueRange (double& min, double& max) override;

    /** The function this shape reads from a channel. */
    virtual const SampledRealFunction& getChannelData (const AudioDeviceChannel& channel) const = 0;

    /** The channel's data as last copied. */
    qel::Float32Buffer shapeBuffer;
    /** The engine's audio output device when on, else its input device. */
    qel::Boolean outputChannel;
    /** The channel, from 0, bounded by the device's channel count. */
    qel::BoundedPositiveInteger channel;
};

/** The channel's latest waveform as a shape ("Audio Waveform"). */
class WaveformAudioFunctionShape : public AudioFunctionShape
{
    QEL_OBJECT (WaveformAudioFunctionShape, AudioFunctionShape)

public:
    /** The channel's waveform. */
    const SampledRealFunction& getChannelData (const AudioDeviceChannel& channel) const override { return channel.waveform; }
};

/** The channel's latest spectrum as a shape ("Audio Spectrum"). */
class SpectrumAudioFunctionShape : public AudioFunctionShape
{
    QEL_OBJECT (SpectrumAudioFunctionShape, AudioFunctionShape)

public:
    /** The channel's spectrum. */
    const SampledRealFunction& getChannelData (const AudioDeviceChannel& channel) const override { return channel.spectrum; }
};

} // namespace vimor
