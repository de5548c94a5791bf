// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/AudioInputChannelChoice.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Lets a setting name an audio input channel or a graphics window by text. The channel functions
// look the device up through the engine at each call, so the list and the index follow the
// device's current channels and nothing is cached. The stored value stays a name, which may match
// no present channel.
void AudioInputChannelChoice::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Audio-in Channel selector\"");
}

/** The input channels of the audio input device of object's engine, or null. */
static qel::OwnedVector<AudioDeviceChannel>* findInputChannels (const qel::Object* object)
{
    auto* engine = findEngine (object);
    // The cast also gives null for a configured device that is not an audio device.
    auto* device = engine != nullptr ? dynamic_cast<AudioDevice*> (engine->configuration.audioInput.getDevicePointer()) : nullptr;
    return device != nullptr ? &device->inputChannels : nullptr;
}

void AudioInputChannelChoice::getChoices (std::vector<juce::String>& choices) const
{
    if (auto* channels = findInputChannels (this))
        for (int i = 0; i < channels->size(); ++i)
            choices.push_back (channels->get (i)->getName());
}

int AudioInputChannelChoice::getSelectedChannelIndex() const
{
    // When several channels share a name, the first one wins.
    if (auto* channels = findInputChannels (this))
        for (int i = 0; i < channels->size(); ++i)
            if (channels->get (i)->getName() == getValue())
                return i;
    return -1;
}

//==============================================================================
void GraphicsWindowChoice::getChoices (std::vector<juce::String>& choices) const
{
    choices.push_back ("<No Output>");
    // The engine configuration's graphics windows join the list when it holds them.
}

bool GraphicsWindowChoice::isNoOutput() const
{
    // A value that was not set counts as no output, just like the explicit entry.
    return getValue().isEmpty() || getValue() == "<No Output>";
}

} // namespace vimor
