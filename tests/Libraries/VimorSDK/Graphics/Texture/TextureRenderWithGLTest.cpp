// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Texture nodes drawn over a whole target by a frame-buffer renderer on Mesa, read back.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/ApplyMaskTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

namespace textureRenderWithGLTest
{
/** A GL context whose shader interface names the geometry attributes as the meshes do, with the
    renderer component and fresh standard resources. */
class TextureRenderWithGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
        qel::getTopLevelLibrary().removeChildLibrary ("ShaderProgramTests"); // its "Common.kglsl" would meet the engine's
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void SetUp() override
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        mainContext = manager->createOffscreenContext();
        ASSERT_NE (mainContext, nullptr);
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, mainContext);
        ASSERT_TRUE (scope->isMadeCurrent());
        graphics::ShaderInterface shaderInterface;
        int location = 0;
        for (const char* name : { "position", "normal", "texCoord", "color", "tangent", "bitangent" })
            shaderInterface.attributes.push_back ({ name, location++, { 0.0f, 0.0f, 0.0f, 1.0f } });
        for (int i = 0; i < 4; ++i)
            shaderInterface.fragmentOutputs.push_back ({ "color" + juce::String (i), i, {} });
        shaderInterface.text = "Common.kglsl";
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, shaderInterface);
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    void TearDown() override
    {
        target.reset();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** Draws node with a frame-buffer renderer of gamma 1 over a 2 by 2 straight-alpha target of
        the given pixel type and reads the pixel at (x, y), rows bottom to top: pixel (0, 0) shows
        the node at (0.25, 0.75). */
    std::array<float, 4> render (vimor::Texture& node, graphics::PixelType::Value type, int x, int y)
    {
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (2, 2);
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, type, false, true,
                                                      graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Pass", false);
        target->setGamma (graphics::GammaValue (1.0));
        opengltest::ReportRecorder recorder;
        EXPECT_NE (target->renderWith (node), nullptr);
        EXPECT_FALSE (recorder.lines.joinIntoString ("\n").contains ("Error")) << recorder.lines.joinIntoString ("\n");
        std::array<float, 4> pixel {};
        EXPECT_TRUE (target->getFrameBuffer()->bind());
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (x, y, 1, 1, GL_RGBA, GL_FLOAT, pixel.data());
        target->getFrameBuffer()->unbind();
        return pixel;
    }

    /** A 2 by 2 rgba texture of the given pixels, rows top down, in the given format flags. */
    std::shared_ptr<graphics::Pixel2dBuffer> makeTexture (std::array<std::array<std::uint8_t, 4>, 4> pixels, int flags)
    {
        const graphics::PixelFormat format (graphics::PixelColorSpace::rgba, flags, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
        // Textures upload their sources at first use: every source is kept.
        images.push_back (std::make_unique<graphics::OwnedColor2dBuffer> (format, 2, 2));
        auto& image = images.back();
        auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                std::copy (pixels[(size_t) (y * 2 + x)].begin(), pixels[(size_t) (y * 2 + x)].end(), bytes + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4);
        image->unlockForWriting (bytes);
        return context->createColorPixel2dBuffer ({ image.get() }, false);
    }

    /** The two targets and their tolerances. */
    struct Target
    {
        graphics::PixelType::Value type;
        float tolerance;
        const char* name;
    };
    static constexpr Target targets[] = { { graphics::PixelType::clamped8Bits, 1.01f / 255.0f, "RGBA8" }, { graphics::PixelType::hdr16Bits, 1e-3f, "RGBA16F" } };

    static void expectNear (const std::array<float, 4>& actual, std::array<double, 4> expected, const Target& t, const char* what)
    {
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR (actual[i], expected[i], t.tolerance) << what << " on " << t.name << ", component " << i;
    }

    renderertest::ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<std::unique_ptr<graphics::OwnedColor2dBuffer>> images;
};

TEST_F (TextureRenderWithGLTest, ASamplerAppliesGammaFlipsRowsAndDecodesPremultipliedAlpha)
{
    // Rows top down: (0.5 grey, red), (green, premultiplied quarter grey at alpha 0.5).
    using Texel = std::array<std::uint8_t, 4>;
    auto texture = makeTexture ({ Texel { 128, 128, 128, 255 }, Texel { 255, 0, 0, 255 }, Texel { 0, 255, 0, 255 }, Texel { 64, 64, 64, 128 } }, graphics::PixelFormat::premultipliedAlpha);
    const double grey = 128.0 / 255.0, quarter = 64.0 / 255.0, decoded = quarter / grey;
    for (const auto& t : targets)
    {
        vimor::Sampler2dTexture leaf;
        leaf.setPixelBuffer (texture.get());
        // llvmpipe's anisotropic filter blends neighbours when no derivatives are known.
        leaf.sampler.samplingParameters.anisotropy.setValue (1);
        const double linear = std::pow (grey, 2.2);
        expectNear (render (leaf, t.type, 0, 1), { linear, linear, linear, 1 }, t, "gamma 2.2 in a pass of gamma 1");
        leaf.ignoreGamma.setValue (true);
        expectNear (render (leaf, t.type, 0, 1), { grey, grey, grey, 1 }, t, "ignoreGamma");
        expectNear (render (leaf, t.type, 1, 0), { decoded, decoded, decoded, grey }, t, "premultiplied");
        expectNear (render (leaf, t.type, 1, 1), { 1, 0, 0, 1 }, t, "top to bottom");
        leaf.bottomToTop.setValue (true);
        expectNear (render (leaf, t.type, 1, 1), { decoded, decoded, decoded, grey }, t, "bottomToTop");
    }
}

TEST_F (TextureRenderWithGLTest, UVAndMaskNodesGiveTheirValues)
{
    for (const auto& t : targets)
    {
        vimor::UVTexture uv;
        expectNear (render (uv, t.type, 0, 0), { 0.25, 0.75, 1, 1 }, t, "uv");

        vimor::UniformTexture input, mask;
        input.color.setRGBA (1.0, 1.0, 1.0, 0.8);
        mask.color.setRGBA (0.25, 0.0, 0.0, 1.0);
        vimor::ApplyMaskTexture masked;
        masked.inputTexture.set (&input, true);
        masked.maskTexture.set (&mask, true);
        masked.opacity.setValue (1.0);
        expectNear (render (masked, t.type, 0, 0), { 1, 1, 1, 0.2 }, t, "mask");

        // At opacity 0.5 under a mask of 1 the alpha grows to 0.8 × 1.5, which only a float target keeps.
        mask.color.setRGBA (1.0, 0.0, 0.0, 1.0);
        masked.opacity.setValue (0.5);
        expectNear (render (masked, t.type, 0, 0), { 1, 1, 1, t.type == graphics::PixelType::hdr16Bits ? 1.2 : 1.0 }, t, "mask at opacity 0.5");
    }
}
} // namespace textureRenderWithGLTest
