// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace kedid
{
/** A placed or free rectangle of the packer. */
struct Rectangle
{
    /** Left edge. */
    int32_t x = 0;
    /** Top edge. */
    int32_t y = 0;
    /** Width; 0 for none. */
    int32_t width = 0;
    /** Height; 0 for a rectangle that did not fit. */
    int32_t height = 0;
};

/** True when a lies inside b. */
bool isContainedIn (const Rectangle& a, const Rectangle& b) noexcept;
/** The common length of [a1, a2] and [b1, b2]; 0 when they do not meet. */
int32_t commonIntervalLength (int32_t a1, int32_t a2, int32_t b1, int32_t b2) noexcept;

/** How the packer chooses a free position (without rotation). */
enum class PackingHeuristic
{
    bestShortSideFit = 0, ///< smallest short leftover, then smallest long leftover
    bestLongSideFit = 1,  ///< smallest long leftover, then smallest short leftover
    bestAreaFit = 2,      ///< smallest leftover area, then smallest short leftover
    bottomLeft = 3,       ///< smallest y + height, then smallest x
    contactPoint = 4,     ///< largest contact with the bin's edges and placed rectangles
    leftmost = 5          ///< smallest x + width, then smallest y
};

/**
    A maximal-rectangles bin packer: keeps the free space of a bin as a list of possibly
    overlapping maximal free rectangles, placing each rectangle at the top-left corner of the free
    rectangle its heuristic scores best (the first of equal candidates wins).
*/
class RectanglePacker
{
public:
    /** Sets the bin size and empties the bin. */
    void init (int32_t binWidth, int32_t binHeight);

    /** Places a rectangle; the result has a height of 0 when it does not fit (nothing changes then). */
    Rectangle insert (int32_t width, int32_t height, PackingHeuristic heuristic);

    /** Places the sizes best-first, appending each placed rectangle to placed (emptied first) and
        removing its size; stops when nothing fits, leaving the unplaced sizes in sizes. */
    void insertBatch (std::vector<std::pair<int32_t, int32_t>>& sizes, std::vector<Rectangle>& placed, PackingHeuristic heuristic);

    /** Used area over bin area. */
    float getOccupancy() const noexcept;

    /** The two scores of a placement (smaller is better); both INT32_MAX when it does not fit. */
    Rectangle scoreRectangle (int32_t width, int32_t height, PackingHeuristic heuristic, int32_t& score1, int32_t& score2) const;

    /** The placed rectangles, in placement order. */
    const std::vector<Rectangle>& getUsedRectangles() const noexcept { return usedRectangles; }
    /** The maximal free rectangles. */
    const std::vector<Rectangle>& getFreeRectangles() const noexcept { return freeRectangles; }

private:
    int32_t binWidth = 0;
    int32_t binHeight = 0;
    std::vector<Rectangle> usedRectangles;
    std::vector<Rectangle> freeRectangles;

    Rectangle findPosition (int32_t width, int32_t height, PackingHeuristic heuristic, int32_t& score1, int32_t& score2) const;
    int32_t contactScore (int32_t x, int32_t y, int32_t width, int32_t height) const noexcept;
    void place (const Rectangle& rectangle);
    bool splitFreeRectangle (const Rectangle& freeRectangle, const Rectangle& used);
    void pruneFreeList();
};

} // namespace kedid
