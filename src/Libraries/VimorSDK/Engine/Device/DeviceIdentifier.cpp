// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Exposes the fields of the device identifiers as named variables, so that generic object code can
// reach them by index, as AudioDeviceIdentifier::equals does. The default constructors finish by
// passing the object to qel::parentDeclaredMembers, at which point its fields are already
// constructed. A new field therefore needs its own line in declareVariables to take part in
// index-based comparison.
void DeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DeviceIdentifier::factory, "String", "factory");
}

DeviceIdentifier::DeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void StringDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StringDeviceIdentifier::value, "String", "value");
}

StringDeviceIdentifier::StringDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

// Delegates to the default constructor first, so both fields are declared and parented before they
// receive their values.
StringDeviceIdentifier::StringDeviceIdentifier (const juce::String& factoryName, const juce::String& text)
    : StringDeviceIdentifier()
{
    factory.setValue (factoryName, false);
    value.setValue (text, false);
}

void NetworkAddressDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NetworkAddressDeviceIdentifier::value, "NetworkAddress", "value");
}

NetworkAddressDeviceIdentifier::NetworkAddressDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PositiveIntegerDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PositiveIntegerDeviceIdentifier::value, "PositiveInteger", "value");
}

PositiveIntegerDeviceIdentifier::PositiveIntegerDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String PositiveIntegerDeviceIdentifier::toString() const
{
    // The number is shown as stored, without the shift to 1 used for boards and channels: value 0
    // reads "id 0".
    return "id " + juce::String (value.getValue());
}

//==============================================================================
void BoardAndChannelDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoardAndChannelDeviceIdentifier::board, "PositiveInteger", "board");
    c.variable (&BoardAndChannelDeviceIdentifier::channel, "PositiveInteger", "channel");
}

BoardAndChannelDeviceIdentifier::BoardAndChannelDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

juce::String BoardAndChannelDeviceIdentifier::toString() const
{
    // Stored numbers start at 0 and shown ones at 1: board 0, channel 3 reads "Board 1 - channel
    // 4".
    return "Board " + juce::String (board.getValue() + 1) + " - channel " + juce::String (channel.getValue() + 1);
}

//==============================================================================
void AudioDeviceIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&AudioDeviceIdentifier::numInputChannels, "PositiveInteger", "numInputChannels");
    c.readOnlyVariable (&AudioDeviceIdentifier::numOutputChannels, "PositiveInteger", "numOutputChannels");
}

AudioDeviceIdentifier::AudioDeviceIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

bool AudioDeviceIdentifier::equals (const qel::Object& other) const
{
    if (&other == this)
        return true;
    if (getClass() != other.getClass())
        return false;
    // Both objects have the same class here, so index i means the same variable on either side.
    for (int i = 0; i < getNumVariables(); ++i)
    {
        auto* a = getVariable (i);
        auto* b = other.getVariable (i);
        // The counts are recognised by address, not by name. Identifiers with 2 and 8 inputs are
        // equal if their other variables match.
        if (a == &numInputChannels || a == &numOutputChannels)
            continue;
        // Two missing variables count as equal, and one missing variable makes the objects differ.
        if (a == nullptr || b == nullptr ? a != b : ! a->equals (*b))
            return false;
    }
    return true;
}

} // namespace vimor
