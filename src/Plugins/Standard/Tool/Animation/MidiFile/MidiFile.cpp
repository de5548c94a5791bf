// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Animation/MidiFile/MidiFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

namespace vimor
{
MidiFileContent::MidiFileContent() = default;
MidiFileContent::~MidiFileContent() = default;

bool MidiFileContent::read (juce::InputStream& stream)
{
    auto parsed = std::make_unique<juce::MidiFile>();
    // A division of 0 gives ticks no duration: the parser would leave time stamps in ticks.
    if (! parsed->readFrom (stream, true) || parsed->getTimeFormat() == 0)
    {
        midi.reset();
        return false;
    }
    parsed->convertTimestampTicksToSeconds();
    midi = std::move (parsed);
    return true;
}

int MidiFileContent::getNumTracks() const noexcept
{
    return midi != nullptr ? midi->getNumTracks() : 0;
}

const juce::MidiMessageSequence* MidiFileContent::getTrack (int index) const noexcept
{
    return midi != nullptr ? midi->getTrack (index) : nullptr;
}

double MidiFileContent::getLastTimeStamp() const noexcept
{
    return midi != nullptr ? midi->getLastTimestamp() : 0.0;
}

//==============================================================================
void MidiFile::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("fileContent", "MidiFileContent");
    c.attribute ("extension", "\"mid\"");
}

void MidiFile::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MidiFile::length, "Seconds", "length");
}

MidiFile::MidiFile()
{
    length.setParent (this);
}

MidiFile::MidiFile (const juce::File& path) : DataFile (path)
{
    length.setParent (this);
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
    static const char* const extensions[] = { "mid", nullptr };
    return extensions;
}

bool MidiFileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

qel::Object* MidiFileFormat::loadFileContent (FileLoadContext& context) const
{
    auto* content = static_cast<MidiFileContent*> (qel::classOf<MidiFileContent>()->createObject (nullptr));
    auto* stream = context.getInputStream();
    if (stream == nullptr || ! content->read (*stream))
    {
        context.getExecutionContext().error (context.nativeFile.getFullPathName() + " is not a midi file !");
        content->destroy();
        return nullptr;
    }
    if (auto* file = dynamic_cast<MidiFile*> (&context.file))
    {
        const qel::VolatileTransactionBuilder transaction (*file);
        file->length.setValue (content->getLastTimeStamp(), true);
    }
    return content;
}

} // namespace vimor
