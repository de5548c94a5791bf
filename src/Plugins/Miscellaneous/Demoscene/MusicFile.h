// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/File/DataFile.h"

namespace vimor
{
/** An Ogg Vorbis music file; its content is a MusicBuffer. sampleRate and length describe the
    last decoded content and are written by the decoder. */
class MusicFile : public DataFile
{
    /** Declares sampleRate and length, read-only. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MusicFile, DataFile);

    /** A music file without path. */
    MusicFile();
    /** A music file for path. */
    explicit MusicFile (const juce::File& path);

    /** The data file's text, then "Length: " and "Sample Rate: " lines, labels in bold. */
    juce::AttributedString getInformationText() const override;
    /** The data file's dependencies, then length and sampleRate. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** length as the duration. */
    void collectSummaryVariables (FileSummary& summary) override;

    /** Sets sampleRate and length (frames / rate) with notification, in a volatile transaction. */
    void setDecodedFormat (double rate, std::int64_t frames);

    /** The sample rate of the decoded music. */
    qel::Frequency sampleRate;
    /** The duration of the decoded music. */
    qel::Seconds length;
};

} // namespace vimor
