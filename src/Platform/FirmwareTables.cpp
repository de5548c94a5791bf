// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Platform/FirmwareTables.h"

namespace platform
{
// Builds the raw SMBIOS block from two kernel files: the entry point supplies just the version
// bytes, the DMI file supplies the structures, and an eight-byte header is put in front of them.
juce::MemoryBlock getRawSmbiosData()
{
    const juce::File folder ("/sys/firmware/dmi/tables");
    juce::MemoryBlock entryPoint, table;
    if (! folder.getChildFile ("smbios_entry_point").loadFileAsData (entryPoint) || ! folder.getChildFile ("DMI").loadFileAsData (table) || table.isEmpty())
        return {};

    // The version bytes sit at different places in the 32-bit and the 64-bit entry points.
    const auto* entry = static_cast<const juce::uint8*> (entryPoint.getData());
    juce::uint8 major = 0, minor = 0, revision = 0;
    // Each size test covers the highest index read, 9 here and 0x1e below. An entry point matching
    // neither form leaves the version at zero, and the table is still returned.
    if (entryPoint.getSize() >= 10 && std::memcmp (entry, "_SM3_", 5) == 0)
    {
        major = entry[7];
        minor = entry[8];
        revision = entry[9];
    }
    else if (entryPoint.getSize() >= 0x1f && std::memcmp (entry, "_SM_", 4) == 0)
    {
        major = entry[6];
        minor = entry[7];
        revision = entry[0x1e];
    }

    const auto length = (juce::uint32) table.getSize();
    // The length goes low byte first: 0x1234 becomes 34 12 00 00.
    const juce::uint8 header[8] = { 0, major, minor, revision, (juce::uint8) length, (juce::uint8) (length >> 8),
                                    (juce::uint8) (length >> 16), (juce::uint8) (length >> 24) };
    juce::MemoryBlock raw (header, sizeof (header));
    raw.append (table.getData(), table.getSize());
    return raw;
}

} // namespace platform
