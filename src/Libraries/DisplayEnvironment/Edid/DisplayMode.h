// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <tuple>

namespace kedid
{
/** A size in pixels. */
struct Resolution
{
    /** Width in pixels. */
    uint64_t width = 0;
    /** Height in pixels. */
    uint64_t height = 0;

    /** Same width and height. */
    bool operator== (const Resolution&) const = default;
};

/** A desktop position in pixels. */
struct Position
{
    /** Horizontal position. */
    int32_t x = 0;
    /** Vertical position. */
    int32_t y = 0;

    /** Same coordinates. */
    bool operator== (const Position&) const = default;
};

/** One display mode of a mode list: a size and a refresh rate. */
struct DisplayMode
{
    /** Width in pixels. */
    uint64_t width = 0;
    /** Height in pixels. */
    uint64_t height = 0;
    /** Refresh rate in Hz. */
    float refreshRate = 0.0f;

    /** Same size and exactly the same refresh rate. */
    bool operator== (const DisplayMode&) const = default;

    /** Ascending by width, then height, then refresh rate. */
    bool operator<(const DisplayMode& other) const
    {
        return std::tie (width, height, refreshRate) < std::tie (other.width, other.height, other.refreshRate);
    }
};

} // namespace kedid
