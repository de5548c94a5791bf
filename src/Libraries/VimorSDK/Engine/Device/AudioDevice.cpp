// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/AudioDevice.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"

#include <cmath>

namespace vimor
{
// Describes an audio device to the object framework: its channels with their meters and curves,
// its latencies and gains, and the settings a user picks. Buffer size and sample rate are kept as
// text, while the values the device offers sit in numeric lists beside them. Each setting reaches
// those lists through its parent, both to offer choices and to turn the wished text into the
// nearest offered number. A setting outside an AudioDevice offers no choices and returns its own
// number.
void PPMVuMeter::declareVariables (qel::DeclarationContext& c)
{
    // Read-only, unlike clipping, which can be set through its variable. The class name given as
    // text has to agree with the type of the member.
    c.readOnlyVariable (&PPMVuMeter::intensity, "Decibel", "intensity");
    c.variable (&PPMVuMeter::clipping, "Boolean", "clipping");
}

PPMVuMeter::PPMVuMeter()
{
    qel::parentDeclaredMembers (*this);
}

void AudioDeviceChannel::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioDeviceChannel::vuMeter, "PPMVuMeter", "vuMeter");
    // The fixed ranges differ because a waveform swings around zero while the spectrum starts at
    // zero.
    c.variable (&AudioDeviceChannel::waveform, "SampledRealFunction", "waveform", { { "fixedVerticalRange", "{begin = -1.0, end = 1.0}" } });
    c.variable (&AudioDeviceChannel::spectrum, "SampledRealFunction", "spectrum", { { "fixedVerticalRange", "{begin = 0.0, end = 1.0}" } });
}

AudioDeviceChannel::AudioDeviceChannel()
{
    qel::parentDeclaredMembers (*this);
}

void AudioDeviceInformation::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioDeviceInformation::inputChannels, "StringVector", "inputChannels");
    c.variable (&AudioDeviceInformation::outputChannels, "StringVector", "outputChannels");
}

AudioDeviceInformation::AudioDeviceInformation()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
template <class Number>
static void collectChoices (const qel::Object* owner, qel::OwnedVector<Number> AudioDevice::*list, std::vector<juce::String>& choices)
{
    // Appends without clearing, so entries already in choices stay in front. The member pointer
    // lets one template serve both lists, whose number types differ.
    if (auto* device = dynamic_cast<const AudioDevice*> (owner))
        for (int i = 0; i < (device->*list).size(); ++i)
            choices.push_back ((device->*list).get (i)->toString());
}

template <class Number>
static double findNearest (const qel::Object* owner, qel::OwnedVector<Number> AudioDevice::*list, double v)
{
    auto* device = dynamic_cast<const AudioDevice*> (owner);
    // With nothing to compare against, the wish passes through unchanged.
    if (device == nullptr || (device->*list).size() == 0)
        return v;
    double nearest = 0.0, distance = 0.0;
    for (int i = 0; i < (device->*list).size(); ++i)
    {
        const double candidate = (double) (device->*list).get (i)->getValue();
        // The first entry is taken unconditionally, since distance starts at 0 and nothing could
        // be below it. For 64, 128, 256 and a wish of 100 the distances are 36, 28 and 156, giving
        // 128. The strict comparison keeps the earlier entry on a tie: a wish of 96 gives 64.
        if (i == 0 || std::abs (candidate - v) < distance)
        {
            nearest = candidate;
            distance = std::abs (candidate - v);
        }
    }
    // A nearest entry of 0 counts as no answer: for 0 and 512 with a wish of 100, the result is
    // 100.
    return nearest == 0.0 ? v : nearest;
}

void AudioDeviceBufferSize::getChoices (std::vector<juce::String>& choices) const
{
    collectChoices (getParent(), &AudioDevice::availableBufferSizes, choices);
}

bool AudioDeviceBufferSize::load (qel::ObjectImporter& importer)
{
    // A plain number is accepted as well as what the base loads: the integer 512 becomes the text
    // "512". A missing state or another type goes to the base.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::integerType)
    {
        setValue (juce::String (state->getInteger()), true);
        return true;
    }
    return qel::ConfigurableString::load (importer);
}

int AudioDeviceBufferSize::getNearestAvailable() const
{
    // Text that does not start with a number parses as 0, which selects the smallest of the
    // positive sizes on offer. Going through double loses nothing, as it holds every int exactly.
    return (int) findNearest (getParent(), &AudioDevice::availableBufferSizes, (double) getValue().getIntValue());
}

void AudioDeviceSampleRate::getChoices (std::vector<juce::String>& choices) const
{
    collectChoices (getParent(), &AudioDevice::availableSampleRates, choices);
}

bool AudioDeviceSampleRate::load (qel::ObjectImporter& importer)
{
    // Same idea as for the buffer size, with a real number turned into text.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getType() == qel::State::Type::realType)
    {
        setValue (juce::String (state->getReal()), true);
        return true;
    }
    return qel::ConfigurableString::load (importer);
}

double AudioDeviceSampleRate::getNearestAvailable() const
{
    return findNearest (getParent(), &AudioDevice::availableSampleRates, getValue().getDoubleValue());
}

void AudioSpectrumWindow::addValues (qel::EnumerationClass& cls)
{
    // Values follow from position, "none" being 0 and "flatTop" 5, so inserting a name in the
    // middle renumbers those after it.
    int value = 0;
    for (const char* name : { "none", "triangle", "hanning", "hamming", "blackman", "flatTop" })
        cls.addValue (name, value++);
}

//==============================================================================
void AudioDevice::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AudioDevice::bufferSize, "AudioDeviceBufferSize", "bufferSize");
    // The device reports this list, so it is read-only and kept out of the parameters; bufferSize
    // takes its choices from it.
    c.readOnlyVariable (&AudioDevice::availableBufferSizes, "OwnedVector(PositiveInteger)", "availableBufferSizes", { { "displayInParameters", "False" } });
    c.variable (&AudioDevice::sampleRate, "AudioDeviceSampleRate", "sampleRate");
    c.readOnlyVariable (&AudioDevice::availableSampleRates, "OwnedVector(Frequency)", "availableSampleRates", { { "displayInParameters", "False" } });
    c.variable (&AudioDevice::computeWaveformAndSpectrum, "Boolean", "computeWaveformAndSpectrum", { { "default", "True" } });
    c.readOnlyVariable (&AudioDevice::inputChannels, "OwnedVector(AudioDeviceChannel)", "inputChannels", { { "displayInParameters", "False" } });
    c.readOnlyVariable (&AudioDevice::outputChannels, "OwnedVector(AudioDeviceChannel)", "outputChannels", { { "displayInParameters", "False" } });
    c.readOnlyVariable (&AudioDevice::inputLatencyInSamples, "PositiveInteger", "inputLatencyInSamples");
    c.readOnlyVariable (&AudioDevice::outputLatencyInSamples, "PositiveInteger", "outputLatencyInSamples");
    c.variable (&AudioDevice::inputGain, "Decibel", "inputGain");
    c.variable (&AudioDevice::outputGain, "Decibel", "outputGain");
}

AudioDevice::AudioDevice()
{
    // Makes this device the parent of bufferSize and sampleRate, which their getChoices and
    // getNearestAvailable rely on to find the lists.
    qel::parentDeclaredMembers (*this);
    // Repeats the default declared above as "True"; the two have to change together.
    computeWaveformAndSpectrum.setValue (true, false);
}

} // namespace vimor
