// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Plugins/Standard/2dLayers/FileFormat/FreeImageColor2dBuffer.h"

#include <FreeImage.h>

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wsign-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wdouble-promotion"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
// Debian's FreeImage corrupts memory on some PSD files: stb_image decodes them instead.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PSD
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>

namespace vimor
{
namespace
{
/** The bytes FreeImage reads: a file followed by a tail of zeros that reads can reach but seeks
    cannot (the end FreeImage seeks from is the file's own). Some decoders ignore short reads and
    go on reading the byte they read last, forever when it is not 0; the tail's zeros end their
    blocks. */
class FreeImageSource : public juce::MemoryInputStream
{
public:
    FreeImageSource (const juce::MemoryBlock& padded, std::int64_t fileLength) : juce::MemoryInputStream (padded, false), length (fileLength) {}

    /** The file's length, without the tail. */
    const std::int64_t length;
};

/** A copy of bytes followed by the zeros of a FreeImageSource. */
juce::MemoryBlock withZeroTail (const juce::MemoryBlock& bytes)
{
    constexpr size_t tailBytes = 4096;
    juce::MemoryBlock padded (bytes);
    padded.ensureSize (bytes.getSize() + tailBytes, true);
    return padded;
}

FreeImageSource& freeImageStreamOf (fi_handle handle)
{
    return *static_cast<FreeImageSource*> (handle);
}

/** FreeImage reads through fread's contract: it gets only the bytes there are, and nothing past
    them is written (a decoder's read longer than its own buffer then writes no more than the
    file holds). */
unsigned DLL_CALLCONV readItems (void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    if (size == 0)
        return 0;
    const auto wanted = (std::uint64_t) size * count;
    if (wanted > (std::uint64_t) std::numeric_limits<int>::max())
        return 0;
    const int numRead = std::max (0, freeImageStreamOf (handle).read (buffer, (int) wanted));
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
        case SEEK_END: position = stream.length + offset; break;
        default: return -1;
    }
    if (position < 0 || position > stream.length)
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

std::uint32_t readLittle32 (const std::uint8_t* at)
{
    return (std::uint32_t) at[0] | ((std::uint32_t) at[1] << 8) | ((std::uint32_t) at[2] << 16) | ((std::uint32_t) at[3] << 24);
}

std::uint16_t readLittle16 (const std::uint8_t* at)
{
    return (std::uint16_t) (at[0] | (at[1] << 8));
}

void writeLittle32 (std::uint8_t* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = (std::uint8_t) (value >> (8 * i));
}

/** The first picture of an icon file as a file of its own: a PNG as it is, or the colour part of
    its bitmap behind a BMP file header. Every count, size and offset is checked against the
    file's length, since Debian's FreeImage trusts them when it reads icons itself. Empty (with
    no type) when the structure does not hold. */
juce::MemoryBlock extractFirstIcon (const juce::MemoryBlock& bytes, int maxSize, FREE_IMAGE_FORMAT& type)
{
    type = FIF_UNKNOWN;
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    const std::uint64_t size = bytes.getSize();
    constexpr std::uint64_t directoryStart = 6, entrySize = 16;
    if (size < directoryStart + entrySize || readLittle16 (data) != 0 || readLittle16 (data + 4) == 0 || directoryStart + entrySize * readLittle16 (data + 4) > size)
        return {};
    const auto* entry = data + directoryStart;
    const std::uint64_t length = readLittle32 (entry + 8), offset = readLittle32 (entry + 12);
    if (offset + length > size || length < 40)
        return {};
    const auto* image = data + offset;
    static const std::uint8_t pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (std::memcmp (image, pngSignature, sizeof (pngSignature)) == 0)
    {
        type = FIF_PNG;
        return juce::MemoryBlock (image, (size_t) length);
    }

    // A BITMAPINFOHEADER (or a later, longer one) whose height counts the colour rows and the
    // transparency mask below them.
    const std::uint32_t headerSize = readLittle32 (image);
    const auto width = (std::int32_t) readLittle32 (image + 4);
    const auto doubledHeight = (std::int32_t) readLittle32 (image + 8);
    const std::uint16_t planes = readLittle16 (image + 12), bitsPerPixel = readLittle16 (image + 14);
    const std::uint32_t compression = readLittle32 (image + 16), coloursUsed = readLittle32 (image + 32);
    constexpr std::uint32_t uncompressed = 0, bitFields = 3;
    const bool knownDepth = bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    if ((headerSize != 40 && headerSize != 108 && headerSize != 124) || headerSize > length || width <= 0 || width > maxSize || doubledHeight <= 1 || doubledHeight / 2 > maxSize || planes != 1 || ! knownDepth || coloursUsed > 256 || ! (compression == uncompressed || (compression == bitFields && (bitsPerPixel == 16 || bitsPerPixel == 32))))
        return {};
    const std::uint64_t height = (std::uint64_t) doubledHeight / 2;
    const std::uint64_t paletteEntries = coloursUsed != 0 ? coloursUsed : bitsPerPixel <= 8 ? (1u << bitsPerPixel)
                                                                                            : 0;
    const std::uint64_t masks = compression == bitFields && headerSize == 40 ? 12 : 0;
    const std::uint64_t pixelsAt = headerSize + masks + paletteEntries * 4;
    const std::uint64_t rowBytes = (((std::uint64_t) width * bitsPerPixel + 31) / 32) * 4;
    const std::uint64_t colourBytes = rowBytes * height;
    if (pixelsAt + colourBytes > length)
        return {};

    constexpr std::uint32_t fileHeaderSize = 14;
    juce::MemoryBlock bitmapFile ((size_t) (fileHeaderSize + pixelsAt + colourBytes), true);
    auto* out = static_cast<std::uint8_t*> (bitmapFile.getData());
    out[0] = 'B';
    out[1] = 'M';
    writeLittle32 (out + 2, (std::uint32_t) bitmapFile.getSize());
    writeLittle32 (out + 10, (std::uint32_t) (fileHeaderSize + pixelsAt));
    std::memcpy (out + fileHeaderSize, image, (size_t) (pixelsAt + colourBytes));
    writeLittle32 (out + fileHeaderSize + 8, (std::uint32_t) height);
    writeLittle32 (out + fileHeaderSize + 20, (std::uint32_t) colourBytes);
    type = FIF_BMP;
    return bitmapFile;
}

std::uint32_t readBig32 (const std::uint8_t* at)
{
    return ((std::uint32_t) at[0] << 24) | ((std::uint32_t) at[1] << 16) | ((std::uint32_t) at[2] << 8) | (std::uint32_t) at[3];
}

std::uint16_t readBig16 (const std::uint8_t* at)
{
    return (std::uint16_t) ((at[0] << 8) | at[1]);
}

using StbPixels = std::unique_ptr<stbi_uc, void (*) (void*)>;

/** stb_image's decode of PSD bytes as 8-bit RGBA; null when it refuses them. */
StbPixels decodeWithStb (const juce::MemoryBlock& bytes, int& width, int& height)
{
    int channels = 0;
    if (bytes.isEmpty() || bytes.getSize() > (size_t) std::numeric_limits<int>::max())
        return StbPixels (nullptr, stbi_image_free);
    return StbPixels (stbi_load_from_memory (static_cast<const stbi_uc*> (bytes.getData()), (int) bytes.getSize(), &width, &height, &channels, 4),
                      stbi_image_free);
}

/** The PSD bytes with three of their channels, the ones picked (by index), in that order; empty
    when the sections or the image data do not fit the file. With four channels or more stb_image
    takes the colours as blended over white and unblends them, which suits neither other writers'
    files nor its own arithmetic (it overflows): the colours are decoded from the first three
    channels, and the alpha from the fourth taken three times, as grey. */
juce::MemoryBlock pickChannels (const juce::MemoryBlock& bytes, const std::array<int, 3>& picked)
{
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    const std::uint64_t size = bytes.getSize();
    constexpr std::uint64_t headerSize = 26;
    const std::uint64_t channels = readBig16 (data + 12), height = readBig32 (data + 14), width = readBig32 (data + 18), depth = readBig16 (data + 22);
    std::uint64_t at = headerSize;
    for (int section = 0; section < 3; ++section) // colour mode data, image resources, layers and masks
    {
        if (at + 4 > size)
            return {};
        at += 4 + (std::uint64_t) readBig32 (data + at);
    }
    if (at + 2 > size || channels < 4 || (depth != 8 && depth != 16) || width == 0 || height == 0 || width > STBI_MAX_DIMENSIONS || height > STBI_MAX_DIMENSIONS)
        return {};
    const auto compression = readBig16 (data + at);
    const std::uint64_t imageAt = at + 2;
    juce::MemoryOutputStream out;
    out.write (data, (size_t) imageAt);
    if (compression == 0)
    {
        const std::uint64_t planeBytes = width * height * (depth / 8);
        if (imageAt + 4 * planeBytes > size)
            return {};
        for (const int channel : picked)
            out.write (data + imageAt + (std::uint64_t) channel * planeBytes, (size_t) planeBytes);
    }
    else if (compression == 1)
    {
        // A table of every row's byte count, channel by channel, then the rows in that order.
        const std::uint64_t tableBytes = channels * height * 2;
        if (imageAt + tableBytes > size)
            return {};
        std::uint64_t starts[5] = {};
        for (std::uint64_t row = 0; row < 4 * height; ++row)
            starts[row / height + 1] += readBig16 (data + imageAt + row * 2);
        for (int channel = 1; channel < 5; ++channel)
            starts[channel] += starts[channel - 1];
        const std::uint64_t rowsAt = imageAt + tableBytes;
        if (rowsAt + starts[4] > size)
            return {};
        for (const int channel : picked)
            out.write (data + imageAt + (std::uint64_t) channel * height * 2, (size_t) (height * 2));
        for (const int channel : picked)
            out.write (data + rowsAt + starts[channel], (size_t) (starts[channel + 1] - starts[channel]));
    }
    else
    {
        return {};
    }
    auto block = out.getMemoryBlock();
    static_cast<std::uint8_t*> (block.getData())[12] = 0;
    static_cast<std::uint8_t*> (block.getData())[13] = 3;
    return block;
}

/** A PSD file's composite picture decoded by stb_image, as a 32-bit FreeImage bitmap; null when
    stb_image refuses it. */
FIBITMAP* decodePsd (const juce::MemoryBlock& bytes)
{
    constexpr size_t headerSize = 26;
    if (bytes.getSize() < headerSize)
        return nullptr;
    const auto* header = static_cast<const std::uint8_t*> (bytes.getData());
    const bool withAlpha = readBig16 (header + 12) >= 4;
    int width = 0, height = 0;
    auto rgba = decodeWithStb (withAlpha ? pickChannels (bytes, { 0, 1, 2 }) : bytes, width, height);
    if (rgba == nullptr || width <= 0 || height <= 0)
        return nullptr;
    StbPixels alpha (nullptr, stbi_image_free);
    if (withAlpha)
    {
        int alphaWidth = 0, alphaHeight = 0;
        const auto grey = pickChannels (bytes, { 3, 3, 3 });
        if (grey.isEmpty() || (alpha = decodeWithStb (grey, alphaWidth, alphaHeight)) == nullptr || alphaWidth != width || alphaHeight != height)
            return nullptr;
    }
    FIBITMAP* bitmap = FreeImage_Allocate (width, height, 32, FI_RGBA_RED_MASK, FI_RGBA_GREEN_MASK, FI_RGBA_BLUE_MASK);
    if (bitmap == nullptr)
        return nullptr;
    for (int y = 0; y < height; ++y)
    {
        const auto row = (size_t) y * (size_t) width * 4;
        const auto* from = rgba.get() + row;
        const auto* alphaFrom = alpha != nullptr ? alpha.get() + row : nullptr;
        auto* to = FreeImage_GetScanLine (bitmap, height - 1 - y);
        for (int x = 0; x < width; ++x, from += 4, to += 4)
        {
            to[FI_RGBA_RED] = from[0];
            to[FI_RGBA_GREEN] = from[1];
            to[FI_RGBA_BLUE] = from[2];
            to[FI_RGBA_ALPHA] = alphaFrom != nullptr ? alphaFrom[(size_t) x * 4] : from[3];
        }
    }
    return bitmap;
}

/** The bytes of a FreeImage type decoded by FreeImage (an icon's first picture through its BMP or
    PNG decoder); null on failure, or when the header gives a size of 0 or above maxSize. */
FIBITMAP* decodeWithFreeImage (FREE_IMAGE_FORMAT type, const juce::MemoryBlock& fileBytes, int maxSize)
{
    juce::MemoryBlock own;
    const juce::MemoryBlock* bytes = &fileBytes;
    if (type == FIF_ICO)
    {
        own = extractFirstIcon (fileBytes, maxSize, type);
        if (type == FIF_UNKNOWN)
            return nullptr;
        bytes = &own;
    }
    // OpenJPEG counts what it reads against the length it is given (and asserts on more): it
    // reads no tail.
    const auto padded = type == FIF_J2K || type == FIF_JP2 ? *bytes : withZeroTail (*bytes);
    FreeImageSource memory (padded, (std::int64_t) bytes->getSize());
    auto io = makeCallbacks();
    if (FreeImage_FIFSupportsNoPixels (type))
    {
        FIBITMAP* header = FreeImage_LoadFromHandle (type, &io, &memory, FIF_LOAD_NOPIXELS);
        const auto width = header != nullptr ? FreeImage_GetWidth (header) : 0u;
        const auto height = header != nullptr ? FreeImage_GetHeight (header) : 0u;
        if (header != nullptr)
            FreeImage_Unload (header);
        if (width == 0 || height == 0 || width > (unsigned) maxSize || height > (unsigned) maxSize)
            return nullptr;
        memory.setPosition (0);
    }
    return FreeImage_LoadFromHandle (type, &io, &memory, 0);
}
} // namespace

juce::String FreeImagePixelFileFormat::getFormatName() const
{
    return "FreeImage";
}

const char* const* FreeImagePixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "bmp", "ico", "tga", "gif", "pcx", "psd", "j2k", "j2c", "jp2", "hdr", "tif", "tiff", "png", nullptr };
    return extensions;
}

bool FreeImagePixelFileFormat::canLoad (FileLoadContext&) const
{
    return true;
}

graphics::Color2dBuffer* FreeImagePixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    return decode (stream, errorMessage);
}

graphics::Color2dBuffer* FreeImagePixelFileFormat::decode (juce::InputStream& stream, juce::String& errorMessage)
{
    juce::MemoryBlock bytes;
    const auto start = stream.getPosition();
    stream.readIntoMemoryBlock (bytes);
    stream.setPosition (start);
    FreeImageSource memory (bytes, (std::int64_t) bytes.getSize());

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
    FIBITMAP* bitmap = type == FIF_PSD ? decodePsd (bytes) : decodeWithFreeImage (type, bytes, maxSize);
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
