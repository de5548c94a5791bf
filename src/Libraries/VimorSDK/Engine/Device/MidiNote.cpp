// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/MidiNote.h"

#include "Libraries/Framework/Object/TypedClass.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>

namespace vimor
{
// Names MIDI notes, keeps a note range whose two choice lists limit each other, and computes
// envelope levels. Ranges are stored as names and turned back into numbers by their position in a
// list, so the lists and the lookups must share one name format. MidiNoteRange::childChanged
// rebuilds the opposite list when an end changes, which getRange depends on. The envelope keeps no
// running state: the caller supplies phase, time and release level.
juce::String getMidiNoteName (int note)
{
    return juce::MidiMessage::getMidiNoteName (note, true, true, 3);
}

/** The names of notes first to last. */
static std::vector<juce::String> noteNames (int first, int last)
{
    std::vector<juce::String> names;
    for (int n = first; n <= last; ++n)
        names.push_back (getMidiNoteName (n));
    return names;
}

MidiNote::MidiNote()
{
    setClass (staticMetaClass);
    setChoices (noteNames (0, 127));
}

//==============================================================================
void MidiNoteRange::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiNoteRange::from, "StringWithChoices", "from");
    c.variable (&MidiNoteRange::to, "StringWithChoices", "to");
}

MidiNoteRange::MidiNoteRange()
{
    qel::parentDeclaredMembers (*this);
    // These lists already fit the ends set below. "C7" is entry 87 of a list starting at 21, so
    // getRange gives 21 and 21 + 87 = 108, a count of 88.
    from.setChoices (noteNames (0, 108));
    to.setChoices (noteNames (21, 127));
    from.setValue (getMidiNoteName (21), false);
    to.setValue (getMidiNoteName (108), false);
}

void MidiNoteRange::getRange (int& fromIndex, int& toIndex) const
{
    fromIndex = from.getSelectedIndex();
    toIndex = fromIndex + to.getSelectedIndex();
}

// The from index cancels out, leaving the index of to plus 1. A to text outside its choices has
// index -1 and so gives 0.
int MidiNoteRange::getNoteCount() const
{
    int a = 0, b = 0;
    getRange (a, b);
    return b - a + 1;
}

void MidiNoteRange::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (adjusting || (child != &from && child != &to))
        return;
    // Notes are found by name among all 128, so that copying the two ends in either order
    // leaves consistent lists.
    const auto all = noteNames (0, 127);
    // An unknown name yields 128, the end of the list, and the tests below then leave the other
    // end's choices alone.
    auto noteOf = [&all] (const juce::String& name) { return (int) (std::find (all.begin(), all.end(), name) - all.begin()); };
    // Replacing choices can report a change of the other end; the guard makes that nested call
    // return early.
    const juce::ScopedValueSetter<bool> guard (adjusting, true);
    if (child == &from)
    {
        // With from moved to "C3" (60), the list of to starts at 60, "C7" becomes entry 48, and
        // getRange still gives 60 + 48 = 108.
        if (const int note = noteOf (from.getValue()); note < 128)
            to.setChoices (noteNames (note, 127));
    }
    else if (const int note = noteOf (to.getValue()); note < 128)
        from.setChoices (noteNames (0, note));
}

//==============================================================================
void ADSRState::addValues (qel::EnumerationClass& cls)
{
    int value = 0;
    for (const char* name : { "noteOff", "attack", "decay", "sustain", "release" })
        cls.addValue (name, value++);
}

void ADSREnvelope::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ADSREnvelope::attack, "Seconds", "attack", { { "default", "0.05" } });
    c.variable (&ADSREnvelope::decay, "Seconds", "decay", { { "default", "0.2" } });
    c.variable (&ADSREnvelope::sustainLevel, "PositiveReal", "sustainLevel", { { "default", "0.6" }, { "maximum", "1.0" } });
    c.variable (&ADSREnvelope::release, "Seconds", "release", { { "default", "0.3" } });
}

ADSREnvelope::ADSREnvelope()
    : attack (0.1), decay (0.2), sustainLevel (0.8), release (0.3)
{
    qel::parentDeclaredMembers (*this);
}

float ADSREnvelope::computeLevel (ADSRState::Value state, float t, float releaseStartLevel) const
{
    switch (state)
    {
        // A phase of no length is at its end value.
        case ADSRState::attack: return attack.getValue() > 0.0 ? t / (float) attack.getValue() : 1.0f;
        case ADSRState::decay:
            // With decay 0.2 and sustain 0.8, t = 0.1 gives 0.5 × -0.2 + 1 = 0.9.
            return decay.getValue() > 0.0 ? t / (float) decay.getValue() * ((float) sustainLevel.getValue() - 1.0f) + 1.0f : (float) sustainLevel.getValue();
        case ADSRState::sustain: return (float) sustainLevel.getValue();
        // Falls from the level at release, not from the sustain level, so a note released during
        // its attack does not jump.
        case ADSRState::release: return release.getValue() > 0.0 ? t / (float) release.getValue() * (0.0f - releaseStartLevel) + releaseStartLevel : 0.0f;
        case ADSRState::noteOff:
        default: return 0.0f;
    }
}

} // namespace vimor
