// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EngineTaskTestSupport.h"

#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"

namespace computeFilePreviewsTaskGLTest
{
using namespace engineTaskTestSupport;

class FilePreviewsGL : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureEngineTaskClasses(); }
    static void TearDownTestSuite() { unloadEngineTaskClasses(); }

    void SetUp() override
    {
        // A skip in SetUp() also keeps the test body from running, so the body can rely on EGL.
        if (! hasEgl())
            GTEST_SKIP() << "no EGL";
    }

    /** The engine's preview task, made by the rendering engine. */
    static vimor::ComputeFilePreviewsTask* findTask (vimor::Engine& engine)
    {
        // The first task of the type is taken. Null means that the engine made none, which the
        // test reports as automatic previews being off.
        for (int i = 0; i < engine.tasks.tasks.size(); ++i)
            if (auto* task = dynamic_cast<vimor::ComputeFilePreviewsTask*> (engine.tasks.tasks.get (i)))
                return task;
        return nullptr;
    }

    // A member of the fixture, so the files stay on disk until after the program, a local of the
    // test, has gone.
    fileTestSupport::TemporaryFolder folder;
};

TEST_F (FilePreviewsGL, ACompositionGetsAFittedPreviewAndAVisualizerFileItsNameCard)
{
    // 1920 by 1080 is 16:9, which fits 320 by 180 exactly: 1920 / 6 and 1080 / 6. The preview
    // therefore has no bars and is red up to its corners.
    folder.file ("Show/Red.compo", makeCompoText (1920, 1080, juce::Colours::red));
    folder.file ("Pack/Visualizer/Card.compo", makeCompoText (64, 36, juce::Colours::blue));
    // The second folder is mounted under another name, so Pack/Visualizer/Card.compo on disk is
    // found as "Standard Pack/Visualizer/Card.compo".
    RunningProgram running ({ { "Show", folder.root.getChildFile ("Show") }, { "Standard Pack", folder.root.getChildFile ("Pack") } }, true);
    ASSERT_TRUE (running.started);
    auto* task = findTask (*running.engine);
    ASSERT_NE (task, nullptr) << "automatic previews are on";

    auto* data = running.program.getDataService();
    ASSERT_TRUE (fileTestSupport::runOnService (*data, [data] {
        auto* root = data->getDataRoot();
        auto* red = root->findFile ("Show/Red.compo");
        auto* card = root->findFile ("Standard Pack/Visualizer/Card.compo");
        // A failed ASSERT leaves only this lambda. It still keeps a null file from being
        // requested.
        ASSERT_NE (red, nullptr);
        ASSERT_NE (card, nullptr);
        root->requestPreview (red);
        root->requestPreview (card);
    }));

    vimor::File* red = nullptr;
    vimor::File* card = nullptr;
    ASSERT_TRUE (running.stepUntil ([&] {
        // Root and files are looked up again at each step, since they may still be missing in the
        // first ones. A file that is found implies a root, so the last line can use root without a
        // check of its own.
        auto* root = running.getDataRoot();
        red = root != nullptr ? root->findFile ("Show/Red.compo", nullptr, false) : nullptr;
        card = root != nullptr ? root->findFile ("Standard Pack/Visualizer/Card.compo", nullptr, false) : nullptr;
        return red != nullptr && card != nullptr && root->previewedFiles.contains (red) && root->previewedFiles.contains (card);
    })) << running.reported ("").joinIntoString ("\n");
    EXPECT_TRUE (running.reported ("Error: ").isEmpty()) << running.reported ("Error: ").joinIntoString ("\n");

    ASSERT_EQ (red->getPreview().getWidth(), 320);
    ASSERT_EQ (red->getPreview().getHeight(), 180);
    const auto redPreview = graphics::copyToJuceImage (red->getPreview());
    // Two opposite corners and the centre: a picture that is offset or does not fill the preview
    // fails at a corner.
    for (auto [x, y] : { std::pair { 0, 0 }, { 160, 90 }, { 319, 179 } })
    {
        const auto pixel = redPreview.getPixelAt (x, y);
        EXPECT_GT (pixel.getRed(), 250) << x << ", " << y;
        EXPECT_LT (pixel.getGreen(), 5) << x << ", " << y;
        EXPECT_LT (pixel.getBlue(), 5) << x << ", " << y;
    }
    EXPECT_EQ (task->image.getWidth(), 320) << "the task shows what it rendered";

    ASSERT_EQ (card->getPreview().getWidth(), 320);
    const auto cardPreview = graphics::copyToJuceImage (card->getPreview());
    // The composition itself is blue, so a black corner shows that the card was drawn instead of
    // the composition being rendered.
    EXPECT_EQ (cardPreview.getPixelAt (0, 0).getARGB(), 0xff000000);
    int redPixels = 0;
    // Scans the middle of two rows near the centre line, where the name lies. Two rows make it
    // less likely that the scan runs between the strokes of the letters.
    for (int x = 100; x < 220; ++x)
        if (cardPreview.getPixelAt (x, 90).getRed() > 128 || cardPreview.getPixelAt (x, 88).getRed() > 128)
            ++redPixels;
    EXPECT_GT (redPixels, 3) << "the name is drawn in red";

    // Having previewed both files, the task needs further steps to find that nothing is left. The
    // result is not used here because the next line checks the same condition.
    running.stepUntil ([&] { return task->isPaused(); }, 2000);
    EXPECT_TRUE (task->isPaused());
    EXPECT_TRUE (task->getProgressionString().startsWith ("Not any file to preview"));
}

} // namespace computeFilePreviewsTaskGLTest
