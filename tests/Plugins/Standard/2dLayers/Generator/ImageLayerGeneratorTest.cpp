// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../FileFormat/ImageFileTestSupport.h"
#include "Libraries/VimorSDK/File/DocumentTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Plugins/Standard/2dLayers/Generator/OwnedImageLayerGenerator.h"
#include "Plugins/Standard/2dLayers/Generator/ReferencedImageLayerGenerator.h"

namespace imageLayerGeneratorTest
{
/** A w × h RGBA8 image whose byte i is i mod 251. */
graphics::OwnedColor2dBuffer* makeImage (int w, int h, std::int64_t componentType = qel::BufferComponentType::int8)
{
    // The component type sets the size of the image: 2 × 2 pixels take 16 bytes as int8 and 64 as
    // float32. The pattern fills raw bytes either way, so a float image holds no meaningful values
    // and serves only for its format.
    graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, componentType, graphics::PixelCompression::none);
    auto* image = new graphics::OwnedColor2dBuffer (format, w, h);
    auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
    for (std::uint64_t i = 0; i < image->getSizeInBytes(); ++i)
        bytes[i] = (std::uint8_t) (i % 251);
    image->unlockForWriting (bytes);
    // The caller receives a bare pointer and has to pass it on to an owner. The tests here hand it
    // to setImage.
    return image;
}

// Creates an object through the class registry, as loading does, and returns null when the result
// is not a T. Its callers put the result in a Held, which keeps it for the test.
template <class T>
T* make (const char* className)
{
    return dynamic_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
}

class ImageLayerGenerators : public ::testing::Test
{
protected:
    // The tests look classes up by name, so the classes have to be registered before the first
    // test runs.
    static void SetUpTestSuite() { imageFileTestSupport::ensureReaderClasses(); }
};

TEST_F (ImageLayerGenerators, TheGeneratorLibraryDeclaresTheAbstractBaseThenTheReferencedAndOwnedImages)
{
    auto* base = qel::findClassByName ("ImageLayerGenerator");
    ASSERT_NE (base, nullptr);
    EXPECT_TRUE (base->isAbstract());
    // An abstract class can be looked up and inspected, but asking it for an object gives null.
    EXPECT_EQ (base->createObject (nullptr), nullptr);
    EXPECT_EQ (base->getInitializedBaseClass()->getName(), "ExternalImageLayerGenerator");
    auto* referenced = qel::findClassByName ("ReferencedImageLayerGenerator");
    auto* owned = qel::findClassByName ("OwnedImageLayerGenerator");
    ASSERT_NE (referenced, nullptr);
    ASSERT_NE (owned, nullptr);
    // Compared by address: the base class found through a derived class is the same class object
    // that the lookup by name returned.
    EXPECT_EQ (referenced->getInitializedBaseClass(), base);
    EXPECT_EQ (owned->getInitializedBaseClass(), base);
    EXPECT_EQ (referenced->getFriendlyName(), "Image File");
    EXPECT_EQ (owned->getFriendlyName(), "Owned Image");
    // The order of declaration is part of what is checked, with the base ahead of the two classes
    // that derive from it. More classes may follow, hence the lower bound on the size.
    auto classes = base->getLibrary()->getClasses();
    ASSERT_GE (classes.size(), (size_t) 3);
    EXPECT_EQ (classes[0], base);
    EXPECT_EQ (classes[1], referenced);
    EXPECT_EQ (classes[2], owned);
}

TEST_F (ImageLayerGenerators, AnOwnedImageGivesItsSizeSavesAsColor2dBufferAndLoadsBothSpellings)
{
    vimortest::Held generator (make<vimor::OwnedImageLayerGenerator> ("OwnedImageLayerGenerator"));
    auto* owned = generator.as<vimor::OwnedImageLayerGenerator>();
    ASSERT_NE (owned, nullptr);
    // The qualified call skips the override and gives the base's share alone. The expectations are
    // relative to it, so a change of the base's version does not break them.
    const auto baseVersion = owned->vimor::ExternalImageLayerGenerator::computeContentVersion();
    EXPECT_EQ (owned->computeContentVersion(), baseVersion + 1664) << "no image";

    owned->setImage (makeImage (640, 480));
    // setImage brings the source size up to date by itself, with no call to
    // updateSourceResolution.
    EXPECT_EQ (owned->sourceResolution.getWidth(), 640);
    EXPECT_EQ (owned->sourceResolution.getHeight(), 480);
    // The image takes its name from the generator that holds it.
    EXPECT_EQ (owned->getImage()->getName(), owned->getDisplayName (-1));
    EXPECT_NE (owned->computeContentVersion(), baseVersion + 1664);

    // The first pass loads the state as it was saved, the second with the variable renamed to the
    // other spelling. The saver writes only "color2dBuffer", but the loader has to accept both.
    for (const auto& spelling : juce::StringArray { "color2dBuffer", "color2DBuffer" })
    {
        // The State itself: its text form keeps the pixel bytes outside the text.
        auto state = qel::saveObjectToState (*owned, true);
        // Shows that the variable was really there, exactly once. Without the count, a saver using
        // another name would leave nothing to rename and both passes would load the same unchanged
        // state.
        int found = 0;
        for (int i = 0; i < state->getNumVariables(); ++i)
            if (state->getVariableName (i) == "color2dBuffer")
                state->setVariableName (i, spelling), ++found;
        EXPECT_EQ (found, 1);
        // Collects what the loader reports, so that a failed expectation can print the reason.
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        vimortest::Held copy (qel::createObjectFromState (context, state, 1, nullptr));
        auto* loaded = copy.as<vimor::OwnedImageLayerGenerator>();
        ASSERT_NE (loaded, nullptr) << errors;
        auto* image = loaded->getImage();
        ASSERT_NE (image, nullptr) << spelling << errors;
        EXPECT_EQ (image->getWidth(), 640);
        EXPECT_EQ (image->getHeight(), 480);
        EXPECT_EQ (loaded->sourceResolution.getWidth(), 640);
        // Compares the whole pixel block, 640 × 480 × 4 = 1228800 bytes, so a loader that restored
        // only the size would fail.
        EXPECT_EQ (std::memcmp (image->lockForReading(), owned->getImage()->lockForReading(), (size_t) image->getSizeInBytes()), 0) << spelling;
    }
}

TEST_F (ImageLayerGenerators, AnOwnedImageWhoseStoredSizeDisagreesWithItsBytesIsRefused)
{
    vimortest::Held generator (make<vimor::OwnedImageLayerGenerator> ("OwnedImageLayerGenerator"));
    auto* owned = generator.as<vimor::OwnedImageLayerGenerator>();
    owned->setImage (makeImage (4, 2));
    // Claim twice the rows the bytes hold.
    graphics::OwnedColor2dBuffer liar (owned->getImage()->getPixelFormat(), 4, 4);
    // Two states are saved: the generator with its real 4 × 2 image, and a lone 4 × 4 image that
    // serves only as a source for a false height.
    auto state = qel::saveObjectToState (*owned, true);
    auto lyingImage = qel::saveObjectToState (liar, true);
    // Takes the image to be the last variable of the generator's state, which the next line
    // confirms before anything is changed.
    auto honestImage = state->getVariable (state->getNumVariables() - 1);
    ASSERT_EQ (state->getVariableName (state->getNumVariables() - 1), "color2dBuffer");
    // Overwrites the height value in place, so the change is seen through the generator's state.
    // The image then claims 4 × 4 × 4 = 64 bytes while its data still has 32. Exactly one
    // replacement is required, or the test would load an honest image.
    int replaced = 0;
    for (int i = 0; i < honestImage->getNumVariables(); ++i)
        for (int j = 0; j < lyingImage->getNumVariables(); ++j)
            if (honestImage->getVariableName (i) == "height" && lyingImage->getVariableName (j) == "height")
                *honestImage->getVariable (i) = *lyingImage->getVariable (j), ++replaced;
    ASSERT_EQ (replaced, 1);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    vimortest::Held copy (qel::createObjectFromState (context, state, 1, nullptr));
    auto* loaded = copy.as<vimor::OwnedImageLayerGenerator>();
    // Only the image is refused: the generator itself still loads, without an image, and the
    // reason goes to the error text.
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (loaded->getImage(), nullptr);
    EXPECT_TRUE (errors.isNotEmpty());
}

TEST_F (ImageLayerGenerators, AReferencedImageWithoutPathReportsNoSelectedFileAndIsNamedAfterItsFile)
{
    vimortest::Held generator (make<vimor::ReferencedImageLayerGenerator> ("ReferencedImageLayerGenerator"));
    auto* referenced = generator.as<vimor::ReferencedImageLayerGenerator>();
    ASSERT_NE (referenced, nullptr);
    qel::SuccessStatus status;
    // With no path set there is nothing to search for, so this is reported as a missing choice and
    // not as a missing file.
    EXPECT_FALSE (referenced->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "No selected file");
    // Without a path the label falls back to the class's friendly name. With one, it is the last
    // part of the path. No such file exists here, so the label comes from the text alone.
    EXPECT_EQ (referenced->getDefaultLabel(), "Image File");
    referenced->file.path.setValue ("Images/photo.png");
    EXPECT_EQ (referenced->getDefaultLabel(), "photo.png");
    // With a path but no loaded content, the version is the base's plus the same amount as for an
    // owned generator without an image.
    EXPECT_EQ (referenced->computeContentVersion(), referenced->vimor::ExternalImageLayerGenerator::computeContentVersion() + 1664);
}

/**
    A data root whose media directory "Show" holds Gallery/show.compo, a directory document whose
    content is a referenced image naming img/a.png (37 × 23, drawn by Pillow), and whose test
    thread is the rendering service's.
*/
class ReferencedImagesInADataRoot : public documentTestSupport::DocumentServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        documentTestSupport::ensureDocumentClasses();
        imageFileTestSupport::ensureReaderClasses();
    }

    void SetUp() override
    {
        DocumentServiceFixture::SetUp();
        folders.file ("Show/Gallery/show.compo/.content", "{content = => 'ReferencedImageLayerGenerator {file = \"img/a.png\"}}");
        picture = folders.root.getChildFile ("Show/Gallery/show.compo/img/a.png");
        // The directory has to exist before a test writes into it. Each test then creates the
        // picture, or an unreadable file in its place, before it calls openMirrored.
        picture.getParentDirectory().createDirectory();
    }

    /** Opens the gallery on the data thread and returns the mirrored generator. */
    vimor::ReferencedImageLayerGenerator* openMirrored()
    {
        start();
        std::uint64_t uid = 0;
        // The document is opened on the data service's thread, and only its content's uid is
        // carried out. A failed ASSERT leaves the lambda and not openMirrored, so uid stays 0 and
        // the callers' own null check ends the test.
        onData ([&] {
            auto* document = findDocument ("Gallery/show.compo");
            ASSERT_NE (document, nullptr);
            ASSERT_TRUE (document->open ({})) << getReports().joinIntoString ("\n");
            uid = document->content.get()->getUid();
        });
        vimor::ReferencedImageLayerGenerator* mirrored = nullptr;
        // Waits for the generator and for the file it refers to, because the two can reach the
        // mirror in different steps.
        stepMirrorUntil ([&] {
            mirrored = qel::dynamicCast<vimor::ReferencedImageLayerGenerator> (mirror.data.findObject (uid));
            return mirrored != nullptr && mirrored->file.resolveFile (true).get() != nullptr;
        });
        return mirrored;
    }

    juce::File picture;
};

TEST_F (ReferencedImagesInADataRoot, TheRecordedResolutionComesFirstThenTheFilesPixelsAndTheFileRecordsThem)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    // Drawn before the document is opened. The sides are odd and differ from each other, so a
    // swapped width and height would show.
    imageFileTestSupport::drawPicture (picture, "RGBA", 37, 23);
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr) << getReports().joinIntoString ("\n");
    auto* imageFile = qel::dynamicCast<vimor::ImageFile> (generator->file.file.get());
    ASSERT_NE (imageFile, nullptr);
    // Opening and mirroring the document does not load the pixels: that waits for updateContent.
    EXPECT_EQ (generator->getContent(), nullptr);

    // As the media directory records it before any load.
    qel::PixelSize (1920, 1080).copyTo (imageFile->resolution);
    // Without content the size comes from the resolution recorded in the file object. 1920 × 1080
    // is deliberately not the picture's size, so the two sources can be told apart: 37 × 23 can
    // only come from the loaded pixels.
    generator->updateSourceResolution();
    EXPECT_EQ (generator->sourceResolution.getWidth(), 1920);
    EXPECT_EQ (generator->sourceResolution.getHeight(), 1080);

    generator->updateContent (true);
    // Not preloaded: nothing uploads, and the size follows the content when asked again.
    generator->updateSourceResolution();
    auto* content = generator->getContent();
    ASSERT_NE (content, nullptr) << getReports().joinIntoString ("\n");
    EXPECT_FALSE (generator->isContentDirty());
    EXPECT_EQ (generator->getImage(), content);
    // No tolerance is given here: the file is only decoded, with no drawing or gamma step that
    // could round.
    EXPECT_EQ (imageFileTestSupport::largestDifference (imageFileTestSupport::toRgba (*content), imageFileTestSupport::decodeWithPillow (picture)), 0);
    EXPECT_EQ (generator->sourceResolution.getWidth(), 37);
    EXPECT_EQ (generator->sourceResolution.getHeight(), 23);
    // The picture was written as RGBA, and the flag follows the content's alpha channel.
    EXPECT_TRUE (generator->alphaLayer.getValue());
    // onContentChanged wrote the content's size and format into the file object.
    EXPECT_EQ (imageFile->resolution.getWidth(), 37);
    EXPECT_EQ (imageFile->resolution.getHeight(), 23);
    EXPECT_TRUE (imageFile->pixelFormat.equals (content->getPixelFormat()));
    qel::SuccessStatus status;
    // The return value is left alone and only the absence of an error is required, since the
    // generator is not activated and nothing has been uploaded.
    generator->checkValidity (status);
    EXPECT_FALSE (status.isError()) << status.getMessage();
}

TEST_F (ReferencedImagesInADataRoot, RewritingTheFileReloadsItAndRunsOnContentChanged)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    imageFileTestSupport::drawPicture (picture, "RGB", 12, 8);
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr) << getReports().joinIntoString ("\n");
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr);
    auto* imageFile = qel::dynamicCast<vimor::ImageFile> (generator->file.file.get());
    ASSERT_EQ (imageFile->resolution.getWidth(), 12);

    // The new size differs from the first one, 12 × 8, so the sizes read below show which version
    // was loaded.
    imageFileTestSupport::drawPicture (picture, "RGB", 10, 6);
    // Moves the time ten seconds ahead, so it differs from the first version's even if both were
    // written within the resolution of the file system's clock.
    picture.setLastModificationTime (juce::Time::getCurrentTime() + juce::RelativeTime::seconds (10));
    juce::Thread::sleep (1100); // modification checks run at most once a second
    // The check of the file on disk is the data service's work and runs on its thread. The mirror
    // learns the result only by being stepped.
    onData ([&] {
        if (auto* file = data.getDataRoot()->findFile ("Show/Gallery/show.compo/img/a.png", nullptr, false))
            file->ensureIsUpToDate();
    });
    // Read from the mirror's file object, not the data service's, so the wait below ends only when
    // the new time has travelled across.
    const auto before = imageFile->lastModificationTime.getValue();
    const bool timeChanged = stepMirrorUntil ([&] { return imageFile->lastModificationTime.getValue() != before; });
    ASSERT_TRUE (timeChanged);
    // The generator notices the change through the mirrored file. The content is only marked dirty
    // at this point, and the next updateContent does the reload.
    ASSERT_TRUE (stepMirrorUntil ([&] { return generator->isContentDirty(); })) << "the mirrored file's modification time dirties the content";
    generator->updateContent (true);
    auto* content = generator->getContent();
    ASSERT_NE (content, nullptr) << getReports().joinIntoString ("\n");
    EXPECT_EQ (content->getWidth(), 10);
    EXPECT_EQ (imageFile->resolution.getWidth(), 10) << "onContentChanged records the new content";
    EXPECT_EQ (imageFile->resolution.getHeight(), 6);
}

TEST_F (ReferencedImagesInADataRoot, AnActivatedGeneratorReportsAMissingFileAndContentItCouldNotUpload)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    imageFileTestSupport::drawPicture (picture, "RGB", 6, 4);
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr) << getReports().joinIntoString ("\n");
    // No graphics context here: preloading brings the content but uploads nothing.
    generator->preloadRecursively();
    // The later tests of validity depend on this: whether the texture is on the GPU is reported
    // once the generator is active.
    generator->activateRecursively();
    ASSERT_TRUE (generator->isActive());
    generator->updateContent (true); // as a synchronous frame's post-update does
    ASSERT_NE (generator->getContent(), nullptr);
    qel::SuccessStatus status;
    // The content is there but has no texture, which counts as a warning. The missing file below
    // is an error.
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_TRUE (status.isWarning());
    EXPECT_EQ (status.getMessage(), "Could not upload img/a.png to GPU");

    // The path is changed on the active generator and the same status object is used again, so the
    // second check has to replace the earlier message. A file that cannot be found is reported
    // ahead of the failed upload.
    generator->file.setPath ("img/missing.png");
    EXPECT_FALSE (generator->checkValidity (status));
    EXPECT_TRUE (status.isError());
    EXPECT_EQ (status.getMessage(), "Could not find file img/missing.png");
}

TEST_F (ReferencedImagesInADataRoot, AnotherFileOrAnUnloadFetchesTheContentAnew)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    imageFileTestSupport::drawPicture (picture, "RGB", 12, 8);
    // Differs from the first picture in size and in the number of components, so both tell which
    // file was loaded.
    imageFileTestSupport::drawPicture (picture.getSiblingFile ("b.png"), "L", 5, 3);
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr) << getReports().joinIntoString ("\n");
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr);

    generator->file.setPath ("img/b.png");
    // The new path alone dirties the content, before any update is asked for.
    EXPECT_TRUE (generator->isContentDirty());
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr) << getReports().joinIntoString ("\n");
    EXPECT_EQ (generator->getContent()->getWidth(), 5);
    EXPECT_EQ (generator->getContent()->getPixelFormat().getNumPixelComponents(), 1u);
    EXPECT_EQ (generator->getDefaultLabel(), "b.png");

    // Unloading drops the content and marks it dirty in one go. Were it not dirty, the next
    // updateContent would have no reason to fetch the file again.
    generator->unload();
    EXPECT_EQ (generator->getContent(), nullptr);
    EXPECT_TRUE (generator->isContentDirty());
    generator->updateContent (true);
    ASSERT_NE (generator->getContent(), nullptr);
    EXPECT_EQ (generator->getContent()->getWidth(), 5);
}

TEST_F (ReferencedImagesInADataRoot, AnUnreadableFileLeavesNoContentAndTheUpdateRetries)
{
    // The file exists and its name ends in .png, so it is found and mirrored like the others. Only
    // the reading of its pixels fails.
    picture.replaceWithText ("not a picture");
    auto* generator = openMirrored();
    ASSERT_NE (generator, nullptr) << getReports().joinIntoString ("\n");
    generator->updateContent (true);
    EXPECT_EQ (generator->getContent(), nullptr);
    // The failed load does not clear the dirty mark, so a later update tries the file again.
    EXPECT_TRUE (generator->isContentDirty());

    // Once activated, the data file's failure is the generator's.
    generator->preloadRecursively();
    generator->activateRecursively();
    ASSERT_TRUE (generator->isActive());
    qel::SuccessStatus status;
    EXPECT_FALSE (generator->checkValidity (status));
    // Asks only that the status is no success, and leaves open whether the data file reports a
    // warning or an error.
    EXPECT_FALSE (status.isSuccess());
    auto* dataFile = qel::dynamicCast<vimor::DataFile> (generator->file.file.get());
    ASSERT_NE (dataFile, nullptr);
    // Compared with the data file's own message and not with a fixed text, so the test holds
    // whatever the reader says about the file.
    EXPECT_EQ (status.getMessage(), dataFile->status.getMessage());
}

TEST_F (ReferencedImagesInADataRoot, AFloatImageGetsGammaOneAndAnEightBitImageGammaTwoPointTwo)
{
    start();
    vimortest::Held generator (make<vimor::OwnedImageLayerGenerator> ("OwnedImageLayerGenerator"));
    auto* owned = generator.as<vimor::OwnedImageLayerGenerator>();
    // The gamma follows the image's component type as soon as the image is set: 1.0 for float32,
    // 2.2 for int8. The second image replaces the first on the same generator, so the value has to
    // be worked out anew with each setImage and not just once.
    owned->setImage (makeImage (2, 2, qel::BufferComponentType::float32));
    EXPECT_DOUBLE_EQ (owned->gammaValue.get()->getValue(), 1.0);
    owned->setImage (makeImage (2, 2));
    EXPECT_DOUBLE_EQ (owned->gammaValue.get()->getValue(), 2.2);
}

} // namespace imageLayerGeneratorTest
