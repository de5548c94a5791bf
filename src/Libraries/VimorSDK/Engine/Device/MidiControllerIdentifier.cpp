// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"

namespace vimor
{
// Identifies a MIDI controller by kind, channel and number, and derives its value class and its
// display text from the kind. The addValues methods number the names by position, so each list
// must keep the order of the matching enum in the header. A name out of place would silently label
// another value.
void MidiMessageKind::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    for (const char* name : { "controlChange", "noteOn", "noteOff", "note", "aftertouch", "pitchBend", "programChange", "channelPressure", "realTime",
                              "realTimeStart", "realTimeStop", "realTimeContinue", "machineControlCommand" })
        cls.addValue (name, value++);
}

void MidiRealTimeMessageKind::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    // Value 2 is named "continue", but its enumerator is continueMessage because continue is a C++
    // keyword.
    for (const char* name : { "clock", "start", "continue", "stop", "activeSense" })
        cls.addValue (name, value++);
}

void MidiMachineControlCommand::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    for (const char* name : { "stop", "play", "deferredPlay", "fastforward", "rewind", "recordStart", "recordStop", "pause" })
        cls.addValue (name, value++);
}

//==============================================================================
void MidiControllerIdentifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiControllerIdentifier::kind, "MidiMessageKind", "kind");
    c.variable (&MidiControllerIdentifier::channel, "PositiveInteger", "channel", { { "maximum", "16" } });
    c.variable (&MidiControllerIdentifier::controller, "PositiveInteger", "controller");
}

MidiControllerIdentifier::MidiControllerIdentifier()
{
    qel::parentDeclaredMembers (*this);
}

// Delegates first, so the members have their parent before the values are set.
MidiControllerIdentifier::MidiControllerIdentifier (MidiMessageKind::Value newKind, int newChannel, int newController)
    : MidiControllerIdentifier()
{
    kind.setValue (newKind);
    channel.setValue (newChannel, false);
    controller.setValue (newController, false);
}

// Has to agree with the values that MidiControlDevice queues for each kind: note carries a
// Boolean, while noteOn and noteOff carry the 7-bit velocity.
qel::Class* MidiControllerIdentifier::getValueClass() const
{
    switch ((MidiMessageKind::Value) kind.getValue())
    {
        case MidiMessageKind::note:
            return qel::classOf<qel::Boolean>();
        case MidiMessageKind::pitchBend:
            return qel::classOf<qel::PositiveInteger14Bits>();
        case MidiMessageKind::realTime:
            return qel::classOf<MidiRealTimeMessageKind>();
        case MidiMessageKind::realTimeStart:
        case MidiMessageKind::realTimeStop:
        case MidiMessageKind::realTimeContinue:
            return qel::classOf<qel::Trigger>();
        case MidiMessageKind::machineControlCommand:
            return qel::classOf<MidiMachineControlCommand>();
        case MidiMessageKind::controlChange:
        case MidiMessageKind::noteOn:
        case MidiMessageKind::noteOff:
        case MidiMessageKind::aftertouch:
        case MidiMessageKind::programChange:
        case MidiMessageKind::channelPressure:
        default:
            return qel::classOf<qel::PositiveInteger7Bits>();
    }
}

juce::String MidiControllerIdentifier::toString() const
{
    const auto k = kind.getValue();
    // Relies on the enum order: realTime and everything after it are system kinds without a
    // channel. A channel kind added behind realTime would lose its channel and number in the text.
    if (k >= MidiMessageKind::realTime)
        return kind.toString();
    const auto prefix = "Channel " + juce::String (channel.getValue()) + " - " + kind.toString();
    // Only program changes drop the number. Pitch bend and channel pressure keep their 0, as in
    // "Channel 1 - pitchBend 0".
    if (k == MidiMessageKind::programChange)
        return prefix;
    return prefix + " " + juce::String (controller.getValue());
}

} // namespace vimor
