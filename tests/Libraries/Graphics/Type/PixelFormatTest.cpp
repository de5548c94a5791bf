// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../GraphicsTestSupport.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

#include <glm/mat4x4.hpp>

namespace pixelFormatTest
{
using PixelFormats = graphicstest::GraphicsTest;
using graphics::PixelColorSpace;
using graphics::PixelCompression;
using graphics::PixelFormat;
using graphics::PixelSubSampling;
using ComponentType = qel::BufferComponentType;

// Checks the pixel format type against expected values for component counts, byte sizes, alpha,
// texts, descriptions and colour conversion matrices. The tests build their subjects through one
// helper, which puts colour space and component type first and lets compression, flags and
// subsampling default to none or zero. Plain integers are accepted, so values outside the known
// enumerations can be tested too. The expected matrices are computed here from luma coefficients
// rather than copied from the class, and are then compared element by element within a tolerance.
PixelFormat format (std::int64_t space, std::int64_t componentType, std::int64_t compression = PixelCompression::none, int flags = 0,
                    std::int64_t subSampling = PixelSubSampling::none)
{
    // The constructor wants flags and subsampling before the component type and compression. The
    // arguments are all integers, so a swapped pair would still compile and merely build another
    // format.
    return PixelFormat (space, flags, subSampling, componentType, compression);
}

TEST_F (PixelFormats, ComponentsPixelSizesAndBlocks)
{
    // One format with its expected layout. The field block serves for both width and height,
    // because the blocks tested here are square.
    struct Row
    {
        PixelFormat format;
        unsigned int components;
        std::uint64_t pixelSize;
        unsigned int block;
        std::uint64_t bytesPerBlock;
    };
    // Pixel size is normally components times component size: rgb with int24 gives 3 * 3 = 9
    // bytes, rgbx with float64 gives 4 * 8 = 32. Packed uint2_10_10_10 holds three components in 4
    // bytes. Interleaved 4:2:2 counts as 2 components per pixel, but flag value 8 brings it back
    // to 3. Unknown values do not fail: space 18 has no components and size 0, component type 12
    // keeps 4 components but has size 0, and compression 7 gives blocks of 1 x 1 with 1 byte.
    const Row rows[] = {
        { format (PixelColorSpace::rgba, ComponentType::uint8), 4, 4, 1, 4 },
        { format (PixelColorSpace::rgb, ComponentType::uint2_10_10_10), 3, 4, 1, 4 },
        { format (PixelColorSpace::yuvItu709, ComponentType::uint8, PixelCompression::none, 0, PixelSubSampling::yuyv422), 2, 2, 1, 2 },
        { format (PixelColorSpace::yuvItu709, ComponentType::uint8, PixelCompression::none, 8, PixelSubSampling::yuyv422), 3, 3, 1, 3 },
        { format (PixelColorSpace::yuvItu709, ComponentType::uint8, PixelCompression::none, 0, PixelSubSampling::yuv420), 3, 3, 1, 3 },
        { format (PixelColorSpace::bgr, ComponentType::uint8, PixelCompression::none, 0, PixelSubSampling::uyvy422), 2, 2, 1, 2 },
        { format (PixelColorSpace::depth, ComponentType::float32), 1, 4, 1, 4 },
        { format (PixelColorSpace::grayScaleAndAlpha, ComponentType::int16), 2, 4, 1, 4 },
        { format (PixelColorSpace::yCoCg, ComponentType::uint8), 4, 4, 1, 4 },
        { format (PixelColorSpace::rgbx, ComponentType::float64), 4, 32, 1, 32 },
        { format (PixelColorSpace::rgb, ComponentType::int24), 3, 9, 1, 9 },
        { format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::s3tcDxt1), 4, 4, 4, 8 },
        { format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::s3tcDxt5), 4, 4, 4, 16 },
        { format (18, ComponentType::uint8), 0, 0, 1, 0 },
        { format (PixelColorSpace::rgba, 12), 4, 0, 1, 0 },
        { format (PixelColorSpace::rgba, ComponentType::uint8, 7), 4, 4, 1, 1 },
    };
    // The row index is added to each failure message, since the compared numbers alone would not
    // tell which format failed.
    for (size_t i = 0; i < std::size (rows); ++i)
    {
        const auto& row = rows[i];
        EXPECT_EQ (row.format.getNumPixelComponents(), row.components) << i;
        EXPECT_EQ (row.format.getPixelSize(), row.pixelSize) << i;
        EXPECT_EQ (row.format.getBlockWidth(), row.block) << i;
        EXPECT_EQ (row.format.getBlockHeight(), row.block) << i;
        EXPECT_EQ (row.format.getBytesPerBlock(), row.bytesPerBlock) << i;
    }
}

TEST_F (PixelFormats, SizesCountStridesByMagnitudeAndCompressedImagesByBlocks)
{
    const auto rgba = format (PixelColorSpace::rgba, ComponentType::uint8);
    // A stride of 7680 bytes is exactly 1920 pixels of 4 bytes, and the size is that stride times
    // 1080 rows.
    EXPECT_EQ (rgba.getSizeInBytes2d (1920, 1080, 7680), 1080u * 7680u);
    // A negative stride describes rows stored in reverse order. It takes up the same memory, so
    // its sign must not reach the size.
    EXPECT_EQ (rgba.getSizeInBytes2d (1920, 1080, -7680), 1080u * 7680u);
    EXPECT_EQ (rgba.getSizeInBytes1d (16), 64u);
    // Three slices of 64 bytes each, where one slice is 4 rows of 16 bytes. The negative slice
    // stride counts by its magnitude as well.
    EXPECT_EQ (rgba.getSizeInBytes3d (4, 4, 3, 16, -64), 192u);
    // Negative extents give an empty image. Multiplying them unchecked could instead produce a
    // positive size or wrap to a huge unsigned one.
    EXPECT_EQ (rgba.getSizeInBytes2d (-5, -2, 16), 0u);

    const auto dxt1 = format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::s3tcDxt1);
    // Ten pixels need three blocks of four, so partly covered blocks count in full: 3 * 3 blocks *
    // 8 bytes = 72. With the 16-byte blocks of s3tcDxt5 the same image takes 144.
    EXPECT_EQ (dxt1.getSizeInBytes2d (10, 10, 0), 72u);
    // The stride plays no part for compressed images; 0 and 12345 give the same result.
    EXPECT_EQ (dxt1.getSizeInBytes2d (10, 10, 12345), 72u);
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::s3tcDxt5).getSizeInBytes2d (10, 10, 40), 144u);
    // Compressed sizes exist for two dimensions only; the one- and three-dimensional queries
    // answer 0.
    EXPECT_EQ (dxt1.getSizeInBytes1d (10), 0u);
    EXPECT_EQ (dxt1.getSizeInBytes3d (10, 10, 10, 40, 400), 0u);

    // The largest 32-bit geometry still fits the 64-bit size.
    EXPECT_EQ (rgba.getSizeInBytes2d (0x7fffffff, 0x7fffffff, -0x7fffffff - 1), 0x7fffffffull * 0x80000000ull);
}

TEST_F (PixelFormats, AlphaAndItsScale)
{
    // yCoCg belongs here although its name shows no alpha; it is also counted with four
    // components.
    const std::int64_t withAlpha[] = { PixelColorSpace::grayScaleAndAlpha, PixelColorSpace::rgba, PixelColorSpace::bgra, PixelColorSpace::argb, PixelColorSpace::yuvAItu601Scale64, PixelColorSpace::yCoCg };
    // The range deliberately includes the unknown value 18, which must report no alpha and a scale
    // of 1.
    for (std::int64_t space = -1; space <= 18; ++space)
    {
        const bool expected = std::find (std::begin (withAlpha), std::end (withAlpha), space) != std::end (withAlpha);
        EXPECT_EQ (format (space, ComponentType::uint8).hasAlpha(), expected) << space;
        // The scale is also asked of spaces without alpha, which answer 1, so callers can divide
        // by it without checking hasAlpha first.
        EXPECT_EQ (format (space, ComponentType::uint8).getAlphaScale(), space == PixelColorSpace::yuvAItu601Scale64 ? 64.0 : 1.0) << space;
    }
}

TEST_F (PixelFormats, TextsShowSpaceTypeCompressionAndFlagLetters)
{
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8).toString(), "rgba uint8");
    // The compression is added in brackets only when there is one.
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::s3tcDxt1).toString(), "rgba uint8 (s3tcDxt1)");
    EXPECT_EQ (format (18, ComponentType::uint8).toString(), "18 uint8"); // the framework writes an unknown value as its number

    // 5 is 1 + 4, which sets the first and third of the five flag letters; each unset flag shows
    // as a dot, so the text keeps its length.
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::none, 5).getFlagsText(), "M.V..");
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8).getFlagsText(), ".....");
    // 31 sets all five letters. The extra bit 64 has no letter and is left out of the text.
    EXPECT_EQ (format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::none, 31 | 64).getFlagsText(), "MIVPS");

    // Flags do not show in the text but make formats differ.
    const auto plain = format (PixelColorSpace::bgra, ComponentType::uint8);
    auto flagged = format (PixelColorSpace::bgra, ComponentType::uint8);
    graphicstest::ChangeCounter counter (flagged);
    // Two flags change in one call, so listeners hear of it once. The values are 1 for
    // premultipliedAlpha and 4 for bottomToTop, 5 together.
    flagged.setFlags (PixelFormat::bottomToTop | PixelFormat::premultipliedAlpha, true);
    EXPECT_EQ (flagged.getFlags(), 5);
    EXPECT_EQ (counter.count, 1);
    // The flag is already set, so nothing changes and no notification follows.
    flagged.setFlags (PixelFormat::bottomToTop, true);
    EXPECT_EQ (counter.count, 1);
    // Clearing one flag must leave the other standing: 5 without 1 is 4.
    flagged.setFlags (PixelFormat::premultipliedAlpha, false);
    EXPECT_EQ (flagged.getFlags(), 4);
    EXPECT_EQ (flagged.toString(), plain.toString());
    EXPECT_FALSE (flagged.equals (plain));
    EXPECT_TRUE (format (PixelColorSpace::bgra, ComponentType::uint8).equals (plain));
}

// Turns the properties a format describes into plain name and value pairs, so that a whole list
// can be compared at once.
std::vector<std::pair<juce::String, juce::String>> describe (const PixelFormat& pixelFormat)
{
    qel::OwnedVector<qel::Property> properties;
    // This entry is there before the call, so a description that cleared the list instead of
    // appending would be noticed.
    properties.append (new qel::Property ("Name", "kept"), false);
    pixelFormat.describe (properties);
    std::vector<std::pair<juce::String, juce::String>> entries;
    for (int i = 0; i < properties.size(); ++i)
        entries.emplace_back (properties[i]->name.getValue(), properties[i]->value.getValue());
    return entries;
}

TEST_F (PixelFormats, DescriptionsListFiveEntriesAfterWhatWasThere)
{
    using Entries = std::vector<std::pair<juce::String, juce::String>>;
    // An uncompressed format lists subsampling, component type and bytes per pixel. Flag value 4
    // appears as the third letter.
    EXPECT_EQ (describe (format (PixelColorSpace::rgba, ComponentType::uint8, PixelCompression::none, 4)),
               (Entries { { "Name", "kept" }, { "Color space", "rgba" }, { "Subsampling", "none" }, { "Components type", "uint8" }, { "Bytes per pixel", "4" }, { "Flags", "..V.." } }));
    // A compressed format replaces those three by compression, block size and bytes per block, so
    // the count stays at five besides the entry that was there.
    EXPECT_EQ (describe (format (PixelColorSpace::rgb, ComponentType::uint8, PixelCompression::s3tcDxt3)),
               (Entries { { "Name", "kept" }, { "Color space", "rgb" }, { "Compression", "s3tcDxt3" }, { "Block size", "4 x 4" }, { "Bytes per block", "16" }, { "Flags", "....." } }));
}

/** The matrix taking normalised (Y, U, V, 1) to (R, G, B, 1) for luma coefficients kr and kb: in
    limited range, Y from 16 to 235 and U, V from 16 to 240 around 128 of 255; in full range, Y from
    0 to 1 and U, V around 128 of 255. */
glm::mat4 derivedMatrix (double kr, double kb, bool limited)
{
    // The three luma weights add up to 1, so green follows from the other two: 1 - 0.299 - 0.114 =
    // 0.587 for BT.601.
    const double kg = 1.0 - kr - kb;
    // Limited-range luma spans 235 - 16 = 219 steps and is stretched to the full 255, a factor of
    // about 1.1644.
    const double yScale = limited ? 255.0 / 219.0 : 1.0;
    // Limited-range chroma spans 240 - 16 = 224 steps, which gives about 1.1384.
    const double cScale = limited ? 255.0 / 224.0 : 1.0;
    const double yOffset = limited ? 16.0 / 255.0 : 0.0;
    const double cOffset = 128.0 / 255.0;

    // V carries red minus luma, scaled to a unit range by 2 * (1 - kr). For BT.601 in limited
    // range the factor is 1.1384 * 1.402, about 1.596.
    const double rv = cScale * 2.0 * (1.0 - kr);
    // Green has no chroma channel of its own. Solving the luma sum for it leaves the red and blue
    // differences, weighted by kr / kg and kb / kg, with negative sign.
    const double gu = -cScale * 2.0 * (1.0 - kb) * kb / kg;
    const double gv = -cScale * 2.0 * (1.0 - kr) * kr / kg;
    const double bu = cScale * 2.0 * (1.0 - kb);
    // One row per output channel R, G, B and one column per input Y, U, V. Red ignores U and blue
    // ignores V.
    const double rows[3][3] = { { yScale, 0.0, rv }, { yScale, gu, gv }, { yScale, bu, 0.0 } };

    glm::mat4 matrix (1.0f);
    for (int row = 0; row < 3; ++row)
    {
        // glm indexes by column first, so the indexes are swapped against the row-wise table
        // above.
        for (int column = 0; column < 3; ++column)
            matrix[column][row] = (float) rows[row][column];
        // The fourth column takes the input offsets off after they went through the coefficients.
        // Red of limited BT.601 gets -1.1644 * 16 / 255 - 1.596 * 128 / 255, about -0.8742.
        matrix[3][row] = (float) (-rows[row][0] * yOffset - (rows[row][1] + rows[row][2]) * cOffset);
    }
    return matrix;
}

void expectNear (const glm::mat4& actual, const glm::mat4& expected, const char* label)
{
    // The tolerance of 1e-3 leaves room for coefficients rounded to four decimals, such as 1.1644.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            EXPECT_NEAR (actual[column][row], expected[column][row], 1e-3) << label << " row " << row << " column " << column;
}

TEST_F (PixelFormats, ColorMatricesAgreeWithTheStandardsLumaCoefficients)
{
    const auto matrixOf = [] (std::int64_t space) { return format (space, ComponentType::uint8).getColorConversionMatrix(); };
    expectNear (matrixOf (PixelColorSpace::yuvItu601), derivedMatrix (0.299, 0.114, true), "BT.601");
    expectNear (matrixOf (PixelColorSpace::yuvItu601FullScale), derivedMatrix (0.299, 0.114, false), "BT.601 full range");
    expectNear (matrixOf (PixelColorSpace::yuvItu709), derivedMatrix (0.2126, 0.0722, true), "BT.709");
    expectNear (matrixOf (PixelColorSpace::yuvItu2020), derivedMatrix (0.2627, 0.0593, true), "BT.2020");

    // The constructor puts 64 on the whole diagonal. The last element goes back to 1 so that the
    // offsets in the fourth column are not scaled.
    glm::mat4 scale64 (64.0f);
    scale64[3][3] = 1.0f;
    // With the scale on the right it acts on the Y, U, V input first, so only the first three
    // columns grow by 64.
    const auto scaled = derivedMatrix (0.299, 0.114, true) * scale64;
    for (auto space : { PixelColorSpace::yuvItu601Scale64, PixelColorSpace::yuvAItu601Scale64 })
    {
        const auto matrix = matrixOf (space);
        // The rounding error of the coefficients grows by 64 with them, hence the wider tolerance.
        for (int column = 0; column < 4; ++column)
            for (int row = 0; row < 4; ++row)
                EXPECT_NEAR (matrix[column][row], scaled[column][row], 64e-3) << space;
        EXPECT_EQ (matrix[0][0], 1.1644f * 64.0f); // the standard coefficients, scaled in single precision
        EXPECT_EQ (matrix[3][0], -0.8742f);
    }

    // Spaces without a YUV matrix give the identity, and so do yCoCg and the unknown value 18. The
    // cast gives the list a single element type.
    for (auto space : { PixelColorSpace::rgb, PixelColorSpace::yCoCg, PixelColorSpace::depth, (PixelColorSpace::Value) 18 })
        EXPECT_EQ (matrixOf (space), glm::mat4 (1.0f)) << space;
}

} // namespace pixelFormatTest
