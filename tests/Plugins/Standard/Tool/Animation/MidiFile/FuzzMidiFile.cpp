// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary bytes read as a ".mid" file by the MIDI file format, then played over
// ranges (forward in two steps, past the end, back to the start) into a MIDI-files device whose
// listener checks what it hears. Nothing crashes; a file is read or reported as not a MIDI file;
// channel messages keep a channel of 1 to 16; a move back leaves no note held. Seeds:
// FuzzMidiFileSeeds (midi_seeds.py).
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFile.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFilePlayer.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include <cmath>
#include <cstdlib>

namespace
{
// Aborts inside the callback, so libFuzzer stops on the very input that led to the bad message.
struct CheckingListener : juce::MidiInputCallback
{
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message) override
    {
        const auto status = message.getRawDataSize() > 0 ? message.getRawData()[0] : 0;
        // Statuses 0x80 to 0xef carry the channel in their low four bits, which JUCE returns plus
        // one: 0x95 gives 6. From 0xf0 on getChannel() is 0, so those messages are left out.
        if (status >= 0x80 && status < 0xf0 && (message.getChannel() < 1 || message.getChannel() > 16))
            std::abort();
        ++heard;
    }
    int heard = 0;
};

struct Setup
{
    Setup()
    {
        auto& top = qel::initializeClassSystem();
        top.addChildLibrary (new vimor::VimorSDKLibrary());
        auto* plugin = vimor::createToolPluginLibrary();
        plugin->initialize();
        top.addChildLibrary (plugin);
        // The random name gives each fuzzing process its own folder, so parallel jobs do not
        // overwrite each other's input.mid.
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-fuzz-midi-" + juce::Uuid().toString());
        folder.createDirectory();
        native = folder.getChildFile ("input.mid");
    }
    ~Setup() { folder.deleteRecursively(); }

    juce::File folder, native;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    // Static, so the class libraries are registered once per process; later runs only rewrite
    // input.mid.
    static Setup setup;
    if (! setup.native.replaceWithData (data, size))
        return 0;

    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto* file = new vimor::MidiFile (setup.native);
    file->setClass (qel::classOf<vimor::MidiFile>());
    file->addReference();
    qel::Object* loaded = nullptr;
    {
        vimor::FileLoadContext load (*file, &context);
        loaded = vimor::MidiFileFormat().loadFileContent (load);
    }
    auto* content = dynamic_cast<vimor::MidiFileContent*> (loaded);
    if (content == nullptr)
    {
        // Without MIDI content the loader must return null and report the reason; an object of
        // another type aborts too. Empty input leaves no file and takes this path.
        if (loaded != nullptr || ! reports.contains (" is not a midi file ! "))
            std::abort();
        file->releaseReference();
        return 0;
    }
    const double length = content->getLastTimeStamp();
    if (file->length.getValue() != length)
        std::abort();

    auto* device = static_cast<vimor::MidiFilesControlDevice*> (qel::classOf<vimor::MidiFilesControlDevice>()->createObject (nullptr));
    device->addReference();
    CheckingListener listener;
    device->addMidiListener (&listener);
    {
        vimor::MidiFilePlayer player;
        // The parity of the input's size picks the mode: 27 bytes give true, 26 false. The last
        // pass flips it, so one input plays in both.
        const bool trackToChannel = (size & 1) != 0;
        const double middle = std::isfinite (length) ? length / 2.0 : 1.0;
        player.playRange (*content, 0.0, middle, trackToChannel, device);
        // A range leaves out its end, so the extra second lets events at the last time stamp play:
        // a length of 3 gives [0, 1.5), then [1.5, 4).
        player.playRange (*content, middle, std::isfinite (length) ? length + 1.0 : 2.0, trackToChannel, device);
        // The end lies below the start, which makes this a move back whatever the file's length.
        player.playRange (*content, 2.0, 0.0, trackToChannel, device);
        if (player.getNumHeldNotes() != 0)
            std::abort();
        // This pass may leave notes held that have no note-off; releaseHeldNotes() must then clear
        // them all.
        player.playRange (*content, 0.0, 1.0e300, ! trackToChannel, device);
        player.releaseHeldNotes (device);
        if (player.getNumHeldNotes() != 0)
            std::abort();
    }
    // The listener lives on this stack frame, so it is detached before the device is released.
    device->removeMidiListener (&listener);
    device->releaseReference();
    content->destroy();
    file->releaseReference();
    return 0;
}
