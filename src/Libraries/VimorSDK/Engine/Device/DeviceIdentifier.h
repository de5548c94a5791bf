// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace vimor
{
/**
    What a device is: the type name of the factory that opens it and, in subclasses, the device
    itself. Identifiers compare as objects do (same class, every variable equal), so a stored
    identifier finds its open device again.

    @code
    auto* id = new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files");
    id->toString();   // "Midi Files"
    @endcode
*/
class DeviceIdentifier : public qel::Object
{
    QEL_OBJECT (DeviceIdentifier, qel::Object)

public:
    /** Declares factory. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An identifier of no factory. */
    DeviceIdentifier();

    /** The identifier's text. */
    juce::String getFriendlyName() const override { return toString(); }

    /** The type name of the factory that opens the device. */
    qel::StringObject factory;
};

/** An identifier that is one text. */
class StringDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (StringDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares value. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Empty factory and value. */
    StringDeviceIdentifier();
    /** The given factory type name and value. */
    StringDeviceIdentifier (const juce::String& factoryName, const juce::String& text);

    /** The value. */
    juce::String toString() const override { return value.getValue(); }

    /** The device's name. */
    qel::StringObject value;
};

/** A device known by a remote network address; its text is the address's. */
class NetworkAddressDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (NetworkAddressDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares value. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An empty factory and a default address. */
    NetworkAddressDeviceIdentifier();

    /** The address's text, "<host>:<port>". */
    juce::String toString() const override { return value.toString(); }

    /** The device's address. */
    qel::NetworkAddress value;
};

/** An identifier that is a number, written "id " and the number. */
class PositiveIntegerDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (PositiveIntegerDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares value. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Number 0. */
    PositiveIntegerDeviceIdentifier();

    /** "id " and the value. */
    juce::String toString() const override;

    /** The device's number. */
    qel::PositiveInteger value;
};

/** An identifier of one channel of one board, both counted from 0. */
class BoardAndChannelDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (BoardAndChannelDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares board and channel. */
    static void declareVariables (qel::DeclarationContext& c);

    /** Board 0, channel 0. */
    BoardAndChannelDeviceIdentifier();

    /** "Board " + (board + 1) + " - channel " + (channel + 1). */
    juce::String toString() const override;

    /** The board, from 0. */
    qel::PositiveInteger board;
    /** The channel on the board, from 0. */
    qel::PositiveInteger channel;
};

/** An audio interface; its channel counts describe it but do not tell two interfaces apart. */
class AudioDeviceIdentifier : public DeviceIdentifier
{
    QEL_OBJECT (AudioDeviceIdentifier, DeviceIdentifier)

public:
    /** Declares numInputChannels and numOutputChannels, read-only. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No channels. */
    AudioDeviceIdentifier();

    /** As for any object, but the channel counts are not compared. */
    bool equals (const qel::Object& other) const override;

    /** The number of input channels. */
    qel::PositiveInteger numInputChannels;
    /** The number of output channels. */
    qel::PositiveInteger numOutputChannels;
};

} // namespace vimor
