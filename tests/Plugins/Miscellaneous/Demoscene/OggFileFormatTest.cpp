// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemosceneTestSupport.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/File/DataFiles.h"

#include <juce_graphics/juce_graphics.h>

namespace oggFileFormatTest
{
using namespace demosceneTestSupport;
using OggDecoding = DemosceneSuite;

TEST_F (OggDecoding, AMonoSineDecodesWholeWithItsLengthAndRate)
{
    const auto ogg = getFixtureFolder().getChildFile ("sine.ogg");
    ASSERT_TRUE (ogg.existsAsFile()) << "sox and oggenc must be installed";
    auto* file = new vimor::MusicFile (ogg);
    file->addReference();
    juce::String errors;
    std::unique_ptr<vimor::MusicBuffer> buffer (decode (*file, errors));
    ASSERT_NE (buffer, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    EXPECT_EQ (buffer->getNumChannels(), 1);
    // 10 s at 44100 Hz are 441000 frames, none lost at either end.
    EXPECT_EQ (buffer->getNumFrames(), 441000);
    EXPECT_DOUBLE_EQ (buffer->sampleRate, 44100.0);
    // Decoding also fills in the file object, so its length and rate are known without the buffer.
    EXPECT_DOUBLE_EQ (file->sampleRate.getValue(), 44100.0);
    EXPECT_DOUBLE_EQ (file->length.getValue(), 10.0);

    vimor::FileSummary summary;
    file->collectSummaryVariables (summary);
    EXPECT_DOUBLE_EQ (summary.duration, 10.0);

    const auto text = file->getInformationText();
    const int n = text.getNumAttributes();
    // The checks below count from the end, so at least four attributes must exist for n - 4 to be
    // a valid index.
    ASSERT_GE (n, 4);
    // The fourth attribute from the end is a bold one, the last a plain one; the text itself ends
    // with the sample rate's value.
    EXPECT_EQ (text.getAttribute (n - 4).font.isBold(), true);
    // Takes the last line starting with Length, without its line break, so text placed before it
    // does not matter.
    EXPECT_EQ (text.getText().fromLastOccurrenceOf ("Length: ", true, false).upToFirstOccurrenceOf ("\n", false, false), "Length: " + file->length.toString());
    EXPECT_TRUE (text.getText().endsWith ("Sample Rate: " + file->sampleRate.toString() + "\n")) << text.getText();
    EXPECT_FALSE (text.getAttribute (n - 1).font.isBold());
    buffer.reset();
    file->releaseReference();
}

TEST_F (OggDecoding, UnreadableFilesGiveNoContentAndTheirMessage)
{
    const auto folder = getFixtureFolder();
    const auto garbage = folder.getChildFile ("garbage.ogg");
    // Written anew on each run, so the test does not depend on what an earlier one left in the
    // folder.
    garbage.replaceWithText ("this is not an ogg stream, only text that is long enough to be read");
    const struct
    {
        juce::File path;
        // The two cases fail at different stages: one path has no stream to open, the other opens
        // but holds no ogg data. The messages are compared whole, line break included.
        const char* message;
    } cases[] = { { folder.getChildFile ("missing.ogg"), "Error: Could not retrive file stream\n" }, { garbage, "Error: Could not parse ogg file\n" } };
    for (auto& c : cases)
    {
        auto* file = new vimor::MusicFile (c.path);
        file->addReference();
        juce::String errors;
        EXPECT_EQ (decode (*file, errors), nullptr) << c.message;
        EXPECT_EQ (errors, c.message);
        // A failed decoding leaves the length at 0.
        EXPECT_DOUBLE_EQ (file->length.getValue(), 0.0);
        file->releaseReference();
    }
}

TEST_F (OggDecoding, TheFormatAndTheFileKindAreFoundByExtension)
{
    auto* format = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("OggFileFormat"));
    ASSERT_NE (format, nullptr);
    auto* ogg = dynamic_cast<vimor::OggFileFormat*> (format);
    ASSERT_NE (ogg, nullptr);
    EXPECT_EQ (ogg->getFormatName(), "OggFileFormat");
    EXPECT_STREQ (ogg->getFileExtensions()[0], "ogg");
    // The list of extensions ends with a null pointer, so ogg is the only one.
    EXPECT_EQ (ogg->getFileExtensions()[1], nullptr);
    // Only the path is handed over, so the kind of file object has to follow from it.
    auto* file = vimor::createFileForPath (getFixtureFolder().getChildFile ("sine.ogg"));
    ASSERT_NE (file, nullptr);
    file->addReference();
    EXPECT_EQ (file->getClass()->getName(), "MusicFile");
    file->releaseReference();
}

} // namespace oggFileFormatTest
