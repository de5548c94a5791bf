// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Image files written from images: formats by extension, JPEG quality, and an existing file kept
// whole whatever fails.
#include "Libraries/VimorSDK/Graphics/PixelEncoder/TextureExport.h"

#include <FreeImage.h>
#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

namespace textureExportTest
{
/** A fresh folder under the temporary directory, removed with its content. */
struct Folder
{
    // The member initialiser of root below runs before this body, so the unique path already
    // exists as a name when the directory is made.
    Folder() { root.createDirectory(); }
    ~Folder() { root.deleteRecursively(); }
    // Copying is ruled out because the destructor of a copy would delete the folder while the
    // original still uses it.
    Folder (const Folder&) = delete;
    Folder& operator= (const Folder&) = delete;

    /** The names of the files it holds, sorted. */
    juce::StringArray names() const
    {
        juce::StringArray result;
        for (auto& f : root.findChildFiles (juce::File::findFiles, false))
            result.add (f.getFileName());
        // The order in which findChildFiles lists a folder depends on the file system; sorting
        // gives the tests a list they can compare as a whole.
        result.sort (false);
        return result;
    }

    // A new Uuid for each instance keeps runs at the same time from sharing a folder or deleting
    // each other's files.
    juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-export-test-" + juce::Uuid().toString());
};

// Makes a picture whose colours depend on the position, so swapped axes, flipped rows or mixed
// channels show up. The casts wrap at 256: at x = 7 red is 259, stored as 3. Alpha is 255 at each
// pixel.
juce::Image makeImage (juce::Image::PixelFormat format, int width, int height)
{
    // The last argument leaves the memory uncleared, which is fine as the loops below write each
    // pixel.
    juce::Image image (format, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x * 37), (juce::uint8) (y * 51), (juce::uint8) ((x * y * 13) & 0xff), (juce::uint8) 255));
    return image;
}

/** A stream that accepts limit bytes, then fails every write. */
class FailingStream : public juce::OutputStream
{
public:
    explicit FailingStream (juce::File f, size_t l) : inner (f), limit (l) {}
    void flush() override { inner.flush(); }
    bool setPosition (juce::int64 position) override { return inner.setPosition (position); }
    juce::int64 getPosition() override { return inner.getPosition(); }
    bool write (const void* data, size_t size) override
    {
        // A write that would pass the limit is refused whole: with 80 of 100 bytes taken, 30 more
        // would make 110, so none of them reach the file and the count stays at 80.
        if (written + size > limit)
            return false;
        written += size;
        return inner.write (data, size);
    }

private:
    juce::FileOutputStream inner;
    size_t limit;
    size_t written = 0;
};

TEST (TextureExport, APngReadsBackIdenticalThroughAnIndependentDecoder)
{
    Folder folder;
    const auto file = folder.root.getChildFile ("frame.png");
    // Unequal sides tell a swapped width and height apart. A 24-bit row of 13 pixels has 39 bytes,
    // which FreeImage pads to 40, so the rows are fetched one by one below.
    const auto image = makeImage (juce::Image::RGB, 13, 7);
    juce::String error;
    ASSERT_TRUE (vimor::saveImageToFile (image, file, error)) << error;
    EXPECT_TRUE (error.isEmpty());
    // The folder holding just the target shows that saving left no temporary file beside it.
    EXPECT_EQ (folder.names(), juce::StringArray ("frame.png"));

    FreeImage_Initialise();
    FIBITMAP* decoded = FreeImage_Load (FIF_PNG, file.getFullPathName().toRawUTF8(), PNG_DEFAULT);
    ASSERT_NE (decoded, nullptr);
    // The conversion gives a separate bitmap with three bytes per pixel, whatever depth the PNG
    // was stored with. Both bitmaps must be unloaded.
    FIBITMAP* rgb = FreeImage_ConvertTo24Bits (decoded);
    ASSERT_EQ ((int) FreeImage_GetWidth (rgb), 13);
    ASSERT_EQ ((int) FreeImage_GetHeight (rgb), 7);
    for (int y = 0; y < 7; ++y)
    {
        const auto* line = FreeImage_GetScanLine (rgb, 6 - y); // FreeImage stores the bottom row first
        for (int x = 0; x < 13; ++x)
        {
            const auto expected = image.getPixelAt (x, y);
            // The FI_RGBA constants give the place of a channel inside the three bytes, which
            // differs between platforms.
            EXPECT_EQ (line[x * 3 + FI_RGBA_RED], expected.getRed()) << x << ", " << y;
            EXPECT_EQ (line[x * 3 + FI_RGBA_GREEN], expected.getGreen()) << x << ", " << y;
            EXPECT_EQ (line[x * 3 + FI_RGBA_BLUE], expected.getBlue()) << x << ", " << y;
        }
    }
    FreeImage_Unload (rgb);
    FreeImage_Unload (decoded);
    FreeImage_DeInitialise();
}

// The quantisation tables of the JPEG standard (Annex K), in natural order.
const int luminance[64] = { 16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29,
                            51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101,
                            72, 92, 95, 98, 112, 100, 103, 99 };
const int chrominance[64] = { 17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                              99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99 };
// Natural-order index of each zig-zag position.
const int zigZag[64] = { 0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28,
                         35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63 };

/** A standard table scaled for a quality in percent, as the JPEG reference encoder scales it. */
std::vector<int> scaledTable (const int* table, int quality)
{
    // For quality 75 the scale is 200 - 150 = 50, so the first luminance entry 16 becomes (16 * 50
    // + 50) / 100 = 8. The quality must not be 0, as it is a divisor below 50.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    std::vector<int> result;
    // The result is in zig-zag order, the order of a table in a JPEG file, so it compares directly
    // with the file's bytes. Position 2 takes entry 8 of the table, for example. The clamp keeps
    // the values within one byte and above zero.
    for (int i = 0; i < 64; ++i)
        result.push_back (std::clamp ((table[zigZag[i]] * scale + 50) / 100, 1, 255));
    return result;
}

TEST (TextureExport, AJpegIsWrittenWithTheStandardTablesScaledForQuality75)
{
    Folder folder;
    const auto file = folder.root.getChildFile ("frame.jpg");
    juce::String error;
    ASSERT_TRUE (vimor::saveImageToFile (makeImage (juce::Image::RGB, 16, 16), file, error)) << error;
    juce::MemoryBlock data;
    ASSERT_TRUE (file.loadFileAsData (data));
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    std::map<int, std::vector<int>> tables;
    // The walk starts after the two bytes of the start-of-image marker, which carries no length.
    for (size_t i = 2; i + 4 < data.getSize();)
    {
        ASSERT_EQ (bytes[i], 0xff);
        const int marker = bytes[i + 1];
        // The length is big-endian and counts its own two bytes but not the two of the marker,
        // hence the step of 2 + length at the end of the loop.
        const size_t length = (size_t) (bytes[i + 2] << 8 | bytes[i + 3]);
        // A table takes 65 bytes: one whose low four bits are its id, then 64 values. A segment of
        // length 132 holds two, at i + 4 and i + 69.
        if (marker == 0xdb) // DQT: one or more 8-bit tables
            for (size_t p = i + 4; p + 65 <= i + 2 + length; p += 65)
                tables[bytes[p] & 0x0f] = std::vector<int> (bytes + p + 1, bytes + p + 65);
        // Compressed data follows the start-of-scan segment without lengths to step by, so the
        // walk must end here.
        if (marker == 0xda)
            break;
        i += 2 + length;
    }
    // Checked before the lookups below, since operator[] would add an empty table for a missing
    // id.
    ASSERT_EQ (tables.size(), 2u);
    EXPECT_EQ (tables[0], scaledTable (luminance, 75));
    EXPECT_EQ (tables[1], scaledTable (chrominance, 75));
}

TEST (TextureExport, AnUnknownExtensionFailsAndLeavesTheExistingFileInPlace)
{
    Folder folder;
    const auto file = folder.root.getChildFile ("frame.xyz");
    // The file exists beforehand with known text, so a save that truncated or deleted it before
    // finding the format would show.
    ASSERT_TRUE (file.replaceWithText ("kept"));
    juce::String error;
    EXPECT_FALSE (vimor::saveImageToFile (makeImage (juce::Image::RGB, 4, 4), file, error));
    EXPECT_EQ (error, "Could not find image file format for file " + file.getFullPathName());
    EXPECT_EQ (file.loadFileAsString(), "kept");
    EXPECT_EQ (folder.names(), juce::StringArray ("frame.xyz"));
}

TEST (TextureExport, AWriteFailingMidwayLeavesTheOldFileWholeAndNoTemporary)
{
    Folder folder;
    const auto file = folder.root.getChildFile ("frame.png");
    juce::String error;
    ASSERT_TRUE (vimor::saveImageToFile (makeImage (juce::Image::RGB, 32, 32), file, error));
    juce::MemoryBlock before;
    ASSERT_TRUE (file.loadFileAsData (before));

    // Another size and pixel format than the first picture, so the two files can be told apart.
    const auto other = makeImage (juce::Image::ARGB, 64, 64);
    // The last argument supplies the stream to write through. This one gives up after at most 100
    // bytes, too few for the picture, so the save fails after it has begun.
    EXPECT_FALSE (vimor::saveImageToFile (other, file, error, [] (const juce::File& f) { return std::make_unique<FailingStream> (f, 100); }));
    EXPECT_EQ (error, "Writting error on " + file.getFullPathName() + " disk full ?");
    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    // Comparing the bytes proves the old picture is whole, where a check that the file exists
    // would not.
    EXPECT_EQ (after, before);
    EXPECT_EQ (folder.names(), juce::StringArray ("frame.png"));

    // A null stream plays the part of a file that cannot be opened, which has its own error text.
    EXPECT_FALSE (vimor::saveImageToFile (other, file, error, [] (const juce::File&) { return std::unique_ptr<juce::OutputStream>(); }));
    EXPECT_EQ (error, "Could not open file " + file.getFullPathName());
    EXPECT_EQ (folder.names(), juce::StringArray ("frame.png"));

    // A successful save replaces the file.
    EXPECT_TRUE (vimor::saveImageToFile (other, file, error));
    EXPECT_NE (file.getSize(), (juce::int64) before.getSize());
    EXPECT_EQ (folder.names(), juce::StringArray ("frame.png"));
}

} // namespace textureExportTest
