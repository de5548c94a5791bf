// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The pixel encoder on Mesa: planes and their sizes per format, the shader chosen and its
// settings, encoded values read back, and the double-buffered encoder's one-call delay.
#include "../Renderer/RendererTestSupport.h"

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/VimorSDK/Graphics/PixelDecoder/DecoderTexture.h"
#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/DoubleBufferedPixelEncoder.h"
#include "Libraries/VimorSDK/Graphics/PixelEncoder/EncoderFragmentShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

#include <algorithm>

namespace pixelEncoderGLTest
{
// Goes into the flags argument of format() where a test expects separate planes; the packed
// formats pass 0 or bottomToTop there.
constexpr int planar = 8;

// Fixes the component type to uint8 and switches compression off, so the tests vary just colour
// space, flags and subsampling. The readbacks below index bytes and depend on this.
graphics::PixelFormat format (std::int64_t colorSpace, int flags, std::int64_t subSampling)
{
    return graphics::PixelFormat (colorSpace, flags, subSampling, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
}

// Gives each test a newly created graphics context whose shader interface comes from
// RenderingService, on the device and configuration that the base fixture prepares. Tests hand
// context.get() to the encoders, which they create as locals and so destroy before the context is
// torn down.
class PixelEncoderGLTest : public opengltest::OpenGLContextTest
{
protected:
    static void SetUpTestSuite()
    {
        // Static functions are not virtual, so this one hides the base version and has to call it
        // explicitly.
        opengltest::OpenGLContextTest::SetUpTestSuite();
        renderertest::ensureRendererLibrary();
    }
    static void TearDownTestSuite() { renderertest::unloadGraphicsLibrary(); }

    void SetUp() override
    {
        OpenGLContextTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone. Without
        // this check the code below would go on and use a device that may not be there.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Destroys the previous context before the next is created; the assignment alone would let
        // both exist for a moment.
        context.reset();
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, vimor::RenderingService::makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        // Points into the context just created, so it has to be set again whenever the context is
        // replaced.
        functions = &context->getFunctions();
    }

    /** The first pixel of a buffer, as bytes. */
    static std::array<int, 4> firstPixel (graphics::Color2dBuffer& buffer)
    {
        // Starts as four zeros, which is also what a failed lock returns. Callers expect non-zero
        // bytes, so such a failure shows up as a wrong value.
        std::array<int, 4> pixel {};
        const auto* bytes = static_cast<const std::uint8_t*> (buffer.lockForReading());
        if (bytes == nullptr)
            return pixel;
        for (size_t i = 0; i < 4; ++i)
            pixel[i] = bytes[i];
        // The bytes are already copied, so the result stays valid after the unlock and after a
        // later encode into the same buffer.
        buffer.unlockForReading (bytes);
        return pixel;
    }

    // Being a member of the derived fixture, it is constructed after the base part and destroyed
    // before it.
    renderertest::ScopedResources resources;
};

// Runs one table of formats through a 64 × 32 encoder and checks the shader class, the size of the
// download buffers and the number of planes that encode returns.
TEST_F (PixelEncoderGLTest, PlanesAndTheirSizesFollowTheFormat)
{
    struct Case
    {
        std::int64_t colorSpace;
        std::int64_t subSampling;
        // Expected width and height per plane, in plane order; the length is also the expected
        // plane count when there is a shader.
        std::vector<std::pair<int, int>> sizes;
        // Null means that the encoder has no shader for the format. Its download buffers still
        // exist, but encode returns no planes.
        const char* shader;
    };
    // From 64 × 32, yuv420 halves both directions to 32 × 16, while uyvy422 halves the width alone
    // and gives 32 × 32.
    const Case cases[] = {
        { graphics::PixelColorSpace::yuvItu709, graphics::PixelSubSampling::yuv420, { { 64, 32 }, { 32, 16 }, { 32, 16 } }, "TextureToPlanar3dFragmentShader" },
        { graphics::PixelColorSpace::yuvItu709, graphics::PixelSubSampling::uyvy422, { { 64, 32 }, { 32, 32 }, { 32, 32 } }, "TextureToPlanar3dFragmentShader" },
        { graphics::PixelColorSpace::yuvAItu601Scale64, graphics::PixelSubSampling::none, { { 64, 32 }, { 64, 32 }, { 64, 32 }, { 64, 32 } }, "TextureToPlanar4dFragmentShader" },
        // Subsampled four-plane formats halve and return the alpha plane too.
        { graphics::PixelColorSpace::yuvAItu601Scale64, graphics::PixelSubSampling::yuv420, { { 64, 32 }, { 32, 16 }, { 32, 16 }, { 32, 16 } }, "TextureToPlanar4dFragmentShader" },
        { graphics::PixelColorSpace::grayScaleAndAlpha, graphics::PixelSubSampling::none, { { 64, 32 }, { 64, 32 } }, nullptr },
    };
    // The colour has no influence on the result here, since the loop compares counts, sizes and
    // class names but no pixels.
    vimor::UniformTexture input;
    input.color.setRGBA (0.5, 0.25, 0.75, 1.0);
    for (const auto& c : cases)
    {
        vimor::PixelEncoder encoder (nullptr, context.get(), format (c.colorSpace, planar, c.subSampling), 64, 32, graphics::GammaValue (2.2));
        const juce::String what = format (c.colorSpace, planar, c.subSampling).toString();
        // Has to be fatal: the block below dereferences the shader whenever the table names one.
        ASSERT_EQ (encoder.getShader() != nullptr, c.shader != nullptr) << what;
        if (c.shader != nullptr)
        {
            EXPECT_EQ (encoder.getShader()->getClass()->getName(), c.shader) << what;
        }
        for (size_t i = 0; i < c.sizes.size(); ++i)
        {
            auto& buffer = encoder.getDownloadBuffers()[i];
            ASSERT_NE (buffer, nullptr) << what << " plane " << i;
            EXPECT_EQ (std::make_pair (buffer->getWidth(), buffer->getHeight()), c.sizes[i]) << what << " plane " << i;
        }
        const auto planes = encoder.encode (&input, graphics::GammaValue (2.2));
        // Gives 3 for the first two cases, 4 for the two with yuvA, and 0 for grey with alpha
        // although its two buffers were found above.
        EXPECT_EQ (planes.size(), c.shader != nullptr ? c.sizes.size() : 0u) << what;
    }
    vimor::PixelEncoder withAlpha (nullptr, context.get(), format (graphics::PixelColorSpace::yuvAItu601Scale64, planar, 0), 8, 8, graphics::GammaValue (2.2));
    // The factor follows from the colour space: 1 / 64 = 0.015625 for the Scale64 variant.
    EXPECT_DOUBLE_EQ (withAlpha.getShader()->alphaScaleFactor.getValue(), 1.0 / 64);
}

// No encode takes place here; the shader class and its settings are already fixed once the encoder
// is constructed.
TEST_F (PixelEncoderGLTest, PackedFormatsChooseTheirShaderAndSettings)
{
    vimor::PixelEncoder rgba (nullptr, context.get(), format (graphics::PixelColorSpace::rgba, 0, 0), 4, 4, graphics::GammaValue (2.2));
    // OpenGL counts rows from the bottom, so a top-down format needs the flip and the bottomToTop
    // format below does not.
    EXPECT_TRUE (rgba.getShader()->verticalFlip.getValue());
    EXPECT_FALSE (rgba.getShader()->blackOpaqueBackGround.getValue());
    vimor::PixelEncoder bottomUp (nullptr, context.get(), format (graphics::PixelColorSpace::rgba, graphics::PixelFormat::bottomToTop, 0), 4, 4,
                                  graphics::GammaValue (2.2));
    EXPECT_FALSE (bottomUp.getShader()->verticalFlip.getValue());
    vimor::PixelEncoder rgb (nullptr, context.get(), format (graphics::PixelColorSpace::rgb, 0, 0), 4, 4, graphics::GammaValue (2.2));
    // RGB has no channel to store alpha in, so the picture is put on opaque black; RGBA keeps its
    // alpha and leaves this off.
    EXPECT_TRUE (rgb.getShader()->blackOpaqueBackGround.getValue());
    EXPECT_EQ (rgb.getShader()->getClass()->getName(), "TextureToMuxedFragmentShader");
    // Input and output are both RGB, so the colour matrix must be the identity.
    EXPECT_EQ (rgb.getShader()->colorSpace.getMatrix(), glm::mat4 (1.0f));
    vimor::PixelEncoder uyvy (nullptr, context.get(), format (graphics::PixelColorSpace::yuvItu601, 0, graphics::PixelSubSampling::uyvy422), 4, 4,
                              graphics::GammaValue (2.2));
    EXPECT_EQ (uyvy.getShader()->getClass()->getName(), "TextureToMuxedUYVY422FragmentShader");
}

// The bytes come back as Co, Cg, a third byte that is 255 for both colours, and Y. The inputs use
// just 0 and 1, which a gamma curve leaves unchanged, so the expected values follow from the
// matrix alone.
TEST_F (PixelEncoderGLTest, YCoCgOfWhiteAndOfRedReadBackAsTheirFormulasGive)
{
    vimor::PixelEncoder encoder (nullptr, context.get(), format (graphics::PixelColorSpace::yCoCg, 0, 0), 2, 2, graphics::GammaValue (2.2));
    ASSERT_EQ (encoder.getShader()->getClass()->getName(), "TextureToMuxedYCoCgFragmentShader");
    vimor::UniformTexture input;
    input.color.setRGBA (1.0, 1.0, 1.0, 1.0);
    auto planes = encoder.encode (&input, graphics::GammaValue (2.2));
    ASSERT_EQ (planes.size(), 1u);
    auto white = firstPixel (*planes[0]);
    // White has no chroma, and the offset of 0.5 puts both at 0.5 × 255 = 127.5, hence the
    // tolerance of 1. Y is 1 and gives 255.
    EXPECT_NEAR (white[0], 128, 1);
    EXPECT_NEAR (white[1], 128, 1);
    EXPECT_EQ (white[2], 255);
    EXPECT_EQ (white[3], 255);

    input.color.setRGBA (1.0, 0.0, 0.0, 1.0);
    planes = encoder.encode (&input, graphics::GammaValue (2.2));
    ASSERT_EQ (planes.size(), 1u);
    const auto red = firstPixel (*planes[0]);
    // For red, Co = 1/2 + 0.5 = 1 gives 255, Cg = -1/4 + 0.5 = 0.25 gives about 64, and Y = 1/4
    // gives about 64.
    EXPECT_EQ (red[0], 255);
    EXPECT_NEAR (red[1], 64, 1);
    EXPECT_EQ (red[2], 255);
    EXPECT_NEAR (red[3], 64, 1);
}

// Planes are compared by address, not by content, because the question is which encoder's buffers
// come back.
TEST_F (PixelEncoderGLTest, AnAsynchronousEncodeReturnsThePreviousCallsPlanes)
{
    vimor::DoubleBufferedPixelEncoder encoder;
    // The context has to be known before prepare, which builds the encoders on it.
    encoder.setSources (nullptr, context.get());
    const auto rgba = format (graphics::PixelColorSpace::rgba, 0, 0);
    encoder.prepare (rgba, 8, 8, graphics::GammaValue (2.2));
    auto* first = encoder.getEncoder (0);
    vimor::UniformTexture input;
    // Nothing was encoded before the first asynchronous call, so there is no earlier result to
    // return.
    EXPECT_TRUE (encoder.encode (&input, graphics::GammaValue (2.2), false).empty());
    const auto second = encoder.encode (&input, graphics::GammaValue (2.2), false);
    ASSERT_EQ (second.size(), 1u);
    EXPECT_EQ (second[0], first->getDownloadBuffers()[0].get());
    // With two encoders taking turns, the third call falls to encoder 0 again. A synchronous call
    // returns the planes it has just written; a delayed one would have returned those of the
    // second encoder.
    const auto synchronous = encoder.encode (&input, graphics::GammaValue (2.2), true);
    ASSERT_EQ (synchronous.size(), 1u);
    EXPECT_EQ (synchronous[0], first->getDownloadBuffers()[0].get());

    // The same request keeps both encoders; another gamma rebuilds them and forgets the planes.
    encoder.prepare (rgba, 8, 8, graphics::GammaValue (2.2));
    EXPECT_EQ (encoder.getEncoder (0), first);
    // From here on, first may point to a destroyed encoder and must not be dereferenced.
    encoder.prepare (rgba, 8, 8, graphics::GammaValue (1.8));
    EXPECT_TRUE (encoder.encode (&input, graphics::GammaValue (2.2), false).empty());
}

// Goes from colour to packed bytes, checks those against the matrix, uploads them as a texture,
// decodes that and reads the result back through an RGBA encoder.
TEST_F (PixelEncoderGLTest, AUyvyEncodeDecodesBackToTheColourThroughTheUyvyDecoder)
{
    const auto uyvyFormat = format (graphics::PixelColorSpace::yuvItu601, 0, graphics::PixelSubSampling::uyvy422);
    vimor::PixelEncoder encoder (nullptr, context.get(), uyvyFormat, 8, 2, graphics::GammaValue (2.2));
    vimor::UniformTexture input;
    input.color.setRGBA (0.8, 0.4, 0.2, 1.0);
    const auto planes = encoder.encode (&input, graphics::GammaValue (2.2));
    ASSERT_EQ (planes.size(), 1u);

    // The packed plane, uploaded unchanged as two channels per pixel.
    const graphics::PixelFormat twoChannels (graphics::PixelColorSpace::grayScaleAndAlpha, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8,
                                             graphics::PixelCompression::none);
    // UYVY takes two bytes per pixel, so a two-channel image of the same 8 × 2 size holds the
    // plane byte for byte.
    graphics::OwnedColor2dBuffer packed (twoChannels, 8, 2);
    {
        const auto* source = static_cast<const std::uint8_t*> (planes[0]->lockForReading());
        ASSERT_NE (source, nullptr);
        // Column 0 carries (Cb, Y) and column 1 (Cr, Y) of the matrix applied to the column (R, G, B, 1).
        const auto yuv = glm::inverse (uyvyFormat.getColorConversionMatrix()) * glm::vec4 (0.8f, 0.4f, 0.2f, 1.0f);
        // The format's matrix leads from YUV to RGB, so its inverse gives the expected values: x
        // is Y, y is Cb and z is Cr. Y appears in both columns because the picture has a single
        // colour.
        EXPECT_NEAR (source[0], yuv.y * 255, 1.5);
        EXPECT_NEAR (source[1], yuv.x * 255, 1.5);
        EXPECT_NEAR (source[2], yuv.z * 255, 1.5);
        EXPECT_NEAR (source[3], yuv.x * 255, 1.5);
        auto* target = static_cast<std::uint8_t*> (packed.lockForWriting());
        // Copies by rows because the two line strides may differ; 16 is 8 pixels × 2 bytes.
        for (int y = 0; y < 2; ++y)
            std::copy (source + y * planes[0]->getLineStride(), source + y * planes[0]->getLineStride() + 16, target + y * packed.getLineStride());
        packed.unlockForWriting (target);
        planes[0]->unlockForReading (source);
    }
    auto texture = context->createColorPixel2dBuffer ({ &packed }, false);
    vimor::MuxedUYVY422ToTexture decoder;
    decoder.sampler.setPixelBuffer (texture.get(), false);
    // The same matrix as above, this time not inverted, to get from YUV back to RGB.
    decoder.colorSpaceTransformation.setMatrix (uyvyFormat.getColorConversionMatrix());
    decoder.ignoreGamma.setValue (true, false);
    vimor::setAlphaInterpreterClass (decoder.alphaInterpreter, qel::findClassByName ("StraightAlphaInterpreter"));

    vimor::PixelEncoder rgba (nullptr, context.get(), format (graphics::PixelColorSpace::rgba, 0, 0), 8, 2, graphics::GammaValue (2.2));
    // The decoder is itself a texture, so it can be the input of a second encoder, which makes its
    // output readable on the CPU.
    const auto decoded = rgba.encode (&decoder, graphics::GammaValue (2.2));
    ASSERT_EQ (decoded.size(), 1u);
    const auto* bytes = static_cast<const std::uint8_t*> (decoded[0]->lockForReading());
    ASSERT_NE (bytes, nullptr);
    // Covers even and odd columns, which carry different chroma bytes. The expected values are
    // 204, 102 and 51, and the tolerance of 4 leaves room for rounding to 8 bits twice. Row 0 is
    // enough for a uniform colour.
    for (int x = 0; x < 8; ++x)
    {
        EXPECT_NEAR (bytes[x * 4 + 0], 0.8 * 255, 4) << x;
        EXPECT_NEAR (bytes[x * 4 + 1], 0.4 * 255, 4) << x;
        EXPECT_NEAR (bytes[x * 4 + 2], 0.2 * 255, 4) << x;
    }
    decoded[0]->unlockForReading (bytes);
}

// Lets ffmpeg do the way back to RGB, so an error that encoder and decoder share cannot cancel
// itself out.
TEST_F (PixelEncoderGLTest, APlanarYuv420Bt709EncodeTurnedBackIntoRgbByFfmpegMatchesTheImageInFlatRegions)
{
    const auto ffmpeg = juce::File ("/usr/bin/ffmpeg");
    if (! ffmpeg.existsAsFile())
        GTEST_SKIP() << "ffmpeg is not installed (scripts/setup installs it)";
    // The colour bars of the decoder fixtures, as ffmpeg's RGB.
    juce::MemoryBlock rgb;
    ASSERT_TRUE (juce::File (VIMOR_TEST_DATA_DIR).getChildFile ("Graphics/PixelDecoder/Fixtures/bars-64x32.rgb").loadFileAsData (rgb));
    const int width = 64, height = 32;
    // The raw file has no header to check; 64 × 32 × 3 = 6144 bytes is what the pointer arithmetic
    // below relies on.
    ASSERT_EQ (rgb.getSize(), (size_t) (width * height * 3));
    const auto* image = static_cast<const std::uint8_t*> (rgb.getData());

    graphics::OwnedColor2dBuffer pixels (format (graphics::PixelColorSpace::rgba, 0, 0), width, height);
    auto* bytes = static_cast<std::uint8_t*> (pixels.lockForWriting());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // The source rows are tightly packed with 3 bytes per pixel, while the target has 4
            // and its own line stride.
            auto* p = bytes + (size_t) y * (size_t) pixels.getLineStride() + (size_t) x * 4;
            std::copy (image + (y * width + x) * 3, image + (y * width + x) * 3 + 3, p);
            p[3] = 255;
        }
    pixels.unlockForWriting (bytes);
    auto texture = context->createColorPixel2dBuffer ({ &pixels }, false);
    vimor::Sampler2dTexture input;
    input.setPixelBuffer (texture.get());

    vimor::PixelEncoder encoder (nullptr, context.get(), format (graphics::PixelColorSpace::yuvItu709, planar, graphics::PixelSubSampling::yuv420), width, height,
                                 graphics::GammaValue (2.2));
    const auto planes = encoder.encode (&input, graphics::GammaValue (2.2));
    ASSERT_EQ (planes.size(), 3u);

    // The planes as yuv420p, then ffmpeg's RGB of them.
    juce::TemporaryFile yuvFile (".yuv"), rgbFile (".rgb");
    {
        juce::MemoryOutputStream yuv;
        // yuv420p expects Y, Cb and Cr one after another without row padding, so just the width of
        // each row is written: 2048 + 512 + 512 = 3072 bytes.
        for (auto& plane : planes)
        {
            const auto* source = static_cast<const std::uint8_t*> (plane->lockForReading());
            ASSERT_NE (source, nullptr);
            for (int y = 0; y < plane->getHeight(); ++y)
                yuv.write (source + (size_t) y * (size_t) plane->getLineStride(), (size_t) plane->getWidth());
            plane->unlockForReading (source);
        }
        ASSERT_TRUE (yuvFile.getFile().replaceWithData (yuv.getData(), yuv.getDataSize()));
    }
    juce::ChildProcess process;
    // Raw video describes nothing about itself, so size and pixel format are given for the input.
    // The scale filter is told BT.709 and limited range, because a different matrix or range would
    // shift the colours.
    ASSERT_TRUE (process.start (juce::StringArray { ffmpeg.getFullPathName(), "-v", "error", "-y", "-f", "rawvideo", "-pix_fmt", "yuv420p", "-s", "64x32", "-i",
                                                    yuvFile.getFile().getFullPathName(), "-vf", "scale=in_color_matrix=bt709:in_range=tv:flags=accurate_rnd+full_chroma_int",
                                                    "-pix_fmt", "rgb24", "-f", "rawvideo", rgbFile.getFile().getFullPathName() }));
    // Reads until the process closes its output, so the exit code and the RGB file are looked at
    // after ffmpeg has finished.
    const auto output = process.readAllProcessOutput();
    ASSERT_EQ (process.getExitCode(), 0u) << output;
    juce::MemoryBlock back;
    ASSERT_TRUE (rgbFile.getFile().loadFileAsData (back));
    ASSERT_EQ (back.getSize(), rgb.getSize());
    const auto* decoded = static_cast<const std::uint8_t*> (back.getData());

    // Flat: the image is the same within two pixels in each direction (chroma covers 2 × 2).
    const auto at = [&] (int x, int y, int c) { return (int) image[(std::clamp (y, 0, height - 1) * width + std::clamp (x, 0, width - 1)) * 3 + c]; };
    int compared = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            // Looks at the 5 × 5 neighbourhood and stops at the first difference above 2. Near a
            // colour edge, shared chroma mixes both sides, so such pixels cannot match. At the
            // picture border, clamped coordinates repeat the edge pixels.
            bool flat = true;
            for (int dy = -2; dy <= 2 && flat; ++dy)
                for (int dx = -2; dx <= 2 && flat; ++dx)
                    for (int c = 0; c < 3; ++c)
                        flat = flat && std::abs (at (x + dx, y + dy, c) - at (x, y, c)) <= 2;
            if (! flat)
                continue;
            ++compared;
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR (decoded[(y * width + x) * 3 + c], at (x, y, c), 4) << x << ", " << y << " component " << c;
        }
    // Keeps the test from passing with nothing compared: more than 2048 / 8 = 256 pixels must have
    // counted as flat.
    EXPECT_GT (compared, width * height / 8);
}

} // namespace pixelEncoderGLTest
