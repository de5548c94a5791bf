// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DataFileTestSupport.h"
#include "DocumentTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/VimorSDK/File/FileReference.h"

namespace fileReferenceTest
{
using namespace fileTestSupport;
using namespace documentTestSupport;

/** A layer generator showing a picture named by a file reference. */
class PictureLayer : public TestLayerGenerator
{
    QEL_OBJECT (PictureLayer, TestLayerGenerator)
public:
    // The name "picture" registered here is the key that the .content text in SetUp assigns, so
    // the two must change together.
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&PictureLayer::picture, "FileReference", "picture"); }
    // The reference is held by value and so dies with its layer. Parenting it to the layer places
    // it in the layer's object tree.
    PictureLayer() { picture.setParent (this); }
    vimor::FileReference picture;
};

// Registers the test layer under a name that differs from its C++ class name. The .content text in
// SetUp and the lookup by findClassByName both use the registered name, so renaming it means
// changing all three places.
class FileReferenceTestClasses : public qel::Library
{
public:
    FileReferenceTestClasses() { qel::declareClass<PictureLayer> (*this, "FileReferenceTestPicture", "LayerGenerator"); }
    juce::String getName() const override { return "FileReferenceTestClasses"; }
};

/**
    A gallery: the directory document Show/Gallery/show.compo whose content is a picture layer
    naming img/a.png (a PNG of 3 × 2 beside its .content) in the short form, and a media
    directory "Extra" holding b.png.
*/
class FileReferences : public DocumentServiceFixture
{
protected:
    // Runs once for the suite, before its first SetUp, because the registered classes have to
    // exist before a document naming them is opened.
    static void SetUpTestSuite()
    {
        ensureDocumentClasses();
        dataFileTestSupport::ensureDataFileClasses();
        auto& top = qel::getTopLevelLibrary();
        // The top-level library outlives the suite and nothing here removes the child library, so
        // a repeated run in the same process finds it already present. The searched name has to
        // match what getName() returns.
        if (top.findChildLibrary ("FileReferenceTestClasses") == nullptr)
            top.addChildLibrary (new FileReferenceTestClasses());
    }

    // Just prepares the disk and the list of media directories. Each test that needs the data
    // service calls start() itself, after all of this is in place.
    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        const auto png = dataFileTestSupport::makePng (3, 2);
        // The picture is given as a bare string instead of an object with a path variable, which
        // makes opening the document exercise the short form.
        folders.file ("Show/Gallery/show.compo/.content", "{content = => 'FileReferenceTestPicture {picture = \"img/a.png\"}}");
        folders.file ("Show/Gallery/show.compo/img/a.png").replaceWithData (png.getData(), png.getSize());
        const auto extra = folders.folder ("Extra");
        folders.file ("Extra/b.png").replaceWithData (png.getData(), png.getSize());
        // The label becomes the first part of the data path, so b.png is later found as
        // "Extra/b.png".
        extraMediaDirectories.push_back ({ "Extra", extra });
    }

    /** The picture layer of the opened gallery document at path; data thread. */
    PictureLayer* openPicture (const juce::String& path)
    {
        auto* document = findDocument (path);
        // Null stands for an unknown document, a failed open and, through the cast below, content
        // of another class. Callers have to check it before use.
        if (document == nullptr || ! document->open ({}))
            return nullptr;
        // The pointer is borrowed: the document's content owns the layer, and unloading that
        // content ends it.
        return dynamic_cast<PictureLayer*> (document->content.get());
    }
};

TEST_F (FileReferences, AReferenceInsideADocumentRegistersAsAUserAndLoadsThePicture)
{
    start();
    // A failing ASSERT inside the lambda leaves just the lambda, so whatever depends on its result
    // belongs inside it or needs a check of its own afterwards.
    onData ([&] {
        auto* layer = openPicture ("Gallery/show.compo");
        ASSERT_NE (layer, nullptr) << getReports().joinIntoString ("\n");
        auto& reference = layer->picture;
        EXPECT_EQ (reference.path.getValue(), "img/a.png") << "the short form loads the path";
        EXPECT_EQ (reference.getFileName(), "a.png");
        auto* file = qel::dynamicCast<vimor::DataFile> (reference.resolveFile (true).get());
        ASSERT_NE (file, nullptr);
        EXPECT_EQ (file->getDataPath(), "Show/Gallery/show.compo/img/a.png");
        EXPECT_EQ (reference.getAbsolutePath(), file->getNativeFile());
        EXPECT_EQ (vimor::findFileReference (*layer), &reference);

        // Registering as a user raises the count from 0 to 1 and brings the content in, so the
        // picture can be read right after.
        reference.updateFileUser();
        EXPECT_EQ (file->numUsers.getValue(), 1);
        EXPECT_TRUE (file->users.contains (&reference));
        auto* picture = graphics::Color2dBuffer::asColor2dBuffer (vimor::getFileContent (file, false));
        ASSERT_NE (picture, nullptr) << getReports().joinIntoString ("\n");
        // Width and height differ in the fixture's PNG, so swapped dimensions would fail here.
        EXPECT_EQ (picture->getWidth(), 3);
        EXPECT_EQ (picture->getHeight(), 2);
        reference.updateFileUser();
        EXPECT_EQ (file->numUsers.getValue(), 1) << "registered once";

        // From here on layer and reference dangle. The file object stays valid, and losing its
        // last user also releases its content.
        findDocument ("Gallery/show.compo")->unloadContent(); // destroys the layer and its reference
        EXPECT_EQ (file->numUsers.getValue(), 0);
        EXPECT_FALSE (file->isContentLoaded());
    });
}

TEST_F (FileReferences, ReloadOnTheDataThreadDecodesTheFileAgain)
{
    start();
    onData ([&] {
        auto* layer = openPicture ("Gallery/show.compo");
        ASSERT_NE (layer, nullptr);
        // Loads the content first, so that the decode belonging to this load is already counted
        // when the snapshot below is taken.
        layer->picture.updateFileUser();
        auto* file = qel::dynamicCast<vimor::DataFile> (layer->picture.file.get());
        ASSERT_NE (file, nullptr);
        ASSERT_TRUE (file->isContentLoaded());
        // The counter is static and keeps growing across tests, so the difference is checked and
        // not the absolute value.
        const int before = dataFileTestSupport::FreeImagePngFormat::numDecodes;
        layer->picture.reload.trig();
        EXPECT_EQ (dataFileTestSupport::FreeImagePngFormat::numDecodes, before + 1);
        EXPECT_TRUE (file->isContentLoaded());
        // Reloading replaces the content but keeps the same file object, so pointers to the file
        // survive it.
        EXPECT_EQ (layer->picture.file.get(), file);
    });
}

TEST_F (FileReferences, FileDependenciesListTheReferencedFilesAndTheDocumentsChildren)
{
    start();
    onData ([&] {
        auto* layer = openPicture ("Gallery/show.compo");
        ASSERT_NE (layer, nullptr);
        // Deactivated before the refresh, to show that the search for references doesn't skip
        // inactive layers.
        layer->activation.setValue (qel::ActivationState::inactive);
        auto* document = findDocument ("Gallery/show.compo");
        document->refreshFileDependencies.trig();
        auto* root = data.getDataRoot();
        EXPECT_TRUE (document->fileDependencies.contains (root->findFile ("Show/Gallery/show.compo/img/a.png"))) << "inactive elements count";
        EXPECT_TRUE (document->fileDependencies.contains (root->findFile ("Show/Gallery/show.compo/img")));
        // The two entries are a.png, which is both referenced and below the document, and its
        // folder img. The .content file is not listed.
        EXPECT_EQ (document->fileDependencies.size(), 2);
        document->refreshFileDependencies.trig();
        EXPECT_EQ (document->fileDependencies.size(), 2) << "no duplicates";
    });
}

TEST_F (FileReferences, PathsAreRelativeToTheDocumentFolderElseDataPaths)
{
    start();
    onData ([&] {
        auto* layer = openPicture ("Gallery/show.compo");
        ASSERT_NE (layer, nullptr);
        auto& reference = layer->picture;
        auto* root = data.getDataRoot();

        // b.png lies outside the document's folder, so its full data path is kept. For a.png
        // below, the prefix "Show/Gallery/show.compo/" is dropped, leaving "img/a.png".
        reference.setFile (root->findFile ("Extra/b.png"));
        EXPECT_EQ (reference.path.getValue(), "Extra/b.png") << "another media directory: its label and the path";
        reference.setFile (root->findFile ("Show/Gallery/show.compo/img/a.png"));
        EXPECT_EQ (reference.path.getValue(), "img/a.png");

        // An absolute native path goes through the same mapping: it is matched to the file in the
        // data root and stored as a data path.
        reference.setNativePath (folders.root.getChildFile ("Extra/b.png"));
        EXPECT_EQ (reference.path.getValue(), "Extra/b.png");
        EXPECT_EQ (reference.file.get(), root->findFile ("Extra/b.png"));

        reference.clear();
        EXPECT_EQ (reference.file.get(), nullptr);
        // The file was null after clear(), so finding it again proves that the change of path
        // alone starts the search.
        reference.path.setValue ("img/a.png", true);
        EXPECT_EQ (reference.file.get(), root->findFile ("Show/Gallery/show.compo/img/a.png")) << "a path change searches again";
        // The reference still held a.png before this call, so null shows that a failed search
        // drops the former file.
        reference.setPath ("img/none.png");
        EXPECT_EQ (reference.file.get(), nullptr) << "an unfound path leaves no file";
    });
}

TEST_F (FileReferences, ReferencesStillResolveAfterAnotherProcessMovesTheDocumentFolder)
{
    start();
    onData ([&] { ASSERT_NE (openPicture ("Gallery/show.compo"), nullptr); });
    // If the first move fails, as it can while the folder Moved doesn't exist, the second half
    // creates the folder and tries once more.
    ASSERT_TRUE (show.getChildFile ("Gallery/show.compo").moveFileTo (show.getChildFile ("Moved/show.compo")) || (show.getChildFile ("Moved").createDirectory().wasOk() && show.getChildFile ("Gallery/show.compo").moveFileTo (show.getChildFile ("Moved/show.compo"))));
    PictureLayer* layer = nullptr;
    for (int attempt = 0; attempt < 60 && layer == nullptr; ++attempt) // the data service notices the move at its next check
    {
        // Sleeps outside onData, leaving the data thread free to notice the move. Sixty attempts
        // of 50 ms give it about 3 seconds.
        juce::Thread::sleep (50);
        onData ([&] { layer = findDocument ("Moved/show.compo") != nullptr ? openPicture ("Moved/show.compo") : nullptr; });
    }
    onData ([&] {
        ASSERT_NE (layer, nullptr) << getReports().joinIntoString ("\n");
        auto* file = layer->picture.resolveFile (true).get();
        ASSERT_NE (file, nullptr);
        // The stored path is still relative to the document, so the same "img/a.png" now leads
        // into Show/Moved.
        EXPECT_EQ (file->getDataPath(), "Show/Moved/show.compo/img/a.png");
    });
}

TEST_F (FileReferences, TheShortFormAndTheFileVariableFollowTheExportForm)
{
    // This test doesn't start the data service: the layer stands alone, and "images/a.png" is
    // handled purely as text.
    vimortest::Held held (qel::findClassByName ("FileReferenceTestPicture")->createObject (nullptr));
    auto* layer = held.as<PictureLayer>();
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::loadObjectFromState (layer->picture, context, std::make_shared<qel::State> ("images/a.png"), 0)) << errors;
    EXPECT_EQ (layer->picture.path.getValue(), "images/a.png");
    EXPECT_EQ (layer->picture.toString(), "images/a.png");
    EXPECT_EQ (layer->picture.getFileName(), "a.png");
    // Without a slash the whole path is the file name, whereas "images/a.png" gives "a.png".
    layer->picture.path.setValue ("plain", false);
    EXPECT_EQ (layer->picture.getFileName(), "plain");

    // Both exports take the same reference and differ just in their flags: path is present with 2
    // while file is left out, and with 0 file is present.
    auto saved = [&] (std::uint32_t flags) { return qel::exportToState (layer->picture, flags); };
    auto forFiles = saved (2);
    ASSERT_NE (forFiles, nullptr);
    EXPECT_NE (forFiles->findVariable ("path"), nullptr);
    EXPECT_EQ (forFiles->findVariable ("file"), nullptr) << "files carry no weak pointer";
    auto mirrored = saved (0);
    ASSERT_NE (mirrored, nullptr);
    EXPECT_NE (mirrored->findVariable ("file"), nullptr);
}

TEST_F (FileReferences, GeneratedReferenceClassesAreNamedAfterTheirContent)
{
    auto* plain = qel::findClassByName ("FileReference");
    auto* pictures = qel::findClassByName ("FileReference(LayerGenerator)");
    ASSERT_NE (pictures, nullptr);
    EXPECT_EQ (plain->getFriendlyName(), "File Selector");
    // Built from the content class's own friendly name, so relabelling LayerGenerator doesn't
    // break the test.
    EXPECT_EQ (pictures->getFriendlyName(), qel::findClassByName ("LayerGenerator")->getFriendlyName() + " File Selector");
    EXPECT_EQ (pictures->getClassAttribute ("fileContent", nullptr), qel::findClassByName ("LayerGenerator"));
    EXPECT_TRUE (pictures->inheritsFrom (plain));
    // The generated class has no C++ type of its own here; its instances are still plain
    // vimor::FileReference objects.
    vimortest::Held instance (pictures->createObject (nullptr));
    EXPECT_NE (instance.as<vimor::FileReference>(), nullptr);
}

TEST_F (FileReferences, TheRenderingSideResolvesItsMirroredReferenceAndLoadsTheContentThere)
{
    start();
    // Holds the uid of the layer, not of the reference. The uid is what crosses to the mirror,
    // since the mirror has its own objects and a pointer from the data thread would name the wrong
    // one.
    std::uint64_t referenceUid = 0;
    onData ([&] {
        auto* layer = openPicture ("Gallery/show.compo");
        ASSERT_NE (layer, nullptr);
        referenceUid = layer->getUid();
    });
    // A failed ASSERT in the lambda above doesn't end the test, but it leaves the uid at 0, which
    // stops the test here.
    ASSERT_NE (referenceUid, 0u);
    vimor::FileReference* mirrored = nullptr;
    ASSERT_TRUE (stepMirrorUntil ([&] {
        auto* mirroredLayer = qel::dynamicCast<PictureLayer> (mirror.data.findObject (referenceUid));
        mirrored = mirroredLayer != nullptr ? &mirroredLayer->picture : nullptr;
        // Finding the layer isn't enough: the steps go on until its path has a value, because
        // resolving an empty path would tell nothing.
        return mirrored != nullptr && mirrored->path.getValue().isNotEmpty();
    }));
    auto* file = mirrored->resolveFile (true).get();
    ASSERT_NE (file, nullptr) << "the mirror resolves the path in its own copy of the data root";
    // Proves that the file belongs to the mirror's space and isn't the data thread's object.
    EXPECT_EQ (file->getSpace(), &mirror.data);
    auto* picture = graphics::Color2dBuffer::asColor2dBuffer (vimor::getFileContent (file, true)); // the test thread is the rendering service's
    ASSERT_NE (picture, nullptr) << mirror.context.getNumContextViews();
    EXPECT_EQ (picture->getWidth(), 3);
}

} // namespace fileReferenceTest
