// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/JucePixelFileFormat.h"

#include "Plugins/Standard/2dLayers/FileFormat/FreeImagePixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Libraries/Graphics/Buffer/JuceImageColor2dBuffer.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace vimor
{
namespace
{
/** libjpeg's error manager with a way out: libjpeg must not go on after an error, and JUCE's own
    handler returns to it (a malformed JPEG then crashes inside libjpeg). */
struct JpegErrorExit
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void leaveDecoder (j_common_ptr info)
{
    std::longjmp (reinterpret_cast<JpegErrorExit*> (info->err)->jump, 1);
}

void ignoreMessage (j_common_ptr) {}

void ignoreMessageLevel (j_common_ptr, int) {}

/** Decodes JPEG bytes as libjpeg does by default into 8-bit RGB rows, top down; false on any
    decoder error or a side above maxSize. Only C objects live between setjmp and the decoder's
    return, so that leaving through longjmp skips no destructor. */
bool decodeJpegRows (const juce::MemoryBlock& bytes, std::vector<std::uint8_t>& rgb, int& width, int& height, int maxSize)
{
    jpeg_decompress_struct info;
    JpegErrorExit error;
    info.err = jpeg_std_error (&error.manager);
    error.manager.error_exit = leaveDecoder;
    error.manager.output_message = ignoreMessage;
    error.manager.emit_message = ignoreMessageLevel;
    if (setjmp (error.jump) != 0)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }
    jpeg_create_decompress (&info);
    jpeg_mem_src (&info, static_cast<const unsigned char*> (bytes.getData()), (unsigned long) bytes.getSize());
    jpeg_read_header (&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > (JDIMENSION) maxSize || info.image_height > (JDIMENSION) maxSize)
    {
        jpeg_destroy_decompress (&info);
        return false;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress (&info);
    width = (int) info.output_width;
    height = (int) info.output_height;
    rgb.assign ((size_t) width * (size_t) height * 3, 0);
    while (info.output_scanline < info.output_height)
    {
        JSAMPROW row = rgb.data() + (size_t) info.output_scanline * (size_t) width * 3;
        jpeg_read_scanlines (&info, &row, 1);
    }
    jpeg_finish_decompress (&info);
    jpeg_destroy_decompress (&info);
    return true;
}

/** The JPEG in the stream as an RGB image; invalid when it does not decode. */
juce::Image decodeJpeg (juce::InputStream& stream)
{
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes);
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    constexpr int maxSize = 16384;
    if (! decodeJpegRows (bytes, rgb, width, height, maxSize))
        return {};
    juce::Image image (juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* from = rgb.data() + (size_t) y * (size_t) width * 3;
        for (int x = 0; x < width; ++x, from += 3)
            reinterpret_cast<juce::PixelRGB*> (pixels.getPixelPointer (x, y))->setARGB (255, from[0], from[1], from[2]);
    }
    return image;
}
/** The PNG in the stream as JUCE's PNG loader makes it (premultiplied ARGB when the file has alpha
    or a transparent colour, else RGB; 16-bit samples reduced to 8), decoded by libpng's simplified
    reader; invalid when it does not decode or a side is above maxSize. JUCE's own loader returns
    from libpng's error callback, after which libpng jumps into a finished stack frame. */
juce::Image decodePng (juce::InputStream& stream)
{
    juce::MemoryBlock bytes;
    stream.readIntoMemoryBlock (bytes);
    constexpr png_uint_32 maxSize = 16384;
    png_image png {};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory (&png, bytes.getData(), bytes.getSize()) == 0)
        return {};
    // 16-bit samples without a gamma chunk are sRGB, as JUCE's loader (and everyone else) reads them.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (png.width == 0 || png.height == 0 || png.width > maxSize || png.height > maxSize)
    {
        png_image_free (&png);
        return {};
    }
    const bool hasAlpha = (png.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba (PNG_IMAGE_SIZE (png));
    if (png_image_finish_read (&png, nullptr, rgba.data(), 0, nullptr) == 0)
    {
        png_image_free (&png);
        return {};
    }
    const int width = (int) png.width, height = (int) png.height;
    juce::Image image (hasAlpha ? juce::Image::ARGB : juce::Image::RGB, width, height, false);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
    {
        const auto* from = rgba.data() + (size_t) y * (size_t) width * 4;
        for (int x = 0; x < width; ++x, from += 4)
        {
            if (hasAlpha)
            {
                auto* to = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
                to->setARGB (from[3], from[0], from[1], from[2]);
                to->premultiply();
            }
            else
            {
                reinterpret_cast<juce::PixelRGB*> (pixels.getPixelPointer (x, y))->setARGB (255, from[0], from[1], from[2]);
            }
        }
    }
    return image;
}

/** The image in the stream as the format reads it: JPEG and PNG through their libraries with a
    proper way out of an error, anything else through JUCE. */
juce::Image decode (juce::ImageFileFormat& format, juce::InputStream& stream)
{
    if (dynamic_cast<juce::JPEGImageFormat*> (&format) != nullptr)
        return decodeJpeg (stream);
    if (dynamic_cast<juce::PNGImageFormat*> (&format) != nullptr)
        return decodePng (stream);
    return format.decodeImage (stream);
}
} // namespace

juce::String JucePixelFileFormat::getFormatName() const
{
    return "Juce's Image Loader";
}

const char* const* JucePixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "jpg", "jpe", "jpeg", nullptr };
    return extensions;
}

bool JucePixelFileFormat::canLoad (FileLoadContext& context) const
{
    auto* stream = context.getInputStream();
    return stream != nullptr && juce::ImageFileFormat::findImageFormatForStream (*stream) != nullptr;
}

graphics::Color2dBuffer* JucePixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    auto* format = juce::ImageFileFormat::findImageFormatForStream (stream);
    if (format == nullptr)
    {
        errorMessage = "Could not identity file format";
        return nullptr;
    }
    // JUCE's GIF loader writes past its code table on a code size above 12 bits (found by the
    // fuzzer): GIF data goes to the reader of ".gif" files.
    if (dynamic_cast<juce::GIFImageFormat*> (format) != nullptr)
    {
        juce::String reason;
        auto* picture = FreeImagePixelFileFormat::decode (stream, reason);
        if (picture == nullptr)
            errorMessage = "Unable to load image from stream";
        return picture;
    }
    const auto image = decode (*format, stream);
    if (! image.isValid())
    {
        errorMessage = "Unable to load image from stream";
        return nullptr;
    }
    auto* buffer = graphics::JuceImageColor2dBuffer::create (image);
    if (buffer == nullptr)
    {
        errorMessage = "Unable to convert image into Color2dBuffer";
        return nullptr;
    }
    buffer->setName (format->getFormatName());
    return buffer;
}

} // namespace vimor
