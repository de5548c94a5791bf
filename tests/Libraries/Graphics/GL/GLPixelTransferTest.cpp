// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Graphics/GL/GLPixelTransfer.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

namespace gLPixelTransferTest
{
using namespace graphics;
using Type = qel::BufferComponentType;
using GLPixelTransferTest = graphicstest::GraphicsTest;

// Checks the lookups and sizes worked out for GL pixel transfers: the format, type and internal
// format chosen for a PixelFormat, the bytes and levels of a mipmap chain, and the alignment that
// fits a row stride. The tests work on values alone and make no GL calls of their own. makeFormat
// lets a table row name just a color space and a component type; the flags, second in
// PixelFormat's constructor, come last here because few rows need them.
PixelFormat makeFormat (PixelColorSpace::Value colorSpace, Type::Type componentType, PixelSubSampling::Value subSampling = PixelSubSampling::none,
                        PixelCompression::Value compression = PixelCompression::none, int flags = 0)
{
    return PixelFormat (colorSpace, flags, subSampling, componentType, compression);
}

TEST_F (GLPixelTransferTest, FormatsTypesAndInternalFormats)
{
    struct Case
    {
        PixelFormat format;
        GLenum glFormat, glType;
        GLint internalFormat;
    };
    // The three expected values come from separate functions, so one row can fail in a single
    // column. Types that pack 10, 10, 10 and 2 bits need a four-component format in GL, so even
    // rgb gives GL_RGBA there while its internal format stays GL_RGB10. For argb, GL_BGRA with
    // GL_UNSIGNED_INT_8_8_8_8 puts blue in the highest byte of a 32-bit word, which a
    // little-endian machine stores as A, R, G, B. Compression changes only the internal format.
    const Case cases[] = {
        { makeFormat (PixelColorSpace::grayScale, Type::uint8), GL_RED, GL_UNSIGNED_BYTE, GL_R8 },
        { makeFormat (PixelColorSpace::grayScale, Type::uint16), GL_RED, GL_UNSIGNED_SHORT, GL_R16 },
        { makeFormat (PixelColorSpace::grayScale, Type::float32), GL_RED, GL_FLOAT, GL_R32F },
        { makeFormat (PixelColorSpace::grayScaleAndAlpha, Type::float16), GL_RG, GL_HALF_FLOAT, GL_RG16F },
        { makeFormat (PixelColorSpace::rgb, Type::uint8), GL_RGB, GL_UNSIGNED_BYTE, GL_RGB8 },
        { makeFormat (PixelColorSpace::rgb, Type::int2_10_10_10), GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, GL_RGB10 },
        { makeFormat (PixelColorSpace::bgr, Type::uint2_10_10_10), GL_BGRA, GL_UNSIGNED_INT_10_10_10_2, GL_RGB10 },
        { makeFormat (PixelColorSpace::bgr, Type::uint16), GL_BGR, GL_UNSIGNED_SHORT, GL_RGB16 },
        { makeFormat (PixelColorSpace::rgba, Type::uint8), GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA8 },
        { makeFormat (PixelColorSpace::rgba, Type::int2_10_10_10), GL_RGBA, GL_UNSIGNED_INT_10_10_10_2, GL_RGB10_A2 },
        { makeFormat (PixelColorSpace::rgbx, Type::int32), GL_RGBA, GL_UNSIGNED_INT, GL_RGBA32F },
        { makeFormat (PixelColorSpace::bgra, Type::uint8), GL_BGRA, GL_UNSIGNED_BYTE, GL_RGBA8 },
        { makeFormat (PixelColorSpace::argb, Type::uint8), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, GL_RGBA8 },
        { makeFormat (PixelColorSpace::xrgb, Type::int8), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, GL_RGBA8 },
        { makeFormat (PixelColorSpace::yCoCg, Type::float16), GL_RGBA, GL_HALF_FLOAT, GL_RGBA16F },
        { makeFormat (PixelColorSpace::rgba, Type::float64), GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA32F },
        { makeFormat (PixelColorSpace::rgb, Type::uint8, PixelSubSampling::none, PixelCompression::s3tcDxt1), GL_RGB, GL_UNSIGNED_BYTE, GL_COMPRESSED_RGB_S3TC_DXT1_EXT },
        { makeFormat (PixelColorSpace::rgba, Type::uint8, PixelSubSampling::none, PixelCompression::s3tcDxt1), GL_RGBA, GL_UNSIGNED_BYTE, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT },
        { makeFormat (PixelColorSpace::bgra, Type::uint8, PixelSubSampling::none, PixelCompression::s3tcDxt3), GL_BGRA, GL_UNSIGNED_BYTE, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT },
        { makeFormat (PixelColorSpace::rgba, Type::uint8, PixelSubSampling::none, PixelCompression::s3tcDxt5), GL_RGBA, GL_UNSIGNED_BYTE, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT },
        { makeFormat (PixelColorSpace::yuvItu709, Type::int8, PixelSubSampling::yuyv422), GL_RG, GL_UNSIGNED_BYTE, GL_RGBA8 },
        { makeFormat (PixelColorSpace::yuvItu601, Type::uint8, PixelSubSampling::uyvy422), GL_RG, GL_UNSIGNED_BYTE, GL_RGBA32F },
        { makeFormat (PixelColorSpace::yuvItu601, Type::int8, PixelSubSampling::uyvy422, PixelCompression::none, PixelFormat::packedWithThreeComponents), GL_RGB,
          GL_UNSIGNED_BYTE, GL_RGBA8 },
        { makeFormat (PixelColorSpace::yuvItu2020, Type::uint8, PixelSubSampling::uyvy422rgba), GL_RGBA, GL_UNSIGNED_BYTE, GL_RGBA },
        { makeFormat (PixelColorSpace::yuvItu601FullScale, Type::uint8, PixelSubSampling::none), GL_RGB, GL_UNSIGNED_BYTE, 3 },
        { makeFormat (PixelColorSpace::yuvAItu601Scale64, Type::uint16), 0, GL_UNSIGNED_SHORT, 8 },
        { makeFormat (PixelColorSpace::depth, Type::float32), GL_DEPTH_COMPONENT, GL_FLOAT, GL_DEPTH_COMPONENT32F },
        { makeFormat (PixelColorSpace::depth, Type::int16), GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, GL_DEPTH_COMPONENT16 },
        { makeFormat (PixelColorSpace::depth, Type::int24), GL_DEPTH_COMPONENT, GL_FLOAT, GL_DEPTH_COMPONENT24 },
        { makeFormat (PixelColorSpace::rgb, Type::int24), GL_RGB, GL_UNSIGNED_BYTE, GL_RGB32F },
    };
    // The cases share these three lines, so the format's text is added to tell which one failed.
    for (const auto& c : cases)
    {
        EXPECT_EQ (getGLFormat (c.format), c.glFormat) << c.format.toString();
        EXPECT_EQ (getGLType (c.format), c.glType) << c.format.toString();
        EXPECT_EQ (getGLInternalFormat (c.format), c.internalFormat) << c.format.toString();
    }
}

TEST_F (GLPixelTransferTest, MipmapChainsCountTheirLevels)
{
    const auto rgba = makeFormat (PixelColorSpace::rgba, Type::uint8);
    // Starts at a value that can't be a level count, so a call that left it unwritten would fail
    // the first check.
    int levels = -1;
    // 8 × 2: 64 bytes, then 4 × 1, 2 × 1 and 1 × 1.
    EXPECT_EQ (getMipmappedSizeInBytes2d (rgba, 8, 2, 32, true, &levels), 64 + 16 + 8 + 4);
    // Counts the levels below the base, not the images: four images give 3. A side that has
    // reached 1 stays there while the other is still halved.
    EXPECT_EQ (levels, 3);
    // The given stride counts, padding included: 2 rows of 40 bytes are 80, though the pixels fill
    // only 32 of each. Without mipmaps the level count is set to 0.
    EXPECT_EQ (getMipmappedSizeInBytes2d (rgba, 8, 2, 40, false, &levels), 80);
    EXPECT_EQ (levels, 0);
    // In one dimension there is no stride, so the size follows from the pixels: 8 × 4 = 32 bytes,
    // then half of that down to one pixel of 4 bytes, 60 in all.
    EXPECT_EQ (getMipmappedSizeInBytes1d (rgba, 8, true, &levels), 32 + 16 + 8 + 4);
    EXPECT_EQ (levels, 3);
    // One pixel can't be halved, so asking for mipmaps adds nothing.
    EXPECT_EQ (getMipmappedSizeInBytes1d (rgba, 1, true, &levels), 4);
    EXPECT_EQ (levels, 0);
    // 4 × 2 × 2: then 2 × 1 × 1 and 1 × 1 × 1.
    EXPECT_EQ (getMipmappedSizeInBytes3d (rgba, 4, 2, 2, 16, 32, true, &levels), 64 + 8 + 4);
    EXPECT_EQ (levels, 2);
}

TEST (PixelStoreScope, RowAlignments)
{
    // The result is the largest of 8, 4, 2 and 1 that divides the stride: 12 gives 4, 6 gives 2
    // and 7 gives 1. The sign of a stride doesn't matter, and 0 gives 8 because every number
    // divides it.
    const std::pair<int, int> cases[] = { { 8, 8 }, { 16, 8 }, { 12, 4 }, { 6, 2 }, { 7, 1 }, { -12, 4 }, { 0, 8 } };
    for (auto [stride, alignment] : cases)
        EXPECT_EQ (PixelStoreScope::getRowAlignment (stride), alignment) << stride;
}

} // namespace gLPixelTransferTest
