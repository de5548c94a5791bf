// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "DisplayMode.h"

#include <array>
#include <cstdint>

namespace kedid
{
/** The named bits of an EDID's 24-bit established-timing mask (byte 35 | byte 36 << 8 | byte 37 << 16). */
enum EstablishedTiming : uint32_t
{
    TIMING_1280_X_1024_75HZ = 0x100,
    TIMING_1024_X_768_75HZ = 0x200,
    TIMING_1024_X_768_70HZ = 0x400,
    TIMING_1024_X_768_60HZ = 0x800,
    TIMING_1024_X_768_87HZ = 0x1000,
    TIMING_832_X_624_75HZ = 0x2000,
    TIMING_800_X_600_75HZ = 0x4000,
    TIMING_800_X_600_72HZ = 0x8000,
    TIMING_800_X_600_60HZ = 0x1,
    TIMING_800_X_600_56HZ = 0x2,
    TIMING_640_X_480_75HZ = 0x4,
    TIMING_640_X_480_72HZ = 0x8,
    TIMING_640_X_480_67HZ = 0x10,
    TIMING_640_X_480_60HZ = 0x20,
    TIMING_720_X_400_88HZ = 0x40,
    TIMING_720_X_400_70HZ = 0x80,
    TIMING_1152_X_870_75HZ = 0x800000
};

/** One named established timing: its bit, its printed name and its mode. */
struct EstablishedTimingInfo
{
    /** The bit of the mask. */
    uint32_t mask;
    /** The enumerator's name, as the description prints it. */
    const char* name;
    /** The mode the bit stands for. */
    DisplayMode mode;
};

/** The named established timings in the order in which descriptions and mode lists take them. */
extern const std::array<EstablishedTimingInfo, 17> establishedTimingTable;

} // namespace kedid
