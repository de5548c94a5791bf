// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/AudioDeviceClient.h"

#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Finds the audio device in the engine's output or input configuration and keeps this object
// registered there as a callback. The raw pointer and the weak pointer are set and cleared
// together, and the raw one is used only while the weak one still finds the device. Connecting
// again to the same device changes nothing.
AudioDeviceClient::AudioDeviceClient (bool output)
    : useOutputDevice (output)
{
}

AudioDeviceClient::~AudioDeviceClient()
{
    disconnectFromAudioDevice();
}

AudioDevice* AudioDeviceClient::getAudioDevice() const
{
    return const_cast<qel::WeakPointer<AudioDevice>&> (watch).get() != nullptr ? device : nullptr;
}

bool AudioDeviceClient::connectToAudioDevice()
{
    AudioDevice* found = nullptr;
    if (auto* engine = findEngine (dynamic_cast<const qel::Object*> (this)))
    {
        auto& configuration = useOutputDevice ? static_cast<DeviceConfiguration&> (engine->configuration.audioOutput)
                                              : static_cast<DeviceConfiguration&> (engine->configuration.audioInput);
        found = dynamic_cast<AudioDevice*> (configuration.getDevicePointer());
    }
    if (found != getAudioDevice())
    {
        // Leaving the old device first keeps the client registered with one device at a time. If
        // no device was found, the client ends up disconnected.
        disconnectFromAudioDevice();
        if (found != nullptr)
        {
            found->addCallback (this);
            device = found;
            watch.set (found, false);
        }
    }
    return getAudioDevice() != nullptr;
}

void AudioDeviceClient::disconnectFromAudioDevice()
{
    if (auto* current = getAudioDevice())
        current->removeCallback (this);
    device = nullptr;
    watch.set (nullptr, false);
}

} // namespace vimor
