// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RenderingEngineTestSupport.h"

#include "Libraries/VimorSDK/Engine/RenderingEngine/MakeContentScreenshotsTask.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"

#include <juce_graphics/juce_graphics.h>

namespace makeContentScreenshotsTaskTest
{
using namespace renderingEngineTestSupport;

/** A screenshot task among the engine's tasks, a data root in the data space and a folder. */
class ContentScreenshots : public RenderingEngineFixture
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the service and the rendering engine used in
        // the next lines come with it.
        RenderingEngineFixture::SetUp();
        // Without a root in the data space the task refuses to start with "Could not find data
        // root directory"; StartingNeedsAnInputAnOutputAndADocument clears the space again to
        // reach that error.
        service.dataSpace.setRootObject (*make<vimor::DataRootDirectory> ("DataRootDirectory"), false);
        task = make<vimor::MakeContentScreenshotsTask> ("MakeContentScreenshotsTask");
        renderingEngine->tasks.tasks.append (task, true);
    }

    // Only builds a path below the temporary folder: nothing is created, so it also serves for
    // files that must be missing.
    juce::File at (const juce::String& path) const { return folder.root.getChildFile (path); }

    /** Writes a width × height image filled with colour. */
    juce::File writeImage (const juce::String& path, int width, int height, juce::Colour colour, juce::Image::PixelFormat format = juce::Image::RGB)
    {
        // juce's clear replaces pixels instead of blending, so a half transparent colour keeps its
        // alpha when format is ARGB.
        juce::Image picture (format, width, height, true);
        picture.clear (picture.getBounds(), colour);
        juce::String message;
        // References may lie several folders deep, as in "Ref/Divers/ISF-PlayStandalone", so the
        // parent chain is made before saving.
        at (path).getParentDirectory().createDirectory();
        // An EXPECT and not an ASSERT: gtest's ASSERT macros return without a value, which does
        // not compile in a function that returns a file.
        EXPECT_TRUE (vimor::saveImageToFile (picture, at (path), message)) << message;
        return at (path);
    }

    fileTestSupport::TemporaryFolder folder;
    // Null until SetUp has run; the same object is also in the engine's task list.
    vimor::MakeContentScreenshotsTask* task = nullptr;
};

TEST_F (ContentScreenshots, DeclaresItsPropertiesWithTheirDefaults)
{
    const char* names[] = { "inputFile", "outputFile", "referenceFile", "outputFailureFile", "numFrames", "intervalBetweenFrames", "updatesPerSecond", "renderingContext" };
    // The properties are looked up by their registered name, so renaming one there fails here even
    // if the C++ member keeps its name.
    for (auto* name : names)
        EXPECT_NE (task->findVariable (name), nullptr) << name;
    EXPECT_EQ (task->numFrames.getValue(), 1);
    EXPECT_DOUBLE_EQ (task->intervalBetweenFrames.getValue(), 1.0);
    EXPECT_EQ (task->updatesPerSecond.getNumerator(), 50);
    EXPECT_EQ (task->updatesPerSecond.getDenominator(), 1);
    // An index of -1 means that no document is being processed; it is 0 after a successful start
    // and -1 again once the task is done.
    EXPECT_EQ (task->getCurrentIndex(), -1);
}

TEST_F (ContentScreenshots, TheOutputAndReferenceTreesMirrorTheInputTreeInNameOrder)
{
    // The files are created out of order on purpose. The result is sorted by the whole path, not
    // by the file name: Sub/B.scene comes after C.compo, although B alone would sort before C.
    // notes.txt is no content document and is passed over.
    folder.file ("Tests/Sub/B.scene");
    folder.file ("Tests/A.compo");
    folder.file ("Tests/notes.txt");
    folder.file ("Tests/C.compo");
    task->collectDocuments (at ("Tests"), at ("Out/Shots"), at ("Ref/Shots"));
    // A reference to the task's own list, so the second collectDocuments call below shows through
    // it: the size goes from 3 to 4 because collecting appends and does not start over.
    const auto& documents = task->getDocuments();
    ASSERT_EQ (documents.size(), 3u);
    const std::array<std::array<juce::String, 3>, 3> expected { { { "Tests/A.compo", "Out/Shots/A.png", "Ref/Shots/A.png" },
                                                                  { "Tests/C.compo", "Out/Shots/C.png", "Ref/Shots/C.png" },
                                                                  { "Tests/Sub/B.scene", "Out/Shots/Sub/B.png", "Ref/Shots/Sub/B.png" } } };
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Each expected row is input, screenshot, reference. The path below the input folder is
        // kept and only the extension changes, so Tests/Sub/B.scene gives Sub/B.png in both trees.
        EXPECT_EQ (documents[i]->input, at (expected[i][0]));
        EXPECT_EQ (documents[i]->screenshot, at (expected[i][1]));
        EXPECT_EQ (documents[i]->reference, at (expected[i][2]));
    }
    EXPECT_TRUE (at ("Out/Shots/Sub").isDirectory()) << "the screenshot folders are made";
    EXPECT_FALSE (at ("Ref/Shots").exists()) << "reference folders are made only when a reference is written";

    // When the input is a single document, the output path is the screenshot file itself and not a
    // folder to mirror into.
    task->collectDocuments (at ("Tests/A.compo"), at ("Single/A.png"), {});
    ASSERT_EQ (documents.size(), 4u);
    EXPECT_EQ (documents[3]->screenshot, at ("Single/A.png"));
    EXPECT_EQ (documents[3]->reference, juce::File()) << "no reference without referenceFile";
}

TEST_F (ContentScreenshots, StartingNeedsAnInputAnOutputAndADocument)
{
    folder.file ("Empty/notes.txt");
    struct Case
    {
        juce::String input, output, error;
    };
    // The second case breaks two rules at once, no output and no document in the folder, and must
    // report the output, which shows that the output is checked before the search for documents.
    const Case cases[] = { { at ("Missing").getFullPathName(), "Out/Shots", "File " + at ("Missing").getFullPathName() + " does not exists" },
                           { at ("Empty").getFullPathName(), "", "Output file is not specified" },
                           { at ("Empty").getFullPathName(), "Out/Shots", "Could not find any content document" } };
    for (const auto& c : cases)
    {
        task->inputFile.setPath (c.input);
        // An empty output has to stay empty: at ("") would give the temporary folder itself, which
        // counts as a specified output.
        task->outputFile.setPath (c.output.isEmpty() ? juce::String() : at (c.output).getFullPathName(), false);
        juce::String error;
        EXPECT_FALSE (task->initialize (error));
        EXPECT_EQ (error, c.error);
        EXPECT_EQ (task->getCurrentIndex(), -1);
    }

    // Input and output still hold the values of the last case, which had no document either. The
    // missing root is what gets reported, so it is checked before the documents are searched.
    service.dataSpace.clear();
    juce::String error;
    EXPECT_FALSE (task->initialize (error));
    EXPECT_EQ (error, "Could not find data root directory");
}

TEST_F (ContentScreenshots, WithAReferenceOnlyTheFailureImagesOfTheFailureFolderAreDeleted)
{
    folder.file ("Tests/A.compo");
    // Four files test the limits of the deletion: a failure image directly in the folder, a file
    // of another type, a failure image one folder deeper and a png without the failure name. Only
    // the first may go.
    const auto failed = folder.file ("Failures/FailedScreenshot_A_Current.png");
    const auto notes = folder.file ("Failures/notes.txt");
    const auto deeper = folder.file ("Failures/Sub/FailedScreenshot_B_Current.png");
    const auto other = folder.file ("Failures/Shot.png");
    task->inputFile.setPath (at ("Tests").getFullPathName());
    task->outputFile.setValue (at ("Out/Shots"), false);
    task->outputFailureFile.setValue (at ("Failures"), false);

    juce::String error;
    ASSERT_TRUE (task->initialize (error)) << error;
    EXPECT_TRUE (failed.existsAsFile()) << "nothing is deleted without a reference";

    task->referenceFile.setValue (at ("Ref/Shots"), false);
    // The same task is initialised a second time without a step in between; setting the reference
    // is the one thing that differs from the first start.
    ASSERT_TRUE (task->initialize (error)) << error;
    EXPECT_FALSE (failed.exists());
    EXPECT_TRUE (notes.existsAsFile());
    EXPECT_TRUE (deeper.existsAsFile());
    EXPECT_TRUE (other.existsAsFile());
    EXPECT_EQ (task->getCurrentIndex(), 0);
    // relatedFile is not one of the properties the task class declares itself, so it is inherited
    // and reached by name. Starting points it at the output folder.
    EXPECT_EQ (dynamic_cast<qel::NativeFile*> (task->findVariable ("relatedFile"))->getFile(), at ("Out/Shots"));
}

TEST_F (ContentScreenshots, AFileTheDataTreeNeverListsIsOneErrorAfterTheTimeOut)
{
    // The document exists on disk, but nothing in this test adds it to the data tree, so the task
    // finds it while collecting and then waits for its entry in vain.
    folder.file ("Tests/A.compo");
    task->inputFile.setPath (at ("Tests").getFullPathName());
    task->outputFile.setValue (at ("Out/Shots"), false);
    juce::String error;
    ASSERT_TRUE (task->initialize (error)) << error;
    double progress = 0.0;
    juce::String text;
    // step returns true as long as it wants to be called again; waiting for a file is neither
    // progress nor an error.
    EXPECT_TRUE (task->step (progress, text)) << "the entry waits for its file";
    EXPECT_EQ (text, "0/1 Documents");
    EXPECT_EQ (progress, 0.0);

    // A limit of 0 makes the very next step give up, so the test needs no real waiting.
    task->setLoadTimeOut (0);
    EXPECT_FALSE (task->step (progress, text));
    EXPECT_EQ (text, "Done: 1 screenshot made");
    EXPECT_EQ (progress, 1.0);
    // Two messages are expected: one for the missing file and a closing line with the number of
    // errors, which the task's status repeats.
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ("Could not find file " + at ("Tests/A.compo").getFullPathName(), "1 errors"));
    EXPECT_EQ (task->getStatus().getMessage(), "1 errors");
    // Finishing puts the task back to its idle state, with no current index and an empty document
    // list.
    EXPECT_EQ (task->getCurrentIndex(), -1);
    EXPECT_TRUE (task->getDocuments().empty());
}

TEST_F (ContentScreenshots, AScenesRenderableWithoutProjectIsAnError)
{
    // The layer is made through the class registry and belongs to no project, which is the
    // condition under test. Held keeps it for the length of the test.
    vimortest::Held held (qel::findClassByName ("Layer")->createObject (nullptr));
    auto* renderable = held.as<vimor::Renderable>();
    ASSERT_NE (renderable, nullptr);
    // The failure shows in three ways that have to agree: a false result, one counted error and no
    // capture left behind.
    EXPECT_FALSE (task->captureProjectRasterizers (*renderable, {}));
    EXPECT_EQ (service.reported ("Error: "), juce::StringArray ("Could not find project for document " + renderable->getFriendlyName()));
    EXPECT_EQ (task->getErrorCount(), 1);
    EXPECT_TRUE (task->getCaptures().empty());
}

TEST_F (ContentScreenshots, TransparentPixelsCompareEqualWhateverTheirColour)
{
    // Starts at a value no distance can have, so the 0 expected below must have been written by
    // comparePixels.
    float distance = -1.0f;
    EXPECT_TRUE (vimor::MakeContentScreenshotsTask::comparePixels (juce::Colour::fromRGBA (255, 0, 0, 0), juce::Colour::fromRGBA (0, 0, 255, 0), distance));
    EXPECT_EQ (distance, 0.0f);
    EXPECT_FALSE (vimor::MakeContentScreenshotsTask::comparePixels (juce::Colour::fromRGBA (255, 0, 0, 0), juce::Colour::fromRGBA (0, 0, 255, 255), distance));
    // Transparent red against opaque blue differs by 1 in red, blue and alpha and by 0 in green:
    // the root of 1 + 1 + 1.
    EXPECT_FLOAT_EQ (distance, std::sqrt (3.0f)) << "a pixel transparent on one side differs by its whole RGBA distance";
    EXPECT_TRUE (vimor::MakeContentScreenshotsTask::comparePixels (juce::Colour::fromRGBA (10, 20, 30, 255), juce::Colour::fromRGBA (10, 20, 30, 255), distance));
}

TEST_F (ContentScreenshots, CaptureNamesGoBeforeTheExtension)
{
    // The name is inserted after one underscore and otherwise taken as it is, so "1_" keeps its
    // trailing underscore and gives A_1_.png.
    EXPECT_EQ (vimor::MakeContentScreenshotsTask::insertCaptureName (at ("Out/A.png"), "2"), at ("Out/A_2.png"));
    EXPECT_EQ (vimor::MakeContentScreenshotsTask::insertCaptureName (at ("Out/A.png"), "1_"), at ("Out/A_1_.png"));
    EXPECT_EQ (vimor::MakeContentScreenshotsTask::insertCaptureName (at ("Out/A.png"), "1_Map"), at ("Out/A_1_Map.png"));
}

TEST_F (ContentScreenshots, ComparisonsReportSizeFormatAndThresholdFailures)
{
    task->outputFailureFile.setValue (at ("Failures"), false);
    const auto red = writeImage ("Ref/red.png", 8, 4, juce::Colours::red);
    // The current image is read back from the red reference, so size, format and pixels are the
    // same and the first comparison has to succeed.
    const auto current = juce::ImageFileFormat::loadFrom (red);

    EXPECT_TRUE (task->compareWithReference (current, red));
    EXPECT_EQ (task->getSuccessfulComparisons(), 1);

    // One channel off by 1/255 is within the thresholds only for the largest difference.
    const auto close = writeImage ("Ref/close.png", 8, 4, juce::Colour (254, 0, 0));
    // True means that the two images could be compared, not that they match: the mismatch shows in
    // the error count, which goes from 0 to 1. A different size or format, or a file that cannot
    // be loaded, returns false.
    EXPECT_TRUE (task->compareWithReference (current, close));
    EXPECT_EQ (task->getErrorCount(), 1) << "the mean of 1/255 is above 1e-6";
    ASSERT_EQ (service.reported ("Error: ").size(), 1) << service.reports.joinIntoString ("\n");
    // All 32 pixels differ by 1/255 in red alone, so the largest and the mean difference are equal
    // and 100% of the pixels differ. The numbers go through juce::String here as well, to get the
    // same digits.
    EXPECT_EQ (service.reported ("Error: ")[0], "close => Largest diff: " + juce::String (1.0f / 255.0f) + ", Mean diff: " + juce::String (1.0f / 255.0f) + ", " + juce::String (100.0) + "% different pixels");
    EXPECT_TRUE (at ("Failures/FailedScreenshot_close_Current.png").existsAsFile());
    EXPECT_TRUE (at ("Failures/FailedScreenshot_close_Reference.png").existsAsFile());

    const auto small = writeImage ("Ref/small.png", 4, 4, juce::Colours::red);
    EXPECT_FALSE (task->compareWithReference (current, small));
    EXPECT_TRUE (service.reported ("Error: ").contains ("Resolution mismatch: current = 8x4, reference = 4x4"));

    const auto withAlpha = writeImage ("Ref/alpha.png", 8, 4, juce::Colours::red.withAlpha (0.5f), juce::Image::ARGB);
    EXPECT_FALSE (task->compareWithReference (current, withAlpha));
    EXPECT_TRUE (service.reported ("Error: ").contains ("Format mismatch: current = RGB, reference = ARGB")) << service.reports.joinIntoString ("\n");

    EXPECT_FALSE (task->compareWithReference (current, at ("Ref/none.png")));
    EXPECT_TRUE (service.reported ("Error: ").contains ("Could not load image " + at ("Ref/none.png").getFullPathName()));

    // Blue against red differs in every pixel, so only the reference's folder can explain that no
    // error is added.
    const auto exempt = writeImage ("Ref/Divers/ISF-PlayStandalone/blue.png", 8, 4, juce::Colours::blue);
    const auto errors = task->getErrorCount();
    EXPECT_TRUE (task->compareWithReference (current, exempt));
    EXPECT_EQ (task->getErrorCount(), errors) << "comparisons against these references always pass";
    // Every call counts as a comparison, even one whose reference could not be loaded: red, close,
    // small, alpha, none and blue make 6. Only red and blue succeeded.
    EXPECT_EQ (task->getComparisonCount(), 6);
    EXPECT_EQ (task->getSuccessfulComparisons(), 2);
}

} // namespace makeContentScreenshotsTaskTest
