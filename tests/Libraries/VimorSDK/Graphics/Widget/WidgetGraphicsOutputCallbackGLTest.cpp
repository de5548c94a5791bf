// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A widget tree drawn by its output callback into an off-screen output on Mesa, read back from
// the frames the output publishes.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"
#include "Libraries/VimorSDK/Graphics/Widget/PointHelper.h"
#include "Libraries/VimorSDK/Graphics/Widget/WidgetGraphicsOutputCallback.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"

#include <juce_graphics/juce_graphics.h>

namespace widgetGraphicsOutputCallbackGLTest
{
using Pixel = std::array<int, 4>;

class WidgetGraphicsOutputCallbackGLTest : public opengltest::OpenGLContextTest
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
        if (IsSkipped() || HasFatalFailure())
            return;
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    /** A 15 × 15 local pipe on the test's context. */
    void openPipe (vimor::LocalPipeGraphicsOutput& output)
    {
        ASSERT_TRUE (output.attachGraphicsContext (context.get()));
        output.registerPipe();
        auto& size = const_cast<qel::PixelSize&> (output.bounds.getSize());
        dynamic_cast<qel::Integer*> (size.getVariableByName ("width"))->setValue (15, false);
        dynamic_cast<qel::Integer*> (size.getVariableByName ("height"))->setValue (15, false);
    }

    /** The frame readers see now, drawn over a transparent image. */
    static juce::Image readFrame (vimor::LocalPipeGraphicsOutput& output)
    {
        juce::Image image (juce::Image::ARGB, 15, 15, true);
        juce::Graphics g (image);
        output.drawLatestFrame (g, 0, 0);
        return image;
    }

    static Pixel at (const juce::Image& image, int x, int y)
    {
        const auto c = image.getPixelAt (x, y);
        return { c.getRed(), c.getGreen(), c.getBlue(), c.getAlpha() };
    }

    renderertest::ScopedResources resources;
};

TEST_F (WidgetGraphicsOutputCallbackGLTest, TheCallbackEntersItsWidgetAndDrawsItIntoTheOutput)
{
    vimor::Canvas2dPosition centre (glm::vec2 (0.5f, 0.5f)); // outlives the handle that edits it
    vimor::LocalPipeGraphicsOutput output;
    openPipe (output);
    auto* callback = new vimor::WidgetGraphicsOutputCallback();
    output.callback.set (callback, true);
    EXPECT_FALSE (callback->isVisible()) << "no widget";

    auto* handle = new vimor::Canvas2dPositionPointHelper (&centre, "Centre");
    callback->widget.set (handle, true);
    EXPECT_TRUE (callback->isVisible());
    EXPECT_FALSE (handle->isEntered());
    for (int i = 0; i < 2; ++i)
        output.update (*context);
    EXPECT_TRUE (handle->isEntered());
    const auto frame = readFrame (output);

    // The handle at the centre pixel (7, 7): a green dot within a magenta rim, its centre magenta.
    const Pixel green { 0, 255, 0, 255 }, magenta { 255, 0, 255, 255 }, empty { 0, 0, 0, 0 };
    const std::pair<int, Pixel> expected[] = { { 2, empty }, { 3, magenta }, { 4, green }, { 6, green }, { 7, magenta }, { 8, green }, { 10, green }, { 11, magenta }, { 12, empty } };
    for (auto& [x, pixel] : expected)
    {
        EXPECT_EQ (at (frame, x, 7), pixel) << "x " << x;
        EXPECT_EQ (at (frame, 7, x), pixel) << "y " << x;
    }

    // A hidden widget makes the callback invisible: the output publishes nothing new.
    handle->visible.setValue (false);
    EXPECT_FALSE (callback->isVisible());
    const int published = output.getLatestFrameNumber();
    output.update (*context);
    EXPECT_EQ (output.getLatestFrameNumber(), published);
    output.close (*qel::getExecutionContext());
}

} // namespace widgetGraphicsOutputCallbackGLTest
