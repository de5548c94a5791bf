// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ParameterTestSupport.h"

#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Plugins/Standard/Tool/Parameter/MatFile.h"

namespace matFileTest
{
using namespace parameterTestSupport;

/** The samples the format reads from a file holding bytes, and what it reported. */
struct Read
{
    // Stays false when the format gives back no MatFileContent, so a test can tell a refused file
    // from a loaded one.
    bool loaded = false;
    std::vector<float> samples;
    juce::String reports;
};

// Runs the whole load on the calling thread: the bytes go to a real file in a temporary folder,
// MatFileFormat loads it, and the samples are copied out before the content is destroyed.
Read readBytes (const juce::MemoryBlock& bytes)
{
    fileTestSupport::TemporaryFolder folder;
    auto native = folder.root.getChildFile ("curve.mat");
    native.replaceWithData (bytes.getData(), bytes.getSize());
    Read read;
    qel::ToStringExecutionContext context (&read.reports);
    auto* file = new vimor::MatFile (native);
    // Held until the inner scope below has ended, so the load context and the content are gone
    // before the file's reference is given back.
    file->addReference();
    {
        vimor::FileLoadContext load (*file, &context);
        vimor::MatFileFormat format;
        // The caller owns the content that loadFileContent returns. It is ended through destroy(),
        // hence the deleter of its own.
        std::unique_ptr<qel::Object, void (*) (qel::Object*)> content (format.loadFileContent (load), [] (qel::Object* o) {
            if (o != nullptr)
                o->destroy();
        });
        if (auto* mat = dynamic_cast<vimor::MatFileContent*> (content.get()))
        {
            read.loaded = true;
            read.samples = mat->samples;
        }
    }
    file->releaseReference();
    return read;
}

// The size is passed along, so the file holds exactly these bytes with no terminating zero, and ""
// makes a file of zero bytes.
Read readText (const std::string& text)
{
    return readBytes (juce::MemoryBlock (text.data(), text.size()));
}

using MatFiles = ParameterFixture;

TEST_F (MatFiles, EveryLineGivesItsLeadingNumber)
{
    const auto two = readText ("0.5\n1\n");
    EXPECT_TRUE (two.loaded);
    // Two line feeds end two lines, and what follows the last one counts as a third, empty line,
    // which gives 0.
    EXPECT_EQ (two.samples, std::vector<float> ({ 0.5f, 1.0f, 0.0f }));

    struct Case
    {
        const char* line;
        float sample;
    };
    // The number ends at the first character that cannot continue it: "1,5" stops at the comma and
    // gives 1, and ".5e" drops the exponent without digits. A line with no digits gives 0, and a
    // number too large for a float gives infinity.
    for (auto [line, sample] : { Case { "  -2.5e-1 word", -0.25f }, Case { "1,5", 1.0f }, Case { "letters", 0.0f }, Case { "+3.", 3.0f },
                                 Case { ".5e", 0.5f }, Case { "-", 0.0f }, Case { "\t7e2x", 700.0f }, Case { "1e400", HUGE_VALF } })
    {
        const auto read = readText (line);
        // An assertion that stops the test, because the next line reads samples[0], which an empty
        // vector does not have.
        ASSERT_EQ (read.samples.size(), 1u) << line;
        EXPECT_EQ (read.samples[0], sample) << line;
    }
}

TEST_F (MatFiles, LineEndsAndUtf16AreRead)
{
    // CR, CR LF and LF each end one line, and the pair CR LF counts once. The empty line between 3
    // and 4 still gives its 0, so positions after it do not shift.
    EXPECT_EQ (readText ("1\r2\r\n3\n\n4").samples, std::vector<float> ({ 1.0f, 2.0f, 3.0f, 0.0f, 4.0f }));

    // UTF-16 little-endian with its byte-order mark: "2\n-1".
    const unsigned char utf16[] = { 0xff, 0xfe, '2', 0, '\n', 0, '-', 0, '1', 0 };
    EXPECT_EQ (readBytes (juce::MemoryBlock (utf16, sizeof (utf16))).samples, std::vector<float> ({ 2.0f, -1.0f }));
    // The big-endian mark followed by "8\r9": the lone CR must split the decoded text as it does
    // in UTF-8.
    const unsigned char bigEndian[] = { 0xfe, 0xff, 0, '8', 0, '\r', 0, '9' };
    EXPECT_EQ (readBytes (juce::MemoryBlock (bigEndian, sizeof (bigEndian))).samples, std::vector<float> ({ 8.0f, 9.0f }));
}

TEST_F (MatFiles, AnEmptyFileIsAnError)
{
    // An empty line gives a sample of 0, but a file without a single byte is refused with a report
    // instead of giving one sample.
    const auto read = readText ("");
    EXPECT_FALSE (read.loaded);
    EXPECT_EQ (read.reports, "Error: file is empty or not a text file\n");
}

TEST_F (MatFiles, AFileAboveOneGibibyteIsRefused)
{
    fileTestSupport::TemporaryFolder folder;
    auto native = folder.root.getChildFile ("huge.mat");
    {
        // The inner scope closes the stream before the file is stretched to its final size below.
        juce::FileOutputStream out (native);
        ASSERT_TRUE (out.openedOk());
        out.writeText ("1\n", false, false, nullptr);
    }
    // A sparse file: no disk space is used.
    ASSERT_EQ (::truncate (native.getFullPathName().toRawUTF8(), vimor::MatFileFormat::maximumFileSize + 1), 0);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto* file = new vimor::MatFile (native);
    file->addReference();
    {
        vimor::FileLoadContext load (*file, &context);
        // The file is one byte above the limit and starts with a valid line, so the refusal comes
        // from its size.
        EXPECT_EQ (vimor::MatFileFormat().loadFileContent (load), nullptr);
    }
    file->releaseReference();
    EXPECT_EQ (reports, "Error: huge.mat file is too big: 1GO Max\n");
}

TEST_F (MatFiles, APositionPicksTheSampleOfItsFrame)
{
    // Each sample equals its own index, so the value returned tells which frame was picked.
    std::vector<float> samples (30);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (float) i;
    // The index is position times frame rate, cut to a whole number: 1.0 × 25 = 25, and 1.039 × 25
    // = 25.975 also gives 25. 1.2 × 25 = 30 is one past the last index, 29.
    EXPECT_EQ (vimor::matSampleAt (samples, 1.0, 25.0), 25.0f);
    EXPECT_EQ (vimor::matSampleAt (samples, 1.039, 25.0), 25.0f);
    EXPECT_EQ (vimor::matSampleAt (samples, 1.2, 25.0), 0.0f); // past the last sample
    EXPECT_EQ (vimor::matSampleAt (samples, 1.0, 0.0), 0.0f);
    EXPECT_EQ (vimor::matSampleAt (samples, -0.01, 25.0), 0.0f); // truncated toward zero
    // The product is far beyond any integer type, so the range has to be settled before it is used
    // as an index.
    EXPECT_EQ (vimor::matSampleAt (samples, 1.0e300, 25.0), 0.0f);
    EXPECT_EQ (vimor::matSampleAt ({}, 0.0, 25.0), 0.0f);
}

TEST_F (MatFiles, APlayerWithoutFileIsInvalidAndConvertingNamesItAfterTheFile)
{
    auto* player = create<vimor::ReferencedMatFileParameter> ("ReferencedMatFileParameter");
    owner->tools.append (player, false);
    // checkValidity answers false and leaves its reason in the status.
    qel::SuccessStatus status;
    EXPECT_FALSE (player->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected file");
    EXPECT_EQ (player->findCueTransport(), &player->transport);

    // The test creates no such file on disk; converting has to work from the file object alone.
    auto* file = new vimor::MatFile (juce::File ("/shows/curves/speed.mat"));
    file->addReference();
    qel::ObjectOwnedPointer made;
    vimor::MatFileToReferencedMatFileParameter converter;
    EXPECT_EQ (converter.toString(), "Reference Matlab Curve");
    EXPECT_TRUE (converter.canConvert (*file));
    EXPECT_TRUE (converter.convert (*qel::getExecutionContext(), *file, made));
    auto* converted = dynamic_cast<vimor::ReferencedMatFileParameter*> (made.get());
    ASSERT_NE (converted, nullptr);
    // The player refers to the very same file object, not to another one with the same path.
    EXPECT_EQ (converted->file.file.get(), file);
    converted->file.setPath ("curves/speed.mat"); // as a file of a data root is referenced
    EXPECT_EQ (converted->getDefaultLabel(), "speed.mat");
    // The converted player points at the file, so it goes before the test gives back its own
    // reference.
    made.set (nullptr, false);
    file->releaseReference();
}

//==============================================================================
/** A running data root whose "Show" holds curve.mat ("0.5\n1\n": three samples). A player of it
    hangs below the mirrored root, on the test thread, which stands for the rendering service; its
    one target holds a Real that starts at −1. Frames run at 50 frames per second and load
    synchronously. */
class MatFilesInADataRoot : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        toolTestSupport::ensureToolLibrary();
        linkTestSupport::ensureLinkClasses();
        fileTestSupport::ensureFileClasses();
    }
    static void TearDownTestSuite() { linkTestSupport::removeLinkClasses(); }

    void SetUp() override
    {
        DataServiceFixture::SetUp();
        curve = folders.root.getChildFile ("Show/curve.mat");
        // Written before makePlayer starts the data service, so the file is there from the
        // beginning.
        curve.replaceWithText ("0.5\n1\n");
    }

    void TearDown() override
    {
        // The player is null when a test ends before makePlayer has created it. Otherwise it is
        // unloaded, taken off the mirrored root and released, in that order, while the base
        // fixture's services still exist.
        if (player != nullptr)
        {
            player->unload();
            player->setParent (nullptr);
            player->releaseReference();
        }
        DataServiceFixture::TearDown();
    }

    /** Starts the data service and makes the player, its file resolved. */
    void makePlayer()
    {
        // Comes first because the player is hung below the mirror's root further down.
        start();
        player = dynamic_cast<vimor::ReferencedMatFileParameter*> (qel::findClassByName ("ReferencedMatFileParameter")->createObject (nullptr));
        ASSERT_NE (player, nullptr);
        // The fixture's own reference, given back in TearDown.
        player->addReference();
        player->setParent (mirror.getRoot());
        // −1 is not in the curve file, so a value that was never pushed is easy to recognise.
        target = linkTestSupport::TestLinkTarget::make ("Target", linkTestSupport::real (-1.0));
        player->targets.append (target, false);
        player->file.path.setValue ("Show/curve.mat");
        // The path is resolved over several steps of the mirror, so the fixture keeps stepping
        // until the file object is there.
        ASSERT_TRUE (stepMirrorUntil ([&] { return player->file.resolveFile (true).get() != nullptr; })) << getReports().joinIntoString ("\n");
    }

    /** One frame of the player: its post-update only, so its transport's time base is not
        brought up to date before new content arrives, as at a synchronous preload. */
    void frame()
    {
        // Frame numbers rise by one from call to call; at 50 frames per second a frame lasts 0.02
        // s.
        information.setFrame (information.getNumber() + 1, 50.0);
        player->postUpdate (information);
    }

    // The cast holds because the target starts with a Real.
    double pushed() const { return static_cast<qel::Real*> (target->current.get())->getValue(); }
    std::vector<float> samples() const { return player->getContent() != nullptr ? player->getContent()->samples : std::vector<float>(); }

    juce::File curve;
    vimor::ReferencedMatFileParameter* player = nullptr;
    linkTestSupport::TestLinkTarget* target = nullptr;
    vimor::FrameInformation information;
};

TEST_F (MatFilesInADataRoot, ALoadedFilePushesTheSampleOfEachPosition)
{
    makePlayer();
    frame();
    ASSERT_EQ (samples(), std::vector<float> ({ 0.5f, 1.0f, 0.0f })) << getReports().joinIntoString ("\n");
    EXPECT_DOUBLE_EQ (player->transport.length.getValue(), 0.06) << "3 samples at 50 frames per second";
    EXPECT_EQ (pushed(), 0.5) << "new content pushes the sample at the current position";
    EXPECT_EQ (target->sets, 1);
    frame();
    EXPECT_EQ (target->sets, 1) << "nothing moved: nothing pushed";

    struct Case
    {
        double position, sample;
    };
    int sets = target->sets;
    // The index is position × 50, cut to a whole number: 0.039 gives 1.95, so sample 1, and 0.04
    // gives sample 2, the empty last line. 0.06 gives 3, already past the end, and so does 3.0;
    // both push 0.
    for (auto [position, sample] : { Case { 0.02, 1.0 }, Case { 0.039, 1.0 }, Case { 0.04, 0.0 }, Case { 0.0, 0.5 }, Case { 0.06, 0.0 }, Case { 3.0, 0.0 } })
    {
        player->transport.position.setValue (position, true);
        frame();
        EXPECT_EQ (pushed(), sample) << position;
        // The count rises by one for every move, even from 0.02 to 0.039 where the sample stays
        // 1.0: a changed position pushes, not a changed value.
        EXPECT_EQ (target->sets, ++sets) << position;
    }
    qel::SuccessStatus status;
    EXPECT_TRUE (player->checkValidity (status)) << status.getMessage();
}

TEST_F (MatFilesInADataRoot, ARewrittenFileIsReadAgainAndPushed)
{
    makePlayer();
    frame();
    // Sample 1 at 50 frames per second: 1.0 in the old content, 4.0 in the new.
    player->transport.position.setValue (0.02, true);
    frame();
    ASSERT_EQ (samples().size(), 3u) << getReports().joinIntoString ("\n");
    ASSERT_EQ (pushed(), 1.0);
    auto* file = player->file.file.get();
    ASSERT_NE (file, nullptr);

    curve.replaceWithText ("2\n4\n6\n8\n");
    // Ten seconds ahead, so the new time differs from that of the first write however coarse the
    // file system's clock is.
    curve.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    juce::Thread::sleep (1100); // modification checks run at most once a second
    // Read before the data side looks at the file, so the wait below cannot miss the change.
    const auto before = file->lastModificationTime.getValue();
    // The data side notices the rewritten file; the mirrored file object only receives the new
    // time as the mirror is stepped.
    onData ([&] {
        if (auto* onDataSide = data.getDataRoot()->findFile ("Show/curve.mat", nullptr, false))
            onDataSide->ensureIsUpToDate();
    });
    ASSERT_TRUE (stepMirrorUntil ([&] { return file->lastModificationTime.getValue() != before; }));
    ASSERT_TRUE (stepMirrorUntil ([&] { return player->isContentDirty(); })) << "the new modification time asks for the content again";
    // A dirty content only asks for a load. The load and the push happen in postUpdate, and no
    // frame has run since the rewrite.
    EXPECT_EQ (pushed(), 1.0) << "nothing before the next frame";

    frame();
    EXPECT_EQ (samples(), std::vector<float> ({ 2.0f, 4.0f, 6.0f, 8.0f, 0.0f })) << getReports().joinIntoString ("\n");
    EXPECT_EQ (pushed(), 4.0) << "the new content's sample at the same position";
    // Four lines and the empty one after the last line feed make 5 samples: 5 / 50 = 0.1 s.
    EXPECT_DOUBLE_EQ (player->transport.length.getValue(), 0.1);
    EXPECT_FALSE (player->isContentDirty());
}

} // namespace matFileTest
