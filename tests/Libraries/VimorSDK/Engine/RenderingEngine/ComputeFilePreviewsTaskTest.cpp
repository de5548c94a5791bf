// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RenderingEngineTestSupport.h"

#include "Libraries/VimorSDK/Engine/RenderingEngine/ComputeFilePreviewsTask.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"

#include <juce_graphics/juce_graphics.h>

namespace computeFilePreviewsTaskTest
{
using namespace renderingEngineTestSupport;

/** A data root in the data space with external files, and a preview task among the engine's
    tasks. Nothing loads the files: their use requests go nowhere. */
class FilePreviewsTask : public RenderingEngineFixture
{
protected:
    void SetUp() override
    {
        RenderingEngineFixture::SetUp();
        root = make<vimor::DataRootDirectory> ("DataRootDirectory");
        // The task looks for its data root in this space, so without this line each step would end
        // in the error the last test expects.
        service.dataSpace.setRootObject (*root, false);
        task = make<vimor::ComputeFilePreviewsTask> ("ComputeFilePreviewsTask");
        // Being among the engine's tasks is what lets the task find the engine's configuration and
        // rendering context.
        renderingEngine->tasks.tasks.append (task, true);
    }

    /** A file of the data root named name. */
    vimor::File& addFile (const juce::String& name)
    {
        // Nothing is written to disk: the file object only carries a path, which is enough for
        // choosing, counting and naming.
        auto* file = new vimor::File (folder.root.getChildFile (name));
        root->externalFiles.files.append (file, true);
        return *file;
    }

    /** What the task group does at each visit: initialises the task, then steps it unless paused. */
    void advance() { static_cast<qel::Task*> (task)->step(); }

    juce::String relativePath (vimor::File& file) { return root->getRelativePath (&file, nullptr); }

    fileTestSupport::TemporaryFolder folder;
    vimor::DataRootDirectory* root = nullptr;
    vimor::ComputeFilePreviewsTask* task = nullptr;
};

TEST_F (FilePreviewsTask, IsNamedAndRendersInAContextOfItsOwn)
{
    EXPECT_EQ (task->getName(), "Compute File Previews");
    // The task holds a context of its own for what it renders, while a lookup from the task itself
    // still leads to the engine's, as the next line checks.
    EXPECT_NE (dynamic_cast<vimor::LocalElementRenderingContext*> (task->findVariable ("renderingContext")), nullptr);
    EXPECT_EQ (vimor::findRenderingContext (task, nullptr), &renderingEngine->renderingContext) << "the task itself lies in the engine";
}

TEST_F (FilePreviewsTask, ChoosesTheNextFileNotPreviewedAndGivesUpAFileThatNeverLoads)
{
    auto& a = addFile ("A.png");
    auto& b = addFile ("B.png");
    auto& c = addFile ("C.png");
    for (auto* file : { &a, &b, &c })
        root->filesToPreview.add (file, false, true);
    // Already previewed, so A is passed over when a file is chosen but still counts as done in the
    // progression.
    root->previewedFiles.add (&a, false, true);

    advance(); // initialises
    advance();
    EXPECT_EQ (task->getFile(), &b);
    // A is done and B is under way, so two of three files are counted, and only C is left.
    EXPECT_DOUBLE_EQ (task->getProgression(), 2.0 / 3.0);
    EXPECT_TRUE (task->getProgressionString().startsWith (relativePath (b) + " (one file left)")) << task->getProgressionString();

    advance();
    EXPECT_EQ (task->getFile(), &b) << "within the time-out the task waits";
    EXPECT_TRUE (service.reported ("Error: Time-out").isEmpty());

    // Set only after the waiting has been checked. With zero the next step is already past the
    // limit, so the test need not sleep.
    task->setLoadTimeOut (0);
    advance();
    EXPECT_EQ (task->getFile(), nullptr);
    EXPECT_TRUE (service.reported ("Error: ").contains ("Time-out while trying to load file " + relativePath (b))) << service.reports.joinIntoString ("\n");
    // A file given up is marked like a previewed one, and this is what keeps it from being chosen
    // again.
    EXPECT_TRUE (root->previewedFiles.contains (&b));
    EXPECT_TRUE (b.getPreview().isEmpty()) << "a file that never loaded gets no preview";

    // Giving up B and choosing C take separate steps: the step before left the task without a
    // file.
    advance();
    EXPECT_EQ (task->getFile(), &c);
    EXPECT_DOUBLE_EQ (task->getProgression(), 1.0);
    // Compared in full, unlike B's text: the last file has no count of files left after its path.
    EXPECT_EQ (task->getProgressionString(), relativePath (c));

    // The first of these steps gives up C, as the time-out is still zero, and the second finds
    // nothing more and pauses.
    advance();
    advance();
    EXPECT_EQ (task->getProgressionString(), "Not any file to preview");
    EXPECT_DOUBLE_EQ (task->getProgression(), 1.0);
    EXPECT_TRUE (task->isPaused());
    EXPECT_EQ (task->getFile(), nullptr) << "no file is tried again";

    // A new file on the rendering thread resumes the task.
    auto& d = addFile ("D.png");
    // The second argument is true here, unlike in the earlier adds, and the task is running again
    // before any step is made.
    root->filesToPreview.add (&d, true, true);
    EXPECT_FALSE (task->isPaused());
    advance();
    EXPECT_EQ (task->getFile(), &d);
}

TEST_F (FilePreviewsTask, MoreFilesLeftAreCounted)
{
    for (auto* name : { "A.png", "B.png", "C.png", "D.png" })
        root->filesToPreview.add (&addFile (name), false, true);
    advance();
    advance();
    EXPECT_TRUE (task->getProgressionString().contains (" (3 files left)")) << task->getProgressionString();
    // The file under way counts, so the first of four gives 1 / 4 with three left.
    EXPECT_DOUBLE_EQ (task->getProgression(), 0.25);
}

TEST_F (FilePreviewsTask, OnAirWithoutOnAirPreviewsTheTaskPauses)
{
    root->filesToPreview.add (&addFile ("A.png"), false, true);
    renderingEngine->configuration.general.onAir.setValue (true, false);
    // Both settings are needed for the pause: on air, and no previews while on air.
    renderingEngine->configuration.general.automaticPreviewsWhenOnAir.setValue (false, false);
    advance();
    advance();
    EXPECT_EQ (task->getProgressionString(), "Automatic previews disabled (On-air)");
    EXPECT_TRUE (task->isPaused());
    // A.png is still waiting, so the pause comes before a file is chosen and not for lack of one.
    EXPECT_EQ (task->getFile(), nullptr);

    renderingEngine->configuration.general.automaticPreviewsWhenOnAir.setValue (true, false);
    // A paused task is not stepped and so would not notice the changed setting, hence the pause is
    // lifted by hand.
    task->setPaused (false);
    advance();
    EXPECT_NE (task->getFile(), nullptr) << "on-air previews allowed";
}

TEST_F (FilePreviewsTask, TheNameCardIsBlackWithTheNameInRedInTheMiddle)
{
    auto& file = addFile ("Visual.compo");
    // Made from the file object alone, so the card needs neither a loaded file nor a step of the
    // task.
    const auto card = vimor::ComputeFilePreviewsTask::makeNameCard (file);
    ASSERT_EQ (card.getWidth(), 320);
    ASSERT_EQ (card.getHeight(), 180);
    EXPECT_EQ (card.getPixelAt (0, 0).getARGB(), 0xff000000);
    EXPECT_EQ (card.getPixelAt (319, 179).getARGB(), 0xff000000);
    int red = 0, outside = 0;
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x)
        {
            const auto pixel = card.getPixelAt (x, y);
            EXPECT_EQ (pixel.getAlpha(), 255);
            // Red letters smoothed over black change only the red channel, so green stays zero
            // even at their edges.
            EXPECT_EQ (pixel.getGreen(), 0);
            if (pixel.getRed() > 128)
            {
                ++red;
                // The box reaches 60 pixels to each side of the centre (160, 90) and 10 above and
                // below, room for one line of height 12.
                if (y < 80 || y > 100 || x < 100 || x > 220)
                    ++outside;
            }
        }
    // Without a minimum, a card with no name at all would pass the check below.
    EXPECT_GT (red, 20) << "the name is drawn";
    EXPECT_EQ (outside, 0) << "centred, in a font of height 12";
}

TEST_F (FilePreviewsTask, WithoutDataRootTheStepFails)
{
    // Takes the root away after SetUp() installed it, so this test must not use root any more.
    service.dataSpace.clear();
    advance();
    // The first call only initialises the task, so the missing root is met in this one.
    advance();
    EXPECT_EQ (task->getStatus().getState(), qel::SuccessStatus::error);
    EXPECT_EQ (task->getStatus().getMessage(), "Could not find data root directory");
    // The error does not pause the task, so it is stepped again at later visits.
    EXPECT_FALSE (task->isPaused());
}

} // namespace computeFilePreviewsTaskTest
