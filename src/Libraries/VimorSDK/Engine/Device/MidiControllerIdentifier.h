// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"

namespace vimor
{
/** The kind of a MIDI message, as a controller of a MIDI device sees it. */
class MidiMessageKind : public qel::Enumeration
{
    QEL_OBJECT (MidiMessageKind, qel::Enumeration)

public:
    /** The kinds, in order. */
    enum Value
    {
        controlChange = 0,
        noteOn,
        noteOff,
        note,
        aftertouch,
        pitchBend,
        programChange,
        channelPressure,
        realTime,
        realTimeStart,
        realTimeStop,
        realTimeContinue,
        machineControlCommand
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** controlChange. */
    MidiMessageKind() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/** A system real-time message: clock, start, continue, stop, activeSense. */
class MidiRealTimeMessageKind : public qel::Enumeration
{
    QEL_OBJECT (MidiRealTimeMessageKind, qel::Enumeration)

public:
    /** The kinds, in order. */
    enum Value
    {
        clock = 0,
        start,
        continueMessage,
        stop,
        activeSense
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** clock. */
    MidiRealTimeMessageKind() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/** A MIDI machine control command. */
class MidiMachineControlCommand : public qel::Enumeration
{
    QEL_OBJECT (MidiMachineControlCommand, qel::Enumeration)

public:
    /** The commands, in order. */
    enum Value
    {
        stop = 0,
        play,
        deferredPlay,
        fastforward,
        rewind,
        recordStart,
        recordStop,
        pause
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** stop. */
    MidiMachineControlCommand() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/**
    One controller of a MIDI device: the message kind, the channel (1 to 16, 0 for system
    messages) and the controller or note number (0 where the message has none).

    @code
    id.toString();   // "Channel 1 - controlChange 7"
    @endcode
*/
class MidiControllerIdentifier : public ControllerIdentifier
{
    QEL_OBJECT (MidiControllerIdentifier, ControllerIdentifier)

public:
    /** Declares kind, channel (maximum 16) and controller. */
    static void declareVariables (qel::DeclarationContext& c);

    /** controlChange, channel 0, controller 0. */
    MidiControllerIdentifier();
    /** The given kind, channel and controller. */
    MidiControllerIdentifier (MidiMessageKind::Value kind, int channel, int controller);

    /** The value class of the kind. */
    qel::Class* getValueClass() const override;
    /** The kind alone for system kinds; "Channel c - kind" for program changes; else
        "Channel c - kind n". */
    juce::String toString() const override;

    /** The message kind. */
    MidiMessageKind kind;
    /** The channel, 1 to 16, or 0. */
    qel::PositiveInteger channel;
    /** The controller or note number. */
    qel::PositiveInteger controller;
};

} // namespace vimor
