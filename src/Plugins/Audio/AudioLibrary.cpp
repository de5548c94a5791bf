// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/AudioLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Audio/JuceAudioDevice.h"
#include "Plugins/Audio/NullAudioDevice.h"

namespace vimor
{
AudioLibrary::AudioLibrary()
{
    qel::declareClass<NullAudioDevice> (*this, "NullAudioDevice", "AudioDevice");
    qel::declareClass<NullAudioDeviceFactory> (*this, "NullAudioDeviceFactory", "SingleDeviceFactory");
    qel::declareClass<JuceAudioDeviceIdentifier> (*this, "JuceAudioDeviceIdentifier", "AudioDeviceIdentifier");
    qel::declareClass<JuceAudioDevice> (*this, "JuceAudioDevice", "StandardAudioDevice");
    qel::declareClass<JuceAudioDeviceFactory> (*this, "JuceAudioDeviceFactory", "DeviceFactory");
    // later: the audio analysis classes
}

AudioLibrary::~AudioLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String AudioLibrary::getName() const
{
    return "Audio";
}

juce::String AudioLibrary::getDescription() const
{
    return "Audio device plugin";
}

} // namespace vimor
