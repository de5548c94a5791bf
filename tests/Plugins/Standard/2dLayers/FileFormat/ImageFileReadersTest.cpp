// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ImageFileTestSupport.h"

#include "Plugins/Standard/2dLayers/FileFormat/DdsGLColor2dBuffer.h"

namespace imageFileReadersTest
{
using namespace imageFileTestSupport;

// Runs the DDS, FreeImage, TIFF and JUCE readers on pictures written by outside tools and on
// damaged bytes. A typical test draws a picture into the temporary folder, converts it if needed,
// loads it through load and compares name, format text, size and pixels with Pillow's or djpeg's
// decode. Refused files are checked by their message, which tells at which step the reader gave
// up. Readers are looked up by class name, so registration comes first, and tests that need the
// tools skip themselves before touching any file.
class ImageFileReaders : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureReaderClasses(); }

    /** The format text and flags of a picture, as "bgr int8 ..V..". */
    static juce::String describe (const graphics::Color2dBuffer& picture)
    {
        return picture.getPixelFormat().toString() + " " + picture.getPixelFormat().getFlagsText();
    }

    fileTestSupport::TemporaryFolder folder;
};

/** A DDS header of width × height with the FourCC, mip-map count (0: no count flag) and cube-map
    bit, followed by dataSize bytes of blocks. */
juce::MemoryBlock makeDds (int width, int height, const char* fourCC, int mipMaps, bool cubeMap, size_t dataSize)
{
    // The block starts out zeroed, so every header field not written below reads as 0 and the
    // pixel blocks are zeros too.
    juce::MemoryBlock bytes ((size_t) vimor::DdsGLColor2dBuffer::headerSize + dataSize, true);
    auto* header = static_cast<char*> (bytes.getData());
    std::memcpy (header, "DDS ", 4);
    // DDS fields are little-endian, so the value is swapped on big-endian machines. Offsets count
    // from the start of the file, with the four magic bytes included.
    const auto put = [header] (int offset, std::uint32_t value) {
        const auto little = juce::ByteOrder::swapIfBigEndian (value);
        std::memcpy (header + offset, &little, 4);
    };
    // The size field does not count the magic bytes: 4 + 124 gives the 128 bytes after which the
    // blocks begin.
    put (4, 124);
    // With 9 levels the flags become 0x21007. With 0 the count bit stays clear and the count field
    // holds 0 as well, which the reader has to take as a single level.
    put (8, 0x1007u | (mipMaps > 0 ? 0x20000u : 0u));
    put (12, (std::uint32_t) height);
    put (16, (std::uint32_t) width);
    put (28, (std::uint32_t) mipMaps);
    // Exactly four characters are copied, without the terminating zero, so the text must not be
    // shorter than that.
    std::memcpy (header + 84, fourCC, 4);
    put (112, cubeMap ? 0xFE00u : 0u);
    return bytes;
}

TEST_F (ImageFileReaders, TheLibraryDeclaresTheReadersAndBuffersInOrderAndMadeByClassTheyAreEmpty)
{
    auto* library = qel::findClassByName ("DdsPixelFileFormat")->getLibrary();
    ASSERT_NE (library, nullptr);
    EXPECT_EQ (library->getName(), "FileFormat");
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName());
    // The text of each row pins both the order of declaration and the base class, so a class that
    // is added, moved or given another base has to be changed here too.
    EXPECT_EQ (rows, juce::StringArray ({ "DdsGLColor2dBuffer:Color2dBuffer", "DdsPixelFileFormat:PixelFileFormat", "TdiIffPixelFileFormat:PixelFileFormat",
                                          "FreeImageColor2dBuffer:Color2dBuffer", "FreeImagePixelFileFormat:PixelFileFormat", "LibTiffColor2dBuffer:Color2dBuffer",
                                          "TiffPixelFileFormat:PixelFileFormat", "JucePixelFileFormat:PixelFileFormat", "TextFileFormat:FileFormat(String)", "CubeLutFileFormat:FileFormat(Color3dBuffer)",
                                          "LookLutFileFormat:FileFormat(Color3dBuffer)", "LutColor3dBuffer:OwnedColor3dBuffer" }));
    for (auto* cls : library->getClasses())
    {
        std::unique_ptr<qel::Object> object (cls->createObject (nullptr));
        ASSERT_NE (object, nullptr) << cls->getName();
        // The cast gives null for objects that are not two-dimensional buffers, and those only
        // have to be constructible. An empty buffer must answer a lock with null, so callers can
        // tell that there are no pixels.
        if (auto* buffer = graphics::Color2dBuffer::asColor2dBuffer (object.get()))
        {
            EXPECT_TRUE (buffer->isEmpty()) << cls->getName();
            EXPECT_EQ (buffer->lockForReading(), nullptr) << cls->getName();
            EXPECT_TRUE (buffer->getPixelFormat().equals (graphics::PixelFormat (0, 0, 0, 0, 0))) << cls->getName();
        }
    }

    struct Row
    {
        const char* className;
        const char* formatName;
        const char* extensions;
    };
    // Two readers claim "iff", so the extension alone cannot choose between them. Each has to look
    // at the content in canLoad, which the TIFF test here and the IFF reader's own test check.
    for (const auto& row : { Row { "DdsPixelFileFormat", "Direct Draw Surface", "dds" },
                             Row { "FreeImagePixelFileFormat", "FreeImage", "bmp ico tga gif pcx psd j2k j2c jp2 hdr tif tiff png" },
                             Row { "TdiIffPixelFileFormat", "TDI Explore IFF", "iff" }, Row { "TiffPixelFileFormat", "TIFF", "iff" }, Row { "JucePixelFileFormat", "Juce's Image Loader", "jpg jpe jpeg" } })
    {
        const auto& format = formatOfClass (row.className);
        EXPECT_EQ (format.getFormatName(), row.formatName);
        juce::StringArray extensions;
        // The list of extensions ends with a null pointer, not with a count, so a list without it
        // would be read past its end.
        for (auto* const* e = format.getFileExtensions(); *e != nullptr; ++e)
            extensions.add (*e);
        EXPECT_EQ (extensions.joinIntoString (" "), row.extensions);
    }
}

TEST_F (ImageFileReaders, FreeImageKeepsTheTableFormsAndDecodesThePixelsAsPillowDoes)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    struct Case
    {
        const char* fileName;
        const char* mode;
        const char* bufferName;
        const char* format;
    };
    const auto& reader = formatOfClass ("FreeImagePixelFileFormat");
    // 37 × 23: rows of 24-bit pixels need padding to 4 bytes.
    for (const auto& c : { Case { "grey.png", "L", "PNG", "grayScale int8 ..V.." }, Case { "rgb.png", "RGB", "PNG", "bgr int8 ..V.." },
                           Case { "rgba.png", "RGBA", "PNG", "bgra int8 ..V.." }, Case { "rgb.bmp", "RGB", "BMP", "bgr int8 ..V.." },
                           Case { "rgb.tga", "RGB", "TARGA", "bgr int8 ..V.." }, Case { "rgba.tga", "RGBA", "TARGA", "bgra int8 ..V.." },
                           Case { "palette.gif", "P", "GIF", "bgra int8 ..V.." }, Case { "rgb.tif", "RGB", "TIFF", "bgr int8 ..V.." } })
    {
        const auto file = folder.root.getChildFile (c.fileName);
        drawPicture (file, c.mode, 37, 23);
        qel::ObjectOwnedPointer target;
        juce::String reports;
        auto* picture = load (reader, file, target, reports);
        ASSERT_NE (picture, nullptr) << c.fileName << reports;
        EXPECT_EQ (picture->getClassName(), "FreeImageColor2dBuffer");
        EXPECT_EQ (picture->getName(), juce::String (c.fileName) + " " + c.bufferName);
        EXPECT_EQ (describe (*picture), c.format) << c.fileName;
        EXPECT_EQ (picture->getWidth(), 37);
        EXPECT_EQ (picture->getHeight(), 23);
        // 37 pixels of three bytes take 111 bytes, so such a row has to be padded to at least 112,
        // and a grey row of 37 bytes to 40. Code that steps by width instead of stride would skew
        // these pictures.
        EXPECT_EQ (picture->getLineStride() % 4, 0) << c.fileName;
        // None of these formats loses anything when read, so the pixels must match exactly. The
        // palette picture comes back as bgra, its colours already looked up.
        EXPECT_EQ (largestDifference (toRgba (*picture), decodeWithPillow (file)), 0) << c.fileName;
    }
}

TEST_F (ImageFileReaders, IconsAndPsdFilesFromImageMagickDecodeAsPillowDoes)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    struct Case
    {
        const char* fileName;
        const char* mode;
        const char* bufferName;
    };
    const auto& reader = formatOfClass ("FreeImagePixelFileFormat");
    for (const auto& c : { Case { "rgba.ico", "RGBA", "ICO" }, Case { "palette.ico", "P", "ICO" }, Case { "rgb.psd", "RGB", "PSD" }, Case { "rgba.psd", "RGBA", "PSD" } })
    {
        // The full target name stays in the name of the drawing, as in "rgba.ico.png", so the two
        // RGBA cases do not write over each other's source.
        const auto drawn = folder.root.getChildFile (juce::String (c.fileName) + ".png");
        drawPicture (drawn, c.mode, 37, 23);
        const auto file = folder.root.getChildFile (c.fileName);
        run ({ tool ("convert").getFullPathName(), drawn.getFullPathName(), file.getFullPathName() });
        qel::ObjectOwnedPointer target;
        juce::String reports;
        auto* picture = load (reader, file, target, reports);
        ASSERT_NE (picture, nullptr) << c.fileName << reports;
        EXPECT_EQ (picture->getName(), juce::String (c.fileName) + " " + c.bufferName);
        EXPECT_EQ (picture->getWidth(), 37);
        EXPECT_EQ (picture->getHeight(), 23);
        // Pillow decodes the converted file and not the drawing, so whatever ImageMagick changed
        // on the way does not count as a difference.
        EXPECT_EQ (largestDifference (toRgba (*picture), decodeWithPillow (file)), 0) << c.fileName;
    }
}

TEST_F (ImageFileReaders, MalformedIconsAreRefusedBeforeFreeImageTrustsTheirSizes)
{
    // Found by the fuzzer: an icon directory of five entries in 18 bytes. FreeImage's own icon
    // decoder read 2,880 bytes into a block of 1,448, and with 8 KB of zeros behind the header it
    // overflowed inside its own read.
    const std::vector<juce::uint8> header { 0x00, 0x00, 0x01, 0x00, 0x05, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x12, 0x00, 0x01 };
    // Five entries of 16 bytes after the 6-byte start need 86 bytes, and the header alone has 18.
    // With 8192 zeros behind it the directory fits, so this second file gets past a check of the
    // directory's length and has to be refused for what its entries say.
    auto padded = header;
    padded.resize (header.size() + 8192, 0);
    // One 2 × 2 entry whose bitmap claims 4096 colours, and one whose pixels run past the end.
    std::vector<juce::uint8> manyColours { 0, 0, 1, 0, 1, 0, 2, 2, 0, 0, 1, 0, 32, 0, 40, 0, 0, 0, 22, 0, 0, 0 };
    // The first 22 bytes are the directory with its single entry, and the 40 after them are the
    // bitmap header that the writes below fill in. The file ends there, with neither palette nor
    // pixels.
    manyColours.resize (22 + 40, 0);
    // Writes the value low byte first, so 4096 becomes 00 10 00 00. The four bytes must already be
    // inside the vector, since nothing here makes it longer.
    const auto put32 = [] (std::vector<juce::uint8>& bytes, size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes[at + (size_t) i] = (juce::uint8) (value >> (8 * i));
    };
    put32 (manyColours, 22, 40);
    put32 (manyColours, 26, 2);
    // An icon's bitmap states twice the height of the picture, because the rows of the mask are
    // counted with the rows of colour. The 2 × 2 icon therefore says 4.
    put32 (manyColours, 30, 4);
    // One write fills two 16-bit fields: the plane count 1 in the low half and 8 bits per pixel in
    // the high half.
    put32 (manyColours, 34, 1 | (8u << 16));
    // A palette of 4096 colours would take 16384 bytes, and 8 bits per pixel can address no more
    // than 256 of them.
    put32 (manyColours, 54, 4096);
    auto shortPixels = manyColours;
    // With 32 bits per pixel and no palette the header is plausible, but the 2 × 2 × 4 = 16 bytes
    // of pixels are not in the file.
    put32 (shortPixels, 34, 1 | (32u << 16));
    put32 (shortPixels, 54, 0);

    const std::vector<std::pair<const char*, std::vector<juce::uint8>>> files { { "picture.png", header },
                                                                                { "padded.ico", padded },
                                                                                { "colours.ico", manyColours },
                                                                                { "short.ico", shortPixels } };
    for (const auto& [name, bytes] : files)
    {
        folder.root.getChildFile (name).replaceWithData (bytes.data(), bytes.size());
        qel::ObjectOwnedPointer held;
        juce::String reports;
        EXPECT_EQ (load (formatOfClass ("FreeImagePixelFileFormat"), folder.root.getChildFile (name), held, reports), nullptr) << name;
        // The message shows that the content was recognised before it was refused, even for the
        // icon bytes named "picture.png". Unrecognised content would give "Unknown image format".
        EXPECT_EQ (reports.trim(), "Error: Could not load pixels from " + juce::String (name) + " : Unable to load bitmap") << name;
    }
}

TEST_F (ImageFileReaders, SixteenBitPngAndFortyEightBitTiffKeepTheirSixteenBitComponents)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto source = folder.root.getChildFile ("source.png");
    drawPicture (source, "RGB", 19, 11);
    const auto sourcePixels = decodeWithPillow (source);
    const auto& reader = formatOfClass ("FreeImagePixelFileFormat");
    // The "PNG48:" prefix makes ImageMagick write 16 bits per component, where it could otherwise
    // choose a smaller depth for the same colours.
    for (const auto& target : juce::StringArray { "PNG48:" + folder.root.getChildFile ("deep.png").getFullPathName(), folder.root.getChildFile ("deep.tif").getFullPathName() })
    {
        run ({ tool ("convert").getFullPathName(), source.getFullPathName(), "-type", "TrueColor", "-depth", "16", "-compress", "none", target });
        // Removes the "PNG48:" prefix to get the path back. A target without a colon is returned
        // whole.
        const juce::File file (target.fromLastOccurrenceOf (":", false, false));
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader, file, held, reports);
        ASSERT_NE (picture, nullptr) << reports;
        EXPECT_EQ (describe (*picture), "rgb int16 ..V..") << file.getFileName();
        EXPECT_EQ (largestDifference (toRgba (*picture), decodeWithPillow (file)), 0) << file.getFileName();
        // Every 16-bit component is the 8-bit source value times 257.
        const auto* pixels = static_cast<const std::uint8_t*> (picture->lockForReading());
        // Mismatches are counted and checked once, so a broken decode gives one failure and not up
        // to 19 × 11 × 3 = 627 of them.
        int mismatches = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 19; ++x)
                for (int i = 0; i < 3; ++i)
                {
                    // The rows are stored bottom-up, so row y of the source is row 10 - y in the
                    // buffer. The components are in red, green, blue order here, unlike the 8-bit
                    // pictures, so i needs no swapping.
                    const auto value = reinterpret_cast<const std::uint16_t*> (pixels + (10 - y) * picture->getLineStride())[x * 3 + i];
                    // 257 maps 255 to 65535, and 200 has to come back as 51400. Reading through
                    // only 8 bits and widening afterwards would give the same numbers, so the
                    // format text above is what proves the depth.
                    mismatches += value != sourcePixels[(size_t) (y * 19 + x) * 4 + (size_t) i] * 257;
                }
        picture->unlockForReading (pixels);
        EXPECT_EQ (mismatches, 0) << file.getFileName();
    }
}

TEST_F (ImageFileReaders, DdsFilesFromImageMagickKeepTheirBlocksUnderTheFourCCName)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto source = folder.root.getChildFile ("source.png");
    drawPicture (source, "RGBA", 64, 32);
    const auto& reader = formatOfClass ("DdsPixelFileFormat");
    struct Case
    {
        const char* compression;
        const char* format;
        int blockSize;
    };
    for (const auto& c : { Case { "dxt1", "rgb int8 (s3tcDxt1) ..V..", 8 }, Case { "dxt5", "rgba int8 (s3tcDxt5) ..V..", 16 } })
    {
        const auto file = folder.root.getChildFile (juce::String (c.compression) + ".dds");
        run ({ tool ("convert").getFullPathName(), source.getFullPathName(), "-define", "dds:compression=" + juce::String (c.compression), file.getFullPathName() });
        EXPECT_EQ (file.loadFileAsString().substring (0, 4), "DDS ");
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader, file, held, reports);
        ASSERT_NE (picture, nullptr) << reports;
        EXPECT_EQ (picture->getName(), file.getFileName() + " " + juce::String (c.compression).toUpperCase());
        EXPECT_EQ (describe (*picture), c.format);
        EXPECT_EQ (picture->getWidth(), 64);
        EXPECT_EQ (picture->getHeight(), 32);
        // 64 × 32 pixels are 16 × 8 blocks of 4 × 4, so 1024 bytes for DXT1 and 2048 for DXT5. The
        // size counts the first level alone, whatever smaller levels the file holds.
        EXPECT_EQ (picture->getSizeInBytes(), (std::uint64_t) (16 * 8 * c.blockSize));
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        // The blocks must be the file's own bytes from offset 128 on, neither decoded nor flipped.
        EXPECT_EQ (std::memcmp (picture->lockForReading(), static_cast<const char*> (bytes.getData()) + 128, 16 * 8 * (size_t) c.blockSize), 0);
    }
}

TEST_F (ImageFileReaders, ATruncatedGifEndsInsteadOfLoopingInsideFreeImage)
{
    // Found by the fuzzer: FreeImage's GIF decoder read the last byte again and again past the end.
    const juce::uint8 gif[] = { 0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x08, 0x00, 0x08, 0x00, 0x81, 0x00, 0x00, 0x0a, 0x14, 0x1e, 0x00, 0x00, 0x00,
                                0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x08, 0x00, 0x00, 0x08, 0x0f, 0x00,
                                0x01, 0x08, 0x1c, 0x48, 0xb0, 0xa0, 0xc1, 0x83, 0x0a, 0x13, 0x9c, 0x2a, 0x4c, 0x18, 0x10, 0x00, 0x3b };
    // The stream does not copy the array, which has to stay in scope until the picture is read.
    juce::MemoryInputStream stream (gif, sizeof (gif), false);
    juce::String message;
    std::unique_ptr<graphics::Color2dBuffer> picture (formatOfClass ("FreeImagePixelFileFormat").loadColor2dBuffer (stream, message));
    // Both a picture and a refusal are accepted, because the test is about the call returning at
    // all. What matters is that either result is consistent: the right width, or the reader's
    // message.
    if (picture != nullptr)
        EXPECT_EQ (picture->getWidth(), 8);
    else
        EXPECT_EQ (message, "Unable to load bitmap");
}

TEST_F (ImageFileReaders, DdsBlocksMustCoverEveryDeclaredMipLevel)
{
    const auto& reader = formatOfClass ("DdsPixelFileFormat");
    struct Case
    {
        const char* fourCC;
        int mipMaps;
        size_t dataSize;
        bool accepted;
    };
    // 256 × 256 DXT1 without count: 64 × 64 blocks of 8 bytes. DXT5 with 9 levels: 65536 + 16384
    // + 4096 + 1024 + 256 + 64 + 16 + 16 + 16 bytes.
    for (const auto& c : { Case { "DXT1", 0, 32768, true }, Case { "DXT1", 0, 32767, false }, Case { "DXT5", 9, 87408, true }, Case { "DXT5", 9, 87407, false },
                           Case { "DXT5", 9, 5471 - 128, false }, Case { "DXT5", 40, 87408, true }, Case { "DXT3", 1, 65536, true } })
    {
        // The DXT5 sizes add up to 87408, and one byte less is refused. The three smallest levels
        // still take a whole 16-byte block each. A count of 40 needs no more data, as 256 pixels
        // are halved to 1 after 9 levels and the rest are not asked for.
        const auto bytes = makeDds (256, 256, c.fourCC, c.mipMaps, false, c.dataSize);
        juce::MemoryInputStream stream (bytes, false);
        juce::String message;
        std::unique_ptr<graphics::Color2dBuffer> picture (reader.loadColor2dBuffer (stream, message));
        EXPECT_EQ (picture != nullptr, c.accepted) << c.fourCC << " " << c.mipMaps << " " << c.dataSize;
        // A picture that loads must leave the message empty, so a warning beside a good result
        // would fail here too.
        EXPECT_EQ (message, c.accepted ? "" : "Invalid DDS Image") << c.fourCC << " " << c.mipMaps << " " << c.dataSize;
    }
}

TEST_F (ImageFileReaders, TiffDataInIffFilesReadsThroughLibTiff)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto& reader = formatOfClass ("TiffPixelFileFormat");
    for (const auto& mode : juce::StringArray { "L", "RGB", "RGBA" })
    {
        const auto tiff = folder.root.getChildFile (mode + ".tif");
        drawPicture (tiff, mode, 29, 17);
        const auto iff = folder.root.getChildFile (mode + ".iff");
        // Five rows per strip split the 17 rows into strips of 5, 5, 5 and 2, so the reader has to
        // join several strips and cope with a shorter last one.
        run ({ tool ("tiffcp").getFullPathName(), "-r", "5", tiff.getFullPathName(), iff.getFullPathName() });
        vimor::ImageFile imageFile (iff);
        vimor::FileLoadContext loadContext (imageFile, nullptr);
        EXPECT_TRUE (reader.canLoad (loadContext));
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader, iff, held, reports);
        ASSERT_NE (picture, nullptr) << mode << reports;
        EXPECT_EQ (picture->getName(), iff.getFileName() + " Tiff");
        // The flags differ from those of the TIFF that FreeImage reads, which has a V in the third
        // place. The two readers give different buffers for the same kind of file.
        EXPECT_EQ (describe (*picture), (mode == "L" ? "grayScale" : mode == "RGB" ? "rgb"
                                                                                   : "rgba") +
                                            juce::String (" int8 ....."))
            << mode;
        // The reference is the TIFF from before tiffcp changed its strips, which must not alter a
        // single pixel.
        EXPECT_EQ (largestDifference (toRgba (*picture), decodeWithPillow (tiff)), 0) << mode;
    }
    // Pillow's PNG is no TIFF.
    const auto png = folder.root.getChildFile ("picture.iff");
    // Drawn under its own extension and then copied, so the ".iff" file really holds PNG data and
    // canLoad has nothing but the content to go by.
    drawPicture (folder.root.getChildFile ("picture.png"), "RGB", 4, 4);
    folder.root.getChildFile ("picture.png").copyFileTo (png);
    vimor::ImageFile imageFile (png);
    vimor::FileLoadContext loadContext (imageFile, nullptr);
    EXPECT_FALSE (reader.canLoad (loadContext));
}

TEST_F (ImageFileReaders, OnlyAssociatedAlphaMarksTheTiffPremultiplied)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto tiff = folder.root.getChildFile ("straight.tif");
    drawPicture (tiff, "RGBA", 8, 8);
    const auto& reader = formatOfClass ("TiffPixelFileFormat");
    struct Case
    {
        const char* fileName;
        const char* extraSample;
        const char* flags;
    };
    for (const auto& c : { Case { "unassociated.iff", "2", "....." }, Case { "associated.iff", "1", "M...." } })
    {
        const auto iff = folder.root.getChildFile (c.fileName);
        // The value 1 stands for associated alpha in TIFF's extra samples and 2 for unassociated,
        // and the first character picks the option. The "TIFF:" prefix is needed because the name
        // ends in ".iff".
        run ({ tool ("convert").getFullPathName(), tiff.getFullPathName(), "-define", "tiff:alpha=" + juce::String (c.extraSample[0] == '1' ? "associated" : "unassociated"),
               "-compress", "none", "-depth", "8", "TIFF:" + iff.getFullPathName() });
        qel::ObjectOwnedPointer held;
        juce::String reports;
        auto* picture = load (reader, iff, held, reports);
        ASSERT_NE (picture, nullptr) << reports;
        EXPECT_EQ (picture->getPixelFormat().getFlagsText(), c.flags) << c.fileName;
    }
}

TEST_F (ImageFileReaders, JpegThroughJuceIsWithinTwoOfDjpeg)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto jpeg = folder.root.getChildFile ("photo.jpg");
    drawPicture (jpeg, "RGB", 40, 24);
    // Without an output file djpeg writes the picture to standard output, which run hands back as
    // bytes.
    const auto ppm = run ({ tool ("djpeg").getFullPathName(), "-pnm", jpeg.getFullPathName() });
    // "P6\n40 24\n255\n" then RGB bytes.
    const auto* data = static_cast<const std::uint8_t*> (ppm.getData());
    // Guards the subtraction below: with less output than the pixels need, the pointer would land
    // before the start of the data.
    ASSERT_GT (ppm.getSize(), (size_t) 40 * 24 * 3);
    // The pixels are taken from the end, so the header needs no parsing: 2893 bytes in all, less
    // 40 × 24 × 3 = 2880, leaves the 13 of the header.
    const auto* rgb = data + ppm.getSize() - (size_t) 40 * 24 * 3;
    std::vector<std::uint8_t> reference;
    // Each pixel gets an alpha of 255 to match the four bytes per pixel that toRgba returns.
    for (size_t i = 0; i < (size_t) 40 * 24; ++i)
        reference.insert (reference.end(), { rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2], 255 });

    qel::ObjectOwnedPointer held;
    juce::String reports;
    auto* picture = load (formatOfClass ("JucePixelFileFormat"), jpeg, held, reports);
    ASSERT_NE (picture, nullptr) << reports;
    EXPECT_EQ (picture->getName(), "photo.jpg JPEG");
    // JPEG decoders may round differently, so a small difference is allowed where the lossless
    // formats are held to none.
    EXPECT_LE (largestDifference (toRgba (*picture), reference), 2);

    // The content decides: PNG data in a ".jpg" loads too.
    const auto disguised = folder.root.getChildFile ("disguised.jpg");
    drawPicture (folder.root.getChildFile ("disguised.png"), "RGB", 5, 3);
    folder.root.getChildFile ("disguised.png").copyFileTo (disguised);
    qel::ObjectOwnedPointer heldPng;
    auto* png = load (formatOfClass ("JucePixelFileFormat"), disguised, heldPng, reports);
    ASSERT_NE (png, nullptr) << reports;
    EXPECT_EQ (png->getName(), "disguised.jpg PNG");
}

TEST_F (ImageFileReaders, PngAndGifDataThroughJuceDecodeAsPillowAndDamagedOnesAreRefused)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    struct Case
    {
        const char* fileName;
        const char* mode;
        const char* convertOptions;
        int tolerance;
    };
    const auto& reader = formatOfClass ("JucePixelFileFormat");
    // The content decides, so ".jpg" files of PNG data go to the PNG decoder.
    for (const auto& c : { Case { "grey.jpg", "L", "", 0 }, Case { "rgb.jpg", "RGB", "", 0 }, Case { "palette.jpg", "P", "", 0 },
                           Case { "rgba.jpg", "RGBA", "", 0 }, Case { "interlaced.jpg", "RGB", "-interlace PNG", 0 },
                           Case { "deep.jpg", "RGB", "-depth 16", 1 } })
    {
        const auto png = folder.root.getChildFile (juce::String (c.fileName).replace (".jpg", ".png"));
        drawPicture (png, c.mode, 37, 23);
        const auto file = folder.root.getChildFile (c.fileName);
        if (juce::String (c.convertOptions).isEmpty())
            png.copyFileTo (file);
        else
        {
            juce::StringArray command { tool ("convert").getFullPathName(), png.getFullPathName() };
            // The options are split at the spaces because the command is a list of arguments:
            // "-interlace PNG" has to arrive as two.
            command.addTokens (c.convertOptions, " ", "");
            // The prefix decides the output format. Going by the ".jpg" name, ImageMagick would
            // write a JPEG.
            command.add ("PNG:" + file.getFullPathName());
            run (command);
        }
        qel::ObjectOwnedPointer target;
        juce::String reports;
        auto* picture = load (reader, file, target, reports);
        ASSERT_NE (picture, nullptr) << c.fileName << reports;
        EXPECT_EQ (picture->getName(), juce::String (c.fileName) + " PNG");
        ASSERT_EQ (picture->getWidth(), 37);
        ASSERT_EQ (picture->getHeight(), 23);
        auto pixels = toRgba (*picture);
        auto expected = decodeWithPillow (png);
        // Where alpha is below 255 the colours are overwritten with the expected ones, so only
        // alpha is compared there. If the sizes differ the loop does not run, which keeps the
        // indices inside both vectors.
        if (juce::String (c.mode) == "RGBA")
        {
            // JUCE's images are premultiplied: compare alpha everywhere and colour where opaque.
            for (size_t i = 0; i + 3 < expected.size() && pixels.size() == expected.size(); i += 4)
                if (expected[i + 3] != 255)
                    for (size_t k = 0; k < 3; ++k)
                        pixels[i + k] = expected[i + k];
        }
        // The 16-bit case has to be narrowed to 8 bits and may be off by 1 from the 8-bit drawing
        // it was made from. The others must match exactly.
        EXPECT_LE (largestDifference (pixels, expected), c.tolerance) << c.fileName;
    }

    // Damaged PNGs (valid chunk checksums, so libpng gets past them to the fault): a 100000 ×
    // 100000 header over a 1 × 1 picture, and a 37 × 23 picture whose compressed data is noise.
    python ("import sys, struct, zlib\n"
            "def chunk(kind, data):\n"
            "    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)\n"
            "def png(w, h, idat):\n"
            "    return b'\\x89PNG\\r\\n\\x1a\\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 2, 0, 0, 0)) + chunk(b'IDAT', idat) + chunk(b'IEND', b'')\n"
            "open(sys.argv[1], 'wb').write(png(100000, 100000, zlib.compress(b'\\0\\0\\0\\0')))\n"
            "open(sys.argv[2], 'wb').write(png(37, 23, b'\\x78\\x9c' + bytes((i * 37) % 251 for i in range(300))))\n",
            { folder.root.getChildFile ("huge.jpg").getFullPathName(), folder.root.getChildFile ("noise.jpg").getFullPathName() });
    // At three bytes a pixel the first header asks for 30 GB, so it has to be refused without
    // allocating. The second has a sound size and fails when its data is unpacked. Both must end
    // in the same message.
    for (const auto* name : { "huge.jpg", "noise.jpg" })
    {
        qel::ObjectOwnedPointer held;
        juce::String reports;
        EXPECT_EQ (load (reader, folder.root.getChildFile (name), held, reports), nullptr) << name;
        EXPECT_TRUE (reports.contains ("Could not load pixels from " + juce::String (name) + " : Unable to load image from stream")) << name << ": " << reports;
    }

    // A GIF whose image data starts with a code size of 78 bits (found by the fuzzer): JUCE's GIF
    // loader cleared a code table of that size in one of 12 bits. GIF data goes to the reader of
    // ".gif" files, which reads what it can of it.
    juce::MemoryOutputStream wideCodes;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (
        wideCodes, "R0lGODdhDAAJAIMAANzvpNy/kYvfhdyPfYuPZS7vcC67XEWPUAyPPtxPY9ytUAEAAAAAOC5PLy4fGy4ADiwAAAAADB0QLQBONXZpbW9yMjRGcmVlSQhNAB8EwBMAzps6ewIICAA7"));
    const auto codes = folder.root.getChildFile ("codes.jpg");
    codes.replaceWithData (wideCodes.getData(), wideCodes.getDataSize());
    qel::ObjectOwnedPointer heldGif;
    juce::String reports;
    auto* gif = load (reader, codes, heldGif, reports);
    ASSERT_NE (gif, nullptr) << reports;
    // The name ends in "GIF" although the file was given to the JUCE reader as ".jpg", which shows
    // that the content was passed on.
    EXPECT_EQ (gif->getName(), "codes.jpg GIF");
    // The image data is damaged, so no pixel values are pinned. It is enough that every pixel the
    // size promises can be read.
    EXPECT_EQ (toRgba (*gif).size(), (size_t) gif->getWidth() * (size_t) gif->getHeight() * 4);
}

TEST_F (ImageFileReaders, EachFailureIsReportedWithTheFileAndTheReadersMessage)
{
    IMAGE_FILE_TOOLS_OR_SKIP();
    const auto tiff8 = folder.root.getChildFile ("rgb.tif");
    drawPicture (tiff8, "RGB", 8, 8);
    const auto jpeg = folder.root.getChildFile ("photo.jpg");
    drawPicture (jpeg, "RGB", 8, 8);
    // These two are valid TIFFs that the reader does not support: one has 16 bits per component,
    // the other stores its colours in separate planes.
    run ({ tool ("convert").getFullPathName(), tiff8.getFullPathName(), "-depth", "16", "TIFF:" + folder.root.getChildFile ("deep.iff").getFullPathName() });
    run ({ tool ("tiffcp").getFullPathName(), "-p", "separate", tiff8.getFullPathName(), folder.root.getChildFile ("planar.iff").getFullPathName() });
    // The first text lacks the magic bytes and the second has them but ends inside the header, so
    // the two reach different messages.
    folder.root.getChildFile ("noheader.dds").replaceWithText ("DDX not a surface");
    folder.root.getChildFile ("short.dds").replaceWithText ("DDS too short for a header");
    const auto put = [this] (const char* name, const juce::MemoryBlock& bytes) { folder.root.getChildFile (name).replaceWithData (bytes.getData(), bytes.getSize()); };
    // Each of these files breaks one rule and meets the others. The cube map has all 4 × 4 × 8 =
    // 128 bytes it needs, "DXT2" has its 256, and the 32768 × 4 surface has its 8192 × 8 = 65536,
    // so a shortage of data cannot be what refuses them.
    put ("cube.dds", makeDds (16, 16, "DXT1", 0, true, 128));
    put ("dxt2.dds", makeDds (16, 16, "DXT2", 0, false, 256));
    put ("huge.dds", makeDds (32768, 4, "DXT1", 0, false, 65536));
    // Nine levels of DXT5 need 87408 bytes, and 5343 are there.
    put ("truncated.dds", makeDds (256, 256, "DXT5", 9, false, 5471 - 128));
    // A sound JPEG under a ".png" name: the FreeImage reader has to turn it down by its content,
    // although the JUCE reader would take it.
    jpeg.copyFileTo (folder.root.getChildFile ("jpeg.png"));
    folder.root.getChildFile ("noise.png").replaceWithText ("nothing FreeImage knows");
    drawPicture (folder.root.getChildFile ("whole.png"), "RGB", 64, 64);
    juce::MemoryBlock whole;
    folder.root.getChildFile ("whole.png").loadFileAsData (whole);
    // 40 bytes keep the 8 of the signature and the 25 of the header chunk, so the file is
    // recognised as PNG and fails only when its pixels are read.
    put ("broken.png", juce::MemoryBlock (whole.getData(), 40));
    folder.root.getChildFile ("noise.jpg").replaceWithText ("nothing JUCE knows");
    const juce::uint8 brokenJpeg[] = { 0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0, 0xFF, 0xC0, 0x00, 0x02, 0xFF, 0xD9, 0, 0, 0, 0, 0, 0, 0, 0 };
    // The start is a normal JFIF header, so the content counts as JPEG. The frame header after it
    // has a length of 2, which covers the length field and nothing else.
    put ("broken.jpg", juce::MemoryBlock (brokenJpeg, sizeof (brokenJpeg)));
    // A Targa header of 65528 × 63223 pixels (found by the fuzzer): refused before FreeImage
    // allocates its 16 GB.
    const juce::uint8 hugeTarga[] = { 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0xa2, 0x00, 0x00, 0x00, 0x00, 0x00, 0xf8, 0xff, 0xf7, 0xf6, 0x20, 0x08, 0x1e, 0x14, 0x0a,
                                      0x80, 0x1e, 0x14, 0x0a, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00, 0x1e, 0x14, 0x0a, 0x80, 0x1e };
    // The size is in bytes 12 to 15, low byte first: F8 FF is 65528 and F7 F6 is 63223.
    put ("huge.tga", juce::MemoryBlock (hugeTarga, sizeof (hugeTarga)));
    // An 8 × 8 GIF whose first frame says 65288 × 65535 (found by the fuzzer).
    const juce::uint8 hugeGif[] = { 0x47, 0x49, 0x46, 0x38, 0x37, 0x61, 0x08, 0x00, 0x08, 0x00, 0x81, 0x00, 0x00, 0x0a, 0x14, 0x1e, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x08, 0xff, 0xff, 0xff,
                                    0xff, 0xff, 0xff, 0xff, 0x08, 0x00, 0x08, 0x00, 0x00, 0x08, 0x0f, 0x00, 0x01, 0x18, 0x10, 0x00, 0x3b };
    // The screen size in the header is a harmless 8 × 8, so checking that alone would let the file
    // through. The frame's own 08 FF and FF FF give 65288 and 65535.
    put ("huge.gif", juce::MemoryBlock (hugeGif, sizeof (hugeGif)));
    // An 8 × 11918 GIF (found by the fuzzer) whose plain-text extension's sub-blocks run past the
    // end: FreeImage's seek over them fails, it reads on from there and meets a 40606 × 40606 frame.
    juce::MemoryOutputStream hiddenFrame;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (
        hiddenFrame, "R0lGODdhCACOLgAsACEBAZ6enp6enp6enp6enp6enkdJRjg3YQgACACBAAAUHkkAAAoAAAAAAAAsAQAAEhISEhISEhISEhISEhISEhKeEBIS7u3t7e3t7eMSEhISEhISEhIUEhISEhJmAAAAAAAA"
                     "ABISEhISEhISEhISEhISEgAAABISEhISEhISEhISEhISEhISEhISEhISEhISEhKDHLCIiIiIiIiIiBISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhISEhLB"
                     "EypMGGEIAI4uACwAIQEBnp6enp6enp6enp6enp6eR0lGNjlhCIiIiIgAOw=="));
    // Catches a change to the encoded text, which could otherwise still decode and no longer lead
    // to the frame this case is about.
    ASSERT_EQ (hiddenFrame.getDataSize(), 268u);
    put ("hidden.gif", hiddenFrame.getMemoryBlock());
    // A JPEG whose Huffman tables break libjpeg (found by the fuzzer): JUCE's error handler returned
    // into libjpeg, which then read through a null pointer.
    juce::MemoryOutputStream tablesBreak;
    ASSERT_TRUE (juce::Base64::convertFromBase64 (tablesBreak,
                                                  "/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAYEBQYFBAYGBQYHBwYIChAKCgkJChQODwwQFxQYGBcUFhYaHSUfGhsjHBYWICwgIyYnKSohGR8tMC0oMCUoKSj/2wBDAQcHBwoIChMKChMoGhYaKCgoKC"
                                                  "goKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKCgoKEFRB2FxEyIygQgUQpGhscEJIzNS8BVictEKFiQ04SXxFxgZGiYnKCkqNTY3ODk6Q0RFRkdISUpTVFVWV1hZWmNkZWZnaGlqc3R1"
                                                  "dnd4eXqCg4SFhoeIiYqSk5SVlpeYmZqio6SlpqeoqaqyswIBAgQEAwQHw8TFxsfIycrS09TV1tfY2dri4+Tl5ufo6ery8/T19vf4+fr/2gAMAwEAAhEDEQA/AOW8OfDX7n7n9K9Gsfhr/oy/uf0rtP"
                                                  "Dn8FejWH/HsteDLGVDn4Q4pxvsd+h//9k="));
    put ("tables.jpg", tablesBreak.getMemoryBlock());
    // FreeImage reads past the rows of a malformed XPM and never ends a malformed XBM (found by the
    // fuzzer): neither is read.
    folder.root.getChildFile ("picture.xbm").replaceWithText ("#define p_width 8\n#define p_height 1\nstatic unsigned char p_bits[] = {\n0x0f };\n");
    // This picture and the XBM above are small and well formed, so it is the format that is
    // refused here and not some damage.
    folder.root.getChildFile ("picture.xpm").replaceWithText ("/* XPM */\nstatic const char *p[] = {\n\"2 1 1 1 \",\n\"a c #FF0000\",\n\"aa\"\n};\n");
    juce::MemoryBlock badTiff;
    // The byte order mark and the magic number are right, but the offset of the first directory,
    // F0 FF FF 0F, points to 268435440 in a file of 16 bytes. The length is given because the text
    // contains a zero byte.
    badTiff.append ("II*\0\xF0\xFF\xFF\x0F garbage", 16);
    put ("bad.iff", badTiff);

    struct Case
    {
        const char* reader;
        const char* fileName;
        const char* message;
    };
    // The message tells how far a file got. "Unknown image format" means its content was not
    // accepted at all, while "Unable to load bitmap" comes after it was recognised. Moving a check
    // in a reader can therefore change the text expected here.
    for (const auto& c : { Case { "DdsPixelFileFormat", "noheader.dds", "DDS header not found" }, Case { "DdsPixelFileFormat", "short.dds", "Invalid DDS Image" },
                           Case { "DdsPixelFileFormat", "cube.dds", "DDS CubeMaps are not supported yet" },
                           Case { "DdsPixelFileFormat", "dxt2.dds", "Invalid DDS Image" }, Case { "DdsPixelFileFormat", "huge.dds", "Invalid DDS Image" },
                           Case { "DdsPixelFileFormat", "truncated.dds", "Invalid DDS Image" },
                           Case { "FreeImagePixelFileFormat", "jpeg.png", "Unknown image format" },
                           Case { "FreeImagePixelFileFormat", "noise.png", "Unknown image format" },
                           Case { "FreeImagePixelFileFormat", "broken.png", "Unable to load bitmap" },
                           Case { "FreeImagePixelFileFormat", "huge.tga", "Unable to load bitmap" },
                           Case { "FreeImagePixelFileFormat", "huge.gif", "Unable to load bitmap" },
                           Case { "FreeImagePixelFileFormat", "hidden.gif", "Unable to load bitmap" },
                           Case { "FreeImagePixelFileFormat", "picture.xpm", "Unknown image format" },
                           Case { "FreeImagePixelFileFormat", "picture.xbm", "Unknown image format" },
                           Case { "JucePixelFileFormat", "noise.jpg", "Could not identity file format" },
                           Case { "JucePixelFileFormat", "broken.jpg", "Unable to load image from stream" },
                           Case { "JucePixelFileFormat", "tables.jpg", "Unable to load image from stream" },
                           Case { "TiffPixelFileFormat", "bad.iff", "Unable to open TIFF for reading" },
                           Case { "TiffPixelFileFormat", "deep.iff", "Unsupported TIFF pixel format" },
                           Case { "TiffPixelFileFormat", "planar.iff", "Unsupported TIFF pixel format" } })
    {
        qel::ObjectOwnedPointer held;
        juce::String reports;
        EXPECT_EQ (load (formatOfClass (c.reader), folder.root.getChildFile (c.fileName), held, reports), nullptr) << c.fileName;
        // The message must come with the file's name in front, so a report that gives the reason
        // alone would not pass.
        EXPECT_TRUE (reports.contains ("Could not load pixels from " + juce::String (c.fileName) + " : " + c.message)) << c.fileName << ": " << reports;
    }
}

} // namespace imageFileReadersTest
