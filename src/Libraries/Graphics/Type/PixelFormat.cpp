// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/PixelFormat.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <array>

namespace graphics
{
namespace
{
using ComponentType = qel::BufferComponentType;

// Describes how pixels lie in memory and derives sizes, alpha handling and colour conversion from
// five stored numbers. Component count and component type give the pixel size, which feeds the
// block size and the one-dimensional buffer size; two- and three-dimensional sizes of uncompressed
// images rest on the caller's strides instead. Byte counts are computed in unsigned 64 bits, with
// strides taken by magnitude and negative dimensions as 0. The YUV matrices are built once and
// shared by all formats.
std::uint64_t magnitude (int value) noexcept
{
    // Widening comes before the negation: -2147483648 has no positive counterpart in a 32-bit int,
    // but gives 2147483648 here.
    return value < 0 ? (std::uint64_t) - (std::int64_t) value : (std::uint64_t) value;
}

std::uint64_t nonNegative (int value) noexcept
{
    return value < 0 ? 0u : (std::uint64_t) value;
}

/** Rows R, G and B as coefficients of Y, U, V and the constant, in single precision. */
glm::mat4 fromRows (const std::array<float, 12>& rows)
{
    // Starting from the identity leaves the bottom row at (0, 0, 0, 1), so the constant 1 in the
    // input column comes out as 1. glm indexes by column first, hence the swapped indices below.
    glm::mat4 matrix (1.0f);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            matrix[column][row] = rows[(size_t) (row * 4 + column)];
    return matrix;
}

// The coefficients expect components normalized to 0..1, with neutral chroma at 128 / 255. With
// itu601, Y = 16 / 255 gives R = 0.0731 + 0.8011 - 0.8742, which is about 0, and Y = 235 / 255
// gives about 1. With itu601FullScale, Y = 0 already gives 0, as 1.402 × 0.50196 cancels 0.70375.
struct ColorConversionMatrices
{
    ColorConversionMatrices()
    {
        itu601 = fromRows ({ 1.1644f, 0.0f, 1.596f, -0.8742f, 1.1644f, -0.39176f, -0.81297f, 0.53167f, 1.1644f, 2.0172f, 0.0f, -1.0856f });
        itu601FullScale = fromRows ({ 1.0f, 0.0f, 1.402f, -0.70375f, 1.0f, -0.34414f, -0.71414f, 0.53121f, 1.0f, 1.772f, 0.0f, -0.88947f });
        itu709 = fromRows ({ 1.1644f, 0.0f, 1.7927f, -0.97295f, 1.1644f, -0.21325f, -0.53291f, 0.30148f, 1.1644f, 2.1124f, 0.0f, -1.1334f });
        itu2020 = fromRows ({ 1.16438f, 0.0f, 1.67867f, -0.91569f, 1.16438f, -0.18733f, -0.65042f, 0.34746f, 1.16438f, 2.14177f, 0.0f, -1.14815f });

        // Y, U and V are scaled by 64 before the ITU-R 601 coefficients; the constants stay.
        glm::mat4 scale (64.0f);
        // The fourth column holds the constants. Left at 64, this entry would turn the -0.8742 of
        // the red row into about -55.9.
        scale[3][3] = 1.0f;
        itu601Scale64 = itu601 * scale;
    }

    glm::mat4 itu601, itu601FullScale, itu709, itu2020, itu601Scale64;
};

const ColorConversionMatrices& getColorConversionMatrices()
{
    // Built on the first call and constant from then on; initialization of a local static runs
    // once even when several threads arrive together.
    static const ColorConversionMatrices matrices;
    return matrices;
}

juce::String identifierOf (const qel::Enumeration& value)
{
    return value.toString();
}
} // namespace

void PixelFormat::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PixelFormat::colorSpace, "PixelColorSpace", "colorSpace");
    c.variable (&PixelFormat::flags, "Integer", "flags");
    c.variable (&PixelFormat::subSampling, "PixelSubSampling", "subSampling");
    c.variable (&PixelFormat::componentType, "BufferComponentType", "componentType");
    c.variable (&PixelFormat::compression, "PixelCompression", "compression");
}

PixelFormat::PixelFormat (std::int64_t colorSpaceValue, int flagsValue, std::int64_t subSamplingValue, std::int64_t componentTypeValue, std::int64_t compressionValue)
    : Object (staticMetaClass), flags (flagsValue), componentType (componentTypeValue)
{
    colorSpace.setValue (colorSpaceValue);
    subSampling.setValue (subSamplingValue);
    compression.setValue (compressionValue);
    qel::parentDeclaredMembers (*this);
    // Comes last, so that the setters above do not count as changes of a new format.
    setNumChanges (0);
}

// Passes on the five numbers only and runs the full constructor, so the copy starts with its own
// members and a change count of 0.
PixelFormat::PixelFormat (const PixelFormat& other)
    : PixelFormat (other.getColorSpace(), other.getFlags(), other.getSubSampling(), other.getComponentType(), other.getCompression())
{
}

void PixelFormat::setFormat (const PixelFormat& other)
{
    if (&other == this)
        return;
    // The members are written one after another, so code that reacts to one of these changes can
    // see a mix of the old and the new format.
    colorSpace.setValue (other.getColorSpace());
    flags.setValue (other.getFlags(), true);
    subSampling.setValue (other.getSubSampling());
    componentType.setValue (other.getComponentType());
    compression.setValue (other.getCompression());
}

void PixelFormat::setFlags (int mask, bool enable)
{
    // With flags 5 (premultipliedAlpha and bottomToTop), clearing mask 4 leaves 1, and setting
    // mask 8 gives 13. Bits outside the mask keep their state.
    flags.setValue (enable ? (getFlags() | mask) : (getFlags() & ~mask), true);
}

unsigned int PixelFormat::getNumPixelComponents() const noexcept
{
    switch (getColorSpace())
    {
        case PixelColorSpace::grayScale:
        case PixelColorSpace::depth:
            return 1;
        case PixelColorSpace::grayScaleAndAlpha:
            return 2;
        case PixelColorSpace::rgb:
        case PixelColorSpace::bgr:
        case PixelColorSpace::yuvItu601:
        case PixelColorSpace::yuvItu601FullScale:
        case PixelColorSpace::yuvItu601Scale64:
        case PixelColorSpace::yuvItu709:
        case PixelColorSpace::yuvItu2020:
        {
            // 4:2:2 pixels carry luma and one chroma component, unless flagged to keep three.
            const auto sampling = getSubSampling();
            // Only these two samplings reduce the count; with any other, the spaces of this group
            // keep three. A uint8 yuyv422 pixel thus takes 2 bytes, or 3 with
            // packedWithThreeComponents.
            const bool packed = sampling == PixelSubSampling::yuyv422 || sampling == PixelSubSampling::uyvy422;
            return packed && ! hasFlag (packedWithThreeComponents) ? 2 : 3;
        }
        case PixelColorSpace::rgba:
        case PixelColorSpace::bgra:
        case PixelColorSpace::argb:
        case PixelColorSpace::rgbx:
        case PixelColorSpace::bgrx:
        case PixelColorSpace::xrgb:
        case PixelColorSpace::yuvAItu601Scale64:
        case PixelColorSpace::yCoCg:
            // Counts what is stored, not what is used: the x in rgbx, bgrx and xrgb takes up room
            // although hasAlpha is false for them.
            return 4;
        default:
            return 0;
    }
}

std::uint64_t PixelFormat::getPixelSize() const noexcept
{
    const auto type = getComponentType();
    const auto componentSize = (std::uint64_t) qel::getComponentTypeSize (type);
    // One element of these types already holds the whole pixel, so multiplying by the component
    // count would make an rgba pixel four times too large.
    if (type == ComponentType::int2_10_10_10 || type == ComponentType::uint2_10_10_10)
        return componentSize;
    return getNumPixelComponents() * componentSize;
}

unsigned int PixelFormat::getBlockWidth() const noexcept
{
    switch (getCompression())
    {
        case PixelCompression::s3tcDxt1:
        case PixelCompression::s3tcDxt3:
        case PixelCompression::s3tcDxt5:
            return 4;
        default:
            return 1;
    }
}

unsigned int PixelFormat::getBlockHeight() const noexcept
{
    // The blocks are square. A format with oblong blocks would need its own switch here.
    return getBlockWidth();
}

std::uint64_t PixelFormat::getBytesPerBlock() const noexcept
{
    switch (getCompression())
    {
        // An uncompressed block is a single pixel, since getBlockWidth and getBlockHeight give 1.
        case PixelCompression::none: return getPixelSize();
        case PixelCompression::s3tcDxt1: return 8;
        case PixelCompression::s3tcDxt3:
        case PixelCompression::s3tcDxt5:
            return 16;
        default: return 1;
    }
}

std::uint64_t PixelFormat::getSizeInBytes1d (int width) const noexcept
{
    return isCompressed() ? 0 : nonNegative (width) * getPixelSize();
}

std::uint64_t PixelFormat::getSizeInBytes2d (int width, int height, int lineStride) const noexcept
{
    // The width plays no part here: the stride already covers the row with its padding, and its
    // sign only tells the direction of the rows.
    if (! isCompressed())
        return nonNegative (height) * magnitude (lineStride);

    const std::uint64_t blockWidth = getBlockWidth(), blockHeight = getBlockHeight();
    // Rounds up, as a partly covered block is stored whole. A 10 × 5 image in s3tcDxt1 takes (10 +
    // 3) / 4 = 3 blocks across and (5 + 3) / 4 = 2 down, so 8 × 3 × 2 = 48 bytes. A width of 0
    // gives 3 / 4 = 0 blocks.
    const auto blocksAcross = (nonNegative (width) + blockWidth - 1) / blockWidth;
    const auto blocksDown = (nonNegative (height) + blockHeight - 1) / blockHeight;
    return getBytesPerBlock() * blocksAcross * blocksDown;
}

std::uint64_t PixelFormat::getSizeInBytes3d (int, int, int depth, int, int sliceStride) const noexcept
{
    // The slice stride alone gives the bytes per slice, so width, height and line stride are
    // ignored.
    return isCompressed() ? 0 : nonNegative (depth) * magnitude (sliceStride);
}

bool PixelFormat::hasAlpha() const noexcept
{
    switch (getColorSpace())
    {
        case PixelColorSpace::grayScaleAndAlpha:
        case PixelColorSpace::rgba:
        case PixelColorSpace::bgra:
        case PixelColorSpace::argb:
        case PixelColorSpace::yuvAItu601Scale64:
        case PixelColorSpace::yCoCg:
            return true;
        default:
            return false;
    }
}

double PixelFormat::getAlphaScale() const noexcept
{
    // The fourth column of the conversion matrix serves the constants, so the factor for alpha has
    // to be given separately.
    return getColorSpace() == PixelColorSpace::yuvAItu601Scale64 ? 64.0 : 1.0;
}

glm::mat4 PixelFormat::getColorConversionMatrix() const
{
    const auto& matrices = getColorConversionMatrices();
    switch (getColorSpace())
    {
        case PixelColorSpace::yuvItu601: return matrices.itu601;
        case PixelColorSpace::yuvItu601FullScale: return matrices.itu601FullScale;
        case PixelColorSpace::yuvItu601Scale64:
        case PixelColorSpace::yuvAItu601Scale64:
            // Both spaces encode colour alike; they differ in the alpha component, which
            // getAlphaScale covers.
            return matrices.itu601Scale64;
        case PixelColorSpace::yuvItu709: return matrices.itu709;
        case PixelColorSpace::yuvItu2020: return matrices.itu2020;
        default: return glm::mat4 (1.0f);
    }
}

juce::String PixelFormat::getFlagsText() const
{
    const char letters[] = { 'M', 'I', 'V', 'P', 'S' };
    juce::String text;
    // Letter number bit stands for the value 1 << bit, so the order of letters must follow the
    // Flag values: flags 5 gives "M.V..". Higher bits are not shown.
    for (int bit = 0; bit < 5; ++bit)
        text << juce::String::charToString ((getFlags() & (1 << bit)) != 0 ? letters[bit] : '.');
    return text;
}

void PixelFormat::describe (qel::OwnedVector<qel::Property>& properties) const
{
    properties.reserve (properties.size() + 6);
    const auto add = [&properties] (const juce::String& name, const juce::String& value) { properties.append (new qel::Property (name, value), true); };

    add ("Color space", identifierOf (colorSpace));
    // Subsampling and component type are listed only for uncompressed formats; for compressed ones
    // the block data takes their place.
    if (isCompressed())
    {
        add ("Compression", identifierOf (compression));
        add ("Block size", juce::String (getBlockWidth()) + " x " + juce::String (getBlockHeight()));
        add ("Bytes per block", juce::String (getBytesPerBlock()));
    }
    else
    {
        add ("Subsampling", identifierOf (subSampling));
        add ("Components type", identifierOf (componentType));
        add ("Bytes per pixel", juce::String (getPixelSize()));
    }
    add ("Flags", getFlagsText());
}

bool PixelFormat::equals (const qel::Object& other) const
{
    const auto* format = dynamic_cast<const PixelFormat*> (&other);
    if (format == nullptr)
        return false;
    // Compares the numbers, each cut to 32 bits, and not their texts.
    return (std::int32_t) getColorSpace() == (std::int32_t) format->getColorSpace() && (std::int32_t) getSubSampling() == (std::int32_t) format->getSubSampling() && getFlags() == format->getFlags() && (std::int32_t) getComponentType() == (std::int32_t) format->getComponentType() && (std::int32_t) getCompression() == (std::int32_t) format->getCompression();
}

juce::String PixelFormat::toString() const
{
    // Flags and subsampling are left out, so two formats that equals tells apart can have the same
    // text.
    auto text = identifierOf (colorSpace) + " " + identifierOf (componentType);
    if (isCompressed())
        text << " (" << identifierOf (compression) << ")";
    return text;
}

} // namespace graphics
