// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Standard/Tool/Animation/MidiFile/StandardMidiFileReader.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <unordered_map>

namespace vimor
{
// Loads ".mid" files into per-track event sequences and keeps each file object's length in step
// with them. MidiFileFormat::loadFileContent creates the content, which reads the stream through
// StandardMidiFileReader, and then gives the content's last time stamp to the file as its length.
// Content that arrives by copy skips that path: copyTo duplicates the tracks, and
// MidiFile::loadContent sets the length afterwards.
MidiFileContent::MidiFileContent() = default;
MidiFileContent::~MidiFileContent() = default;

void MidiFileContent::copyTo (qel::Object& target) const
{
    qel::Object::copyTo (target);
    auto* copy = dynamic_cast<MidiFileContent*> (&target);
    // Copying onto itself stops here, since the clear below would destroy the very tracks about to
    // be copied. A target of another class gets the base copy alone.
    if (copy == nullptr || copy == this)
        return;
    // juce::MidiMessageSequence's own copy pairs the notes again by searching, which is quadratic
    // on a long track: the pairs are carried over through a map from each event to its copy.
    copy->tracks.clear();
    copy->tracks.reserve (tracks.size());
    std::unordered_map<const juce::MidiMessageSequence::MidiEventHolder*, juce::MidiMessageSequence::MidiEventHolder*> copies;
    for (const auto& track : tracks)
    {
        auto sequence = std::make_unique<juce::MidiMessageSequence>();
        // A note and its release lie in the same track, so the entries of the previous track are
        // of no use here.
        copies.clear();
        copies.reserve ((std::size_t) track->getNumEvents());
        // The events are in time order: each is appended at the end.
        for (const auto* event : *track)
            copies.emplace (event, sequence->addEvent (event->message));
        // This needs a second pass: a note-off comes after its note-on, so its copy exists only
        // once the whole track is appended. The pointer cannot be taken over as it is, because it
        // leads into the source's sequence.
        for (const auto* event : *track)
            if (event->noteOffObject != nullptr)
                if (const auto found = copies.find (event->noteOffObject); found != copies.end())
                    copies[event]->noteOffObject = found->second;
        copy->tracks.push_back (std::move (sequence));
    }
}

bool MidiFileContent::read (juce::InputStream& stream, juce::String& reason, juce::String& warnings)
{
    // Cleared before anything can fail, so that the size refusal below leaves no earlier track
    // behind either.
    tracks.clear();
    constexpr std::int64_t maxSize = 200 * 1024 * 1024;
    juce::MemoryBlock data;
    // Asks for one byte more than the limit: a stream of exactly 209,715,200 bytes passes, while a
    // longer one yields 209,715,201 and is refused without being read to its end.
    stream.readIntoMemoryBlock (data, maxSize + 1);
    if ((std::int64_t) data.getSize() > maxSize)
    {
        reason = "It is larger than 200 MB.";
        return false;
    }
    return StandardMidiFileReader::read (static_cast<const std::uint8_t*> (data.getData()), data.getSize(), tracks, reason, warnings);
}

int MidiFileContent::getNumTracks() const noexcept
{
    return (int) tracks.size();
}

const juce::MidiMessageSequence* MidiFileContent::getTrack (int index) const noexcept
{
    // The sequence stays owned by the content: the next read, or a copy onto this content,
    // destroys it.
    return index >= 0 && index < (int) tracks.size() ? tracks[(std::size_t) index].get() : nullptr;
}

double MidiFileContent::getLastTimeStamp() const noexcept
{
    double last = 0.0;
    // Events are in time order, so a track's end time is that of its last event. Meta events
    // count: a last note-off at 9 s followed by an end-of-track event at 10 s gives 10.
    for (const auto& track : tracks)
        last = std::max (last, track->getEndTime());
    return last;
}

//==============================================================================
void MidiFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiFile::length, "Seconds", "length");
}

MidiFile::MidiFile()
{
    qel::parentDeclaredMembers (*this);
}

MidiFile::MidiFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

bool MidiFile::loadContent()
{
    // Asked before the base call, after which a first load could no longer be told from a repeated
    // one.
    const bool wasLoaded = isContentLoaded();
    if (! DataFile::loadContent())
        return false;
    // The format sets length when it reads the file; a content copied from another file's comes
    // without reading it.
    if (auto* content = dynamic_cast<MidiFileContent*> (getContent()); ! wasLoaded && content != nullptr && length.getValue() != content->getLastTimeStamp())
    {
        const qel::VolatileTransactionBuilder transaction (*this);
        length.setValue (content->getLastTimeStamp(), true);
    }
    return true;
}

void MidiFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&length);
}

void MidiFile::collectSummaryVariables (FileSummary& summary)
{
    summary.duration = length.getValue();
}

juce::AttributedString MidiFile::getInformationText() const
{
    auto text = DataFile::getInformationText();
    text.append ("Length: ", juce::Font (12.0f, juce::Font::bold));
    text.append (length.toString() + "\n", juce::Font (12.0f));
    return text;
}

//==============================================================================
const char* const* MidiFileFormat::getFileExtensions() const
{
    // The null entry ends the list, which carries no count; static storage keeps the returned
    // pointer valid.
    static const char* const extensions[] = { "mid", nullptr };
    return extensions;
}

bool MidiFileFormat::canLoad (FileLoadContext&) const
{
    // Nothing is examined here: a file that is not MIDI is refused in loadFileContent, where the
    // reason can be reported.
    return true;
}

qel::Object* MidiFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* content = static_cast<MidiFileContent*> (qel::classOf<MidiFileContent>()->createObject (nullptr));
    auto* stream = context.getInputStream();
    juce::String reason, warnings;
    if (stream == nullptr)
        reason = context.nativeFile.existsAsFile() && context.nativeFile.getSize() == 0 ? "It is empty." : "It cannot be opened.";
    // Without a stream the read is skipped, and the reason chosen above is the one reported.
    if (stream == nullptr || ! content->read (*stream, reason, warnings))
    {
        context.getExecutionContext().error (context.nativeFile.getFullPathName() + " is not a midi file ! " + reason);
        // The caller receives only null, so the new content has to be destroyed here.
        content->destroy();
        return nullptr;
    }
    // The reader ends each warning with a line break; the last one is cut.
    if (warnings.isNotEmpty())
        context.getExecutionContext().warning (context.nativeFile.getFullPathName() + ": " + warnings.trimEnd());
    if (auto* file = dynamic_cast<MidiFile*> (&context.file))
    {
        const qel::VolatileTransactionBuilder transaction (*file);
        file->length.setValue (content->getLastTimeStamp(), true);
    }
    return content;
}

bool MidiFileFormat::isContentCopyComplete() const
{
    return true;
}

} // namespace vimor
