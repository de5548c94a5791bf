// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Startup/SystemStats.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Platform/FirmwareTables.h"

#include <cstdio>

namespace qel
{
// Gathers a description of the host machine and renders it as a multi-line text report.
// SystemStats::update asks the JUCE toolkit for system, processor and memory values, then fetches
// the firmware table through readFirmwareTable and hands it to readFirmwareStructures. That walk
// passes one structure at a time to readStructure, which copies fields into members and resolves
// string numbers with getSmbiosString. One static feature table drives declaring, gathering and
// reporting the CPU flags, so the three stay in step. toString prints what the members hold at
// that moment, so update has to run first for a filled report.
void OperatingSystemType::addValues (EnumerationClass& cls)
{
    cls.addValue ("unknownOS", unknownOS);
    cls.addValue ("macOSX", macOSX);
    cls.addValue ("macOSX104", macOSX104);
    cls.addValue ("macOSX105", macOSX105);
    cls.addValue ("macOSX106", macOSX106);
    cls.addValue ("macOSX107", macOSX107);
    cls.addValue ("macOSX108", macOSX108);
    cls.addValue ("macOSX109", macOSX109);
    cls.addValue ("macOSX1010", macOSX1010);
    cls.addValue ("macOSX1011", macOSX1011);
    cls.addValue ("macOSX1012", macOSX1012);
    cls.addValue ("macOSX1013", macOSX1013);
    cls.addValue ("macOSX1014", macOSX1014);
    cls.addValue ("macOSX1015", macOSX1015);
    cls.addValue ("macOSX1016", macOSX1016);
    cls.addValue ("windows", windows);
    cls.addValue ("win2000", win2000);
    cls.addValue ("winXP", winXP);
    cls.addValue ("winVista", winVista);
    cls.addValue ("win7", win7);
    cls.addValue ("win8_0", win8_0);
    cls.addValue ("win8_1", win8_1);
    cls.addValue ("win10", win10);
    cls.addValue ("linux", linux);
    cls.addValue ("android", android);
    cls.addValue ("iOS", iOS);
}

//==============================================================================
ExtentedProcessorStats::ExtentedProcessorStats() : Object (staticMetaClass)
{
    // This stands in the constructor body because the six members exist only from that point on.
    parentDeclaredMembers (*this);
}

void ExtentedProcessorStats::declareVariables (DeclarationContext& c)
{
    c.variable (&ExtentedProcessorStats::manufacturer, "String", "manufacturer");
    c.variable (&ExtentedProcessorStats::version, "String", "version");
    c.variable (&ExtentedProcessorStats::socketDesignation, "String", "socketDesignation");
    c.variable (&ExtentedProcessorStats::externalClockSpeed, "String", "externalClockSpeed");
    c.variable (&ExtentedProcessorStats::maxSpeed, "String", "maxSpeed");
    c.variable (&ExtentedProcessorStats::currentSpeed, "String", "currentSpeed");
}

juce::String ExtentedProcessorStats::toString() const
{
    juce::String text;
    text << "CPU Manufacturer: " << manufacturer.getValue() << "\n"
         << "CPU Version: " << version.getValue() << "\n"
         << "CPU Socket: " << socketDesignation.getValue() << "\n"
         << "CPU External Clock Speed: " << externalClockSpeed.getValue() << "\n"
         << "CPU Max Speed: " << maxSpeed.getValue() << "\n"
         << "CPU Current Speed: " << currentSpeed.getValue() << "\n";
    return text;
}

//==============================================================================
/** A CPU feature flag: its member, variable name, toolkit query and report text. */
struct SystemStats::Feature
{
    // A pointer to member, so one static table serves every SystemStats object: the flag is
    // reached as this->*member.
    Boolean SystemStats::*member;
    const char* name;
    // Called afresh by each update, not when the table is built.
    bool (*query)();
    const char* reportText;
};

// The one list of CPU flags, shared by declareVariables, update and toString. A new flag needs its
// Boolean member and a row here, and the position of the row decides where its variable is
// declared and where the report names it.
const SystemStats::Feature* SystemStats::getFeatures (int& count)
{
    // In declaration order; the report lists 3DNow before MMX.
    static const Feature features[] = {
        { &SystemStats::hasMMX, "hasMMX", juce::SystemStats::hasMMX, "MMX, " },
        { &SystemStats::has3DNow, "has3DNow", juce::SystemStats::has3DNow, "3DNow, " },
        { &SystemStats::hasSSE, "hasSSE", juce::SystemStats::hasSSE, "SSE, " },
        { &SystemStats::hasSSE2, "hasSSE2", juce::SystemStats::hasSSE2, "SSE2, " },
        { &SystemStats::hasSSE3, "hasSSE3", juce::SystemStats::hasSSE3, "SSE3, " },
        { &SystemStats::hasSSE41, "hasSSE41", juce::SystemStats::hasSSE41, "SSE4.1, " },
        { &SystemStats::hasSSE42, "hasSSE42", juce::SystemStats::hasSSE42, "SSE4.2, " },
        { &SystemStats::hasAVX, "hasAVX", juce::SystemStats::hasAVX, "AVX, " },
        { &SystemStats::hasAVX2, "hasAVX2", juce::SystemStats::hasAVX2, "AVX2, " },
        { &SystemStats::hasAVX512F, "hasAVX512F", juce::SystemStats::hasAVX512F, "AVX512F, " },
        { &SystemStats::hasAVX512BW, "hasAVX512BW", juce::SystemStats::hasAVX512BW, "AVX512BW, " },
        { &SystemStats::hasAVX512CD, "hasAVX512CD", juce::SystemStats::hasAVX512CD, "AVX512CD, " },
        { &SystemStats::hasAVX512DQ, "hasAVX512DQ", juce::SystemStats::hasAVX512DQ, "AVX512DQ, " },
        { &SystemStats::hasAVX512ER, "hasAVX512ER", juce::SystemStats::hasAVX512ER, "AVX512ER, " },
        { &SystemStats::hasAVX512IFMA, "hasAVX512IFMA", juce::SystemStats::hasAVX512IFMA, "AVX512IFMA, " },
        { &SystemStats::hasAVX512PF, "hasAVX512PF", juce::SystemStats::hasAVX512PF, "AVX512PF, " },
        { &SystemStats::hasAVX512VBMI, "hasAVX512VBMI", juce::SystemStats::hasAVX512VBMI, "AVX512VBMI, " },
        { &SystemStats::hasAVX512VL, "hasAVX512VL", juce::SystemStats::hasAVX512VL, "AVX512VL, " },
        { &SystemStats::hasAVX512VPOPCNTDQ, "hasAVX512VPOPCNTDQ", juce::SystemStats::hasAVX512VPOPCNTDQ, "AVX512VPOPCNTDQ" },
    };
    // The caller gets the length through count because the returned pointer no longer carries it.
    // The table is static, so the pointer stays valid after the return.
    count = (int) std::size (features);
    return features;
}

SystemStats::SystemStats() : Object (staticMetaClass)
{
    parentDeclaredMembers (*this);
}

void SystemStats::declareVariables (DeclarationContext& c)
{
    c.variable (&SystemStats::operatingSystemType, "OperatingSystemType", "operatingSystemType");
    c.variable (&SystemStats::operatingSystemName, "String", "operatingSystemName");
    c.variable (&SystemStats::operatingSystem64Bit, "Boolean", "operatingSystem64Bit");
    c.variable (&SystemStats::computerName, "String", "computerName");
    c.variable (&SystemStats::IpAddresses, "String", "IpAddresses");
    c.variable (&SystemStats::numCpuCores, "PositiveInteger", "numCpuCores");
    c.variable (&SystemStats::numCpuThreads, "PositiveInteger", "numCpuThreads");
    // The nineteen CPU flags are declared as one block between the thread count and the memory
    // size. Reordering the table's rows therefore reorders these variables too.
    int count = 0;
    const auto* features = getFeatures (count);
    for (int i = 0; i < count; ++i)
        c.variable (features[i].member, "Boolean", features[i].name);
    c.variable (&SystemStats::memorySizeInMegabytes, "PositiveInteger", "memorySizeInMegabytes");
    c.variable (&SystemStats::biosVendor, "String", "biosVendor");
    c.variable (&SystemStats::biosReleaseDate, "String", "biosReleaseDate");
    c.variable (&SystemStats::biosVersion, "String", "biosVersion");
    c.variable (&SystemStats::biosSystemVersion, "String", "biosSystemVersion");
    c.variable (&SystemStats::biosFrimwareVersion, "String", "biosFrimwareVersion");
    c.variable (&SystemStats::motherBoardManufacturer, "String", "motherBoardManufacturer");
    c.variable (&SystemStats::motherBoardProductName, "String", "motherBoardProductName");
    c.variable (&SystemStats::motherBoardRevision, "String", "motherBoardRevision");
    c.variable (&SystemStats::motherBoardSerialNumber, "String", "motherBoardSerialNumber");
    c.variable (&SystemStats::chassisAssetTag, "String", "chassisAssetTag");
    c.variable (&SystemStats::systemSerialNumber, "String", "systemSerialNumber");
    c.variable (&SystemStats::systemUUID, "String", "systemUUID");
    c.variable (&SystemStats::processorsStats, "OwnedVector(ExtentedProcessorStats)", "processorsStats");
}

// Toolkit values come first and firmware values last, because the firmware part may be missing
// while the rest is still filled in.
void SystemStats::update()
{
    // The toolkit's enumerator is cast straight to a number with no mapping between, so the values
    // of OperatingSystemType have to keep matching the toolkit's.
    operatingSystemType.setValue ((int) juce::SystemStats::getOperatingSystemType());
    operatingSystemName.setValue (juce::SystemStats::getOperatingSystemName(), true);
    operatingSystem64Bit.setValue (true, true);
    // Keeps at most the first 127 characters; a shorter name passes through whole.
    computerName.setValue (juce::SystemStats::getComputerName().substring (0, 127), true);
    IpAddresses.setValue (getIpAddressesText(), true);
    numCpuCores.setValue (juce::SystemStats::getNumPhysicalCpus(), true);
    numCpuThreads.setValue (juce::SystemStats::getNumCpus(), true);

    int count = 0;
    const auto* features = getFeatures (count);
    for (int i = 0; i < count; ++i)
        (this->*features[i].member).setValue (features[i].query(), true);

    // The toolkit gives whole megabytes, rounded down as the division of the byte count is.
    memorySizeInMegabytes.setValue (juce::SystemStats::getMemorySizeInMegabytes() + 1, true);

    // The block is local: the firmware texts are copied into members during the walk, and nothing
    // points into the table afterwards.
    juce::MemoryBlock table;
    if (readFirmwareTable (table))
        readFirmwareStructures (table.getData(), table.getSize());
}

//==============================================================================
namespace SystemStatsHelpers
{
// The structure type that marks the end of the table.
constexpr int endOfTableType = 127;

/** A string field: the byte at offset is a string number. */
juce::String stringAt (const SmbiosStructure& structure, int offset)
{
    // The strings themselves lie behind the formatted area. If the byte at offset 4 is 2, the
    // result is the second string of the set; if it is 0, the result is "Unknown".
    return getSmbiosString (structure, structure.start[offset]);
}

// Joins two bytes, low byte first. The bytes 0x10 0x0E give 0x0E10, hence "3600MHz". The caller
// must have checked that offset + 1 lies inside the structure.
juce::String wordInMegahertz (const std::uint8_t* start, int offset)
{
    return juce::String ((int) start[offset] | ((int) start[offset + 1] << 8)) + "MHz";
}

// Two neighbouring bytes as major and minor number: 5 and 17 give "5.17". The second byte is not
// padded, so 5 and 7 give "5.7".
juce::String dottedBytes (const std::uint8_t* start, int offset)
{
    return juce::String ((int) start[offset]) + "." + juce::String ((int) start[offset + 1]);
}
} // namespace SystemStatsHelpers

// Walks the structures one after another. Each has a formatted area whose length is in its second
// byte, followed by its strings and a double NUL, so the next structure can be found only by
// scanning past the strings.
void SystemStats::readFirmwareStructures (const void* tableData, size_t size)
{
    // Emptied before the walk because processors are appended; without this a second update would
    // list each processor twice.
    processorsStats.clear (true);

    const auto* table = static_cast<const std::uint8_t*> (tableData);
    const auto* end = table + size;
    // Compares the distance left rather than a pointer past the end. Four bytes are the smallest
    // header, so the type and length bytes can be read below.
    for (const auto* structure = table; end - structure >= 4;)
    {
        // The length covers the formatted area alone, not the strings after it.
        const int length = structure[1];
        // A length below 4 cannot hold the header, and one beyond the remaining bytes would let
        // readStructure read outside the table. Either way the start of the next structure is
        // unknown, so the walk ends.
        if (length < 4 || length > end - structure)
            return;

        // Read before its string set is checked for an end, so a last structure with a cut-off set
        // still gives its fields; strings that run out of the table come back as "Unknown".
        readStructure (structure, end);
        if (structure[0] == SystemStatsHelpers::endOfTableType && length == 4)
            return;

        // Skip the string set, up to and including its double NUL.
        const auto* next = structure + length;
        // Looks at two bytes at a time. For the strings "A", "B" the bytes are 41 00 42 00 00: the
        // single NUL after "A" is passed over, and the scan stops at index 3, where two NULs meet.
        while (next + 1 < end && (next[0] != 0 || next[1] != 0))
            ++next;
        // No double NUL before the end of the table, so no further structure can be located.
        if (next + 1 >= end)
            return;
        structure = next + 2;
    }
}

// Copies the fields of one structure into the members, chosen by its type byte. The caller
// guarantees that all start[1] bytes lie inside the table. A structure too short for its fields
// changes nothing, a second one of types 0 to 3 overwrites the values of the first, and each type
// 4 adds a processor.
void SystemStats::readStructure (const std::uint8_t* start, const std::uint8_t* tableEnd)
{
    using namespace SystemStatsHelpers;
    const SmbiosStructure structure { start, tableEnd };
    const int length = start[1];

    // Each handler reads a field only when the formatted area holds it.
    switch (start[0])
    {
        // BIOS. The highest offset read first is 8, so 9 bytes are needed. The two dotted versions
        // occupy offsets 20 to 23 and are taken only from a structure of at least 24 bytes.
        case 0:
            if (length < 9)
                return;
            biosVendor.setValue (stringAt (structure, 4), true);
            biosReleaseDate.setValue (stringAt (structure, 8), true);
            biosVersion.setValue (stringAt (structure, 5), true);
            if (length >= 24)
            {
                biosSystemVersion.setValue (dottedBytes (start, 20), true);
                biosFrimwareVersion.setValue (dottedBytes (start, 22), true);
            }
            return;

        // System. The serial number needs offset 7; the 16 bytes of the UUID sit at offsets 8 to
        // 23, so a shorter structure leaves systemUUID as it was.
        case 1:
            if (length < 8)
                return;
            systemSerialNumber.setValue (stringAt (structure, 7), true);
            if (length >= 24)
            {
                const auto* u = start + 8;
                // The text takes 32 hex digits, 4 hyphens and the closing NUL, 37 characters in
                // all.
                char text[40];
                // The bytes are printed in the order the table stores them.
                std::snprintf (text, sizeof (text), "%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                               u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13], u[14], u[15]);
                systemUUID.setValue (text, true);
            }
            return;

        // Base board. Four string numbers in a row at offsets 4 to 7.
        case 2:
            if (length < 8)
                return;
            motherBoardManufacturer.setValue (stringAt (structure, 4), true);
            motherBoardProductName.setValue (stringAt (structure, 5), true);
            motherBoardRevision.setValue (stringAt (structure, 6), true);
            motherBoardSerialNumber.setValue (stringAt (structure, 7), true);
            return;

        // Chassis. Only the asset tag at offset 8 is taken.
        case 3:
            if (length < 9)
                return;
            chassisAssetTag.setValue (stringAt (structure, 8), true);
            return;

        case 4:
        {
            // The last field read is the word at offset 22, which also uses byte 23.
            if (length < 24)
                return;
            // Filled completely before it joins the list. Its fields are set with false and append
            // gets true, so the list reports one finished processor rather than six single
            // changes.
            auto* processor = new ExtentedProcessorStats();
            processor->manufacturer.setValue (stringAt (structure, 7), false);
            processor->version.setValue (stringAt (structure, 16), false);
            processor->socketDesignation.setValue (stringAt (structure, 4), false);
            processor->externalClockSpeed.setValue (wordInMegahertz (start, 18), false);
            processor->maxSpeed.setValue (wordInMegahertz (start, 20), false);
            processor->currentSpeed.setValue (wordInMegahertz (start, 22), false);
            processorsStats.append (processor, true);
            return;
        }

        default:
            return;
    }
}

// Builds the report from the members alone and queries nothing. The IP line is left out when there
// is no address; the other labels appear even when their value is empty.
juce::String SystemStats::toString() const
{
    juce::String text;
    text << "Host Name: " << computerName.getValue() << "\n";
    if (IpAddresses.getValue().isNotEmpty())
        text << "IP(s): " << IpAddresses.getValue() << "\n";
    text << "OS Type: " << operatingSystemName.getValue() << " " << (operatingSystem64Bit.getValue() ? "64" : "32") << " bits\n";
    text << "CPU Core: " << numCpuCores.getValue() << " (Threads: " << numCpuThreads.getValue() << ")\n";

    text << "CPU Features: ";
    int count = 0;
    const auto* features = getFeatures (count);
    // The report names 3DNow first, then the others in declaration order.
    if (has3DNow.getValue())
        text << "3DNow, ";
    // Compares pointers to members to skip has3DNow, which was printed above; otherwise it would
    // appear twice. Each row's text brings its own separator.
    for (int i = 0; i < count; ++i)
        if (features[i].member != &SystemStats::has3DNow && (this->*features[i].member).getValue())
            text << features[i].reportText;
    text << "\n\n";

    for (int i = 0; i < processorsStats.size(); ++i)
        text << processorsStats[i]->toString();
    text << "\n\n";

    text << "BIOS Vendor: " << biosVendor.getValue() << "\n"
         << "BIOS Release Date: " << biosReleaseDate.getValue() << "\n"
         << "BIOS Version: " << biosVersion.getValue() << "\n"
         << "BIOS System Version: " << biosSystemVersion.getValue() << "\n"
         << "BIOS Firmware Version: " << biosFrimwareVersion.getValue() << "\n\n";
    text << "Mother Board Manufacturer: " << motherBoardManufacturer.getValue() << "\n"
         << "Mother Board Name: " << motherBoardProductName.getValue() << "\n"
         << "Mother Board Revision: " << motherBoardRevision.getValue() << "\n"
         << "Mother Board Id: " << motherBoardSerialNumber.getValue() << "\n\n";
    text << "Chassis Asset Tag: " << chassisAssetTag.getValue() << "\n"
         << "System Id: " << systemSerialNumber.getValue() << "\n"
         << "System UUId: " << systemUUID.getValue();
    return text;
}

//==============================================================================
juce::String getSmbiosString (const SmbiosStructure& structure, int number)
{
    const juce::String unknown ("Unknown");
    // The last test makes sure the length byte at start[1] can be read.
    if (number <= 0 || structure.start == nullptr || structure.tableEnd - structure.start < 2)
        return unknown;

    // The string set begins right after the formatted area. A NUL there means the structure has no
    // strings.
    const auto* s = structure.start + structure.start[1];
    if (s >= structure.tableEnd || *s == 0)
        return unknown;

    // Strings are counted from 1, each ending with a NUL. For the bytes "AB", 0, "CD", 0, 0,
    // number 2 skips "AB" and returns "CD"; number 3 lands on the final NUL and gives "Unknown".
    for (int index = 1;; ++index)
    {
        const auto* stringEnd = s;
        while (stringEnd < structure.tableEnd && *stringEnd != 0)
            ++stringEnd;
        // The string has no NUL before the table ends, so its text would be incomplete.
        if (stringEnd >= structure.tableEnd)
            return unknown;

        if (index == number)
        {
            // Firmware strings are single bytes; keep each byte as its own character.
            juce::String text;
            text.preallocateBytes ((size_t) (stringEnd - s));
            for (const auto* c = s; c < stringEnd; ++c)
                text += (juce::juce_wchar) *c;
            return text;
        }

        s = stringEnd + 1;
        // An empty string here is the end of the set, so the wanted number is past the last
        // string.
        if (s >= structure.tableEnd || *s == 0)
            return unknown;
    }
}

juce::String getIpAddressesText()
{
    // The false leaves out IPv6 addresses.
    auto addresses = juce::IPAddress::getAllAddresses (false);
    for (int i = 0; i < addresses.size(); ++i)
    {
        if (addresses.getReference (i) == juce::IPAddress::local())
        {
            addresses.remove (i);
            // Leaves at once, since removing an entry shifts the later ones and only one loopback
            // entry is to go.
            break;
        }
    }

    juce::StringArray texts;
    for (const auto& address : addresses)
        texts.add (address.toString());
    return texts.joinIntoString (", ");
}

// Checks the header against the data and copies the table behind it. A table length of 0 counts as
// success here; readFirmwareTable is the one that rejects an empty table.
bool extractFirmwareTable (const void* rawData, size_t size, juce::MemoryBlock& table)
{
    // Cleared first, so every failure below leaves the caller an empty block.
    table.reset();
    if (rawData == nullptr || size < 8)
        return false;

    const auto* raw = static_cast<const std::uint8_t*> (rawData);
    // Little-endian length, built byte by byte so neither alignment nor the machine's byte order
    // matters: 34 12 00 00 gives 0x1234, or 4660.
    const auto length = (size_t) raw[4] | ((size_t) raw[5] << 8) | ((size_t) raw[6] << 16) | ((size_t) raw[7] << 24);
    // The size is at least 8 by now, so the subtraction cannot wrap, whereas adding 8 to a huge
    // length could. Bytes beyond the announced length are ignored.
    if (length > size - 8)
        return false;

    table.append (raw + 8, length);
    return true;
}

bool readFirmwareTable (juce::MemoryBlock& block)
{
    const auto raw = platform::getRawSmbiosData();
    // The order matters: block has its size only once extractFirmwareTable has run.
    return extractFirmwareTable (raw.getData(), raw.getSize(), block) && block.getSize() > 0;
}

} // namespace qel
