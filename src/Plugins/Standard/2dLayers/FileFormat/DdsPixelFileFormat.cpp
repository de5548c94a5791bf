// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/DdsPixelFileFormat.h"

#include "Libraries/VimorSDK/File/File.h"
#include "Plugins/Standard/2dLayers/FileFormat/DdsGLColor2dBuffer.h"

#include <cstring>
#include <memory>

namespace vimor
{
namespace
{
// Recognises DDS files by their first four bytes and loads them as compressed buffers. Both
// canLoad and loadColor2dBuffer rewind the stream and use the same signature test. Loading then
// refuses short headers and cube maps with their own messages, reads the whole stream again from
// the start and leaves the remaining checks to DdsGLColor2dBuffer::setFileData.
constexpr std::uint32_t cubeMapFlag = 0x200;

bool startsWithMagic (const char* header, int numRead)
{
    // The count is tested first because a short or failed read leaves the array partly or wholly
    // unset.
    return numRead >= 4 && std::memcmp (header, "DDS ", 4) == 0;
}
} // namespace

juce::String DdsPixelFileFormat::getFormatName() const
{
    return "Direct Draw Surface";
}

const char* const* DdsPixelFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "dds", nullptr };
    return extensions;
}

bool DdsPixelFileFormat::canLoad (FileLoadContext& context) const
{
    auto* stream = context.getInputStream();
    if (stream == nullptr || ! stream->setPosition (0))
        return false;
    char header[DdsGLColor2dBuffer::headerSize];
    return startsWithMagic (header, stream->read (header, (int) sizeof (header)));
}

graphics::Color2dBuffer* DdsPixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String& errorMessage) const
{
    char header[DdsGLColor2dBuffer::headerSize];
    const int numRead = stream.setPosition (0) ? stream.read (header, (int) sizeof (header)) : 0;
    if (! startsWithMagic (header, numRead))
    {
        errorMessage = "DDS header not found";
        return nullptr;
    }
    if (numRead < DdsGLColor2dBuffer::headerSize)
    {
        errorMessage = "Invalid DDS Image";
        return nullptr;
    }
    // Offset 112 can be read because a full header of 128 bytes was required just above.
    if ((juce::ByteOrder::littleEndianInt (header + 112) & cubeMapFlag) != 0)
    {
        errorMessage = "DDS CubeMaps are not supported yet";
        return nullptr;
    }

    juce::MemoryBlock bytes;
    // The header read moved the position; without this rewind the block would lack its first 128
    // bytes.
    stream.setPosition (0);
    stream.readIntoMemoryBlock (bytes);
    auto buffer = std::make_unique<DdsGLColor2dBuffer>();
    if (! buffer->setFileData (std::move (bytes)))
    {
        errorMessage = "Invalid DDS Image";
        return nullptr;
    }
    // Ownership passes to the caller; on the failure path above the unique_ptr deletes the buffer.
    return buffer.release();
}

} // namespace vimor
