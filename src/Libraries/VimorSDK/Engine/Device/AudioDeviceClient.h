// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"

namespace vimor
{
/**
    The base of objects that attach themselves to the engine's audio output (or input) device as
    a callback. The object's engine is found from the client object, which is the object that
    derives from this class.

    @code
    if (connectToAudioDevice())   // registered with the engine's audio output
        ...
    disconnectFromAudioDevice();
    @endcode
*/
class AudioDeviceClient : public AudioDeviceCallback
{
public:
    /** A client of the output device when useOutputDevice, else of the input device. */
    explicit AudioDeviceClient (bool useOutputDevice);
    /** Disconnects. */
    ~AudioDeviceClient() override;

    /** Registers with the device of the engine's audio output (or input) configuration, leaving
        a different device first; whether a device is connected. */
    bool connectToAudioDevice();
    /** Leaves the connected device. */
    void disconnectFromAudioDevice();
    /** The connected device, or null. */
    AudioDevice* getAudioDevice() const;

private:
    const bool useOutputDevice;
    AudioDevice* device = nullptr;
    qel::WeakPointer<AudioDevice> watch;
};

} // namespace vimor
