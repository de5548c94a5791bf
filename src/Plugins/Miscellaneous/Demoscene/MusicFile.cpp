// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <juce_graphics/juce_graphics.h>

namespace vimor
{
// Keeps an audio file's sample rate and duration as read-only variables and feeds them to the
// information text, the variable dependencies and the file summary. Both values are set together
// by setDecodedFormat, which needs the decoded rate and frame count; the text and summary methods
// just read them.
void MusicFile::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&MusicFile::sampleRate, "Frequency", "sampleRate");
    c.readOnlyVariable (&MusicFile::length, "Seconds", "length");
}

MusicFile::MusicFile()
{
    qel::parentDeclaredMembers (*this);
}

MusicFile::MusicFile (const juce::File& path) : DataFile (path)
{
    qel::parentDeclaredMembers (*this);
}

juce::AttributedString MusicFile::getInformationText() const
{
    auto text = DataFile::getInformationText();
    text.append ("Length: ", juce::Font (12.0f, juce::Font::bold));
    text.append (length.toString() + "\n", juce::Font (12.0f));
    text.append ("Sample Rate: ", juce::Font (12.0f, juce::Font::bold));
    text.append (sampleRate.toString() + "\n", juce::Font (12.0f));
    return text;
}

void MusicFile::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    DataFile::declareVariableDependencies (declarator);
    declarator.declareDependency (&length);
    declarator.declareDependency (&sampleRate);
}

void MusicFile::collectSummaryVariables (FileSummary& summary)
{
    summary.duration = length.getValue();
}

void MusicFile::setDecodedFormat (double rate, std::int64_t frames)
{
    const qel::VolatileTransactionBuilder transaction (*this);
    sampleRate.setValue (juce::jmax (0.0, rate), true);
    // A rate of 0 or less gives a length of 0 instead of a division by zero, and a negative frame
    // count is clamped to 0. For example, 441000 frames at 44100 give 10 seconds.
    length.setValue (rate > 0.0 ? juce::jmax (0.0, (double) frames / rate) : 0.0, true);
}

} // namespace vimor
