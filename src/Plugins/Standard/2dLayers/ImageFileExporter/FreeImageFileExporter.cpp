// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/ImageFileExporter/FreeImageFileExporter.h"

#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <FreeImage.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <initializer_list>

namespace vimor
{
namespace
{
/** What FreeImage's callbacks write into, and whether the stream refused any of it. */
struct WriteTarget
{
    // Saves a colour buffer as JPEG, PNG or Targa by copying it into a FreeImage bitmap and
    // letting FreeImage write through callbacks into a juce::OutputStream. The base class's
    // saveImage does the shared work, while each concrete writer supplies the format code, the
    // save flags and the alpha choice. A WriteTarget on saveImage's stack travels through
    // FreeImage as the opaque handle, so a refused write is still known after the save returns.
    // The option enumerations number their values from 0, and getSaveFlags translates those
    // numbers into FreeImage's own bits.
    juce::OutputStream& stream;
    // Sticky: once set, writeToStream sends nothing more, so the stream never gets a tail after a
    // gap, and saveImage fails even if FreeImage reports success.
    bool failed = false;
};

unsigned DLL_CALLCONV readNothing (void*, unsigned, unsigned, fi_handle)
{
    // FreeImageIO has a read slot, but the target is write-only; the largest unsigned value stands
    // for failure.
    return (unsigned) -1;
}

unsigned DLL_CALLCONV writeToStream (void* buffer, unsigned size, unsigned count, fi_handle handle)
{
    auto& target = *static_cast<WriteTarget*> (handle);
    // Widened before the multiplication so that it cannot wrap in 32 bits: 65536 items of 65536
    // bytes give 4294967296, not 0.
    const auto bytes = (std::uint64_t) size * count;
    // An empty block counts as written without reaching the stream.
    if (target.failed || (bytes > 0 && ! target.stream.write (buffer, (size_t) bytes)))
    {
        // Some codecs ignore what the write callback answers: remember the refusal ourselves.
        target.failed = true;
        return (unsigned) -1;
    }
    // As with fwrite, the answer counts items and not bytes: 10 items of 4 bytes return 10 after
    // 40 bytes were written.
    return count;
}

int DLL_CALLCONV seekNothing (fi_handle, long, int)
{
    // Non-zero means failure, as with fseek: the output goes out strictly in order.
    return -1;
}

long DLL_CALLCONV tellStream (fi_handle handle)
{
    return (long) static_cast<WriteTarget*> (handle)->stream.getPosition();
}

struct BitmapUnloader
{
    // unique_ptr calls its deleter only for a non-null pointer, so a failed allocation is not
    // unloaded.
    void operator() (FIBITMAP* bitmap) const { FreeImage_Unload (bitmap); }
};
} // namespace

graphics::PixelFormat FreeImageFileExporter::getPixelFormat() const
{
    // Matches FreeImage's little-endian layout, blue first and bottom row first, so saveImage can
    // copy whole rows without swapping channels.
    return graphics::PixelFormat (hasAlpha() ? graphics::PixelColorSpace::bgra : graphics::PixelColorSpace::bgr, graphics::PixelFormat::bottomToTop,
                                  graphics::PixelSubSampling::none, qel::BufferComponentType::int8, graphics::PixelCompression::none);
}

bool FreeImageFileExporter::saveImage (const graphics::Color2dBuffer& image, juce::OutputStream& stream, juce::String& error)
{
    const auto& format = image.getPixelFormat();
    const auto pixelSize = format.getPixelSize();
    const int bits = (int) (8 * pixelSize);
    // Compressed data has no plain rows to copy. The depth is derived from the pixel size: 3 bytes
    // give 24 and pass, 6 bytes give 48 and are refused.
    if (format.isCompressed() || (bits != 8 && bits != 24 && bits != 32))
    {
        error = "unsupported image format";
        return false;
    }
    const int width = image.getWidth(), height = image.getHeight();
    // Allocated before the buffer is locked, so this failure can return with nothing to unlock.
    std::unique_ptr<FIBITMAP, BitmapUnloader> bitmap (FreeImage_Allocate (width, height, bits));
    if (bitmap == nullptr)
    {
        error = "Could not save image pixels";
        return false;
    }
    // From a successful lock to unlockForReading there must be no early return, or the buffer
    // would stay locked.
    const auto* pixels = static_cast<const std::uint8_t*> (image.lockForReading());
    if (pixels == nullptr)
    {
        error = "Could not access to image pixels";
        return false;
    }

    // FreeImage keeps its rows bottom-up.
    const bool bottomUp = format.hasFlag (graphics::PixelFormat::bottomToTop);
    // Only the pixels are copied, since stride and pitch may both include padding: 5 pixels of 3
    // bytes are 15 bytes, while FreeImage rounds the pitch up to 16.
    const auto rowBytes = (size_t) width * (size_t) pixelSize;
    const auto stride = (std::ptrdiff_t) image.getLineStride();
    auto* bits0 = FreeImage_GetBits (bitmap.get());
    const auto pitch = (std::ptrdiff_t) FreeImage_GetPitch (bitmap.get());
    for (int i = 0; i < height; ++i)
    {
        // g is the source row for bitmap row i, counted from the bottom. With 4 top-down rows, i =
        // 0 reads row 3 and i = 3 reads row 0.
        const int g = bottomUp ? i : height - 1 - i;
        std::memcpy (bits0 + i * pitch, pixels + g * stride, rowBytes);
    }

    WriteTarget target { stream };
    // Filled by position: read, write, seek, tell.
    FreeImageIO io { readNothing, writeToStream, seekNothing, tellStream };
    const BOOL saved = FreeImage_SaveToHandle ((FREE_IMAGE_FORMAT) getFreeImageFormat(), bitmap.get(), &io, &target, getSaveFlags());
    // Unlocked before the result is judged, so that success and failure both release the buffer.
    image.unlockForReading (pixels);
    bitmap.reset();
    if (saved != TRUE || target.failed)
    {
        error = "Could not save image pixels";
        return false;
    }
    return true;
}

//==============================================================================
void JpegSubSampling::addValues (qel::EnumerationClass& cls)
{
    // The names must keep the order of enum Value, because get() casts the stored number straight
    // back: "subSampling422" is third and gets 2.
    int value = 0;
    for (const char* name : { "subSampling411", "subSampling420", "subSampling422", "subSampling444" })
        cls.addValue (name, value++);
}

void JpegQuality::addValues (qel::EnumerationClass& cls)
{
    // Same order as enum Value, numbered 0 to 4; a row moved here alone would make getSaveFlags
    // pick another quality.
    const std::pair<const char*, const char*> rows[] = {
        { "qualitySuperb", "Superb 100%" },
        { "qualityGood", "Good 75%" },
        { "qualityNormal", "Normal 50%" },
        { "qualityAverage", "Average 25%" },
        { "qualityBad", "Bad 10%" },
    };
    int value = 0;
    for (const auto& [name, label] : rows)
        cls.addValueWithLabels ({ name, value++, { { "us-en", label } } });
}

void PngCompression::addValues (qel::EnumerationClass& cls)
{
    // These numbers are positions in enum Value, not zlib levels: "compressionNone" gets 3.
    // PngFreeImageFileExporter::getSaveFlags does the translation.
    int value = 0;
    for (const char* name : { "compressionBestSpeed", "compressionNormal", "compressionBestSize", "compressionNone" })
        cls.addValue (name, value++);
}

//==============================================================================
void JpegFreeImageFileExporter::declareVariables (qel::DeclarationContext& c)
{
    using J = JpegFreeImageFileExporter;
    c.variable (&J::quality, "JpegQuality", "quality");
    // The declared default differs from the member's own: the constructor leaves subSampling411,
    // and the meta-class then applies subSampling444. The inner quotes are part of the value's
    // text.
    c.variable (&J::subSampling, "JpegSubSampling", "subSampling", { { "default", "\"subSampling444\"" } });
    c.variable (&J::progressive, "Boolean", "progressive");
    c.variable (&J::optimize, "Boolean", "optimize");
    c.variable (&J::baseLine, "Boolean", "baseLine", { { "default", "True" } });
}

JpegFreeImageFileExporter::JpegFreeImageFileExporter()
{
    qel::parentDeclaredMembers (*this);
}

juce::String JpegFreeImageFileExporter::getFileExtension() const
{
    return ".jpg";
}

int JpegFreeImageFileExporter::getFreeImageFormat() const
{
    return FIF_JPEG;
}

bool JpegFreeImageFileExporter::hasAlpha() const
{
    // JPEG has no alpha channel, so getPixelFormat asks for 24-bit bgr.
    return false;
}

int JpegFreeImageFileExporter::getSaveFlags() const
{
    // The quality is assigned first and the rest is or-ed on top, so the order matters. Good
    // quality with 4:4:4 and baseline gives JPEG_QUALITYGOOD | JPEG_SUBSAMPLING_444 |
    // JPEG_BASELINE.
    int flags = 0;
    switch (quality.get())
    {
        case JpegQuality::qualitySuperb: flags = JPEG_QUALITYSUPERB; break;
        case JpegQuality::qualityGood: flags = JPEG_QUALITYGOOD; break;
        case JpegQuality::qualityNormal: flags = JPEG_QUALITYNORMAL; break;
        case JpegQuality::qualityAverage: flags = JPEG_QUALITYAVERAGE; break;
        case JpegQuality::qualityBad: flags = JPEG_QUALITYBAD; break;
    }
    switch (subSampling.get())
    {
        case JpegSubSampling::subSampling411: flags |= JPEG_SUBSAMPLING_411; break;
        case JpegSubSampling::subSampling420: flags |= JPEG_SUBSAMPLING_420; break;
        case JpegSubSampling::subSampling422: flags |= JPEG_SUBSAMPLING_422; break;
        case JpegSubSampling::subSampling444: flags |= JPEG_SUBSAMPLING_444; break;
    }
    if (progressive.getValue())
        flags |= JPEG_PROGRESSIVE;
    if (optimize.getValue())
        flags |= JPEG_OPTIMIZE;
    if (baseLine.getValue())
        flags |= JPEG_BASELINE;
    return flags;
}

//==============================================================================
void PngFreeImageFileExporter::declareVariables (qel::DeclarationContext& c)
{
    using P = PngFreeImageFileExporter;
    c.variable (&P::compression, "PngCompression", "compression");
    // Alpha is declared on for PNG, while the Targa writer declares no default for its own switch.
    c.variable (&P::exportAlpha, "Boolean", "exportAlpha", { { "default", "True" } });
    c.variable (&P::interlaced, "Boolean", "interlaced");
}

PngFreeImageFileExporter::PngFreeImageFileExporter()
{
    qel::parentDeclaredMembers (*this);
}

juce::String PngFreeImageFileExporter::getFileExtension() const
{
    return ".png";
}

int PngFreeImageFileExporter::getFreeImageFormat() const
{
    return FIF_PNG;
}

bool PngFreeImageFileExporter::hasAlpha() const
{
    // Also decides the buffer the caller must supply, through getPixelFormat: 4 bytes per pixel
    // when set, 3 otherwise.
    return exportAlpha.getValue();
}

int PngFreeImageFileExporter::getSaveFlags() const
{
    // The compression choice is assigned, then interlacing is or-ed on, so either can change
    // without disturbing the other.
    int flags = 0;
    switch (compression.get())
    {
        case PngCompression::compressionBestSpeed: flags = PNG_Z_BEST_SPEED; break;
        case PngCompression::compressionNormal: flags = PNG_Z_DEFAULT_COMPRESSION; break;
        case PngCompression::compressionBestSize: flags = PNG_Z_BEST_COMPRESSION; break;
        case PngCompression::compressionNone: flags = PNG_Z_NO_COMPRESSION; break;
    }
    if (interlaced.getValue())
        flags |= PNG_INTERLACED;
    return flags;
}

//==============================================================================
void TargaFreeImageFileExporter::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TargaFreeImageFileExporter::exportAlpha, "Boolean", "exportAlpha");
    c.variable (&TargaFreeImageFileExporter::compressed, "Boolean", "compressed");
}

TargaFreeImageFileExporter::TargaFreeImageFileExporter()
{
    qel::parentDeclaredMembers (*this);
}

juce::String TargaFreeImageFileExporter::getFileExtension() const
{
    return ".tga";
}

int TargaFreeImageFileExporter::getFreeImageFormat() const
{
    return FIF_TARGA;
}

bool TargaFreeImageFileExporter::hasAlpha() const
{
    // Switches getPixelFormat between bgra and bgr, so it has to be settled before the caller
    // prepares the buffer.
    return exportAlpha.getValue();
}

int TargaFreeImageFileExporter::getSaveFlags() const
{
    return compressed.getValue() ? TARGA_SAVE_RLE : 0;
}

} // namespace vimor
