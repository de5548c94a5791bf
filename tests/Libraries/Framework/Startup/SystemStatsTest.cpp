// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Startup/SystemStats.h"
#include "Libraries/Framework/State/State.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace systemStatsTest
{
/** Builds a firmware structure table: formatted areas followed by their string sets. */
struct TableBuilder
{
    /** Appends a structure; its length byte and handle are filled in. */
    void add (std::vector<std::uint8_t> formatted, const std::vector<const char*>& strings)
    {
        // The length byte covers the formatted area only, not the strings. Callers pass at least
        // four bytes, with placeholders at indexes 1 to 3, and no more than 255, which is all this
        // byte can hold.
        formatted[1] = (std::uint8_t) formatted.size();
        // Only the low byte of the handle is counted up, so handles stay distinct for up to 256
        // structures.
        formatted[2] = (std::uint8_t) handle++;
        formatted[3] = 0;
        bytes.insert (bytes.end(), formatted.begin(), formatted.end());
        for (auto* s : strings)
            bytes.insert (bytes.end(), s, s + std::strlen (s) + 1);
        // A string set ends with an empty string, that is, two zero bytes in a row. After a last
        // string its own terminator is the first of them; without strings it has to be added here.
        if (strings.empty())
            bytes.push_back (0);
        bytes.push_back (0);
    }

    std::vector<std::uint8_t> bytes;
    int handle = 0;
};

/**
    The machine of these tests, no end-of-table marker:
    BIOS (24 bytes), system (27 bytes, with UUID), system (8 bytes, an early revision: serial only),
    base board, chassis, a processor structure too short to hold its fields, two processors.
*/
std::vector<std::uint8_t> makeMachineTable()
{
    TableBuilder table;
    // The numbers at offsets 4, 5 and 8 pick strings 1, 2 and 3. The last four bytes, offsets 20
    // to 23, are the two versions: 5 and 17 read as 5.17, 1 and 2 as 1.2.
    table.add ({ 0, 0, 0, 0, 1, 2, 0x00, 0xf0, 3, 0x0f, 0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 17, 1, 2 },
               { "Vimor Firmware Inc.", "F.42", "03/14/2023" });
    // Eight bytes, then sixteen for the UUID, then three more make 27. The UUID bytes are 0 to 15,
    // so each one shows its own position in the printed text.
    std::vector<std::uint8_t> system27 { 1, 0, 0, 0, 1, 2, 3, 4 };
    for (std::uint8_t i = 0; i < 16; ++i)
        system27.push_back (i);
    system27.insert (system27.end(), { 6, 0, 0 });
    table.add (system27, { "Vimor Systems", "Stage Box", "v1", "SER-27" });
    // This structure ends before the UUID. It comes second, so its serial number SER-8 replaces
    // SER-27, while the UUID of the longer one must survive.
    table.add ({ 1, 0, 0, 0, 1, 2, 3, 4 }, { "Vimor Systems", "Stage Box", "v2", "SER-8" });
    table.add ({ 2, 0, 0, 0, 1, 2, 3, 4 }, { "Board Maker", "B-550", "Rev 1.1", "BSN-1234" });
    // The byte at offset 8 is the asset tag's string number, 2, hence "ASSET-77".
    table.add ({ 3, 0, 0, 0, 1, 3, 0, 0, 2 }, { "Case Maker", "ASSET-77" });
    // Sixteen bytes end before the version and speed fields. Its strings appear nowhere else, so a
    // reader that accepted it would show them as a third processor.
    table.add ({ 4, 0, 0, 0, 1, 3, 0xc6, 2, 0, 0, 0, 0, 0, 0, 0, 0 }, { "GHOST", "Nobody" });
    // Speeds are 16-bit little-endian values from offset 18 on: 100, then 0x1130 = 4400, then
    // 0x0e10 = 3600 for the first processor or 0x0e74 = 3700 for the second.
    for (int cpu = 0; cpu < 2; ++cpu)
        table.add ({ 4, 0, 0, 0, 1, 3, 0xc6, 2, 1, 2, 3, 4, 5, 6, 7, 8, 3, 0x8a, 100, 0, 0x30, 0x11, (std::uint8_t) (cpu == 0 ? 0x10 : 0x74), 0x0e, 0x41, 1 },
                   { cpu == 0 ? "CPU0" : "CPU1", "GenuineVimor", cpu == 0 ? "Vimor Core 9" : "Vimor Core 7" });
    return table.bytes;
}

/** Member texts of a statistics object, by variable name. */
juce::String member (const qel::Object& object, const char* name)
{
    // An unknown name yields a visible text instead of a null dereference, so a misspelt variable
    // shows up in the failed comparison.
    auto* variable = object.getVariableByName (name);
    return variable != nullptr ? variable->toString() : juce::String ("<missing " + juce::String (name) + ">");
}

// Fixture for all tests that create statistics objects. GoogleTest calls SetUpTestSuite() once,
// before the first of them, so the class system is ready by the time an object is made.
class SystemStatistics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qel::initializeClassSystem(); }
};

/** dmidecode's fields, per structure: the DMI type and "Key" → "Value" lines. */
struct DecodedStructure
{
    int type = -1;
    std::map<juce::String, juce::String> fields;
};

// The system folders are tried first because they may not be on the search path of an ordinary
// user. The bare name at the end leaves the lookup to the process start.
juce::String findDmidecode()
{
    for (auto* path : { "/usr/sbin/dmidecode", "/sbin/dmidecode", "/usr/bin/dmidecode" })
        if (juce::File (path).existsAsFile())
            return path;
    return "dmidecode";
}

/** Runs dmidecode on the table laid out as its dump files are (a 64-bit entry point, the
    table at offset 32). */
std::vector<DecodedStructure> decodeWithDmidecode (const std::vector<std::uint8_t>& table)
{
    // The entry point takes 24 of these 32 bytes; the rest stay zero as padding up to the table.
    std::vector<std::uint8_t> dump (32, 0);
    const char anchor[] = "_SM3_";
    // Five bytes, without the terminating zero of the literal.
    std::memcpy (dump.data(), anchor, 5);
    dump[6] = 0x18; // entry point length
    dump[7] = 3;    // SMBIOS 3.0
    dump[10] = 1;   // entry point revision
    // The table size is stored little-endian in the four bytes from 0x0c.
    const auto size = (std::uint32_t) table.size();
    for (int i = 0; i < 4; ++i)
        dump[(size_t) (0x0c + i)] = (std::uint8_t) (size >> (8 * i));
    dump[0x10] = 32; // table address within the dump
    // All 24 bytes must add up to 0 modulo 256. The sum is therefore taken after every other field
    // is set and while the checksum byte is still 0. A sum of 0xf0, for example, gives a checksum
    // of 0x10.
    std::uint8_t sum = 0;
    for (int i = 0; i < 0x18; ++i)
        sum = (std::uint8_t) (sum + dump[(size_t) i]);
    dump[5] = (std::uint8_t) (0x100 - sum);
    dump.insert (dump.end(), table.begin(), table.end());

    juce::TemporaryFile file (".bin");
    EXPECT_TRUE (file.getFile().replaceWithData (dump.data(), dump.size()));
    juce::ChildProcess process;
    // ADD_FAILURE is used because GoogleTest's fatal assertions need a function returning void.
    // The empty result then stops the caller at its check of the structure count.
    if (! process.start (juce::StringArray { findDmidecode(), "--from-dump", file.getFile().getFullPathName() }))
    {
        ADD_FAILURE() << "dmidecode did not start (Debian package dmidecode)";
        return {};
    }
    // This returns once the process has closed its output, so the dump file stays in place for as
    // long as it is read.
    const auto output = process.readAllProcessOutput();

    std::vector<DecodedStructure> structures;
    for (const auto& line : juce::StringArray::fromLines (output))
    {
        // A structure starts at a line such as "Handle 0x0001, DMI type 1, 27 bytes", where
        // getIntValue() stops at the comma. Fields are indented by exactly one tab; lines with two
        // tabs are items of a list and are skipped, as are lines before the first handle.
        if (line.startsWith ("Handle "))
            structures.push_back ({ line.fromFirstOccurrenceOf ("DMI type ", false, false).getIntValue(), {} });
        else if (! structures.empty() && line.startsWith ("\t") && ! line.startsWith ("\t\t") && line.contains (": "))
            structures.back().fields[line.substring (1).upToFirstOccurrenceOf (": ", false, false)] = line.fromFirstOccurrenceOf (": ", false, false);
    }
    return structures;
}

//==============================================================================
TEST_F (SystemStatistics, FirmwareTextsAreThoseDmidecodeReadsFromTheSameBytes)
{
    const auto table = makeMachineTable();
    qel::SystemStats stats;
    stats.readFirmwareStructures (table.data(), table.size());

    const auto decoded = decodeWithDmidecode (table);
    ASSERT_EQ (decoded.size(), 8u) << "every structure, the short one included";
    // Finds the given occurrence of a type, counted from 0. The countdown runs only for matching
    // types, because && evaluates it last. The reference points into decoded, or to a static empty
    // map after a failure, on which at() then throws.
    auto fieldsOf = [&decoded] (int type, int occurrence) -> const std::map<juce::String, juce::String>& {
        for (const auto& s : decoded)
            if (s.type == type && occurrence-- == 0)
                return s.fields;
        static const std::map<juce::String, juce::String> none;
        ADD_FAILURE() << "no structure of type " << type;
        return none;
    };

    const auto& bios = fieldsOf (0, 0);
    EXPECT_EQ (member (stats, "biosVendor"), bios.at ("Vendor"));
    EXPECT_EQ (member (stats, "biosVersion"), bios.at ("Version"));
    EXPECT_EQ (member (stats, "biosReleaseDate"), bios.at ("Release Date"));
    EXPECT_EQ (member (stats, "biosSystemVersion"), bios.at ("BIOS Revision"));
    EXPECT_EQ (member (stats, "biosFrimwareVersion"), bios.at ("Firmware Revision"));

    // The later system structure sets the serial number; only the longer one has a UUID.
    EXPECT_EQ (member (stats, "systemSerialNumber"), fieldsOf (1, 1).at ("Serial Number"));
    EXPECT_EQ (fieldsOf (1, 1).count ("UUID"), 0u);
    // The expected text is written out because the two readers differ: this one prints the bytes
    // in stored order, whereas dmidecode treats the first three groups as little-endian, turning
    // 00 01 02 03 into 03020100.
    EXPECT_EQ (member (stats, "systemUUID"), "00010203-0405-0607-0809-0A0B0C0D0E0F");
    EXPECT_EQ (fieldsOf (1, 0).at ("UUID").toUpperCase(), "03020100-0504-0706-0809-0A0B0C0D0E0F") << "dmidecode swaps the first three groups";

    const auto& board = fieldsOf (2, 0);
    EXPECT_EQ (member (stats, "motherBoardManufacturer"), board.at ("Manufacturer"));
    EXPECT_EQ (member (stats, "motherBoardProductName"), board.at ("Product Name"));
    EXPECT_EQ (member (stats, "motherBoardRevision"), board.at ("Version"));
    EXPECT_EQ (member (stats, "motherBoardSerialNumber"), board.at ("Serial Number"));
    EXPECT_EQ (member (stats, "chassisAssetTag"), fieldsOf (3, 0).at ("Asset Tag"));

    EXPECT_TRUE (fieldsOf (4, 0).empty()) << "dmidecode reads nothing of the short structure either";
    ASSERT_EQ (stats.getProcessorsStats().size(), 2);
    // The short structure is occurrence 0 in dmidecode's output but is absent from the processor
    // list, hence i + 1 below.
    for (int i = 0; i < 2; ++i)
    {
        const auto& cpu = fieldsOf (4, i + 1);
        const auto& ours = *stats.getProcessorsStats()[i];
        EXPECT_EQ (member (ours, "manufacturer"), cpu.at ("Manufacturer"));
        EXPECT_EQ (member (ours, "version"), cpu.at ("Version"));
        EXPECT_EQ (member (ours, "socketDesignation"), cpu.at ("Socket Designation"));
        // dmidecode writes "100 MHz" and the statistics "100MHz", so the spaces are removed before
        // comparing.
        EXPECT_EQ (member (ours, "externalClockSpeed"), cpu.at ("External Clock").removeCharacters (" "));
        EXPECT_EQ (member (ours, "maxSpeed"), cpu.at ("Max Speed").removeCharacters (" "));
        EXPECT_EQ (member (ours, "currentSpeed"), cpu.at ("Current Speed").removeCharacters (" "));
    }
    // A literal value, so that the second processor's speed is also pinned without dmidecode:
    // 0x0e74 is 3700.
    EXPECT_EQ (member (*stats.getProcessorsStats()[1], "currentSpeed"), "3700MHz");
}

TEST_F (SystemStatistics, EachWalkListsTheProcessorsOnce)
{
    const auto table = makeMachineTable();
    qel::SystemStats stats;
    stats.readFirmwareStructures (table.data(), table.size());
    // A second walk over the same bytes must leave two processors, not four.
    stats.readFirmwareStructures (table.data(), table.size());
    EXPECT_EQ (stats.getProcessorsStats().size(), 2);
}

TEST_F (SystemStatistics, ShortStructuresSetOnlyWhatTheyHold)
{
    TableBuilder table;
    // Twenty bytes, so offsets 20 to 23 with the two versions are missing, although the three
    // strings can still be read.
    table.add ({ 0, 0, 0, 0, 1, 2, 0, 0xf0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 }, { "Vendor", "V", "Date" });
    // Type 127 marks the end of the table. The board after it is well formed, so only the marker
    // can keep it from being read.
    table.add ({ 127, 0, 0, 0 }, {});
    table.add ({ 2, 0, 0, 0, 1, 2, 3, 4 }, { "after the end marker" });

    qel::SystemStats stats;
    stats.readFirmwareStructures (table.bytes.data(), table.bytes.size());
    EXPECT_EQ (member (stats, "biosVendor"), "Vendor");
    EXPECT_EQ (member (stats, "biosSystemVersion"), "") << "a 20-byte BIOS structure holds no versions";
    EXPECT_EQ (member (stats, "motherBoardManufacturer"), "") << "the walk stops at the end marker";

    // A structure whose string set never ends stops the walk without reading past the table.
    const std::uint8_t unterminated[] = { 2, 8, 0, 0, 1, 2, 3, 4, 'A', 0, 'B' };
    // Manufacturer is string 1, "A", which is terminated. Product name is string 2, "B", whose
    // terminator would lie beyond the array. The size passed is exactly that of the array, so any
    // further read would be out of bounds.
    stats.readFirmwareStructures (unterminated, sizeof (unterminated));
    EXPECT_EQ (member (stats, "motherBoardManufacturer"), "A");
    EXPECT_EQ (member (stats, "motherBoardProductName"), "Unknown") << "the second string runs past the end";
}

TEST_F (SystemStatistics, StringLookup)
{
    // Five formatted bytes, matching the length byte, then the strings. The lookup has to start
    // after the formatted part, wherever its length puts that.
    const std::uint8_t withStrings[] = { 2, 5, 0, 0, 0, 'o', 'n', 'e', 0, 't', 'w', 'o', 0, 0 };
    const std::uint8_t noStrings[] = { 2, 5, 0, 0, 0, 0, 0 };
    const qel::SmbiosStructure a { withStrings, withStrings + sizeof (withStrings) };
    const qel::SmbiosStructure b { noStrings, noStrings + sizeof (noStrings) };
    // String numbers start at 1. Number 0 means that no string was given, and it reads as
    // "Unknown", just like a number past the last string.
    const struct
    {
        const qel::SmbiosStructure& structure;
        int number;
        const char* text;
    } cases[] = { { a, 1, "one" }, { a, 2, "two" }, { a, 0, "Unknown" }, { a, 3, "Unknown" }, { b, 1, "Unknown" } };
    for (const auto& c : cases)
        EXPECT_EQ (qel::getSmbiosString (c.structure, c.number), c.text) << c.number;
}

TEST_F (SystemStatistics, RawFirmwareDataGivesTheTableAfterItsHeader)
{
    // The header is eight bytes, and its last four hold the table length, here 3. The final 0xdd
    // lies beyond that length and must not be copied.
    const std::uint8_t raw[] = { 0, 3, 0, 0, 3, 0, 0, 0, 0xaa, 0xbb, 0xcc, 0xdd };
    juce::MemoryBlock table;
    ASSERT_TRUE (qel::extractFirmwareTable (raw, sizeof (raw), table));
    EXPECT_EQ (table, juce::MemoryBlock (raw + 8, 3));

    // The header announces five bytes but only two follow, so the call fails instead of reading
    // past them.
    const std::uint8_t tooLong[] = { 0, 3, 0, 0, 5, 0, 0, 0, 1, 2 };
    EXPECT_FALSE (qel::extractFirmwareTable (tooLong, sizeof (tooLong), table));
    EXPECT_FALSE (qel::extractFirmwareTable (raw, 7, table)) << "the header does not fit";
}

TEST_F (SystemStatistics, TheReportHasItsFixedLayout)
{
    auto* object = qel::classOf<qel::SystemStats>()->createObject (nullptr);
    qel::ObjectReference keep (object);
    auto& stats = static_cast<qel::SystemStats&> (*object);
    juce::String messages;
    qel::ToStringExecutionContext context (&messages);
    // Host values are loaded from text, so the expected report does not depend on the machine the
    // test runs on.
    auto state = qel::State::parse (context,
                                    "{operatingSystemName=\"Linux\", operatingSystem64Bit=True, computerName=\"stage\","
                                    " numCpuCores=4, numCpuThreads=8, hasSSE=True, hasSSE2=True}",
                                    "test");
    ASSERT_TRUE (qel::loadObjectFromState (stats, context, state, 0)) << messages;
    const auto table = makeMachineTable();
    stats.readFirmwareStructures (table.data(), table.size());

    // The whole text is compared, including the comma after the last CPU feature and the blank
    // lines. No "IP(s)" line is expected yet, because no address has been set.
    EXPECT_EQ (stats.toString(),
               "Host Name: stage\n"
               "OS Type: Linux 64 bits\n"
               "CPU Core: 4 (Threads: 8)\n"
               "CPU Features: SSE, SSE2, \n\n"
               "CPU Manufacturer: GenuineVimor\nCPU Version: Vimor Core 9\nCPU Socket: CPU0\n"
               "CPU External Clock Speed: 100MHz\nCPU Max Speed: 4400MHz\nCPU Current Speed: 3600MHz\n"
               "CPU Manufacturer: GenuineVimor\nCPU Version: Vimor Core 7\nCPU Socket: CPU1\n"
               "CPU External Clock Speed: 100MHz\nCPU Max Speed: 4400MHz\nCPU Current Speed: 3700MHz\n"
               "\n\n"
               "BIOS Vendor: Vimor Firmware Inc.\nBIOS Release Date: 03/14/2023\nBIOS Version: F.42\n"
               "BIOS System Version: 5.17\nBIOS Firmware Version: 1.2\n\n"
               "Mother Board Manufacturer: Board Maker\nMother Board Name: B-550\nMother Board Revision: Rev 1.1\n"
               "Mother Board Id: BSN-1234\n\n"
               "Chassis Asset Tag: ASSET-77\nSystem Id: SER-8\nSystem UUId: 00010203-0405-0607-0809-0A0B0C0D0E0F");

    // With an address set, its line appears directly after the host name, and 3DNow is listed
    // ahead of SSE whatever order the values were set in.
    static_cast<qel::StringObject*> (stats.getVariableByName ("IpAddresses"))->setValue ("10.0.0.2, 10.0.0.3", true);
    static_cast<qel::Boolean*> (stats.getVariableByName ("has3DNow"))->setValue (true, true);
    EXPECT_TRUE (stats.toString().startsWith ("Host Name: stage\nIP(s): 10.0.0.2, 10.0.0.3\n"));
    EXPECT_TRUE (stats.toString().contains ("CPU Features: 3DNow, SSE, SSE2, \n\n"));
}

TEST_F (SystemStatistics, UpdateDescribesThisMachine)
{
    qel::SystemStats stats;
    stats.update();
    EXPECT_TRUE (member (stats, "computerName").isNotEmpty());
    // The number and the text "linux" are two views of the same variable, so these two checks hold
    // on Linux only.
    EXPECT_EQ (static_cast<qel::Enumeration*> (stats.getVariableByName ("operatingSystemType"))->getValue(), 1024);
    EXPECT_EQ (member (stats, "operatingSystemType"), "linux");
    EXPECT_TRUE (member (stats, "operatingSystemName").isNotEmpty());
    EXPECT_GT (member (stats, "numCpuCores").getIntValue(), 0);
    // Real hardware values vary, so the checks are limits, such as at least one thread for each
    // core.
    EXPECT_GE (member (stats, "numCpuThreads").getIntValue(), member (stats, "numCpuCores").getIntValue());
    EXPECT_GT (member (stats, "memorySizeInMegabytes").getIntValue(), 1);
    EXPECT_FALSE (member (stats, "IpAddresses").contains ("127.0.0.1"));
}

} // namespace systemStatsTest
