// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/TiffPixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Plugins/Standard/2dLayers/FileFormat/LibTiffColor2dBuffer.h"

#include <tiffio.h>

#include <cstring>
#include <memory>

namespace vimor
{
namespace
{
// Decodes TIFF bytes into a LibTiffColor2dBuffer through libtiff, which works on an in-memory copy
// of the stream. canLoad compares four header bytes; loadColor2dBuffer copies the stream, opens
// the copy with the callbacks below, checks the layout before it allocates, and reads strip after
// strip into one zeroed block. The handle passed to the callbacks is the address of a
// MemoryInputStream local to loadColor2dBuffer, so the TIFF must be closed before that stream is
// destroyed.
juce::MemoryInputStream& tiffStreamOf (thandle_t handle)
{
    return *static_cast<juce::MemoryInputStream*> (handle);
}

tmsize_t readTiffBytes (thandle_t handle, void* buffer, tmsize_t size)
{
    // The stream's read takes an int count, so a negative or larger request gets libtiff's failure
    // value -1 and is not narrowed.
    if (size < 0 || size > std::numeric_limits<int>::max())
        return -1;
    return tiffStreamOf (handle).read (buffer, (int) size);
}

tmsize_t writeNoTiffBytes (thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t seekTiff (thandle_t handle, toff_t offset, int origin)
{
    auto& stream = tiffStreamOf (handle);
    // toff_t is unsigned, so a backward move arrives as a huge number; the cast makes it negative
    // again. With SEEK_CUR at position 100, (toff_t) -20 gives 80.
    const auto signedOffset = (std::int64_t) offset;
    std::int64_t position = 0;
    switch (origin)
    {
        case SEEK_SET: position = signedOffset; break;
        case SEEK_CUR: position = stream.getPosition() + signedOffset; break;
        case SEEK_END: position = stream.getTotalLength() + signedOffset; break;
        default: return (toff_t) -1;
    }
    // The position just past the last byte is accepted, anything beyond it or below zero is
    // refused, and the stream then stays where it was.
    if (position < 0 || position > stream.getTotalLength() || ! stream.setPosition (position))
        return (toff_t) -1;
    return (toff_t) position;
}

// The stream belongs to loadColor2dBuffer, so TIFFClose leaves it alone and gets 0 for success.
int closeNothing (thandle_t)
{
    return 0;
}

toff_t totalSize (thandle_t handle)
{
    return (toff_t) tiffStreamOf (handle).getTotalLength();
}

int mapNothing (thandle_t, void**, toff_t*)
{
    // Zero means that no mapping is available, so libtiff fetches its data with the read and seek
    // callbacks.
    return 0;
}

void unmapNothing (thandle_t, void*, toff_t) {}

// libtiff's messages would go to stderr: the reader reports its own.
int ignoreMessage (TIFF*, void*, const char*, const char*, va_list)
{
    // A non-zero result marks the message as handled, which keeps libtiff from passing it on to
    // its global handler.
    return 1;
}

struct TiffCloser
{
    void operator() (TIFF* tiff) const { TIFFClose (tiff); }
};

bool isTiffHeader (const char* header, int numRead)
{
    // Both marks contain a zero byte, so they are compared as memory, not as strings. The count is
    // tested first, so that a short or failed read never compares unset bytes.
    return numRead >= 4 && (std::memcmp (header, "II*\0", 4) == 0 || std::memcmp (header, "MM\0*", 4) == 0);
}

std::int64_t colorSpaceFor (int samples)
{
    switch (samples)
    {
        case 1: return graphics::PixelColorSpace::grayScale;
        case 2: return graphics::PixelColorSpace::grayScaleAndAlpha;
        case 3: return graphics::PixelColorSpace::rgb;
        // Four samples end here; loadColor2dBuffer refuses counts outside 1 to 4 before it calls
        // this.
        default: return graphics::PixelColorSpace::rgba;
    }
}

/** Whether the one extra sample is associated (premultiplied) alpha. */
bool hasAssociatedAlpha (TIFF* tiff)
{
    std::uint16_t count = 0;
    std::uint16_t* kinds = nullptr;
    // The array belongs to libtiff, so it is not freed here and must be read while the TIFF is
    // open.
    return TIFFGetField (tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds) == 1 && count >= 1 && kinds != nullptr && kinds[0] == EXTRASAMPLE_ASSOCALPHA;
}
} // namespace

juce::String TiffPixelFileFormat::getFormatName() const
{
    return "TIFF";
}

const char* const* TiffPixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "iff", nullptr };
    return extensions;
}

bool TiffPixelFileFormat::canLoad (FileLoadContext& context) const
{
    auto* stream = context.getInputStream();
    if (stream == nullptr || ! stream->setPosition (0))
        return false;
    char header[4];
    return isTiffHeader (header, stream->read (header, (int) sizeof (header)));
}

graphics::Color2dBuffer* TiffPixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    juce::MemoryBlock bytes;
    const auto start = stream.getPosition();
    stream.readIntoMemoryBlock (bytes);
    stream.setPosition (start);
    // False means the stream refers to bytes without copying them. Locals are destroyed in reverse
    // order, so tiff closes first, while memory and bytes still exist; keep this order of
    // declarations.
    juce::MemoryInputStream memory (bytes, false);

    std::unique_ptr<TIFFOpenOptions, void (*) (TIFFOpenOptions*)> options (TIFFOpenOptionsAlloc(), TIFFOpenOptionsFree);
    TIFFOpenOptionsSetErrorHandlerExtR (options.get(), ignoreMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR (options.get(), ignoreMessage, nullptr);
    std::unique_ptr<TIFF, TiffCloser> tiff (TIFFClientOpenExt ("memory", "rm", &memory, readTiffBytes, writeNoTiffBytes, seekTiff, closeNothing, totalSize, mapNothing,
                                                               unmapNothing, options.get()));
    if (tiff == nullptr)
    {
        errorMessage = "Unable to open TIFF for reading";
        return nullptr;
    }

    // A missing width or length tag leaves its zero here, which the layout check refuses.
    std::uint32_t width = 0, length = 0;
    std::uint16_t samples = 1, bitsPerSample = 1, planar = PLANARCONFIG_CONTIG;
    TIFFGetField (tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField (tiff.get(), TIFFTAG_IMAGELENGTH, &length);
    TIFFGetFieldDefaulted (tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted (tiff.get(), TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted (tiff.get(), TIFFTAG_PLANARCONFIG, &planar);

    // The rows the strips give must cover the image, within a size the engine can hold, before
    // anything is allocated.
    const auto rowSize = (std::uint64_t) width * samples;
    const auto imageSize = rowSize * length;
    const auto numStrips = TIFFNumberOfStrips (tiff.get());
    const auto stripSize = TIFFStripSize64 (tiff.get());
    // The size limits are tested before imageSize is used, so a product that wrapped around for
    // huge dimensions never counts. The scanline test refuses layouts whose lines are not exactly
    // width × samples bytes: 640 pixels of 3 samples must give 1920.
    if (planar != PLANARCONFIG_CONTIG || bitsPerSample != 8 || samples < 1 || samples > 4 || TIFFIsTiled (tiff.get()) || width == 0 || length == 0 || width > (std::uint32_t) maxSize || length > (std::uint32_t) maxSize || stripSize == 0 || (std::uint64_t) numStrips * stripSize < imageSize || (std::uint64_t) TIFFScanlineSize64 (tiff.get()) != rowSize)
    {
        errorMessage = "Unsupported TIFF pixel format";
        return nullptr;
    }

    juce::HeapBlock<std::uint8_t> pixels ((size_t) imageSize, true);
    std::uint64_t offset = 0;
    for (std::uint32_t strip = 0; strip < numStrips && offset < imageSize; ++strip)
    {
        // The last strip may hold fewer rows than the others, so the request is capped at what is
        // left of the block. With 100 rows of 1920 bytes in strips of 64 rows, the first read asks
        // for 122880 bytes and the second for 69120.
        const auto numRead = TIFFReadEncodedStrip (tiff.get(), strip, pixels.get() + offset, (tmsize_t) std::min (stripSize, imageSize - offset));
        if (numRead < 0)
            break;
        offset += (std::uint64_t) numRead;
    }

    // Only 2 or 4 samples have a place for alpha, so an extra sample in other layouts does not set
    // the flag.
    const int flags = (samples == 2 || samples == 4) && hasAssociatedAlpha (tiff.get()) ? graphics::PixelFormat::premultipliedAlpha : 0;
    auto buffer = std::make_unique<LibTiffColor2dBuffer>();
    buffer->setPixels (std::move (pixels), (int) width, (int) length,
                       graphics::PixelFormat (colorSpaceFor (samples), flags, graphics::PixelSubSampling::none, qel::BufferComponentType::int8,
                                              graphics::PixelCompression::none));
    buffer->setName ("Tiff");
    return buffer.release();
}

} // namespace vimor
