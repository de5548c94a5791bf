// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DataFileTestSupport.h"

#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Libraries/VimorSDK/File/FileReference.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/File/Scene3dFile.h"
#include "Libraries/VimorSDK/File/StreamFile.h"

namespace dataFileTest
{
using namespace fileTestSupport;
using namespace dataFileTestSupport;

using DataFileStatus = DataFileSuite;
using DataFileContent = DataFileSuite;
using FileFormats = DataFileSuite;

/** A data service whose media directory "Show" holds the picture x.png; the test formats are
    registered. */
class DataFileUsers : public DataServiceFixture
{
protected:
    static void SetUpTestSuite() { ensureDataFileClasses(); }
    void SetUp() override
    {
        // Both pictures are written before a test starts the service, so they are there when it
        // looks through the directory. The second has the right extension but no picture inside,
        // so it is accepted by name and fails only in decoding.
        DataServiceFixture::SetUp();
        const auto png = makePng (7, 5);
        show.getChildFile ("x.png").replaceWithData (png.getData(), png.getSize());
        show.getChildFile ("broken.png").replaceWithText ("not a picture");
    }
};

/** A new file of kind T on path, holding bytes characters, its size read from disk. */
template <class T>
vimortest::Held makeFile (const juce::File& path, int bytes)
{
    // One character is one byte here, so 0 gives an empty file. The content is never valid media;
    // only the size, the extension and hand-made stream entries can influence a status.
    path.replaceWithText (juce::String::repeatedString ("x", bytes));
    vimortest::Held held (new T (path));
    held.as<vimor::DataFile>()->refreshFileInformation (*qel::getExecutionContext());
    return held;
}

// Describes a video stream by hand, so the checks on codec, resolution and chunks run without a
// readable video.
void addVideoStream (vimor::StreamFile& file, const juce::String& codec, int width, int height, int chunkCount)
{
    auto* stream = new vimor::VideoStreamInformations();
    stream->codec.setValue (codec, false);
    qel::PixelSize (width, height).copyTo (stream->resolution);
    stream->chunkCount.setValue (chunkCount, false);
    file.videoStreams.append (stream, false);
}

TEST_F (DataFileStatus, EachCheckGivesItsExactMessage)
{
    TemporaryFolder folder;
    // The status is a stored value, so it has to be updated before it is read. It prints as a
    // level followed by its message, or as the bare level when there is nothing to say.
    const auto status = [] (vimortest::Held& held) {
        auto* file = held.as<vimor::DataFile>();
        file->updateStatus();
        return file->status.toString();
    };

    // The extension wav is a supported one, yet zero bytes are an error by themselves.
    auto empty = makeFile<vimor::AudioFile> (folder.root.getChildFile ("x.wav"), 0);
    EXPECT_EQ (status (empty), "error: x.wav is empty");
    auto unknown = makeFile<vimor::DataFile> (folder.root.getChildFile ("notes.xyz"), 3);
    EXPECT_EQ (status (unknown), "error: notes.xyz is an unknown file type.");
    // This file and a.wav below hold the same three characters; only the extension makes one a
    // warning and the other a success.
    auto mp3 = makeFile<vimor::AudioFile> (folder.root.getChildFile ("track.mp3"), 3);
    EXPECT_EQ (status (mp3), "warning: Only wav, aif and aiff are officially supported in vimor");
    auto wav = makeFile<vimor::AudioFile> (folder.root.getChildFile ("a.wav"), 3);
    EXPECT_EQ (status (wav), "success");
    // No picture was decoded, so the resolution is still 0 and the check reports an error rather
    // than a warning.
    auto image = makeFile<vimor::ImageFile> (folder.root.getChildFile ("a.png"), 3);
    EXPECT_EQ (status (image), "error: The resolution is 0, vimor probably can't read the file.");
    auto dae = makeFile<vimor::Scene3dFile> (folder.root.getChildFile ("a.dae"), 3);
    EXPECT_EQ (status (dae), "warning: Only fbx and obj have a native good support in vimor, other formats use the open source library Assimp but are not covered by Kelvarin");

    // A mov file without any stream entry counts as unreadable.
    auto unread = makeFile<vimor::VideoFile> (folder.root.getChildFile ("clip.mov"), 3);
    EXPECT_EQ (status (unread), "error: No meta-data could be read, vimor probably can't read the file.");

    auto prores = makeFile<vimor::VideoFile> (folder.root.getChildFile ("prores.mov"), 3);
    // A chunk count of 0 doesn't matter here, because the chunk advice applies to Hap streams
    // only.
    addVideoStream (*prores.as<vimor::VideoFile>(), "prores", 1920, 1080, 0);
    EXPECT_EQ (status (prores), "success");
    // The same file moves from success to a warning once an audio stream is added, so each update
    // judges the streams afresh.
    prores.as<vimor::VideoFile>()->audioStreams.append (new vimor::AudioStreamInformations(), false);
    EXPECT_EQ (status (prores), "warning: The support of video files with audio streams is experimental.");

    auto hap = makeFile<vimor::VideoFile> (folder.root.getChildFile ("hap.mov"), 3);
    // 1922 leaves 2 when divided by 4, so the resolution message is certain. The chunk message
    // depends on the machine: with 16 cores 2 is less than 8 and both appear, chunks first; with 4
    // cores 2 is not less than 2 and only the resolution is named.
    addVideoStream (*hap.as<vimor::VideoFile>(), "Hap", 1922, 1080, 2);
    const int cores = juce::SystemStats::getNumCpus();
    const juce::String chunks = "For best HAP performances we recommand to use number of chunks equal to half (or more) number cores (You have actually " + juce::String (cores) + " cores).\n";
    const juce::String multipleOf4 = "For best HAP performances the resolution must be a multiple of 4.\n";
    EXPECT_EQ (status (hap), "warning: " + (2 < cores / 2 ? chunks : juce::String()) + multipleOf4);
    auto many = makeFile<vimor::VideoFile> (folder.root.getChildFile ("many.mov"), 3);
    // Both 8 and 4 are multiples of 4, so the resolution is fine. One chunk is too few from 4
    // cores upward; with 2 or 3 cores the half is 1 and the status is success.
    addVideoStream (*many.as<vimor::VideoFile>(), "Hap", 8, 4, 1);
    EXPECT_EQ (status (many), 1 < cores / 2 ? "warning: " + chunks : juce::String ("success")) << "the chunk message alone";
    auto other = makeFile<vimor::VideoFile> (folder.root.getChildFile ("other.mov"), 3);
    // With 64 chunks and a fitting resolution, the lower-case spelling of the codec is the only
    // thing left to object to on ordinary machines.
    addVideoStream (*other.as<vimor::VideoFile>(), "hap", 8, 4, 64);
    EXPECT_EQ (status (other), "warning: The only codecs that are supported officially by vimor are: HAP, HAP Alpha, Hap Q and ProRes.") << "codecs compare case-sensitively";
    // This file has no streams either, but gets the codec warning and not the missing meta-data
    // error of clip.mov. The extension is therefore judged before the streams.
    auto mp4 = makeFile<vimor::VideoFile> (folder.root.getChildFile ("clip.MP4"), 3);
    EXPECT_EQ (status (mp4), "warning: The only codecs that are supported officially by vimor are: HAP, HAP Alpha, Hap Q and ProRes.");
}

TEST_F (DataFileStatus, EachCheckAndRefreshReadsTheSizeTheFileHasThen)
{
    // A check reads the size with the time it compares, for its own refresh only: a change of
    // the file is seen by the next check, and a refresh outside a check asks the disk.
    TemporaryFolder folder;
    const auto path = folder.root.getChildFile ("data.xyz");
    auto held = makeFile<vimor::DataFile> (path, 3);
    auto* file = held.as<vimor::DataFile>();
    // Sets the modification time by hand after every write, because writing changes it. That is
    // the only way to have a changed size with an unchanged time.
    const auto write = [&] (int bytes, juce::int64 time) {
        ASSERT_TRUE (path.replaceWithText (juce::String::repeatedString ("x", bytes)));
        ASSERT_TRUE (path.setLastModificationTime (juce::Time (time)));
    };
    write (3, 1600000000000);
    file->checkModificationTime();
    EXPECT_EQ (file->size.getValue(), 3u);
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000000000);

    // Size and time both change, 3 to 11 bytes and five seconds later, so the check must refresh
    // both.
    write (11, 1600000005000);
    file->checkModificationTime();
    EXPECT_EQ (file->size.getValue(), 11u);
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 1600000005000);

    // The same time: the check refreshes nothing, and the size it read is no later refresh's.
    write (5, 1600000005000);
    file->checkModificationTime();
    EXPECT_EQ (file->size.getValue(), 11u);
    // The disk now has 8 bytes, while the file object still says 11 and the last check saw 5. Only
    // a refresh that asks the disk itself can give 8.
    write (8, 1600000005000);
    file->refreshFileInformation (*qel::getExecutionContext());
    EXPECT_EQ (file->size.getValue(), 8u);

    // A deleted file is a change as well: size and time both fall to zero instead of keeping their
    // last values.
    ASSERT_TRUE (path.deleteFile());
    file->checkModificationTime();
    EXPECT_EQ (file->size.getValue(), 0u);
    EXPECT_EQ (file->lastModificationTime.getValue().toMilliseconds(), 0);
}

TEST_F (DataFileStatus, SummariesNameTheVariablesOfTheFirstStream)
{
    vimor::VideoFile video;
    vimor::FileSummary empty;
    video.collectSummaryVariables (empty);
    EXPECT_EQ (empty.codec, nullptr) << "no streams, nothing filled";

    addVideoStream (video, "Hap", 640, 360, 6);
    auto& stream = *video.videoStreams.get (0);
    // The duration expected below comes from these two values: 100 frames at 25 per second are 4
    // seconds.
    stream.numFrames.setValue (100, false);
    stream.timeBase.setValue (25, 1);
    vimor::FileSummary summary;
    summary.author = &stream; // left as the caller set it
    video.collectSummaryVariables (summary);
    // The summary points at the stream's own variables instead of copying them, so those pointers
    // are good only as long as the stream is. The chunk count and the duration are plain values.
    EXPECT_EQ (summary.codec, &stream.codec);
    EXPECT_EQ (summary.firstDimension->toString(), "640");
    EXPECT_EQ (summary.secondDimension->toString(), "360");
    EXPECT_EQ (summary.timeBase, &stream.timeBase);
    EXPECT_EQ (summary.chunkCount, 6);
    EXPECT_DOUBLE_EQ (summary.duration, 4.0);
    EXPECT_EQ (summary.author, &stream);

    // The stream still holds 6 chunks, but for a codec other than Hap the summary says -1. Reusing
    // the same summary shows that the old 6 is overwritten.
    stream.codec.setValue ("prores", false);
    video.collectSummaryVariables (summary);
    EXPECT_EQ (summary.chunkCount, -1);

    vimor::AudioFile audio;
    auto* sound = new vimor::AudioStreamInformations();
    // The sample rate isn't set, so its default of 44100 applies and 88200 samples last 2 seconds.
    // For sound the first dimension is the number of channels.
    sound->numSamples.setValue (88200, false);
    sound->numChannels.setValue (2, false);
    audio.audioStreams.append (sound, false);
    vimor::FileSummary heard;
    audio.collectSummaryVariables (heard);
    EXPECT_EQ (heard.firstDimension, &sound->numChannels);
    EXPECT_DOUBLE_EQ (heard.duration, 2.0);
    EXPECT_EQ (heard.pixelFormat, nullptr);
}

TEST_F (DataFileContent, IsBuiltOnceByTheFirstAcceptingFormatAndReleased)
{
    TemporaryFolder folder;
    const auto png = makePng (7, 5);
    const auto path = folder.root.getChildFile ("x.png");
    path.replaceWithData (png.getData(), png.getSize());
    vimortest::Held held (new vimor::ImageFile (path));
    auto& file = *held.as<vimor::ImageFile>();

    // The counter is static and runs on through all tests of the process, so only differences from
    // this value mean anything.
    const int before = FreeImagePngFormat::numDecodes;
    EXPECT_TRUE (file.loadContent());
    auto* content = file.getContent();
    // The second call succeeds without decoding, and the pointer stays the same, so content handed
    // out earlier isn't replaced by a repeated load.
    EXPECT_TRUE (file.loadContent());
    EXPECT_EQ (FreeImagePngFormat::numDecodes, before + 1) << "built once";
    EXPECT_EQ (file.getContent(), content);
    EXPECT_TRUE (file.isContentLoaded());

    auto* picture = graphics::Color2dBuffer::asColor2dBuffer (content);
    ASSERT_NE (picture, nullptr);
    EXPECT_EQ (picture->getWidth(), 7);
    EXPECT_EQ (picture->getHeight(), 5);
    // The picture takes its name from the file, extension included.
    EXPECT_EQ (picture->getName(), "x.png");

    file.unloadContent();
    EXPECT_FALSE (file.isContentLoaded());
    // Unloading again with nothing loaded changes nothing, and the next load must still work.
    file.unloadContent();
    EXPECT_TRUE (file.loadContent()) << "loads again after a release";
    EXPECT_EQ (FreeImagePngFormat::numDecodes, before + 2);
}

TEST_F (DataFileContent, ContentAnotherFileHoldsIsCopiedWhenItCopiesWholeInsteadOfReadingTheFileAgain)
{
    // The data service's and the rendering service's copies of a file each read it while a show
    // loaded: a large table took twice as long.
    TemporaryFolder folder;
    // The test format turns the length of the text into the red value of the first entry: "a
    // table" has 7 characters and gives 7.0, "a longer table" has 14 and gives 14.0.
    const auto path = folder.file ("grade.cube", "a table");
    vimortest::Held first (new vimor::ColorLutFile (path)), second (new vimor::ColorLutFile (path));
    auto& a = *first.as<vimor::DataFile>();
    auto& b = *second.as<vimor::DataFile>();
    // Reads the first entry of the table under a read lock and copies it before unlocking. The -1
    // for missing or foreign content can't be mistaken for a text length.
    const auto redOf = [] (const vimor::DataFile& file) {
        auto* table = dynamic_cast<graphics::OwnedColor3dBuffer*> (file.getContent());
        if (table == nullptr)
            return -1.0f;
        const auto* entry = static_cast<const float*> (table->lockForReading());
        const float red = entry[0];
        table->unlockForReading (entry);
        return red;
    };

    const int before = CountedTableFormat::numReads;
    ASSERT_TRUE (a.loadContent());
    ASSERT_TRUE (b.loadContent());
    EXPECT_EQ (CountedTableFormat::numReads, before + 1) << "read once";
    // The second file gets a copy of its own with equal values, not a shared pointer, so either
    // file can release its content without touching the other's.
    EXPECT_NE (b.getContent(), a.getContent());
    EXPECT_TRUE (b.getContent()->equals (*a.getContent()));
    EXPECT_EQ (redOf (b), 7.0f);

    // Nothing held elsewhere: read.
    a.unloadContent();
    // Both must let go, because content held by either one would serve as the source of a copy.
    b.unloadContent();
    ASSERT_TRUE (b.loadContent());
    EXPECT_EQ (CountedTableFormat::numReads, before + 2);
    // A file changed since the other copy was read is read again.
    path.replaceWithText ("a longer table");
    // The second file still holds the table with 7, made from the old text. It must not be copied
    // now: the counter goes up and the red value is 14.
    ASSERT_TRUE (a.loadContent());
    EXPECT_EQ (CountedTableFormat::numReads, before + 3);
    EXPECT_EQ (redOf (a), 14.0f);
    // Released content is never copied.
    a.unloadContent();
    b.unloadContent();
    ASSERT_TRUE (b.loadContent());
    EXPECT_EQ (CountedTableFormat::numReads, before + 4);

    // A format whose content does not copy whole reads the file for each copy.
    const auto png = makePng (3, 2);
    const auto picture = folder.root.getChildFile ("x.png");
    picture.replaceWithData (png.getData(), png.getSize());
    vimortest::Held c (new vimor::ImageFile (picture)), d (new vimor::ImageFile (picture));
    const int decodes = FreeImagePngFormat::numDecodes;
    // Two loads of the same picture give two decodes, unlike the table above, where the second
    // load was free.
    EXPECT_TRUE (c.as<vimor::DataFile>()->loadContent());
    EXPECT_TRUE (d.as<vimor::DataFile>()->loadContent());
    EXPECT_EQ (FreeImagePngFormat::numDecodes, decodes + 2);
}

TEST_F (DataFileContent, AFileThatCannotBeReadIsTriedOnceUntilItChanges)
{
    TemporaryFolder folder;
    const auto path = folder.file ("broken.png", "not a PNG picture");
    vimortest::Held held (new vimor::ImageFile (path));
    auto& file = *held.as<vimor::ImageFile>();

    const int before = FreeImagePngFormat::numDecodes;
    // Three calls make one decode: the failure is remembered together with the version of the file
    // it belongs to, so callers may ask again at no cost.
    EXPECT_FALSE (file.loadContent());
    EXPECT_FALSE (file.loadContent());
    EXPECT_FALSE (file.loadContent());
    EXPECT_EQ (FreeImagePngFormat::numDecodes, before + 1) << "one attempt for one version of the file";
    EXPECT_EQ (file.getLoadError(), "Could not load pixels from broken.png : not a PNG picture") << "the failure keeps its reason";

    const auto png = makePng (3, 2);
    // The new content is both different and valid, so this one load shows that the remembered
    // failure is dropped, that the file is decoded again and that the error text is cleared.
    ASSERT_TRUE (path.replaceWithData (png.getData(), png.getSize()));
    EXPECT_TRUE (file.loadContent()) << "a changed file is read again";
    EXPECT_EQ (FreeImagePngFormat::numDecodes, before + 2);
    EXPECT_EQ (file.getLoadError(), "");
}

TEST_F (DataFileContent, FilesWithoutContentClassOrFormatLoadNothing)
{
    TemporaryFolder folder;
    vimortest::Held plain (new vimor::DataFile (folder.file ("notes.xyz")));
    EXPECT_FALSE (plain.as<vimor::DataFile>()->loadContent()) << "no fileContent";
    // An image file does have a content class, so unlike the plain file above it gets as far as
    // looking for a format, and fails there.
    vimortest::Held text (new vimor::ImageFile (folder.file ("notes.tga")));
    EXPECT_FALSE (text.as<vimor::DataFile>()->loadContent()) << "no format reads tga here";
    EXPECT_FALSE (text.as<vimor::DataFile>()->isContentLoaded());
}

TEST_F (DataFileContent, MovingAndCloningTakeTheBinCompanionAlong)
{
    TemporaryFolder folder;
    const auto path = folder.file ("state.zelba", "{a=1}");
    // The companion's name is the whole file name with .bin added, not the name with its extension
    // replaced.
    folder.file ("state.zelba.bin", "buffers");
    vimortest::Held held (new vimor::DataFile (path));
    auto& file = *held.as<vimor::DataFile>();
    juce::String errors;
    // Errors of all the calls below collect in one string. It must still be empty after the
    // successful clone and move, and only then do the failing calls add to it.
    qel::ToStringExecutionContext context (&errors);

    const auto clone = folder.root.getChildFile ("copy.zelba");
    EXPECT_TRUE (file.cloneNativeFile (context, clone, nullptr, nullptr));
    EXPECT_EQ (clone.loadFileAsString(), "{a=1}");
    EXPECT_EQ (folder.root.getChildFile ("copy.zelba.bin").loadFileAsString(), "buffers");
    // Cloning leaves the original and its companion where they were, which the move further down
    // relies on.
    EXPECT_TRUE (path.getSiblingFile ("state.zelba.bin").existsAsFile());

    const auto moved = folder.root.getChildFile ("sub/moved.zelba");
    // The target lies in a folder that doesn't exist yet, so it is created before the move.
    moved.getParentDirectory().createDirectory();
    EXPECT_TRUE (file.moveNativeFile (moved, nullptr, context));
    EXPECT_TRUE (moved.existsAsFile());
    EXPECT_EQ (moved.getSiblingFile ("moved.zelba.bin").loadFileAsString(), "buffers");
    // After the move neither the file nor its companion may remain at the old place; a companion
    // left behind would belong to nothing.
    EXPECT_FALSE (path.exists());
    EXPECT_FALSE (path.getSiblingFile ("state.zelba.bin").exists());
    EXPECT_EQ (errors, "");

    // Nothing was ever written at this path, so both operations must return false and name the
    // file in their report.
    vimortest::Held gone (new vimor::DataFile (folder.root.getChildFile ("gone.txt")));
    EXPECT_FALSE (gone.as<vimor::DataFile>()->moveNativeFile (folder.root.getChildFile ("x.txt"), nullptr, context));
    EXPECT_FALSE (gone.as<vimor::DataFile>()->cloneNativeFile (context, folder.root.getChildFile ("x.txt"), nullptr, nullptr));
    EXPECT_TRUE (errors.contains ("Could not move document gone.txt")) << errors;
    EXPECT_TRUE (errors.contains ("Could not clone file gone.txt")) << errors;
}

TEST_F (FileFormats, AcceptOnTheLastExtensionWhateverItsCase)
{
    TemporaryFolder folder;
    // The format is fetched through the converter registry by class name. The result is null
    // unless the test classes were registered, hence the assertion before its use.
    auto* format = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("DataFileTestPngFormat"));
    ASSERT_NE (format, nullptr);
    EXPECT_EQ (format->toString(), "Import " + qel::findClassByName ("Color2dBuffer")->getFriendlyName());
    EXPECT_EQ (dynamic_cast<vimor::FileFormat*> (format)->getFormatName(), "DataFileTestPngFormat");

    // The named files don't exist on disk, so an acceptance here can only rest on the name.
    const auto accepts = [&] (const juce::String& name) {
        const vimor::DataFile file (folder.root.getChildFile (name));
        return format->canConvert (file);
    };
    EXPECT_TRUE (accepts ("x.PNG"));
    // Only the part after the last dot counts: a.b.png is a picture and a.png.txt is not. A file
    // simply called png has no extension at all.
    EXPECT_TRUE (accepts ("a.b.png"));
    EXPECT_FALSE (accepts ("a.png.txt"));
    EXPECT_FALSE (accepts ("png"));

    // This class is asked for by a name with its content class in brackets. The same name must
    // give the same class object each time, or the inheritance check below would compare against a
    // stranger.
    auto* abstractFormat = qel::findClassByName ("FileFormat(Color2dBuffer)");
    ASSERT_NE (abstractFormat, nullptr);
    EXPECT_TRUE (abstractFormat->isAbstract());
    EXPECT_EQ (abstractFormat->getClassAttribute ("fileContent", nullptr), qel::findClassByName ("Color2dBuffer"));
    EXPECT_EQ (qel::findClassByName ("FileFormat(Color2dBuffer)"), abstractFormat);
    EXPECT_TRUE (qel::findClassByName ("PixelFileFormat")->inheritsFrom (abstractFormat));
    // An abstract class can be looked up but not instantiated, so creating an instance gives null.
    EXPECT_EQ (qel::findClassByName ("PixelFileFormat")->createInstance(), nullptr);
}

TEST_F (FileFormats, PixelFilesReportWhatFailedAndNameThePictureAfterTheFile)
{
    TemporaryFolder folder;
    auto* format = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("DataFileTestPngFormat"));
    ASSERT_NE (format, nullptr);
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);

    // Nothing exists at this path, so the conversion fails at opening the file, before any
    // decoding, and the report names the file.
    const vimor::ImageFile missing (folder.root.getChildFile ("gone.png"));
    qel::ObjectOwnedPointer target;
    EXPECT_FALSE (format->convert (context, missing, target));
    EXPECT_TRUE (reports.contains ("Could not open file gone.png")) << reports;

    const auto png = makePng (3, 2);
    const auto path = folder.root.getChildFile ("Shot.PNG");
    path.replaceWithData (png.getData(), png.getSize());
    const vimor::ImageFile shot (path);
    // The same target that stayed without a picture after the failure is filled now. The
    // upper-case extension is accepted, and the name keeps its spelling.
    EXPECT_TRUE (format->convert (context, shot, target));
    auto* picture = graphics::Color2dBuffer::asColor2dBuffer (target.get());
    ASSERT_NE (picture, nullptr);
    EXPECT_EQ (picture->getName(), "Shot.PNG");
    EXPECT_EQ (picture->getWidth(), 3);
}

TEST_F (DataFileStatus, TheInformationTextOfAStreamFileHasOneBlockPerStream)
{
    vimor::VideoFile video;
    addVideoStream (video, "Hap", 640, 360, 6);
    video.videoStreams.get (0)->numFrames.setValue (100, false);
    video.videoStreams.get (0)->timeBase.setValue (25, 1);
    auto* sound = new vimor::AudioStreamInformations();
    sound->codec.setValue ("pcm", false);
    sound->numChannels.setValue (2, false);
    sound->numSamples.setValue (22050, false);
    video.audioStreams.append (sound, false);
    video.size.setValue (4096, false);

    // Derived values in the text: 4096 bytes are 4 Kb, 100 frames at 25 per second last 4.00, and
    // 22050 samples at the default rate of 44100 last 0.50. Only the end is compared, because the
    // text before the size isn't the subject here. An empty line separates the video block from
    // the audio block.
    const auto text = video.getInformationText().getText();
    EXPECT_TRUE (text.endsWith ("Size: 4 Kb\n"
                                "Video Stream 1\n-> Codec: Hap\n-> Resolution: 640x360\n-> Length: 4.00 (100 frames)\n-> Time Base: 25 fps\n-> Chunk Count: 6\n"
                                "\n"
                                "Audio Stream 1\n-> Codec: pcm\n-> Channels: 2\n-> Length: 0.50 (22050 samples)\n-> Sample Rate: 44100 Hz\n"))
        << text;
}

TEST_F (DataFileUsers, ContentFollowsTheUsersAndRejectedPicturesReportTheReason)
{
    start();
    onData ([&] {
        auto* file = qel::dynamicCast<vimor::DataFile> (data.getDataRoot()->findFile ("Show/x.png"));
        ASSERT_NE (file, nullptr);
        EXPECT_EQ (file->getClassName(), "ImageFile");
        vimortest::Held reference (new vimor::FileReference());
        // Nobody calls loadContent for this file: the first user brings the content in, and
        // removing the last one releases it.
        file->addUser (reference.as<vimor::FileReference>());
        ASSERT_TRUE (file->isContentLoaded());
        EXPECT_EQ (file->getContent()->getSpace(), file->getSpace()) << "the content lives in the data space";
        // A uid other than 0 shows that the content was registered in its space and not just
        // created.
        EXPECT_NE (file->getContent()->getUid(), 0u);
        file->removeUser (reference.as<vimor::FileReference>());
        EXPECT_FALSE (file->isContentLoaded());

        auto* broken = qel::dynamicCast<vimor::DataFile> (data.getDataRoot()->findFile ("Show/broken.png"));
        ASSERT_NE (broken, nullptr);
        // The file exists and has an accepted extension, so the failure comes from the decoder,
        // and its reason must reach the service's reports.
        EXPECT_FALSE (broken->loadContent());
        EXPECT_FALSE (broken->isContentLoaded());

        auto* text = qel::dynamicCast<vimor::DataFile> (data.getDataRoot()->findFile ("Show/sub/a.txt"));
        ASSERT_NE (text, nullptr);
        EXPECT_EQ (text->getClassName(), "TextFile");
        EXPECT_FALSE (text->loadContent()) << "no format reads text here, and a file has no conversion of its own";
    });
    const auto reports = getReports();
    EXPECT_TRUE (reports.contains ("Section: Opening " + show.getChildFile ("broken.png").getFullPathName())) << reports.joinIntoString ("\n");
    EXPECT_TRUE (reports.contains ("Error: Could not load pixels from broken.png : not a PNG picture")) << reports.joinIntoString ("\n");
    // The first and the last position of "Error: " are equal only when it occurs once. The check
    // above has already shown that there is one, so the text file's failed load must have added
    // none.
    EXPECT_EQ (reports.joinIntoString ("\n").indexOf ("Error: "), reports.joinIntoString ("\n").lastIndexOf ("Error: ")) << "one error: " << reports.joinIntoString ("\n");
}

TEST_F (DataFileUsers, TheRenderingSideLoadsTheContentOfItsMirroredFile)
{
    start();
    vimor::File* file = nullptr;
    // The file is looked up on the data thread, which owns the data root.
    onData ([&] { file = data.getDataRoot()->findFile ("Show/x.png"); });
    ASSERT_NE (file, nullptr);
    // The rendering side learns of the file through mirroring, so the mirror is stepped until an
    // object with the same uid appears there.
    ASSERT_TRUE (stepMirrorUntil ([&] { return mirror.data.findObject (file->getUid()) != nullptr; }));

    // The call is given the data side's file but answers with the content of its mirrored
    // counterpart, as the next checks show.
    auto* content = vimor::getFileContent (file, true); // the test thread is the rendering service's
    ASSERT_NE (content, nullptr);
    auto* mirrored = qel::dynamicCast<vimor::DataFile> (mirror.data.findObject (file->getUid()));
    EXPECT_EQ (mirrored->getContent(), content);
    EXPECT_NE (mirrored, file);
    // Loading for rendering must not load the data side's copy too, and this is asked on the data
    // thread.
    onData ([&] { EXPECT_FALSE (qel::dynamicCast<vimor::DataFile> (file)->isContentLoaded()) << "the data side has no user"; });
}

TEST_F (DataFileUsers, ARefreshReadsTheSizeAndQueuesAPreviewWhenAVisualizerExists)
{
    const auto pack = folders.folder ("packs/Standard Pack");
    // A visualizer is found by the class name of the file it shows. This pack has one for
    // ImageFile and none for TextFile.
    folders.file ("packs/Standard Pack/Visualizer/ImageFile.compo");
    extraMediaDirectories.push_back ({ "Standard Pack", pack });
    folders.file ("Show/notes.txt", "twelve bytes");
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        // The setting is phrased as a disabling one, so false turns the automatic previews on.
        root.configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (false, true);
        auto* image = qel::dynamicCast<vimor::DataFile> (root.findFile ("Show/x.png"));
        auto* text = qel::dynamicCast<vimor::DataFile> (root.findFile ("Show/notes.txt"));
        ASSERT_NE (image, nullptr);
        ASSERT_NE (text, nullptr);
        // Empties the list so that only the refreshes below can put something in it.
        root.filesToPreview.clear (true);

        image->refreshFileInformation (data.getExecutionContext());
        text->refreshFileInformation (data.getExecutionContext());
        EXPECT_EQ (image->size.getValue(), (std::uint64_t) show.getChildFile ("x.png").getSize());
        EXPECT_EQ (text->size.getValue(), 12u);
        EXPECT_TRUE (root.filesToPreview.contains (image));
        EXPECT_FALSE (root.filesToPreview.contains (text)) << "no visualizer for text files";

        root.filesToPreview.clear (true);
        // The image still has its visualizer, so this time the setting alone must keep it out of
        // the emptied list.
        root.configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.setValue (true, true);
        image->refreshFileInformation (data.getExecutionContext());
        EXPECT_FALSE (root.filesToPreview.contains (image)) << "automatic previews are off";
    });
}

TEST_F (DataFileUsers, StoredPngPicturesLoseThePremultipliedFlagOnTheDataThread)
{
    folders.file ("Show/photo.psd");
    start();
    // Creates a child of the directory from a stored state with flags 5 and returns the flags it
    // has after loading. A result of -1 means that the child was no image file.
    const auto flagsAfterLoading = [&] (const juce::String& name) {
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto state = qel::State::parse (context, "{pixelFormat={flags=5}}", "stored");
        auto* directory = qel::dynamicCast<vimor::CompositeFile> (data.getDataRoot()->findFile ("Show"));
        vimortest::Held child (directory->createChild (context, name, state));
        EXPECT_EQ (errors, "");
        auto* image = child.as<vimor::ImageFile>();
        return image != nullptr ? image->pixelFormat.getFlags() : -1;
    };
    onData ([&] {
        // 5 is 4 plus 1, and loading a png takes away the 1 and keeps the 4. The psd file goes
        // through the same steps and keeps both.
        EXPECT_EQ (flagsAfterLoading ("x.png"), 4);
        EXPECT_EQ (flagsAfterLoading ("photo.psd"), 5) << "only png files";
    });
    // The same call as before, but made from the test thread, so the stored flags come through
    // unchanged.
    EXPECT_EQ (flagsAfterLoading ("x.png"), 5) << "only on the data thread";
}

} // namespace dataFileTest
