// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <juce_core/juce_core.h>

namespace vimor
{
/**
    The compressed blocks of a DDS file (DXT1, DXT3 or DXT5), kept as they are so that the graphics
    side uploads them as compressed texture data. The buffer owns the file's bytes; its pixels are
    the top mip level's blocks, 128 bytes into the file. The further mip levels stay in the bytes but
    are not exposed. Rows are stored bottom-up (flag "V").

    Made by DdsPixelFileFormat; one made by its meta-class is empty (no bytes, an all-zero format).
*/
class DdsGLColor2dBuffer : public graphics::Color2dBuffer
{
    QEL_OBJECT (DdsGLColor2dBuffer, graphics::Color2dBuffer)

public:
    /** An empty buffer: no bytes, an all-zero pixel format. */
    DdsGLColor2dBuffer();

    /** Takes the file's bytes and reads the header; false (bytes released) when the header names
        no DXT1, DXT3 or DXT5 blocks, gives a size of 0 or above maxSize, or the file is shorter
        than the header plus the blocks of every mip level the header declares. */
    bool setFileData (juce::MemoryBlock&& fileBytes);

    /** The largest width or height accepted. */
    static constexpr int maxSize = 16384;
    /** Bytes of the DDS header before the first block. */
    static constexpr int headerSize = 128;

    /** The bytes of levels mip levels of blocks of blockSize bytes, starting at width × height,
        each level halving both sides (at least 1). */
    static std::uint64_t computeDataSize (std::uint32_t width, std::uint32_t height, std::uint32_t levels, std::uint32_t blockSize);
    /** The levels of a full mip chain down to 1 × 1. */
    static std::uint32_t computeFullChainLength (std::uint32_t width, std::uint32_t height);

    /** The format chosen from the header. */
    const graphics::PixelFormat& getPixelFormat() const override { return pixelFormat; }
    /** The header's width. */
    int getWidth() const override { return (int) width; }
    /** The header's height. */
    int getHeight() const override { return (int) height; }
    /** The first block of the top level, or null when empty. */
    const void* lockForReading() const override { return firstBlock; }
    /** The first block of the top level, or null when empty. */
    void* lockForReadWrite() override { return firstBlock; }

    /** The header's mip-map count (0 without the count flag). */
    std::uint32_t getNumMipMaps() const noexcept { return numMipMaps; }
    /** The bytes of the declared levels. */
    std::uint64_t getDataSize() const noexcept { return dataSize; }
    /** Whether the file's bytes hold every declared level. */
    bool isValid() const noexcept { return valid; }

private:
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t numMipMaps = 0;
    std::uint8_t* firstBlock = nullptr;
    std::uint64_t dataSize = 0;
    juce::MemoryBlock bytes;
    bool valid = false;
    graphics::PixelFormat pixelFormat { 0, 0, 0, 0, 0 };
};

} // namespace vimor
