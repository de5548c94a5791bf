// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The diffused composition drawn straight into the window where the standard video output would
// only copy its picture there, and the copy kept wherever something else reads that picture.
#include "EngineWindowGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingMode.h"
#include "Libraries/VimorSDK/Layer/2d/SingleLayerRenderer.h"

#include <functional>
#include <vector>

namespace compositionStraightIntoWindowGLTest
{
using engineWindowGLTest::EngineWindowGLTest;
using Renderer = vimor::FrameBufferRenderer;

/**
    The 64 × 48 composition of the window's size and format, opaque red under a half-transparent green layer
    of half its size, shown 1:1 by one output:

        +----------------+
        |  red           |
        |    +------+    |
        |    | red+ |    |
        |    | green|    |
        |    +------+    |
        +----------------+
*/
class CompositionStraightIntoWindowGLTest : public EngineWindowGLTest
{
protected:
    void SetUp() override
    {
        EngineWindowGLTest::SetUp();
        if (compo == nullptr)
            return;
        compo->rasterizer.resolution.setSize (64, 48, true);
        compo->rasterizer.alphaLayer.setValue (false, true);
        // The window's format (8 bits a channel, no alpha) and the output's gamma.
        compo->rasterizer.quality.automatic.setValue (false, true);
        compo->rasterizer.quality.pixelType.setValue (graphics::PixelType::clamped8Bits);
        compo->rasterizer.quality.gammaValue.setValue (2.2, true);
        green = compoTestSupport::makeColorLayer ({ 0, 1, 0, 0.5f }, 0.5f, 0.25f, 0.25f);
        compo->renderables.append (green, true);
        output = addOutput();
        output->fitMode.setValue (vimor::FitMode::pixelPerfect);
        renderingEngine->currentlyDiffusedLayerGenerator.set (compo, false);
    }

    /** The green layer's generator. */
    compoTestSupport::UniformColorTestGenerator& greenColour()
    {
        return *static_cast<compoTestSupport::UniformColorTestGenerator*> (green->generator.get());
    }

    /** A new content version with the same picture: the green layer's colour changed and set back. */
    void touch()
    {
        auto& colour = greenColour().color;
        colour.setRGBA (0.0, 0.0, 1.0, 0.5);
        colour.setRGBA (0.0, 1.0, 0.0, 0.5);
    }

    /** The window's back buffer, RGBA from the bottom row up. */
    std::vector<std::uint8_t> readWindow()
    {
        auto& functions = context->getFunctions();
        functions.bindReadFrameBuffer (0);
        functions.gl.readBuffer (GL_BACK);
        functions.gl.pixelStorei (GL_PACK_ALIGNMENT, 1);
        std::vector<std::uint8_t> pixels (64 * 48 * 4);
        functions.gl.readPixels (0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    /** The composition's frame buffer, RGBA from the bottom row up (empty without one). */
    std::vector<std::uint8_t> readCompositionFrameBuffer()
    {
        auto* frameBuffer = compo->frameBufferRenderer.getFrameBuffer();
        if (frameBuffer == nullptr || ! frameBuffer->bind())
            return {};
        auto& functions = context->getFunctions();
        const auto name = functions.getDrawFrameBuffer();
        frameBuffer->unbind();
        functions.bindReadFrameBuffer (name);
        functions.gl.readBuffer (GL_COLOR_ATTACHMENT0);
        functions.gl.pixelStorei (GL_PACK_ALIGNMENT, 1);
        std::vector<std::uint8_t> pixels (64 * 48 * 4);
        functions.gl.readPixels (0, 0, 64, 48, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        functions.bindReadFrameBuffer (0);
        return pixels;
    }

    /** One engine frame up to the swap; the window's picture. Between the render and the read,
        afterRender runs. */
    std::vector<std::uint8_t> frameReadBack (const std::function<void()>& afterRender = {})
    {
        auto& information = renderingEngine->renderingContext.frameInformation;
        information.setFrame (information.getNumber() + 1, 60.0);
        beforeRender();
        renderingEngine->updateGraphicsOutputCallbacks();
        window->render (*context);
        if (afterRender)
            afterRender();
        auto pixels = readWindow();
        window->getNativeContext()->swapBuffers();
        return pixels;
    }

    void beforeRender() override
    {
        if (earlierUse)
            compo->getTexture();
    }

    /** Whether the last render of the composition drew into the window instead of its frame buffer. */
    bool drewStraight() const { return compo->frameBufferRenderer.getLastRenderStamp() == Renderer::drawnElsewhereStamp; }

    /** The window's picture when the composition is drawn into its frame buffer and copied. */
    std::vector<std::uint8_t> copiedPicture()
    {
        compo->frameBufferRenderer.setReadOutside (true);
        touch();
        auto pixels = frameReadBack();
        compo->frameBufferRenderer.setReadOutside (false);
        EXPECT_FALSE (drewStraight());
        return pixels;
    }

    vimor::Layer* green = nullptr;
    vimor::StandardVideoOutputDevice* output = nullptr;
    bool earlierUse = false;
};

/** The colour of pixel (x, y) of an RGBA picture, 0xRRGGBB. */
std::uint32_t pixelAt (const std::vector<std::uint8_t>& pixels, int x, int y)
{
    const auto* p = pixels.data() + (y * 64 + x) * 4;
    return ((std::uint32_t) p[0] << 16) | ((std::uint32_t) p[1] << 8) | p[2];
}

TEST_F (CompositionStraightIntoWindowGLTest, APictureOnlyCopiedIsDrawnStraightIntoTheWindowWithThePixelsOfTheCopy)
{
    const auto copied = copiedPicture();
    EXPECT_EQ (pixelAt (copied, 2, 2), 0xff0000u);
    EXPECT_NE (pixelAt (copied, 32, 24), 0xff0000u) << "the green layer blends in the middle";

    touch();
    const auto straight = frameReadBack();
    EXPECT_TRUE (drewStraight());
    EXPECT_EQ (straight, copied);

    // Unchanged, the picture is drawn into the frame buffer once, then only copied from there.
    EXPECT_EQ (frameReadBack(), copied);
    EXPECT_FALSE (drewStraight());
    EXPECT_EQ (frameReadBack(), copied);
    EXPECT_FALSE (drewStraight());
    EXPECT_EQ (readCompositionFrameBuffer(), copied);
}

TEST_F (CompositionStraightIntoWindowGLTest, AUseAfterAStraightDrawGetsThatFramesPicture)
{
    copiedPicture();
    // Blue in the middle now, drawn straight; a use later in the frame (a read-back, say) renders
    // the same picture into the frame buffer rather than taking its older one.
    greenColour().color.setRGBA (0.0, 0.0, 1.0, 0.5);
    std::vector<std::uint8_t> afterwards;
    const auto straight = frameReadBack ([&] {
        EXPECT_TRUE (drewStraight());
        EXPECT_NE (compo->getTexture(), nullptr);
        EXPECT_FALSE (drewStraight());
        afterwards = readCompositionFrameBuffer();
    });
    EXPECT_EQ (afterwards, straight);
    const auto middle = pixelAt (straight, 32, 24);
    EXPECT_TRUE ((middle & 0x00ff00u) == 0 && (middle & 0xffu) > 0x70u) << std::hex << middle;
}

TEST_F (CompositionStraightIntoWindowGLTest, EachOtherReaderOfThePictureKeepsTheCopy)
{
    struct Case
    {
        const char* name;
        std::function<void (bool)> reader;
    };
    vimor::StandardVideoOutputDevice* second = nullptr;
    auto& blending = static_cast<vimor::SingleLayerRenderer*> (green->getRenderer())->blendingMode;
    const Case cases[] = {
        { "a read-back of the frame buffer", [&] (bool on) { compo->frameBufferRenderer.setReadOutside (on); } },
        { "an earlier use in the frame", [&] (bool on) { earlierUse = on; } },
        { "a second output", [&] (bool on) {
             if (on)
                 second = addOutput();
             else
                 renderingEngine->devices.remove (second, true);
         } },
        { "a frozen output", [&] (bool on) { output->signalMonitor.freeze.setValue (on, true); } },
    };
    const auto copied = copiedPicture();
    for (const auto& c : cases)
    {
        c.reader (true);
        touch();
        const auto shown = frameReadBack();
        EXPECT_FALSE (drewStraight()) << c.name;
        EXPECT_EQ (shown, copied) << c.name;
        c.reader (false);
        touch();
        EXPECT_EQ (frameReadBack(), copied) << c.name;
        EXPECT_TRUE (drewStraight()) << c.name << ": drawn straight again without the reader";
    }

    // A blending mode that reads its backdrop from the frame buffer spoils the straight draw (the
    // frame buffer holds the red picture, the backdrop is white now): the frame is drawn again into
    // the frame buffer and copied, and later frames are never straight.
    blending.setValue (vimor::BlendingMode::darken);
    copiedPicture();
    auto& base = static_cast<compoTestSupport::UniformColorTestGenerator*> (static_cast<vimor::Layer*> (compo->renderables.getElement (0))->generator.get())->color;
    base.setRGBA (1.0, 1.0, 1.0, 1.0);
    const auto shown = frameReadBack();
    EXPECT_FALSE (drewStraight());
    const auto darkened = copiedPicture();
    EXPECT_EQ (shown, darkened);
    EXPECT_NE (pixelAt (darkened, 32, 24), pixelAt (copied, 32, 24));
    touch();
    EXPECT_EQ (frameReadBack(), darkened);
    EXPECT_FALSE (drewStraight());
}

/** Counts, while it exists, the blits into the window that turn the picture upside down and
    the blits that turn it over anywhere. */
struct TurningBlits
{
    static inline int intoWindow = 0, all = 0;
    static inline decltype (graphics::GLEntryPoints::blitFramebuffer) realBlit = nullptr;
    static inline decltype (graphics::GLEntryPoints::getIntegerv) getIntegerv = nullptr;

    static void blit (GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1, GLbitfield mask, GLenum filter)
    {
        if ((sy0 > sy1) != (dy0 > dy1))
        {
            ++all;
            GLint drawn = -1;
            getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
            intoWindow += drawn == 0 ? 1 : 0;
        }
        realBlit (sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
    }

    explicit TurningBlits (graphics::GLFunctions& f) : functions (f)
    {
        intoWindow = all = 0;
        realBlit = functions.gl.blitFramebuffer;
        getIntegerv = functions.gl.getIntegerv;
        functions.gl.blitFramebuffer = &blit;
    }
    ~TurningBlits() { functions.gl.blitFramebuffer = realBlit; }

    graphics::GLFunctions& functions;
};

TEST_F (CompositionStraightIntoWindowGLTest, AnUnchangedPictureCopiedAgainShowsTheSamePixelsAndAChangeShowsAtOnce)
{
    const auto copied = copiedPicture();
    touch();
    frameReadBack();
    EXPECT_TRUE (drewStraight());

    TurningBlits blits (context->getFunctions());
    // Drawn into the frame buffer and copied, then copied again twice: from the second copy on
    // through a copy held in the window's order, made once.
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_EQ (frameReadBack(), copied) << frame;
        EXPECT_FALSE (drewStraight()) << frame;
    }
    EXPECT_EQ (TurningBlits::intoWindow, 2);
    EXPECT_EQ (TurningBlits::all, 3);

    // A new picture: drawn straight, then into the frame buffer, then copied again, through the
    // held copy made again; never the old one.
    greenColour().color.setRGBA (0.0, 0.0, 1.0, 0.5);
    const auto blue = frameReadBack();
    EXPECT_TRUE (drewStraight());
    EXPECT_NE (blue, copied);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ (frameReadBack(), blue) << frame;
    EXPECT_GT (TurningBlits::intoWindow, 2);
    EXPECT_EQ (context->getFunctions().gl.getError(), (GLenum) GL_NO_ERROR);
}

} // namespace compositionStraightIntoWindowGLTest
