// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Standard MIDI files written by mido (midi_reference.py) and by midicsv's csvmidi (two_tracks.csv),
// read by the format and played by a ReferencedMidiFile into a real MIDI-files device whose
// listener records what it hears. Event times and lengths are mido's.
#include "../../ToolTestSupport.h"

#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/ReferencedMidiFile.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <tuple>
#include <unordered_map>

namespace midiFileTest
{
/** One event as mido sees it: track, seconds, bytes in hex ("ff" for a meta event). */
struct Event
{
    int track = 0;
    double time = 0.0;
    juce::String hex;
};

/** What midi_reference.py prints for a file. */
struct Reference
{
    double length = -1.0;
    std::vector<Event> events;
};

/** Runs midi_reference.py with command and path; length -1 when Debian's python3 or mido is missing. */
Reference runReference (const juce::String& command, const juce::File& path)
{
    Reference reference;
    juce::ChildProcess python;
    const auto script = juce::File (__FILE__).getSiblingFile ("midi_reference.py").getFullPathName();
    if (! python.start (juce::StringArray { "/usr/bin/python3", script, command, path.getFullPathName() }))
        return reference;
    const auto lines = juce::StringArray::fromLines (python.readAllProcessOutput());
    if (python.getExitCode() != 0)
        return reference;
    for (auto& line : lines)
    {
        const auto words = juce::StringArray::fromTokens (line, " ", "");
        if (words.size() == 2 && words[0] == "length")
            reference.length = words[1].getDoubleValue();
        else if (words.size() == 3)
            reference.events.push_back ({ words[0].getIntValue(), words[1].getDoubleValue(), words[2] });
    }
    return reference;
}

/** The bytes of a message in hex; "ff" for a meta event. */
juce::String hexOf (const juce::MidiMessage& message)
{
    if (message.isMetaEvent())
        return "ff";
    return juce::String::toHexString (message.getRawData(), message.getRawDataSize(), 0);
}

/** Records what the device hands its MIDI listeners. */
struct RecordingListener : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override { heard.push_back (message); }

    /** The messages heard since the last call, in hex, and forgets them. */
    juce::StringArray take()
    {
        juce::StringArray texts;
        for (auto& m : heard)
            texts.add (hexOf (m));
        heard.clear();
        return texts;
    }

    std::vector<juce::MidiMessage> heard;
};

/** A MIDI file object for native, of its registered class. */
vimor::MidiFile* makeFile (const juce::File& native)
{
    auto* file = new vimor::MidiFile (native);
    file->setClass (qel::classOf<vimor::MidiFile>());
    return file;
}

/** What the format reads from a native file: its content (or null) and the reports. */
struct Read
{
    std::unique_ptr<vimor::MidiFileContent, void (*) (vimor::MidiFileContent*)> content { nullptr, [] (vimor::MidiFileContent* c) {
                                                                                             if (c != nullptr)
                                                                                                 c->destroy();
                                                                                         } };
    double length = -1.0;
    juce::String reports;
};

Read readNative (const juce::File& native)
{
    Read read;
    qel::ToStringExecutionContext context (&read.reports);
    auto* file = makeFile (native);
    file->addReference();
    {
        vimor::FileLoadContext load (*file, &context);
        read.content.reset (dynamic_cast<vimor::MidiFileContent*> (vimor::MidiFileFormat().loadFileContent (load)));
    }
    read.length = file->length.getValue();
    file->releaseReference();
    return read;
}

//==============================================================================
/**
    A "rendering" service on the test's thread whose data root holds the test's ".mid" files, an
    engine with the MIDI-files device and a listener on it, and a ReferencedMidiFile bound to the
    engine, preloaded and active.
*/
class MidiFiles : public toolTestSupport::PluginSuite
{
protected:
    MidiFiles() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = make<vimor::Engine> ("Engine");
        service.engineSpace.setRootObject (*engine, false);
        root = make<vimor::DataRootDirectory> ("DataRootDirectory");
        service.dataSpace.setRootObject (*root, false);
        engine->initializeDevices();
        auto* configuration = make<vimor::ControlDeviceConfiguration> ("ControlDeviceConfiguration");
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        device = dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));
        ASSERT_NE (device, nullptr);
        device->addMidiListener (&listener);

        reference = runReference ("write", folder.root.getChildFile ("two_tracks.mid"));
        if (reference.length < 0.0)
            GTEST_SKIP() << "/usr/bin/python3 with mido is missing";
    }

    void TearDown() override
    {
        if (midi != nullptr)
        {
            midi->deinitializeForRendering();
            midi->releaseReference();
        }
        if (device != nullptr)
            device->removeMidiListener (&listener);
        engine->clearDevices();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    template <class T>
    static T* make (const juce::String& className)
    {
        return dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
    }

    /** A ReferencedMidiFile playing the native file, as a file of the data root, running; its
        transport with a player of its own when asked. */
    vimor::ReferencedMidiFile& play (const juce::File& native, bool withPlayer = false)
    {
        auto* file = makeFile (native);
        file->size.setValue ((double) native.getSize(), false); // as the data service records it
        root->externalFiles.files.append (file, true);
        midi = make<vimor::ReferencedMidiFile> ("ReferencedMidiFile");
        midi->addReference();
        midi->file.setFile (file);
        if (withPlayer)
            midi->transport.ensurePlayer();
        midi->initializeForRendering (engine, true);
        midi->updateContent (true); // as a synchronous frame's post-update does
        return *midi;
    }

    /** Moves the transport as its own playback does. */
    void moveTo (double seconds)
    {
        vimor::ScopedUpdatingFlag playing (midi->transport);
        midi->transport.position.setValue (seconds, true);
    }

    /** The time stamp of event index of a track, as read. */
    double timeOf (int track, int index) { return midi->getContent()->getTrack (track)->getEventPointer (index)->message.getTimeStamp(); }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    fileTestSupport::TemporaryFolder folder;
    vimor::Engine* engine = nullptr;
    vimor::DataRootDirectory* root = nullptr;
    vimor::MidiFilesControlDevice* device = nullptr;
    vimor::ReferencedMidiFile* midi = nullptr;
    RecordingListener listener;
    Reference reference;
};

/** The reference events of [from, to) (times within 1e-9 of a bound count as that bound's). */
juce::StringArray expectedBetween (const Reference& reference, double from, double to)
{
    juce::StringArray texts;
    for (int track = 0; track < 2; ++track)
        for (auto& e : reference.events)
            if (e.track == track && e.time >= from - 1.0e-9 && e.time < to - 1.0e-9)
                texts.add (e.hex);
    return texts;
}

TEST_F (MidiFiles, TheFormatReadsMidosEventsTimesAndLength)
{
    const auto read = readNative (folder.root.getChildFile ("two_tracks.mid"));
    ASSERT_NE (read.content, nullptr) << read.reports;
    EXPECT_NEAR (read.length, reference.length, 1.0e-9);
    EXPECT_NEAR (read.content->getLastTimeStamp(), reference.length, 1.0e-9);
    ASSERT_EQ (read.content->getNumTracks(), 2);
    size_t next = 0;
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < read.content->getTrack (t)->getNumEvents(); ++i, ++next)
        {
            ASSERT_LT (next, reference.events.size());
            const auto& expected = reference.events[next];
            const auto& message = read.content->getTrack (t)->getEventPointer (i)->message;
            EXPECT_EQ (expected.track, t);
            EXPECT_NEAR (message.getTimeStamp(), expected.time, 1.0e-9) << t << " " << i;
            EXPECT_EQ (hexOf (message), expected.hex) << t << " " << i;
        }
    EXPECT_EQ (next, reference.events.size());
    // Paired: the first note-on of track 0 with its note-off; the note at 2.06 s has none.
    auto* track0 = read.content->getTrack (0);
    EXPECT_EQ (track0->getEventPointer (1)->noteOffObject, track0->getEventPointer (3));
    EXPECT_EQ (track0->getEventPointer (8)->noteOffObject, nullptr);
}

TEST_F (MidiFiles, AFileWrittenByCsvmidiReadsAsMidoReadsIt)
{
    const auto native = folder.root.getChildFile ("csv.mid");
    juce::ChildProcess csvmidi;
    const auto csv = juce::File (__FILE__).getSiblingFile ("two_tracks.csv").getFullPathName();
    if (! juce::File ("/usr/bin/csvmidi").existsAsFile())
        GTEST_SKIP() << "midicsv's csvmidi is missing";
    ASSERT_TRUE (csvmidi.start (juce::StringArray { "/usr/bin/csvmidi", csv, native.getFullPathName() }));
    csvmidi.readAllProcessOutput();
    ASSERT_EQ (csvmidi.getExitCode(), 0u);
    const auto expected = runReference ("dump", native);
    ASSERT_GT (expected.events.size(), 8u);

    const auto read = readNative (native);
    ASSERT_NE (read.content, nullptr) << read.reports;
    EXPECT_NEAR (read.length, expected.length, 1.0e-9);
    // Track 2 ends at tick 251: 150 ticks at 0.6 s per 96 ticks, then 101 at 0.3 s.
    EXPECT_NEAR (read.length, 150.0 / 96.0 * 0.6 + 101.0 / 96.0 * 0.3, 1.0e-9);
    std::vector<Event> events;
    for (int t = 0; t < read.content->getNumTracks(); ++t)
        for (int i = 0; i < read.content->getTrack (t)->getNumEvents(); ++i)
            events.push_back ({ t, read.content->getTrack (t)->getEventPointer (i)->message.getTimeStamp(), hexOf (read.content->getTrack (t)->getEventPointer (i)->message) });
    ASSERT_EQ (events.size(), expected.events.size());
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ (events[i].track, expected.events[i].track) << i;
        EXPECT_NEAR (events[i].time, expected.events[i].time, 1.0e-9) << i;
        EXPECT_EQ (events[i].hex, expected.events[i].hex) << i;
    }
}

TEST_F (MidiFiles, AFileThatIsNotMidiIsReportedWithItsFullPathAndTheReason)
{
    // No file, text, a header announcing two tracks that are not there, and a complete file whose
    // time division of 0 gives its ticks no duration.
    const struct
    {
        std::string bytes;
        const char* reason;
    } cases[] = {
        { std::string(), "It cannot be opened." }, // writing no bytes removes the file
        { std::string ("not midi at all"), "It does not begin with a header chunk (\"MThd\")." },
        { std::string ("MThd\0\0\0\6\0\1\0\2\1\xe0", 14), "It holds 0 of the 2 tracks its header announces." },
        { std::string ("MThd\0\0\0\6\0\0\0\1\0\0MTrk\0\0\0\4\0\xff\x2f\0", 26), "Its time division gives a quarter note no tick." },
    };
    for (const auto& c : cases)
    {
        const auto native = folder.root.getChildFile ("bad.mid");
        native.replaceWithData (c.bytes.data(), c.bytes.size());
        const auto read = readNative (native);
        EXPECT_EQ (read.content, nullptr) << c.bytes;
        EXPECT_EQ (read.reports, "Error: " + native.getFullPathName() + " is not a midi file ! " + c.reason + "\n") << c.bytes;
    }
    // As a referenced file: no content, nothing played, the file's error reported by the element.
    const auto native = folder.file ("text.mid", "plain text");
    auto& text = play (native);
    EXPECT_EQ (text.getContent(), nullptr);
    moveTo (5.0);
    EXPECT_TRUE (listener.take().isEmpty());
    EXPECT_TRUE (service.reported ("Error: ").contains (native.getFullPathName() + " is not a midi file ! It does not begin with a header chunk (\"MThd\").")) << service.reported ("").joinIntoString ("\n");
}

/** A file of the fuzz target's seeds (midi_seeds.py writes them). */
juce::File seed (const char* name)
{
    return juce::File (__FILE__).getSiblingFile ("FuzzMidiFileSeeds").getChildFile (name);
}

/** The channel messages of a reading, ordered by track, time and text. */
std::vector<Event> channelMessages (std::vector<Event> events)
{
    std::erase_if (events, [] (const Event& e) { return e.hex.length() < 2 || e.hex.substring (0, 2).getHexValue32() < 0x80 || e.hex.substring (0, 2).getHexValue32() >= 0xf0; });
    std::sort (events.begin(), events.end(), [] (const Event& a, const Event& b) { return std::make_tuple (a.track, std::llround (a.time * 1.0e6), a.hex) < std::make_tuple (b.track, std::llround (b.time * 1.0e6), b.hex); });
    return events;
}

/** Every event of a content, in track and file order. */
std::vector<Event> eventsOf (const vimor::MidiFileContent& content)
{
    std::vector<Event> events;
    for (int t = 0; t < content.getNumTracks(); ++t)
        for (int i = 0; i < content.getTrack (t)->getNumEvents(); ++i)
        {
            const auto& message = content.getTrack (t)->getEventPointer (i)->message;
            events.push_back ({ t, message.getTimeStamp(), hexOf (message) });
        }
    return events;
}

TEST_F (MidiFiles, WhatTheFormatAllowsIsReadAsMidoReadsIt)
{
    // Each file differs from a plain one in what its name says; its notes and controllers keep
    // mido's times (the reference skips chunks that are not tracks and times SMPTE files itself).
    for (const auto* name : { "long-header.mid", "bytes-after-last-track.mid", "unknown-chunk-between-tracks.mid", "sysex-without-f7.mid", "sysex-in-packets.mid",
                              "escape-event.mid", "smpte-29.97-drop-frame.mid", "smpte-25.mid", "running-status.mid" })
    {
        const auto reference = runReference ("dump", seed (name));
        ASSERT_GE (reference.events.size(), 4u) << name;
        const auto read = readNative (seed (name));
        ASSERT_NE (read.content, nullptr) << name << ": " << read.reports;
        EXPECT_TRUE (read.reports.isEmpty()) << name << ": " << read.reports;
        EXPECT_NEAR (read.length, reference.length, 1.0e-9) << name;
        const auto expected = channelMessages (reference.events);
        const auto events = channelMessages (eventsOf (*read.content));
        ASSERT_EQ (events.size(), expected.size()) << name;
        for (std::size_t i = 0; i < events.size(); ++i)
        {
            EXPECT_EQ (events[i].track, expected[i].track) << name << " " << i;
            EXPECT_NEAR (events[i].time, expected[i].time, 1.0e-9) << name << " " << i;
            EXPECT_EQ (events[i].hex, expected[i].hex) << name << " " << i;
        }
    }
}

TEST_F (MidiFiles, SystemExclusiveMessagesAndEscapesBecomeWholeMessages)
{
    const auto find = [] (const std::vector<Event>& events, const juce::String& hex) {
        const auto found = std::find_if (events.begin(), events.end(), [&hex] (const Event& e) { return e.hex == hex; });
        return found != events.end() ? found->time : -1.0;
    };
    // Packets joined into one message at the first one's time; a message without F7 closed.
    EXPECT_EQ (find (eventsOf (*readNative (seed ("sysex-in-packets.mid")).content), "f0431200431200431200431200f7"), 0.0);
    EXPECT_EQ (find (eventsOf (*readNative (seed ("sysex-without-f7.mid")).content), "f0431200f7"), 0.0);
    // Escapes send their bytes: a song select, then a clock tick 24 ticks (0.125 s) later; the
    // notes that follow keep their times.
    const auto clock = readNative (seed ("escape-event-clock.mid"));
    ASSERT_NE (clock.content, nullptr) << clock.reports;
    const auto events = eventsOf (*clock.content);
    EXPECT_EQ (find (events, "f301"), 0.0);
    EXPECT_NEAR (find (events, "f8"), 0.125, 1.0e-12);
    EXPECT_NEAR (find (events, "803c40"), 0.625, 1.0e-12);
    EXPECT_NEAR (find (events, "904000"), 1.375, 1.0e-12);
    // Data bytes that make no message are sent nowhere.
    for (const auto& e : eventsOf (*readNative (seed ("escape-event.mid")).content))
        EXPECT_TRUE (e.hex == "ff" || e.hex.startsWith ("9") || e.hex.startsWith ("8")) << e.hex;

    // A "RIFF" wrapper is looked through.
    const auto riff = readNative (seed ("riff-wrapped.mid"));
    ASSERT_NE (riff.content, nullptr) << riff.reports;
    EXPECT_NEAR (find (eventsOf (*riff.content), "904000"), 1.25, 1.0e-12);
}

TEST_F (MidiFiles, WhatTheFormatDoesNotAllowIsRefusedWithTheReason)
{
    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {
        { "short-header.mid", "Its header chunk holds 4 bytes, fewer than 6." },
        { "format-3.mid", "Its format 3 is none of 0, 1 and 2." },
        { "track-cut-short.mid", "Its chunk at byte 14 announces 20 bytes; 14 follow." },
        { "smpte-10-frames.mid", "Its SMPTE time division of 10 frames a second is none of 24, 25, 29 (29.97) and 30." },
    };
    for (const auto& c : cases)
    {
        const auto read = readNative (seed (c.name));
        EXPECT_EQ (read.content, nullptr) << c.name;
        EXPECT_EQ (read.reports, "Error: " + seed (c.name).getFullPathName() + " is not a midi file ! " + c.reason + "\n");
    }

    // A track with an event that cannot be read is kept up to it, with a warning.
    const auto native = folder.root.getChildFile ("broken.mid");
    const std::string bytes ("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0a\0\x90\x3c\x64\x60\x80\x3c\xf4\0\0", 32);
    native.replaceWithData (bytes.data(), bytes.size());
    const auto read = readNative (native);
    ASSERT_NE (read.content, nullptr) << read.reports;
    EXPECT_EQ (read.reports, "Warning: " + native.getFullPathName() + ": Track 1 is read up to its event at byte 4: a status byte stands where a data byte belongs.\n");
    EXPECT_EQ (eventsOf (*read.content).size(), 1u);
}

/** A file of one track holding pairs note-on and note-off pairs of one note, all at delta 0. */
std::string notesAtOneTick (int pairs)
{
    std::string track;
    track.reserve ((std::size_t) pairs * 8 + 4);
    for (int i = 0; i < pairs; ++i)
        track.append ("\0\x90\x3c\x64\0\x80\x3c\x40", 8);
    track.append ("\0\xff\x2f\0", 4);
    const auto size = (std::uint32_t) track.size();
    std::string bytes ("MThd\0\0\0\6\0\0\0\1\x01\xe0MTrk", 18);
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back ((char) ((size >> shift) & 0xff));
    return bytes + track;
}

TEST_F (MidiFiles, AMillionNoteEventsAtOneTickOpenInLinearTime)
{
    // 50,000 and 500,000 pairs (4 MB): ten times the events take about ten times as long, where
    // pairing notes by inserting into an array takes a hundred times. Processor time, as the
    // machine may be shared and the file is read on this thread.
    double seconds[2] = {};
    for (int size = 0; size < 2; ++size)
    {
        const auto bytes = notesAtOneTick (size == 0 ? 50000 : 500000);
        const auto native = folder.root.getChildFile ("notes" + juce::String (size) + ".mid");
        native.replaceWithData (bytes.data(), bytes.size());
        if (midi != nullptr)
        {
            midi->deinitializeForRendering();
            midi->releaseReference();
            midi = nullptr;
        }
        const auto started = std::clock();
        auto& file = play (native);
        seconds[size] = (double) (std::clock() - started) / CLOCKS_PER_SEC;
        ASSERT_NE (file.getContent(), nullptr) << service.reported ("").joinIntoString ("\n");
    }
    EXPECT_LT (seconds[1], 20.0 * seconds[0]) << seconds[0] << " s, then " << seconds[1] << " s";

    // Within the tick the note-offs come first; each note-on is ended by the next.
    const auto* events = midi->getContent()->getTrack (0);
    ASSERT_EQ (events->getNumEvents(), 500000 + 500000 + 499999 + 1);
    EXPECT_TRUE (events->getEventPointer (499999)->message.isNoteOff());
    EXPECT_TRUE (events->getEventPointer (500000)->message.isNoteOn());
    EXPECT_EQ (events->getEventPointer (500000)->noteOffObject, events->getEventPointer (500001));
    EXPECT_EQ (events->getEventPointer (1499998)->noteOffObject, nullptr) << "the last note-on";
}

/** Each event of content as "track index time hex" and the index of its note-off (-1 without). */
juce::StringArray pairedEventsOf (const vimor::MidiFileContent& content)
{
    juce::StringArray texts;
    for (int t = 0; t < content.getNumTracks(); ++t)
    {
        const auto& track = *content.getTrack (t);
        for (int i = 0; i < track.getNumEvents(); ++i)
        {
            const auto* event = track.getEventPointer (i);
            const int noteOff = event->noteOffObject != nullptr ? track.getIndexOf (event->noteOffObject) : -1;
            texts.add (juce::String (t) + " " + juce::String (i) + " " + juce::String (event->message.getTimeStamp(), 9) + " " + hexOf (event->message) + " " + juce::String (noteOff));
        }
    }
    return texts;
}

TEST_F (MidiFiles, AFileHeldByBothServicesIsReadOnceAndTheCopyPlaysTheSameNotesAndLength)
{
    // The data service's and the rendering service's copies of a file each read it while a show
    // loaded.
    const auto native = folder.root.getChildFile ("two_tracks.mid");
    auto* first = makeFile (native);
    auto* second = makeFile (native);
    first->addReference();
    second->addReference();
    const auto opened = [this] { return service.reported ("Section: Opening " + folder.root.getChildFile ("two_tracks.mid").getFullPathName()).size(); };

    ASSERT_TRUE (first->loadContent());
    ASSERT_TRUE (second->loadContent());
    EXPECT_EQ (opened(), 1) << "read once: " << service.reports.joinIntoString ("\n");
    auto* read = dynamic_cast<vimor::MidiFileContent*> (first->getContent());
    auto* copied = dynamic_cast<vimor::MidiFileContent*> (second->getContent());
    ASSERT_NE (read, nullptr);
    ASSERT_NE (copied, nullptr);
    EXPECT_NE (copied, read);
    EXPECT_EQ (pairedEventsOf (*read).size(), (int) reference.events.size());
    EXPECT_EQ (pairedEventsOf (*copied), pairedEventsOf (*read));
    EXPECT_NEAR (second->length.getValue(), reference.length, 1.0e-9);
    EXPECT_EQ (second->length.getValue(), first->length.getValue());

    first->unloadContent();
    second->unloadContent();
    first->releaseReference();
    second->releaseReference();
}

TEST_F (MidiFiles, CopyingALongTrackTakesLinearTimeAndKeepsEveryPair)
{
    // 30,000 and 300,000 pairs at one tick: pairing the copied notes by searching takes a hundred
    // times as long for ten times the events. Processor time, as the machine may be shared.
    double seconds[2] = {};
    std::unique_ptr<qel::Object, void (*) (qel::Object*)> copy { nullptr, [] (qel::Object* c) {
                                                                    if (c != nullptr)
                                                                        c->destroy();
                                                                } };
    Read read;
    for (int size = 0; size < 2; ++size)
    {
        const auto bytes = notesAtOneTick (size == 0 ? 30000 : 300000);
        const auto native = folder.root.getChildFile ("notes" + juce::String (size) + ".mid");
        native.replaceWithData (bytes.data(), bytes.size());
        read = readNative (native);
        ASSERT_NE (read.content, nullptr) << read.reports;
        // The fastest of three: the first copy also pays for fresh memory.
        seconds[size] = 1.0e9;
        for (int run = 0; run < 3; ++run)
        {
            copy.reset();
            const auto started = std::clock();
            copy.reset (read.content->clone (nullptr));
            seconds[size] = std::min (seconds[size], (double) (std::clock() - started) / CLOCKS_PER_SEC);
        }
    }
    EXPECT_LT (seconds[1], 20.0 * seconds[0]) << seconds[0] << " s, then " << seconds[1] << " s";

    auto* content = dynamic_cast<vimor::MidiFileContent*> (copy.get());
    ASSERT_NE (content, nullptr);
    ASSERT_EQ (content->getNumTracks(), 1);
    const auto* events = content->getTrack (0);
    const auto* original = read.content->getTrack (0);
    ASSERT_EQ (events->getNumEvents(), original->getNumEvents());
    // Every event pairs with the copy of the event its original pairs with.
    std::unordered_map<const juce::MidiMessageSequence::MidiEventHolder*, int> indexOf;
    for (int i = 0; i < original->getNumEvents(); ++i)
        indexOf[original->getEventPointer (i)] = i;
    int pairs = 0, mismatches = 0;
    for (int i = 0; i < original->getNumEvents(); ++i)
    {
        const auto* noteOff = original->getEventPointer (i)->noteOffObject;
        pairs += noteOff != nullptr ? 1 : 0;
        const auto* expected = noteOff != nullptr ? events->getEventPointer (indexOf.at (noteOff)) : nullptr;
        mismatches += events->getEventPointer (i)->noteOffObject != expected || events->getEventPointer (i)->message.getTimeStamp() != original->getEventPointer (i)->message.getTimeStamp() ? 1 : 0;
    }
    EXPECT_EQ (pairs, 299999);
    EXPECT_EQ (mismatches, 0);
}

TEST_F (MidiFiles, EveryEventArrivesInTheRangeHoldingItsTime)
{
    auto& file = play (folder.root.getChildFile ("two_tracks.mid"));
    ASSERT_NE (file.getContent(), nullptr) << service.reported ("").joinIntoString ("\n");
    EXPECT_NEAR (file.transport.getLength(), reference.length, 1.0e-9);
    file.trackToChannel.setValue (false, true);

    // Frame-like steps, with bounds exactly on event times: an event at a bound comes with the
    // range that starts there.
    std::vector<double> bounds;
    for (double t = 0.04; t < 10.4; t += 0.04)
        bounds.push_back (t);
    for (auto [track, index] : { std::pair { 0, 2 }, { 1, 1 }, { 0, 8 }, { 1, 6 } })
        bounds.push_back (timeOf (track, index));
    bounds.push_back (10.5);
    std::sort (bounds.begin(), bounds.end());
    double from = 0.0;
    juce::StringArray heard, expected;
    for (double to : bounds)
    {
        moveTo (to);
        const auto range = listener.take();
        const auto inRange = expectedBetween (reference, from, to);
        ASSERT_EQ (range, inRange) << "[" << from << ", " << to << ")";
        heard.addArray (range);
        from = to;
    }
    EXPECT_EQ (heard.size(), (int) reference.events.size());
    EXPECT_EQ (file.getNumHeldNotes(), 1u) << "the note without note-off";
}

TEST_F (MidiFiles, PlayingTheTransportSendsEachFramesEventsAndNoRelease)
{
    auto& file = play (folder.root.getChildFile ("two_tracks.mid"), true);
    ASSERT_NE (file.getContent(), nullptr);
    file.trackToChannel.setValue (false, true);
    file.transport.play.trig();
    auto& frame = engine->renderingContext.frameInformation;
    double previous = 0.0;
    for (int i = 0; i < 40; ++i)
    {
        frame.setFrame (frame.getNumber() + 1, 10.0);
        file.update (frame);
        const double position = file.transport.getPosition();
        ASSERT_EQ (listener.take(), expectedBetween (reference, previous, position)) << "the transport's own moves never fire panic";
        previous = position;
    }
    EXPECT_NEAR (previous, 4.0, 0.11);
    EXPECT_EQ (file.panic.getCount(), 0u);
    EXPECT_EQ (file.getNumHeldNotes(), 3u);
}

TEST_F (MidiFiles, TracksGoToChannelsOneAndTwoAndReleasesGoWhereTheNotesWent)
{
    auto& file = play (folder.root.getChildFile ("two_tracks.mid"));
    ASSERT_NE (file.getContent(), nullptr);
    ASSERT_TRUE (file.trackToChannel.getValue());
    moveTo (8.0);
    std::set<int> channels[2];
    for (auto& m : listener.heard)
        if (m.getChannel() != 0)
            channels[m.getChannel() == 1 ? 0 : 1].insert (m.getChannel());
    EXPECT_EQ (channels[0], std::set<int> ({ 1 }));
    EXPECT_EQ (channels[1], std::set<int> ({ 2 })) << "track 1, written on channel 5";
    listener.take();

    // Held at 8 s: 67 of track 0 (never released), 50 and 52 of track 1 (sent on channel 2).
    ASSERT_EQ (file.getNumHeldNotes(), 3u);
    file.panic.trig();
    auto released = listener.take();
    released.sort (false);
    EXPECT_EQ (released, juce::StringArray ({ "813200", "813400", "904300" })) << "paired note-offs on channel 2; a note-on 0 for the note without note-off";
    EXPECT_EQ (file.getNumHeldNotes(), 0u);
    file.panic.trig();
    EXPECT_TRUE (listener.take().isEmpty()) << "a second panic sends nothing";

    // Switching trackToChannel releases what is held, on the channel it was sent on.
    moveTo (1.0);
    moveTo (3.0);
    listener.take();
    ASSERT_EQ (file.getNumHeldNotes(), 3u);
    file.trackToChannel.setValue (false, true);
    released = listener.take();
    released.sort (false);
    EXPECT_EQ (released, juce::StringArray ({ "813200", "813400", "904300" }));
    EXPECT_EQ (file.getNumHeldNotes(), 0u);
}

TEST_F (MidiFiles, AMoveBackReleasesAndASeekForwardPlaysTheRangeThenReleases)
{
    auto& file = play (folder.root.getChildFile ("two_tracks.mid"));
    ASSERT_NE (file.getContent(), nullptr);
    file.trackToChannel.setValue (false, true);
    moveTo (8.0);
    listener.take();
    ASSERT_EQ (file.getNumHeldNotes(), 3u);

    // Back from 8 s to 2 s: the three releases and no event.
    moveTo (2.0);
    auto heard = listener.take();
    heard.sort (false);
    EXPECT_EQ (heard, juce::StringArray ({ "843200", "843400", "904300" }));
    EXPECT_EQ (file.getNumHeldNotes(), 0u);

    // A seek from 2 s to 8 s (an edit of position from outside): the events of [2, 8), then the
    // releases of what they left held.
    file.transport.position.setValue (8.0, true);
    EXPECT_DOUBLE_EQ (file.transport.getPosition(), 8.0);
    heard = listener.take();
    auto expected = expectedBetween (reference, 2.0, 8.0);
    ASSERT_GE (heard.size(), expected.size());
    juce::StringArray played (heard.begin(), expected.size()), releases (heard.begin() + expected.size(), heard.size() - expected.size());
    EXPECT_EQ (played, expected);
    releases.sort (false);
    EXPECT_EQ (releases, juce::StringArray ({ "843400", "904300" })) << "67 from 2.06 s and 52 from 2.80 s; 50 began before 2 s";
    EXPECT_EQ (file.getNumHeldNotes(), 0u);
}

TEST_F (MidiFiles, WithoutTheDeviceTheFilePlaysIntoNothingAndIsInvalid)
{
    device->removeMidiListener (&listener);
    engine->clearDevices();
    device = nullptr;
    auto& file = play (folder.root.getChildFile ("two_tracks.mid"));
    ASSERT_NE (file.getContent(), nullptr);
    qel::SuccessStatus status;
    EXPECT_FALSE (file.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "MidiFilesControlDevice is missing !");
    moveTo (8.0);
    EXPECT_EQ (file.getNumHeldNotes(), 3u);
    EXPECT_EQ (file.getDefaultLabel(), "two_tracks.mid");
    EXPECT_EQ (file.findCueTransport(), &file.transport);
}

TEST_F (MidiFiles, TheConverterMakesAPlayerOfTheFile)
{
    auto* file = makeFile (folder.root.getChildFile ("two_tracks.mid"));
    root->externalFiles.files.append (file, true);
    vimor::MidiFileToReferencedMidiFile converter;
    EXPECT_EQ (converter.toString(), "Reference Midi File");
    EXPECT_TRUE (converter.canConvert (*file));
    qel::ObjectOwnedPointer made;
    EXPECT_TRUE (converter.convert (*qel::getExecutionContext(), *file, made));
    auto* converted = dynamic_cast<vimor::ReferencedMidiFile*> (made.get());
    ASSERT_NE (converted, nullptr);
    EXPECT_EQ (converted->file.file.get(), file);
    EXPECT_TRUE (converted->trackToChannel.getValue());
    made.set (nullptr, false);

    qel::SuccessStatus status;
    auto* empty = make<vimor::ReferencedMidiFile> ("ReferencedMidiFile");
    empty->addReference();
    EXPECT_FALSE (empty->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
    empty->releaseReference();
}

} // namespace midiFileTest
