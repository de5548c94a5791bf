// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <cstddef>
#include <cstdint>

namespace juce
{
class MemoryBlock;
}

namespace qel
{
/** The host operating system, numbered by family: Mac from 256, Windows from 512, Linux 1024,
    Android 2048, iOS 4096 (the toolkit's numbering). */
class OperatingSystemType : public Enumeration
{
    QEL_OBJECT (OperatingSystemType, Enumeration)

public:
    /** The values. */
    enum Value
    {
        unknownOS = 0,
        macOSX = 0x100,
        macOSX104 = 0x104,
        macOSX105,
        macOSX106,
        macOSX107,
        macOSX108,
        macOSX109,
        macOSX1010,
        macOSX1011,
        macOSX1012,
        macOSX1013,
        macOSX1014,
        macOSX1015,
        macOSX1016,
        windows = 0x200,
        win2000,
        winXP,
        winVista,
        win7,
        win8_0,
        win8_1,
        win10,
        linux = 0x400,
        android = 0x800,
        iOS = 0x1000
    };

    /** Adds the elements to the enumeration's meta-class, in order. */
    static void addValues (EnumerationClass& cls);

    /** unknownOS. */
    OperatingSystemType() noexcept : Enumeration (staticMetaClass, unknownOS) {}
};

/** One processor as the firmware describes it: six texts. */
class ExtentedProcessorStats : public Object
{
    QEL_OBJECT (ExtentedProcessorStats, Object)

public:
    /** Declares the six texts, in order. */
    static void declareVariables (DeclarationContext& c);

    /** Six empty texts. */
    ExtentedProcessorStats();

    /** The six "CPU …: value" lines. */
    juce::String toString() const override;

private:
    friend class SystemStats;
    StringObject manufacturer, version, socketDesignation, externalClockSpeed, maxSpeed, currentSpeed;
};

/**
    A description of the machine the program runs on: operating system, host name and
    addresses, processor cores and instruction-set features, memory size, and the firmware's
    identification of BIOS, main board, chassis, system and processors. Its text is a
    multi-line report.

    @code
    qel::SystemStats stats;
    stats.update();
    log (stats.toString());   // "Host Name: …\nOS Type: Linux 64 bits\n…"
    @endcode
*/
class SystemStats : public Object
{
    QEL_OBJECT (SystemStats, Object)

public:
    /** Declares the forty variables, in order. */
    static void declareVariables (DeclarationContext& c);

    /** Everything empty, false or 0. */
    SystemStats();

    /** Gathers every value, each member notifying when it changes. When the firmware table
        cannot be read, the firmware texts and the processor list keep their contents. */
    void update();

    /** Reads the firmware's structure table (without its 8-byte header): the BIOS, system, base
        board and chassis texts, and the processor list, which it empties first. Reads nothing
        outside the table or outside a structure's formatted area; malformed structures are
        skipped and the walk stops at the end marker, at a structure shorter than its header, or
        at the end of the table. */
    void readFirmwareStructures (const void* table, size_t size);

    /** The report. */
    juce::String toString() const override;

    /** The processors, in firmware order. */
    const OwnedVector<ExtentedProcessorStats>& getProcessorsStats() const noexcept { return processorsStats; }

private:
    struct Feature;
    static const Feature* getFeatures (int& count);
    void readStructure (const std::uint8_t* start, const std::uint8_t* tableEnd);

    OperatingSystemType operatingSystemType;
    StringObject operatingSystemName;
    Boolean operatingSystem64Bit;
    StringObject computerName, IpAddresses;
    PositiveInteger numCpuCores, numCpuThreads;
    Boolean hasMMX, has3DNow, hasSSE, hasSSE2, hasSSE3, hasSSE41, hasSSE42, hasAVX, hasAVX2;
    Boolean hasAVX512F, hasAVX512BW, hasAVX512CD, hasAVX512DQ, hasAVX512ER, hasAVX512IFMA;
    Boolean hasAVX512PF, hasAVX512VBMI, hasAVX512VL, hasAVX512VPOPCNTDQ;
    PositiveInteger memorySizeInMegabytes;
    StringObject biosVendor, biosReleaseDate, biosVersion, biosSystemVersion, biosFrimwareVersion;
    StringObject motherBoardManufacturer, motherBoardProductName, motherBoardRevision, motherBoardSerialNumber;
    StringObject chassisAssetTag, systemSerialNumber, systemUUID;
    OwnedVector<ExtentedProcessorStats> processorsStats;
};

/** One structure of a firmware table: its first byte and the end of the table. */
struct SmbiosStructure
{
    /** The type byte; the formatted area's length is the next byte. */
    const std::uint8_t* start = nullptr;
    /** One past the table's last byte. */
    const std::uint8_t* tableEnd = nullptr;
};

/** The string of that 1-based number from the structure's string set. "Unknown" for number 0,
    an empty set, a number past the last string, or a string that runs past the table's end. */
juce::String getSmbiosString (const SmbiosStructure& structure, int number);

/** The machine's IPv4 addresses joined by ", ", without the leading loopback entry. */
juce::String getIpAddressesText();

/** The firmware's structure table (without its 8-byte header) into block. False, leaving the
    block empty, when the firmware table cannot be read or its header does not fit the data. */
bool readFirmwareTable (juce::MemoryBlock& block);

/** The structure table of raw firmware data (an 8-byte header of calling method, major and
    minor version, DMI revision and a little-endian 32-bit table length, then the table). False
    when the header does not fit or announces more bytes than follow it. */
bool extractFirmwareTable (const void* rawData, size_t size, juce::MemoryBlock& table);

} // namespace qel
