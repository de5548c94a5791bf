// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/File/DataFile.h"
#include "Libraries/VimorSDK/File/FileFormat.h"

#include <memory>

namespace juce
{
class MidiFile;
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
    if (content.read (in))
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

    /** Parses a standard MIDI file from stream (at most 200 MB, the parser's bound), pairs note-ons
        with their note-offs and converts the time stamps from ticks to seconds. On failure (also
        for a time division of 0) answers false and leaves no track. */
    bool read (juce::InputStream& stream);

    /** The number of tracks. */
    int getNumTracks() const noexcept;
    /** Track index (0-based), or null outside the tracks. */
    const juce::MidiMessageSequence* getTrack (int index) const noexcept;
    /** The largest time stamp of all tracks, in seconds; 0 without events. */
    double getLastTimeStamp() const noexcept;

private:
    std::unique_ptr<juce::MidiFile> midi;
};

/** A standard MIDI file (".mid") of the data root; its content is a MidiFileContent. */
class MidiFile : public DataFile
{
    QEL_OBJECT (MidiFile, DataFile)

public:
    /** Declares fileContent MidiFileContent and extension "mid". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares length. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A file without path. */
    MidiFile();
    /** A file for path. */
    explicit MidiFile (const juce::File& path);

    /** The data file's dependencies, then length. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** length as the duration. */
    void collectSummaryVariables (FileSummary& summary) override;
    /** The data file's text, then "Length: " in bold and the length. */
    juce::AttributedString getInformationText() const override;

    /** The time of the last event of the last content read, in seconds; set by the reader. */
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
    /** A new MidiFileContent, the MidiFile's length set to its last time stamp; null after
        reporting the file's full path + " is not a midi file !". */
    qel::Object* loadFileContent (FileLoadContext& context) const override;
};

} // namespace vimor
