// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Audio/AudioSpectrumLinkSource.h"

#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

#include <cmath>

namespace vimor
{
// Turns one audio channel's spectrum into a single percentage for a link. findEngineAudioDevice,
// shared with AudioFunctionShape, reaches the device through the engine configuration and gives
// null when there is none of type AudioDevice. getValue picks the channel, lets extractor reduce
// its spectrum and stores the shaped result in outputValue. It returns that member's address, so
// the next call overwrites what the caller sees.
AudioDevice* findEngineAudioDevice (const qel::Object& element, bool output)
{
    auto* configuration = findEngineConfiguration (&element);
    if (configuration == nullptr)
        return nullptr;
    return dynamic_cast<AudioDevice*> (output ? configuration->getAudioOutputDevice() : configuration->getAudioInputDevice());
}

void AudioSpectrumLinkSource::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&AudioSpectrumLinkSource::outputValue, "Percentage", "outputValue");
    c.variable (&AudioSpectrumLinkSource::outputChannel, "Boolean", "outputChannel", { { "default", "False" } });
    c.variable (&AudioSpectrumLinkSource::channel, "BoundedPositiveInteger", "channel", { { "default", "{value=0, bound=0}" } });
    c.variable (&AudioSpectrumLinkSource::method, "AudioSpectrumExtractorMethod", "method", { { "default", "\"mean\"" } });
    c.variable (&AudioSpectrumLinkSource::exponent, "PositiveReal", "exponent", { { "default", "1.0" } });
    c.variable (&AudioSpectrumLinkSource::extractor, "AudioSpectrumExtractor", "extractor");
}

AudioSpectrumLinkSource::AudioSpectrumLinkSource()
{
    qel::parentDeclaredMembers (*this);
    // An exponent of 1 leaves the extracted value unchanged.
    exponent.setValue (1.0, false);
}

AudioSpectrumLinkSource::~AudioSpectrumLinkSource() = default;

qel::Class* AudioSpectrumLinkSource::getValueClass()
{
    return qel::classOf<qel::Percentage>();
}

const qel::Object* AudioSpectrumLinkSource::getValue (FrameInformation&)
{
    auto* device = findEngineAudioDevice (*this, outputChannel.getValue());
    const bool output = outputChannel.getValue();
    const int n = device == nullptr ? 0 : (output ? device->outputChannels.size() : device->inputChannels.size());
    // The bound is set even when n is 0, whereas AudioFunctionShape::fillBuffer then leaves it as
    // it was.
    channel.setBound ((std::uint64_t) n);
    const int index = channel.getValue();
    double v = 0.0;
    if (n > 0 && index < n)
    {
        auto* audioChannel = output ? device->outputChannels.get (index) : device->inputChannels.get (index);
        // Set on every call, since the device, side or index may have changed; the other branch
        // clears it.
        extractor.audioChannel.set (audioChannel, false);
        // An exponent above 1 lowers middle levels: 0.5 with exponent 2 gives 0.25.
        v = std::pow (extractor.extract ((AudioSpectrumExtractorMethod::Value) method.getValue()), exponent.getValue());
    }
    else
        extractor.audioChannel.set (nullptr, false);
    // NaN is replaced before the clamp, whose comparisons would let it through.
    outputValue.setValue (juce::jlimit (0.0, 1.0, std::isnan (v) ? 0.0 : v), true);
    return &outputValue;
}

// Values only flow from the device to the link, so nothing is sent back.
void AudioSpectrumLinkSource::sendValueToDevice (const qel::Object&) {}

void AudioSpectrumLinkSource::postUpdate (FrameInformation& frame)
{
    flagLinkHost (*this);
    LinkSource::postUpdate (frame);
}

} // namespace vimor
