// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Pixel decoders on Mesa: raw layouts uploaded unchanged, evaluated at each pixel centre of a
// straight half-float target by a full-target pass and read back.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/BlendFieldsDeinterlacedTexture.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/DecoderTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"

#include <algorithm>

namespace decoderTextureGLTest
{
using Pixel = std::array<float, 4>;

/** BT.601 limited range: (Y, Cb, Cr, 1) to (R, G, B, 1), components in 0..1. */
glm::mat4 bt601Limited()
{
    // Limited range puts luma in 16 to 235 and chroma in 224 steps around 128. The factors stretch
    // these to full range, and o and h are the black level and the chroma midpoint. For Y = 235,
    // (235 - 16) / 219 = 1.
    const float y = 255.0f / 219.0f, c = 255.0f / 224.0f, o = 16.0f / 255.0f, h = 128.0f / 255.0f;
    // The usual BT.601 chroma weights, stretched by c. Red is y × (Y - o) + rv × (Cr - h), and
    // multiplying out moves the offsets into the constant column as -y × o - rv × h.
    const float rv = 1.402f * c, gu = -0.344136f * c, gv = -0.714136f * c, bu = 1.772f * c;
    // Columns: the factors of Y, Cb, Cr and the constant.
    return glm::mat4 (glm::vec4 (y, y, y, 0), glm::vec4 (0, gu, bu, 0), glm::vec4 (rv, gv, 0, 0),
                      glm::vec4 (-y * o - rv * h, -y * o - (gu + gv) * h, -y * o - bu * h, 1));
}

// Stores the shader text as state of the class, not of an instance, so every probe shares one
// source.
void declareText (qel::DeclarationContext& c, const char* text)
{
    c.getClass().setState ("shaderSourceCode", std::make_shared<qel::State> (juce::String (text)));
}

/** Writes the node's colour at the pass's texture coordinate plus offset. */
class TestDecoderProbe : public graphics::FragmentShader
{
    QEL_OBJECT (TestDecoderProbe, graphics::FragmentShader)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The texture coordinate goes into the third column of the matrix, with the first two
        // columns zero. The resolution is divided by 4096 to stay below 1: 1920 becomes 0.46875,
        // which a half float holds exactly, and the test multiplies it back.
        declareText (c, "#include \"EncoderVertexToFragmentAttributes.kglsl\"\n"
                        "#include \"ColorFragmentOutputAttributes.kglsl\"\n"
                        "#include \"Texture.kglsl\"\n"
                        "struct TestDecoderProbe\n{\n"
                        "    Texture texture;\n"
                        "    vec2 offset;\n"
                        "    bool showResolution;\n"
                        "    ColorFragmentOutputAttributes kglslMain (EncoderVertexToFragmentAttributes v)\n"
                        "    {\n        ColorFragmentOutputAttributes o;\n"
                        "        o.color0 = texture.compute (mat3 (vec3 (0.0), vec3 (0.0), vec3 (v.texCoord + offset, 1.0)));\n"
                        "        if (showResolution)\n"
                        "            o.color0 = vec4 (vec2 (texture.getResolution()) / 4096.0, 0.0, 1.0);\n"
                        "        return o;\n    }\n};\n");
    }
    // The names given here are those of the fields in the shader struct above, so a renamed field
    // has to change in both places.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestDecoderProbe::texture, "WeakPointer(Texture)", "texture");
        c.variable (&TestDecoderProbe::offset, "Vector2d", "offset");
        c.variable (&TestDecoderProbe::showResolution, "Boolean", "showResolution");
    }
    // The members become children of the probe, which ties the shader's inputs to the shader that
    // uses them.
    TestDecoderProbe() : FragmentShader (staticMetaClass)
    {
        texture.setParent (this);
        offset.setParent (this);
        showResolution.setParent (this);
    }

    // A weak pointer: the texture stays the test's own and has to outlive the draw.
    qel::ObjectWeakPointer texture;
    graphics::Vector2d offset;
    qel::Boolean showResolution;
};

class DecoderProbeLibrary : public qel::Library
{
public:
    // The base class is named by string, so the renderer library must be loaded before this
    // library is constructed.
    DecoderProbeLibrary() { qel::declareClass<TestDecoderProbe> (*this, "TestDecoderProbe", "FragmentShader"); }
    juce::String getName() const override { return "DecoderProbeTests"; }
};

class DecoderTextureGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        // Loaded before the probe library, which declares its class on top of it.
        renderertest::ensureRendererLibrary();
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("ShaderProgramTests"); // its "Common.kglsl" would meet the engine's
        // Guards against adding a second library of the same name if an earlier one is still
        // registered.
        if (top.findChildLibrary ("DecoderProbeTests") == nullptr)
        {
            auto* library = new DecoderProbeLibrary();
            top.addChildLibrary (library);
            library->initialize();
        }
    }
    // Removes the probe class before the library its base class belongs to.
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("DecoderProbeTests");
        renderertest::unloadGraphicsLibrary();
    }

    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The context is rebuilt with the engine's shader interface, which the probe's includes
        // and the decoders' shaders are compiled against. The pointer in functions has to follow
        // the new context.
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    // Releases the target and the textures while the context still exists, and the images after
    // the textures made from them. The base tear-down therefore has to come last.
    void TearDown() override
    {
        target.reset();
        textures.clear();
        images.clear();
        opengltest::OpenGLContextTest::TearDown();
    }

    /** A texture of the colour space (8-bit components) holding bytes, rows top down. */
    graphics::Pixel2dBuffer* makeTexture (std::int64_t colorSpace, int width, int height, std::vector<std::uint8_t> bytes)
    {
        // The colour space sets the bytes per pixel: two for grey with alpha, four for RGBA.
        // Packed video bytes can so be uploaded as they are, with the decoder left to tell them
        // apart.
        const graphics::PixelFormat format (colorSpace, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
        // The image is kept until the test ends, as the texture is created from its address.
        images.push_back (std::make_unique<graphics::OwnedColor2dBuffer> (format, width, height));
        auto& image = images.back();
        auto* data = static_cast<std::uint8_t*> (image->lockForWriting());
        // The bytes are packed without gaps while the image may pad its lines, so each row is
        // copied on its own. Four pixels of two bytes take 8 source bytes per row, whatever the
        // line stride is. The vector must hold height times that many bytes.
        const auto rowBytes = (size_t) width * format.getPixelSize();
        for (int y = 0; y < height; ++y)
            std::copy (bytes.begin() + (std::ptrdiff_t) (y * rowBytes), bytes.begin() + (std::ptrdiff_t) ((y + 1) * rowBytes),
                       data + (size_t) y * (size_t) image->getLineStride());
        // The lock ends before the texture is created, so the context meets an image that is no
        // longer being written.
        image->unlockForWriting (data);
        textures.push_back (context->createColorPixel2dBuffer ({ image.get() }, false));
        // The caller gets a plain pointer; the fixture's list keeps the texture alive until the
        // tear-down.
        return textures.back().get();
    }

    /** texture at the pixel centres of a straight RGBA16F target of width × height, moved by
        offset; the pixels, top row first. */
    std::vector<Pixel> draw (vimor::Texture& texture, int width, int height, glm::vec2 offset = {}, bool showResolution = false, double renderingGamma = 2.2)
    {
        // Fills in the straight interpreter only where a decoder has none, so a test's own choice
        // stays. Textures of another kind must bring theirs, as the field samplers do.
        if (auto* decoder = dynamic_cast<vimor::DecoderTexture*> (&texture); decoder != nullptr && decoder->alphaInterpreter.get() == nullptr)
            vimor::setAlphaInterpreterClass (decoder->alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
        TestDecoderProbe probe;
        probe.texture.set (&texture, false);
        probe.offset.setValue (offset.x, offset.y, false);
        probe.showResolution.setValue (showResolution, false);
        // Each draw gets a new target, so nothing of an earlier draw can show in the pixels. It is
        // a member so that the tear-down can release it in time.
        target = std::make_unique<vimor::FrameBufferRenderer>();
        target->setResolution (width, height);
        // Half floats keep values below 0 and above 1 that an 8-bit target would cut off.
        target->getParameters().addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                                      graphics::PixelType::hdr16Bits, false, true, graphics::CubeFace::positiveX);
        target->initialize (context.get(), nullptr, "Target", false);
        // This is the gamma the decoders relate their frame gamma to, so it has to be set before
        // the pass runs.
        target->setGamma (graphics::GammaValue (renderingGamma));
        std::vector<Pixel> pixels ((size_t) (width * height));
        // Failure is reported as an empty vector, so callers assert the size before they index
        // into it.
        if (! target->prepareFrameBuffer())
            return {};
        target->beginRender ({ 0, 0, 0, 0 }, false);
        target->getRenderer()->renderFragmentShaderPass (&probe);
        // Pixels are read from the read frame buffer, which need not be the one just drawn to. The
        // binding and the read come before finishRender, while the target is still the current
        // one.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        std::vector<Pixel> rows ((size_t) (width * height));
        functions->gl.readPixels (0, 0, width, height, GL_RGBA, GL_FLOAT, rows.data());
        target->finishRender (-1);
        // OpenGL returns the bottom row first. For a height of 2, output row 0 takes row 1 of what
        // was read, so the result is top down like the bytes given to makeTexture.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[(size_t) (y * width + x)] = rows[(size_t) ((height - 1 - y) * width + x)];
        return pixels;
    }

    renderertest::ScopedResources resources;
    std::unique_ptr<vimor::FrameBufferRenderer> target;
    std::vector<std::unique_ptr<graphics::OwnedColor2dBuffer>> images;
    std::vector<std::shared_ptr<graphics::Pixel2dBuffer>> textures;
};

// Compares component by component, so a failure names both the pixel, through what, and the
// channel that is off.
void expectPixel (const Pixel& actual, const Pixel& expected, float tolerance, const char* what)
{
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR (actual[i], expected[i], tolerance) << what << " component " << i;
}

TEST_F (DecoderTextureGLTest, AUyvyPairOfLimitedRangeBlackAndWhiteDecodesToBlackThenWhite)
{
    vimor::MuxedUYVY422ToTexture decoder;
    // (Cb 128, Y 16), (Cr 128, Y 235): one pair, two pixels.
    decoder.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::grayScaleAndAlpha, 2, 1, { 128, 16, 128, 235 }), false);
    // Chroma 128 is the midpoint and cancels out, so only luma counts: 16 gives 0 and 235 gives 1
    // in all three channels.
    decoder.colorSpaceTransformation.setMatrix (bt601Limited());
    // Leaves out the gamma step, so the result is that of the matrix alone.
    decoder.ignoreGamma.setValue (true, false);
    const auto pixels = draw (decoder, 2, 1);
    ASSERT_EQ (pixels.size(), 2u);
    expectPixel (pixels[0], { 0, 0, 0, 1 }, 2e-3f, "even");
    expectPixel (pixels[1], { 1, 1, 1, 1 }, 2e-3f, "odd");
}

TEST_F (DecoderTextureGLTest, BothPixelsOfAPackedPairTakeThePairsChromaInEachLayout)
{
    // Two pairs: grey 128 and a red chroma (Cr 240) in the second.
    vimor::MuxedUYVY422ToTexture uyvy;
    // All eight bytes differ, so a byte taken from the wrong place shows in the result. No colour
    // matrix is set, so the target receives Y, Cb and Cr unconverted as red, green and blue.
    uyvy.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::grayScaleAndAlpha, 4, 1, { 10, 20, 30, 40, 50, 60, 70, 80 }), false);
    uyvy.ignoreGamma.setValue (true, false);
    auto p = draw (uyvy, 4, 1);
    ASSERT_EQ (p.size(), 4u);
    // (Y, Cb, Cr): (20, 10, 30), (40, 10, 30), (60, 50, 70), (80, 50, 70)
    expectPixel (p[0], { 20 / 255.0f, 10 / 255.0f, 30 / 255.0f, 1 }, 2e-3f, "uyvy 0");
    // The second pixel differs from the first in luma only: 40 instead of 20, with the pair's 10
    // and 30 again.
    expectPixel (p[1], { 40 / 255.0f, 10 / 255.0f, 30 / 255.0f, 1 }, 2e-3f, "uyvy 1");
    expectPixel (p[3], { 80 / 255.0f, 50 / 255.0f, 70 / 255.0f, 1 }, 2e-3f, "uyvy 3");
    // u + 1 reads the same texels.
    const auto tiled = draw (uyvy, 4, 1, { 1.0f, 0.0f });
    for (size_t i = 0; i < 4; ++i)
        expectPixel (tiled[i], p[i], 1e-3f, "tiled");

    vimor::MuxedUYVY422RGBAToTexture rgba;
    // The same eight bytes as two RGBA texels. Each texel now holds a whole pair, so a texture 2
    // wide decodes to 4 pixels.
    rgba.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::rgba, 2, 1, { 10, 20, 30, 40, 50, 60, 70, 80 }), false);
    rgba.ignoreGamma.setValue (true, false);
    // The target is two rows high over a single row of texels; the checks below use the first row.
    p = draw (rgba, 4, 2);
    ASSERT_EQ (p.size(), 8u);
    expectPixel (p[0], { 20 / 255.0f, 10 / 255.0f, 30 / 255.0f, 1 }, 2e-3f, "rgba 0");
    expectPixel (p[1], { 40 / 255.0f, 10 / 255.0f, 30 / 255.0f, 1 }, 2e-3f, "rgba 1");
    // The third pixel is the first of the second texel: luma 60 with the chroma 50 and 70.
    expectPixel (p[2], { 60 / 255.0f, 50 / 255.0f, 70 / 255.0f, 1 }, 2e-3f, "rgba 2");
}

TEST_F (DecoderTextureGLTest, ANewFourPlaneDecoderHasAlphaZeroAndYCoCgGreyStaysGrey)
{
    vimor::Planar4dToTexture planar;
    // One plane serves all four samplers, since only the alpha is looked at here.
    auto* plane = makeTexture (graphics::PixelColorSpace::grayScale, 1, 1, { 200 });
    planar.sampler1.setPixelBuffer (plane, false);
    planar.sampler2.setPixelBuffer (plane, false);
    planar.sampler3.setPixelBuffer (plane, false);
    planar.sampler4.setPixelBuffer (plane, false);
    planar.ignoreGamma.setValue (true, false);
    auto p = draw (planar, 1, 1);
    ASSERT_EQ (p.size(), 1u);
    // An exact zero and not a near one: the alpha scale of a new decoder is 0, whatever the fourth
    // plane holds.
    EXPECT_EQ (p[0][3], 0.0f);
    planar.alphaScaleFactor.setValue (0.5, false);
    p = draw (planar, 1, 1);
    // The fourth plane's 200 times 0.5 gives 100.
    EXPECT_NEAR (p[0][3], 100 / 255.0f, 2e-3f);

    vimor::YCoCgToTexture ycocg;
    // Opaque grey is expected although the fourth byte is 128, so that byte must not reach the
    // alpha channel.
    ycocg.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::rgba, 1, 1, { 128, 128, 0, 128 }), false);
    p = draw (ycocg, 1, 1);
    ASSERT_EQ (p.size(), 1u);
    expectPixel (p[0], { 128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1 }, 2e-3f, "grey");
}

TEST_F (DecoderTextureGLTest, FieldsOf1920By540MakeA1920By1080FrameTakingOneFieldPerLinePair)
{
    vimor::Sampler2dTexture odd, even;
    // The fields get a size and an alpha interpreter but no pixels, as the test only asks for the
    // resolution. The interpreter is set here because draw fills it in for decoders alone.
    for (auto* field : { &odd, &even })
    {
        dynamic_cast<qel::Integer*> (field->resolution.getVariableByName ("width"))->setValue (1920, false);
        dynamic_cast<qel::Integer*> (field->resolution.getVariableByName ("height"))->setValue (540, false);
        vimor::setAlphaInterpreterClass (field->alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
    }
    vimor::BlendFieldsDeinterlacedTexture frame;
    frame.oddField.set (&odd, false);
    frame.evenField.set (&even, false);
    // A single pixel is enough, as the probe writes the resolution and not the colour.
    const auto resolution = draw (frame, 1, 1, {}, true);
    ASSERT_EQ (resolution.size(), 1u);
    EXPECT_FLOAT_EQ (resolution[0][0] * 4096, 1920.0f);
    // The two fields interleave by line, so 540 becomes 1080 while the width stays at 1920.
    EXPECT_FLOAT_EQ (resolution[0][1] * 4096, 1080.0f);
}

TEST_F (DecoderTextureGLTest, AColourMatrixDecoderRaisesToFrameGammaOverRenderingGamma)
{
    vimor::ApplyColorMatrix decoder;
    decoder.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::rgba, 1, 1, { 128, 64, 255, 255 }), false);
    vimor::setAlphaInterpreterClass (decoder.alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
    // The pass's rendering gamma is the renderer's: 2.2 by default, so frame gamma 2.2 changes nothing.
    auto p = draw (decoder, 1, 1);
    ASSERT_EQ (p.size(), 1u);
    // The exponent is 2.2 / 2.2 = 1, so the bytes come out as they went in.
    expectPixel (p[0], { 128 / 255.0f, 64 / 255.0f, 1, 1 }, 2e-3f, "2.2 over 2.2");
    decoder.frameGamma.setValue (4.4, false);
    p = draw (decoder, 1, 1);
    // Now the exponent is 4.4 / 2.2 = 2: 128 / 255 = 0.502 becomes 0.252, 64 / 255 = 0.251 becomes
    // 0.063, and a full channel stays at 1.
    expectPixel (p[0], { std::pow (128 / 255.0f, 2.0f), std::pow (64 / 255.0f, 2.0f), 1, 1 }, 2e-3f, "4.4 over 2.2");
}

TEST_F (DecoderTextureGLTest, AFrameDrawnAtItsOwnGammaReadsThroughAProgramWithoutTheGammaStep)
{
    vimor::ApplyColorMatrix decoder;
    decoder.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::rgba, 1, 1, { 128, 64, 255, 255 }), false);
    vimor::setAlphaInterpreterClass (decoder.alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));
    decoder.frameGamma.setValue (2.2, false);
    // The cache belongs to the context and outlives the separate draws, so its size tells whether
    // a draw needed a new program.
    auto& programs = context->getShaderPrograms().getProgramCache();
    // The decision follows the rendering gamma of each draw: the draws at the frame's gamma have a
    // program of their own, the others share the one with the step.
    const struct
    {
        double renderingGamma;
        // Counted from the state after the first draw, not from the draw before. The first 2.2
        // adds one program; 1.0 and 1.8 then share the program with the step, and the second 2.2
        // finds its own again, so the count stays at 1.
        size_t programsAdded;
    } draws[] = { { 1.0, 0 }, { 2.2, 1 }, { 1.0, 1 }, { 1.8, 1 }, { 2.2, 1 } };
    size_t before = 0;
    for (const auto& d : draws)
    {
        const auto p = draw (decoder, 1, 1, {}, false, d.renderingGamma);
        ASSERT_EQ (p.size(), 1u);
        // The exponents are 2.2, 1, 2.2, about 1.22 and 1 in turn. The colours are checked along
        // with the count, so a program without the step used at the wrong gamma would show.
        const auto exponent = (float) (2.2 / d.renderingGamma);
        const auto what = "rendering gamma " + std::to_string (d.renderingGamma);
        expectPixel (p[0], { std::pow (128 / 255.0f, exponent), std::pow (64 / 255.0f, exponent), 1, 1 }, 2e-3f, what.c_str());
        // Taken after the first draw, which may itself add programs. The address comparison picks
        // out that draw, and works because d is a reference into the array.
        if (&d == draws)
            before = programs.size();
        EXPECT_EQ (programs.size(), before + d.programsAdded) << what;
    }
}

TEST_F (DecoderTextureGLTest, AnFfmpegUyvyFrameDecodesToFfmpegsOwnRgbAwayFromColourEdges)
{
    // Fixtures/make-fixtures.sh: colour bars from ffmpeg's lavfi source as UYVY, and ffmpeg's RGB of it.
    const auto folder = juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Graphics/PixelDecoder/Fixtures");
    juce::MemoryBlock uyvy, rgb;
    ASSERT_TRUE (folder.getChildFile ("bars-64x32.uyvy").loadFileAsData (uyvy));
    ASSERT_TRUE (folder.getChildFile ("bars-64x32.rgb").loadFileAsData (rgb));
    const int width = 64, height = 32;
    // Two bytes per pixel make 4096, and three make 6144 for the RGB. Both are asserted because
    // the code below indexes the data by width and height alone.
    ASSERT_EQ (uyvy.getSize(), (size_t) (width * height * 2));
    ASSERT_EQ (rgb.getSize(), (size_t) (width * height * 3));

    vimor::MuxedUYVY422ToTexture decoder;
    const auto* bytes = static_cast<const std::uint8_t*> (uyvy.getData());
    decoder.sampler.setPixelBuffer (makeTexture (graphics::PixelColorSpace::grayScaleAndAlpha, width, height, { bytes, bytes + uyvy.getSize() }), false);
    decoder.colorSpaceTransformation.setMatrix (bt601Limited());
    decoder.ignoreGamma.setValue (true, false);
    const auto pixels = draw (decoder, width, height);
    ASSERT_EQ (pixels.size(), (size_t) (width * height));

    const auto* expected = static_cast<const std::uint8_t*> (rgb.getData());
    // Returned as int, so the differences taken below can go negative.
    const auto reference = [&] (int x, int y, int c) { return (int) expected[(size_t) ((y * width + x) * 3 + c)]; };
    // ffmpeg clamps to 8 bits; the half-float target keeps what lies outside.
    // A pixel is away from an edge when ffmpeg's RGB is the same two pixels to either side and one row up and down.
    const auto awayFromEdges = [&] (int x, int y) {
        // Two pixels share one chroma sample, so a colour edge can affect its neighbours along the
        // row. Two columns to each side are therefore checked, but only one row up and down.
        for (auto [dx, dy] : { std::pair { -2, 0 }, std::pair { -1, 0 }, std::pair { 1, 0 }, std::pair { 2, 0 }, std::pair { 0, -1 }, std::pair { 0, 1 } })
        {
            // At the border the neighbour is clamped into the image. The pixel at x = 0 is
            // compared with itself on the left, so the image border does not count as an edge.
            const int nx = std::clamp (x + dx, 0, width - 1), ny = std::clamp (y + dy, 0, height - 1);
            // A difference of up to 2 steps in a channel still counts as the same colour.
            for (int c = 0; c < 3; ++c)
                if (std::abs (reference (nx, ny, c) - reference (x, y, c)) > 2)
                    return false;
        }
        return true;
    };
    // Counts the pixels that were really compared, since a test that skipped them all would pass
    // without checking anything.
    int compared = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            if (! awayFromEdges (x, y))
                continue;
            ++compared;
            const auto& p = pixels[(size_t) (y * width + x)];
            // Clamped to match the 8-bit reference, then scaled to its steps; up to 3 of 255 may
            // remain for rounding on both sides.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR (std::clamp (p[(size_t) c], 0.0f, 1.0f) * 255.0f, (float) reference (x, y, c), 3.0f) << x << ", " << y << " component " << c;
            EXPECT_NEAR (p[3], 1.0f, 1e-3f);
        }
    // More than 256 of the 2048 pixels have to pass the edge filter.
    EXPECT_GT (compared, width * height / 8); // the bars are 9 pixels wide
}

} // namespace decoderTextureGLTest
