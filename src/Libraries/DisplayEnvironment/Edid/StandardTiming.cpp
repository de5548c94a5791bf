// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "StandardTiming.h"

namespace kedid
{
float getAspectRatioValue (uint32_t aspectRatio) noexcept
{
    switch (aspectRatio)
    {
        case ratio16x10: return 1.6f;
        case ratio4x3: return 4.0f / 3.0f;
        case ratio5x4: return 1.25f;
        case ratio16x9: return 16.0f / 9.0f;
        default: return 0.0f;
    }
}

uint64_t StandardTiming::getHeight() const noexcept
{
    const float ratio = getAspectRatioValue (aspectRatio);
    if (ratio == 0.0f)
        return 0;
    return (uint64_t) ((float) width / ratio);
}

uint64_t standardTimingHeight (uint8_t first, uint8_t second) noexcept
{
    const uint64_t width = (uint64_t) first * 8 + 248;
    switch (second >> 6)
    {
        case ratio4x3: return width * 3 / 4;
        case ratio5x4: return width * 4 / 5;
        case ratio16x9: return width * 9 / 16;
        default: return width * 10 / 16;
    }
}

} // namespace kedid
