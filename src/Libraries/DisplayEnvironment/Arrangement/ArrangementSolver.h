// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Arrangement.h"
#include "RectanglePacker.h"

#include <string>
#include <vector>

namespace kedid
{
/** What measureBounds() finds of a list of bounds. */
struct BoundMeasures
{
    /** The sum of the widths that fit in the maximum width, taken in list order. */
    uint64_t greedyWidth = 0;
    /** The largest height. */
    uint64_t maxHeight = 0;
    /** The sum of the heights. */
    uint64_t totalHeight = 0;
};

/**
    Finds positions for bounds inside a maximum resolution so that the whole is compact, close
    to the target ratio and keeps the ids in reading order as far as possible.

    The caller's list is not changed. Each arrangement found on the way is written to standard
    output. Fails with a message when a bound is larger than the maximum resolution, smaller than
    2 x 1 pixels, or when nothing fits; fails without a message for an empty list. The sort option
    1 places the bounds with the longer side first.

    @code
    std::vector<kedid::Bound> bounds { { 1920, 1080, 0 }, { 1920, 1080, 1 } };
    kedid::Arrangement result;
    std::string message;
    if (kedid::findArrangement (bounds, message, 0, 1.0f, 8192, 8192, result))
        ; // a 1920 x 2160 column: id 0 at (0, 0), id 1 at (0, 1080)
    @endcode
*/
bool findArrangement (const std::vector<Bound>& bounds, std::string& message, int32_t sortOption, float targetRatio,
                      uint64_t maxWidth, uint64_t maxHeight, Arrangement& arrangement);

/** Sorts the bounds when the option is 1 (longer side, then height, descending) and measures them;
    false with a message for a bound that is too small or larger than the maximum. */
bool measureBounds (std::vector<Bound>& bounds, std::string& message, int32_t sortOption, uint64_t maxWidth, uint64_t maxHeight,
                    BoundMeasures& measures);

/** Packs every bound in order into a bin; on failure the bound that did not fit is the result's
    rightmost bound. */
bool tryArrangement (int32_t binWidth, int32_t binHeight, const std::vector<Bound>& bounds, PackingHeuristic heuristic,
                     Arrangement& result);

/** Grows the bin height after a failed packing, by the height difference to the last failing
    bound when the new one is higher, else by the new one's height; never beyond totalHeight. */
void growBinHeight (uint64_t& binHeight, Bound& rememberedFailure, const Bound& failed, uint64_t totalHeight);

/** One search over bin sizes with a heuristic, appending every arrangement found; false with
    the measuring message (and the bounds cleared) when the bounds are refused. */
bool searchArrangements (std::vector<Bound>& bounds, PackingHeuristic heuristic, std::string& message, int32_t sortOption,
                         uint64_t maxWidth, uint64_t maxHeight, std::vector<Arrangement>& found);

} // namespace kedid
