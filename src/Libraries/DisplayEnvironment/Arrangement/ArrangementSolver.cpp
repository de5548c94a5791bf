// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ArrangementSolver.h"

#include <algorithm>
#include <iostream>

namespace kedid
{
namespace
{
// Keeps every bin size and position within the packer's 32-bit coordinates.
constexpr uint64_t largestResolution = uint64_t (1) << 30;
} // namespace

// Checks and measures in one pass, so after a false result the measures cover just part of the
// list. The search starts from greedyWidth x maxHeight and uses totalHeight as its upper limit for
// the height.
bool measureBounds (std::vector<Bound>& bounds, std::string& message, int32_t sortOption, uint64_t maxWidth, uint64_t maxHeight,
                    BoundMeasures& measures)
{
    maxWidth = std::min (maxWidth, largestResolution);
    maxHeight = std::min (maxHeight, largestResolution);
    // Sorting comes before measuring because greedyWidth depends on the order, and the caller
    // packs in this order too. 1080 x 1920 goes before 1920 x 1080: the long sides tie and the
    // height decides.
    if (sortOption == 1)
    {
        std::stable_sort (bounds.begin(), bounds.end(), [] (const Bound& a, const Bound& b) {
            const uint64_t longA = std::max (a.width, a.height), longB = std::max (b.width, b.height);
            return longA != longB ? longA > longB : a.height > b.height;
        });
    }
    measures = {};
    for (const auto& bound : bounds)
    {
        // The search shrinks the bin by half the rightmost width and grows it by failing heights:
        // thinner or flat bounds would stop it from moving.
        if (bound.width < 2 || bound.height == 0)
        {
            message = "A bound must be at least 2 pixels wide and 1 pixel high.";
            return false;
        }
        if (bound.width > maxWidth)
        {
            message = "A bound is bigger than the max resolution.";
            return false;
        }
        // A width that no longer fits is skipped, not the end of the sum: 5000, 4000, 3000 with a
        // maximum of 8192 give 8000.
        if (measures.greedyWidth + bound.width <= maxWidth)
            measures.greedyWidth += bound.width;
        measures.totalHeight += bound.height;
        if (bound.height > maxHeight)
        {
            message = "A bound is higher than the max resolution.";
            return false;
        }
        measures.maxHeight = std::max (measures.maxHeight, bound.height);
    }
    return true;
}

// Every attempt starts with an empty bin. The result must come in without bounds, since placed
// ones are appended to it.
bool tryArrangement (int32_t binWidth, int32_t binHeight, const std::vector<Bound>& bounds, PackingHeuristic heuristic,
                     Arrangement& result)
{
    RectanglePacker packer;
    packer.init (binWidth, binHeight);
    int64_t right = 0, bottom = 0;
    for (const auto& bound : bounds)
    {
        // The narrowing casts rely on measureBounds() having limited both sides to
        // largestResolution.
        const Rectangle placed = packer.insert ((int32_t) bound.width, (int32_t) bound.height, heuristic);
        if (placed.height <= 0)
        {
            // Tells growBinHeight() which bound needs room. The extent stays 0 and the bounds
            // placed so far remain in the result.
            result.rightmostBound = bound;
            return false;
        }
        Bound placedBound = bound;
        placedBound.x = placed.x;
        placedBound.y = placed.y;
        result.bounds.push_back (placedBound);
        if ((int64_t) placed.x + (int64_t) bound.width > right)
        {
            right = (int64_t) placed.x + (int64_t) bound.width;
            result.rightmostBound = placedBound;
        }
        bottom = std::max (bottom, (int64_t) placed.y + (int64_t) bound.height);
    }
    result.width = (uint64_t) right;
    result.height = (uint64_t) bottom;
    return true;
}

void growBinHeight (uint64_t& binHeight, Bound& rememberedFailure, const Bound& failed, uint64_t totalHeight)
{
    // Failing heights of 300, 500 and 400 in turn add 300, 200 and 400; the remembered height
    // stays at 500 after the last.
    if (rememberedFailure.height < failed.height)
    {
        binHeight += failed.height - rememberedFailure.height;
        rememberedFailure = failed;
    }
    else
    {
        binHeight += failed.height;
    }
    // The cap makes the search try totalHeight itself before it gives up.
    binHeight = std::min (binHeight, totalHeight);
}

bool searchArrangements (std::vector<Bound>& bounds, PackingHeuristic heuristic, std::string& message, int32_t sortOption,
                         uint64_t maxWidth, uint64_t maxHeight, std::vector<Arrangement>& found)
{
    BoundMeasures measures;
    if (! measureBounds (bounds, message, sortOption, maxWidth, maxHeight, measures))
    {
        bounds.clear();
        return false;
    }
    // Repeated here because measureBounds() limits its own copies. The width needs no such step,
    // as greedyWidth is already within the limit.
    maxHeight = std::min (maxHeight, largestResolution);
    uint64_t binWidth = measures.greedyWidth;
    uint64_t binHeight = measures.maxHeight;
    const uint64_t totalHeight = measures.totalHeight;
    Bound rememberedFailure;
    rememberedFailure.height = 0;

    // Two 1920 x 1080 bounds start in a 3840 x 1080 bin and are found side by side. The next
    // width, 2880, fails, the height grows to 2160 and the 1920 x 2160 column is found. Width 960
    // then fails at the full height, which ends the loop.
    while (binHeight <= totalHeight && binHeight <= maxHeight)
    {
        Arrangement attempt;
        if (tryArrangement ((int32_t) binWidth, (int32_t) binHeight, bounds, heuristic, attempt))
        {
            attempt.option = sortOption;
            std::cout << "Arrangement found:\n"
                      << attempt << "\n";
            found.push_back (attempt);
            // Moves the bin's right edge inside the rightmost bound, so the same layout cannot be
            // found again.
            binWidth = attempt.width - attempt.rightmostBound.width / 2;
            binHeight = attempt.height;
        }
        else if (binHeight == totalHeight)
        {
            // Steps past totalHeight to end the loop; growBinHeight() would cap the height at the
            // same value and the loop would never finish.
            binHeight += 1;
        }
        else
        {
            growBinHeight (binHeight, rememberedFailure, attempt.rightmostBound, totalHeight);
        }
    }
    return true;
}

bool findArrangement (const std::vector<Bound>& bounds, std::string& message, int32_t sortOption, float targetRatio,
                      uint64_t maxWidth, uint64_t maxHeight, Arrangement& arrangement)
{
    if (bounds.empty())
        return false;
    std::vector<Arrangement> found;
    auto working = bounds;
    if (! searchArrangements (working, PackingHeuristic::leftmost, message, sortOption, maxWidth, maxHeight, found))
        return false;
    working = bounds;
    // The result can be ignored: the same bounds and limits have just passed the checks in the
    // first search.
    searchArrangements (working, PackingHeuristic::bottomLeft, message, sortOption, maxWidth, maxHeight, found);
    if (found.empty())
    {
        message = "No possible arrangement found with current restrictions.";
        return false;
    }
    Arrangement best;
    best.option = sortOption;
    // The empty best gives way to the first candidate. For target ratio 1, the 1920 x 2160 column
    // (distance 0.125) beats the 3840 x 1080 row (about 2.56) at equal occupation.
    for (const auto& candidate : found)
        best = Arrangement::chooseBetter (best, candidate, targetRatio);
    arrangement = best;
    return true;
}

} // namespace kedid
