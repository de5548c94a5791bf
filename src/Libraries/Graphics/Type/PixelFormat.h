// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/BufferLayout.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

#include <glm/fwd.hpp>

#include <cstdint>

namespace qel
{
class Property;
template <class T>
class OwnedVector;
} // namespace qel

namespace graphics
{
/**
    How the pixels of an image lie in memory: the colour space the components encode, the type of
    one component, chroma subsampling, block compression and layout flags. Row 0 is the first row
    in memory; the flag bottomToTop says it is the bottom row.

    @code
    graphics::PixelFormat format (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none,
                                  qel::BufferComponentType::uint8, graphics::PixelCompression::none);
    format.getPixelSize();                              // 4
    format.getSizeInBytes2d (1920, 1080, -7680);        // 1080 × 7680
    format.toString();                                  // "rgba uint8"
    @endcode
*/
class PixelFormat : public qel::Object
{
    QEL_OBJECT (PixelFormat, qel::Object)

public:
    /** Layout flags, the bits of flags. */
    enum Flag : int
    {
        premultipliedAlpha = 1,        ///< "M": colours are premultiplied by alpha
        interlaced = 2,                ///< "I": carried and shown only
        bottomToTop = 4,               ///< "V": row 0 is the bottom row
        packedWithThreeComponents = 8, ///< "P": 4:2:2 three-component spaces keep three components
        encoderSpecific = 16           ///< "S": set by pixel encoders, carried and shown only
    };

    /** Declares colorSpace, flags, subSampling, componentType and compression. */
    static void declareVariables (qel::DeclarationContext& c);

    /** grayScale, no flags, no subsampling, int8, no compression. */
    PixelFormat() : PixelFormat (0, 0, 0, 0, 0) {}
    /** The five members, as numbers. */
    PixelFormat (std::int64_t colorSpace, int flags, std::int64_t subSampling, std::int64_t componentType, std::int64_t compression);
    /** A copy of the other's members. */
    PixelFormat (const PixelFormat& other);

    /** The colour space's number. */
    std::int64_t getColorSpace() const noexcept { return colorSpace.getValue(); }
    /** The flags. */
    int getFlags() const noexcept { return flags.getValue(); }
    /** The subsampling's number. */
    std::int64_t getSubSampling() const noexcept { return subSampling.getValue(); }
    /** The component type's number. */
    std::int64_t getComponentType() const noexcept { return componentType.getValue(); }
    /** The compression's number. */
    std::int64_t getCompression() const noexcept { return compression.getValue(); }
    /** Whether every bit of flag is set. */
    bool hasFlag (int flag) const noexcept { return (getFlags() & flag) == flag; }
    /** Whether the format is block-compressed. */
    bool isCompressed() const noexcept { return getCompression() != PixelCompression::none; }

    /** Takes the other format's five members, each notifying when it changes. */
    void setFormat (const PixelFormat& other);
    /** Sets (enable) or clears the bits of mask, notifying when the flags change. */
    void setFlags (int mask, bool enable);

    /** Stored components per pixel; 0 for a colour space that is no value of the list. (Not
        getNumComponents, which every object answers for its compound value.) */
    unsigned int getNumPixelComponents() const noexcept;
    /** Bytes per pixel: the component type's size for the packed 10-10-10-2 types, else
        components × component size. */
    std::uint64_t getPixelSize() const noexcept;
    /** 4 for the S3TC formats, else 1. */
    unsigned int getBlockWidth() const noexcept;
    /** 4 for the S3TC formats, else 1. */
    unsigned int getBlockHeight() const noexcept;
    /** Uncompressed: the pixel size; DXT1 8; DXT3 and DXT5 16; any other compression 1. */
    std::uint64_t getBytesPerBlock() const noexcept;
    /** width × pixel size; 0 when compressed. A negative width counts as 0. */
    std::uint64_t getSizeInBytes1d (int width) const noexcept;
    /** Uncompressed: height × |lineStride|; compressed: bytes per block × whole blocks across and
        down, whatever the stride. Negative widths and heights count as 0. */
    std::uint64_t getSizeInBytes2d (int width, int height, int lineStride) const noexcept;
    /** depth × |sliceStride|; 0 when compressed. A negative depth counts as 0. */
    std::uint64_t getSizeInBytes3d (int width, int height, int depth, int lineStride, int sliceStride) const noexcept;
    /** True for grayScaleAndAlpha, rgba, bgra, argb, yuvAItu601Scale64 and yCoCg. */
    bool hasAlpha() const noexcept;
    /** 64 for yuvAItu601Scale64, else 1: the pixel decoders divide alpha by it. */
    double getAlphaScale() const noexcept;
    /** The matrix taking the column (Y, U, V, 1) to (R, G, B, 1) for the YUV spaces; identity for
        the others. */
    glm::mat4 getColorConversionMatrix() const;

    /** Five characters, one per flag 1, 2, 4, 8, 16: its letter (M, I, V, P, S) when set, else ".". */
    juce::String getFlagsText() const;
    /** Appends "Color space", then "Compression", "Block size" and "Bytes per block" (compressed)
        or "Subsampling", "Components type" and "Bytes per pixel", then "Flags". */
    void describe (qel::OwnedVector<qel::Property>& properties) const;

    /** The same five numbers, whatever the other object's class. */
    bool equals (const qel::Object& other) const override;
    /** "rgba uint8", with " (s3tcDxt1)" when compressed. */
    juce::String toString() const override;

    /** What the components encode. */
    PixelColorSpace colorSpace;
    /** Layout flags (see Flag). */
    qel::Integer flags;
    /** Chroma subsampling. */
    PixelSubSampling subSampling;
    /** The type of one stored component. */
    qel::BufferComponentType componentType;
    /** Block compression. */
    PixelCompression compression;
};

} // namespace graphics
