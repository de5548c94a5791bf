// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <memory>
#include <vector>

namespace juce
{
class MidiMessageSequence;
} // namespace juce

namespace vimor
{
/**
    One parsed standard MIDI file: its tracks, each a time-ordered sequence of MIDI events stamped
    in seconds from the start of the file, every note-on paired with its note-off where the file
    has one. Not saved.

    @code
    MidiFileContent content;
    juce::FileInputStream in (path);
    juce::String reason, warnings;
    if (content.read (in, reason, warnings))
        for (int t = 0; t < content.getNumTracks(); ++t)
            play (*content.getTrack (t));
    @endcode
*/
class MidiFileContent : public qel::Object
{
    QEL_OBJECT (MidiFileContent, qel::Object)

public:
    /** No track. */
    MidiFileContent();
    /** Destroys the tracks. */
    ~MidiFileContent() override;

    /** Copies the tracks into target (a MidiFileContent) in time linear in the events: each
        copied note-on is paired with the copy of its note-off. */
    void copyTo (qel::Object& target) const override;

    /** Reads a standard MIDI file from stream (at most 200 MB) with StandardMidiFileReader: the
        tracks' events stamped in seconds, note-ons paired with their note-offs. On failure answers
        false with the reason, a sentence, and leaves no track; the tracks it could read only in
        part are named in warnings, one line each. */
    bool read (juce::InputStream& stream, juce::String& reason, juce::String& warnings);

    /** The number of tracks. */
    int getNumTracks() const noexcept;
    /** Track index (0-based), or null outside the tracks. */
    const juce::MidiMessageSequence* getTrack (int index) const noexcept;
    /** The largest time stamp of all tracks, in seconds; 0 without events. */
    double getLastTimeStamp() const noexcept;

private:
    std::vector<std::unique_ptr<juce::MidiMessageSequence>> tracks;
};

/** A standard MIDI file (".mid") of the data root; its content is a MidiFileContent. */
class MidiFile : public DataFile
{
    /** Declares length. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MidiFile, DataFile);

    /** A file without path. */
    MidiFile();
    /** A file for path. */
    explicit MidiFile (const juce::File& path);

    /** The data file's content, then length set from it when the content was copied from
        another file's instead of read. */
    bool loadContent() override;
    /** The data file's dependencies, then length. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** length as the duration. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then "Length: " in bold and the length. */
    juce::AttributedString getInformationText() const override;

    /** The time of the last event of the last content read or copied, in seconds. */
    qel::Seconds length;
};

/** Reads ".mid" files into MidiFileContent. */
class MidiFileFormat : public FileFormat
{
    QEL_OBJECT (MidiFileFormat, FileFormat)

public:
    /** "mid". */
    const char* const* getFileExtensions() const override;
    /** Every file. */
    bool canLoad (FileLoadContext& context) const override;
    /** A new MidiFileContent, the MidiFile's length set to its last time stamp, after a warning
        made of the file's full path, ": " and the reader's warnings when a track could be read only
        in part; null after reporting the file's full path + " is not a midi file ! " and the
        reason. */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
    /** True: a content copies whole and never changes once read. */
    bool isContentCopyComplete() const override;
};

} // namespace vimor
