// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The ".cube" and ".look" lookup table readers on hand-written texts: the tables they fill, and the
// message of every malformed file.
#include "ImageFileTestSupport.h"

#include "Libraries/VimorSDK/File/ColorLutFile.h"
#include "Plugins/Standard/2dLayers/FileFormat/LutFileFormats.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include <vector>

namespace lutFileFormatsTest
{
/** The entries of a read table, in file order. */
std::vector<float> entriesOf (const vimor::LutColor3dBuffer& table)
{
    // The width alone gives the entry count, so the table must be a cube: a width of 2 copies 2 *
    // 2 * 2 * 3 = 24 floats. The copy is made while the buffer is locked, so the returned vector
    // stays usable after the unlock.
    const auto n = (size_t) table.getWidth();
    const auto* values = static_cast<const float*> (table.lockForReading());
    std::vector<float> entries (values, values + n * n * n * 3);
    table.unlockForReading (values);
    return entries;
}

/** A 2³ cube text whose entry k is (k, 10 + k, 20 + k) / 100, after header. */
juce::String cubeOf (const juce::String& header)
{
    // The header must declare a size of 2 and end with a line break, or the first entry would run
    // on from its last line. Entry 3 is written as "0.03 0.13 0.23", so each value tells both its
    // entry and its channel.
    juce::String text (header);
    for (int k = 0; k < 8; ++k)
        text << juce::String (k / 100.0) << " " << juce::String ((10 + k) / 100.0) << " " << juce::String ((20 + k) / 100.0) << "\n";
    return text;
}

// The text mixes both kinds of line ending, an empty line, a line of spaces and a comment after
// the size line. None of these may count as an entry, or the table would hold more than the 8 it
// declares.
TEST (CubeLutReader, ReadsEntriesInFileOrderWithTitleAndComments)
{
    auto result = vimor::readCubeLut (cubeOf ("# made by hand\r\nTITLE \"Warm look\"\r\n\n  \nLUT_3D_SIZE 2\n# between\n"));
    ASSERT_NE (result.table, nullptr) << result.error;
    EXPECT_EQ (result.table->getName(), "\"Warm look\"") << "the title token as it stands";
    EXPECT_EQ (result.table->getWidth(), 2);
    EXPECT_EQ (result.table->getHeight(), 2);
    EXPECT_EQ (result.table->getDepth(), 2);
    const auto entries = entriesOf (*result.table);
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_FLOAT_EQ (entries[(size_t) k * 3], k / 100.0f);
        EXPECT_FLOAT_EQ (entries[(size_t) k * 3 + 1], (10 + k) / 100.0f);
        EXPECT_FLOAT_EQ (entries[(size_t) k * 3 + 2], (20 + k) / 100.0f);
    }
    // The text has no DOMAIN lines, so these are the bounds a table gets by default.
    EXPECT_EQ (result.table->domainMinimum, glm::vec3 (0.0f));
    EXPECT_EQ (result.table->domainMaximum, glm::vec3 (1.0f));
}

TEST (CubeLutReader, KeepsEntriesAsWrittenAndCarriesTheDomain)
{
    // The first entry lies partly outside 0 to 1 and the domain is not the default one, so
    // clamping or rescaling would show: mapped from -1..2 to 0..1, the -0.5 would become about
    // 0.167. That entry and the 7 repeated ones make up the 8 declared.
    auto result = vimor::readCubeLut ("LUT_3D_SIZE 2\nDOMAIN_MIN -1 -1 -1\nDOMAIN_MAX 2 2 2\n-0.5 0.5 1.5\n" + juce::String::repeatedString ("0 0 0\n", 7));
    ASSERT_NE (result.table, nullptr) << result.error;
    const auto entries = entriesOf (*result.table);
    EXPECT_EQ (std::vector<float> (entries.begin(), entries.begin() + 6), (std::vector<float> { -0.5f, 0.5f, 1.5f, 0.0f, 0.0f, 0.0f }))
        << "stored as written";
    EXPECT_EQ (result.table->domainMinimum, glm::vec3 (-1.0f));
    EXPECT_EQ (result.table->domainMaximum, glm::vec3 (2.0f));
    // A lower-case keyword is an unknown line.
    result = vimor::readCubeLut (cubeOf ("title x\nLUT_3D_SIZE 2\n"));
    // The unknown line stands before the size line and is skipped: it gives no title, and it does
    // not count as an entry.
    ASSERT_NE (result.table, nullptr) << result.error;
    EXPECT_EQ (result.table->getName(), "");
}

TEST (CubeLutReader, RefusesATableWithFewerOrMoreEntriesThanItDeclares)
{
    // Entries a table lacked kept whatever the table was made with (a 256-cube of 10 entries
    // took 765 MB); entries past its end were dropped without a word.
    struct Case
    {
        juce::String text;
        const char* message;
    };
    // Lines past the declared count are counted but not parsed. "not even an entry" has four words
    // and would otherwise give the "should be 3 element" message, yet it only raises the count
    // from 9 to 10. Within the declared count, the malformed "0 0" is reported at once. An empty
    // message marks a table that must load.
    const Case cases[] = {
        { "LUT_3D_SIZE 2\n0 0 0\n", "lut.cube holds 1 of 8 entries" },
        { "LUT_3D_SIZE 2\n", "lut.cube holds 0 of 8 entries" },
        { cubeOf ("LUT_3D_SIZE 2\n") + "# a comment is no entry\n\n", "" },
        { cubeOf ("LUT_3D_SIZE 2\n") + "9 9 9\n", "lut.cube holds 9 entries, more than the 8 declared" },
        { cubeOf ("LUT_3D_SIZE 2\n") + "9 9 9\nnot even an entry\n", "lut.cube holds 10 entries, more than the 8 declared" },
        { "LUT_3D_SIZE 256\n" + juce::String::repeatedString ("0.5 0.5 0.5\n", 10), "lut.cube holds 10 of 16,777,216 entries" },
        // A malformed line is reported before the count.
        { "LUT_3D_SIZE 2\n0 0 0\n0 0\n", "invalid color line should be 3 element got 2" },
    };
    for (const auto& c : cases)
    {
        const auto result = vimor::readCubeLut (c.text, "lut.cube");
        EXPECT_EQ (result.error, c.message) << c.text;
        // Exactly one of the two is set: a refused file leaves no partly filled table behind, and
        // a loaded one carries no error.
        EXPECT_EQ (result.table == nullptr, result.error.isNotEmpty()) << c.text;
    }
    EXPECT_EQ (vimor::readCubeLut ("LUT_3D_SIZE 2\n").error, "the table holds 0 of 8 entries") << "without a file name";
}

TEST (CubeLutReader, RejectsMalformedFilesWithTheirMessages)
{
    struct Case
    {
        const char* text;
        const char* message;
    };
    // Words are split at every single space, so the double space in "LUT_3D_SIZE  2" and the
    // trailing one in "0 0 0 " each add an empty word, which makes the latter 4 elements. A domain
    // needs its minimum below its maximum in each channel; equal reds of 1 are refused. 1e39 is
    // refused because it exceeds the largest float, about 3.4e38. Most cases have no entries at
    // all, as a bad header line is reported before the missing entries are.
    const Case cases[] = {
        { "TITLE a\nTITLE b\nLUT_3D_SIZE 2\n", "invalid file with multiple TITLE section" },
        { "TITLE a b\nLUT_3D_SIZE 2\n", "invalid TITLE section" },
        { "DOMAIN_MIN 0 0 0\nDOMAIN_MIN 0 0 0\nLUT_3D_SIZE 2\n", "invalid file with multiple DOMAIN_MIN section" },
        { "DOMAIN_MAX 1 1 1\nDOMAIN_MAX 1 1 1\nLUT_3D_SIZE 2\n", "invalid file with multiple DOMAIN_MAX section" },
        { "DOMAIN_MIN 0 0\nLUT_3D_SIZE 2\n", "invalid DOMAIN section" },
        { "DOMAIN_MAX 1 one 1\nLUT_3D_SIZE 2\n", "invalid DOMAIN section" },
        { "DOMAIN_MIN 1 0 0\nDOMAIN_MAX 1 1 1\nLUT_3D_SIZE 2\n", "invalid DOMAIN section" },
        { "LUT_1D_SIZE 16\n0 0 0\n", "lookup table 1D are not supported yet for .cube file format" },
        { "LUT_3D_SIZE 2\nLUT_3D_SIZE 2\n", "invalid file with multiple LUT_3D_SIZE section" },
        { "LUT_3D_SIZE  2\n", "invalid LUT_3D_SIZE section" },
        { "LUT_3D_SIZE 1\n", "invalid size (1) for LUT_3D_SIZE" },
        { "LUT_3D_SIZE 257\n", "invalid size (257) for LUT_3D_SIZE" },
        { "LUT_3D_SIZE -3\n", "invalid size (-3) for LUT_3D_SIZE" },
        { "LUT_3D_SIZE 99999999999999999999\n", "invalid size (1000000000000) for LUT_3D_SIZE" },
        { "0 0 0\n", "invalid file cannot determine if it a 1D or a 3D lookup table" },
        { "TITLE a\n", "invalid file cannot determine if it a 1D or a 3D lookup table" },
        { "", "invalid file cannot determine if it a 1D or a 3D lookup table" },
        { "LUT_3D_SIZE 2\n0 0 0 \n", "invalid color line should be 3 element got 4" },
        { "LUT_3D_SIZE 2\n0 0\n", "invalid color line should be 3 element got 2" },
        { "LUT_3D_SIZE 2\n0 x 0\n", "invalid color value x" },
        { "LUT_3D_SIZE 2\n0 nan 0\n", "invalid color value nan" },
        { "LUT_3D_SIZE 2\n0 1e39 0\n", "invalid color value 1e39" },
    };
    for (const auto& c : cases)
    {
        const auto result = vimor::readCubeLut (c.text);
        EXPECT_EQ (result.table, nullptr) << c.text;
        EXPECT_EQ (result.error, c.message) << c.text;
    }
}

TEST (CubeLutReader, AcceptsTheLargestSize)
{
    // 256 is the upper limit; the case with 257 above is refused. The product is 16,777,216, and
    // even three times that fits an int.
    const int n = 256, entries = n * n * n;
    // Only the last entry differs from zero, so finding it in the last three floats shows that the
    // reader filled the table to its very end.
    const auto result = vimor::readCubeLut ("LUT_3D_SIZE 256\n" + juce::String::repeatedString ("0 0 0\n", entries - 1) + "1 0.5 0.25\n");
    ASSERT_NE (result.table, nullptr) << result.error;
    EXPECT_EQ (result.table->getDepth(), 256);
    const auto* values = static_cast<const float*> (result.table->lockForReading());
    // Just the last three floats are copied here; entriesOf would duplicate the whole 192 MiB
    // table.
    EXPECT_EQ (std::vector<float> (values + (entries - 1) * 3, values + entries * 3), (std::vector<float> { 1.0f, 0.5f, 0.25f }));
    result.table->unlockForReading (values);
}

//==============================================================================
juce::String lookOf (const juce::String& size, const juce::String& data)
{
    // Both arguments go in without XML escaping, so a test can pass quotes, line breaks or bad
    // digits exactly as the reader should meet them.
    return "<?xml version=\"1.0\"?>\n<look>\n <LUT>\n  <size>" + size + "</size>\n  <data>" + data + "</data>\n </LUT>\n</look>\n";
}

TEST (LookLutReader, ReadsHexadecimalFloatsWithQuotesAndLineBreaksRemoved)
{
    // Entry k of a 2³ table: (1, 0.5, k).
    const char* const ks[] = { "00000000", "3F800000", "40000000", "40400000", "40800000", "40A00000", "40C00000", "40E00000" };
    // Each digit group is the bit pattern of a 32-bit float: 3F800000 is 1, 3F000000 is 0.5 and
    // 40A00000 is 5.
    juce::String data;
    // Nothing separates one entry's last value from the next entry's first, so 16 digits stand in
    // a row there, while a space and a line break split the others. The reader therefore has to
    // take eight digits at a time instead of splitting at white space.
    for (auto* k : ks)
        data << "3F800000 3F000000"
             << "\n"
             << k;
    auto result = vimor::readLookLut (lookOf ("\"2\"", data));
    ASSERT_NE (result.table, nullptr) << result.error;
    EXPECT_EQ (result.table->getWidth(), 2);
    const auto entries = entriesOf (*result.table);
    for (int k = 0; k < 8; ++k)
    {
        // Exact comparison is right here, since the file holds the bits themselves and no decimal
        // rounding takes place.
        EXPECT_EQ (entries[(size_t) k * 3], 1.0f);
        EXPECT_EQ (entries[(size_t) k * 3 + 1], 0.5f);
        EXPECT_EQ (entries[(size_t) k * 3 + 2], (float) k);
    }
    // A size of 1 is a table of one entry.
    result = vimor::readLookLut (lookOf ("1", "3F8000003F8000003F800000"));
    // The two formats differ in their lower limit: the ".cube" reader refuses a size of 1.
    ASSERT_NE (result.table, nullptr) << result.error;
    EXPECT_EQ (entriesOf (*result.table), (std::vector<float> { 1.0f, 1.0f, 1.0f }));
}

TEST (LookLutReader, RejectsMalformedFilesWithTheirMessages)
{
    // These 24 digits are one whole entry of three floats, the right amount for a size of 1. A
    // case built on it therefore fails only for the part it changes.
    const juce::String one ("3F8000003F8000003F800000");
    struct Case
    {
        juce::String text;
        const char* message;
    };
    // The nesting check comes before the XML check: both deeply nested texts are also unclosed,
    // yet they get the nesting message, with the full depth reached (<look> and 64 <a> make 65).
    // The size is judged before the data, so "257" is too big whatever the data holds. In the data
    // a tab is refused although spaces and line breaks are dropped, 25 digits are refused as one
    // too many, and 7FC00000 is refused because it is the bit pattern of a NaN.
    const Case cases[] = {
        { "", "not a valid xml file" },
        { "<look><LUT>", "not a valid xml file" },
        { "<other/>", "not a look file" },
        { "<look>&#X", "not a valid xml file" },     // JUCE's parser would read past the text
        { "<a>&<b>&#x41;", "not a valid xml file" }, // and here too: a stray '&' before an element
        { "<svg>&<b>&#x41;", "not a valid xml file" },
        { "<look><LUT><size>1</size><&#xd", "not a valid xml file" }, // a tag it cannot read is read as text
        { "<look>a & b</look>", "not a valid xml file" },
        { "<!DOCTYPE look [ <!ENTITY e \"&amp;\"> ]><look>&e;</look>", "not a valid xml file" },
        // 33,000 unclosed elements overflowed the stack of the thread reading them.
        { juce::String::repeatedString ("<a>", 33000), "elements nested deeper than 64 levels (33,000)" },
        { "<look>" + juce::String::repeatedString ("<a>", 64), "elements nested deeper than 64 levels (65)" },
        { "<look><LUT><?x?>a", "not a valid xml file" }, // JUCE's parser would never return
        { "<?xml version=\"1.0\"?><look><LUT><size>1</size><?pi?></LUT></look>", "not a valid xml file" },
        { "<Look><LUT/></Look>", "not a look file" },
        { "<look><lut/></look>", "Lookup table section is missing from the file" },
        { "<look><LUT><data>" + one + "</data></LUT></look>", "could not find the size of the lookup table" },
        { "<look><LUT><size><b>1</b></size></LUT></look>", "could not find the size of the lookup table" },
        { lookOf ("0", one), "invalid size" },
        { lookOf ("x", one), "invalid size" },
        { lookOf ("257", one), "lookup table is too big" },
        { "<look><LUT><size>1</size></LUT></look>", "could not find the lookup table data" },
        { lookOf ("1", one + "0"), "invalid lookup table data" },
        { lookOf ("1", "3F800000\t3F8000003F800000"), "invalid lookup table data" },
        { lookOf ("1", "3F8000003F8000003F80000G"), "invalid lookup table data" },
        { lookOf ("1", "3F8000003F8000007FC00000"), "invalid lookup table data" },
    };
    for (const auto& c : cases)
    {
        const auto result = vimor::readLookLut (c.text);
        EXPECT_EQ (result.table, nullptr) << c.text;
        EXPECT_EQ (result.error, c.message) << c.text;
    }
}

TEST (LookLutReader, TheSameTableAsCubeAndLookGivesEqualBuffers)
{
    juce::String cube ("LUT_3D_SIZE 2\n"), data;
    for (int k = 0; k < 8; ++k)
    {
        // Multiples of 0.125 are exact both as floats and in six decimals, so the decimal text
        // loses nothing and the tables can be compared for equality. Entry 3 is 0.375, 0.625, 0.5,
        // which is 3EC00000, 3F200000, 3F000000 in the ".look" data.
        const float entry[] = { k * 0.125f, 1.0f - k * 0.125f, 0.5f };
        for (int c = 0; c < 3; ++c)
        {
            const float v = entry[c];
            cube << juce::String (v, 6) << (c == 2 ? "\n" : " ");
            std::uint32_t bits = 0;
            // Copying the bytes reads the float's bits without breaking the aliasing rules, as a
            // pointer cast would.
            std::memcpy (&bits, &v, sizeof (bits));
            // The padding keeps every value at eight digits. The red of entry 0 is zero and would
            // otherwise be a single "0", shifting all the digits after it.
            data << juce::String::toHexString ((juce::int64) bits).paddedLeft ('0', 8).toUpperCase();
        }
    }
    const auto fromCube = vimor::readCubeLut (cube);
    const auto fromLook = vimor::readLookLut (lookOf ("2", data));
    ASSERT_NE (fromCube.table, nullptr) << fromCube.error;
    ASSERT_NE (fromLook.table, nullptr) << fromLook.error;
    EXPECT_EQ (entriesOf (*fromCube.table), entriesOf (*fromLook.table));
}

TEST (LutText, BytesThatAreNotUtf8AreReadAsLatin1AndStillParse)
{
    // A title cut inside a UTF-8 sequence once made the reader read past its text.
    const char cube[] = "TITLE \"Caf\xe9\"\nLUT_3D_SIZE 2\nTITLE x\xe0\n";
    // The size leaves out the literal's closing null. The byte E0 opens a three-byte UTF-8
    // sequence but a line break follows it, so the text is not valid UTF-8 and is read as Latin-1
    // from its start: the E9 in the first title becomes U+00E9, which is C3 A9 in UTF-8.
    const auto text = vimor::decodeLutText (cube, sizeof (cube) - 1);
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (text.toRawUTF8(), (int) text.getNumBytesAsUTF8()));
    EXPECT_TRUE (text.startsWith (juce::String::fromUTF8 ("TITLE \"Caf\xc3\xa9\"")));
    // This message can only come from the second TITLE, on the last line, so it shows that parsing
    // went on through the odd bytes to the end.
    EXPECT_EQ (vimor::readCubeLut (text).error, "invalid file with multiple TITLE section");

    // The literal is split because a hexadecimal escape takes in every hex digit that follows;
    // unsplit, the "3F8" would become part of the escape.
    const char look[] = "<look><LUT><size>1</size><data>3F800000\xff"
                        "3F8000003F800000</data></LUT></look>";
    // The stray byte becomes an ordinary character, so the XML still parses and it is the data
    // check that refuses it.
    EXPECT_EQ (vimor::readLookLut (vimor::decodeLutText (look, sizeof (look) - 1)).error, "invalid lookup table data");
    // UTF-8 with its byte-order mark reads as before.
    const char marked[] = "\xef\xbb\xbfLUT_3D_SIZE 2\n";
    EXPECT_TRUE (vimor::decodeLutText (marked, sizeof (marked) - 1).startsWith ("LUT_3D_SIZE"));
    // A length of 3 covers just the byte-order mark.
    EXPECT_TRUE (vimor::decodeLutText (marked, 3).isEmpty()) << "a mark and nothing else";
    EXPECT_EQ (vimor::readCubeLut (vimor::decodeLutText (marked, 3)).error, "invalid file cannot determine if it a 1D or a 3D lookup table");
}

//==============================================================================
/** Tables baked by ociobakelut (LutFiles/README.txt), read through the registered formats. */
class BakedLutFiles : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; the formats must be registered before loadFile
    // looks one up by its class name.
    static void SetUpTestSuite() { imageFileTestSupport::ensureReaderClasses(); }

    /** The file read by the ".cube" format: the table, or null and the reports in reports. */
    static vimor::LutColor3dBuffer* load (const char* name, qel::ObjectOwnedPointer& target, juce::String& reports)
    {
        // The tables are found beside this source file through the path it was compiled with, so
        // the source tree must still be there when the tests run.
        return loadFile (juce::File (__FILE__).getSiblingFile ("LutFiles").getChildFile (name), target, reports);
    }

    /** The file read by the ".cube" format: the table, or null and the reports in reports. */
    static vimor::LutColor3dBuffer* loadFile (const juce::File& path, qel::ObjectOwnedPointer& target, juce::String& reports)
    {
        auto* format = qel::ObjectConverters::getInstance().findConverterOfClass (qel::findClassByName ("CubeLutFileFormat"));
        // A fatal assertion cannot be used in a function that returns a value, so the null case is
        // recorded as a failure here and then left by hand.
        EXPECT_NE (format, nullptr);
        if (format == nullptr)
            return nullptr;
        qel::ToStringExecutionContext context (&reports);
        const vimor::ColorLutFile file (path);
        EXPECT_TRUE (format->canConvert (file)) << path.getFullPathName();
        if (! format->convert (context, file, target))
            return nullptr;
        // The returned pointer is the object target holds, so callers keep target alive for as
        // long as they use the table.
        return dynamic_cast<vimor::LutColor3dBuffer*> (target.get());
    }
};

/** A folder of its own for files a test writes, deleted with it. */
struct ScratchFolder
{
    // The member root is initialised before this body runs, although it is declared last. A test
    // must keep the object in scope while it reads its files, since the destructor deletes the
    // folder.
    ScratchFolder() { root.createDirectory(); }
    ~ScratchFolder() { root.deleteRecursively(); }
    juce::File write (const char* name, const void* bytes, size_t size) const
    {
        const auto file = root.getChildFile (name);
        // Existing content is replaced, so a loop can write one case after another under the same
        // name.
        file.replaceWithData (bytes, size);
        return file;
    }
    // The random part of the name keeps test processes that run at the same time out of each
    // other's folders.
    const juce::File root = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("vimor-lut-test-" + juce::Uuid().toString());
};

/** A field of /proc/self/status in kB ("VmRSS", "VmHWM"). */
std::int64_t statusKilobytes (const char* field)
{
    juce::StringArray lines;
    lines.addLines (juce::File ("/proc/self/status").loadFileAsString());
    // The colon makes the whole field name match, not just a prefix of a longer one. The number is
    // read up to the unit, so "VmRSS: 1234 kB" gives 1234; a field that is not listed gives -1.
    for (const auto& line : lines)
        if (line.startsWith (juce::String (field) + ":"))
            return line.fromFirstOccurrenceOf (":", false, false).trim().getLargeIntValue();
    return -1;
}

TEST_F (BakedLutFiles, The17CubeOfSlopeAndOffsetLoadsRedFastest)
{
    qel::ObjectOwnedPointer target;
    juce::String reports;
    auto* table = load ("slope17.cube", target, reports);
    ASSERT_NE (table, nullptr) << reports;
    EXPECT_EQ (table->getWidth(), 17);
    EXPECT_EQ (table->getHeight(), 17);
    EXPECT_EQ (table->getDepth(), 17);
    const auto entries = entriesOf (*table);
    // Each channel has its own slope and offset, so swapped axes or channels would show. At full
    // red, entry 16, the red value is 1.2 * 1 + 0.01 = 1.21, which also shows that values above 1
    // are kept.
    const double slope[] = { 1.2, 1.0, 0.8 }, offset[] = { 0.01, 0.0, 0.02 };
    int wrong = 0;
    for (int b = 0; b < 17; ++b)
        for (int g = 0; g < 17; ++g)
            for (int r = 0; r < 17; ++r)
            {
                const int input[] = { r, g, b };
                // Red steps by 1, green by 17 and blue by 17 * 17 = 289, so full blue alone, (0,
                // 0, 16), is entry 4624.
                const auto k = (size_t) (r + 17 * g + 289 * b);
                // Stops reporting after four wrong values; a wrong axis order could otherwise
                // print thousands of failures out of 14,739 comparisons.
                for (size_t c = 0; c < 3 && wrong < 4; ++c)
                    if (std::abs (entries[k * 3 + c] - (slope[c] * input[c] / 16.0 + offset[c])) > 1e-6)
                    {
                        ADD_FAILURE() << "entry (" << r << ", " << g << ", " << b << ") channel " << c << ": " << entries[k * 3 + c];
                        ++wrong;
                    }
            }
    EXPECT_TRUE (reports.isEmpty()) << reports;
}

TEST_F (BakedLutFiles, TheOneDimensionalBakeIsRefusedWithItsFileName)
{
    qel::ObjectOwnedPointer target;
    juce::String reports;
    EXPECT_EQ (load ("slope17-1d.cube", target, reports), nullptr);
    // A refused file must leave the caller's pointer empty as well, not only return null.
    EXPECT_EQ (target.get(), nullptr);
    EXPECT_EQ (reports.trim(), "Error: slope17-1d.cube loading error: lookup table 1D are not supported yet for .cube file format");
}

TEST_F (BakedLutFiles, AShortTableIsRefusedWithTheCountsItHoldsAndDeclares)
{
    // 136 bytes that made the player take 765 MB more and keep a table of zeros.
    const ScratchFolder folder;
    const auto text = "LUT_3D_SIZE 256\n" + juce::String::repeatedString ("0.5 0.5 0.5\n", 10);
    // 16 bytes of header and 10 lines of 12 bytes make the 136.
    ASSERT_EQ (text.getNumBytesAsUTF8(), 136u);
    qel::ObjectOwnedPointer target;
    juce::String reports;
    EXPECT_EQ (loadFile (folder.write ("lut.cube", text.toRawUTF8(), text.getNumBytesAsUTF8()), target, reports), nullptr);
    // The name appears twice: the format puts it before the reader's message, and the reader uses
    // the name it was given in its count.
    EXPECT_EQ (reports.trim(), "Error: lut.cube loading error: lut.cube holds 10 of 16,777,216 entries");
}

TEST_F (BakedLutFiles, AFileReadsAsItsTextReads)
{
    // The format reads the file line by line; the text reader has the whole text.
    const std::string cases[] = {
        "TITLE \"Warm\"\r\nLUT_3D_SIZE 2\r\n0 0 0\r\n0 0 1\r\n0 1 0\r\n0 1 1\r\n1 0 0\r\n1 0 1\r\n1 1 0\r\n1 1 1",
        "\xef\xbb\xbfLUT_3D_SIZE 2\n" + std::string (8 * 6, ' '),
        "TITLE Caf\xe9\nLUT_3D_SIZE 2\n" + std::string ("0.5 0.5 0.5\n") + "0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n0 0 0\n",
        std::string ("\xff\xfe") + std::string ("L\0U\0T\0_\0\x33\0D\0_\0S\0I\0Z\0E\0 \0\x32\0\n\0", 28),
        "LUT_3D_SIZE 2\n0 0 0\n" + std::string (1, '\0') + "0 0 0\n",
        "LUT_3D_SIZE 2\n" + std::string (100000, '#') + "\n0 0 x\n",
    };
    const ScratchFolder folder;
    for (const auto& bytes : cases)
    {
        // No outcome is written down per case: the text reader's result is the reference, and the
        // file must give the same table or the same error. Both get the name "read.cube" so that
        // messages containing it match.
        const auto expected = vimor::readCubeLut (vimor::decodeLutText (bytes.data(), bytes.size()), "read.cube");
        qel::ObjectOwnedPointer target;
        juce::String reports;
        auto* table = loadFile (folder.write ("read.cube", bytes.data(), bytes.size()), target, reports);
        // This has to be fatal: below it, a table from the file is taken to mean that the expected
        // table exists too.
        ASSERT_EQ (table != nullptr, expected.table != nullptr) << bytes << reports;
        if (table == nullptr)
        {
            EXPECT_EQ (reports.trim(), "Error: read.cube loading error: " + expected.error);
            continue;
        }
        EXPECT_EQ (table->getName(), expected.table->getName());
        EXPECT_EQ (entriesOf (*table), entriesOf (*expected.table));
    }
}

TEST_F (BakedLutFiles, AWholeLargestTableLoadsInAtMostTwiceItsOwnSize)
{
    // 16,777,216 entries in 100 MB of text; the table holds 192 MiB of floats.
    const int entries = 256 * 256 * 256;
    // 16,777,216 entries of three 4-byte floats are 196,608 kB, in the unit /proc/self/status
    // uses.
    const auto tableKilobytes = (std::int64_t) entries * 12 / 1024;
    const ScratchFolder folder;
    const auto file = folder.root.getChildFile ("large.cube");
    {
        // The inner scope closes the stream, so the file is complete on disk before it is loaded.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        out << "TITLE \"large\"\nLUT_3D_SIZE 256\n";
        // One block of 65,536 lines is written 256 times, so the test itself does not hold the
        // whole text in memory, where it would blur the measurement.
        const auto block = juce::String::repeatedString ("0 0 0\n", 65536);
        for (int i = 0; i < entries / 65536; ++i)
            out << block;
    }
    // The peak is counted from here: the kernel resets it to what the process holds now.
    {
        // On Linux, writing 5 to this file sets VmHWM back to the current resident size. Without
        // that, a higher peak from an earlier test, such as the other 256-cube, could be counted
        // against this load.
        std::ofstream reset ("/proc/self/clear_refs");
        reset << "5";
        ASSERT_TRUE (reset.flush()) << "cannot reset the peak";
    }
    // Taken after the reset and just before the load, so the difference from the new peak is what
    // loading added, the finished table included.
    const auto before = statusKilobytes ("VmRSS");
    qel::ObjectOwnedPointer target;
    juce::String reports;
    auto* table = loadFile (file, target, reports);
    const auto peak = statusKilobytes ("VmHWM") - before;
    ASSERT_NE (table, nullptr) << reports;
    EXPECT_EQ (table->getDepth(), 256);
    EXPECT_EQ (table->getName(), "\"large\"");
    // The limit is 393,216 kB. The table takes half of it, which leaves 192 MiB for whatever else
    // the load holds at its peak.
    EXPECT_LE (peak, 2 * tableKilobytes) << "peak " << peak << " kB for a table of " << tableKilobytes << " kB";
    std::cout << "Loading a 256-cube: peak " << peak / 1024 << " MiB over a table of " << tableKilobytes / 1024 << " MiB\n";
}

} // namespace lutFileFormatsTest
