// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/MidiLinkSources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

#include <cmath>

namespace vimor
{
namespace
{
/** The MIDI identifier of a note on or off message, else null; velocity receives its value. */
const MidiControllerIdentifier* findNoteEvent (ControlEventMessage& message, int& velocity)
{
    // Null for an event that is not MIDI. On both null returns velocity keeps the caller's number,
    // so the result has to be looked at first.
    auto* id = dynamic_cast<const MidiControllerIdentifier*> (message.controllerIdentifier.get());
    if (id == nullptr)
        return nullptr;
    const auto kind = id->kind.getValue();
    if (kind != MidiMessageKind::noteOn && kind != MidiMessageKind::noteOff)
        return nullptr;
    auto* number = qel::dynamicCast<qel::Number> (message.value.get());
    // A fraction is cut off, and a value that is missing or not a number counts as velocity 0.
    velocity = number != nullptr ? (int) number->getRealValue() : 0;
    return id;
}

bool channelAccepted (const qel::Option<qel::PositiveInteger>& midiChannel, const MidiControllerIdentifier& id)
{
    // With the option off or without a value, each channel passes; with it set to 3, only events
    // of channel 3 do.
    return ! midiChannel.isEnabled() || midiChannel.get() == nullptr || midiChannel.get()->getValue() == id.channel.getValue();
}

// Shared by the note and rythm sources, so both show the same three read-only outputs under the
// same names and in the same order.
void declareEnvelopeOutputs (qel::DeclarationContext& c, auto valueMember, auto positionMember, auto velocityMember)
{
    c.readOnlyVariable (valueMember, "Percentage", "value");
    c.readOnlyVariable (positionMember, "Seconds", "position");
    c.readOnlyVariable (velocityMember, "Percentage", "velocity");
}
} // namespace

//==============================================================================
void MidiEnvelopePlayer::noteOn (int noteVelocity)
{
    // A new note restarts the envelope from the attack even while an earlier one still sounds. The
    // value output is not touched here and follows at the next advance. Velocity 100 is stored as
    // 100 / 127, about 0.79.
    position->setValue (0.0, true);
    releaseLevel = 0.0;
    envelopeState = ADSRState::attack;
    velocity->setValue (juce::jlimit (0.0, 1.0, noteVelocity / 127.0), true);
}

void MidiEnvelopePlayer::noteOff (const ADSREnvelope& envelope)
{
    // The release starts from the envelope's own level, so value stays continuous whatever the
    // velocity.
    releaseLevel = juce::jlimit (0.0f, 1.0f, envelope.computeLevel ((ADSRState::Value) envelopeState, (float) position->getValue(), (float) releaseLevel));
    // Position may go to 0 only now, because the level above depends on the time reached in the
    // state that is ending.
    position->setValue (0.0, true);
    envelopeState = ADSRState::release;
}

// Moves the envelope on by one frame and then recomputes value from it. Time beyond a stage's end
// is dropped: with an attack of 0.05 s, position 0.04 and a frame of 0.02 s, 0.06 is past the end
// and decay starts at 0. If decay is 0 as well, the same call goes straight on to sustain.
void MidiEnvelopePlayer::advance (const ADSREnvelope& envelope, double deltaTime)
{
    if (envelopeState != ADSRState::noteOff)
    {
        double t = position->getValue() + deltaTime;
        if (envelopeState == ADSRState::attack || envelopeState == ADSRState::decay)
        {
            if (envelopeState == ADSRState::attack && t >= envelope.attack.getValue())
            {
                t = 0.0;
                envelopeState = ADSRState::decay;
            }
            if (envelopeState == ADSRState::decay && t >= envelope.decay.getValue())
            {
                t = 0.0;
                envelopeState = ADSRState::sustain;
            }
        }
        else if (envelopeState == ADSRState::release && t >= envelope.release.getValue())
        {
            t = 0.0;
            envelopeState = ADSRState::noteOff;
            // Velocity goes to 0 before the product below is formed, so value ends at exactly 0
            // whatever level the envelope gives.
            velocity->setValue (0.0, true);
        }
        position->setValue (t, true);
    }
    // Runs in the silent state too, so value is rewritten on each call. A level of 0.5 at velocity
    // 0.8 gives 0.4.
    const float level = envelope.computeLevel ((ADSRState::Value) envelopeState, (float) position->getValue(), (float) releaseLevel);
    value->setValue (juce::jlimit (0.0, 1.0, (double) level * velocity->getValue()), true);
}

void MidiEnvelopePlayer::reset()
{
    // Cuts the note without a release: the outputs go to 0 here and do not wait for the next
    // advance.
    envelopeState = ADSRState::noteOff;
    releaseLevel = 0.0;
    position->setValue (0.0, true);
    velocity->setValue (0.0, true);
    value->setValue (0.0, true);
}

//==============================================================================
MidiEnvelopeDeviceLinkSource::MidiEnvelopeDeviceLinkSource()
{
    // The player writes straight into this source's own outputs. It uses these pointers without a
    // null test, so they must be set before its first call.
    player.value = &value;
    player.position = &position;
    player.velocity = &velocity;
}

qel::Class* MidiEnvelopeDeviceLinkSource::getValueClass()
{
    return qel::classOf<qel::Percentage>();
}

const qel::Object* MidiEnvelopeDeviceLinkSource::getValue (FrameInformation&)
{
    // The same member is returned each time and stays owned by the source; postUpdate has already
    // brought it up to date, so the frame is not needed.
    return &value;
}

void MidiEnvelopeDeviceLinkSource::sendValueToDevice (const qel::Object&) {}

void MidiEnvelopeDeviceLinkSource::postUpdate (FrameInformation& frame)
{
    // getEnvelope supplies the envelope to play, which lets one frame step serve sources that keep
    // theirs under different names.
    player.advance (getEnvelope(), frame.getDeltaTime());
    // Flagged on each frame and not only on a message, because the envelope keeps moving between
    // messages.
    flagLinkHost (*this);
    DeviceLinkSource::postUpdate (frame);
}

void MidiEnvelopeDeviceLinkSource::deactivate()
{
    // A note still sounding is cut here, so the source is silent when it is activated again.
    player.reset();
    DeviceLinkSource::deactivate();
}

//==============================================================================
void MidiNoteASDRDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    using T = MidiNoteASDRDeviceLinkSource;
    declareEnvelopeOutputs (c, &T::value, &T::position, &T::velocity);
    c.variable (&T::note, "MidiNote", "note", { { "default", "\"C0\"" } });
    c.variable (&T::midiChannel, "Option(PositiveInteger)", "midiChannel");
    c.variable (&T::noteEnvelope, "ADSREnvelope", "noteEnvelope");
}

MidiNoteASDRDeviceLinkSource::MidiNoteASDRDeviceLinkSource()
{
    // The parent is set by hand for the inherited outputs and the own settings alike, so a new
    // declared member has to be added to this list as well.
    for (auto* member : std::initializer_list<qel::Object*> { &value, &position, &velocity, &note, &midiChannel, &noteEnvelope })
        member->setParent (this);
    // The start value comes from note number 24, while declareVariables states the default as the
    // text "C0"; a change to one needs the other.
    note.setValue (getMidiNoteName (24), false);
}

bool MidiNoteASDRDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    int velocityValue = 0;
    auto* id = findNoteEvent (message, velocityValue);
    // The event carries its note number in controller, which is compared with the selected index,
    // so entry i of the note list has to stand for note i.
    return id != nullptr && channelAccepted (midiChannel, *id) && id->controller.getValue() == note.getSelectedIndex();
}

void MidiNoteASDRDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (! matchesMessage (message))
        return;
    int velocityValue = 0;
    // matchesMessage has already found the identifier in this same message, so id is not null here
    // and is used without a test.
    auto* id = findNoteEvent (message, velocityValue);
    if (id->kind.getValue() == MidiMessageKind::noteOn)
        player.noteOn (velocityValue);
    else
        player.noteOff (noteEnvelope);
}

bool MidiNoteASDRDeviceLinkSource::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // value stays declared, so links can read it, but it is not shown as a setting; the base class
    // decides on the other variables.
    return variable != &value && DeviceLinkSource::isVariableVisible (variable, declarator);
}

//==============================================================================
void MidiRythmADSRDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    using T = MidiRythmADSRDeviceLinkSource;
    declareEnvelopeOutputs (c, &T::value, &T::position, &T::velocity);
    c.variable (&T::channel, "StrictlyPositiveInteger", "channel", { { "default", "1" }, { "maximum", "16" } });
    c.variable (&T::enveloppe, "ADSREnvelope", "enveloppe");
}

MidiRythmADSRDeviceLinkSource::MidiRythmADSRDeviceLinkSource()
{
    for (auto* member : std::initializer_list<qel::Object*> { &value, &position, &velocity, &channel, &enveloppe })
        member->setParent (this);
    channel.setValue (1);
}

bool MidiRythmADSRDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    int velocityValue = 0;
    auto* id = findNoteEvent (message, velocityValue);
    if (id == nullptr || id->channel.getValue() != channel.getValue())
        return false;
    // One voice, last note wins: a note on of the channel is accepted whatever its key, a note off
    // only for the key started last. After on 60, on 62, the off of 60 is ignored and the off of
    // 62 starts the release.
    return id->kind.getValue() == MidiMessageKind::noteOn || id->controller.getValue() == lastNote;
}

void MidiRythmADSRDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (! matchesMessage (message))
        return;
    int velocityValue = 0;
    auto* id = findNoteEvent (message, velocityValue);
    if (id->kind.getValue() == MidiMessageKind::noteOn)
    {
        player.noteOn (velocityValue);
        // Remembered so that matchesMessage lets this key's note off through later.
        lastNote = (int) id->controller.getValue();
    }
    else
        player.noteOff (enveloppe);
}

//==============================================================================
void MidiNoteRangeDeviceLinkSource::declareVariables (qel::DeclarationContext& c)
{
    using T = MidiNoteRangeDeviceLinkSource;
    c.readOnlyVariable (&T::value, "Percentage", "value");
    c.variable (&T::hold, "Boolean", "hold");
    c.variable (&T::useNoteVelocity, "Boolean", "useNoteVelocity");
    c.variable (&T::includeNotesOutOfRange, "Boolean", "includeNotesOutOfRange");
    c.variable (&T::notesAboveRangeEqualZero, "Boolean", "notesAboveRangeEqualZero");
    c.variable (&T::lowerController, "PositiveInteger", "lowerController");
    c.variable (&T::higherController, "PositiveInteger", "higherController");
    c.variable (&T::midiChannel, "Option(PositiveInteger)", "midiChannel");
}

MidiNoteRangeDeviceLinkSource::MidiNoteRangeDeviceLinkSource()
{
    qel::parentDeclaredMembers (*this);
}

qel::Class* MidiNoteRangeDeviceLinkSource::getValueClass()
{
    return qel::classOf<qel::Percentage>();
}

const qel::Object* MidiNoteRangeDeviceLinkSource::getValue (FrameInformation&)
{
    return &value;
}

void MidiNoteRangeDeviceLinkSource::sendValueToDevice (const qel::Object&) {}

bool MidiNoteRangeDeviceLinkSource::matchesMessage (ControlEventMessage& message)
{
    int velocityValue = 0;
    auto* id = findNoteEvent (message, velocityValue);
    if (id == nullptr || ! channelAccepted (midiChannel, *id))
        return false;
    const auto n = id->controller.getValue();
    // Both bounds belong to the range: 48 to 60 accepts 48 and 60 and refuses 61, unless notes out
    // of range are included.
    return includeNotesOutOfRange.getValue() || (lowerController.getValue() <= n && n <= higherController.getValue());
}

void MidiNoteRangeDeviceLinkSource::processMessage (ControlEventMessage& message)
{
    if (! matchesMessage (message))
        return;
    int velocityValue = 0;
    auto* id = findNoteEvent (message, velocityValue);
    const bool on = id->kind.getValue() == MidiMessageKind::noteOn;
    const int note = (int) id->controller.getValue();
    // Held notes are kept by number, so a key struck again replaces its velocity and is not
    // counted twice; the note off of a key not held changes nothing.
    if (on)
        heldNotes[note] = velocityValue;
    else
        heldNotes.erase (note);

    const double lower = (double) lowerController.getValue(), higher = (double) higherController.getValue();
    const double difference = higher - lower;
    // At least 1, so equal bounds do not divide by zero: with both at 60, note 60 gives 0 / 1 = 0.
    const double divisor = difference > 1.0 ? difference : 1.0;
    double sum = 0.0, total = 0.0;
    for (const auto& [n, v] : heldNotes)
    {
        double h = 0.0;
        // The position within the range: with bounds 48 and 72, note 60 gives 12 / 24 = 0.5. A
        // note below the range is clamped to 0, and one above it gives 1, or 0 when
        // notesAboveRangeEqualZero is set.
        if (n <= higher)
            h = juce::jlimit (0.0, 1.0, (n - lower) / divisor);
        else
            h = notesAboveRangeEqualZero.getValue() ? 0.0 : 1.0;
        // With bounds 48 and 72, note 54 at velocity 100 and note 66 at velocity 50 lie at 0.25
        // and 0.75. Weighted by velocity they give (25 + 37.5) / 150, about 0.42; without velocity
        // the plain mean is 0.5.
        sum += useNoteVelocity.getValue() ? h * v : h;
        total += v;
    }
    if (useNoteVelocity.getValue())
    {
        // The total is 0 when no key is held or all velocities are 0; sum is 0 then too and is
        // left as it is.
        if (total != 0.0)
            sum /= total;
    }
    else if (! heldNotes.empty())
        sum /= (double) heldNotes.size();
    if (std::isfinite (sum))
        value.setValue (juce::jlimit (0.0, 1.0, sum), true);
    // With hold on, a note off still recomputes value but does not flag the link host.
    if (on || ! hold.getValue())
        flagLinkHost (*this);
}

void MidiNoteRangeDeviceLinkSource::childChanged (qel::Object* child, qel::Object* origin)
{
    // Keeps lower <= higher by moving the bound that was not edited: with 60 to 72, setting higher
    // to 50 pulls lower down to 50. The coupling flag stops that inner setValue from starting a
    // second correction if it leads back here.
    if (! coupling && (child == &lowerController || child == &higherController))
    {
        const juce::ScopedValueSetter<bool> guard (coupling, true);
        if (child == &higherController && lowerController.getValue() > higherController.getValue())
            lowerController.setValue (higherController.getValue());
        else if (child == &lowerController && higherController.getValue() < lowerController.getValue())
            higherController.setValue (lowerController.getValue());
    }
    DeviceLinkSource::childChanged (child, origin);
}

void MidiNoteRangeDeviceLinkSource::deactivate()
{
    value.setValue (0.0, true);
    // The note off of a key still down may not arrive while the source is inactive, and the key
    // would then count in later averages.
    heldNotes.clear();
    DeviceLinkSource::deactivate();
}

bool MidiNoteRangeDeviceLinkSource::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The computed value is hidden from the settings, as in the note source above, while the
    // remaining variables follow the base class.
    return variable != &value && DeviceLinkSource::isVariableVisible (variable, declarator);
}

} // namespace vimor
