// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The JPEG, PNG and Targa writers, read back with Debian's Pillow.
#include "../FileFormat/ImageFileTestSupport.h"

#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Plugins/Standard/2dLayers/ImageFileExporter/FreeImageFileExporter.h"

namespace imageFileExportersTest
{
using namespace imageFileTestSupport;

// Saves small patterned buffers with the JPEG, PNG and Targa writers and checks the results at
// several levels: the flags and pixel format each option gives, marker and header bytes, and
// pixels decoded again by Pillow. makeWriter creates a writer by class name; save() runs it into
// memory and copies the bytes to a temporary file, which the Python helpers then open. The last
// test swaps in a stream that refuses writes and a buffer that counts its locks to look at the
// failure paths.
class ImageFileExporters : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureReaderClasses(); }

    /** A writer of the class with its declared defaults. */
    static std::unique_ptr<vimor::FreeImageFileExporter> makeWriter (const char* className)
    {
        auto* cls = qel::findClassByName (className);
        // An unknown name records a failure and then gives null instead of calling through a null
        // class. A class that is no FreeImageFileExporter gives null as well, through the
        // dynamic_cast.
        EXPECT_NE (cls, nullptr) << className;
        return std::unique_ptr<vimor::FreeImageFileExporter> (cls != nullptr ? dynamic_cast<vimor::FreeImageFileExporter*> (cls->createObject (nullptr)) : nullptr);
    }

    /** Saves buffer with writer into a file of the folder; the bytes written. */
    juce::MemoryBlock save (vimor::FreeImageFileExporter& writer, const graphics::Color2dBuffer& buffer, const juce::String& name)
    {
        juce::MemoryBlock bytes;
        {
            // The inner scope matters: a MemoryOutputStream on an outside block may grow it beyond
            // the data and trims it to the written size when destroyed. Read earlier,
            // bytes.getSize() could be too large.
            juce::MemoryOutputStream stream (bytes, false);
            juce::String error;
            EXPECT_TRUE (writer.saveImage (buffer, stream, error)) << error;
        }
        folder.root.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize());
        return bytes;
    }

    // googletest builds a new fixture for each test, so files are shared only within one test,
    // where the names must differ.
    fileTestSupport::TemporaryFolder folder;
};

// Only the colour space, the flags and the component type vary; sub-sampling and compression stay
// off.
graphics::PixelFormat formatOf (std::int64_t space, int flags, std::int64_t type = qel::BufferComponentType::int8)
{
    return graphics::PixelFormat (space, flags, graphics::PixelSubSampling::none, type, graphics::PixelCompression::none);
}

/** A buffer whose pixel bytes count up from seed, row after row. */
std::unique_ptr<graphics::OwnedColor2dBuffer> makeBuffer (const graphics::PixelFormat& format, int w, int h, int seed = 1)
{
    auto buffer = std::make_unique<graphics::OwnedColor2dBuffer> (format, w, h);
    auto* pixels = static_cast<std::uint8_t*> (buffer->lockForWriting());
    const auto rowBytes = (size_t) w * format.getPixelSize();
    // Byte i of row y is seed + 37y + 11i, cut to eight bits: with seed 1, byte 3 of row 2 is 1 +
    // 74 + 33 = 108, and byte 15 of row 3 is 277, stored as 21. Rows start a line stride apart, so
    // padding bytes are not written. Neighbouring rows and channels differ, which makes a flip or
    // a channel swap visible.
    for (int y = 0; y < h; ++y)
        for (size_t i = 0; i < rowBytes; ++i)
            pixels[(size_t) y * (size_t) buffer->getLineStride() + i] = (std::uint8_t) (seed + y * 37 + (int) i * 11);
    buffer->unlockForWriting (pixels);
    return buffer;
}

/** The lines Pillow prints for the file. */
juce::String pillow (const juce::File& file, const juce::String& code)
{
    // The snippet is appended after the file has been opened as im, so it only has to print.
    // Trimming drops the newline that print adds.
    const auto out = python ("import sys\nfrom PIL import Image, JpegImagePlugin\nim = Image.open(sys.argv[1])\n" + code, { file.getFullPathName() });
    return out.toString().trim();
}

TEST_F (ImageFileExporters, TheLibraryDeclaresTheWritersInOrderWithTheirNamesAndFlags)
{
    // The library is reached through one of its classes, so no path to it is needed here.
    auto* library = qel::findClassByName ("PngFreeImageFileExporter")->getLibrary();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "ImageFileExporter");
    juce::StringArray rows;
    // Each row folds name, base class and abstractness into one string, so a single comparison
    // covers all three and the order.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? ":abstract" : ""));
    EXPECT_EQ (rows, juce::StringArray ({ "FreeImageFileExporter:ImageFileExporter:abstract", "JpegSubSampling:Enumeration", "JpegQuality:Enumeration",
                                          "JpegFreeImageFileExporter:FreeImageFileExporter", "PngCompression:Enumeration",
                                          "PngFreeImageFileExporter:FreeImageFileExporter", "TargaFreeImageFileExporter:FreeImageFileExporter" }));

    struct Row
    {
        const char* className;
        const char* friendlyName;
        const char* extension;
        int format, flags;
        const char* pixelFormat;
    };
    // These are the values of untouched writers. The JPEG flags 0x50080 are 0x80 for the first
    // quality, 0x10000 for the last sub-sampling and 0x40000, a bit that goes away in the next
    // test once baseLine is off.
    for (const auto& row : { Row { "JpegFreeImageFileExporter", "Jpeg", ".jpg", 2, 0x50080, "bgr int8" },
                             Row { "PngFreeImageFileExporter", "Portable Network Graphics", ".png", 13, 1, "bgra int8" },
                             Row { "TargaFreeImageFileExporter", "Targa", ".tga", 17, 0, "bgr int8" } })
    {
        auto writer = makeWriter (row.className);
        ASSERT_NE (writer, nullptr);
        EXPECT_EQ (writer->getClass()->getFriendlyName(), row.friendlyName);
        EXPECT_EQ (writer->getFileExtension(), row.extension);
        EXPECT_EQ (writer->getFreeImageFormat(), row.format);
        EXPECT_EQ (writer->getSaveFlags(), row.flags) << row.className;
        EXPECT_EQ (writer->getPixelFormat().toString(), row.pixelFormat);
        EXPECT_EQ (writer->getPixelFormat().getFlagsText(), "..V..");
    }
}

TEST_F (ImageFileExporters, TheSaveFlagsFollowEachOption)
{
    auto jpeg = makeWriter ("JpegFreeImageFileExporter");
    auto* jpg = dynamic_cast<vimor::JpegFreeImageFileExporter*> (jpeg.get());
    ASSERT_NE (jpg, nullptr);
    // Both tables are indexed by the enumeration's value, so reordering the choices of either
    // enumeration breaks the match.
    const int quality[] = { 0x80, 0x100, 0x200, 0x400, 0x800 };
    const int sampling[] = { 0x1000, 0x4000, 0x8000, 0x10000 };
    // Switched off before the loops, as its bit would otherwise be part of each expected value.
    jpg->baseLine.setValue (false);
    for (int q = 0; q < 5; ++q)
        for (int s = 0; s < 4; ++s)
        {
            jpg->quality.setValue (q);
            jpg->subSampling.setValue (s);
            EXPECT_EQ (jpg->getSaveFlags(), quality[q] | sampling[s]);
        }
    // The loops end with quality 4 and sub-sampling 3, which is where 0x800 and 0x10000 come from;
    // the two switches add 0x2000 and 0x20000.
    jpg->progressive.setValue (true);
    jpg->optimize.setValue (true);
    EXPECT_EQ (jpg->getSaveFlags(), 0x800 | 0x10000 | 0x2000 | 0x20000);

    auto png = makeWriter ("PngFreeImageFileExporter");
    auto* p = dynamic_cast<vimor::PngFreeImageFileExporter*> (png.get());
    const int levels[] = { 1, 6, 9, 0x100 };
    for (int c = 0; c < 4; ++c)
    {
        p->compression.setValue (c);
        EXPECT_EQ (p->getSaveFlags(), levels[c]);
    }
    // Compression is still at its last level, 0x100, and interlacing adds 0x200 to it.
    p->interlaced.setValue (true);
    EXPECT_EQ (p->getSaveFlags(), 0x100 | 0x200);
    // Alpha is a matter of the pixel format: PNG starts with it and loses it here, Targa starts
    // without it and gains it below.
    p->exportAlpha.setValue (false);
    EXPECT_EQ (p->getPixelFormat().toString(), "bgr int8");

    auto tga = makeWriter ("TargaFreeImageFileExporter");
    auto* t = dynamic_cast<vimor::TargaFreeImageFileExporter*> (tga.get());
    t->compressed.setValue (true);
    EXPECT_EQ (t->getSaveFlags(), 2);
    t->exportAlpha.setValue (true);
    EXPECT_EQ (t->getPixelFormat().toString(), "bgra int8");
}

TEST_F (ImageFileExporters, PngReopensWithEqualPixelsAndTheRowOrderOfTheBuffer)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    auto writer = makeWriter ("PngFreeImageFileExporter");
    for (const int flags : { 0, (int) graphics::PixelFormat::bottomToTop })
    {
        // The stored bytes are the same in both rounds and only the row order flag differs, so the
        // two files hold the rows in opposite order.
        const auto buffer = makeBuffer (formatOf (graphics::PixelColorSpace::bgra, flags), 4, 4);
        const auto name = "rows" + juce::String (flags) + ".png";
        save (*writer, *buffer, name);
        // toRgba gives the buffer top-down, as the file's first row is its top.
        EXPECT_EQ (decodeWithPillow (folder.root.getChildFile (name)), toRgba (*buffer)) << "flags " << flags;
    }
    // Without "V" the buffer's first row is the file's top row.
    const auto topDown = makeBuffer (formatOf (graphics::PixelColorSpace::bgra, 0), 4, 4);
    // makeBuffer is repeatable, so topDown holds the bytes that were saved as rows0.png. This
    // check reads the raw buffer and does not lean on toRgba.
    const auto top = decodeWithPillow (folder.root.getChildFile ("rows0.png"));
    const auto* first = static_cast<const std::uint8_t*> (topDown->lockForReading());
    // The first pixel's bytes are 1, 12, 23 and 34 in the order blue, green, red, alpha, so red is
    // 23 and blue is 1.
    EXPECT_EQ (top[0], first[2]); // red of the file's top-left pixel is the buffer's first pixel's third byte
    EXPECT_EQ (top[2], first[0]);
    topDown->unlockForReading (first);
}

TEST_F (ImageFileExporters, TheJpegDefaultsGiveBaselineFourFourFourAndUnitQuantisation)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    auto writer = makeWriter ("JpegFreeImageFileExporter");
    const auto buffer = makeBuffer (writer->getPixelFormat(), 16, 16);
    const auto bytes = save (*writer, *buffer, "defaults.jpg");
    const auto* data = static_cast<const std::uint8_t*> (bytes.getData());
    bool baseline = false, progressive = false;
    // Looks for the start-of-frame markers FF C0 (baseline) and FF C2 (progressive). In compressed
    // JPEG data a data byte FF is followed by a stuffed 00, so pixels do not pass for these
    // markers. Testing i + 1 against the size keeps the second byte in range and copes with an
    // empty result.
    for (size_t i = 0; i + 1 < bytes.getSize(); ++i)
        if (data[i] == 0xFF)
            baseline |= data[i + 1] == 0xC0, progressive |= data[i + 1] == 0xC2;
    EXPECT_TRUE (baseline);
    EXPECT_FALSE (progressive);
    // Pillow's sampling code 0 stands for 4:4:4, and a table entry of 1 means that quantisation
    // divides by nothing more than one.
    EXPECT_EQ (pillow (folder.root.getChildFile ("defaults.jpg"),
                       "print(JpegImagePlugin.get_sampling(im), all(v == 1 for t in im.quantization.values() for v in t), im.mode)"),
               "0 True RGB");
}

TEST_F (ImageFileExporters, TargaHeaderSaysWhetherItIsRunLengthEncoded)
{
    auto writer = makeWriter ("TargaFreeImageFileExporter");
    auto* tga = dynamic_cast<vimor::TargaFreeImageFileExporter*> (writer.get());
    const auto buffer = makeBuffer (writer->getPixelFormat(), 8, 3);
    for (const bool compressed : { false, true })
    {
        tga->compressed.setValue (compressed);
        const auto bytes = save (*writer, *buffer, compressed ? "rle.tga" : "raw.tga");
        // A Targa header is 18 bytes long; the assertion comes before byte 2 is read.
        ASSERT_GT (bytes.getSize(), 18u);
        // Byte 2 is the image type: 2 for plain true colour, 10 for run-length encoded true
        // colour.
        EXPECT_EQ ((int) static_cast<const std::uint8_t*> (bytes.getData())[2], compressed ? 10 : 2);
    }
    // The header checks above need no Python, so they have run by the time the rest may be
    // skipped.
    IMAGE_FILE_TOOLS_OR_SKIP();
    for (const char* name : { "raw.tga", "rle.tga" })
        EXPECT_EQ (decodeWithPillow (folder.root.getChildFile (name)), toRgba (*buffer)) << name;
}

TEST_F (ImageFileExporters, AnEightBitGreyBufferIsWrittenAsEightBitGrey)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    auto writer = makeWriter ("PngFreeImageFileExporter");
    const auto buffer = makeBuffer (formatOf (graphics::PixelColorSpace::grayScale, graphics::PixelFormat::bottomToTop), 5, 3);
    save (*writer, *buffer, "grey.png");
    const auto file = folder.root.getChildFile ("grey.png");
    // "L" is Pillow's mode for eight-bit grey, so the writer has not widened the buffer to colour.
    EXPECT_EQ (pillow (file, "print(im.mode)"), "L");
    EXPECT_EQ (decodeWithPillow (file), toRgba (*buffer));
}

/** A buffer that counts its read locks. */
class CountingBuffer : public graphics::OwnedColor2dBuffer
{
public:
    using OwnedColor2dBuffer::OwnedColor2dBuffer;
    const void* lockForReading() const override
    {
        // Up on each lock and down on each unlock, so zero after a save means that no lock is
        // still held. The counter is mutable because both overrides are const.
        ++locks;
        return OwnedColor2dBuffer::lockForReading();
    }
    bool unlockForReading (const void* pixels) const override
    {
        --locks;
        return OwnedColor2dBuffer::unlockForReading (pixels);
    }
    mutable int locks = 0;
};

/** A stream that refuses every write. */
class RefusingStream : public juce::OutputStream
{
public:
    void flush() override {}
    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return 0; }
    bool write (const void*, size_t) override { return false; }
};

TEST_F (ImageFileExporters, UnsupportedFormatsAndRefusedWritesFailWithTheirMessages)
{
    struct Case
    {
        std::int64_t space, type;
        const char* message;
    };
    // The first two formats are refused as such. The third is one that the writers accept, so its
    // failure comes from the stream, and the different message tells the two causes apart.
    for (const char* className : { "JpegFreeImageFileExporter", "PngFreeImageFileExporter", "TargaFreeImageFileExporter" })
        for (const auto& row : { Case { graphics::PixelColorSpace::grayScaleAndAlpha, qel::BufferComponentType::int8, "unsupported image format" },
                                 Case { graphics::PixelColorSpace::rgba, qel::BufferComponentType::float32, "unsupported image format" },
                                 Case { graphics::PixelColorSpace::bgr, qel::BufferComponentType::int8, "Could not save image pixels" } })
        {
            auto writer = makeWriter (className);
            CountingBuffer buffer (formatOf (row.space, graphics::PixelFormat::bottomToTop, row.type), 4, 4);
            RefusingStream stream;
            juce::String error;
            EXPECT_FALSE (writer->saveImage (buffer, stream, error)) << className;
            EXPECT_EQ (error, row.message) << className;
            // saveImage has to give back its read lock on the failing paths too, whichever step
            // gave up.
            EXPECT_EQ (buffer.locks, 0) << className;
        }
}

} // namespace imageFileExportersTest
