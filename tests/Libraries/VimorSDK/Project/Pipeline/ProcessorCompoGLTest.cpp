// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mouse-cross post-processor of a processor composition rendered on Mesa.
#include "PipelineTestSupport.h"

#include "../../Graphics/Renderer/RendererGLTestSupport.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Project/Pipeline/ProcessorCompo.h"
#include "Libraries/VimorSDK/Project/Pipeline/VideoPostProcessor.h"

#include <optional>

namespace processorCompoGLTest
{
using namespace pipelinetest;

// Each test builds its composition through makeCross and renders with the context of the base
// fixture, so the pixels read back come from real GL drawing.
class ProcessorCompoGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base one of the same name, so the context's suite set-up
        // has to be called explicitly.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensurePipelineLibraries();
    }
    static void TearDownTestSuite() { unloadPipelineLibraries(); }

    /** A processor composition of width × height with a mouse cross bound to the test's context. */
    vimor::MouseCrossVideoPostProcessor& makeCross (int width, int height)
    {
        // Emplacing replaces any composition held before, so the returned cross is valid only
        // until the next makeCross call or TearDown.
        compoHolder.emplace (compoTestSupport::make<vimor::ProcessorCompo> ("ProcessorCompo"));
        auto* compo = compoHolder->as<vimor::ProcessorCompo>();
        compo->bindToEngine (frames.engine);
        compo->rasterizer.resolution.setSize (width, height, true);
        auto* cross = compoTestSupport::make<vimor::MouseCrossVideoPostProcessor> ("MouseCrossVideoPostProcessor");
        compo->customPostProcessor.set (cross, false);
        cross->frameBufferRenderer.initialize (context.get(), cross, {}, false);
        return *cross;
    }

    vimor::ProcessorCompo& compo() { return *compoHolder->as<vimor::ProcessorCompo>(); }

    /** The size of the frame buffer the cross drew into last. */
    static std::pair<int, int> drawnSize (vimor::MouseCrossVideoPostProcessor& cross)
    {
        // Without a frame buffer the size is reported as 0 × 0, so a size check fails with
        // readable numbers instead of following a null pointer.
        auto* frameBuffer = cross.frameBufferRenderer.getFrameBuffer();
        if (frameBuffer == nullptr)
            return { 0, 0 };
        const auto& parameters = frameBuffer->getParameters();
        return { parameters.width.getValue(), parameters.height.getValue() };
    }

    void TearDown() override
    {
        // The cross was initialized with the fixture's context, so its composition goes before the
        // base class tears down. Left to the member destructors, it would outlive that TearDown.
        compoHolder.reset();
        renderertest::RendererGLTest::TearDown();
    }

    compoTestSupport::FrameEngine frames;
    std::optional<vimortest::Held> compoHolder;
    vimor::UniformTexture input;
};

TEST_F (ProcessorCompoGLTest, AResizeReachesTheCrossFrameBufferOneFrameLate)
{
    auto& cross = makeCross (1920, 1080);
    auto* first = cross.process (compo().rasterizer, &input);
    ASSERT_NE (first, nullptr);
    EXPECT_NE (first, &input);
    EXPECT_EQ (drawnSize (cross), std::make_pair (1920, 1080));

    // The new size shows up after the second process call: the first still draws at 1920 × 1080,
    // the next at 1280 × 720.
    compo().rasterizer.resolution.setSize (1280, 720, true);
    cross.process (compo().rasterizer, &input);
    EXPECT_EQ (drawnSize (cross), std::make_pair (1920, 1080)) << "the first frame after the change keeps the old size";
    cross.process (compo().rasterizer, &input);
    EXPECT_EQ (drawnSize (cross), std::make_pair (1280, 720));
}

TEST_F (ProcessorCompoGLTest, TheCrossIsDrawnOverThePictureThroughThePublishedTexture)
{
    auto& cross = makeCross (8, 8);
    input.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // On 8 pixels 0.3 lands at 2.4, hence column 2 for the vertical line. Both pixels read below
    // avoid the horizontal line and the border, whichever end the rows count from.
    compo().mousePosition.setValue (0.3, 0.3);
    // This picture is thrown away. mapSourceValue runs the post-processor a second time, and only
    // that run draws at 8 × 8, because a size change takes one frame to arrive.
    cross.process (compo().rasterizer, &input); // at the default size
    auto* published = compo().rasterizer.mapSourceValue (&input, nullptr);
    // The pointer is rendered below, so a mismatch has to end the test here.
    ASSERT_EQ (published, &compo().rasterizer.output);
    auto& renderer = beginTarget (false, 8, 8);
    renderer.renderTexture (published, 1.0f);
    // Rows count from the bottom here: column 2 holds the vertical line, (5, 1) shows the picture.
    const auto line = readPixel (2, 3), picture = readPixel (5, 1);
    // The input is pure red, so low red with high green can come only from the cross, and the
    // reverse only from the picture.
    EXPECT_LT (line[0], 128);
    EXPECT_GT (line[1], 200);
    EXPECT_GT (picture[0], 200);
    EXPECT_LT (picture[1], 50);
}

} // namespace processorCompoGLTest
