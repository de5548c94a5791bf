// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Tool.h"
#include "Libraries/VimorSDK/Engine/FileLoaderElement.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFile.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFilePlayer.h"

namespace vimor
{
class MidiFilesControlDevice;

/**
    Plays a ".mid" file into the engine's first MIDI-files device as its transport moves: each move
    forward sends the events between the previous position and the new one, so that MIDI listeners
    and device link sources hear the file as a MIDI input. Its transport is its cue transport, so
    timelines and parent cues drive it like a cue.

    @code
    midi->file.setPath ("music/score.mid");
    midi->transport.ensurePlayer();
    midi->transport.play.trig();          // each frame sends the events of that frame
    midi->panic.trig();                   // releases the notes still sounding
    @endcode

    A move backwards releases the held notes and sends nothing. A move made from outside the
    transport (a seek, an edit of position) plays the range it jumped over, then fires panic.
    Without a MIDI-files device the file plays into nothing and the element is invalid.
*/
class ReferencedMidiFile : public FileLoaderElement<Tool, MidiFileContent>
{
    /** Declares transport, file, trackToChannel (default True) and panic. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferencedMidiFile, Tool);

    /** No file, a new transport, tracks to channels. */
    ReferencedMidiFile();

    /** Moves of the transport's position play the file; trackToChannel and panic release the held
        notes. Then the file loader's handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Forgets the held notes (sending nothing) and takes the content's length as the transport's. */
    void onContentChanged() override;
    /** Loads the content, then finds the engine's first MIDI-files device. */
    bool preload() override;
    /** Forgets the device, then the file loader's unload. */
    void unload() override;
    /** The file checks and the element's, then, unless they gave an error, "MidiFilesControlDevice
        is missing !" when preloaded without a device. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The transport. */
    qel::Object* findCueTransport() override { return &transport; }

    /** The device the file plays into, or null. */
    MidiFilesControlDevice* getDevice();
    /** The notes sent and not released yet. */
    size_t getNumHeldNotes() const noexcept { return player.getNumHeldNotes(); }

    /** Plays the file. */
    StandalonePlayableCueTransport transport;
    /** Tracks 0 to 15 are played on channels 1 to 16 when true. */
    qel::Boolean trackToChannel;
    /** Releases every held note. */
    qel::Trigger panic;

private:
    MidiFilePlayer player;
    double previousPosition = 0.0;
    qel::WeakPointer<MidiFilesControlDevice> device;

    void positionChanged();
};

/** "Reference Midi File": a ".mid" file becomes a ReferencedMidiFile that plays it. */
class MidiFileToReferencedMidiFile : public qel::Converter<MidiFile, qel::ObjectOwnedPointer>
{
    QEL_OBJECT (MidiFileToReferencedMidiFile, qel::ObjectConverter)

public:
    /** "Reference Midi File". */
    juce::String toString() const override;
    /** Whether the file can give MidiFileContent. */
    bool canConvertTyped (const MidiFile& file) const override;
    /** A new ReferencedMidiFile referencing file, stored in target; true. */
    bool convertTyped (qel::ExecutionContext& context, const MidiFile& file, qel::ObjectOwnedPointer& target) const override;
};

} // namespace vimor
