// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The point-cache reader on files that numpy writes from the format's table: its refusals in the
// order of its checks, short and long sample blocks, headers announcing more than the file holds,
// the file's information text and a large cache read bit for bit.
#include "../_3dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"
#include "PC2FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Plugins/Standard/3dLayers/FileFormat/PC2FileFormat.h"

#include <juce_graphics/juce_graphics.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace pc2FileFormatTest
{
using pc2FileTestSupport::Pc2Fixture;

// Cache files produced by the numpy writer go through the reader, and both the content it returns
// and the exact text it reports are compared. A fixture is written as walk.pc2 in the test's
// temporary folder, opened as a PC2File and loaded through a FileLoadContext, and the outcome
// comes back as a Read whose null content means refusal. Tests that measure memory, compare raw
// bytes or load twice write the file themselves and then read it by path. The reload and seed
// tests also call the content's own load methods directly, without the format.
class PC2FileFormatTest : public _3dLayersTestSupport::PluginSuite
{
protected:
    /** What the format made of a file and reported. */
    struct Read
    {
        // The content is given up through destroy(), not delete. The deleter is a function
        // pointer, so it has to be supplied here; a captureless lambda converts to one. The
        // unique_ptr also makes a Read movable but not copyable.
        std::unique_ptr<vimor::PC2FileContent, void (*) (vimor::PC2FileContent*)> content { nullptr, [] (vimor::PC2FileContent* c) {
                                                                                               if (c != nullptr)
                                                                                                   c->destroy();
                                                                                           } };
        juce::String reports;
    };

    Read read (const juce::File& native)
    {
        Read result;
        // The context is handed the address of result.reports, so result is declared first and
        // outlives it.
        qel::ToStringExecutionContext context (&result.reports);
        auto* file = new vimor::PC2File (native);
        // This reference keeps the file alive during the load. The inner block ends the load
        // context, which was built on *file, before the reference is released.
        file->addReference();
        {
            vimor::FileLoadContext load (*file, &context);
            result.content.reset (dynamic_cast<vimor::PC2FileContent*> (vimor::PC2FileFormat().loadFileContent (load)));
        }
        file->releaseReference();
        return result;
    }

    // When the writer fails, it has already recorded a test failure, and the empty Read returned
    // has null content and no reports. The writer opens its path for overwriting, so a test can
    // call this repeatedly without bytes of an earlier, longer file remaining.
    Read read (const Pc2Fixture& fixture)
    {
        const auto native = folders.root.getChildFile ("walk.pc2");
        if (! pc2FileTestSupport::write (native, fixture))
            return {};
        return read (native);
    }

    // The element count is in floats, not points: 4 points in 3 samples give 36.
    static std::vector<float> floatsOf (const vimor::PC2FileContent& content)
    {
        const auto* begin = content.positions.getElements();
        return { begin, begin + content.positions.getNumElements() };
    }

    fileTestSupport::TemporaryFolder folders;
};

TEST_F (PC2FileFormatTest, RefusalsComeInTheOrderOfTheChecks)
{
    // The comparison covers the whole report, severity prefix and newline included, so a second
    // message after the first would fail the case too.
    const juce::String tiny ("Error: walk.pc2 is not a PC2 file, file is too tiny\n"), magic ("Error: walk.pc2 is not a PC2 file, invalid magic\n"),
        version ("Error: walk.pc2 this PC2 file version is not supported (only support version 1)\n"),
        rate ("Error: Vimor doesn't support pc2 with a sample rate different of 1.0\n");
    struct Case
    {
        const char* what;
        Pc2Fixture fixture;
        juce::String reported;
    };
    // Starts from the default fixture, a valid 2 x 2 cache of 80 bytes, so a case differs from a
    // readable file just in the fields it changes.
    auto with = [] (auto change) {
        Pc2Fixture f;
        change (f);
        return f;
    };
    // Header layout: magic in bytes 0-11, version at 12, numPoints at 16, start frame at 20, rate
    // at 24, numSamples at 28. Keeping 18 bytes therefore cuts numPoints in two, and 31 leaves
    // numSamples one byte short. Cases with two bad fields pin the order: version before rate,
    // rate before counts. A count of -1 or 1000001 is expected to give the version message.
    const Case cases[] = {
        { "11 bytes", with ([] (Pc2Fixture& f) { f.keepBytes = 11; }), tiny },
        { "header ends in numPoints", with ([] (Pc2Fixture& f) { f.keepBytes = 18; }), tiny },
        { "header ends in numSamples", with ([] (Pc2Fixture& f) { f.keepBytes = 31; }), tiny },
        { "twelfth byte not zero", with ([] (Pc2Fixture& f) { f.magicHex = "504f494e5443414348453201"; }), magic },
        { "other eleven characters", with ([] (Pc2Fixture& f) { f.magicHex = "504f494e5443414348453300"; }), magic },
        { "shorter text", with ([] (Pc2Fixture& f) { f.magicHex = "504f494e5443414348450000"; }), magic },
        { "version 2", with ([] (Pc2Fixture& f) { f.version = 2; }), version },
        { "version 2 before rate 0.5", with ([] (Pc2Fixture& f) { f.version = 2, f.sampleRate = "0.5"; }), version },
        { "rate 0.5", with ([] (Pc2Fixture& f) { f.sampleRate = "0.5"; }), rate },
        { "rate NaN", with ([] (Pc2Fixture& f) { f.sampleRate = "nan"; }), rate },
        { "rate 0.5 before points -1", with ([] (Pc2Fixture& f) { f.sampleRate = "0.5", f.numPoints = -1, f.floats = 0; }), rate },
        { "points -1", with ([] (Pc2Fixture& f) { f.numPoints = -1, f.floats = 0; }), version },
        { "samples 1000001", with ([] (Pc2Fixture& f) { f.numSamples = 1000001, f.floats = 0; }), version },
        { "points 1000001", with ([] (Pc2Fixture& f) { f.numPoints = 1000001, f.floats = 0; }), version },
    };
    for (const auto& c : cases)
    {
        const auto r = read (c.fixture);
        EXPECT_EQ (r.content, nullptr) << c.what;
        EXPECT_EQ (r.reports, c.reported) << c.what;
    }
    // A path that was not written is expected to report the same as a file too short for its
    // header.
    const auto missing = read (folders.root.getChildFile ("missing.pc2"));
    EXPECT_EQ (missing.content, nullptr);
    EXPECT_EQ (missing.reports, "Error: missing.pc2 is not a PC2 file, file is too tiny\n");
}

TEST_F (PC2FileFormatTest, EmptyCachesReadWithTheirCounts)
{
    // A zero in either count leaves no sample bytes to expect, so the 32-byte header alone is a
    // complete file. The other count must still come through, as in 7 points with 0 samples.
    for (auto [points, samples] : { std::pair { 0, 5 }, std::pair { 7, 0 }, std::pair { 0, 0 } })
    {
        Pc2Fixture f;
        f.numPoints = points;
        f.numSamples = samples;
        const auto r = read (f);
        ASSERT_NE (r.content, nullptr) << points << " x " << samples;
        EXPECT_EQ (r.reports, "");
        EXPECT_EQ (r.content->positions.getNumElements(), 0u);
        EXPECT_EQ (r.content->numVertices.getValue(), points);
        EXPECT_EQ (r.content->numSamples.getValue(), samples);
    }
}

TEST_F (PC2FileFormatTest, SamplesAreReadInFileOrderAndExtraBytesAreIgnored)
{
    Pc2Fixture plain;
    plain.numPoints = 4;
    plain.numSamples = 3;
    auto longer = plain;
    // The file becomes 32 + 144 + 7 = 183 bytes. Neither the surplus nor the start frame may cause
    // a report or alter a sample.
    longer.extraBytes = 7;
    longer.startFrame = 12.5f;
    for (const auto& f : { plain, longer })
    {
        const auto r = read (f);
        ASSERT_NE (r.content, nullptr);
        EXPECT_EQ (r.reports, "");
        const auto floats = floatsOf (*r.content);
        ASSERT_EQ (floats.size(), 36u);
        // Samples are outermost and coordinates innermost: s = 2, p = 3, k = 2 is float (2 * 4 +
        // 3) * 3 + 2 = 35, the last one. Exact equality holds because the writer and expectedValue
        // do the same sum in double and round to float once.
        for (int s = 0; s < 3; ++s)
            for (int p = 0; p < 4; ++p)
                for (int k = 0; k < 3; ++k)
                    EXPECT_EQ (floats[(size_t) ((s * 4 + p) * 3 + k)], pc2FileTestSupport::expectedValue (s, p, k)) << s << " " << p << " " << k;
        EXPECT_EQ (r.content->numVertices.getValue(), 4);
        EXPECT_EQ (r.content->numSamples.getValue(), 3);
    }
}

TEST_F (PC2FileFormatTest, AShortBlockWarnsAndReadsZeroesWhereBytesAreMissing)
{
    Pc2Fixture f;
    f.numPoints = 4;
    f.numSamples = 3;
    // Drops the last point of the last sample: 132 of 144 sample bytes remain, which are floats 0
    // to 32.
    f.keepBytes = 32 + 36 * 4 - 12;
    const auto r = read (f);
    ASSERT_NE (r.content, nullptr);
    EXPECT_EQ (r.reports, "Warning: walk.pc2 has not the correct size, the file may be corrupted !\n");
    const auto floats = floatsOf (*r.content);
    ASSERT_EQ (floats.size(), 36u);
    EXPECT_EQ (floats[32], pc2FileTestSupport::expectedValue (2, 2, 2));
    // Had they been present, these floats would be about 2.003, 2.253 and 2.503, so a zero can't
    // be mistaken for file data.
    for (size_t i = 33; i < 36; ++i)
        EXPECT_EQ (floats[i], 0.0f) << i;
}

TEST_F (PC2FileFormatTest, AFileHoldingLessThanHalfItsSamplesIsRefused)
{
    // 10 points × 10 samples: 1200 bytes of samples; 600 is half of them.
    struct Case
    {
        int samplesBytes;
        const char* reported;
    };
    for (const auto& c : { Case { 600, "Warning: walk.pc2 has not the correct size, the file may be corrupted !\n" },
                           Case { 599, "Error: walk.pc2 has not the correct size, the file may be corrupted !\n" }, Case { 0, "Error: walk.pc2 has not the correct size, the file may be corrupted !\n" } })
    {
        Pc2Fixture f;
        f.numPoints = 10;
        f.numSamples = 10;
        // keepBytes counts from the start of the file, so the header's 32 bytes are added. With 0
        // sample bytes the header is intact but announces 100 points, which is refused, unlike a
        // cache whose counts are zero.
        f.keepBytes = 32 + c.samplesBytes;
        const auto r = read (f);
        EXPECT_EQ (r.content != nullptr, c.samplesBytes == 600) << c.samplesBytes;
        EXPECT_EQ (r.reports, c.reported) << c.samplesBytes;
    }
}

/** The process's resident set in kB (VmRSS or VmHWM of /proc/self/status). */
std::int64_t residentKb (const char* field)
{
    std::ifstream status ("/proc/self/status");
    std::string line;
    // rfind with position 0 matches at the start of the line only. For "VmRSS:   1234 kB" the
    // field and one more character are skipped, then stoll passes over the blanks and stops before
    // the unit, giving 1234.
    while (std::getline (status, line))
        if (line.rfind (field, 0) == 0)
            return std::stoll (line.substr (std::strlen (field) + 1));
    // Reached when the file can't be opened or has no such line; the caller's check that the value
    // is above 0 catches it.
    return -1;
}

TEST_F (PC2FileFormatTest, AHeaderAnnouncingAMillionByAMillionPointsIsRefusedWithoutAllocating)
{
    Pc2Fixture f;
    f.numPoints = 1000000;
    f.numSamples = 1000000;
    // The counts announce 10^12 points, or 12 TB of samples. Without this limit the writer would
    // try to build that whole array itself.
    f.floats = 8; // a 64-byte file
    const auto native = folders.root.getChildFile ("walk.pc2");
    ASSERT_TRUE (pc2FileTestSupport::write (native, f));
    ASSERT_EQ (native.getSize(), 64);
    // Writing 5 resets the peak resident set to the current one.
    {
        // The block closes the stream, which flushes the "5" before any measurement is taken.
        std::ofstream clear ("/proc/self/clear_refs");
        clear << "5";
    }
    const auto before = residentKb ("VmRSS:");
    const auto r = read (native);
    // The peak is used, not the current size, because a buffer allocated and freed during the read
    // would show up only there. The allowed growth is 50 MB.
    const auto peak = residentKb ("VmHWM:");
    EXPECT_EQ (r.content, nullptr);
    EXPECT_EQ (r.reports, "Error: walk.pc2 has not the correct size, the file may be corrupted !\n");
    ASSERT_GT (before, 0);
    EXPECT_LT (peak - before, 50 * 1024) << "peak grew from " << before << " kB to " << peak << " kB";
}

TEST_F (PC2FileFormatTest, ASixteenMegabyteCacheReadsBitForBit)
{
    Pc2Fixture f;
    f.numPoints = 1000;
    f.numSamples = 1400; // 16.8 MB of samples
    // The draws are seeded, so the file is the same on every run. They have no expectedValue,
    // hence the comparison with the file's own bytes.
    f.random = true;
    const auto native = folders.root.getChildFile ("walk.pc2");
    ASSERT_TRUE (pc2FileTestSupport::write (native, f));
    const auto r = read (native);
    ASSERT_NE (r.content, nullptr);
    EXPECT_EQ (r.reports, "");
    juce::MemoryBlock bytes;
    ASSERT_TRUE (native.loadFileAsData (bytes));
    ASSERT_EQ (bytes.getSize(), 32u + 1000u * 1400u * 12u);
    ASSERT_EQ (r.content->positions.getSizeInBytes(), bytes.getSize() - 32);
    // Comparing memory instead of floats also tells -0.0 from 0.0. It relies on a little-endian
    // host, as the file's floats are little-endian.
    EXPECT_EQ (std::memcmp (r.content->positions.getElements(), static_cast<const char*> (bytes.getData()) + 32, bytes.getSize() - 32), 0);
}

TEST_F (PC2FileFormatTest, ReadingAgainNotifiesOnlyWhenTheSamplesChange)
{
    Pc2Fixture f;
    f.numPoints = 3;
    f.numSamples = 2;
    const auto native = folders.root.getChildFile ("walk.pc2");
    ASSERT_TRUE (pc2FileTestSupport::write (native, f));
    auto r = read (native);
    ASSERT_NE (r.content, nullptr);
    auto& content = *r.content;
    // Baseline for the counter: reloading the unchanged file into the same content must leave it
    // as it is.
    const auto changes = content.positions.getNumChanges();
    juce::String message;
    ASSERT_TRUE (content.loadFromFile (native, message));
    EXPECT_EQ (message, "");
    EXPECT_EQ (content.positions.getNumChanges(), changes);

    // The first two samples keep their values and a third is added, so the array grows from 18 to
    // 27 floats. This must count as exactly one change.
    f.numSamples = 3;
    ASSERT_TRUE (pc2FileTestSupport::write (native, f));
    ASSERT_TRUE (content.loadFromFile (native, message));
    EXPECT_EQ (content.positions.getNumChanges(), changes + 1);
    EXPECT_EQ (content.positions.getNumElements(), 27u);
    EXPECT_EQ (content.numSamples.getValue(), 3);
    EXPECT_EQ (floatsOf (content).back(), pc2FileTestSupport::expectedValue (2, 2, 2));
}

TEST_F (PC2FileFormatTest, TheFileShowsTheCountsAnAnimationReceived)
{
    vimor::PC2File file (folders.root.getChildFile ("walk.pc2"));
    auto text = file.getInformationText();
    EXPECT_TRUE (text.getText().endsWith ("Num Vertices: 0\nNum Samples: 0\n")) << text.getText();
    const int n = text.getNumAttributes();
    // The last four attributes are the bold label and plain value of the two count lines, so they
    // are indexed from the end, whatever text comes before.
    ASSERT_GE (n, 4);
    EXPECT_TRUE (text.getAttribute (n - 4).font.isBold());
    EXPECT_FALSE (text.getAttribute (n - 3).font.isBold());
    EXPECT_TRUE (text.getAttribute (n - 2).font.isBold());
    EXPECT_FALSE (text.getAttribute (n - 1).font.isBold());
    EXPECT_EQ (text.getAttribute (n - 1).font.getHeight(), 12.0f);

    file.numVertices.setValue (8, false);
    file.numSamples.setValue (100, false);
    EXPECT_TRUE (file.getInformationText().getText().endsWith ("Num Vertices: 8\nNum Samples: 100\n"));
    vimor::FileSummary summary;
    file.collectSummaryVariables (summary);
    // The summary points at the file's own variables, so it is usable only while the file exists.
    EXPECT_EQ (summary.secondDimension, &file.numVertices);
    EXPECT_EQ (summary.thirdDimension, &file.numSamples);

    const vimor::PC2FileFormat format;
    EXPECT_EQ (format.getFormatName(), "PC2FileFormat");
    EXPECT_STREQ (format.getFileExtensions()[0], "pc2");
    EXPECT_EQ (format.getFileExtensions()[1], nullptr);
}

} // namespace pc2FileFormatTest

namespace pc2FileFormatTest
{
TEST_F (PC2FileFormatTest, TheFuzzSeedsReadAsTheirNamesSay)
{
    // The seeds are located from this source file's path as compiled, so the source tree must be
    // reachable when the test runs.
    const auto folder = juce::File (__FILE__).getSiblingFile ("FuzzPC2ReaderSeeds");
    const auto seeds = folder.findChildFiles (juce::File::findFiles, false, "*");
    // Keeps the loop from passing without checking anything when the folder is missing or empty.
    ASSERT_GE (seeds.size(), 9);
    for (const auto& seed : seeds)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (seed.loadFileAsData (bytes));
        // With false the stream reads from bytes without copying, so bytes must outlive it.
        juce::MemoryInputStream stream (bytes, false);
        vimor::PC2FileContent content;
        juce::String message;
        const bool loaded = content.loadFromStream (stream, seed.getFileName(), message);
        const auto name = seed.getFileName();
        // The name prefix is the expectation: "valid-" loads silently, "short-" loads with a
        // message, and any other name must be refused with a message. A new seed has to be named
        // accordingly.
        EXPECT_EQ (loaded, name.startsWith ("valid-") || name.startsWith ("short-")) << name << ": " << message;
        EXPECT_EQ (message.isEmpty(), name.startsWith ("valid-")) << name << ": " << message;
    }
}
} // namespace pc2FileFormatTest
