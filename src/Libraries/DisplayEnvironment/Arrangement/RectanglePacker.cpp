// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "RectanglePacker.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace kedid
{
// Packs rectangles into a fixed bin without rotating them. init() must run first, as it creates
// the one free rectangle, the whole bin, from which the others are cut. findPosition() scores the
// top-left corner of every free rectangle that is large enough; place() then cuts the chosen area
// out of the free rectangles it overlaps and drops those contained in others. insert() does this
// for one size, while insertBatch() scores all remaining sizes before each placement.
bool isContainedIn (const Rectangle& a, const Rectangle& b) noexcept
{
    return a.x >= b.x && a.y >= b.y && a.x + a.width <= b.x + b.width && a.y + a.height <= b.y + b.height;
}

int32_t commonIntervalLength (int32_t a1, int32_t a2, int32_t b1, int32_t b2) noexcept
{
    // Intervals that merely touch pass this test and give 0 from the subtraction; [0, 10] and [5,
    // 20] give 5.
    if (a2 < b1 || b2 < a1)
        return 0;
    return std::min (a2, b2) - std::max (a1, b1);
}

void RectanglePacker::init (int32_t width, int32_t height)
{
    binWidth = width;
    binHeight = height;
    usedRectangles.clear();
    freeRectangles.clear();
    freeRectangles.push_back ({ 0, 0, width, height });
}

// Adds up the edge length that would touch the bin or placed rectangles. Touching both opposite
// bin edges counts once: 100 x 50 at (0, 0) in a 100 x 200 bin scores 50 + 100 = 150.
int32_t RectanglePacker::contactScore (int32_t x, int32_t y, int32_t width, int32_t height) const noexcept
{
    int32_t score = 0;
    if (x == 0 || x + width == binWidth)
        score += height;
    if (y == 0 || y + height == binHeight)
        score += width;
    for (const auto& used : usedRectangles)
    {
        if (used.x == x + width || used.x + used.width == x)
            score += commonIntervalLength (used.y, used.y + used.height, y, y + height);
        if (used.y == y + height || used.y + used.height == y)
            score += commonIntervalLength (used.x, used.x + used.width, x, x + width);
    }
    return score;
}

Rectangle RectanglePacker::findPosition (int32_t width, int32_t height, PackingHeuristic heuristic, int32_t& best1, int32_t& best2) const
{
    Rectangle best;
    // Contact is maximised, so it starts below the lowest score, 0; the other heuristics minimise
    // from the largest value.
    best1 = heuristic == PackingHeuristic::contactPoint ? -1 : INT32_MAX;
    best2 = INT32_MAX;
    for (const auto& free : freeRectangles)
    {
        if (free.width < width || free.height < height)
            continue;
        const int32_t leftoverX = std::abs (free.width - width);
        const int32_t leftoverY = std::abs (free.height - height);
        const int32_t shortSide = std::min (leftoverX, leftoverY);
        const int32_t longSide = std::max (leftoverX, leftoverY);
        int32_t score1 = 0, score2 = 0;
        switch (heuristic)
        {
            case PackingHeuristic::bestShortSideFit:
                score1 = shortSide;
                score2 = longSide;
                break;
            case PackingHeuristic::bestLongSideFit:
                score1 = longSide;
                score2 = shortSide;
                break;
            case PackingHeuristic::bestAreaFit:
            {
                const int64_t area = (int64_t) free.width * free.height - (int64_t) width * height;
                // Computed in 64 bits, then capped one below the starting value so that even a
                // huge leftover still counts as a fit.
                score1 = (int32_t) std::min<int64_t> (area, INT32_MAX - 1);
                score2 = shortSide;
                break;
            }
            case PackingHeuristic::bottomLeft:
                // The height is the same for every candidate of one size; it matters when
                // insertBatch() compares different sizes.
                score1 = free.y + height;
                score2 = free.x;
                break;
            case PackingHeuristic::leftmost:
                score1 = free.x + width;
                score2 = free.y;
                break;
            case PackingHeuristic::contactPoint:
            {
                const int32_t score = contactScore (free.x, free.y, width, height);
                if (score > best1)
                {
                    best = { free.x, free.y, width, height };
                    best1 = score;
                }
                // Contact keeps its own maximum above, so it must bypass the minimising comparison
                // after the switch.
                continue;
            }
        }
        if (score1 < best1 || (score1 == best1 && score2 < best2))
        {
            best = { free.x, free.y, width, height };
            best1 = score1;
            best2 = score2;
        }
    }
    return best;
}

Rectangle RectanglePacker::scoreRectangle (int32_t width, int32_t height, PackingHeuristic heuristic, int32_t& score1, int32_t& score2) const
{
    const Rectangle position = findPosition (width, height, heuristic, score1, score2);
    // Negated so that a smaller score is better for insertBatch() here too. The check for no fit
    // must follow, or the -1 of a failed contact search would become an ordinary score of 1.
    if (heuristic == PackingHeuristic::contactPoint)
        score1 = -score1;
    if (position.height == 0)
    {
        score1 = INT32_MAX;
        score2 = INT32_MAX;
    }
    return position;
}

// Appends up to four strips around the used area, each spanning the full free width or height, so
// they may overlap. Cutting 40 x 30 from the corner of a free 100 x 100 leaves 100 x 70 below and
// 60 x 100 to the right. True tells place() to remove the original.
bool RectanglePacker::splitFreeRectangle (const Rectangle& free, const Rectangle& used)
{
    // Rectangles that share just an edge do not overlap and stay whole.
    if (used.x >= free.x + free.width || used.x + used.width <= free.x || used.y >= free.y + free.height || used.y + used.height <= free.y)
        return false;
    if (free.y < used.y)
        freeRectangles.push_back ({ free.x, free.y, free.width, used.y - free.y });
    if (used.y + used.height < free.y + free.height)
        freeRectangles.push_back ({ free.x, used.y + used.height, free.width, free.y + free.height - (used.y + used.height) });
    if (free.x < used.x && used.x < free.x + free.width)
        freeRectangles.push_back ({ free.x, free.y, used.x - free.x, free.height });
    if (used.x + used.width < free.x + free.width)
        freeRectangles.push_back ({ used.x + used.width, free.y, free.x + free.width - (used.x + used.width), free.height });
    return true;
}

void RectanglePacker::pruneFreeList()
{
    for (size_t i = 0; i < freeRectangles.size(); ++i)
    {
        for (size_t j = i + 1; j < freeRectangles.size(); ++j)
        {
            // Of two identical rectangles, the earlier one goes and the later one stays.
            if (isContainedIn (freeRectangles[i], freeRectangles[j]))
            {
                freeRectangles.erase (freeRectangles.begin() + (std::ptrdiff_t) i);
                // Erasing moves the next entry into this index. At 0 the unsigned index wraps, and
                // the loop's ++i brings it back to 0.
                --i;
                break;
            }
            if (isContainedIn (freeRectangles[j], freeRectangles[i]))
            {
                freeRectangles.erase (freeRectangles.begin() + (std::ptrdiff_t) j);
                --j;
            }
        }
    }
}

void RectanglePacker::place (const Rectangle& rectangle)
{
    // Covers the entries present at the start. The strips appended behind them are already clear
    // of the rectangle and need no second split.
    size_t count = freeRectangles.size();
    for (size_t i = 0; i < count; ++i)
    {
        // Copy: splitting appends to the list the reference would point into.
        const Rectangle free = freeRectangles[i];
        if (splitFreeRectangle (free, rectangle))
        {
            freeRectangles.erase (freeRectangles.begin() + (std::ptrdiff_t) i);
            --i;
            --count;
        }
    }
    pruneFreeList();
    usedRectangles.push_back (rectangle);
}

Rectangle RectanglePacker::insert (int32_t width, int32_t height, PackingHeuristic heuristic)
{
    int32_t score1 = 0, score2 = 0;
    const Rectangle position = findPosition (width, height, heuristic, score1, score2);
    // Returns before place(), so a failed insert leaves both lists as they were.
    if (position.height == 0)
        return {};
    place (position);
    return position;
}

void RectanglePacker::insertBatch (std::vector<std::pair<int32_t, int32_t>>& sizes, std::vector<Rectangle>& placed, PackingHeuristic heuristic)
{
    placed.clear();
    while (! sizes.empty())
    {
        int32_t best1 = INT32_MAX, best2 = INT32_MAX;
        size_t bestIndex = sizes.size();
        Rectangle bestPosition;
        // All sizes are scored again in every round, because the last placement changed the free
        // rectangles.
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            int32_t score1 = 0, score2 = 0;
            const Rectangle position = scoreRectangle (sizes[i].first, sizes[i].second, heuristic, score1, score2);
            if (score1 < best1 || (score1 == best1 && score2 < best2))
            {
                best1 = score1;
                best2 = score2;
                bestIndex = i;
                bestPosition = position;
            }
        }
        // Sizes that do not fit score INT32_MAX twice, which never beats the starting values, so
        // the index is unchanged when nothing fits.
        if (bestIndex == sizes.size())
            return;
        place (bestPosition);
        placed.push_back (bestPosition);
        sizes.erase (sizes.begin() + (std::ptrdiff_t) bestIndex);
    }
}

float RectanglePacker::getOccupancy() const noexcept
{
    // Avoids dividing by zero, for instance before init() has set a bin size.
    if (binWidth <= 0 || binHeight <= 0)
        return 0.0f;
    double used = 0.0;
    for (const auto& rectangle : usedRectangles)
        used += (double) rectangle.width * rectangle.height;
    return (float) (used / ((double) binWidth * binHeight));
}

} // namespace kedid
