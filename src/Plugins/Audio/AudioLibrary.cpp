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
// Registers the audio plugin's classes and its one enumeration, each under a text name and, for
// classes, the name of its base. Names are declared before the entries that refer to them:
// NullAudioDevice precedes the factory that lists it as deviceClass, and AudioFunctionShape
// precedes the two shapes based on it.
AudioLibrary::AudioLibrary()
{
    qel::declareClass<NullAudioDevice> (*this, "NullAudioDevice", "AudioDevice");
    qel::declareClass<NullAudioDeviceFactory> (*this, "NullAudioDeviceFactory", "SingleDeviceFactory", { .attributes = { { "producesNullDevice", "True" }, { "deviceBaseClass", "AudioDevice" }, { "deviceClass", "NullAudioDevice" }, { "deviceInformation", "{inputChannels = {\"Null Input\"}, outputChannels = {\"Null Output\"}}" } } });
    qel::declareClass<JuceAudioDeviceIdentifier> (*this, "JuceAudioDeviceIdentifier", "AudioDeviceIdentifier");
    qel::declareClass<JuceAudioDevice> (*this, "JuceAudioDevice", "StandardAudioDevice");
    qel::declareClass<JuceAudioDeviceFactory> (*this, "JuceAudioDeviceFactory", "DeviceFactory", { .attributes = { { "deviceBaseClass", "AudioDevice" } } });
    // getChannelData is pure virtual here, so only the waveform and spectrum shapes below can be
    // instantiated.
    qel::declareClass<AudioFunctionShape> (*this, "AudioFunctionShape", "BufferFunctionShape");
    // The friendlyName text carries its own escaped quotes inside the attribute string, unlike
    // class names such as the value of deviceBaseClass.
    qel::declareClass<WaveformAudioFunctionShape> (*this, "WaveformAudioFunctionShape", "AudioFunctionShape", { .attributes = { { "friendlyName", "\"Audio Waveform\"" } } });
    qel::declareClass<SpectrumAudioFunctionShape> (*this, "SpectrumAudioFunctionShape", "AudioFunctionShape", { .attributes = { { "friendlyName", "\"Audio Spectrum\"" } } });
    // The enumeration and AudioSpectrumExtractor come before AudioSpectrumLinkSource, whose
    // declareVariables names both as variable types.
    qel::declareEnumeration<AudioSpectrumExtractorMethod> (*this, "AudioSpectrumExtractorMethod");
    qel::declareClass<AudioSpectrumExtractor> (*this, "AudioSpectrumExtractor", "Object", { .attributes = { { "heightWhenUsedInParameterRow", "142" } } });
    qel::declareClass<AudioSpectrumLinkSource> (*this, "AudioSpectrumLinkSource", "LinkSource");
    // mainValue and secondValue hold quoted names, written with inner quotes like friendlyName.
    qel::declareClass<OscillatorSoundTrack> (*this, "OscillatorSoundTrack", "Renderable", { .attributes = { { "mainValue", "\"frequency\"" }, { "secondValue", "\"audioLevel\"" } } });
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
