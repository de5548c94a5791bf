// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/VimorSDK/File/CompositeFile.h"
#include "Libraries/VimorSDK/File/DataFile.h"

#include <juce_cryptography/juce_cryptography.h>

#include <thread>

namespace filePreviewTest
{
using namespace fileTestSupport;

using FilePreviews = DataServiceFixture;

/** A picture of the size filled with one colour, as the preview takes it. */
inline void setPicture (vimor::File& file, int width, int height, juce::Colour colour)
{
    // The false leaves the pixels uninitialised, which is fine only because the next line fills
    // the whole picture.
    juce::Image picture (juce::Image::ARGB, width, height, false);
    picture.clear (picture.getBounds(), colour);
    // The wrapper is destroyed at the end of this function, so the preview must have taken what it
    // needs by the time setPreview returns.
    std::unique_ptr<graphics::JuceImageColor2dBuffer> wrapped (graphics::JuceImageColor2dBuffer::create (picture));
    file.setPreview (wrapped.get());
}

TEST_F (FilePreviews, APreviewMadeAtItsFirstUseIsTheFilesVariableAndWorksAsOne)
{
    const auto path = show.getChildFile ("sub/a.txt");
    const auto textOf = [] (const qel::Object& object) { return qel::toText (*qel::saveObjectToState (object, false)); };

    // Each way in gives the one preview, owned by the file: the variable by name, the accessor,
    // the variable list, two threads asking at once.
    vimor::DataFile file (path);
    // The look-up by name comes before any call of getPreview, so it has to be able to create the
    // preview itself.
    auto* variable = file.getVariableByName ("preview");
    ASSERT_NE (variable, nullptr);
    EXPECT_EQ (variable, &file.getPreview());
    EXPECT_EQ (variable, file.getVariable (file.getVariableIndex (variable)));
    EXPECT_EQ (variable->getParent(), &file);
    EXPECT_EQ (variable->getClassName(), "OwnedColor2dBuffer");
    EXPECT_TRUE (file.getPreview().isEmpty());
    // A second file is needed because the preview of the first already exists, and the race is
    // about creating it.
    vimor::DataFile raced (path);
    const qel::Object* seen[2] {};
    std::thread other ([&] { seen[0] = &raced.getPreview(); });
    seen[1] = &raced.getPreview();
    // Joining first makes the other thread's write to seen[0] visible here. Without it the
    // comparison would be a data race.
    other.join();
    EXPECT_EQ (seen[0], seen[1]);

    // The text of a file is the same whether its preview was asked for first or not.
    const vimor::DataFile untouched (path);
    // The preview of "untouched" was not asked for, while that of "file" exists but is empty.
    // Creating it must leave no trace in the saved text.
    EXPECT_EQ (textOf (untouched), textOf (file));

    // A picture set is saved, copied and cloned with the file, and tells the file of the change.
    const auto changesBefore = file.getNumChanges();
    setPicture (file, 3, 2, juce::Colours::green);
    EXPECT_EQ (file.getPreview().getWidth(), 3);
    EXPECT_GT (file.getNumChanges(), changesBefore);
    EXPECT_NE (textOf (file), textOf (untouched));
    vimor::DataFile copy (path);
    file.copyTo (copy);
    EXPECT_EQ (copy.getPreview().getHeight(), 2);
    auto* cloned = dynamic_cast<vimor::File*> (file.clone (nullptr));
    ASSERT_NE (cloned, nullptr);
    // The clone is held by a reference of the test's own, which is released at the end once the
    // checks are done.
    cloned->addReference();
    EXPECT_EQ (cloned->getPreview().getWidth(), 3);
    EXPECT_EQ (textOf (*cloned), textOf (file));
    cloned->releaseReference();
}

TEST_F (FilePreviews, APictureSetOnTheDataThreadIsSavedCentrallyAndLoadsBack)
{
    start();
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        ASSERT_NE (file, nullptr);
        setPicture (*file, 16, 8, juce::Colours::red);

        // With false the call only looks for a stored picture. With true, as in a later test, it
        // gives the place to write to and creates the folder.
        const auto saved = vimor::getPreviewFile (*file, false);
        ASSERT_TRUE (saved.existsAsFile()) << "the change of preview writes the picture";
        // The central cache has two levels: a folder named by the MD5 of the parent's full path,
        // and in it a picture named by the MD5 of the file name. The file is thus found from its
        // path alone.
        EXPECT_EQ (saved.getParentDirectory().getParentDirectory(), program->getUserDataDirectory ("cache"));
        EXPECT_EQ (saved.getFileName(), juce::MD5 (juce::String ("a.txt").toUTF8()).toHexString() + ".jpg");
        EXPECT_EQ (saved.getParentDirectory().getFileName(), juce::MD5 (show.getChildFile ("sub").getFullPathName().toUTF8()).toHexString());

        file->clearPreview();
        EXPECT_TRUE (file->getPreview().isEmpty());
        // January 2000, as juce counts months from zero. The old date is a marker, since a new
        // write of the picture would replace it with the current time.
        const auto writtenAt = juce::Time (2000, 0, 1, 0, 0);
        ASSERT_TRUE (saved.setLastModificationTime (writtenAt));

        file->loadPreview();
        ASSERT_EQ (file->getPreview().getWidth(), 16);
        EXPECT_EQ (file->getPreview().getHeight(), 8);
        const auto back = graphics::copyToJuceImage (file->getPreview()).getPixelAt (4, 4);
        // JPEG is lossy, so pure red (255, 0, 0) is checked within bounds and not for exact
        // values.
        EXPECT_GT (back.getRed(), 240);
        EXPECT_LT (back.getGreen(), 16);
        EXPECT_EQ (saved.getLastModificationTime(), writtenAt) << "loading the picture does not write it again";

        // A reload makes the stored picture stale, so both the preview in memory and the file in
        // the cache must go.
        file->reload (false);
        EXPECT_TRUE (file->getPreview().isEmpty());
        EXPECT_FALSE (saved.exists()) << "a reload deletes the stored picture";
    });
}

TEST_F (FilePreviews, AListedFileLoadsItsStoredPicture)
{
    const auto md5 = [] (const juce::String& text) { return juce::MD5 (text.toUTF8()).toHexString(); };
    // The path is built by hand and not asked of getPreviewFile, so the test also fixes the layout
    // of the cache on disk.
    const auto stored = program->getUserDataDirectory ("cache").getChildFile (md5 (show.getChildFile ("sub").getFullPathName())).getChildFile (md5 ("a.txt") + ".jpg");
    ASSERT_TRUE (stored.getParentDirectory().createDirectory().wasOk());
    {
        // The block closes the stream before the service starts, so the listing finds a complete
        // picture.
        juce::Image picture (juce::Image::RGB, 6, 3, true);
        juce::FileOutputStream stream (stored);
        ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (picture, stream));
    }
    start();
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        ASSERT_NE (file, nullptr);
        // Nobody called loadPreview, so the picture must have been loaded while the file was
        // listed.
        EXPECT_EQ (file->getPreview().getWidth(), 6);
        EXPECT_EQ (file->getPreview().getHeight(), 3);
    });
}

TEST_F (FilePreviews, DecentralisedPicturesLieBesideTheFileWithDotsReplaced)
{
    folders.file ("Show/a.b.png", "not a picture");
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* file = root.findFile ("Show/a.b.png");
        ASSERT_NE (file, nullptr);
        EXPECT_EQ (vimor::getPreviewFile (*file, false), juce::File()) << "no picture yet";

        root.configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.setValue (true, true);
        // Every dot of the file name becomes an underscore, including the one before the
        // extension, and ".jpg" is added: a.b.png gives a_b_png.jpg.
        const auto local = show.getChildFile (".vimor/a_b_png.jpg");
        EXPECT_EQ (vimor::getPreviewFile (*file, true), local);
        EXPECT_TRUE (local.getParentDirectory().isDirectory()) << "the folder is created for writing";

        local.replaceWithText ("broken");
        setPicture (*file, 4, 4, juce::Colours::blue);
        EXPECT_EQ (vimor::getPreviewFile (*file, false), local);
        file->clearPreview();
        local.replaceWithText ("broken");
        file->loadPreview();
        EXPECT_TRUE (file->getPreview().isEmpty()) << "a picture that does not decode empties the preview";
    });
}

TEST_F (FilePreviews, AListingFindsTheLocalPicturesOfItsFolderAndLaterOnesAreSeen)
{
    const auto writePicture = [] (const juce::File& target, int width) {
        target.getParentDirectory().createDirectory();
        juce::Image picture (juce::Image::RGB, width, 2, true);
        juce::FileOutputStream stream (target);
        return stream.openedOk() && juce::JPEGImageFormat().writeImageToStream (picture, stream);
    };
    const auto sub = show.getChildFile ("sub");
    for (auto* name : { "b.txt", "c.txt", "d.txt" })
        folders.file (juce::String ("Show/sub/") + name, "text");
    ASSERT_TRUE (writePicture (sub.getChildFile (".vimor/a_txt.jpg"), 5));
    ASSERT_TRUE (sub.getChildFile (".vimor/c_txt.jpg").createDirectory().wasOk()); // a folder is no picture
    // This name merely begins with the picture's name. d.txt must therefore stay without a
    // preview, which shows that names are compared whole.
    ASSERT_TRUE (writePicture (sub.getChildFile (".vimor/d_txt.jpg.other"), 7));
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        root.configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.setValue (true, true);
        auto* folder = root.findFile ("Show/sub");
        ASSERT_NE (folder, nullptr);
        // The setting was changed after the service started, so the folder is listed again for it
        // to count.
        folder->checkModificationTime(); // lists the folder, its pictures now decentralised
        const struct
        {
            const char* name;
            int width; // 0: no preview
        } listed[] = { { "a.txt", 5 }, { "b.txt", 0 }, { "c.txt", 0 }, { "d.txt", 0 } };
        for (const auto& c : listed)
        {
            auto* file = root.findFile (juce::String ("Show/sub/") + c.name);
            ASSERT_NE (file, nullptr) << c.name;
            EXPECT_EQ (file->getPreview().getWidth(), c.width) << c.name;
            // The look-up must agree with the listing: a path exactly where a preview was loaded,
            // and an empty file for the others.
            EXPECT_EQ (vimor::getPreviewFile (*file, false) != juce::File(), c.width != 0) << c.name;
        }

        // A picture written after the listing is found by the next look-up.
        auto* b = root.findFile ("Show/sub/b.txt");
        // The listing found no picture for b.txt. That finding must not be taken as final, or this
        // one would stay unseen.
        ASSERT_TRUE (writePicture (sub.getChildFile (".vimor/b_txt.jpg"), 9));
        EXPECT_EQ (vimor::getPreviewFile (*b, false), sub.getChildFile (".vimor/b_txt.jpg"));
        b->loadPreview();
        EXPECT_EQ (b->getPreview().getWidth(), 9);
    });
}

TEST_F (FilePreviews, AListingWithoutLocalPicturesStillFindsCentralOnesAndLaterLocalOnes)
{
    // ".vimor" holds only a folder: no listed file has a local picture, a central one is found.
    const auto md5 = [] (const juce::String& text) { return juce::MD5 (text.toUTF8()).toHexString(); };
    const auto sub = show.getChildFile ("sub");
    folders.file ("Show/sub/b.txt", "text");
    // A folder takes the place of b.txt's picture, so ".vimor" exists but offers no usable file
    // for anything listed.
    ASSERT_TRUE (sub.getChildFile (".vimor/b_txt.jpg").createDirectory().wasOk());
    const auto central = program->getUserDataDirectory ("cache").getChildFile (md5 (sub.getFullPathName())).getChildFile (md5 ("a.txt") + ".jpg");
    ASSERT_TRUE (central.getParentDirectory().createDirectory().wasOk());
    {
        juce::Image picture (juce::Image::RGB, 6, 3, true);
        juce::FileOutputStream stream (central);
        ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (picture, stream));
    }
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* a = root.findFile ("Show/sub/a.txt");
        auto* b = root.findFile ("Show/sub/b.txt");
        ASSERT_NE (a, nullptr);
        ASSERT_NE (b, nullptr);
        EXPECT_EQ (a->getPreview().getWidth(), 6);
        EXPECT_TRUE (b->getPreview().isEmpty());

        root.configuration.mediaDirectoriesConfiguration.allowDecentralizedCache.setValue (true, true);
        const auto local = sub.getChildFile (".vimor/a_txt.jpg");
        {
            juce::Image picture (juce::Image::RGB, 4, 2, true);
            juce::FileOutputStream stream (local);
            ASSERT_TRUE (juce::JPEGImageFormat().writeImageToStream (picture, stream));
        }
        // The central picture of a.txt is still there, so this also shows that a local one wins
        // once it exists and the setting allows it.
        EXPECT_EQ (vimor::getPreviewFile (*a, false), local);
        EXPECT_EQ (vimor::getPreviewFile (*b, false), juce::File()) << "a folder is no picture";
    });
}

TEST_F (FilePreviews, AnEmptyPreviewIsNotSaved)
{
    start();
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        // With no pixels to write, saving answers false and leaves no file behind that a later
        // listing could load.
        EXPECT_FALSE (file->savePreview (data.getExecutionContext()));
        EXPECT_EQ (vimor::getPreviewFile (*file, false), juce::File());
    });
}

TEST_F (FilePreviews, TheInformationTextHasBoldLabelsAndPlainValues)
{
    start();
    onData ([&] {
        auto* file = data.getDataRoot()->findFile ("Show/sub/a.txt");
        const auto text = file->getInformationText();
        EXPECT_EQ (text.getText(), "Last Modification Time: " + file->lastModificationTime.toString() + "\nModifiable: No\nSize: 0 Kb\n") << "a data file adds its size";
        // The attributes alternate between a bold label and a plain value, so two lines of text
        // already give four of them.
        ASSERT_GE (text.getNumAttributes(), 4);
        EXPECT_TRUE (text.getAttribute (0).font.isBold());
        EXPECT_FALSE (text.getAttribute (1).font.isBold());
        EXPECT_TRUE (text.getAttribute (2).font.isBold());
        EXPECT_EQ (text.getAttribute (0).font.getHeight(), 12.0f);
        EXPECT_EQ (text.getAttribute (1).font.getHeight(), 12.0f);
    });
}

TEST_F (FilePreviews, ADeclaredVariableOfAChildMarksTheParentCacheOutOfDate)
{
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        auto* file = root.findFile ("Show/sub/a.txt");
        auto* sub = qel::dynamicCast<vimor::CompositeFile> (root.findFile ("Show/sub"));
        ASSERT_NE (sub, nullptr);
        EXPECT_NE (sub->getCacheOutOfDateSince(), 0u) << "listing marks the cache";
        EXPECT_EQ (sub->getChildConst (0), file);
        EXPECT_EQ (sub->getChildConst (1), nullptr);
        EXPECT_EQ (file->getChildConst (0), nullptr);

        const auto waitAndRead = [&] {
            // The marks are compared only for being different. The short sleep lets the clock move
            // on, because two changes within the same tick could leave equal values.
            juce::Thread::sleep (3);
            return sub->getCacheOutOfDateSince();
        };
        auto before = waitAndRead();
        // Both changes are announced, yet the parent's mark must stay. Otherwise every user coming
        // or going would make the folder's cache stale.
        file->numUsers.setValue (0, true);
        file->users.changed();
        EXPECT_EQ (sub->getCacheOutOfDateSince(), before) << "users are no cached description";

        file->colorLabel.setRGB (0.0, 1.0, 0.0);
        EXPECT_NE (sub->getCacheOutOfDateSince(), before);
        // The value is read again after each change, so that each of the following checks proves
        // its own variable and not an earlier one.
        before = waitAndRead();
        file->modified.setValue (true, true);
        EXPECT_NE (sub->getCacheOutOfDateSince(), before);
        before = waitAndRead();
        file->lastModificationTime.setValue (juce::Time (1234567), true);
        EXPECT_NE (sub->getCacheOutOfDateSince(), before) << "an existing file's time is described";
    });
}

TEST_F (FilePreviews, FileContentIsNullForFilesWithoutLoadedContent)
{
    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        EXPECT_EQ (vimor::getFileContent (root.findFile ("Show/sub"), true), nullptr);
        auto* file = root.findFile ("Show/sub/a.txt");
        ASSERT_NE (qel::dynamicCast<vimor::DataFile> (file), nullptr);
        EXPECT_EQ (vimor::getFileContent (file, true), nullptr);
    });
    EXPECT_EQ (vimor::getFileContent (nullptr, true), nullptr);
}

TEST_F (FilePreviews, AQueueChangeReachingTheRenderingThreadResumesThePreviewTask)
{
    // The engine's own preview task when another suite of this process loaded its library, else
    // the stand-in: the data root finds the task by that class name.
    auto* previewClass = qel::findClassByName ("ComputeFilePreviewsTask");
    ASSERT_NE (previewClass, nullptr);
    auto* engine = new EngineStandIn();
    // Serves as a control: it is paused like the preview task, and it must still be paused at the
    // end.
    auto* other = new vimor::RootGroupTask();
    auto* previews = dynamic_cast<qel::Task*> (previewClass->createObject (nullptr));
    ASSERT_NE (previews, nullptr);
    other->setPaused (true);
    previews->setPaused (true);
    engine->tasks.tasks.append (other, false);
    engine->tasks.tasks.append (previews, false);
    // The engine has to be in place before the service starts and the request below arrives, as
    // the resuming side looks for the task in it.
    mirror.engine.setRootObject (*engine, true);

    start();
    onData ([&] {
        auto& root = *data.getDataRoot();
        root.requestPreview (root.findFile ("Show/sub/a.txt"));
        ASSERT_EQ (root.filesToPreview.size(), 1);
        // The request has only been queued so far. The mirror has not been stepped since, so
        // nothing has run yet on the side that owns the engine.
        EXPECT_TRUE (previews->isPaused()) << "the data thread does not touch the engine";
    });
    // Stepping the mirror on this thread, which stands for the rendering service, delivers the
    // queue change that resumes the task.
    EXPECT_TRUE (stepMirrorUntil ([&]() -> bool { return ! previews->isPaused(); }));
    EXPECT_TRUE (other->isPaused()) << "only the preview task resumes";
}

/** A file whose content is a Directory, as a format declares it. */
class ContentDeclaringFile : public vimor::DataFile
{
    QEL_OBJECT (ContentDeclaringFile, vimor::DataFile)
public:
    static void declareAttributes (qel::DeclarationContext& c) { c.attribute ("fileContent", "Directory"); }
    // The test makes this object directly and not through its class, so the constructor sets the
    // class itself. The library must be registered before an object is made, because that declares
    // the class.
    ContentDeclaringFile() { setClass (staticMetaClass); }
};

/** Registers ContentDeclaringFile once. */
class ContentDeclaringLibrary : public qel::Library
{
public:
    ContentDeclaringLibrary() { qel::declareClass<ContentDeclaringFile> (*this, "FilePreviewTestContentFile", "DataFile"); }
    juce::String getName() const override { return "FilePreviewTestClasses"; }
};

TEST_F (FilePreviews, TheFileContentClassIsTheClassAttributeOfTheFileClass)
{
    auto& top = qel::getTopLevelLibrary();
    // The library stays registered after the test, so a repeated run in the same process must not
    // add it again.
    if (top.findChildLibrary ("FilePreviewTestClasses") == nullptr)
        top.addChildLibrary (new ContentDeclaringLibrary());
    ContentDeclaringFile declaring;
    vimor::DataFile plain;
    EXPECT_EQ (vimor::getFileContentClass (&declaring), qel::findClassByName ("Directory"));
    // A plain DataFile declares no "fileContent" attribute, which gives null and not a default
    // class.
    EXPECT_EQ (vimor::getFileContentClass (&plain), nullptr);
    EXPECT_EQ (vimor::getFileContentClass (nullptr), nullptr);
}

} // namespace filePreviewTest
