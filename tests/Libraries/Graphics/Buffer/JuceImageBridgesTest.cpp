// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Graphics/Buffer/Color2dBufferRerefenceImage.h"
#include "Libraries/Graphics/Buffer/ImagePreview.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"

#include <memory>

namespace juceImageBridgesTest
{
using JuceImageBridges = graphicstest::GraphicsTest;
using namespace graphics;
using ComponentType = qel::BufferComponentType;

// Subsampling and compression stay at none, so a test states just what it varies.
PixelFormat formatOf (std::int64_t space, int flags = 0, std::int64_t componentType = ComponentType::int8)
{
    return PixelFormat (space, flags, PixelSubSampling::none, componentType, PixelCompression::none);
}

// Gives the raw bytes from the first stored row on, whatever the format's row order.
std::uint8_t* bytesOf (OwnedColor2dBuffer& image)
{
    return static_cast<std::uint8_t*> (image.lockForReadWrite());
}

TEST_F (JuceImageBridges, LoadingRefusesBytesThatDoNotMatchTheGeometry)
{
    // Packed rows of 5 * 3 = 15 bytes, times 4 rows, make the 60 bytes used throughout this test.
    OwnedColor2dBuffer saved (formatOf (PixelColorSpace::rgb), 5, 4);
    auto state = qel::saveObjectToState (saved, false);
    ASSERT_NE (state->findVariable ("pixelBuffer"), nullptr);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    OwnedColor2dBuffer loaded;
    ASSERT_TRUE (qel::loadObjectFromState (loaded, context, state, 1)) << errors;
    EXPECT_EQ (loaded.pixelBuffer.getSizeInBytes(), 60u);
    EXPECT_TRUE (loaded.equals (saved));

    // 59 bytes for a geometry of 60, or a stride shorter than a row of pixels: empty, and a failure.
    const std::vector<std::uint8_t> bytes (59, 7);
    // The saved geometry is left as it is and only the bytes are replaced, so the state still asks
    // for 60 while holding 59.
    auto truncated = std::make_shared<qel::State> (*state);
    truncated->findVariable ("pixelBuffer")->findVariable ("buffer")->setBuffer (59, bytes.data(), true);
    // loaded still holds the image of the load above. The checks that follow show that a refused
    // load empties it and does not leave the old picture.
    EXPECT_FALSE (qel::loadObjectFromState (loaded, context, truncated, 1));
    EXPECT_TRUE (errors.contains ("holds 59 bytes of pixels where its size needs 60")) << errors;
    EXPECT_TRUE (loaded.isEmpty());
    EXPECT_EQ (loaded.getWidth(), 0);
    EXPECT_EQ (loaded.getHeight(), 0);
    EXPECT_EQ (loaded.getLineStride(), 0);
    EXPECT_EQ (loaded.pixelBuffer.getSizeInBytes(), 0u);

    // The context appends to this string, so the first message would otherwise still be in it.
    errors.clear();
    // A row needs 15 bytes but the stride says 1.
    auto shortRows = qel::State::parse (context, "{pixelFormat = {colorSpace = \"rgb\"}, lineStride = 1, width = 5, height = 4}", "test");
    shortRows->findVariable ("pixelFormat")->addVariable ("componentType", std::make_shared<qel::State> ("uint8"));
    auto pixels = std::make_shared<qel::State>();
    pixels->addVariable ("buffer", std::make_shared<qel::State>());
    // 4 bytes are exactly 1 * 4 rows, so the byte count agrees with the stride and only the
    // comparison of stride and row width can refuse this state.
    pixels->findVariable ("buffer")->setBuffer (4, bytes.data(), true);
    shortRows->addVariable ("pixelBuffer", pixels);
    EXPECT_FALSE (qel::loadObjectFromState (loaded, context, shortRows, 1));
    EXPECT_TRUE (errors.contains ("do not fit its line stride")) << errors;
    EXPECT_TRUE (loaded.isEmpty());
}

TEST_F (JuceImageBridges, WrappedJuceImagesKeepJucesLayout)
{
    juce::Image rgb (juce::Image::RGB, 5, 3, true);
    // create hands over a raw pointer that the caller has to delete, or null for an invalid image,
    // as checked below.
    std::unique_ptr<JuceImageColor2dBuffer> wrapped (JuceImageColor2dBuffer::create (rgb));
    ASSERT_NE (wrapped, nullptr);
    // JUCE's RGB format is reported as bgr because the order of the bytes in memory counts, not
    // the format's name.
    EXPECT_EQ (wrapped->getPixelFormat().getColorSpace(), PixelColorSpace::bgr);
    EXPECT_EQ (wrapped->getPixelFormat().getFlags(), PixelFormat::premultipliedAlpha);
    EXPECT_EQ (wrapped->getPixelSize(), 3);
    // Compared with JUCE's own stride and not with 5 * 3 = 15, since JUCE may pad its rows.
    EXPECT_EQ (wrapped->getLineStride(), juce::Image::BitmapData (rgb, juce::Image::BitmapData::readOnly).lineStride);
    EXPECT_EQ (wrapped->getWidth(), 5);
    EXPECT_EQ (wrapped->getSizeInBytes(), (std::uint64_t) wrapped->getLineStride() * 3u);

    std::unique_ptr<JuceImageColor2dBuffer> grey (JuceImageColor2dBuffer::create (juce::Image (juce::Image::SingleChannel, 2, 2, true)));
    EXPECT_EQ (grey->getPixelFormat().getColorSpace(), PixelColorSpace::grayScale);
    EXPECT_EQ (JuceImageColor2dBuffer::create (juce::Image()), nullptr);

    // Writing through the wrapper does not reach other holders of the same pixels.
    const auto shared = rgb;
    // Copies of a juce::Image share their pixels. The lock has to give the wrapper pixels of its
    // own before the write, or the 200 would also appear in shared.
    auto* pixels = static_cast<std::uint8_t*> (wrapped->lockForReadWrite());
    // Byte 0 is the blue component of the first pixel in bgr order.
    pixels[0] = 200;
    wrapped->unlockForReadWrite (pixels);
    EXPECT_EQ (shared.getPixelAt (0, 0).getBlue(), 0);
    EXPECT_EQ (wrapped->getImage().getPixelAt (0, 0).getBlue(), 200);
}

TEST_F (JuceImageBridges, BgraBuffersAreSharedWithJuce)
{
    OwnedColor2dBuffer buffer (formatOf (PixelColorSpace::bgra), 4, 3);
    {
        // The image and its graphics context live in this inner block, so the drawing is finished
        // before the bytes are read.
        auto image = toJuceImage (buffer, juce::Image::ARGB);
        ASSERT_TRUE (image.isValid());
        juce::Graphics g (image);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 4, 3);
    }
    // Nothing copies the drawing back, so finding red here shows that the image worked on the
    // buffer's own memory.
    const auto* pixels = bytesOf (buffer);
    for (int i = 0; i < 12; ++i)
    {
        // Opaque red is 0, 0, 255, 255 in bgra order. The index i * 4 relies on packed rows: 12
        // pixels in 48 bytes.
        EXPECT_EQ (pixels[i * 4 + 0], 0) << i;
        EXPECT_EQ (pixels[i * 4 + 1], 0) << i;
        EXPECT_EQ (pixels[i * 4 + 2], 255) << i;
        EXPECT_EQ (pixels[i * 4 + 3], 255) << i;
    }

    // Asked for a single channel, the image is a copy.
    auto copy = toJuceImage (buffer, juce::Image::SingleChannel);
    ASSERT_TRUE (copy.isValid());
    // Fills the copy completely; the first byte of the buffer must still be the 0 of the red drawn
    // earlier.
    juce::Graphics (copy).fillAll (juce::Colours::blue);
    EXPECT_EQ (bytesOf (buffer)[0], 0);
    EXPECT_FALSE (toJuceImage (*std::make_unique<OwnedColor2dBuffer>(), juce::Image::ARGB).isValid());
}

TEST_F (JuceImageBridges, BottomToTopBuffersShowTheirLastRowFirst)
{
    //   stored row 0: blue   -> JUCE row 1
    //   stored row 1: green  -> JUCE row 0
    OwnedColor2dBuffer buffer (formatOf (PixelColorSpace::bgra, PixelFormat::bottomToTop), 2, 2);
    auto* pixels = bytesOf (buffer);
    // Both colours are written in bgra order, with an alpha of 255.
    const std::uint8_t blue[] = { 255, 0, 0, 255 }, green[] = { 0, 255, 0, 255 };
    for (int x = 0; x < 2; ++x)
    {
        std::memcpy (pixels + x * 4, blue, 4);
        // A row is 2 * 4 = 8 bytes, so offset 8 is the start of stored row 1.
        std::memcpy (pixels + 8 + x * 4, green, 4);
    }
    // The shared image and the copy reach their pixels in different ways, and both have to turn
    // the rows round.
    for (const auto& image : { toJuceImage (buffer, juce::Image::ARGB), copyToJuceImage (buffer) })
    {
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getPixelAt (1, 0).getARGB(), juce::Colour (0, 255, 0).getARGB());
        EXPECT_EQ (image.getPixelAt (0, 1).getARGB(), juce::Colour (0, 0, 255).getARGB());
    }
}

TEST_F (JuceImageBridges, CopiesTurnEveryByteLayoutIntoJucePixels)
{
    // Grey 100 is spread over the three colour bytes and alpha 50 is taken over unchanged. The
    // grey is not scaled by the alpha, which would give about 20.
    OwnedColor2dBuffer greyAlpha (formatOf (PixelColorSpace::grayScaleAndAlpha), 1, 1);
    bytesOf (greyAlpha)[0] = 100;
    bytesOf (greyAlpha)[1] = 50;
    auto image = copyToJuceImage (greyAlpha);
    ASSERT_EQ (image.getFormat(), juce::Image::ARGB);
    // Reads the stored bytes directly, so no colour conversion stands between the copy and the
    // check.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    EXPECT_EQ (data.data[0], 100);
    EXPECT_EQ (data.data[1], 100);
    EXPECT_EQ (data.data[2], 100);
    EXPECT_EQ (data.data[3], 50);

    OwnedColor2dBuffer rgba (formatOf (PixelColorSpace::rgba), 1, 1);
    const std::uint8_t source[] = { 10, 20, 30, 40 };
    std::memcpy (bytesOf (rgba), source, 4);
    auto swapped = copyToJuceImage (rgba);
    const juce::Image::BitmapData swappedData (swapped, juce::Image::BitmapData::readOnly);
    // 10, 20, 30, 40 becomes 30, 20, 10, 40: red and blue change places while green and alpha
    // stay.
    EXPECT_EQ (swappedData.data[0], 30);
    EXPECT_EQ (swappedData.data[1], 20);
    EXPECT_EQ (swappedData.data[2], 10);
    EXPECT_EQ (swappedData.data[3], 40);

    OwnedColor2dBuffer rgb (formatOf (PixelColorSpace::rgb), 2, 1);
    // The second pixel is 4, 5, 6, so a copy that left red and blue in source order would give 6
    // for red.
    std::memcpy (bytesOf (rgb), "\x01\x02\x03\x04\x05\x06", 6);
    auto rgbImage = copyToJuceImage (rgb);
    EXPECT_EQ (rgbImage.getFormat(), juce::Image::RGB);
    EXPECT_EQ (rgbImage.getPixelAt (1, 0).getRed(), 4);
    EXPECT_EQ (rgbImage.getPixelAt (1, 0).getBlue(), 6);

    // Wide components are copied as bytes, never beyond a row of the image.
    OwnedColor2dBuffer wide (formatOf (PixelColorSpace::bgr, 0, ComponentType::uint16), 3, 2);
    // A source row has 3 * 3 * 2 = 18 bytes, twice the 9 bytes of pixels in a row of a 24-bit
    // image. The colours are not checked, only that an image results.
    EXPECT_TRUE (copyToJuceImage (wide).isValid());

    // For argb there is no conversion, and the answer is an invalid image, the same as for an
    // empty buffer.
    EXPECT_FALSE (copyToJuceImage (OwnedColor2dBuffer (formatOf (PixelColorSpace::argb), 2, 2)).isValid());
    EXPECT_FALSE (copyToJuceImage (OwnedColor2dBuffer()).isValid());
}

TEST_F (JuceImageBridges, PreviewsCropToTheCentreThenRescale)
{
    // An invalid result has two meanings: here the image already has the wanted size and there is
    // nothing to do, while below there was no image to start with.
    EXPECT_FALSE (fitImage (juce::Image (juce::Image::RGB, 320, 180, true), 320, 180).isValid());
    EXPECT_FALSE (makePreviewImage (juce::Image()).isValid());

    // A square image keeps rows 219 to 780: its centre band of 562 rows.
    juce::Image square (juce::Image::RGB, 1000, 1000, true);
    // The band to be kept is painted white on black. 1000 * 180 / 320 is 562.5, cut to 562, and
    // (1000 - 562) / 2 = 219 is its first row.
    juce::Graphics g (square);
    g.setColour (juce::Colours::white);
    g.fillRect (0, 219, 1000, 562);
    auto preview = makePreviewImage (square);
    ASSERT_TRUE (preview.isValid());
    EXPECT_EQ (preview.getWidth(), 320);
    EXPECT_EQ (preview.getHeight(), 180);
    // Full brightness in the first and last preview rows shows that no black row from outside the
    // band was blended in.
    EXPECT_EQ (preview.getPixelAt (160, 0).getBrightness(), 1.0f);
    EXPECT_EQ (preview.getPixelAt (160, 179).getBrightness(), 1.0f);

    // 1920 by 1080 already has the ratio of 320 by 180, so the image only has to be scaled.
    auto wide = fitImage (juce::Image (juce::Image::RGB, 1920, 1080, true), 320, 180);
    EXPECT_EQ (wide.getBounds(), juce::Rectangle<int> (320, 180));
}

TEST_F (JuceImageBridges, PreviewsAreStoredAsOwnedImages)
{
    OwnedColor2dBuffer stored;
    // Twice the preview size, so it is scaled down and then stored in JUCE's byte order, bgra.
    ASSERT_TRUE (storePreview (stored, juce::Image (juce::Image::ARGB, 640, 360, true)));
    EXPECT_EQ (stored.getWidth(), 320);
    EXPECT_EQ (stored.getHeight(), 180);
    EXPECT_EQ (stored.getPixelFormat().getColorSpace(), PixelColorSpace::bgra);
    EXPECT_EQ (stored.pixelBuffer.getSizeInBytes(), stored.getSizeInBytes());

    // Already 320 by 180, so no scaled image is made. The format stays rgb, where the way through
    // an ARGB image would have given bgra.
    OwnedColor2dBuffer source (formatOf (PixelColorSpace::rgb), 320, 180);
    OwnedColor2dBuffer same;
    ASSERT_TRUE (storePreview (same, source));
    EXPECT_TRUE (same.getPixelFormat().equals (source.getPixelFormat())); // already a preview: the buffer itself
    EXPECT_FALSE (storePreview (same, juce::Image()));

    // The argument picks the colour space: bgra for true, rgb for false.
    const auto exportFormat = makeTexturePixelFormat (true);
    EXPECT_EQ (exportFormat.toString(), "bgra int8");
    EXPECT_EQ (exportFormat.getFlags(), 5);
    EXPECT_EQ (makeTexturePixelFormat (false).getColorSpace(), PixelColorSpace::rgb);
}

} // namespace juceImageBridgesTest
