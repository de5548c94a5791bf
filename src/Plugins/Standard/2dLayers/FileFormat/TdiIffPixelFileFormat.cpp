// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/TdiIffPixelFileFormat.h"

#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/VimorSDK/File/File.h"

#include <cstring>
#include <memory>
#include <vector>

namespace vimor
{
namespace
{
// Decodes the colour image of a tiled IFF file by walking its nested chunks. canLoad accepts a
// stream whose first chunk is a "CIMG" group; loadColor2dBuffer makes the same check and hands
// that group to an IffDecoder. parseGroup recurses through groups and dispatches data chunks: a
// header in an image form allocates the buffers, and tiles in a bitmap form write into them. The
// header must therefore come before the tiles, since a tile that finds no buffer is ignored.
// Integers are read high byte first, and four-letter ids are packed the same way so that they
// compare as integers.
constexpr std::uint32_t fourCC (const char* text)
{
    return ((std::uint32_t) (std::uint8_t) text[0] << 24) | ((std::uint32_t) (std::uint8_t) text[1] << 16) | ((std::uint32_t) (std::uint8_t) text[2] << 8) | (std::uint32_t) (std::uint8_t) text[3];
}

enum FormKind : std::uint32_t
{
    unknownForm = 0,
    imageForm = 1, // "CIMG"
    bitmapForm = 2 // "TBMP"
};

enum DataKind : std::uint32_t
{
    unknownData = 0,
    headerData = 1, // "TBHD"
    colorTile = 2,  // "RGBA"
    depthTile = 3,  // "ZBUF"
    clipData = 4,   // "CLPZ"
    eyeData = 5     // "ESXY"
};

// For a group, kind comes from the table in readChunkHeader; for data it is a DataKind. The two
// ranges overlap, so test isGroup before reading kind.
struct ChunkHeader
{
    bool isGroup = false;
    std::uint32_t id = 0, kind = 0, alignment = 1;
    std::int32_t size = 0;
    std::uint32_t formType = 0, formKind = unknownForm;
};

// Assembles the value from single bytes, so the result does not depend on the host's byte order. A
// short read returns false and leaves value untouched.
bool readU32 (juce::InputStream& stream, std::uint32_t& value)
{
    std::uint8_t bytes[4];
    if (stream.read (bytes, 4) != 4)
        return false;
    value = ((std::uint32_t) bytes[0] << 24) | ((std::uint32_t) bytes[1] << 16) | ((std::uint32_t) bytes[2] << 8) | bytes[3];
    return true;
}

bool readU16 (juce::InputStream& stream, std::uint16_t& value)
{
    std::uint8_t bytes[2];
    if (stream.read (bytes, 2) != 2)
        return false;
    value = (std::uint16_t) ((bytes[0] << 8) | bytes[1]);
    return true;
}

// A count of zero or less succeeds without moving the stream.
bool skip (juce::InputStream& stream, std::int64_t bytes)
{
    return bytes <= 0 || stream.setPosition (stream.getPosition() + bytes);
}

/** Reads a chunk header; false when it or its contents do not fit in what remains. */
bool readChunkHeader (juce::InputStream& stream, ChunkHeader& chunk)
{
    if (stream.getNumBytesRemaining() < 8)
        return false;
    std::uint32_t id = 0, size = 0;
    if (! readU32 (stream, id) || ! readU32 (stream, size))
        return false;
    chunk = {};
    chunk.id = id;
    chunk.size = (std::int32_t) size;
    // A size of 0x80000000 or more turns negative in the cast and is refused here. The second test
    // bounds later reads and the tile allocation by what the stream holds.
    if (chunk.size < 0 || stream.getNumBytesRemaining() < chunk.size)
        return false;

    struct Group
    {
        const char* id;
        std::uint32_t kind, alignment;
    };
    // The ids differ in the boundary their members are padded to: "FORM" pads to 2 bytes, "FOR4"
    // to 4 and "FOR8" to 8.
    static constexpr Group groups[] = { { "FORM", 1, 2 }, { "FOR4", 1, 4 }, { "FOR8", 1, 8 }, { "CAT ", 2, 2 }, { "CAT4", 2, 4 }, { "CAT8", 2, 8 }, { "LIST", 3, 2 }, { "LIS4", 3, 4 }, { "LIS8", 3, 8 }, { "PROP", 4, 2 }, { "PRO4", 4, 4 }, { "PRO8", 4, 8 } };
    for (const auto& group : groups)
        if (id == fourCC (group.id))
        {
            chunk.isGroup = true;
            chunk.kind = group.kind;
            chunk.alignment = group.alignment;
            // The form type is the first four bytes of the group's contents, so the stream ends up
            // 4 bytes further on than after a data chunk's header. parseGroup allows for this with
            // its "- 4" terms.
            if (stream.getNumBytesRemaining() < 4 || ! readU32 (stream, chunk.formType))
                return false;
            chunk.formKind = chunk.formType == fourCC ("CIMG") ? imageForm : chunk.formType == fourCC ("TBMP") ? bitmapForm
                                                                                                               : unknownForm;
            return true;
        }
    chunk.kind = id == fourCC ("TBHD")   ? headerData
                 : id == fourCC ("RGBA") ? colorTile
                 : id == fourCC ("ZBUF") ? depthTile
                 : id == fourCC ("CLPZ") ? clipData
                 : id == fourCC ("ESXY") ? eyeData
                                         : unknownData;
    return true;
}

/** One read of a file: the buffers the header made and the scratch space of the tiles. */
class IffDecoder
{
public:
    explicit IffDecoder (juce::InputStream& source) : stream (source) {}

    // Both stay null until a header asks for them and their allocation succeeds. They belong to
    // the decoder rather than to a group, so a header in an outer group serves tiles in nested
    // ones.
    std::unique_ptr<graphics::OwnedColor2dBuffer> color, depth;

    /** Parses the contents of group, which the stream has just passed the form type of. */
    void parseGroup (const ChunkHeader& group, int depthLevel)
    {
        // Bounds the recursion on deeply nested input. The caller still seeks past the refused
        // group, so its siblings are read.
        if (depthLevel > TdiIffPixelFileFormat::maxGroupDepth)
            return;
        // The group's contents follow its form type; its size counts the form type.
        const auto end = stream.getPosition() + (std::int64_t) group.size - 4;
        while (stream.getPosition() < end)
        {
            if (stream.isExhausted())
                return;
            ChunkHeader chunk;
            if (! readChunkHeader (stream, chunk))
                return;
            // For a group this position is already past the form type; for data it is the first
            // byte of the contents.
            const auto start = stream.getPosition();
            if (chunk.isGroup)
            {
                if (chunk.size < 4)
                    return;
                parseGroup (chunk, depthLevel + 1);
                // Seeks to the group's end even if the nested call stopped early, so a damaged
                // inner group does not shift the chunks after it.
                if (! stream.setPosition (start + chunk.size - 4))
                    return;
            }
            else
            {
                handleData (group.formKind, chunk);
                // Whatever a handler read, the next chunk starts after this one's data.
                if (! stream.setPosition (start + chunk.size))
                    return;
            }
            // Padding follows the enclosing group's alignment and is measured from the start of
            // the stream. In a "FOR4" group, a chunk ending at 29 leaves a rest of 1, so 3 bytes
            // are skipped to reach 32.
            const auto position = stream.getPosition();
            if (const auto rest = position % (std::int64_t) group.alignment; rest != 0)
                if (! skip (stream, (std::int64_t) group.alignment - rest))
                    return;
        }
    }

private:
    juce::InputStream& stream;
    // Scratch space kept between tiles, so that a later tile can reuse the memory: the tile's raw
    // bytes and one decoded plane.
    std::vector<std::uint8_t> tileData, plane;

    // The enclosing form decides what a data chunk means: a tile chunk directly inside an image
    // form is ignored, as is a header inside a bitmap form.
    void handleData (std::uint32_t formKind, const ChunkHeader& chunk)
    {
        if (formKind == imageForm && chunk.kind == headerData)
            readHeader (chunk);
        else if (formKind == bitmapForm && chunk.kind == colorTile)
            readTile (chunk, color.get(), false);
        else if (formKind == bitmapForm && chunk.kind == depthTile)
            readTile (chunk, depth.get(), true);
        // "CLPZ" and "ESXY" carry two floats nobody uses: they are skipped with the rest.
    }

    void readHeader (const ChunkHeader& chunk)
    {
        // The fields read below take 24 bytes: five of 4 bytes and two of 2.
        if (chunk.size < 24)
            return;
        std::uint32_t width = 0, height = 0, unused = 0, flags = 0, compression = 0;
        std::uint16_t bytesPerChannel = 0, tiles = 0;
        if (! readU32 (stream, width) || ! readU32 (stream, height) || ! readU32 (stream, unused) || ! readU32 (stream, flags) || ! readU16 (stream, bytesPerChannel) || ! readU16 (stream, tiles) || ! readU32 (stream, compression))
            return;
        // A later header replaces the earlier one's buffers, pixels included. If it is then
        // refused below, both stay null and the tiles after it are ignored.
        color.reset();
        depth.reset();
        // Only 8-bit channels are read; sizes are bounded before anything is allocated.
        if (bytesPerChannel != 0 || width == 0 || height == 0 || width > (std::uint32_t) TdiIffPixelFileFormat::maxSize || height > (std::uint32_t) TdiIffPixelFileFormat::maxSize)
            return;
        const auto makeBuffer = [&] (std::int64_t space, int pixelFlags, std::int64_t type, const char* name) {
            auto buffer = std::make_unique<graphics::OwnedColor2dBuffer>();
            if (! buffer->allocate (graphics::PixelFormat (space, pixelFlags, graphics::PixelSubSampling::none, type, graphics::PixelCompression::none), (int) width,
                                    (int) height))
                return std::unique_ptr<graphics::OwnedColor2dBuffer>();
            buffer->setName (name);
            return buffer;
        };
        // Bit 0 asks for colour, bit 1 adds alpha to it and bit 2 asks for depth. Flags of 3 give
        // a BGRA buffer, 1 gives BGR, and alpha without colour makes no colour buffer.
        if ((flags & 1) != 0)
        {
            const bool alpha = (flags & 2) != 0;
            color = makeBuffer (alpha ? graphics::PixelColorSpace::bgra : graphics::PixelColorSpace::bgr,
                                graphics::PixelFormat::bottomToTop | (alpha ? graphics::PixelFormat::premultipliedAlpha : 0), qel::BufferComponentType::int8,
                                "Color");
        }
        if ((flags & 4) != 0)
            depth = makeBuffer (graphics::PixelColorSpace::depth, graphics::PixelFormat::bottomToTop, qel::BufferComponentType::float32, "Depth");
    }

    void readTile (const ChunkHeader& chunk, graphics::OwnedColor2dBuffer* target, bool isDepth)
    {
        // The 8 bytes are the four tile corners read next.
        if (target == nullptr || chunk.size < 8)
            return;
        std::uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        if (! readU16 (stream, x1) || ! readU16 (stream, y1) || ! readU16 (stream, x2) || ! readU16 (stream, y2))
            return;
        const int width = target->getWidth(), height = target->getHeight();
        // Corners are inclusive and must lie inside the buffer; the row writes below rely on this
        // and do no checks of their own.
        if (x1 > x2 || y1 > y2 || x2 >= width || y2 >= height)
            return;
        const auto length = (size_t) chunk.size - 8;
        tileData.resize (length);
        if (length > 0 && stream.read (tileData.data(), (int) length) != (int) length)
            return;

        // Inclusive corners need the + 1: x1 = 64 and x2 = 127 make a tile 64 pixels wide.
        const int tileWidth = x2 - x1 + 1, tileHeight = y2 - y1 + 1;
        const auto pixelSize = (size_t) target->getPixelSize();
        const auto tilePixels = (size_t) tileWidth * (size_t) tileHeight;
        // Locked after the reads that can fail, so those returns have nothing to unlock. From here
        // on, every path must reach the unlock at the end.
        auto* pixels = static_cast<std::uint8_t*> (target->lockForReadWrite());
        if (pixels == nullptr)
            return;
        const auto stride = (size_t) target->getLineStride();
        // Rows are placed by stride, not by width times pixel size, so any padding between lines
        // is left alone. The tile's first row goes to buffer row y1 with no flip, matching the
        // buffer's bottomToTop flag.
        const auto destination = [&] (size_t row) { return pixels + ((size_t) y1 + row) * stride + (size_t) x1 * pixelSize; };

        // The data's length alone tells raw from packed: a 64 x 64 tile of 4-byte pixels is raw at
        // exactly 16384 bytes, and any other length is decoded as runs.
        if (tilePixels * pixelSize == length)
        {
            // Raw: colour with alpha comes as A, B, G, R and is stored B, G, R, A.
            const bool rotate = ! isDepth && pixelSize == 4;
            for (size_t r = 0; r < (size_t) tileHeight; ++r)
            {
                const auto* source = tileData.data() + r * (size_t) tileWidth * pixelSize;
                auto* row = destination (r);
                if (! rotate)
                    std::memcpy (row, source, (size_t) tileWidth * pixelSize);
                else
                    for (size_t x = 0; x < (size_t) tileWidth; ++x)
                    {
                        row[x * 4 + 0] = source[x * 4 + 1];
                        row[x * 4 + 1] = source[x * 4 + 2];
                        row[x * 4 + 2] = source[x * 4 + 3];
                        row[x * 4 + 3] = source[x * 4 + 0];
                    }
            }
        }
        else
        {
            // The planes are packed back to back with no stored lengths, so the start of each is
            // known only from where the one before it ended.
            size_t cursor = 0;
            for (size_t k = 0; k < pixelSize; ++k)
            {
                cursor = decodePlane (cursor, tilePixels);
                // Plane k goes to byte P - 1 - k; several components exchange bytes 0 and 2.
                size_t byte = pixelSize - 1 - k;
                if (! isDepth && (byte == 0 || byte == 2))
                    byte = 2 - byte;
                for (size_t r = 0; r < (size_t) tileHeight; ++r)
                {
                    auto* row = destination (r);
                    const auto* source = plane.data() + r * (size_t) tileWidth;
                    for (size_t x = 0; x < (size_t) tileWidth; ++x)
                        row[x * pixelSize + byte] = source[x];
                }
            }
        }
        target->unlockForReadWrite (pixels);
    }

    /** Decodes one plane of count bytes from the tile data at cursor; a run that would pass the
        plane's end or the data's end ends it, the rest zero. The next plane's cursor. */
    size_t decodePlane (size_t cursor, size_t count)
    {
        plane.assign (count, 0);
        size_t filled = 0;
        const auto length = tileData.size();
        while (filled < count && cursor < length)
        {
            const auto control = tileData[cursor++];
            // The low seven bits hold the count less one, giving runs of 1 to 128. 0x83 repeats
            // the next byte 4 times; 0x02 copies the next 3 bytes.
            const size_t n = (size_t) (control & 0x7F) + 1;
            if (control >= 0x80)
            {
                if (cursor >= length || filled + n > count)
                    return std::min (cursor + 1, length);
                std::memset (plane.data() + filled, tileData[cursor++], n);
            }
            else
            {
                if (cursor + n > length || filled + n > count)
                    return std::min (cursor + n, length);
                std::memcpy (plane.data() + filled, tileData.data() + cursor, n);
                cursor += n;
            }
            filled += n;
        }
        return cursor;
    }
};
} // namespace

juce::String TdiIffPixelFileFormat::getFormatName() const
{
    return "TDI Explore IFF";
}

const char* const* TdiIffPixelFileFormat::getFileExtensions() const
{
    // Static, because the returned pointer must outlive the call; the null entry marks the end of
    // the list.
    static const char* const extensions[] = { "iff", nullptr };
    return extensions;
}

bool TdiIffPixelFileFormat::canLoad (FileLoadContext& context) const
{
    // Leaves the stream just after the first header; loadColor2dBuffer seeks to the start for
    // itself.
    auto* stream = context.getInputStream();
    if (stream == nullptr || ! stream->setPosition (0))
        return false;
    ChunkHeader chunk;
    return readChunkHeader (*stream, chunk) && chunk.isGroup && chunk.formKind == imageForm;
}

graphics::Color2dBuffer* TdiIffPixelFileFormat::loadColor2dBuffer (juce::InputStream& stream, juce::String&) const
{
    const auto position = stream.getPosition();
    IffDecoder decoder (stream);
    if (stream.setPosition (0))
    {
        ChunkHeader chunk;
        if (readChunkHeader (stream, chunk) && chunk.isGroup && chunk.formKind == imageForm)
            decoder.parseGroup (chunk, 1);
    }
    // Puts the stream back where the caller had it, whether or not an image was found.
    stream.setPosition (position);
    decoder.depth.reset();
    // Null when no usable colour header was read. Parsing reports no errors, so a file cut short
    // after its header still returns a buffer holding the tiles read until then.
    if (decoder.color == nullptr)
        return nullptr;
    decoder.color->setName ("TdiIff");
    // Ownership passes to the caller.
    return decoder.color.release();
}

} // namespace vimor
