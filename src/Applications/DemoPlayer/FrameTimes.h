// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vimor
{
/**
    The frame times of a show, kept in a buffer sized once, for their median and percentiles at
    the show's end. Adding a time never allocates: once the buffer is full, every second kept
    time is dropped and from then on only every second frame is kept (and so on), so that the
    kept times stay an even sample of the whole show.

    @code
    FrameTimes times (1 << 16);          // before the show
    times.add (milliseconds);            // each frame
    const double median = times.getPercentile (0.5), slow = times.getPercentile (0.95);
    @endcode
*/
class FrameTimes
{
public:
    /** A buffer of capacity times (at least two). */
    explicit FrameTimes (std::size_t capacity);

    /** Adds the time of one frame. */
    void add (double milliseconds) noexcept;
    /** The number of frames added. */
    std::uint64_t getNumAdded() const noexcept { return added; }
    /** The number of times kept. */
    std::size_t getNumKept() const noexcept { return kept; }

    /** The value at fraction (0 to 1) of the kept times in ascending order, interpolated
        linearly between the two nearest (0.5 gives the median); 0 when none is kept. Reorders
        the kept times. */
    double getPercentile (double fraction) noexcept;

private:
    std::vector<double> times;
    std::size_t kept = 0;
    std::uint64_t added = 0;
    std::uint64_t stride = 1;
};

} // namespace vimor
