// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/MidiNote.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

#include <map>

namespace vimor
{
/**
    An envelope played by notes: a note on starts the attack at the note's velocity, a note off
    the release from the envelope's level at that moment; every frame advances the phase and
    sets value = level × velocity. The link is flagged every frame.
*/
class MidiEnvelopePlayer
{
public:
    /** Starts the attack at velocity (0 to 127). */
    void noteOn (int velocity);
    /** Starts the release from the level the envelope has now. */
    void noteOff (const ADSREnvelope& envelope);
    /** Advances the phase by deltaTime seconds and sets value. */
    void advance (const ADSREnvelope& envelope, double deltaTime);
    /** Back to silence. */
    void reset();

    qel::Percentage* value = nullptr;
    qel::Seconds* position = nullptr;
    qel::Percentage* velocity = nullptr;
    int envelopeState = ADSRState::noteOff;
    double releaseLevel = 0.0;
};

/**
    A link source whose output is an envelope played by notes: value, position and velocity, which
    the player advances every frame. The class says which notes play it and which envelope.
*/
class MidiEnvelopeDeviceLinkSource : public DeviceLinkSource
{
public:
    /** Percentage. */
    qel::Class* getValueClass() override;
    /** value. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Nothing. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Advances the envelope, flags the link, then the element's update. */
    void postUpdate (FrameInformation& frame) override;
    /** Silence. */
    void deactivate() override;

    /** The output. */
    qel::Percentage value;
    /** Time spent in the current phase. */
    qel::Seconds position;
    /** The last note on's velocity over 127. */
    qel::Percentage velocity;

protected:
    /** Silent. */
    MidiEnvelopeDeviceLinkSource();
    /** The envelope played. */
    virtual const ADSREnvelope& getEnvelope() const = 0;

    MidiEnvelopePlayer player;
};

/** The envelope of one note: its note on attacks, its note off releases. */
class MidiNoteASDRDeviceLinkSource : public MidiEnvelopeDeviceLinkSource
{
    /** Declares value, position, velocity (read-only), note, midiChannel and noteEnvelope. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiNoteASDRDeviceLinkSource, DeviceLinkSource);
    /** Silent, following C0. */
    MidiNoteASDRDeviceLinkSource();

    /** A note on or off of the note, on midiChannel when it is set. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** A note on attacks, a note off releases. */
    void processMessage (ControlEventMessage& message) override;
    /** value is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The note followed. */
    MidiNote note;
    /** When enabled, the only channel listened to. */
    qel::Option<qel::PositiveInteger> midiChannel;
    /** The envelope. */
    ADSREnvelope noteEnvelope;

private:
    const ADSREnvelope& getEnvelope() const override { return noteEnvelope; }
};

/** The envelope of any note of a channel: every note on attacks, the note off of the last note
    struck releases. */
class MidiRythmADSRDeviceLinkSource : public MidiEnvelopeDeviceLinkSource
{
    /** Declares value, position, velocity (read-only), channel and enveloppe. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiRythmADSRDeviceLinkSource, DeviceLinkSource);
    /** Silent, channel 1. */
    MidiRythmADSRDeviceLinkSource();

    /** Any note on of the channel; a note off only of the last note struck. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** A note on attacks, a note off releases. */
    void processMessage (ControlEventMessage& message) override;

    /** The channel listened to, 1 to 16. */
    qel::StrictlyPositiveInteger channel;
    /** The envelope. */
    ADSREnvelope enveloppe;

private:
    const ADSREnvelope& getEnvelope() const override { return enveloppe; }

    int lastNote = -1;
};

/**
    Where the held notes lie in the range lowerController to higherController: each note counts
    (n − lower) / (higher − lower), clamped to 0..1 (a note above counts 1, or 0 with
    notesAboveRangeEqualZero); value is their mean, weighted by velocity with useNoteVelocity.
*/
class MidiNoteRangeDeviceLinkSource : public DeviceLinkSource
{
    /** Declares value (read-only), hold, useNoteVelocity, includeNotesOutOfRange,
        notesAboveRangeEqualZero, lowerController, higherController and midiChannel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiNoteRangeDeviceLinkSource, DeviceLinkSource);
    /** No note held, range 0 to 0. */
    MidiNoteRangeDeviceLinkSource();

    /** Percentage. */
    qel::Class* getValueClass() override;
    /** value. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Nothing. */
    void sendValueToDevice (const qel::Object& value) override;
    /** A note on or off in the range (any note with includeNotesOutOfRange), on midiChannel when
        it is set. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** Updates the held notes and value; flags the link except on a note off under hold. */
    void processMessage (ControlEventMessage& message) override;
    /** Keeps lowerController <= higherController, then the element's reactions. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** value 0, no note held. */
    void deactivate() override;
    /** value is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The output. */
    qel::Percentage value;
    /** Note offs leave the link unflagged. */
    qel::Boolean hold;
    /** Weight the notes by velocity. */
    qel::Boolean useNoteVelocity;
    /** Accept notes outside the range. */
    qel::Boolean includeNotesOutOfRange;
    /** A note above the range counts 0 instead of 1. */
    qel::Boolean notesAboveRangeEqualZero;
    /** The lowest note of the range. */
    qel::PositiveInteger lowerController;
    /** The highest note of the range. */
    qel::PositiveInteger higherController;
    /** When enabled, the only channel listened to. */
    qel::Option<qel::PositiveInteger> midiChannel;

private:
    std::map<int, int> heldNotes;
    bool coupling = false;
};

} // namespace vimor
