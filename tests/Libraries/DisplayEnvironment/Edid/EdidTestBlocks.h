// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace edidTestBlocks
{
/**
    A valid 128-byte EDID 1.3 base block of manufacturer "VMR": established timings 640 x 480,
    800 x 600 and 1024 x 768 at 60 Hz, no standard timings, a 1920 x 1080 detailed timing with
    blanking 280 x 45 at the given pixel clock (14850: exactly 60 Hz), a name descriptor (when the
    name is not empty), a range-limits descriptor with a maximum clock of 170 MHz, and a valid checksum.
*/
std::vector<uint8_t> makeBaseBlock (const std::string& name = "TESTMON", uint16_t pixelClock = 14850);

/** Recomputes byte 127 so that the block sums to 0 mod 256. */
void fixChecksum (std::vector<uint8_t>& block);

} // namespace edidTestBlocks
