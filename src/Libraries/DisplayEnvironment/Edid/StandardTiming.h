// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace kedid
{
/** The aspect-ratio code of a standard timing (bits 7-6 of the entry's second byte). */
enum AspectRatio : uint32_t
{
    ratio16x10 = 0,
    ratio4x3 = 1,
    ratio5x4 = 2,
    ratio16x9 = 3
};

/** The ratio of an aspect code as a 32-bit float (1.6, 4/3, 1.25, 16/9); 0 for an unknown code. */
float getAspectRatioValue (uint32_t aspectRatio) noexcept;

/** One entry of an EDID's standard-timing table. */
struct StandardTiming
{
    /** Width in pixels. */
    uint64_t width = 0;
    /** An AspectRatio code. */
    uint32_t aspectRatio = ratio16x9;
    /** Refresh rate in Hz. */
    uint32_t refreshRate = 60;

    /** The height: width / ratio in 32-bit float arithmetic, truncated (1920 at 16:9 gives 1080);
        0 for an unknown aspect code. */
    uint64_t getHeight() const noexcept;

    /** Same width, aspect code and refresh rate. */
    bool operator== (const StandardTiming&) const = default;
};

/** The height of a raw 2-byte standard-timing entry, by integer arithmetic on its width and
    aspect code (width x 10 / 16, x 3 / 4, x 4 / 5 or x 9 / 16). */
uint64_t standardTimingHeight (uint8_t first, uint8_t second) noexcept;

} // namespace kedid
