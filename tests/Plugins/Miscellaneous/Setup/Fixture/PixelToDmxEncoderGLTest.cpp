// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The encoder on Mesa: universes written from real read-backs of a content map's picture, one
// frame late, in each wire format and gamma; a linear map; and a screen type too large for
// 16-bit channels.
#include "FixtureTestSupport.h"

#include "../../../../Libraries/VimorSDK/Graphics/Renderer/RendererGLTestSupport.h"

#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace pixelToDmxEncoderGLTest
{
using namespace fixturetest;

/** The encoder, its content maps' pictures given by the test. */
class PictureEncoder : public vimor::SoftwarePixelToDmxEncoder
{
public:
    // Borrowed, not owned: a test points it at its own texture, which has to stay alive for every
    // sendFrame call.
    vimor::Texture* picture = nullptr;

protected:
    // The map and the context are ignored, so each content map a test passes in shows the same
    // picture and nothing has to be rendered for it.
    vimor::Texture* getContentMapTexture (vimor::ContentMap&, graphics::GraphicsContext*) override { return picture; }
};

class PixelToDmxEncoderGLTest : public renderertest::RendererGLTest
{
protected:
    // This static function hides the base's, so the GL context set-up is called by name. The class
    // registration has to happen here, before a fixture object exists, because the device member
    // is made from its class name.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        ensureFixtureTestClasses();
    }

    void TearDown() override
    {
        // GL objects go before the context.
        encoder.clear();
        // The texture holds only a plain pointer to the buffer, so it is detached before the
        // buffer is released. The members themselves are destroyed after TearDown, too late for
        // anything that needs the context.
        texture.setPixelBuffer (nullptr);
        buffer.reset();
        image.reset();
        renderertest::RendererGLTest::TearDown();
    }

    /** A texture of size whose pixels colour (x, y) gives. */
    void makePicture (glm::ivec2 size, const std::function<std::array<std::uint8_t, 4> (int, int)>& colour)
    {
        // The texture uploads from the image when first drawn: the image stays with the test.
        image = std::make_unique<graphics::OwnedColor2dBuffer> (graphics::PixelFormat (graphics::PixelColorSpace::rgba, 0, 0, qel::BufferComponentType::uint8, 0), size.x, size.y);
        auto& pixels = *image;
        auto* bytes = static_cast<std::uint8_t*> (pixels.lockForWriting());
        for (int y = 0; y < size.y; ++y)
            for (int x = 0; x < size.x; ++x)
            {
                const auto c = colour (x, y);
                // Rows are stepped by the buffer's own line stride, which need not equal width
                // times 4. Within a row, pixel x starts at byte 4x.
                std::copy (c.begin(), c.end(), bytes + (size_t) y * (size_t) pixels.getLineStride() + (size_t) x * 4);
            }
        pixels.unlockForWriting (bytes);
        buffer = context->createColorPixel2dBuffer ({ &pixels }, false);
        texture.setPixelBuffer (buffer.get());
        encoder.picture = &texture;
    }

    /** Three frames: the universes each sent. */
    std::vector<std::vector<std::pair<int, std::vector<std::uint8_t>>>> sendFrames (int frames = 3)
    {
        std::vector<std::vector<std::pair<int, std::vector<std::uint8_t>>>> result;
        for (int i = 0; i < frames; ++i)
        {
            // Emptied for each frame, so result[i] holds what frame i alone sent.
            device->sent.clear();
            // The encoder carries its read-backs over from one call to the next, which is why
            // several frames are sent with the same entries.
            encoder.sendFrame (context.get(), *device);
            result.push_back (device->sent);
        }
        return result;
    }

    PictureEncoder encoder;
    std::unique_ptr<graphics::OwnedColor2dBuffer> image;
    std::shared_ptr<graphics::Pixel2dBuffer> buffer;
    vimor::Sampler2dTexture texture;
    Held<RecordingDevice> device { "RecordingDevice" };
};

TEST_F (PixelToDmxEncoderGLTest, UniversesCarryTheMapsQuadrantsInEachFormatFromTheThirdFrame)
{
    // 64 × 64, quadrants:  red | green
    //                     -----+------
    //                     blue | grey
    using Rgba = std::array<std::uint8_t, 4>;
    const Rgba quadrants[4] = { { 200, 10, 20, 255 }, { 30, 180, 40, 255 }, { 50, 60, 170, 128 }, { 128, 128, 128, 255 } };
    // Bit 0 of the quadrant number means right and bit 1 means lower: pixel (40, 10) gives 1 + 0,
    // the green one.
    makePicture ({ 64, 64 }, [&] (int x, int y) { return quadrants[(x >= 32 ? 1 : 0) + (y >= 32 ? 2 : 0)]; });
    Map content ({ 64, 64 });
    encoder.initialize (nullptr, context.get());
    // Samples the middle of a quadrant, well away from its edges: quadrant 3 gives pixel (48, 48).
    // Channels count from 0.
    auto entry = [] (int quadrant, std::uint32_t channel) { return vimor::DmxPixelEntry { 16 + 32 * (quadrant & 1), 16 + 32 * (quadrant >> 1), channel }; };
    auto format = [] (int f) { return vimor::DisplayColorFormat::getPixelFormat (f); };
    // The three calls with key 0 share one universe without overlapping: rgb fills channels 0 to
    // 5, bgra 6 to 9 and grayscale channel 10.
    encoder.addPixels (content.root(), format (vimor::DisplayColorFormat::rgb), graphics::GammaValue (2.2), 0, { entry (0, 0), entry (1, 3) });
    encoder.addPixels (content.root(), format (vimor::DisplayColorFormat::bgra), graphics::GammaValue (2.2), 0, { entry (2, 6) });
    encoder.addPixels (content.root(), format (vimor::DisplayColorFormat::grayscale), graphics::GammaValue (2.2), 0, { entry (3, 10) });
    // Key 257 is subnet 1, universe 1. The four channels from 508 end exactly on 511, the last of
    // the universe, and the entries are deliberately not in channel order.
    encoder.addPixels (content.root(), format (vimor::DisplayColorFormat::rgba), graphics::GammaValue (1.0), 257, { entry (3, 509 - 1), entry (0, 0) });

    const auto frames = sendFrames();
    for (const auto& frame : frames)
    {
        ASSERT_EQ (frame.size(), 2u);
        EXPECT_EQ (frame[0].first, 0);
        EXPECT_EQ (frame[1].first, 257);
    }
    // No picture has come back by the first frame, yet both universes are sent in full, as 512
    // zeros.
    for (const auto& [key, bytes] : frames[0])
        EXPECT_EQ (std::count (bytes.begin(), bytes.end(), 0), 512) << key;

    auto expectedUniverse0 = std::vector<int> (512, 0);
    // At gamma 2.2 the picture's bytes arrive unchanged. The bgra entry reads 170, 60, 50 and then
    // its alpha of 128. Comparing all 512 channels also catches a stray write beyond these eleven.
    const std::vector<int> written { 200, 10, 20, 30, 180, 40, 170, 60, 50, 128, vimor::computeDmxLuminance (quadrants[3].data()) };
    std::copy (written.begin(), written.end(), expectedUniverse0.begin());
    const auto& universe0 = frames[2][0].second;
    EXPECT_EQ (std::vector<int> (universe0.begin(), universe0.end()), expectedUniverse0);

    // Exponent 2.2 / 1.0: within one of the formula, alpha unchanged.
    auto powered = [] (int v) { return (int) std::min (std::pow (v * 0.00390625, 2.2) * 256.0, 255.0); };
    // Worked for 128: 128 / 256 is 0.5, 0.5 to the power 2.2 is about 0.218, and times 256 that
    // truncates to 55.
    const auto& universe257 = frames[2][1].second;
    const std::vector<std::pair<int, int>> checks { { 508, powered (128) }, { 509, powered (128) }, { 510, powered (128) }, { 511, 255 }, { 0, powered (200) }, { 1, powered (10) }, { 2, powered (20) }, { 3, 255 } };
    for (auto [channel, value] : checks)
        EXPECT_NEAR (universe257[(size_t) channel], value, channel == 3 || channel == 511 ? 0 : 1) << channel;
    // Channels 4 to 507 lie between the two entries, 504 in all, and must stay untouched.
    EXPECT_EQ (std::count (universe257.begin() + 4, universe257.begin() + 508, 0), 504);
}

TEST_F (PixelToDmxEncoderGLTest, ALinearMapIsReadBackAtGamma22SoAFixtureAt22SendsItsEncodedValue)
{
    vimor::UniformTexture half;
    half.color.setRGBA (0.5, 0.5, 0.5, 1.0);
    encoder.picture = &half;
    Map content ({ 8, 8 });
    // A gamma of 1.0 makes the map linear. The quadrant test leaves the map's gamma alone and
    // expects its bytes back as they are.
    content.map->rasterizer.quality.gammaValue.setValue (1.0);
    encoder.initialize (nullptr, context.get());
    encoder.addPixels (content.root(), vimor::DisplayColorFormat::getPixelFormat (vimor::DisplayColorFormat::rgb), graphics::GammaValue (2.2), 0, { { 3, 3, 0 } });
    const auto frames = sendFrames();
    // 0.5 to the power 1 / 2.2 is about 0.730, so 186 is expected. Sending the linear value as it
    // stands would give about 127, far outside the tolerance of one.
    const int expected = (int) (255.0 * std::pow (0.5, 1.0 / 2.2));
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR (frames[2][0].second[(size_t) i], expected, 1) << i;
}

TEST_F (PixelToDmxEncoderGLTest, ChannelsOfFarPixelsOfALargeScreenDoNotWrapOntoTheFirstPixel)
{
    // 130 × 130 rgbw: pixel 16384 would sit at channel 65536, 0 in 16 bits.
    makePicture ({ 130, 130 }, [] (int x, int y) {
        // Only pixel 0 differs from the rest, so a far pixel landing on its channels would show up
        // as 200, 100, 50.
        return x == 0 && y == 0 ? std::array<std::uint8_t, 4> { 10, 20, 30, 255 } : std::array<std::uint8_t, 4> { 200, 100, 50, 255 };
    });
    Map content ({ 130, 130 });
    Typed<vimor::ScreenFixtureType> screen ("ScreenFixtureType", content);
    screen->resolution.setSize (130, 130, true);
    screen->color.enableWhiteChannel.setValue (true);
    // White is taken from the same area as the colour, so pixel 0's fourth channel is the
    // luminance of its own colour.
    screen->whiteContent.set (&content.root(), true);
    encoder.initialize (nullptr, context.get());
    // The entries come from the screen type itself, so its channel arithmetic is tested along with
    // the encoder's: 16900 pixels of 4 channels need 67600, more than 16 bits can count.
    screen->encodeFixture ({ 0, 0 }, {}, encoder);
    const auto frames = sendFrames();
    ASSERT_EQ (frames[2].size(), 1u);
    const auto& universe = frames[2][0].second;
    const std::uint8_t first[4] = { 10, 20, 30, 255 };
    EXPECT_EQ (std::vector<int> (universe.begin(), universe.begin() + 4), (std::vector<int> { 10, 20, 30, vimor::computeDmxLuminance (first) }));
    // With four channels a pixel, pixel 1 starts at channel 4. Its red shows that the neighbour
    // was written too, not just the first pixel.
    EXPECT_EQ (universe[4], 200); // pixel 1
}
} // namespace pixelToDmxEncoderGLTest
