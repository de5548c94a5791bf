// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace juce
{
class MidiMessageSequence;
class String;
} // namespace juce

namespace vimor
{
/**
    Reads the bytes of a Standard MIDI File into one sequence of events per track, stamped in
    seconds from the start of the file, in linear time.

    What the format allows is read: a header chunk longer than 6 bytes (the rest skipped), chunks
    of unknown types (skipped), bytes after the last track (ignored), running status, system-
    exclusive messages without their closing F7 or sent in packets (F0, then F7 continuation
    events: one message stamped at its first packet, closed with F7), F7 escape events (the
    messages they carry become events), and SMPTE divisions (-29 being 29.97 frames a second). A
    "RIFF" wrapper is looked through.

    Within one tick, note-offs come before note-ons; a note-on is paired with the next note-off of
    its note and channel, and a note-on that comes first gets a note-off of its own at that time.

    @code
    std::vector<std::unique_ptr<juce::MidiMessageSequence>> tracks;
    juce::String reason, warnings;
    if (! StandardMidiFileReader::read (data, size, tracks, reason, warnings))
        report ("not a midi file: " + reason);
    @endcode
*/
class StandardMidiFileReader
{
public:
    /** Reads size bytes at data into tracks (emptied first). False with the reason, a sentence,
        when the file is not one the format allows: no header chunk, a header of fewer than 6
        bytes, a format other than 0, 1 and 2, a format 0 file without exactly one track, a time
        division of no duration or an SMPTE rate the format does not name, or fewer tracks than
        the header announces (also when a chunk is cut short). A track that cannot be read to its
        end is kept up to the event that cannot be read, with one line per such track in warnings. */
    static bool read (const std::uint8_t* data, std::size_t size, std::vector<std::unique_ptr<juce::MidiMessageSequence>>& tracks, juce::String& reason, juce::String& warnings);
};

} // namespace vimor
