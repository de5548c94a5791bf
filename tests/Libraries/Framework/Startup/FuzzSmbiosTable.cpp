// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: the firmware's structure table is outside input; any bytes must be walked
// without reading outside the table, and the report must be written from whatever was read.
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Startup/SystemStats.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const bool classesReady = (qel::initializeClassSystem(), true);
    juce::ignoreUnused (classesReady);

    // An exact-size copy, so that the sanitizer sees any read past the table's end.
    std::vector<std::uint8_t> table (data, data + size);
    qel::SystemStats stats;
    stats.readFirmwareStructures (table.data(), table.size());
    stats.readFirmwareStructures (table.data(), table.size());
    if (stats.toString().isEmpty())
        std::abort();

    juce::MemoryBlock extracted;
    if (qel::extractFirmwareTable (table.data(), table.size(), extracted) && extracted.getSize() + 8 > size)
        std::abort();

    if (size >= 2)
        for (int number = 0; number < 4; ++number)
            qel::getSmbiosString ({ table.data(), table.data() + table.size() }, number);
    return 0;
}
