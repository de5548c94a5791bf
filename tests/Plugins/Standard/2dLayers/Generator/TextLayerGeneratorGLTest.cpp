// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The text generator drawn on Mesa: the JUCE picture uploaded and read back where the glyphs are,
// and drawn again only when its content changes.
#include "../_2dLayersTestSupport.h"
#include "Libraries/Framework/Runtime/ServiceTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Standard/2dLayers/Generator/TextLayerGenerator.h"

#include <juce_graphics/juce_graphics.h>

namespace textLayerGeneratorGLTest
{
/** The rendering service as elements find it: its name and its graphics context. */
class TextRenderingStandIn : public qel::Service
{
    QEL_OBJECT (TextRenderingStandIn, qel::Service)
public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // Exposes the context as a variable of the service under this name, beside the plain C++
        // member.
        c.variable (&TextRenderingStandIn::graphicsContext, "OwnedPointer(GraphicsContext)", "graphicsContext");
    }
    TextRenderingStandIn() : qel::Service ("rendering")
    {
        // The service is built directly as a fixture member and not through its class, so the
        // class is assigned by hand. It was declared in SetUpTestSuite, which runs before a
        // fixture is constructed.
        setClass (staticMetaClass);
        graphicsContext.setParent (this);
    }
    // The context belongs to the test fixture, so the pointer lets go of it instead of destroying
    // it.
    ~TextRenderingStandIn() override { graphicsContext.release(); }
    qel::ExecutionContext& getExecutionContext() override { return context; }
    qel::OwnedPointer<graphics::GraphicsContext> graphicsContext { nullptr };
    qel::ExecutionContext context;
};

class TextGLClasses : public qel::Library
{
public:
    // The parent class is given by name, so the service classes have to be registered before this
    // library is created.
    TextGLClasses() { qel::declareClass<TextRenderingStandIn> (*this, "TextRenderingStandIn", "Service"); }
    ~TextGLClasses() override
    {
        // Works on a copy, since removeClass changes the list, and goes in reverse order of
        // declaration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TextGLClasses"; }
};

class TextGLTest : public renderertest::RendererGLTest
{
protected:
    static void SetUpTestSuite()
    {
        RendererGLTest::SetUpTestSuite();
        _2dLayersTestSupport::ensure2dLayersLibrary();
        // Has to come before TextGLClasses, whose constructor refers to "Service".
        serviceTestSupport::ensureServiceClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("TextGLClasses") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new TextGLClasses());
    }

    void SetUp() override
    {
        RendererGLTest::SetUp();
        // Without a usable context the base setup skips or fails, and nothing below may run.
        // TearDown is still called then, so it has to cope with members that were never created.
        if (IsSkipped() || HasFatalFailure())
            return;
        program = std::make_unique<serviceTestSupport::ServiceProgram> (std::vector<qel::Service*> { &rendering });
        // Recorded from the thread that runs the test, which also makes the GL calls.
        rendering.recordThreadId();
        rendering.graphicsContext.set (context.get(), false);
        engine.reset (new vimor::Engine());
    }

    void TearDown() override
    {
        // The generator is bound to the engine and goes first, while engine and context still
        // exist. The base teardown comes last because the context is in its care.
        generator.reset();
        rendering.graphicsContext.release();
        engine.reset();
        program.reset();
        RendererGLTest::TearDown();
    }

    /** Draws the generator's texture over a width × height RGBA8 target at gamma 1 and reads it
        back as top-down RGBA bytes. */
    std::vector<std::array<std::uint8_t, 4>> render (vimor::LayerGenerator& layer, int width, int height)
    {
        // Asking for the texture is also what makes the generator redraw if its content has
        // changed, so one call to render() can raise the draw count.
        auto* node = layer.getRawTexture();
        EXPECT_NE (node, nullptr);
        if (node == nullptr)
            return {};
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::clamped8Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        // At gamma 1 the target does not alter the values, so the bytes can be compared directly
        // with the JUCE picture.
        target->setGamma (graphics::GammaValue (1.0));
        EXPECT_NE (target->renderWith (*node), nullptr);
        std::vector<std::array<std::uint8_t, 4>> rows ((size_t) (width * height));
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        // readPixels takes its data from the read binding, which is therefore pointed at the
        // framebuffer just bound for drawing.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->getFrameBuffer()->unbind();
        std::vector<std::array<std::uint8_t, 4>> pixels (rows.size());
        // GL returns the bottom row first. With a height of 50, output row 0 is copied from GL row
        // 49.
        for (int y = 0; y < height; ++y)
            std::copy_n (rows.begin() + (height - 1 - y) * width, width, pixels.begin() + y * width);
        return pixels;
    }

    // Declared before the program, which holds a pointer to it, so it is destroyed after the
    // program.
    TextRenderingStandIn rendering;
    std::unique_ptr<serviceTestSupport::ServiceProgram> program;
    std::unique_ptr<vimor::Engine> engine;
    std::unique_ptr<vimor::TextLayerGenerator> generator;
};

TEST_F (TextGLTest, TheGlyphsAppearWhereTheCpuDrawsThemAndOnlyChangesRedraw)
{
    generator.reset (static_cast<vimor::TextLayerGenerator*> (qel::findClassByName ("TextLayerGenerator")->createObject (nullptr)));
    auto& text = *generator;
    // The same size as the render target, so one texture pixel lands on one target pixel and no
    // filtering blurs the comparison.
    text.resolution.setResolution ({ 200, 50 });
    text.font.size.setValue (40);
    text.bindToEngine (engine.get());
    ASSERT_TRUE (text.preload());

    // The reference is drawn by the same generator straight into a software image, without GL.
    juce::Image expected (juce::Image::ARGB, 200, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics g (expected);
        text.draw (g, { 200.0f, 50.0f });
    }
    // Taken after the reference drawing, so the count compared below covers just what render()
    // causes.
    const int drawsBefore = text.getNumDraws();
    const auto pixels = render (text, 200, 50);
    ASSERT_EQ (pixels.size(), 200u * 50u);
    EXPECT_EQ (text.getNumDraws(), drawsBefore + 1);

    //  the read-back alpha follows the drawn glyphs pixel for pixel: white ink, transparent around
    int inked = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 200; ++x)
        {
            const auto& p = pixels[(size_t) (y * 200 + x)];
            const auto alpha = expected.getPixelAt (x, y).getAlpha();
            EXPECT_NEAR (p[3], alpha, 2) << x << ", " << y;
            if (alpha == 255)
            {
                // Colour is checked just under full coverage, where blending with the transparent
                // surroundings cannot darken it.
                EXPECT_GE (std::min ({ p[0], p[1], p[2] }), 253) << x << ", " << y;
            }
            inked += alpha >= 128 ? 1 : 0;
        }
    // Guards against two empty pictures agreeing with each other.
    EXPECT_GT (inked, 100);

    // An unchanged frame keeps the picture; a new completion draws it again.
    text.getRawTexture();
    EXPECT_EQ (text.getNumDraws(), drawsBefore + 1);
    text.completion.setValue (0.5);
    text.getRawTexture();
    EXPECT_EQ (text.getNumDraws(), drawsBefore + 2);
    // Unloads while the engine and the GL context are still alive, before TearDown takes them
    // away.
    text.unload();
}
} // namespace textLayerGeneratorGLTest
