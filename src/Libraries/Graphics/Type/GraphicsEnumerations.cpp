// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
namespace
{
/** Elements numbered 0, 1, 2... in the order of the names, without labels. */
std::vector<qel::EnumerationElement> numbered (std::initializer_list<const char*> names)
{
    // The position in the list becomes the value, so the names have to follow the order of the
    // class's enum Value. A name inserted in the middle here but not there shifts every later
    // number.
    std::vector<qel::EnumerationElement> elements;
    elements.reserve (names.size());
    // The size is read before the element is added, so the first name gets 0, the second 1 and so
    // on.
    for (const char* name : names)
        elements.push_back ({ name, (int) elements.size(), {} });
    return elements;
}

/** Elements numbered in order, each with its "us-en" label (none when the label is empty). */
std::vector<qel::EnumerationElement> labelled (std::initializer_list<std::pair<const char*, const char*>> entries)
{
    std::vector<qel::EnumerationElement> elements;
    elements.reserve (entries.size());
    for (const auto& [name, label] : entries)
    {
        // The number is the count of elements already stored, as in numbered(), so it has to be
        // taken before the push_back below.
        qel::EnumerationElement element { name, (int) elements.size(), {} };
        // Tests the first character, so the label may be empty but must not be null.
        if (*label != 0)
            element.labels["us-en"] = juce::CharPointer_UTF8 (label);
        // The element is moved from here, so its label has to be set before this step.
        elements.push_back (std::move (element));
    }
    return elements;
}
} // namespace

// Eighteen names, from grayScale 0 to depth 17, in the header's order; toPixelComponents()
// switches on these numbers.
std::vector<qel::EnumerationElement> PixelColorSpace::getElements()
{
    return numbered ({ "grayScale", "grayScaleAndAlpha", "rgb", "bgr", "rgba", "bgra", "argb", "rgbx", "bgrx", "xrgb",
                       "yuvItu601", "yuvItu601FullScale", "yuvItu601Scale64", "yuvAItu601Scale64", "yuvItu709", "yuvItu2020",
                       "yCoCg", "depth" });
}

std::vector<qel::EnumerationElement> PixelSubSampling::getElements()
{
    return numbered ({ "none", "yuv420", "yuyv422", "uyvy422", "uyvy422rgba" });
}

std::vector<qel::EnumerationElement> PixelCompression::getElements()
{
    return labelled ({ { "none", "no compression" }, { "s3tcDxt1", "S3TC DXT1" }, { "s3tcDxt3", "S3TC DXT3" }, { "s3tcDxt5", "S3TC DXT5" } });
}

std::vector<qel::EnumerationElement> TextureWrapMode::getElements()
{
    return numbered ({ "repeat", "mirroredRepeat", "clampToBorder", "clampToEdge" });
}

// Positive comes before negative on each axis, so negativeY is 3. OpenGL numbers its cube-map face
// targets consecutively in this same order.
std::vector<qel::EnumerationElement> CubeFace::getElements()
{
    return labelled ({ { "positiveX", "+X (Right)" },
                       { "negativeX", "-X (Left)" },
                       { "positiveY", "+Y (Top)" },
                       { "negativeY", "-Y (Bottom)" },
                       { "positiveZ", "+Z (Back)" },
                       { "negativeZ", "-Z (Front)" } });
}

std::vector<qel::EnumerationElement> PixelType::getElements()
{
    return labelled ({ { "clamped8Bits", "8bits Clamped" },
                       { "clamped10Bits", "10bits Clamped" },
                       { "clamped16Bits", "16bits Clamped" },
                       { "hdr16Bits", "HDR 16bits" },
                       { "hdr32Bits", "HDR 32bits" } });
}

// These numbers are not interchangeable with those of PixelType: hdr32Bits is 3 here and 4 there.
std::vector<qel::EnumerationElement> DepthPixelType::getElements()
{
    return labelled ({ { "clamped16Bits", "16bits clamped" },
                       { "clamped24Bits", "24bits clamped" },
                       { "clamped32Bits", "32bits clamped" },
                       { "hdr32Bits", "HDR 32bits" } });
}

std::vector<qel::EnumerationElement> PixelComponents::getElements()
{
    return numbered ({ "color", "colorWithAlpha", "grayscale", "grayscaleWithAlpha" });
}

std::vector<qel::EnumerationElement> RenderTargetType::getElements()
{
    return numbered ({ "buffer", "pixel2dBuffer", "pixel2dBufferArray", "cubeMap" });
}

std::vector<qel::EnumerationElement> VerticalSynchronizationInterval::getElements()
{
    return labelled ({ { "active", "" }, { "adaptive", "" }, { "none", "" }, { "half", "" }, { "quarter", "Quarter (experimental)" } });
}

std::vector<qel::EnumerationElement> BufferType::getElements()
{
    return numbered ({ "array", "index", "pixelDownload", "pixelUpload", "transformFeedback", "uniform", "samplerBuffer" });
}

// The numbers are positions in this list, not OpenGL mode constants: triangles is 6 here, whereas
// GL_TRIANGLES is 4, so a value needs translating before a draw call.
std::vector<qel::EnumerationElement> PrimitiveType::getElements()
{
    return numbered ({ "points", "lines", "lineLoop", "lineStrip", "linesAdjacency", "lineStripAdjacency", "triangles",
                       "triangleStrip", "triangleFan", "trianglesAdjacency", "triangleStripAdjacency" });
}

// The number is not a byte size: uint32 has the value 2 but takes 4 bytes per index.
std::vector<qel::EnumerationElement> IndexBufferType::getElements()
{
    return numbered ({ "uint8", "uint16", "uint32" });
}

// Three groups (stream, static, dynamic) of three accesses (draw, read, copy), so a value is 3 *
// group + access: dynamicRead is 3 * 2 + 1 = 7.
std::vector<qel::EnumerationElement> BufferUsage::getElements()
{
    return numbered ({ "streamDraw", "streamRead", "streamCopy", "staticDraw", "staticRead", "staticCopy", "dynamicDraw",
                       "dynamicRead", "dynamicCopy" });
}

// Numbered independently of PrimitiveType although names recur: triangles is 3 here and 6 there.
std::vector<qel::EnumerationElement> GeometryType::getElements()
{
    return numbered ({ "points", "lines", "linesAdjacency", "triangles", "trianglesAdjacency", "volume" });
}

std::vector<qel::EnumerationElement> CullingMode::getElements()
{
    return numbered ({ "none", "back", "front" });
}

std::vector<qel::EnumerationElement> WindingOrder::getElements()
{
    return numbered ({ "counterClockwise", "clockwise" });
}

// In OpenGL, min and max ignore the blending factors, unlike the other three equations.
std::vector<qel::EnumerationElement> BlendingEquation::getElements()
{
    return numbered ({ "add", "subtract", "reverseSubtract", "min", "max" });
}

// From sourceColor (2) each factor is followed by its oneMinus counterpart, up to
// oneMinusConstantAlpha (13). sourceAlphaSaturate (14) has no counterpart, so the source1 pairs
// after it start at odd numbers.
std::vector<qel::EnumerationElement> BlendingFactor::getElements()
{
    return numbered ({ "zero", "one", "sourceColor", "oneMinusSourceColor", "destinationColor", "oneMinusDestinationColor",
                       "sourceAlpha", "oneMinusSourceAlpha", "destinationAlpha", "oneMinusDestinationAlpha", "constantColor",
                       "oneMinusConstantColor", "constantAlpha", "oneMinusConstantAlpha", "sourceAlphaSaturate", "source1Color",
                       "oneMinusSource1Color", "source1Alpha", "oneMinusSource1Alpha" });
}

//==============================================================================
PixelColorSpace::Value toPixelColorSpace (std::int64_t pixelComponents) noexcept
{
    switch (pixelComponents)
    {
        case PixelComponents::colorWithAlpha: return PixelColorSpace::rgba;
        case PixelComponents::grayscale: return PixelColorSpace::grayScale;
        case PixelComponents::grayscaleWithAlpha: return PixelColorSpace::grayScaleAndAlpha;
        // Takes PixelComponents::color as well as unknown numbers.
        default: return PixelColorSpace::rgb;
    }
}

PixelComponents::Value toPixelComponents (std::int64_t colorSpace) noexcept
{
    switch (colorSpace)
    {
        case PixelColorSpace::grayScale: return PixelComponents::grayscale;
        case PixelColorSpace::grayScaleAndAlpha: return PixelComponents::grayscaleWithAlpha;
        // Channel order and YUV variant are dropped here, so a round trip does not restore them:
        // bgr gives color, which toPixelColorSpace() turns into rgb.
        case PixelColorSpace::rgb:
        case PixelColorSpace::bgr:
        case PixelColorSpace::yuvItu601:
        case PixelColorSpace::yuvItu601FullScale:
        case PixelColorSpace::yuvItu601Scale64:
        case PixelColorSpace::yuvItu709:
        case PixelColorSpace::yuvItu2020:
            return PixelComponents::color;
        // Also reached by rgba, bgra, argb, yuvAItu601Scale64 and depth.
        default:
            // The x-padded spaces and yCoCg count as four-component storage.
            return PixelComponents::colorWithAlpha;
    }
}

qel::BufferComponentType::Type toBufferComponentType (std::int64_t pixelType) noexcept
{
    using ComponentType = qel::BufferComponentType;
    switch (pixelType)
    {
        case PixelType::clamped10Bits: return ComponentType::int2_10_10_10;
        case PixelType::clamped16Bits: return ComponentType::int16;
        case PixelType::hdr16Bits: return ComponentType::float16;
        case PixelType::hdr32Bits: return ComponentType::float32;
        // clamped8Bits lands here together with unknown numbers.
        default: return ComponentType::int8;
    }
}

PixelType::Value toPixelType (std::int64_t componentType) noexcept
{
    using ComponentType = qel::BufferComponentType;
    // Undoes toBufferComponentType() for all five pixel types. The reverse trip can lose
    // information: int32 falls to clamped8Bits, which converts back to int8.
    switch (componentType)
    {
        case ComponentType::int16: return PixelType::clamped16Bits;
        case ComponentType::int2_10_10_10: return PixelType::clamped10Bits;
        case ComponentType::float16: return PixelType::hdr16Bits;
        case ComponentType::float32: return PixelType::hdr32Bits;
        default: return PixelType::clamped8Bits;
    }
}

// The parameter is a plain integer, so a value of another enumeration compiles too:
// PixelType::hdr32Bits is 4, matches no case here and gives int24 instead of float32.
qel::BufferComponentType::Type toDepthBufferComponentType (std::int64_t depthPixelType) noexcept
{
    using ComponentType = qel::BufferComponentType;
    switch (depthPixelType)
    {
        case DepthPixelType::clamped16Bits: return ComponentType::int16;
        case DepthPixelType::clamped32Bits: return ComponentType::int32;
        case DepthPixelType::hdr32Bits: return ComponentType::float32;
        // Serves clamped24Bits and unknown numbers. The fallback differs from a
        // default-constructed DepthPixelType, which holds clamped16Bits and gives int16.
        default: return ComponentType::int24;
    }
}

DepthPixelType::Value toDepthPixelType (std::int64_t componentType) noexcept
{
    using ComponentType = qel::BufferComponentType;
    switch (componentType)
    {
        case ComponentType::int16: return DepthPixelType::clamped16Bits;
        case ComponentType::int32: return DepthPixelType::clamped32Bits;
        case ComponentType::float32: return DepthPixelType::hdr32Bits;
        // int24 arrives here, which completes the round trip with toDepthBufferComponentType();
        // unrelated types such as int8 or float16 also end up as 24 bits.
        default: return DepthPixelType::clamped24Bits;
    }
}

} // namespace graphics
