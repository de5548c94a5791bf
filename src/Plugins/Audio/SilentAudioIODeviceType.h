// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

namespace vimor
{
/**
    An audio device type for machines without sound output: its one device, "Silent Output", has
    two output channels and no input, and calls its callback from a thread of its own at the pace
    of real time (one block every block length / sample rate seconds), discarding what is written.

    @code
    vimor::SilentAudioIODeviceType type;
    std::unique_ptr<juce::AudioIODevice> device (type.createDevice ("Silent Output", {}));
    device->open ({}, 3, 44100.0, 1024);
    device->start (&callback);   // about 43 calls per second
    @endcode
*/
class SilentAudioIODeviceType : public juce::AudioIODeviceType
{
public:
    /** The type "Silent". */
    SilentAudioIODeviceType();

    /** The type name. */
    static const char* const typeName;
    /** The name of its device. */
    static const char* const deviceName;

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName, const juce::String& inputDeviceName) override;
};

} // namespace vimor
