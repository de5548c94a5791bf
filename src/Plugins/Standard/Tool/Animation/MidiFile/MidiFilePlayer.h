// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <set>

namespace juce
{
class MidiMessage;
} // namespace juce

namespace vimor
{
class MidiFileContent;
class MidiFilesControlDevice;

/**
    Plays ranges of a MidiFileContent into a MIDI-files device and keeps the notes it sent that are
    not released yet, so that a jump, a panic or new content can release them.

    @code
    MidiFilePlayer player;
    player.playRange (content, 0.0, 0.04, true, device);   // the events of [0, 0.04)
    player.playRange (content, 0.04, 0.0, true, device);   // backwards: releases what is held
    @endcode

    Each held note remembers the channel it was sent on, and its release goes to that channel:
    a note that trackToChannel moved to another channel is released where it sounds.
    The held notes point into the content: forget them before the content goes away.
*/
class MidiFilePlayer
{
public:
    /** Where the player's messages go; a null device receives nothing. */
    using Device = MidiFilesControlDevice;

    /** When to ≤ from, releases every held note. Otherwise sends, track by track and in time
        order, every event stamped in [from, to): a note-on (velocity above 0) becomes held, a
        note-off (or note-on of velocity 0) releases the held notes it is paired with or that have
        its note, channel and track. With trackToChannel, track t's events go to channel t + 1
        (tracks above 15 keep their channel). */
    void playRange (const MidiFileContent& content, double from, double to, bool trackToChannel, Device* device);

    /** Sends each held note's release (its paired note-off, else a note-on of velocity 0) on the
        channel the note was sent on, then forgets them. */
    void releaseHeldNotes (Device* device);

    /** Forgets the held notes without sending anything. */
    void forgetHeldNotes() noexcept { held.clear(); }

    /** The number of notes sent and not released. */
    size_t getNumHeldNotes() const noexcept { return held.size(); }

private:
    struct HeldNote
    {
        const void* noteOn; // the content's event holder
        int track;
        int channel; // where the note-on went
        bool operator<(const HeldNote& other) const noexcept;
    };

    std::set<HeldNote> held;

    static void send (const juce::MidiMessage& message, Device* device);
};

} // namespace vimor
