// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/StandardMidiFileReader.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <optional>

namespace vimor
{
namespace standardMidiFile
{
std::uint32_t bigEndian32 (const std::uint8_t* p)
{
    return (std::uint32_t (p[0]) << 24) | (std::uint32_t (p[1]) << 16) | (std::uint32_t (p[2]) << 8) | p[3];
}

std::uint16_t bigEndian16 (const std::uint8_t* p)
{
    return (std::uint16_t) ((p[0] << 8) | p[1]);
}

bool isChunk (const std::uint8_t* p, const char* type)
{
    return std::equal (p, p + 4, reinterpret_cast<const std::uint8_t*> (type));
}

/** One event of a track being read, its time still in ticks. */
struct Event
{
    std::uint64_t tick = 0;
    juce::MidiMessage message;
    /** The system-exclusive bytes gathered for this event, or -1: packets arrive after it. */
    int sysex = -1;
    /** The event holding this note-on's note-off, or -1. */
    std::int64_t noteOff = -1;
};

/** A tempo change: the tick, and seconds per quarter note from there on. */
struct Tempo
{
    std::uint64_t tick;
    double secondsPerQuarter;
};

/** The number of data bytes after status, or -1 for a status a file may not hold. */
int dataBytesAfter (std::uint8_t status)
{
    if (status < 0xf0)
        return (status & 0xe0) == 0xc0 ? 1 : 2;
    switch (status)
    {
        case 0xf1:
        case 0xf3:
            return 1;
        case 0xf2:
            return 2;
        case 0xf6:
        case 0xf8:
        case 0xfa:
        case 0xfb:
        case 0xfc:
        case 0xfe:
            return 0;
        default:
            return -1;
    }
}

/** Reads the tracks' events from one track chunk. */
class TrackParser
{
public:
    TrackParser (const std::uint8_t* begin, std::size_t size) : data (begin), end (begin + size)
    {
        // Events of four bytes (a delta and a three-byte message) are the common case.
        events.reserve (size / 4 + 1);
    }

    /** Reads every event; the reason for stopping early, or null at the chunk's end. */
    const char* parse()
    {
        std::uint64_t tick = 0;
        std::uint8_t runningStatus = 0;
        while (position < end)
        {
            eventStart = position;
            const auto delta = readVariableLength();
            if (! delta.has_value())
                return "a delta time runs past the end of the track or beyond four bytes";
            tick += *delta;
            if (position >= end)
                return "an event is missing after its delta time";
            std::uint8_t status = *position;
            if (status < 0x80)
            {
                // Running status: the data bytes follow the delta time directly.
                if (runningStatus == 0)
                    return "a data byte comes without a status before it";
                status = runningStatus;
            }
            else
                ++position;

            if (status == 0xff)
            {
                const auto* start = position - 1;
                if (position >= end)
                    return "a meta event ends before its type";
                ++position;
                const auto length = readVariableLength();
                if (! length.has_value() || *length > (std::uint64_t) (end - position))
                    return "a meta event runs past the end of the track";
                position += *length;
                add (tick, juce::MidiMessage (start, (int) (position - start)));
            }
            else if (status == 0xf0 || status == 0xf7)
            {
                const auto length = readVariableLength();
                if (! length.has_value() || *length > (std::uint64_t) (end - position))
                    return "a system-exclusive event runs past the end of the track";
                const auto* bytes = position;
                position += *length;
                if (status == 0xf0)
                    beginSysex (tick, bytes, (std::size_t) *length);
                else
                    escape (tick, bytes, (std::size_t) *length);
            }
            else
            {
                const int count = dataBytesAfter (status);
                if (count < 0)
                    return "a status byte is one the format does not define";
                if (count > end - position)
                    return "a message runs past the end of the track";
                std::uint8_t bytes[3] = { status, 0, 0 };
                for (int i = 0; i < count; ++i)
                {
                    if (position[i] >= 0x80)
                        return "a status byte stands where a data byte belongs";
                    bytes[1 + i] = position[i];
                }
                position += count;
                add (tick, juce::MidiMessage (bytes, 1 + count));
                if (status < 0xf0)
                    runningStatus = status;
            }
        }
        return nullptr;
    }

    /** Closes the system-exclusive message still waiting for packets and makes its message. */
    void finish()
    {
        closeSysex();
        for (auto& event : events)
            if (event.sysex >= 0)
            {
                const auto& bytes = sysexBytes[(std::size_t) event.sysex];
                event.message = juce::MidiMessage (bytes.data(), (int) bytes.size());
                event.sysex = -1;
            }
    }

    /** Where the last event read (or the one that could not be read) begins in the track's data. */
    std::size_t lastEventOffset() const { return (std::size_t) (eventStart - data); }

    std::vector<Event> events;

private:
    std::optional<std::uint64_t> readVariableLength()
    {
        std::uint64_t value = 0;
        for (int i = 0; i < 4; ++i)
        {
            if (position >= end)
                return std::nullopt;
            const auto byte = *position++;
            value = (value << 7) | (byte & 0x7f);
            if (byte < 0x80)
                return value;
        }
        return std::nullopt;
    }

    void add (std::uint64_t tick, const juce::MidiMessage& message)
    {
        events.push_back ({ tick, message, -1, -1 });
    }

    void beginSysex (std::uint64_t tick, const std::uint8_t* bytes, std::size_t length)
    {
        closeSysex();
        std::vector<std::uint8_t> message (1, 0xf0);
        message.insert (message.end(), bytes, bytes + length);
        if (length > 0 && bytes[length - 1] == 0xf7)
        {
            add (tick, juce::MidiMessage (message.data(), (int) message.size()));
            return;
        }
        // The rest comes in F7 packets: the message is made once it is complete.
        openSysex = (int) sysexBytes.size();
        sysexBytes.push_back (std::move (message));
        events.push_back ({ tick, juce::MidiMessage(), openSysex, -1 });
    }

    void closeSysex()
    {
        if (openSysex < 0)
            return;
        auto& bytes = sysexBytes[(std::size_t) openSysex];
        if (bytes.back() != 0xf7)
            bytes.push_back (0xf7);
        openSysex = -1;
    }

    /** An F7 event: the next packet of an open system-exclusive message, or else bytes to send
        as they are, kept as the complete messages they hold. */
    void escape (std::uint64_t tick, const std::uint8_t* bytes, std::size_t length)
    {
        if (openSysex >= 0)
        {
            auto& message = sysexBytes[(std::size_t) openSysex];
            message.insert (message.end(), bytes, bytes + length);
            if (length > 0 && bytes[length - 1] == 0xf7)
                closeSysex();
            return;
        }
        std::size_t i = 0;
        while (i < length)
        {
            const auto status = bytes[i];
            if (status == 0xf0)
            {
                const auto* close = std::find (bytes + i + 1, bytes + length, (std::uint8_t) 0xf7);
                if (close == bytes + length)
                    return;
                const auto next = (std::size_t) (close - bytes) + 1;
                add (tick, juce::MidiMessage (bytes + i, (int) (next - i)));
                i = next;
                continue;
            }
            // What does not make a whole message ends the escape; a meta status is no message.
            const int count = status >= 0x80 && status != 0xff ? dataBytesAfter (status) : -1;
            if (count < 0 || (std::size_t) count > length - i - 1)
                return;
            for (int k = 1; k <= count; ++k)
                if (bytes[i + (std::size_t) k] >= 0x80)
                    return;
            add (tick, juce::MidiMessage (bytes + i, 1 + count));
            i += 1 + (std::size_t) count;
        }
    }

    const std::uint8_t* data;
    const std::uint8_t* end;
    const std::uint8_t* position = data;
    const std::uint8_t* eventStart = data;
    std::vector<std::vector<std::uint8_t>> sysexBytes;
    int openSysex = -1;
};

/** Within each tick, moves the note-offs before the note-ons, other events keeping their places. */
void putNoteOffsFirst (std::vector<Event>& events)
{
    std::vector<std::size_t> places;
    std::vector<Event> ons;
    for (std::size_t first = 0; first < events.size();)
    {
        auto last = first;
        std::size_t numOns = 0;
        bool onBeforeOff = false;
        while (last < events.size() && events[last].tick == events[first].tick)
        {
            const auto& m = events[last].message;
            if (m.isNoteOn())
                ++numOns;
            else if (m.isNoteOff() && numOns > 0)
                onBeforeOff = true;
            ++last;
        }
        if (onBeforeOff)
        {
            // The note-offs move up to the note events' first places as they come; the note-ons
            // wait aside (the only copy made) and fill the places left.
            places.clear();
            ons.clear();
            places.reserve (last - first);
            ons.reserve (numOns);
            std::size_t k = 0;
            for (auto i = first; i < last; ++i)
            {
                const auto& m = events[i].message;
                if (m.isNoteOn())
                {
                    places.push_back (i);
                    ons.push_back (std::move (events[i]));
                }
                else if (m.isNoteOff())
                {
                    places.push_back (i);
                    events[places[k++]] = std::move (events[i]);
                }
            }
            for (auto& e : ons)
                events[places[k++]] = std::move (e);
        }
        first = last;
    }
}

/** Pairs each note-on with the next note-off of its note and channel; a note-on that comes first
    ends the note: a note-off is inserted before it. */
std::vector<Event> pairNotes (std::vector<Event> events)
{
    std::vector<Event> paired;
    paired.reserve (events.size() + events.size() / 2);
    std::vector<std::int64_t> open (16 * 128, -1);
    for (auto& event : events)
    {
        const auto& m = event.message;
        const bool on = m.isNoteOn(), off = ! on && m.isNoteOff();
        if (on || off)
        {
            auto& held = open[(std::size_t) ((m.getChannel() - 1) * 128 + m.getNoteNumber())];
            if (held >= 0)
            {
                if (on)
                {
                    paired.push_back ({ event.tick, juce::MidiMessage::noteOff (m.getChannel(), m.getNoteNumber()), -1, -1 });
                }
                paired[(std::size_t) held].noteOff = (std::int64_t) paired.size() - (on ? 1 : 0);
                held = -1;
            }
            if (on)
                held = (std::int64_t) paired.size();
        }
        paired.push_back (std::move (event));
    }
    return paired;
}
} // namespace standardMidiFile

bool StandardMidiFileReader::read (const std::uint8_t* data, std::size_t size, std::vector<std::unique_ptr<juce::MidiMessageSequence>>& tracks, juce::String& reason, juce::String& warnings)
{
    using namespace standardMidiFile;
    tracks.clear();
    const auto* end = data + size;
    const auto* position = data;
    const auto remaining = [&] { return (std::size_t) (end - position); };

    if (size == 0)
    {
        reason = "It is empty.";
        return false;
    }
    // A RIFF wrapper ("RMID") holds the file further on.
    if (size >= 4 && isChunk (position, "RIFF"))
        for (int word = 1; word <= 8 && remaining() >= 8; ++word)
            if (isChunk (position += 4, "MThd"))
                break;
    if (remaining() < 8 || ! isChunk (position, "MThd"))
    {
        reason = "It does not begin with a header chunk (\"MThd\").";
        return false;
    }
    const auto headerLength = bigEndian32 (position + 4);
    position += 8;
    if (headerLength < 6)
    {
        reason = "Its header chunk holds " + juce::String (headerLength) + " bytes, fewer than 6.";
        return false;
    }
    if (headerLength > remaining())
    {
        reason = "Its header chunk announces " + juce::String (headerLength) + " bytes; " + juce::String ((juce::uint64) remaining()) + " follow.";
        return false;
    }
    const auto format = bigEndian16 (position);
    const auto numTracks = bigEndian16 (position + 2);
    const auto division = bigEndian16 (position + 4);
    position += headerLength;
    if (format > 2)
    {
        reason = "Its format " + juce::String (format) + " is none of 0, 1 and 2.";
        return false;
    }
    if (format == 0 && numTracks != 1)
    {
        reason = "Its header announces " + juce::String (numTracks) + " tracks in format 0, which holds one.";
        return false;
    }

    // Seconds per tick when the division is SMPTE time; else tempo events set the pace.
    double smpteSecondsPerTick = 0.0;
    if ((division & 0x8000) != 0)
    {
        const int frames = -(int) (std::int8_t) (division >> 8);
        const int ticksPerFrame = division & 0xff;
        if (frames != 24 && frames != 25 && frames != 29 && frames != 30)
        {
            reason = "Its SMPTE time division of " + juce::String (frames) + " frames a second is none of 24, 25, 29 (29.97) and 30.";
            return false;
        }
        if (ticksPerFrame == 0)
        {
            reason = "Its SMPTE time division has no tick in a frame.";
            return false;
        }
        // -29 is the drop-frame rate of NTSC television, 30000 / 1001 frames a second.
        const double rate = frames == 29 ? 30000.0 / 1001.0 : (double) frames;
        smpteSecondsPerTick = 1.0 / (rate * ticksPerFrame);
    }
    else if (division == 0)
    {
        reason = "Its time division gives a quarter note no tick.";
        return false;
    }

    std::vector<std::vector<Event>> read;
    while (read.size() < numTracks)
    {
        if (remaining() < 8)
        {
            reason = "It holds " + juce::String ((int) read.size()) + " of the " + juce::String (numTracks) + " tracks its header announces.";
            return false;
        }
        const auto* chunk = position;
        const auto length = bigEndian32 (chunk + 4);
        position += 8;
        if (length > remaining())
        {
            reason = "Its chunk at byte " + juce::String ((juce::uint64) (chunk - data)) + " announces " + juce::String (length) + " bytes; " + juce::String ((juce::uint64) remaining()) + " follow.";
            return false;
        }
        position += length;
        // Chunks of other types are for other readers: the format asks for them to be skipped.
        if (! isChunk (chunk, "MTrk"))
            continue;
        TrackParser parser (chunk + 8, length);
        if (const auto* problem = parser.parse())
            warnings << "Track " << (int) read.size() + 1 << " is read up to its event at byte " << (juce::uint64) parser.lastEventOffset() << ": " << problem << ".\n";
        parser.finish();
        putNoteOffsFirst (parser.events);
        read.push_back (pairNotes (std::move (parser.events)));
    }

    // The tempo map of all tracks, in tick order; of changes at one tick the last read holds.
    std::vector<Tempo> tempos;
    if (smpteSecondsPerTick == 0.0)
    {
        for (const auto& events : read)
            for (const auto& event : events)
                if (event.message.isTempoMetaEvent() && event.message.getMetaEventLength() >= 3)
                {
                    const auto* d = event.message.getMetaEventData();
                    tempos.push_back ({ event.tick, ((d[0] << 16) | (d[1] << 8) | d[2]) / 1000000.0 });
                }
        std::stable_sort (tempos.begin(), tempos.end(), [] (const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    }
    // The seconds at each tempo change, and the seconds per tick from there.
    const double ticksPerQuarter = (double) (division & 0x7fff);
    std::vector<double> startSeconds, secondsPerTick;
    std::vector<std::uint64_t> startTicks;
    startTicks.push_back (0);
    startSeconds.push_back (0.0);
    secondsPerTick.push_back (smpteSecondsPerTick != 0.0 ? smpteSecondsPerTick : 0.5 / ticksPerQuarter);
    for (const auto& tempo : tempos)
    {
        const auto tick = tempo.tick;
        if (tick != startTicks.back())
        {
            startSeconds.push_back (startSeconds.back() + (double) (tick - startTicks.back()) * secondsPerTick.back());
            startTicks.push_back (tick);
            secondsPerTick.push_back (0.0);
        }
        secondsPerTick.back() = tempo.secondsPerQuarter / ticksPerQuarter;
    }

    for (auto& events : read)
    {
        auto sequence = std::make_unique<juce::MidiMessageSequence>();
        std::vector<juce::MidiMessageSequence::MidiEventHolder*> holders;
        holders.reserve (events.size());
        std::size_t segment = 0;
        for (auto& event : events)
        {
            while (segment + 1 < startTicks.size() && startTicks[segment + 1] <= event.tick)
                ++segment;
            event.message.setTimeStamp (startSeconds[segment] + (double) (event.tick - startTicks[segment]) * secondsPerTick[segment]);
            // Events arrive in time order: each is appended at the end.
            holders.push_back (sequence->addEvent (event.message));
        }
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i].noteOff >= 0)
                holders[i]->noteOffObject = holders[(std::size_t) events[i].noteOff];
        tracks.push_back (std::move (sequence));
    }
    return true;
}

} // namespace vimor
