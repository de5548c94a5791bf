// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Local pipe outputs on Mesa: publications one frame behind the writer, read from another thread.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"

#include <atomic>
#include <thread>

namespace pipeGraphicsOutputGLTest
{
// Changes the output's size in place through its width and height variables, which the bounds hand
// out as const only. Both names must belong to Integer variables, since the cast results are used
// at once. The new size shows at the next update.
void setSize (vimor::PipeGraphicsOutput& output, int width, int height)
{
    auto& size = const_cast<qel::PixelSize&> (output.bounds.getSize());
    dynamic_cast<qel::Integer*> (size.getVariableByName ("width"))->setValue (width, false);
    dynamic_cast<qel::Integer*> (size.getVariableByName ("height"))->setValue (height, false);
}

class PipeGraphicsOutputGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or failure in the base set-up does not end this method, so it has to stop here
        // before using a device that may not exist.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Replaces the base fixture's context with one that has the engine's shader interface. The
        // old one is released first, and functions is taken again afterwards because it points
        // into the context.
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    renderertest::ScopedResources resources;
};

TEST_F (PipeGraphicsOutputGLTest, AnOutputOutsideTheEngineDoesNotOpenAndAZeroSizePublishesNothing)
{
    vimor::LocalPipeGraphicsOutput output;
    qel::ExecutionContext* executionContext = qel::getExecutionContext();
    // Opening fails without an engine, so the tests attach the context and register the pipe
    // themselves.
    EXPECT_FALSE (output.open (*executionContext));
    ASSERT_TRUE (output.attachGraphicsContext (context.get()));
    output.registerPipe();
    EXPECT_EQ (output.getLatestFrameNumber(), 0);
    setSize (output, 0, 4);
    // A working output publishes from its second update on, so three rounds are enough to show
    // that a width of 0 yields neither a frame nor a frame buffer.
    for (int i = 0; i < 3; ++i)
        output.update (*context);
    EXPECT_EQ (output.getLatestFrameNumber(), 0);
    EXPECT_EQ (output.frameBufferRenderer.getFrameBuffer(), nullptr);
    output.close (*executionContext);
}

TEST_F (PipeGraphicsOutputGLTest, ReadersSeeFramesOneToThreeOnePublicationBehindAndNothingAfterClose)
{
    vimor::LocalPipeGraphicsOutput output;
    ASSERT_TRUE (output.attachGraphicsContext (context.get()));
    output.registerPipe();
    setSize (output, 8, 4);

    // A reader on another thread, as consumers of a pipe read.
    std::atomic<bool> stop { false };
    std::atomic<int> largest { 0 };
    std::atomic<bool> backwards { false };
    std::thread reader ([&] {
        juce::Image canvas (juce::Image::ARGB, 8, 4, true);
        while (! stop)
        {
            juce::Graphics g (canvas);
            const int frame = output.drawLatestFrame (g, 0, 0);
            // Compared before the maximum is raised, so a frame number lower than an earlier one
            // is noticed. Only this thread writes the two values, so separate loads and stores are
            // enough.
            backwards = backwards || frame < largest;
            largest = std::max (largest.load(), frame);
        }
    });

    std::vector<int> seen;
    // The first update only writes a frame. Each later one publishes the frame before it, hence 0
    // here and then 1, 2, 3.
    output.update (*context);
    EXPECT_EQ (output.getLatestFrameNumber(), 0);
    for (int i = 0; i < 3; ++i)
    {
        output.update (*context);
        seen.push_back (output.getLatestFrameNumber());
    }
    // The reader must be finished before its results are checked and before the output is resized
    // and closed.
    stop = true;
    reader.join();
    EXPECT_EQ (seen, (std::vector<int> { 1, 2, 3 }));
    // Not an equality: the reader may be stopped before it gets to draw the last frame.
    EXPECT_LE (largest.load(), 3);
    EXPECT_FALSE (backwards.load());

    // A resize makes a new frame buffer and encodes that frame at once: without the synchronous
    // encode the rebuilt encoders would have nothing to publish yet, and readers would stay at 3.
    setSize (output, 16, 8);
    output.update (*context);
    EXPECT_EQ (output.frameBufferRenderer.getResolution(), (std::pair<int, int> { 16, 8 }));
    EXPECT_EQ (output.getLatestFrameNumber(), 4);

    output.close (*qel::getExecutionContext());
    // Closing withdraws the published frame, and the number returns to 0 as before the first
    // publication.
    EXPECT_EQ (output.getLatestFrameNumber(), 0);
}

} // namespace pipeGraphicsOutputGLTest
