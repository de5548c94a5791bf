// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EngineTaskTestSupport.h"

#include "../../Project/ProjectTestSupport.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"
#include "Libraries/VimorSDK/Project/Pipeline/ContentMap.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Project.h"
#include "Libraries/VimorSDK/Project/ProjectDocument.h"

namespace makeContentScreenshotsTaskGLTest
{
using namespace engineTaskTestSupport;

// Each test has a temporary folder of its own: documents in Tests, captures in Out/Shots,
// references in Ref/Shots and the images of failed comparisons in Failures.
class ContentScreenshotsGL : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureEngineTaskClasses(); }
    static void TearDownTestSuite() { unloadEngineTaskClasses(); }

    void SetUp() override
    {
        // A skip in SetUp() also keeps the test's body from running, so the tests need no EGL
        // check of their own.
        if (! hasEgl())
            GTEST_SKIP() << "no EGL";
        // Two documents of different colours at different depths show that subfolders are visited
        // and that each picture comes from its own document.
        folder.file ("Tests/A.compo", makeCompoText (64, 36, juce::Colours::red));
        folder.file ("Tests/Sub/B.compo", makeCompoText (64, 36, juce::Colour (0xff0000ff)));
    }

    /** Runs a screenshot task over Tests into Out/Shots (compared with Ref/Shots when asked) to
        its end; the task, one of the engine's until the program stops. */
    vimor::MakeContentScreenshotsTask& run (RunningProgram& running, bool compare, int numFrames = 1, double interval = 1.0, std::uint32_t loadTimeOut = 30000)
    {
        auto* task = dynamic_cast<vimor::MakeContentScreenshotsTask*> (qel::classOf<vimor::MakeContentScreenshotsTask>()->createObject (nullptr));
        task->inputFile.setPath (tests().getFullPathName());
        task->outputFile.setValue (folder.root.getChildFile ("Out/Shots"), false);
        // Without a reference file the task only writes its captures: it compares nothing and
        // creates no references.
        if (compare)
            task->referenceFile.setValue (folder.root.getChildFile ("Ref/Shots"), false);
        task->outputFailureFile.setValue (failures(), false);
        task->numFrames.setValue (numFrames, false);
        task->intervalBetweenFrames.setValue (interval, false);
        task->setLoadTimeOut (loadTimeOut);
        // Cleared before the task is added, so that the reports a test reads afterwards belong to
        // this run alone, even when the program has run a task before.
        running.clearReports();
        {
            // The transaction covers only the append; its block closes before the first frame is
            // stepped.
            qel::VolatileTransactionBuilder transaction (running.engine->tasks);
            running.engine->tasks.tasks.append (task, true);
        }
        // A task that does not terminate in time fails this check but is still returned, so
        // callers also look at its status.
        EXPECT_TRUE (running.stepUntil ([task] { return task->getState() == qel::TaskState::terminated; }));
        return *task;
    }

    juce::File tests() const { return folder.root.getChildFile ("Tests"); }
    juce::File failures() const { return folder.root.getChildFile ("Failures"); }
    // The output mirrors the tree below Tests, with .png in place of the document's extension:
    // Tests/Sub/B.compo gives Out/Shots/Sub/B.png.
    juce::File out (const juce::String& path) const { return folder.root.getChildFile ("Out/Shots/" + path); }
    juce::File ref (const juce::String& path) const { return folder.root.getChildFile ("Ref/Shots/" + path); }

    fileTestSupport::TemporaryFolder folder;
};

/** The reports of a kind that start with prefix. */
juce::StringArray startingWith (const juce::StringArray& lines, const juce::String& prefix)
{
    // Matching lines are kept whole, unlike those of RunningProgram::reported(), which cuts its
    // prefix off.
    juce::StringArray found;
    for (auto& line : lines)
        if (line.startsWith (prefix))
            found.add (line);
    return found;
}

/** The colour of pixel (x, y) of a PNG file. */
juce::Colour pixelOf (const juce::File& file, int x, int y)
{
    // A file that cannot be loaded gives an invalid image, whose pixels read as transparent black;
    // check that the file exists before relying on a component near 0.
    return juce::ImageFileFormat::loadFrom (file).getPixelAt (x, y);
}

TEST_F (ContentScreenshotsGL, AFirstRunMakesTheReferencesAndTheSecondComparesEqual)
{
    // The label "Tests" is the name under which the documents appear in reports, as in
    // "Tests/A.compo".
    RunningProgram running ({ { "Tests", tests() } });
    ASSERT_TRUE (running.started);

    auto& first = run (running, true);
    // A missing reference gives a warning and leaves the run successful.
    EXPECT_EQ (first.getStatus().getState(), qel::SuccessStatus::success) << running.reported ("").joinIntoString ("\n");
    ASSERT_TRUE (out ("A.png").existsAsFile());
    ASSERT_TRUE (out ("Sub/B.png").existsAsFile());
    EXPECT_TRUE (ref ("A.png").existsAsFile());
    EXPECT_TRUE (ref ("Sub/B.png").existsAsFile());
    const auto warnings = startingWith (running.reported ("Warning: "), "Missing reference image ");
    // The arrays are compared whole, so there must be exactly these two warnings, with A before
    // Sub/B.
    EXPECT_EQ (warnings, juce::StringArray ("Missing reference image " + ref ("A.png").getFullPathName() + " use current image as reference for further regression tests",
                                            "Missing reference image " + ref ("Sub/B.png").getFullPathName() + " use current image as reference for further regression tests"));
    const auto a = pixelOf (out ("A.png"), 10, 10);
    EXPECT_EQ (a.getRed(), 255);
    EXPECT_EQ (a.getGreen(), 0);
    EXPECT_EQ (pixelOf (out ("Sub/B.png"), 10, 10).getBlue(), 255);
    const juce::Image A = juce::ImageFileFormat::loadFrom (out ("A.png"));
    EXPECT_EQ (A.getWidth(), 64);
    EXPECT_EQ (A.getHeight(), 36);

    // The same program runs a second task, which finds the references that the first one has just
    // made.
    auto& second = run (running, true);
    EXPECT_EQ (second.getStatus().getState(), qel::SuccessStatus::success) << running.reported ("").joinIntoString ("\n");
    EXPECT_EQ (second.getProgressionString(), "Num successfull comparisons: 2 / 2");
    EXPECT_TRUE (running.reported ("Error: ").isEmpty()) << running.reported ("Error: ").joinIntoString ("\n");
    EXPECT_TRUE (running.reported ("").contains ("Num successfull comparisons: 2 / 2"));
}

TEST_F (ContentScreenshotsGL, AChangedColourFailsWithTheDiagnosticImagesAndKeepsOtherFilesInTheFailureFolder)
{
    {
        // This program ends with the block, before the document is rewritten, so the second
        // program starts afresh and loads the changed text.
        RunningProgram running ({ { "Tests", tests() } });
        ASSERT_TRUE (running.started);
        run (running, true);
        // Without this reference the second run would make a new one from the green picture and
        // find no difference.
        ASSERT_TRUE (ref ("A.png").existsAsFile());
    }

    const auto kept = failures().getChildFile ("notes.txt");
    // This name has the task's FailedScreenshot_ prefix but matches no document of this run, so it
    // can disappear only by the task's cleaning of the folder.
    const auto older = failures().getChildFile ("FailedScreenshot_Old_Current.png");
    failures().createDirectory();
    kept.replaceWithText ("kept");
    older.replaceWithText ("old");
    // A turns green while its reference stays red, and B is left as it was: one of the two
    // comparisons fails, hence "1 / 2" below.
    tests().getChildFile ("A.compo").replaceWithText (makeCompoText (64, 36, juce::Colour (0xff00ff00)));

    RunningProgram again ({ { "Tests", tests() } });
    ASSERT_TRUE (again.started);
    auto& task = run (again, true);
    const auto errors = again.reported ("Error: ");
    // At least three entries are required before they are read by index; the exact count is
    // checked afterwards.
    ASSERT_GE (errors.size(), 3) << errors.joinIntoString ("\n");
    // Only the start and the end of the line are checked, so the measured figures between them may
    // vary.
    EXPECT_TRUE (errors[0].startsWith ("A => Largest diff: ")) << errors[0];
    EXPECT_TRUE (errors[0].endsWith ("% different pixels")) << errors[0];
    EXPECT_EQ (errors[1], "1 errors");
    EXPECT_EQ (errors[2], "Failed on Tests/A.compo");
    EXPECT_EQ (errors.size(), 3);
    EXPECT_EQ (task.getStatus().getState(), qel::SuccessStatus::error);
    EXPECT_EQ (task.getStatus().getMessage(), "1 errors");
    EXPECT_EQ (task.getProgressionString(), "Num successfull comparisons: 1 / 2");

    EXPECT_TRUE (failures().getChildFile ("FailedScreenshot_A_Current.png").existsAsFile());
    EXPECT_TRUE (failures().getChildFile ("FailedScreenshot_A_Reference.png").existsAsFile());
    // Green in the current image and red in the reference show that the two files have not been
    // swapped.
    EXPECT_EQ (pixelOf (failures().getChildFile ("FailedScreenshot_A_Current.png"), 3, 3).getGreen(), 255);
    EXPECT_EQ (pixelOf (failures().getChildFile ("FailedScreenshot_A_Reference.png"), 3, 3).getRed(), 255);
    EXPECT_TRUE (kept.existsAsFile()) << "only the task's own images are removed";
    EXPECT_FALSE (older.exists()) << "an earlier run's failure image is removed";
}

TEST_F (ContentScreenshotsGL, SeveralCapturesPlayTheDocumentOnItsOwnClock)
{
    tests().getChildFile ("Sub").deleteRecursively();
    // The black written here is replaced at each update by the frame number, so the red of a
    // capture tells which frame it shows.
    tests().getChildFile ("A.compo").replaceWithText (makeCompoText (64, 36, juce::Colours::black, "FrameColorTestGenerator"));
    RunningProgram running ({ { "Tests", tests() } });
    ASSERT_TRUE (running.started);

    // 50 updates per second, 0.5 s apart: frames 1, 26 and 51.
    auto& task = run (running, false, 3, 0.5);
    EXPECT_EQ (task.getStatus().getState(), qel::SuccessStatus::success) << running.reported ("").joinIntoString ("\n");
    // With several captures each file name carries its number, from 1, and the plain name is not
    // used.
    EXPECT_FALSE (out ("A.png").exists());
    const std::pair<const char*, int> expected[] = { { "A_1_.png", 1 }, { "A_2_.png", 26 }, { "A_3_.png", 51 } };
    for (const auto& [name, frame] : expected)
    {
        // This has to come first: a missing file reads as red 0, which the tolerance would accept
        // for frame 1.
        ASSERT_TRUE (out (name).existsAsFile()) << name;
        // The frames are 25 apart, so a tolerance of 1 for rounding cannot confuse one capture
        // with another.
        EXPECT_NEAR (pixelOf (out (name), 5, 5).getRed(), frame, 1) << name;
    }
    EXPECT_EQ (task.getComparisonCount(), 0);
    EXPECT_TRUE (startingWith (running.reported ("Warning: "), "Missing").isEmpty()) << "no reference without referenceFile";
}

TEST_F (ContentScreenshotsGL, AReferenceOfAnotherSizeIsAResolutionMismatch)
{
    tests().getChildFile ("Sub").deleteRecursively();
    // The reference is planted by hand before any run, so its folder must be created too.
    ref ("A.png").getParentDirectory().createDirectory();
    // Half the composition's 64 × 36 in each direction.
    juce::Image small (juce::Image::RGB, 32, 18, true);
    juce::String message;
    ASSERT_TRUE (vimor::saveImageToFile (small, ref ("A.png"), message)) << message;
    RunningProgram running ({ { "Tests", tests() } });
    ASSERT_TRUE (running.started);

    auto& task = run (running, true);
    const auto errors = running.reported ("Error: ");
    ASSERT_EQ (errors.size(), 3) << errors.joinIntoString ("\n");
    // Images of different sizes get this line instead of a pixel difference, and the comparison
    // counts as made but not successful: "0 / 1".
    EXPECT_EQ (errors[0], "Resolution mismatch: current = 64x36, reference = 32x18");
    EXPECT_EQ (errors[1], "1 errors");
    EXPECT_EQ (errors[2], "Failed on Tests/A.compo");
    EXPECT_EQ (task.getProgressionString(), "Num successfull comparisons: 0 / 1");
}

TEST_F (ContentScreenshotsGL, AnUnreadableDocumentIsOneErrorAndSkippedFoldersAreLeftSilently)
{
    tests().getChildFile ("Sub").deleteRecursively();
    // The text breaks off inside the composition, so it can never be read as a document.
    folder.file ("Tests/Broken.compo", "{content = => 'Compo {");
    // A valid document in a folder that the task passes over: if it were visited, it would leave a
    // picture.
    folder.file ("Tests/Divers/PC2Cache/C.compo", makeCompoText (64, 36, juce::Colours::red));
    RunningProgram running ({ { "Tests", tests() } });
    ASSERT_TRUE (running.started);

    // The load time-out is lowered from the default 30000 to 1000, as one of the documents never
    // loads.
    auto& task = run (running, false, 1, 1.0, 1000);
    // Comparing the whole list also shows that neither A nor the document in the skipped folder
    // caused an error.
    EXPECT_EQ (running.reported ("Error: "), juce::StringArray ("Could not load document Tests/Broken.compo", "1 errors", "Failed on Tests/Broken.compo"));
    EXPECT_EQ (task.getStatus().getMessage(), "1 errors");
    EXPECT_TRUE (out ("A.png").existsAsFile()) << "the run goes on";
    EXPECT_FALSE (out ("Divers/PC2Cache/C.png").exists());
    // The empty prefix returns the reports unchanged, so the "Section: " at their start is still
    // there to match.
    EXPECT_TRUE (startingWith (running.reported (""), "Section: Processing Tests/Divers").isEmpty());
}

/** Screenshots of scenes that belong to a project document. */
class ContentScreenshotsOfAProjectGL : public ContentScreenshotsGL
{
protected:
    static void SetUpTestSuite()
    {
        // These static functions hide those of the base class, which GoogleTest then does not call
        // for this suite, so they are called by hand.
        ContentScreenshotsGL::SetUpTestSuite();
        projecttest::ensureProjectLibrary();
    }
    static void TearDownTestSuite()
    {
        // The project library was added last and is removed first, while its parent library is
        // still as it was then.
        qel::getTopLevelLibrary().findChildLibrary ("VimorSDK")->removeChildLibrary ("Project");
        ContentScreenshotsGL::TearDownTestSuite();
    }

    /** Saves Tests/Show.project: a 64 × 36 content map whose rasterizer is labelled "Wall", and a
        32 × 18 processor composition "Left" showing a red layer; with the scene Main.scene inside. */
    void writeProject()
    {
        // SetUp() has already written both compositions; without them the project's scene is the
        // only content to capture.
        tests().getChildFile ("A.compo").deleteFile();
        tests().getChildFile ("Sub").deleteRecursively();
        const auto path = tests().getChildFile ("Show.project");
        // A project is a folder with its document in the file .content inside. A failed ASSERT in
        // this function returns only to the test, which then goes on.
        ASSERT_TRUE (path.createDirectory().wasOk());
        elementTestSupport::Holder<vimor::ProjectDocument> document (new vimor::ProjectDocument (path));
        auto* project = compoTestSupport::make<vimor::Project> ("Project");
        document->content.set (project, false);
        vimor::addContentMap (project->pipeline, 64, 36);
        // Index 0 is the content map that the line above has just added; the cast relies on that.
        static_cast<vimor::ContentMap*> (project->pipeline.contentMaps.getElement (0))->rasterizer.label.setValue ("Wall");
        auto* left = compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo");
        // The rasterizer's label becomes part of the picture's name: scene Main gives
        // Main_Left.png.
        left->rasterizer.label.setValue ("Left");
        // A size different from the content map's lets the test tell the two pictures apart by
        // their dimensions.
        left->rasterizer.resolution.setResolution ({ 32, 18 });
        left->rasterizer.alphaLayer.setValue (false);
        left->renderables.append (compoTestSupport::makeColorLayer ({ 1, 0, 0, 1 }), false);
        project->pipeline.compos.append (left, false);
        juce::String reports;
        // Messages from saving are collected in this string, to be shown if the save fails.
        qel::ToStringExecutionContext saving (&reports);
        ASSERT_TRUE (document->save (saving, path.getChildFile (".content"))) << reports;
        // The scene is empty, so whatever the pictures show comes from the project's pipeline.
        folder.file ("Tests/Show.project/Main.scene", "{signature = 1, content = => 'Scene {}}");
    }
};

TEST_F (ContentScreenshotsOfAProjectGL, AScenesScreenshotsAreThoseOfItsProjectsRasterizers)
{
    writeProject();
    RunningProgram running ({ { "Tests", tests() } });
    ASSERT_TRUE (running.started);

    auto& task = run (running, false);
    EXPECT_EQ (task.getStatus().getState(), qel::SuccessStatus::success) << running.reported ("").joinIntoString ("\n");
    EXPECT_TRUE (running.reported ("Error: ").isEmpty()) << running.reported ("Error: ").joinIntoString ("\n");
    EXPECT_FALSE (out ("Show/Main.png").exists()) << "a scene gives no picture of its own";

    const auto wall = juce::ImageFileFormat::loadFrom (out ("Show/Main_Wall.png"));
    // The picture is in Out/Shots/Show, not Out/Shots/Show.project.
    ASSERT_TRUE (wall.isValid()) << "the folder's extension is left out of the mirrored tree";
    EXPECT_EQ (std::make_pair (wall.getWidth(), wall.getHeight()), std::make_pair (64, 36));
    const auto left = juce::ImageFileFormat::loadFrom (out ("Show/Main_Left.png"));
    ASSERT_TRUE (left.isValid());
    EXPECT_EQ (std::make_pair (left.getWidth(), left.getHeight()), std::make_pair (32, 18));
    // All four components are compared at once and exactly: opaque, full red, no green and no
    // blue, at the centre of the 32 × 18 picture.
    EXPECT_EQ (left.getPixelAt (16, 9).getARGB(), 0xffff0000) << "the processor's red layer";
}

} // namespace makeContentScreenshotsTaskGLTest
