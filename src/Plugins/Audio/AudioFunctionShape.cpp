// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/AudioFunctionShape.h"

#include "Plugins/Audio/AudioSpectrumLinkSource.h"

#include <cstring>

namespace vimor
{
// Copies one channel of the engine's audio input or output device into shapeBuffer and into the
// sample buffer passed to fillBuffer. The device comes from findEngineAudioDevice, outputChannel
// picks the side, and the subclass's getChannelData decides which of the channel's functions is
// read. postUpdate invalidates the samples after the base class's update, so the copy follows the
// audio from frame to frame.
void AudioFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&AudioFunctionShape::shapeBuffer, "Float32Buffer", "shapeBuffer");
    c.variable (&AudioFunctionShape::outputChannel, "Boolean", "outputChannel", { { "default", "False" } });
    c.variable (&AudioFunctionShape::channel, "BoundedPositiveInteger", "channel", { { "default", "{value=0, bound=0}" } });
}

AudioFunctionShape::AudioFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

AudioFunctionShape::~AudioFunctionShape() = default;

void AudioFunctionShape::fillBuffer (qel::Float32Buffer& samples)
{
    const bool output = outputChannel.getValue();
    auto* device = findEngineAudioDevice (*this, output);
    const int n = device == nullptr ? 0 : (output ? device->outputChannels.size() : device->inputChannels.size());
    if (n > 0)
    {
        // The bound follows the current device, but the index is still checked against n before
        // use: with 2 channels only 0 and 1 pass.
        channel.setBound ((std::uint64_t) n);
        const int index = channel.getValue();
        if (index < n)
        {
            const auto& data = getChannelData (output ? *device->outputChannels.get (index) : *device->inputChannels.get (index));
            const auto size = (std::size_t) data.getNumValues();
            shapeBuffer.resize ((std::uint64_t) size, true);
            samples.resize ((std::uint64_t) size, false);
            // A channel without data leaves both buffers at length 0 and returns without locking
            // or copying.
            if (size != 0)
            {
                // Both buffers were resized to size above, which the memcpy relies on.
                for (auto* buffer : { &shapeBuffer, &samples })
                {
                    auto* target = buffer->lockForWriting();
                    std::memcpy (target, data.values.getElements(), size * sizeof (float));
                    buffer->unlockForWriting (target);
                }
                shapeBuffer.changed();
            }
            return;
        }
    }
    // Reached without a device, without channels on the chosen side, or with an index of n or
    // more.
    shapeBuffer.resize (0, true);
    // The samples keep their length for the texture, at 0.
    auto* target = static_cast<float*> (samples.lockForWriting());
    std::memset (target, 0, (size_t) samples.getNumElements() * sizeof (float));
    samples.unlockForWriting (target);
}

void AudioFunctionShape::postUpdate (FrameInformation& frame)
{
    BufferFunctionShape::postUpdate (frame);
    invalidateSamples();
}

void AudioFunctionShape::getValueRange (double& min, double& max)
{
    min = 0.0;
    max = 1.0;
}

} // namespace vimor
