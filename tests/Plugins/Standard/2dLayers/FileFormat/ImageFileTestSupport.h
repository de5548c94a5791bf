// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Image files made by Debian's tools for the reader tests (Pillow, ImageMagick, libtiff's tools,
// libjpeg-turbo's djpeg), the reader library, and a CPU decode of a read picture to RGBA bytes.
#pragma once

#include "../_2dLayersTestSupport.h"
#include "Libraries/VimorSDK/File/FileTestSupport.h"

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/VimorSDK/File/ImageFile.h"
#include "Libraries/VimorSDK/File/PixelFileFormat.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace imageFileTestSupport
{
/** The system tools, looked up in /usr/bin so that no stand-in earlier on the path answers. */
inline juce::File tool (const juce::String& name)
{
    return juce::File ("/usr/bin").getChildFile (name);
}

/** Empty when python3 with Pillow, convert, tiffcp and djpeg are all there; else what is missing. */
inline juce::String findMissingTools()
{
    juce::StringArray missing;
    for (auto* name : { "convert", "tiffcp", "djpeg" })
        if (! tool (name).existsAsFile())
            missing.add (name);
    juce::ChildProcess python;
    if (! tool ("python3").existsAsFile() || ! python.start (juce::StringArray { tool ("python3").getFullPathName(), "-c", "import PIL" }) || (python.waitForProcessToFinish (30000), python.getExitCode() != 0))
        missing.add ("python3-pil");
    return missing.joinIntoString (", ");
}

/** Skips the test when a tool is missing (scripts/setup installs them all). */
#define IMAGE_FILE_TOOLS_OR_SKIP()                                                                     \
    if (const auto missingTools = imageFileTestSupport::findMissingTools(); missingTools.isNotEmpty()) \
        GTEST_SKIP() << "Image tools missing (" << missingTools << "): install python3-pil imagemagick libtiff-tools libjpeg-turbo-progs";

/** Runs the command; its standard output, or an empty block with a test failure when it fails. */
inline juce::MemoryBlock run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    juce::MemoryBlock output;
    if (! process.start (command, juce::ChildProcess::wantStdOut))
    {
        ADD_FAILURE() << "cannot start " << command.joinIntoString (" ");
        return output;
    }
    juce::MemoryOutputStream collected (output, false);
    char chunk[65536];
    for (;;)
    {
        const int n = process.readProcessOutput (chunk, (int) sizeof (chunk));
        if (n <= 0)
            break;
        collected.write (chunk, (size_t) n);
    }
    collected.flush();
    process.waitForProcessToFinish (60000);
    if (process.getExitCode() != 0)
        ADD_FAILURE() << command.joinIntoString (" ") << " exited with " << (int) process.getExitCode();
    return output;
}

/** Runs Python (with Pillow) on the script and arguments. */
inline juce::MemoryBlock python (const juce::String& script, juce::StringArray arguments = {})
{
    arguments.insert (0, script);
    arguments.insert (0, "-c");
    arguments.insert (0, tool ("python3").getFullPathName());
    return run (arguments);
}

/** Draws a w × h test picture in the Pillow mode ("L", "RGB", "RGBA", "P") and saves it to file
    (the format follows the extension). */
inline void drawPicture (const juce::File& file, const juce::String& mode, int w, int h)
{
    python ("import sys\n"
            "from PIL import Image\n"
            "w, h = int(sys.argv[3]), int(sys.argv[4])\n"
            "im = Image.new('RGBA', (w, h))\n"
            "im.putdata([((x * 255) // max(1, w - 1), (y * 255) // max(1, h - 1), (x * 7 + y * 13) % 256, 255 if (x + y) % 3 else 128) for y in range(h) for x in range(w)])\n"
            "mode = sys.argv[2]\n"
            "im = im.convert('RGB').convert('P', palette=Image.ADAPTIVE, colors=64) if mode == 'P' else im.convert(mode)\n"
            "im.save(sys.argv[1])\n",
            { file.getFullPathName(), mode, juce::String (w), juce::String (h) });
}

/** Pillow's decode of the file as top-down RGBA bytes. */
inline std::vector<std::uint8_t> decodeWithPillow (const juce::File& file)
{
    const auto bytes = python ("import sys\nfrom PIL import Image\nsys.stdout.buffer.write(Image.open(sys.argv[1]).convert('RGBA').tobytes())\n",
                               { file.getFullPathName() });
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    return std::vector<std::uint8_t> (data, data + bytes.getSize());
}

/** A picture's pixels as top-down RGBA bytes (16-bit components give their high byte); empty for
    a compressed or unknown layout. */
inline std::vector<std::uint8_t> toRgba (const graphics::Color2dBuffer& picture)
{
    const auto& format = picture.getPixelFormat();
    const int w = picture.getWidth(), h = picture.getHeight(), stride = picture.getLineStride();
    const auto componentType = format.getComponentType();
    const int componentSize = componentType == qel::BufferComponentType::int16 ? 2 : componentType == qel::BufferComponentType::int8 ? 1
                                                                                                                                     : 0;
    const int channels = (int) format.getNumPixelComponents();
    std::vector<std::uint8_t> rgba;
    if (format.isCompressed() || componentSize == 0 || channels == 0)
        return rgba;
    const auto* pixels = static_cast<const std::uint8_t*> (picture.lockForReading());
    if (pixels == nullptr)
        return rgba;
    const auto space = format.getColorSpace();
    rgba.resize ((size_t) w * (size_t) h * 4);
    for (int y = 0; y < h; ++y)
    {
        const int row = format.hasFlag (graphics::PixelFormat::bottomToTop) ? h - 1 - y : y;
        const auto* line = pixels + (std::ptrdiff_t) row * stride;
        for (int x = 0; x < w; ++x)
        {
            std::uint8_t c[4] = { 0, 0, 0, 255 };
            for (int i = 0; i < channels; ++i)
                c[i] = componentSize == 1 ? line[x * channels + i] : (std::uint8_t) (reinterpret_cast<const std::uint16_t*> (line)[x * channels + i] >> 8);
            std::uint8_t* out = &rgba[((size_t) y * (size_t) w + (size_t) x) * 4];
            if (space == graphics::PixelColorSpace::grayScale || space == graphics::PixelColorSpace::grayScaleAndAlpha)
                out[0] = out[1] = out[2] = c[0], out[3] = channels == 2 ? c[1] : 255;
            else if (space == graphics::PixelColorSpace::bgr || space == graphics::PixelColorSpace::bgra)
                out[0] = c[2], out[1] = c[1], out[2] = c[0], out[3] = c[3];
            else
                out[0] = c[0], out[1] = c[1], out[2] = c[2], out[3] = c[3];
        }
    }
    picture.unlockForReading (pixels);
    return rgba;
}

/** The largest difference between two byte vectors of one size; 256 when the sizes differ. */
inline int largestDifference (const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i)
        largest = std::max (largest, std::abs ((int) a[i] - (int) b[i]));
    return largest;
}

/** Adds the file classes and the 2D layer plugin (which brings FreeImage up) once. */
inline void ensureReaderClasses()
{
    fileTestSupport::ensureFileClasses();
    _2dLayersTestSupport::ensure2dLayersLibrary();
}

/** The registered format of that class. */
inline const vimor::PixelFileFormat& formatOfClass (const juce::String& className)
{
    auto* converter = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName (className));
    return *dynamic_cast<const vimor::PixelFileFormat*> (converter);
}

/** Reads file with the format as the data service would, into target: the picture or null, and
    the messages reported. */
inline graphics::Color2dBuffer* load (const vimor::PixelFileFormat& format, const juce::File& file, qel::ObjectOwnedPointer& target, juce::String& reports)
{
    qel::ToStringExecutionContext context (&reports);
    const vimor::ImageFile imageFile (file);
    if (! format.convert (context, imageFile, target))
        return nullptr;
    return graphics::Color2dBuffer::asColor2dBuffer (target.get());
}

} // namespace imageFileTestSupport

namespace imageFileTestSupport
{
/** One fuzz input through a reader's loadColor2dBuffer, from memory: whatever it returns must hold
    every byte its size promises (the sanitizers watch the reads). */
inline int fuzzReader (const char* className, const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        ensureReaderClasses();
        return true;
    }();
    (void) ready;
    if (size > (1 << 22))
        return 0;
    juce::MemoryInputStream stream (data, size, false);
    juce::String message;
    std::unique_ptr<graphics::Color2dBuffer> picture (formatOfClass (className).loadColor2dBuffer (stream, message));
    if (picture == nullptr)
        return 0;
    if (const auto* pixels = static_cast<const std::uint8_t*> (picture->lockForReading()))
    {
        volatile std::uint8_t sum = 0;
        const auto bytes = picture->getSizeInBytes();
        for (std::uint64_t i = 0; i < bytes; i += 61)
            sum = (std::uint8_t) (sum + pixels[i]);
        if (bytes > 0)
            sum = (std::uint8_t) (sum + pixels[bytes - 1]);
        picture->unlockForReading (pixels);
    }
    return 0;
}
} // namespace imageFileTestSupport
