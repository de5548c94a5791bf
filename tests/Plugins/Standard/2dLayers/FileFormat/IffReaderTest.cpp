// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The tiled IFF reader on files written by OpenImageIO (IffFiles/README.txt) and on hand-made bytes.
#include "ImageFileTestSupport.h"

namespace iffReaderTest
{
using namespace imageFileTestSupport;

// Tests the tiled IFF reader in two ways: fixture files go through load and are compared with
// Pillow's decode of the matching PNG, while byte sequences built here go through decode and are
// compared byte by byte. The built files come from IffWriter, with header, tile and imageFile
// assembling the usual layout and some tests nesting the chunks by hand to break one rule at a
// time. The reader is looked up by class name, so the classes must be registered before the first
// test.
class IffReader : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureReaderClasses(); }

    // The fixtures are found next to this source file by its compile-time path, so the source tree
    // must still be there when the test runs.
    static juce::File fixture (const char* name) { return juce::File (__FILE__).getSiblingFile ("IffFiles").getChildFile (name); }

    static const vimor::PixelFileFormat& reader() { return formatOfClass ("TdiIffPixelFileFormat"); }

    /** The reader's picture of bytes from memory, or null. */
    static std::unique_ptr<graphics::Color2dBuffer> decode (const juce::MemoryBlock& bytes)
    {
        // The stream reads from bytes without copying them, so the block has to live until the
        // picture is decoded.
        juce::MemoryInputStream stream (bytes, false);
        juce::String message;
        std::unique_ptr<graphics::Color2dBuffer> picture (reader().loadColor2dBuffer (stream, message));
        // This holds for refused input too: where a test expects null, the reader must give no
        // message of its own, which is why load reports no reason for such files.
        EXPECT_TRUE (message.isEmpty()) << message;
        return picture;
    }

    /** The raw pixel bytes of a picture, rows in storage order. */
    static std::vector<std::uint8_t> bytesOf (const graphics::Color2dBuffer& picture)
    {
        const auto* pixels = static_cast<const std::uint8_t*> (picture.lockForReading());
        std::vector<std::uint8_t> bytes (pixels, pixels + picture.getSizeInBytes());
        picture.unlockForReading (pixels);
        return bytes;
    }

    fileTestSupport::TemporaryFolder folder;
};

/** Builds IFF bytes: chunks padded to the enclosing group's alignment. */
struct IffWriter
{
    // Positions count from this writer's own start. Nested contents stay aligned all the same,
    // because the header that group puts before them is 12 bytes long, a multiple of both 4 and 2.
    juce::MemoryOutputStream out;

    void u32 (std::uint32_t v)
    {
        // Numbers are stored high byte first, so 1000 becomes 00 00 03 E8.
        for (int shift = 24; shift >= 0; shift -= 8)
            out.writeByte ((char) (v >> shift));
    }
    void u16 (std::uint16_t v)
    {
        out.writeByte ((char) (v >> 8));
        out.writeByte ((char) v);
    }
    void id (const char* text) { out.write (text, 4); }
    void pad (int alignment)
    {
        while (out.getPosition() % alignment != 0)
            out.writeByte (0);
    }
    /** A data chunk of the bytes, padded to alignment. */
    void chunk (const char* name, const juce::MemoryBlock& data, int alignment = 4)
    {
        id (name);
        // The size leaves out the padding: 5 bytes at alignment 4 are announced as 5, yet the next
        // chunk starts 8 bytes after the data began.
        u32 ((std::uint32_t) data.getSize());
        out.write (data.getData(), data.getSize());
        pad (alignment);
    }
    /** A group with its form type and already-built contents. */
    void group (const char* name, const char* form, const juce::MemoryBlock& contents)
    {
        id (name);
        // A group's size includes the four bytes of its form type, so an empty group says 4.
        // Nothing is padded here because the contents are built from chunks that are padded
        // already.
        u32 ((std::uint32_t) contents.getSize() + 4);
        id (form);
        out.write (contents.getData(), contents.getSize());
    }
    juce::MemoryBlock take() { return out.getMemoryBlock(); }
};

// In these tests flags 1 gives pictures of three bytes a pixel and flags 3 pictures of four, while
// flags 4 goes with a file that has no colour tiles.
juce::MemoryBlock header (std::uint32_t w, std::uint32_t h, std::uint32_t flags, std::uint16_t bytesPerChannel = 0)
{
    IffWriter b;
    b.u32 (w);
    b.u32 (h);
    b.u32 (0x00010001);
    b.u32 (flags);
    b.u16 (bytesPerChannel);
    b.u16 (1);
    b.u32 (1);
    return b.take();
}

// The bounds are inclusive: 0, 0, 1, 0 is a tile of 2 × 1 pixels. They take the first eight bytes
// of the chunk, and the pixel data follows.
juce::MemoryBlock tile (std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2, std::initializer_list<std::uint8_t> data)
{
    IffWriter b;
    for (auto v : { x1, y1, x2, y2 })
        b.u16 (v);
    for (auto v : data)
        b.out.writeByte ((char) v);
    return b.take();
}

/** A whole file: "FOR4" "CIMG" holding the header chunk, then "FOR4" "TBMP" holding the tiles. */
juce::MemoryBlock imageFile (const juce::MemoryBlock& headerData, const std::vector<juce::MemoryBlock>& tiles, const char* tileId = "RGBA")
{
    // The file is built from the inside out, since a group's size has to be known before its
    // contents are written.
    IffWriter bitmap;
    for (const auto& t : tiles)
        bitmap.chunk (tileId, t);
    IffWriter contents;
    contents.chunk ("TBHD", headerData);
    contents.group ("FOR4", "TBMP", bitmap.take());
    IffWriter file;
    file.group ("FOR4", "CIMG", contents.take());
    return file.take();
}

TEST_F (IffReader, RgbFilesDecodeEqualToTheirSourceWithEdgeTilesJoined)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto source = decodeWithPillow (fixture ("rgb.png"));
    for (const char* name : { "rgb.iff", "rgb-raw.iff" })
    {
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader(), fixture (name), held, reports);
        ASSERT_NE (picture, nullptr) << name << ": " << reports;
        EXPECT_EQ (picture->getWidth(), 100);
        EXPECT_EQ (picture->getHeight(), 70);
        EXPECT_EQ (picture->getPixelFormat().toString() + " " + picture->getPixelFormat().getFlagsText(), "bgr int8 ..V..");
        EXPECT_EQ (picture->getName(), juce::String (name) + " TdiIff");
        EXPECT_EQ (toRgba (*picture), source) << name;
    }
}

TEST_F (IffReader, RgbaFilesDecodeToPremultipliedBgra)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    auto source = decodeWithPillow (fixture ("rgba.png"));
    // The expected colours are multiplied by alpha with rounding: 200 at alpha 128 gives (25600 +
    // 127) / 255 = 100. Alpha itself stays as it is. The comparison allows a difference of 1 for
    // another way of rounding.
    for (size_t i = 0; i < source.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            source[i + c] = (std::uint8_t) ((source[i + c] * source[i + 3] + 127) / 255);
    for (const char* name : { "rgba.iff", "rgba-raw.iff" })
    {
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader(), fixture (name), held, reports);
        ASSERT_NE (picture, nullptr) << name << ": " << reports;
        EXPECT_EQ (picture->getPixelFormat().toString() + " " + picture->getPixelFormat().getFlagsText(), "bgra int8 M.V..");
        EXPECT_LE (largestDifference (toRgba (*picture), source), 1) << name;
    }
}

TEST_F (IffReader, SixteenBitFilesAndFilesWithoutColourFailWithTheCommonMessage)
{
    // The same file is built twice, once for its bytes and once for its size. Both temporaries
    // live until the end of the statement, so the pointer stays valid during the write.
    folder.root.getChildFile ("depth.iff").replaceWithData (imageFile (header (2, 1, 4), { tile (0, 0, 1, 0, { 0, 0, 0, 0, 0, 0, 0, 0 }) }, "ZBUF").getData(), imageFile (header (2, 1, 4), { tile (0, 0, 1, 0, { 0, 0, 0, 0, 0, 0, 0, 0 }) }, "ZBUF").getSize());
    fixture ("rgb16.iff").copyFileTo (folder.root.getChildFile ("rgb16.iff"));
    for (const char* name : { "rgb16.iff", "depth.iff" })
    {
        qel::ObjectOwnedPointer held;
        juce::String reports;
        EXPECT_EQ (load (reader(), folder.root.getChildFile (name), held, reports), nullptr) << name;
        EXPECT_EQ (reports.trim(), "Error: Could not load pixels from " + juce::String (name)) << reports;
    }
}

TEST_F (IffReader, CanLoadTakesOnlyFilesOpeningWithAnImageGroup)
{
    IffWriter tbmpFirst;
    // A complete group of 12 bytes with the right group name but the wrong form type, so a check
    // of the first four bytes alone would accept it.
    tbmpFirst.group ("FOR4", "TBMP", {});
    const auto put = [this] (const char* name, const juce::MemoryBlock& bytes) {
        folder.root.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
        return folder.root.getChildFile (name);
    };
    struct Case
    {
        juce::File file;
        bool accepted;
    };
    for (const auto& c : { Case { fixture ("rgb.iff"), true }, Case { put ("tbmp.iff", tbmpFirst.take()), false },
                           Case { put ("short.iff", juce::MemoryBlock ("FOR4", 4)), false } })
    {
        const vimor::ImageFile imageFile (c.file);
        // The context takes a non-const image file, hence the cast. Inside this loop the variable
        // imageFile hides the function of that name.
        vimor::FileLoadContext loadContext (const_cast<vimor::ImageFile&> (imageFile), nullptr);
        EXPECT_EQ (reader().canLoad (loadContext), c.accepted) << c.file.getFileName();
    }
}

TEST_F (IffReader, TheRunLengthPlanesFillBlueGreenRedAlpha)
{
    //  planes in data order A, B, G, R; pixel 0 and pixel 1 of a 2 x 1 tile
    const auto picture = decode (imageFile (header (2, 1, 3), { tile (0, 0, 1, 0, { 0x81, 0xFF, 0x01, 0x10, 0x20, 0x81, 0x00, 0x81, 0x40 }) }));
    // A count byte with the high bit set repeats the next byte, without it that many bytes follow
    // as they are, both for the low seven bits plus one. So 81 FF is alpha FF twice, 01 10 20 is
    // blue 10 and 20, 81 00 is green and 81 40 is red. The nine bytes differ from the raw size of
    // 2 × 1 × 4 = 8, which keeps the tile from being taken as raw.
    ASSERT_NE (picture, nullptr);
    EXPECT_EQ (bytesOf (*picture), (std::vector<std::uint8_t> { 0x10, 0x00, 0x40, 0xFF, 0x20, 0x00, 0x40, 0xFF }));

    // A tile of exactly width × height × pixel size bytes is raw, rearranged from A, B, G, R.
    const auto raw = decode (imageFile (header (2, 1, 3), { tile (0, 0, 1, 0, { 1, 2, 3, 4, 5, 6, 7, 8 }) }));
    ASSERT_NE (raw, nullptr);
    EXPECT_EQ (bytesOf (*raw), (std::vector<std::uint8_t> { 2, 3, 4, 1, 6, 7, 8, 5 }));
}

TEST_F (IffReader, ChunksArePaddedToTheirGroupsAlignment)
{
    for (const auto& [groupId, alignment] : { std::pair<const char*, int> { "FOR4", 4 }, { "FORM", 2 } })
    {
        // The first chunk is one the reader has to step over. After its 8-byte head and 5 data
        // bytes it ends at 13, so the header chunk starts at 16 in a "FOR4" group and at 14 in a
        // "FORM" group; with the wrong alignment it would not be found.
        IffWriter bitmap;
        bitmap.chunk ("RGBA", tile (0, 0, 0, 0, { 9, 8, 7 }), alignment);
        IffWriter contents;
        contents.chunk ("XTRA", juce::MemoryBlock ("\1\2\3\4\5", 5), alignment); // 5 bytes: padded by 3, or by 1
        contents.chunk ("TBHD", header (1, 1, 1), alignment);
        contents.group (groupId, "TBMP", bitmap.take());
        IffWriter file;
        file.group (groupId, "CIMG", contents.take());
        const auto picture = decode (file.take());
        ASSERT_NE (picture, nullptr) << groupId;
        EXPECT_EQ (bytesOf (*picture), (std::vector<std::uint8_t> { 9, 8, 7 })) << groupId;
    }
}

TEST_F (IffReader, MalformedTilesAndDeepNestingAreRefusedCleanly)
{
    // Tiles outside the image, reversed, shorter than their bounds or running past their data
    // leave the picture as allocated (zero) or decode only what they hold.
    IffWriter shortTile;
    // A chunk of 4 data bytes, half of what the tile bounds need. It is 12 bytes long in all, the
    // count copied into the bitmap further down.
    shortTile.id ("RGBA");
    shortTile.u32 (4);
    shortTile.u32 (0);
    // In a 2 × 2 image the first tile reaches column 2 and the second has its corners reversed.
    // The third asks for 128 literal bytes and holds one, and the fourth announces a run without
    // its value. None of them may change the 2 × 2 × 3 = 12 zero bytes.
    const auto outside = decode (imageFile (header (2, 2, 1), { tile (1, 1, 2, 1, { 1, 2, 3, 4, 5, 6 }), tile (1, 0, 0, 0, { 1, 2, 3, 4, 5, 6 }),
                                                                tile (0, 0, 1, 1, { 0x7F, 1 }), tile (0, 0, 0, 0, { 0xFF }) }));
    ASSERT_NE (outside, nullptr);
    EXPECT_EQ (bytesOf (*outside), std::vector<std::uint8_t> (12, 0));

    // A chunk shorter than its bounds is skipped, the tiles after it still decode.
    IffWriter bitmap;
    bitmap.out.write (shortTile.take().getData(), 12);
    bitmap.chunk ("RGBA", tile (0, 0, 0, 0, { 4, 5, 6 }));
    IffWriter contents;
    contents.chunk ("TBHD", header (1, 1, 1));
    contents.group ("FOR4", "TBMP", bitmap.take());
    IffWriter file;
    file.group ("FOR4", "CIMG", contents.take());
    const auto afterShort = decode (file.take());
    ASSERT_NE (afterShort, nullptr);
    EXPECT_EQ (bytesOf (*afterShort), (std::vector<std::uint8_t> { 4, 5, 6 }));

    // 1000 nested groups around the image: the parse stops at its depth limit without the header.
    juce::MemoryBlock nested = imageFile (header (1, 1, 1), { tile (0, 0, 0, 0, { 1, 2, 3 }) });
    // Each pass wraps the whole file in 12 more bytes with a correct size, so nothing but the
    // depth can make the reader give up.
    for (int i = 0; i < 1000; ++i)
    {
        IffWriter outer;
        outer.group ("FOR4", "CIMG", nested);
        nested = outer.take();
    }
    EXPECT_EQ (decode (nested), nullptr);

    // Sizes beyond the limit give no buffer; a chunk running past the file's end ends the parse,
    // keeping the tiles before it.
    EXPECT_EQ (decode (imageFile (header (16385, 1, 1), {})), nullptr);
    // The second chunk claims 1000 bytes and has none, while the groups around it carry their true
    // sizes. The tile before it fills the first of the two pixels and the other stays zero.
    IffWriter cut;
    cut.chunk ("RGBA", tile (0, 0, 0, 0, { 1, 2, 3 }));
    cut.id ("RGBA");
    cut.u32 (1000);
    IffWriter cutContents;
    cutContents.chunk ("TBHD", header (2, 1, 1));
    cutContents.group ("FOR4", "TBMP", cut.take());
    IffWriter cutFile;
    cutFile.group ("FOR4", "CIMG", cutContents.take());
    const auto truncated = decode (cutFile.take());
    ASSERT_NE (truncated, nullptr);
    EXPECT_EQ (bytesOf (*truncated), (std::vector<std::uint8_t> { 1, 2, 3, 0, 0, 0 }));
}

} // namespace iffReaderTest
