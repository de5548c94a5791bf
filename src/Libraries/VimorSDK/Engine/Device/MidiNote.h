// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/StringObject.h"

namespace vimor
{
/** The name of MIDI note n: its pitch class with sharps and the octave n / 12 − 2 ("C3" is 60). */
juce::String getMidiNoteName (int note);

/** A MIDI note by name, among the 128 note names. */
class MidiNote : public qel::StringWithChoices
{
    QEL_OBJECT (MidiNote, qel::StringWithChoices)

public:
    /** Empty, offering every note name. */
    MidiNote();
};

/**
    A range of MIDI notes from `from` to `to`. The choices of `to` start at the `from` note and
    those of `from` end at the `to` note, so the index of `to` counts from the `from` note.
*/
class MidiNoteRange : public qel::Object
{
    QEL_OBJECT (MidiNoteRange, qel::Object)

public:
    /** Declares from and to. */
    static void declareVariables (qel::DeclarationContext& c);

    /** From "A-1" (note 21) to "C7" (note 108). */
    MidiNoteRange();

    /** from = index of from's text among its choices; to = from + index of to's text among its
        choices (−1 for a text not among them). */
    void getRange (int& from, int& to) const;
    /** to − from + 1. */
    int getNoteCount() const;

    /** Keeps the other end's choices in step. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override { return true; }

    /** The lowest note. */
    qel::StringWithChoices from;
    /** The highest note. */
    qel::StringWithChoices to;

private:
    bool adjusting = false;
};

/** The phase of an envelope: noteOff, attack, decay, sustain, release. */
class ADSRState : public qel::Enumeration
{
    QEL_OBJECT (ADSRState, qel::Enumeration)

public:
    /** The phases, in order. */
    enum Value
    {
        noteOff = 0,
        attack,
        decay,
        sustain,
        release
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** noteOff. */
    ADSRState() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/** An attack, decay, sustain and release envelope. */
class ADSREnvelope : public qel::Object
{
    QEL_OBJECT (ADSREnvelope, qel::Object)

public:
    /** Declares attack (0.05), decay (0.2), sustainLevel (0.6, maximum 1) and release (0.3). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Attack 0.1, decay 0.2, sustain level 0.8, release 0.3 (a class-made envelope takes the
        declared defaults). */
    ADSREnvelope();

    /** The level t seconds into the state, not clamped: attack t / attack, decay
        t / decay × (sustain − 1) + 1, sustain the sustain level, release
        t / release × (0 − start) + start; 0 otherwise. A phase of length 0 gives its end
        value (1, the sustain level, 0). */
    float computeLevel (ADSRState::Value state, float t, float releaseStartLevel) const;

    /** The rise time. */
    qel::Seconds attack;
    /** The fall time to the sustain level. */
    qel::Seconds decay;
    /** The level held while the note is on. */
    qel::PositiveReal sustainLevel;
    /** The fall time after the note ends. */
    qel::Seconds release;
};

} // namespace vimor
