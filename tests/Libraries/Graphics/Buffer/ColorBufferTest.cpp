// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor3dBuffer.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

#include <cstring>

namespace colorBufferTest
{
using namespace graphics;
using ComponentType = qel::BufferComponentType;

/** A 2D image over bytes it does not own, implementing only what the interface requires. */
class ExternalImage : public Color2dBuffer
{
    QEL_OBJECT (ExternalImage, Color2dBuffer)

public:
    // The storage is the size of the stride times the height and starts zeroed; taking the
    // absolute value allows a negative stride. Tests may change the geometry fields afterwards,
    // but the bytes do not follow.
    ExternalImage (const PixelFormat& formatToUse, int widthToUse, int heightToUse, int strideToUse)
        : Color2dBuffer (staticMetaClass), format (formatToUse), width (widthToUse), height (heightToUse), stride (strideToUse),
          bytes ((size_t) std::abs (strideToUse) * (size_t) heightToUse)
    {
    }

    const PixelFormat& getPixelFormat() const override { return format; }
    int getWidth() const override { return width; }
    int getHeight() const override { return height; }
    int getLineStride() const override { return stride; }
    const void* lockForReading() const override { return bytes.data(); }
    // Counts its calls so that a test can see the base class's write lock arrive here.
    void* lockForReadWrite() override
    {
        ++readWriteLocks;
        return bytes.data();
    }
    // True only for the pointer the locks hand out, so a caller that passes back another one is
    // noticed. The method is const, which is why its counter is mutable.
    bool unlockForReading (const void* pixels) const override
    {
        ++readUnlocks;
        return pixels == bytes.data();
    }

    PixelFormat format;
    int width, height, stride;
    std::vector<std::uint8_t> bytes;
    int readWriteLocks = 0;
    mutable int readUnlocks = 0;
};

class ColorBufferTestLibrary : public qel::Library
{
public:
    // Registers the class under its name and parent; the class is known to the class system once
    // this library has been added to the top-level one.
    ColorBufferTestLibrary() { qel::declareClass<ExternalImage> (*this, "ExternalImage", "Color2dBuffer"); }
    juce::String getName() const override { return "ColorBufferTests"; }
};

class ColorBuffers : public graphicstest::GraphicsTest
{
protected:
    // This static function hides the one of the base class, so that one has to be called
    // explicitly, and first, before the test library is added.
    static void SetUpTestSuite()
    {
        graphicstest::GraphicsTest::SetUpTestSuite();
        qel::getTopLevelLibrary().addChildLibrary (new ColorBufferTestLibrary());
    }
    // Removes the library by name, so the string must match what getName returns.
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("ColorBufferTests"); }
};

// Three bytes per pixel, the basis of the strides of 12 and 15 below.
PixelFormat rgb8()
{
    return PixelFormat (PixelColorSpace::rgb, 0, PixelSubSampling::none, ComponentType::uint8, PixelCompression::none);
}

// Four bytes per pixel.
PixelFormat rgba8()
{
    return PixelFormat (PixelColorSpace::rgba, 0, PixelSubSampling::none, ComponentType::uint8, PixelCompression::none);
}

TEST_F (ColorBuffers, SizesStridesAndEmptinessFollowTheGeometry)
{
    ExternalImage image (rgba8(), 4, 2, 16);
    // The qualified call bypasses the override and reaches the base class's own computation: 4
    // pixels of 4 bytes give 16.
    EXPECT_EQ (image.Color2dBuffer::getLineStride(), 16);
    EXPECT_EQ (image.getSizeInBytes(), 32u);
    // A negative stride counts by its magnitude, so 16 times 2 rows is still 32.
    image.stride = -16;
    EXPECT_EQ (image.getSizeInBytes(), 32u);
    EXPECT_FALSE (image.isEmpty());
    // Zero width alone makes the image empty, although its stride and bytes are still there.
    image.width = 0;
    EXPECT_TRUE (image.isEmpty());

    // A compressed format gives a size of 0 here even after a real geometry has been set, and so
    // the buffer counts as empty.
    OwnedColor3dBuffer compressed (PixelFormat (PixelColorSpace::rgba, 0, 0, ComponentType::uint8, PixelCompression::s3tcDxt1));
    compressed.setSize (8, 8, 2);
    EXPECT_EQ (compressed.getSizeInBytes(), 0u);
    EXPECT_TRUE (compressed.isEmpty());

    OwnedColor3dBuffer volume;
    // A row takes 4 * 3 = 12 bytes, a slice 12 * 3 = 36 and both slices 72.
    ASSERT_TRUE (volume.allocate (rgb8(), 4, 3, 2));
    EXPECT_EQ (volume.getLineStride(), 12);
    EXPECT_EQ (volume.getSliceStride(), 36);
    EXPECT_EQ (volume.getSizeInBytes(), 72u);
    EXPECT_EQ (volume.pixelBuffer.getSizeInBytes(), 72u);
    // The conversion gives null for a 3D buffer and for null itself, so callers can test the
    // result instead of the argument.
    EXPECT_EQ (Color2dBuffer::asColor2dBuffer (&volume), nullptr);
    EXPECT_EQ (Color2dBuffer::asColor2dBuffer (nullptr), nullptr);
    EXPECT_EQ (Color2dBuffer::asColor2dBuffer (&image), &image);
}

TEST_F (ColorBuffers, WriteLocksDefaultToReadWriteLocks)
{
    ExternalImage image (rgba8(), 2, 2, 8);
    // The class does not override the write lock. The base version has to forward to
    // lockForReadWrite, and the matching unlock ends in unlockForReading.
    auto* pixels = image.lockForWriting();
    EXPECT_EQ (pixels, image.bytes.data());
    EXPECT_EQ (image.readWriteLocks, 1);
    EXPECT_TRUE (image.unlockForWriting (pixels));
    EXPECT_EQ (image.readUnlocks, 1);
}

TEST_F (ColorBuffers, CopyingToALongerStrideLeavesTheRestOfEachRowAlone)
{
    // Source rows of 12 bytes, target rows of 16: the last 4 bytes of each target row stay 0xEE.
    //   source: |rgb rgb rgb rgb|        target: |rgb rgb rgb rgb|EEEE|
    ExternalImage source (rgb8(), 4, 3, 12);
    // The bytes run from 1 to 36, so none equals the 0xEE filler or the zeros of a new image.
    for (size_t i = 0; i < source.bytes.size(); ++i)
        source.bytes[i] = (std::uint8_t) (i + 1);
    ExternalImage target (rgb8(), 4, 3, 16);
    std::fill (target.bytes.begin(), target.bytes.end(), 0xEE);

    // Attached after the fill, so it counts only what the copy reports.
    graphicstest::ChangeCounter counter (target);
    source.copyPixelsTo (target, true);
    EXPECT_EQ (counter.count, 1);
    for (int row = 0; row < 3; ++row)
    {
        // Rows start at different offsets on the two sides: row 1 begins at byte 16 of the target
        // and at byte 12 of the source.
        for (int column = 0; column < 12; ++column)
            EXPECT_EQ (target.bytes[(size_t) (row * 16 + column)], source.bytes[(size_t) (row * 12 + column)]) << row << " " << column;
        for (int column = 12; column < 16; ++column)
            EXPECT_EQ (target.bytes[(size_t) (row * 16 + column)], 0xEE) << row << " " << column;
    }

    // Equal strides copy at once; a taller target takes only the rows the source has.
    ExternalImage tall (rgb8(), 4, 5, 12);
    source.copyPixelsTo (tall, false);
    EXPECT_TRUE (std::equal (source.bytes.begin(), source.bytes.end(), tall.bytes.begin()));
    // Byte 36 is the start of row 3, which the source lacks, so it keeps the zero it was created
    // with.
    EXPECT_EQ (tall.bytes[36], 0);
}

TEST_F (ColorBuffers, OwnedImagesSizeTheirBytesFromTheGeometry)
{
    // Without a stride argument, rows are packed: 5 * 3 = 15 bytes, and 60 for 4 rows.
    OwnedColor2dBuffer image (rgb8(), 5, 4);
    EXPECT_EQ (image.getLineStride(), 15);
    ASSERT_EQ (image.pixelBuffer.getSizeInBytes(), 60u);
    const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
    EXPECT_TRUE (std::all_of (pixels, pixels + 60, [] (std::uint8_t b) { return b == 0; }));
    image.unlockForReading (pixels);
    EXPECT_FALSE (image.isEmpty());

    // An explicit stride is kept, so the row's extra byte counts too: 16 * 4 = 64.
    OwnedColor2dBuffer padded (rgb8(), 5, 4, 16);
    EXPECT_EQ (padded.pixelBuffer.getSizeInBytes(), 64u);

    // Clearing drops both the geometry and the bytes, so the two cannot disagree afterwards.
    image.clear (true);
    EXPECT_TRUE (image.isEmpty());
    EXPECT_EQ (image.getWidth(), 0);
    EXPECT_EQ (image.pixelBuffer.getSizeInBytes(), 0u);

    // A row that does not fit a 32-bit stride leaves the image empty.
    OwnedColor2dBuffer huge;
    // A pixel takes 4 * 8 = 32 bytes, so the row needs 2^28 * 32 = 2^33. Cut to 32 bits that would
    // be 0, which is why the refusal has to come before the stride is narrowed.
    EXPECT_FALSE (huge.allocate (PixelFormat (PixelColorSpace::rgba, 0, 0, ComponentType::float64, 0), 0x10000000, 1));
    EXPECT_TRUE (huge.isEmpty());
    EXPECT_EQ (huge.getWidth(), 0);
}

TEST_F (ColorBuffers, OwnedImagesTakeTheFormatSizeAndPixelsOfAnyImage)
{
    // The stride of 16 leaves 4 padding bytes after the 12 pixel bytes of a row.
    ExternalImage source (rgb8(), 4, 3, 16);
    for (size_t i = 0; i < source.bytes.size(); ++i)
        source.bytes[i] = (std::uint8_t) (255 - i);
    OwnedColor2dBuffer image;
    EXPECT_TRUE (image.canConvertFrom (source));
    EXPECT_FALSE (image.canConvertFrom (OwnedColor3dBuffer()));
    graphicstest::ChangeCounter counter (image);
    image.convertFrom (source);
    // The number of notifications is left open; at least one has to arrive.
    EXPECT_GE (counter.count, 1);
    EXPECT_EQ (image.getLineStride(), 16);
    EXPECT_TRUE (image.getPixelFormat().equals (source.format));
    ASSERT_EQ (image.pixelBuffer.getSizeInBytes(), 48u);
    // Covers all 48 bytes, padding included, because the converted image takes over the source's
    // stride of 16 and is not packed to 12.
    EXPECT_EQ (std::memcmp (image.lockForReading(), source.bytes.data(), 48), 0);
}

/** Records the batches a space posts to its mirror source. */
class BatchRecorder : public qel::MessageProcessor
{
public:
    BatchRecorder() : qel::MessageProcessor ("batches") {}
    // Keeps each call as one entry, so the number of entries is the number of posts, however many
    // messages they hold.
    void postMessages (const std::vector<std::shared_ptr<qel::State>>& messages, qel::MessageOrigin*) override { batches.push_back (messages); }
    std::vector<std::vector<std::shared_ptr<qel::State>>> batches;
};

TEST_F (ColorBuffers, TakingAnotherImageInAMirroredSpacePostsOneBatch)
{
    ExternalImage source (rgba8(), 2, 2, 8);
    qel::ObjectSpace space ("data");
    BatchRecorder mirror;
    // The recorder is in place before the image becomes the root. The single batch expected below
    // therefore also shows that setting the root posts nothing.
    space.setMirrorSource (&mirror);
    auto* image = new OwnedColor2dBuffer (rgb8(), 5, 4);
    space.setRootObject (*image, true);

    image->convertFrom (source);
    // Format, size, stride and bytes change together. Posted apart, they could show the receiver a
    // new width with old pixels.
    ASSERT_EQ (mirror.batches.size(), 1u);
    EXPECT_GE (mirror.batches[0].size(), 1u);
    EXPECT_EQ (image->getWidth(), 2);
    EXPECT_EQ (image->getLineStride(), 8);

    // The recorder is declared after the space and so is destroyed before it. It has to be
    // detached here, while both still exist.
    space.clear();
    space.clearMirrorSource();
}

} // namespace colorBufferTest
