// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Video outputs on Mesa: the fitting stage, the signal monitor's pictures and freezing, read back
// from the target the output draws into.
#include "../../Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/Device/RasterizedVideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Graphics/PipeOutput/PipeGraphicsOutput.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace videoOutputDeviceGLTest
{
using Pixel = std::array<std::uint8_t, 4>;

/** Draws what it is given over its whole target and counts the calls. */
class TargetOutput : public vimor::VideoOutputDevice
{
    QEL_OBJECT (TargetOutput, vimor::VideoOutputDevice)

public:
    void outputTexture (vimor::GraphicsRenderer& renderer, vimor::Texture& texture) override
    {
        ++outputs;
        const auto [width, height] = renderer.getTargetResolution();
        const glm::vec2 size ((float) width, (float) height);
        // The rectangle starts at the origin and has the size of the target, so this step adds no
        // placement of its own: what the tests read back was fitted before the texture got here.
        drawTextureInRectangle (renderer, texture, { 0.0f, 0.0f }, size, size, 1.0f);
    }
    int outputs = 0;
};

/** An 8 × 4 output drawing into an 8 × 4 straight-alpha target. */
class VideoOutputDeviceGLTest : public renderertest::RendererGLTest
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
        RendererGLTest::SetUp();
        // The resolution equals the size of the targets drawn into, so one pixel of the output is
        // one pixel of the target and rows can be compared exactly.
        output.resolution.width.setValue (8);
        output.resolution.height.setValue (4);
    }

    void TearDown() override
    {
        // The output may hold a frozen picture, which deinitialising releases, so this goes before
        // the base class takes down what the picture was made with.
        output.deinitialize();
        RendererGLTest::TearDown();
    }

    /** One output of content (content resolution 4 × 4) into a fresh target; the target's row
        of pixels at y (0 at the top). */
    std::vector<Pixel> present (vimor::Texture* content, int y = 1)
    {
        // Each call begins a new target, so pixels of an earlier output cannot be mistaken for the
        // current one. The pixels are read before finishRender closes it.
        auto& renderer = beginTarget (false, 8, 4);
        output.outputContent (renderer, content, { 4, 4 });
        std::vector<Pixel> row;
        // readPixel counts rows from the bottom, so row y from the top of the four is 3 - y: the
        // default y = 1 reads row 2.
        for (int x = 0; x < 8; ++x)
            row.push_back (readPixel (x, 3 - y));
        target->finishRender (1);
        return row;
    }

    /** A row of one colour. */
    static std::vector<Pixel> row (Pixel p) { return std::vector<Pixel> (8, p); }

    TargetOutput output;
    vimor::UniformTexture content;
    static constexpr Pixel red { 255, 0, 0, 255 }, green { 0, 255, 0, 255 }, none { 0, 0, 0, 0 };
};

TEST_F (VideoOutputDeviceGLTest, ContentIsFittedByTheModeAndMissingContentIsTransparent)
{
    content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // 4 × 4 inside 8 × 4: a centred half; stretched: all of it; pixel perfect at the left: the
    // first half.
    output.fitMode.setValue (vimor::FitMode::fitInside);
    EXPECT_EQ (present (&content), (std::vector<Pixel> { none, none, red, red, red, red, none, none }));
    output.fitMode.setValue (vimor::FitMode::stretch);
    EXPECT_EQ (present (&content), row (red));
    output.fitMode.setValue (vimor::FitMode::pixelPerfect);
    // The free width is 8 - 4 = 4 pixels, and position 0 puts all of it on the right. The height
    // has none to spare, so the 0.5 has no effect here.
    output.fitPosition.setVector ({ 0.0f, 0.5f }, true);
    EXPECT_EQ (present (&content), (std::vector<Pixel> { red, red, red, red, none, none, none, none }));

    EXPECT_EQ (present (nullptr), row (none));
    // Three outputs with content and one without.
    EXPECT_EQ (output.outputs, 4); // missing content is still output
}

TEST_F (VideoOutputDeviceGLTest, TheSignalModeReplacesTheContent)
{
    content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    const struct
    {
        vimor::VideoSignalMode::Value mode;
        Pixel expected;
    } cases[] = {
        { vimor::VideoSignalMode::black, { 0, 0, 0, 255 } },
        { vimor::VideoSignalMode::white, { 255, 255, 255, 255 } },
        { vimor::VideoSignalMode::testPattern, { 255, 255, 255, 255 } }, // no generator: white
        { vimor::VideoSignalMode::content, red },
    };
    // Stretching fills the whole width, so a single expected colour describes the row.
    output.fitMode.setValue (vimor::FitMode::stretch);
    for (const auto& c : cases)
    {
        output.signalMonitor.signalMode.setValue (c.mode);
        EXPECT_EQ (present (&content), row (c.expected)) << (int) c.mode;
        // The generated pictures do not depend on content and must appear without it too. The
        // content mode is left out, because missing content gives a transparent row instead of
        // red.
        if (c.mode != vimor::VideoSignalMode::content)
        {
            EXPECT_EQ (present (nullptr), row (c.expected)) << (int) c.mode << " without content";
        }
    }
}

TEST_F (VideoOutputDeviceGLTest, FreezingHoldsThePictureOfTheFirstOutputAfterItWasTurnedOn)
{
    auto& monitor = output.signalMonitor;
    output.fitMode.setValue (vimor::FitMode::stretch);
    content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    monitor.freeze.setValue (true, true);
    // Turning freeze on only arms it. The picture is taken during the next output, so there is
    // nothing to hold yet.
    EXPECT_FALSE (monitor.hasFrozenPicture()); // the next output captures
    EXPECT_EQ (present (&content), row (red));
    EXPECT_TRUE (monitor.hasFrozenPicture());

    content.color.setRGBA (0.0, 1.0, 0.0, 1.0);
    // The content is green by now, but the held red picture is shown, also when there is no
    // content at all.
    EXPECT_EQ (present (&content), row (red));
    EXPECT_EQ (present (nullptr), row (red));

    // Off shows the content again; off and on again captures the picture of that moment.
    monitor.freeze.setValue (false, true);
    EXPECT_EQ (present (&content), row (green));
    // Checked after an output with freeze off: by then the old picture is gone, so turning it on
    // again cannot bring the red one back.
    EXPECT_FALSE (monitor.hasFrozenPicture());
    monitor.freeze.setValue (true, true);
    EXPECT_EQ (present (&content), row (green));
    content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    EXPECT_EQ (present (&content), row (green));

    // The device's deinitialisation releases it.
    output.deinitialize();
    EXPECT_FALSE (monitor.hasFrozenPicture());
    EXPECT_EQ (output.status.getMessage(), "Deinitialized");
}

/** A rasterised output in RGBA that records the frames handed to it. */
class RecordingRasterizedOutput : public vimor::RasterizedVideoOutputDevice
{
    QEL_OBJECT (RecordingRasterizedOutput, vimor::RasterizedVideoOutputDevice)

public:
    bool isOutputEnabled() override { return enabled; }
    // Keeps the pointers and not the pixels. The buffers stay with the device, which may write
    // into them again at a later output.
    void sendEncodedFrames (const std::vector<graphics::Color2dBuffer*>& frames) override { sent.push_back (frames); }
    void getEncoderParameters (graphics::PixelFormat& format) override
    {
        // Plain 8-bit RGBA without compression lets the test read the colour straight from the
        // first bytes of a frame.
        graphics::PixelFormat (graphics::PixelColorSpace::rgba, 0, 0, qel::BufferComponentType::uint8, graphics::PixelCompression::none).copyTo (format);
    }
    bool enabled = true;
    std::vector<std::vector<graphics::Color2dBuffer*>> sent;
};

TEST_F (VideoOutputDeviceGLTest, ARasterizedOutputHandsOverTheFramesOfThePreviousOutput)
{
    RecordingRasterizedOutput rasterized;
    rasterized.resolution.width.setValue (8);
    rasterized.resolution.height.setValue (4);
    ASSERT_TRUE (rasterized.initializeIfNeeded());
    vimor::FrameInformation frame;
    // Frame 7 is an arbitrary number other than zero, so the check below shows that update takes
    // it over from the frame information.
    frame.setFrame (7, 60.0);
    rasterized.update (frame);
    EXPECT_EQ (rasterized.getCurrentFrameNumber(), 7);

    content.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    // This lambda hides the fixture's output of the same name: in the rest of this test, output()
    // draws through the rasterised device.
    auto output = [&] {
        auto& renderer = beginTarget (false, 8, 4);
        rasterized.outputContent (renderer, &content, { 8, 4 });
        target->finishRender (1);
    };
    output();
    EXPECT_TRUE (rasterized.sent.empty()); // nothing encoded before the first output
    // Delivery lags one output behind: the first call sends nothing, the second sends what the
    // first encoded, and the third sends what the second encoded.
    output();
    ASSERT_EQ (rasterized.sent.size(), 1u);
    ASSERT_EQ (rasterized.sent[0].size(), 1u);
    const auto first = rasterized.sent[0][0];
    output();
    ASSERT_EQ (rasterized.sent.size(), 2u);
    EXPECT_NE (rasterized.sent[1][0], first); // the encoders alternate
    ASSERT_NE (first, nullptr);
    // The content stayed red for all three outputs, so the bytes are the same whichever of them
    // last wrote this buffer. The lock must be paired with the unlock below.
    const auto* pixels = static_cast<const std::uint8_t*> (first->lockForReading());
    ASSERT_NE (pixels, nullptr);
    EXPECT_EQ ((int) pixels[0], 255); // the red content, encoded as RGBA bytes
    EXPECT_EQ ((int) pixels[1], 0);
    first->unlockForReading (pixels);

    rasterized.enabled = false;
    output();
    // A disabled output accepts the call but hands over no frames, so the count stays at two.
    EXPECT_EQ (rasterized.sent.size(), 2u);
    rasterized.deinitialize();
    EXPECT_EQ (rasterized.status.getMessage(), "Deinitialized");
}

TEST_F (VideoOutputDeviceGLTest, TheFirstPipeOutputsPictureStandsInForMissingContent)
{
    auto* engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
    ASSERT_NE (engine, nullptr);
    // The test holds its own reference to the engine and gives it back at the very end.
    engine->addReference();
    auto* device = new TargetOutput();
    engine->devices.append (device, true);
    device->resolution.width.setValue (8);
    device->resolution.height.setValue (4);
    device->fitMode.setValue (vimor::FitMode::pixelPerfect);

    // Presents with no content and a 0 × 0 content resolution, so the size used for fitting has to
    // come from the picture that stands in.
    auto presentMissing = [&] {
        auto& renderer = beginTarget (false, 8, 4);
        device->outputContent (renderer, nullptr, { 0, 0 });
        std::vector<Pixel> row;
        // Row 2 from the bottom is the same row that present() reads by default. The local row
        // hides the fixture's function only inside this lambda.
        for (int x = 0; x < 8; ++x)
            row.push_back (readPixel (x, 2));
        target->finishRender (1);
        return row;
    };
    auto* pipe = new vimor::LocalPipeGraphicsOutput();
    engine->pipeGraphicsOutputs.append (pipe, true);
    EXPECT_EQ (presentMissing(), row (none)); // a pipe output that has not rendered yet

    // The pipe's 4 × 4 green picture, pixel perfect in the middle of the 8 × 4 output.
    qel::PixelRectangle (0, 0, 4, 4).copyTo (pipe->bounds);
    pipe->frameBufferRenderer.initialize (context.get(), pipe, "Rasterized Pipe", false);
    pipe->frameBufferRenderer.setResolution (4, 4);
    // The frame buffer has to be prepared before rendering begins; a failure ends the test here.
    ASSERT_TRUE (pipe->frameBufferRenderer.prepareFrameBuffer (nullptr));
    // The green is the colour the render begins with. Nothing is drawn between begin and finish,
    // so it fills the whole picture.
    pipe->frameBufferRenderer.beginRender ({ 0.0f, 1.0f, 0.0f, 1.0f }, true);
    pipe->frameBufferRenderer.finishRender (1);
    // The picture is 4 pixels wide in 8, which leaves (8 - 4) / 2 = 2 transparent pixels on each
    // side.
    EXPECT_EQ (presentMissing(), (std::vector<Pixel> { none, none, green, green, green, green, none, none }));

    // The pipe and the device are taken out of the engine before the test gives up its reference,
    // so neither is used past this point.
    engine->pipeGraphicsOutputs.clear (true);
    engine->devices.clear (true);
    engine->releaseReference();
}

} // namespace videoOutputDeviceGLTest
