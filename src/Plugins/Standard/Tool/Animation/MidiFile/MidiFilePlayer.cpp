// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFilePlayer.h"

#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFile.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <tuple>

namespace vimor
{
using EventHolder = juce::MidiMessageSequence::MidiEventHolder;

bool MidiFilePlayer::HeldNote::operator<(const HeldNote& other) const noexcept
{
    // The channel is part of the key, so one note-on sent on two channels is held twice and
    // released on both.
    return std::tie (noteOn, track, channel) < std::tie (other.noteOn, other.track, other.channel);
}

void MidiFilePlayer::send (const juce::MidiMessage& message, Device* device)
{
    if (device != nullptr)
        device->injectMidiMessage (message);
}

void MidiFilePlayer::playRange (const MidiFileContent& content, double from, double to, bool trackToChannel, Device* device)
{
    // Written as a negation so that a NaN bound also releases instead of playing.
    if (! (to > from))
    {
        releaseHeldNotes (device);
        return;
    }
    for (int t = 0; t < content.getNumTracks(); ++t)
    {
        const auto* track = content.getTrack (t);
        const auto numEvents = track->getNumEvents();
        // Events are in time order: the first at or after from is found by bisection.
        int lo = 0, hi = numEvents;
        // With stamps 0, 1, 1, 2 and from = 1, hi goes 4, 2, 1, then lo becomes 1: the first of
        // the equal stamps. When every event is earlier, lo ends at numEvents and nothing is sent.
        while (lo < hi)
        {
            const int mid = lo + (hi - lo) / 2;
            if (track->getEventPointer (mid)->message.getTimeStamp() < from)
                lo = mid + 1;
            else
                hi = mid;
        }
        for (int i = lo; i < numEvents; ++i)
        {
            const auto* event = track->getEventPointer (i);
            const auto& message = event->message;
            // An event stamped exactly at to is left for the range that starts there, so adjoining
            // ranges send it once.
            if (! (message.getTimeStamp() < to))
                break;
            auto copy = message;
            // Channel 0 means the message has none, as with meta and system-exclusive events.
            if (trackToChannel && t < 16 && copy.getChannel() != 0)
                copy.setChannel (t + 1);
            if (message.isNoteOn())
            {
                held.insert ({ event, t, copy.getChannel() });
            }
            else if (message.isNoteOff())
            {
                // Compares the channels written in the file, not the one sent on: a channel 5 note
                // of track 2 may have gone out on 3, yet its note-off still says 5.
                for (auto it = held.begin(); it != held.end();)
                {
                    const auto* noteOn = static_cast<const EventHolder*> (it->noteOn);
                    const bool paired = noteOn->noteOffObject == event;
                    const bool same = it->track == t && noteOn->message.getNoteNumber() == message.getNoteNumber() && noteOn->message.getChannel() == message.getChannel();
                    it = paired || same ? held.erase (it) : std::next (it);
                }
            }
            send (copy, device);
        }
    }
}

void MidiFilePlayer::releaseHeldNotes (Device* device)
{
    // The set is emptied first: a listener that reacts by moving the transport finds no note twice.
    const auto notes = std::move (held);
    // A moved-from set is not guaranteed to be empty.
    held.clear();
    for (const auto& note : notes)
    {
        const auto* noteOn = static_cast<const EventHolder*> (note.noteOn);
        auto release = noteOn->noteOffObject != nullptr ? noteOn->noteOffObject->message
                                                        : juce::MidiMessage::noteOn (note.channel, noteOn->message.getNoteNumber(), (juce::uint8) 0);
        // The paired note-off still has the file's channel, which would leave a rerouted note
        // sounding.
        release.setChannel (note.channel);
        send (release, device);
    }
}

} // namespace vimor
