// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImageColor2dBuffer.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace vimor
{
namespace
{
juce::MemoryInputStream& freeImageStreamOf (fi_handle handle)
{
    return *static_cast<juce::MemoryInputStream*> (handle);
}

unsigned DLL_CALLCONV readItems (void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    if (size == 0)
        return 0;
    const auto wanted = (std::uint64_t) size * count;
    if (wanted > (std::uint64_t) std::numeric_limits<int>::max())
        return 0;
    const int numRead = std::max (0, freeImageStreamOf (handle).read (buffer, (int) wanted));
    // Past the end a read gives zeros: some decoders ignore the count and would otherwise loop on
    // the byte they read last (a truncated GIF never meets its zero block).
    if ((std::uint64_t) numRead < wanted)
        std::memset (static_cast<char*> (buffer) + numRead, 0, (size_t) (wanted - (std::uint64_t) numRead));
    return (unsigned) numRead / size;
}

unsigned DLL_CALLCONV writeNoFreeImageBytes (void*, unsigned, unsigned, fi_handle)
{
    return ~0u;
}

int DLL_CALLCONV seekFreeImage (fi_handle handle, long offset, int origin)
{
    auto& stream = freeImageStreamOf (handle);
    std::int64_t position = 0;
    switch (origin)
    {
        case SEEK_SET: position = offset; break;
        case SEEK_CUR: position = stream.getPosition() + offset; break;
        case SEEK_END: position = stream.getTotalLength() + offset; break;
        default: return -1;
    }
    if (position < 0 || position > stream.getTotalLength())
        return -1;
    return stream.setPosition (position) ? 0 : -1;
}

long DLL_CALLCONV tellPosition (fi_handle handle)
{
    return (long) freeImageStreamOf (handle).getPosition();
}

FreeImageIO makeCallbacks()
{
    FreeImageIO io;
    io.read_proc = readItems;
    io.write_proc = writeNoFreeImageBytes;
    io.seek_proc = seekFreeImage;
    io.tell_proc = tellPosition;
    return io;
}

bool isListedType (FREE_IMAGE_FORMAT type)
{
    switch (type)
    {
        case FIF_BMP:
        case FIF_ICO:
        case FIF_TARGA:
        case FIF_GIF:
        case FIF_PCX:
        case FIF_PSD:
        case FIF_XPM:
        case FIF_XBM:
        case FIF_J2K:
        case FIF_JP2:
        case FIF_HDR:
        case FIF_TIFF:
        case FIF_PNG: return true;
        default: return false;
    }
}

graphics::PixelFormat bottomUpFormat (std::int64_t colorSpace, std::int64_t componentType)
{
    return graphics::PixelFormat (colorSpace, graphics::PixelFormat::bottomToTop, graphics::PixelSubSampling::none, componentType,
                                  graphics::PixelCompression::none);
}

/** The kept forms of a bitmap's colour type and depth; false for the ones converted to 32 bits. */
bool findKeptFormat (FIBITMAP* bitmap, graphics::PixelFormat& format)
{
    const auto colorType = FreeImage_GetColorType (bitmap);
    const auto bitsPerPixel = FreeImage_GetBPP (bitmap);
    if (colorType == FIC_MINISBLACK && bitsPerPixel == 8)
    {
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::grayScale, qel::BufferComponentType::int8));
        return true;
    }
    const bool greyOrRgb = colorType == FIC_MINISBLACK || colorType == FIC_RGB;
    if (greyOrRgb && bitsPerPixel == 24)
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::bgr, qel::BufferComponentType::int8));
    else if (greyOrRgb && bitsPerPixel == 48)
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::rgb, qel::BufferComponentType::int16));
    else if (greyOrRgb && bitsPerPixel == 96)
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::rgb, qel::BufferComponentType::float32));
    else if ((greyOrRgb || colorType == FIC_RGBALPHA) && bitsPerPixel == 32)
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::bgra, qel::BufferComponentType::int8));
    else
        return false;
    return true;
}

/** Whether the first frame of GIF bytes fits maxSize a side: FreeImage allocates a frame from its
    own descriptor, whatever the logical screen says. True when another block comes first (the
    decoder then fails by itself). False when the blocks run past the end before a frame: FreeImage
    ignores the failed seek over the missing bytes and goes on reading blocks from where it stood,
    so it may find a frame inside the bytes it skipped. */
bool firstGifFrameFits (const juce::MemoryBlock& bytes, int maxSize)
{
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    const size_t size = bytes.getSize();
    const auto read16 = [data] (size_t at) { return (int) data[at] | ((int) data[at + 1] << 8); };
    if (size < 13)
        return true;
    size_t at = 13;
    if ((data[10] & 0x80) != 0)
        at += (size_t) 3 << ((data[10] & 7) + 1);
    while (at < size)
    {
        if (data[at] == 0x2C)
            return at + 9 > size || (read16 (at + 5) <= maxSize && read16 (at + 7) <= maxSize);
        if (data[at] != 0x21 || at + 2 > size)
            return true;
        at += 2; // extension introducer and label, then its sub-blocks up to an empty one
        while (at < size && data[at] != 0)
            at += (size_t) data[at] + 1;
        ++at;
    }
    return false;
}
} // namespace

juce::String FreeImagePixelFileFormat::getFormatName() const
{
    return "FreeImage";
}

const char* const* FreeImagePixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "bmp", "ico", "tga", "gif", "pcx", "psd", "xpm", "xbm", "j2k", "j2c", "jp2", "hdr", "tif", "tiff", "png", nullptr };
    return extensions;
}

bool FreeImagePixelFileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

graphics::Color2dBuffer* FreeImagePixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    juce::MemoryBlock bytes;
    const auto start = stream.getPosition();
    stream.readIntoMemoryBlock (bytes);
    stream.setPosition (start);
    juce::MemoryInputStream memory (bytes, false);

    auto io = makeCallbacks();
    const auto type = FreeImage_GetFileTypeFromHandle (&io, &memory, 16);
    if (type == FIF_UNKNOWN || ! isListedType (type) || ! FreeImage_FIFSupportsReading (type))
    {
        errorMessage = "Unknown image format";
        return nullptr;
    }
    // Decoders allocate the pixels from the header's size: a few bytes could ask for gigabytes.
    if (type == FIF_GIF && ! firstGifFrameFits (bytes, maxSize))
    {
        errorMessage = "Unable to load bitmap";
        return nullptr;
    }
    if (FreeImage_FIFSupportsNoPixels (type))
    {
        memory.setPosition (0);
        FIBITMAP* header = FreeImage_LoadFromHandle (type, &io, &memory, FIF_LOAD_NOPIXELS);
        const auto width = header != nullptr ? FreeImage_GetWidth (header) : 0u;
        const auto height = header != nullptr ? FreeImage_GetHeight (header) : 0u;
        if (header != nullptr)
            FreeImage_Unload (header);
        if (width == 0 || height == 0 || width > (unsigned) maxSize || height > (unsigned) maxSize)
        {
            errorMessage = "Unable to load bitmap";
            return nullptr;
        }
    }
    memory.setPosition (0);
    FIBITMAP* bitmap = FreeImage_LoadFromHandle (type, &io, &memory, 0);
    if (bitmap == nullptr)
    {
        errorMessage = "Unable to load bitmap";
        return nullptr;
    }

    graphics::PixelFormat format;
    if (! findKeptFormat (bitmap, format))
    {
        // Palettes, inverted greys, CMYK and other depths become 32-bit BGRA. A failed conversion
        // leaves the buffer without a bitmap: empty, but not an error.
        FIBITMAP* converted = FreeImage_ConvertTo32Bits (bitmap);
        FreeImage_Unload (bitmap);
        bitmap = converted;
        format.setFormat (bottomUpFormat (graphics::PixelColorSpace::bgra, qel::BufferComponentType::int8));
    }
    auto buffer = std::make_unique<FreeImageColor2dBuffer>();
    buffer->setBitmap (bitmap, format);
    buffer->setName (FreeImage_GetFormatFromFIF (type));
    return buffer.release();
}

} // namespace vimor
