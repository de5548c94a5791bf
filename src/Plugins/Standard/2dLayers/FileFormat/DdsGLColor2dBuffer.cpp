// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/DdsGLColor2dBuffer.h"

#include <algorithm>
#include <string>

namespace vimor
{
namespace
{
// Takes over the bytes of a DDS file, checks the header against them and exposes the compressed
// blocks in place. setFileData does the work: it reads little-endian fields at fixed offsets,
// picks the format from the four-character code and uses the two size helpers to check that the
// blocks are all there. Success sets the pixel format, the name and the block pointer; failure
// releases the bytes and leaves the sizes at 0 and the pointer null.
std::uint32_t readLittleEndian32 (const juce::MemoryBlock& bytes, size_t offset)
{
    return (std::uint32_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + offset);
}

constexpr std::uint32_t mipMapCountFlag = 0x20000;
} // namespace

DdsGLColor2dBuffer::DdsGLColor2dBuffer() : graphics::Color2dBuffer (staticMetaClass)
{
    pixelFormat.setParent (this);
}

std::uint32_t DdsGLColor2dBuffer::computeFullChainLength (std::uint32_t w, std::uint32_t h)
{
    std::uint32_t levels = 1;
    // A side that reaches 1 stays there while the other goes on halving: 8 × 2, 4 × 1, 2 × 1, 1 ×
    // 1 gives 4 levels.
    while (w > 1 || h > 1)
    {
        w = std::max (1u, w / 2);
        h = std::max (1u, h / 2);
        ++levels;
    }
    return levels;
}

std::uint64_t DdsGLColor2dBuffer::computeDataSize (std::uint32_t w, std::uint32_t h, std::uint32_t levels, std::uint32_t blockSize)
{
    std::uint64_t total = 0;
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        // Sides round up to whole 4 × 4 blocks, so even a 1 × 1 level takes one block. With 8-byte
        // blocks, 6 × 6 over 3 levels takes 32 + 8 + 8 = 48 bytes. The first cast keeps the
        // product in 64 bits.
        total += (std::uint64_t) ((w + 3) / 4) * ((h + 3) / 4) * blockSize;
        w = std::max (1u, w / 2);
        h = std::max (1u, h / 2);
    }
    return total;
}

bool DdsGLColor2dBuffer::setFileData (juce::MemoryBlock&& fileBytes)
{
    bytes = std::move (fileBytes);
    valid = false;
    // The old pointer led into the bytes just replaced.
    firstBlock = nullptr;
    if (bytes.getSize() >= (size_t) headerSize)
    {
        const auto flags = readLittleEndian32 (bytes, 8);
        height = readLittleEndian32 (bytes, 12);
        width = readLittleEndian32 (bytes, 16);
        numMipMaps = (flags & mipMapCountFlag) != 0 ? readLittleEndian32 (bytes, 28) : 0;
        const std::string fourCC (static_cast<const char*> (bytes.getData()) + 84, 4);

        std::int64_t colorSpace = graphics::PixelColorSpace::rgba;
        std::int64_t compression = graphics::PixelCompression::none;
        std::uint32_t blockSize = 16;
        if (fourCC == "DXT1")
        {
            colorSpace = graphics::PixelColorSpace::rgb;
            compression = graphics::PixelCompression::s3tcDxt1;
            blockSize = 8;
        }
        else if (fourCC == "DXT3")
            compression = graphics::PixelCompression::s3tcDxt3;
        else if (fourCC == "DXT5")
            compression = graphics::PixelCompression::s3tcDxt5;

        // An unknown code leaves compression at none and is refused here. The size limits are
        // checked before any data size is computed.
        if (compression != graphics::PixelCompression::none && width > 0 && height > 0 && width <= (std::uint32_t) maxSize && height <= (std::uint32_t) maxSize)
        {
            // Every level the header declares must lie in the file: the upload reads them all.
            const auto levels = std::clamp (numMipMaps, 1u, computeFullChainLength (width, height));
            // A count of 0 still means the top level, and a count beyond the full chain is cut to
            // it: at most 9 levels for 256 × 256.
            dataSize = computeDataSize (width, height, levels, blockSize);
            if ((std::uint64_t) bytes.getSize() >= dataSize + headerSize)
            {
                pixelFormat.setFormat (graphics::PixelFormat (colorSpace, graphics::PixelFormat::bottomToTop, graphics::PixelSubSampling::none,
                                                              qel::BufferComponentType::int8, compression));
                setName (juce::String (fourCC));
                // Points into bytes, so it holds only while that block is neither replaced nor
                // resized.
                firstBlock = static_cast<std::uint8_t*> (bytes.getData()) + headerSize;
                valid = true;
            }
        }
    }
    // Every refusal above ends here, so no partly read header remains in the size fields.
    if (! valid)
    {
        bytes.reset();
        width = height = numMipMaps = 0;
        dataSize = 0;
    }
    return valid;
}

} // namespace vimor
