// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/AudioLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Audio/AudioFunctionShape.h"
#include "Plugins/Audio/AudioSpectrumLinkSource.h"
#include "Plugins/Audio/JuceAudioDevice.h"
#include "Plugins/Audio/OscillatorSoundTrack.h"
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
    qel::declareClass<AudioFunctionShape> (*this, "AudioFunctionShape", "BufferFunctionShape");
    qel::declareClass<WaveformAudioFunctionShape> (*this, "WaveformAudioFunctionShape", "AudioFunctionShape");
    qel::declareClass<SpectrumAudioFunctionShape> (*this, "SpectrumAudioFunctionShape", "AudioFunctionShape");
    qel::declareEnumeration<AudioSpectrumExtractorMethod> (*this, "AudioSpectrumExtractorMethod");
    qel::declareClass<AudioSpectrumExtractor> (*this, "AudioSpectrumExtractor", "Object");
    qel::declareClass<AudioSpectrumLinkSource> (*this, "AudioSpectrumLinkSource", "LinkSource");
    qel::declareClass<OscillatorSoundTrack> (*this, "OscillatorSoundTrack", "Renderable");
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
