// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "EdidTestBlocks.h"
#include "Libraries/DisplayEnvironment/Edid/Edid.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <fstream>
#include <sstream>

namespace edidTest
{
using kedid::DisplayMode;
using kedid::Edid;
using kedid::StandardTiming;

// Checks reading, editing, printing and loading of EDID blocks. Most tests build a 128-byte block,
// wrap it in an Edid, apply edits that return a bool and fill a message, then compare decoded
// values, raw bytes and the checksum. One test passes an edited block to the external edid-decode
// program, so the result is also judged by a decoder other than the class itself. The file tests
// write .bin files into a temporary folder of their own and load them back.
Edid makeEdid (const std::string& name = "TESTMON", uint16_t pixelClock = 14850)
{
    const auto block = edidTestBlocks::makeBaseBlock (name, pixelClock);
    return Edid (block.size(), block.data());
}

std::string describe (const Edid& edid)
{
    std::ostringstream stream;
    stream << edid;
    return stream.str();
}

juce::File writeBin (const juce::File& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const auto file = folder.getChildFile (name);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

// The labels of the data dump with no bytes after them. It is expected both from getDataText and
// at the end of the full description, so a changed label has to be changed here once.
const char* const emptyDataText =
    "\theader:  \n\tvendor/product identification:  \n\tedid struct version/revision:  \n"
    "\tbasic display parameters/features:  \n\tcolor characteristics:  \n\testablished timings:  \n"
    "\tstandard timing identification:  \n\tdetailed timing 0:  \n\tdetailed timing 1:  \n"
    "\tdetailed timing 2:  \n\tdetailed timing 3:  \n\textensions:  \n\tchecksum:  \n";

//==============================================================================
TEST (Edid, EditedBlockDecodesWithEdidDecode)
{
    auto edid = makeEdid();
    std::string message;
    ASSERT_TRUE (edid.setPreferredResolution (1280, 720, message));
    ASSERT_TRUE (edid.setName ("VIMORTEST", message));
    ASSERT_TRUE (edid.addStandardTiming ({ 1920, kedid::ratio16x9, 60 }, message));
    // The width is stored as width / 8 - 31: 1920 / 8 - 31 = 209, which is 0xD1.
    EXPECT_EQ (edid.getData()[38], 0xD1);
    // The top two bits, 11, stand for 16:9, and the low six bits hold the rate minus 60, here 0.
    EXPECT_EQ (edid.getData()[39], 0xC0);
    EXPECT_TRUE (edid.isChecksumValid());

    // The file is deleted when this object goes out of scope, so it has to outlive the decoder
    // run.
    juce::TemporaryFile temporary (".bin");
    const auto file = temporary.getFile();
    ASSERT_TRUE (file.replaceWithData (edid.getData(), 128));

    juce::ChildProcess decoder;
    ASSERT_TRUE (decoder.start (juce::StringArray { "edid-decode", file.getFullPathName() })) << "edid-decode is installed by scripts/setup";
    // Reads until the program has closed its output, so the text is complete before it is
    // searched.
    const auto output = decoder.readAllProcessOutput().toStdString();
    // edid-decode prints these words next to a checksum that does not match, together with the
    // value it expected.
    EXPECT_EQ (output.find ("should be"), std::string::npos) << output;
    const auto dtd = output.find ("DTD 1:");
    ASSERT_NE (dtd, std::string::npos) << output;
    // Searches the first detailed timing line alone, because the same resolution elsewhere in the
    // output would prove nothing about the preferred timing.
    EXPECT_NE (output.substr (dtd, output.find ('\n', dtd) - dtd).find ("1280x720"), std::string::npos) << output;
    EXPECT_NE (output.find ("Display Product Name: 'VIMORTEST'"), std::string::npos) << output;
    const auto standard = output.find ("Standard Timings:");
    ASSERT_NE (standard, std::string::npos) << output;
    // Cuts the text at the next section, so a 1920x1080 among the detailed timings cannot satisfy
    // the check below.
    const auto line = output.substr (standard, output.find ("Detailed Timing", standard) - standard);
    EXPECT_NE (line.find ("1920x1080   60.0"), std::string::npos) << output;
}

TEST (Edid, EmptyBlockDescription)
{
    const Edid edid;
    EXPECT_TRUE (edid.isEmpty());
    EXPECT_EQ (edid.getDataText(), emptyDataText);
    // The printed spelling, Blanck included, is compared character by character, so a change to
    // the text in the class must be made here too. The refresh rate of an empty block is expected
    // as 0 although its totals are 0 as well.
    std::string expected = "Edid\n--------------------------\n"
                           "  Name: <Bad EDID>\n  Size: 0\n  Active Res X: 0\n  Active Res Y: 0\n"
                           "  Blanck X: 0\n  Blanck Y: 0\n  Synchro Offset X: 0\n  Synchro Offset Y: 0\n"
                           "  Synchro Pulse Width X: 0\n  Synchro Pulse Width Y: 0\n"
                           "  Refresh Rate: 0\n  Pixel Clock: 0\n  Max Pixel Clock: 0\n"
                           "  Establish Timings: \n  Standard Timings: \n  Data: \n";
    expected.append (emptyDataText);
    EXPECT_EQ (describe (edid), expected);
}

TEST (Edid, BlockDescriptionAndDataDump)
{
    auto edid = makeEdid();
    std::string message;
    ASSERT_TRUE (edid.addStandardTiming ({ 1280, kedid::ratio16x10, 75 }, message));
    const std::string text = describe (edid);
    // The numbers agree with each other: (1920 + 280) * (1080 + 45) * 60 = 148500000 Hz, printed
    // as 14850 because the clock is held in units of 10 kHz.
    const std::string expectedStart = "Edid\n--------------------------\n"
                                      "  Name: TESTMON\n  Size: 128\n  Active Res X: 1920\n  Active Res Y: 1080\n"
                                      "  Blanck X: 280\n  Blanck Y: 45\n  Synchro Offset X: 88\n  Synchro Offset Y: 4\n"
                                      "  Synchro Pulse Width X: 44\n  Synchro Pulse Width Y: 5\n"
                                      "  Refresh Rate: 60\n  Pixel Clock: 14850\n  Max Pixel Clock: 17000\n"
                                      "  Establish Timings: \n    TIMING_1024_X_768_60HZ\n    TIMING_800_X_600_60HZ\n    TIMING_640_X_480_60HZ\n"
                                      "  Standard Timings: \n    TIMING_1280_X_800_75HZ\n  Data: \n"
                                      "\theader:  00 ff ff ff ff ff ff 00 \n"
                                      "\tvendor/product identification:  59 b2 01 00 00 00 00 00 01 1e \n";
    EXPECT_EQ (text.substr (0, expectedStart.size()), expectedStart);
    // 1280 / 8 - 31 = 129 = 0x81, then 00 for 16:10 with 75 - 60 = 15 = 0x0f. The seven pairs of
    // 01 01 are unused entries.
    EXPECT_NE (text.find ("\tstandard timing identification:  81 0f 01 01 01 01 01 01 01 01 01 01 01 01 01 01 \n"), std::string::npos);
    EXPECT_NE (text.find ("\textensions:  00 \n\tchecksum:  "), std::string::npos);
}

TEST (Edid, FieldDecoders)
{
    const auto edid = makeEdid();
    // Each letter takes five bits with A as 1, so V, M and R are 22, 13 and 18 and pack into the
    // bytes 59 b2 seen in the dump above.
    EXPECT_STREQ (edid.getManufacturerId().data(), "VMR");
    EXPECT_DOUBLE_EQ (edid.getGamma(), 2.2);
    const auto chromaticity = edid.getChromaticity();
    EXPECT_EQ (chromaticity[0], (0xA3 << 2) | 3); // red x: high byte 27, low bits 7-6 of byte 25
    EXPECT_EQ (chromaticity[7], (0x54 << 2) | 1); // white y: low bits 1-0 of byte 26
    // Chromaticity values have ten bits, so the fraction is the value over 1024.
    EXPECT_DOUBLE_EQ (Edid::chromaticityToFraction (512), 0.5);
    EXPECT_EQ (edid.getImageSize(), (std::pair<uint64_t, uint64_t> { 527, 296 }));
    EXPECT_EQ (edid.getMaxPixelClock(), 17000u);
    EXPECT_EQ (edid.getStereoMode(), 0u);
    EXPECT_TRUE (edid.isChecksumValid());
    // The last byte of the block brings the sum of all 128 bytes to a multiple of 256.
    EXPECT_EQ (edid.computeChecksum(), edid.getData()[127]);
}

TEST (Edid, StandardTimingHeights)
{
    EXPECT_EQ ((StandardTiming { 1920, kedid::ratio16x9, 60 }.getHeight()), 1080u);
    EXPECT_EQ ((StandardTiming { 1280, kedid::ratio16x10, 60 }.getHeight()), 800u);
    // 1024 * 4 / 5 is 819.2, and the fraction is dropped.
    EXPECT_EQ ((StandardTiming { 1024, kedid::ratio5x4, 60 }.getHeight()), 819u);
    EXPECT_EQ ((StandardTiming { 1024, kedid::ratio4x3, 60 }.getHeight()), 768u);
    EXPECT_EQ (kedid::standardTimingHeight (0xD1, 0xC0), 1080u);
    // Works from the two raw bytes: (0x81 + 31) * 8 = 1280 wide, and the top two bits of the
    // second byte choose the ratio. 01 is 4:3 and gives 960, 10 is 5:4 and gives 1024, 00 is 16:10
    // and gives 800.
    EXPECT_EQ (kedid::standardTimingHeight (0x81, 0x40), 960u); // 1280 wide
    EXPECT_EQ (kedid::standardTimingHeight (0x81, 0x80), 1024u);
    EXPECT_EQ (kedid::standardTimingHeight (0x81, 0x00), 800u);
}

TEST (Edid, NamesFromDescriptors)
{
    EXPECT_EQ (makeEdid ("ABC").getName(), "ABC");
    // A readable block without a name gets this text, while an empty block reports <Bad EDID>, so
    // callers can tell the two apart.
    EXPECT_EQ (makeEdid ("").getName(), "<Unnamed EDID?>");
    // Thirteen characters fill the name field completely, leaving no room for a line feed to end
    // the text.
    EXPECT_EQ (makeEdid ("THIRTEENCHARS").getName(), "THIRTEENCHARS");
}

TEST (Edid, StandardTimingEntriesReadAndWritten)
{
    auto block = edidTestBlocks::makeBaseBlock();
    // Only the pair 01 01 marks an unused entry. 00 00 therefore decodes as a real timing: (0 +
    // 31) * 8 = 248 wide, 16:10, at 60 Hz.
    block[38] = 0x00;
    block[39] = 0x00;
    block[40] = 0xD1;
    block[41] = 0xC0;
    const Edid read (block.size(), block.data());
    ASSERT_EQ (read.getStandardTimings().size(), 2u);
    EXPECT_EQ (read.getStandardTimings()[0], (StandardTiming { 248, kedid::ratio16x10, 60 }));
    EXPECT_EQ (read.getStandardTimings()[1], (StandardTiming { 1920, kedid::ratio16x9, 60 }));

    auto edid = makeEdid();
    std::string message;
    ASSERT_TRUE (edid.addStandardTiming ({ 1024, kedid::ratio4x3, 50 }, message));
    // Six bits hold the rate minus 60, so the range is 60 to 123 Hz. A rate of 130 is stored as
    // 63, and the 50 above as 0, without either edit failing.
    ASSERT_TRUE (edid.addStandardTiming ({ 1024, kedid::ratio4x3, 130 }, message));
    EXPECT_EQ (edid.getData()[39], 0x40);
    EXPECT_EQ (edid.getData()[41], 0x40 | 63);

    ASSERT_TRUE (edid.clearStandardTimings (message));
    // Clearing writes 01 into all sixteen bytes, as zeros would be read back as timings 248 wide.
    for (size_t i = 38; i < 54; ++i)
        EXPECT_EQ (edid.getData()[i], 0x01) << i;
    EXPECT_TRUE (edid.isChecksumValid());
}

TEST (Edid, EstablishedTimingEditsWriteBytesAndChecksum)
{
    auto edid = makeEdid();
    std::string message;
    ASSERT_TRUE (edid.addEstablishedTimings (kedid::TIMING_1152_X_870_75HZ | kedid::TIMING_720_X_400_70HZ, message));
    // Adding keeps what was there: 0x80 for 720 x 400 joins 0x20 for 640 x 480 and 0x01 for 800 x
    // 600.
    EXPECT_EQ (edid.getData()[35], 0xA1);
    EXPECT_EQ (edid.getData()[37], 0x80);
    ASSERT_TRUE (edid.removeEstablishedTimings (kedid::TIMING_640_X_480_60HZ, message));
    // Only the 0x20 bit goes: 0xA1 becomes 0x81.
    EXPECT_EQ (edid.getData()[35], 0x81);
    // Unlike adding, setting replaces the timings in all three bytes, so this one bit is all that
    // remains.
    ASSERT_TRUE (edid.setEstablishedTimings (kedid::TIMING_1280_X_1024_75HZ, message));
    EXPECT_EQ (edid.getEstablishedTimings(), 0x100u);
    ASSERT_TRUE (edid.clearEstablishedTimings (message));
    EXPECT_EQ (edid.getData()[35] | edid.getData()[36] | edid.getData()[37], 0);
    EXPECT_TRUE (edid.isChecksumValid());
    EXPECT_TRUE (message.empty());
}

TEST (Edid, NameEdits)
{
    auto edid = makeEdid();
    std::string message;
    ASSERT_TRUE (edid.setName ("SEVENCH", message));
    const uint8_t* field = edid.findMonitorName();
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (std::string (field, field + 7), "SEVENCH");
    // The rest of the 13-byte field is filled with line feeds, which also removes the letters of a
    // longer earlier name.
    for (size_t i = 7; i < 13; ++i)
        EXPECT_EQ (field[i], 0x0A);
    EXPECT_TRUE (edid.setName ("THIRTEENCHARS", message));
    EXPECT_EQ (edid.getName(), "THIRTEENCHARS");
    // Fourteen characters are refused outright rather than cut, and the earlier name stays.
    EXPECT_FALSE (edid.setName ("FOURTEENCHARSS", message));
    EXPECT_EQ (message, "The edid is too long");
    EXPECT_EQ (edid.getName(), "THIRTEENCHARS");
    EXPECT_TRUE (edid.isChecksumValid());

    auto unnamed = makeEdid ("");
    const Edid before = unnamed;
    // setName changes an existing name descriptor but does not create one. The copy taken before
    // shows that a refused edit leaves every stored byte as it was.
    EXPECT_FALSE (unnamed.setName ("NEW", message));
    EXPECT_EQ (message, "The edid has no monitor name to change.");
    EXPECT_EQ (unnamed, before);
}

TEST (Edid, PreferredResolutionKeepsRefreshRate)
{
    auto edid = makeEdid ("TESTMON", 10000);
    std::string message;
    ASSERT_TRUE (edid.setRefreshRate (60.0f, message));
    // 2200 * 1125 * 60 / 10000 = 14850: the rate is changed through the pixel clock, with the
    // resolution and blanking left alone.
    EXPECT_EQ (edid.getPixelClock(), 14850u);
    ASSERT_TRUE (edid.setPreferredResolution (1280, 720, message));
    EXPECT_EQ (edid.getPreferredResolution(), (kedid::Resolution { 1280, 720 }));
    EXPECT_EQ (edid.getBlanking(), (std::pair<uint64_t, uint64_t> { 280, 45 }));
    // The blanking of 280 and 45 is kept, so the totals are 1560 x 765 and the clock has to drop
    // to 7160 for the rate to stay at 60 Hz. The remainder of the division is lost.
    EXPECT_EQ (edid.getPixelClock(), 1560u * 765u * 60u / 10000u);
    EXPECT_TRUE (edid.isChecksumValid());

    auto fullHd = makeEdid();
    ASSERT_TRUE (fullHd.setPreferredResolution (1920, 1080, message));
    EXPECT_EQ (fullHd.getPixelClock(), 14850u);
}

TEST (Edid, ModeListHoldsThePreferredModeOnceAtExactRate)
{
    // A clock of 14850 gives exactly 60 Hz, so the preferred mode and the standard timing are the
    // same entry. 14835 gives about 59.94 Hz, which must stay a mode of its own.
    for (const auto& [clock, expectedCount] : { std::pair<uint16_t, int> { 14850, 1 }, { 14835, 2 } })
    {
        auto edid = makeEdid ("TESTMON", clock);
        std::string message;
        ASSERT_TRUE (edid.addStandardTiming ({ 1920, kedid::ratio16x9, 60 }, message));
        std::vector<DisplayMode> modes;
        ASSERT_TRUE (edid.getSupportedModes (modes));
        EXPECT_TRUE (std::is_sorted (modes.begin(), modes.end()));
        EXPECT_EQ (std::count_if (modes.begin(), modes.end(), [] (const DisplayMode& m) { return m.width == 1920 && m.height == 1080; }), expectedCount) << clock;
        EXPECT_EQ (modes.front(), (DisplayMode { 640, 480, 60.0f }));
    }
    // Holds one entry beforehand to show that a failed query does not clear the caller's list.
    std::vector<DisplayMode> untouched { { 1, 1, 1.0f } };
    EXPECT_FALSE (Edid().getSupportedModes (untouched));
    EXPECT_EQ (untouched.size(), 1u);
}

TEST (Edid, EditFailuresAndWarnings)
{
    std::string message;
    Edid empty;
    // Runs every edit on the same empty block. The list in braces is evaluated in order, so the
    // message checked below comes from setName, the last one.
    const std::vector<std::pair<const char*, bool>> emptyEdits {
        { "addEstablishedTimings", empty.addEstablishedTimings (1, message) },
        { "removeEstablishedTimings", empty.removeEstablishedTimings (1, message) },
        { "setEstablishedTimings", empty.setEstablishedTimings (1, message) },
        { "clearEstablishedTimings", empty.clearEstablishedTimings (message) },
        { "addStandardTiming", empty.addStandardTiming ({}, message) },
        { "removeStandardTiming", empty.removeStandardTiming (0, message) },
        { "clearStandardTimings", empty.clearStandardTimings (message) },
        { "setPreferredResolution", empty.setPreferredResolution (1, 1, message) },
        { "setRefreshRate", empty.setRefreshRate (60.0f, message) },
        { "setName", empty.setName ("X", message) },
    };
    for (const auto& [edit, result] : emptyEdits)
        EXPECT_FALSE (result) << edit;
    EXPECT_EQ (message, "The edid is empty. You can't edit this one.");
    EXPECT_TRUE (empty.isEmpty());

    auto edid = makeEdid();
    message.clear();
    ASSERT_TRUE (edid.addStandardTiming ({ 2560, kedid::ratio16x9, 60 }, message));
    // The edit succeeds and still leaves a message, so a message that is not empty does not mean
    // failure.
    EXPECT_EQ (message, "CAUTION: The resolution that you want add is bigger than the edid preferred resolution. That can cause problems with the OS.");
    // Seven more after the first fill all eight entries. Repeated timings are accepted and each
    // takes an entry.
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE (edid.addStandardTiming ({ 640, kedid::ratio4x3, 60 }, message));
    const Edid full = edid;
    EXPECT_FALSE (edid.addStandardTiming ({ 640, kedid::ratio4x3, 60 }, message));
    EXPECT_EQ (message, "You can't add more standard timings. You're limited to 8.");
    EXPECT_EQ (edid, full);
    // Index 8 is one past the last entry. The call returns true and removes nothing.
    EXPECT_TRUE (edid.removeStandardTiming (8, message));
    EXPECT_EQ (edid.getStandardTimings().size(), 8u);

    // Empties the text so that the next check cannot pass on a message from an earlier edit.
    message.clear();
    // 800 x 600 is smaller than the 2560 wide standard timing added above, which brings a warning
    // and not a refusal.
    ASSERT_TRUE (edid.setPreferredResolution (800, 600, message));
    EXPECT_EQ (message, "CAUTION: The resolution that you want set is not the biggest of the Edid. That can cause problems with the OS.");
}

//==============================================================================
class EdidFileTest : public ::testing::Test
{
protected:
    // Used for its unique path only: SetUp creates a folder there instead of a file.
    juce::TemporaryFile folderFile;
    juce::File folder;

    void SetUp() override
    {
        folder = folderFile.getFile();
        ASSERT_TRUE (folder.createDirectory());
    }

    // Deletes the contents too, since the tests leave their .bin files inside.
    void TearDown() override { folder.deleteRecursively(); }
};

TEST_F (EdidFileTest, LoadFailures)
{
    Edid edid;
    std::string message;
    // The contents are a usable block, so the refusal can only come from the extension, which is
    // compared with its case.
    const auto upper = writeBin (folder, "monitor.BIN", edidTestBlocks::makeBaseBlock());
    EXPECT_FALSE (edid.loadFromFile (upper.getFullPathName().toStdString(), message));
    EXPECT_EQ (message, "The file that you try to use is not a .bin file.");
    EXPECT_FALSE (edid.loadFromFile (folder.getChildFile ("missing.bin").getFullPathName().toStdString(), message));
    EXPECT_EQ (message, "Unable to open file.");
    // The name passes the extension check, so this reaches the step that opens the file and fails
    // there.
    const auto directory = folder.getChildFile ("folder.bin");
    ASSERT_TRUE (directory.createDirectory());
    EXPECT_FALSE (edid.loadFromFile (directory.getFullPathName().toStdString(), message));
    EXPECT_EQ (message, "Unable to open file.");
    // 100 bytes are fewer than the 128 of one block.
    const auto shortFile = writeBin (folder, "short.bin", std::vector<uint8_t> (100, 0));
    EXPECT_FALSE (edid.loadFromFile (shortFile.getFullPathName().toStdString(), message));
    EXPECT_EQ (message, "Invalid file.");
    EXPECT_TRUE (edid.isEmpty());
}

TEST_F (EdidFileTest, LongFileKeepsItsSizeAndFirst256Bytes)
{
    std::vector<uint8_t> bytes (384);
    // The pattern repeats after 256 bytes but not before, so a shifted copy would show. It is not
    // an EDID header either, and the file still loads.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = (uint8_t) (i * 7);
    const auto file = writeBin (folder, "long.bin", bytes);
    Edid edid;
    std::string message;
    ASSERT_TRUE (edid.loadFromFile (file.getFullPathName().toStdString(), message));
    // getSize reports the length of the file and getStoredSize what is kept, so code that copies
    // from getData must use the second.
    EXPECT_EQ (edid.getSize(), 384u);
    EXPECT_EQ (edid.getStoredSize(), 256u);
    EXPECT_TRUE (std::equal (bytes.begin(), bytes.begin() + 256, edid.getData()));

    // Equality looks at the stored bytes only: what lies beyond them does not exist here.
    auto other = bytes;
    // Byte 300 lies past the stored 256 and does not count, while byte 200, changed below, does.
    other[300] ^= 0xFF;
    EXPECT_EQ (edid, Edid (other.size(), other.data()));
    other[200] ^= 0xFF;
    EXPECT_NE (edid, Edid (other.size(), other.data()));
}

TEST_F (EdidFileTest, BlocksFromOneFileAreEqualUntilOneChanges)
{
    const auto file = writeBin (folder, "monitor.bin", edidTestBlocks::makeBaseBlock());
    Edid a, b;
    std::string message;
    ASSERT_TRUE (a.loadFromFile (file.getFullPathName().toStdString(), message));
    ASSERT_TRUE (b.loadFromFile (file.getFullPathName().toStdString(), message));
    EXPECT_EQ (a, b);
    EXPECT_NE (a, Edid());
    EXPECT_EQ (Edid(), Edid());
    // 50 Hz needs a clock of 2200 * 1125 * 50 / 10000 = 12375, so the stored bytes and the
    // checksum differ from those of a.
    ASSERT_TRUE (b.setRefreshRate (50.0f, message));
    EXPECT_NE (a, b);
    Edid copy = b;
    EXPECT_EQ (copy, b);
    Edid moved = std::move (copy);
    EXPECT_EQ (moved, b);
    // Edid promises an empty block after a move, which is why reading copy here is valid.
    EXPECT_TRUE (copy.isEmpty());
}

} // namespace edidTest
