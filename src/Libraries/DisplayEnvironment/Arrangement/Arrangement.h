// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Bound.h"

#include <iosfwd>
#include <vector>

namespace kedid
{
/** A set of placed bounds with its extent, as found by findArrangement(). */
struct Arrangement
{
    /** The extent of the placed bounds: largest x + width. */
    uint64_t width = 0;
    /** The extent of the placed bounds: largest y + height. */
    uint64_t height = 0;
    /** The placed bounds, in placement order. */
    std::vector<Bound> bounds;
    /** The placed bound with the largest x + width (the first on a tie); after a failed packing,
        the bound that did not fit. */
    Bound rightmostBound;
    /** The sort option the arrangement was found with. */
    int32_t option = 1;

    /** The rightmost bound, recomputed from the bounds when the stored one has no area. */
    Bound getRightmostBound() const;
    /** A copy of the bound at index; out of range, a default bound and false. */
    bool getBound (size_t index, Bound& bound) const;

    /** width / height; 0 when either is 0. */
    float getRatio() const noexcept;
    /** The bounds' area over the extent's area; 0 without bounds or extent. */
    float getOccupation() const noexcept;

    /** Compares occupations: 1 when the candidate's is better by more than 10 % of the best's,
        -1 when the best's is, 0 otherwise. */
    static int compareOccupation (const Arrangement& best, const Arrangement& candidate);
    /** Compares the distances to the target ratio: 1 when the candidate is closer by more than 5 %
        of its own distance, -1 when the best is, 0 otherwise (also when both are exact). */
    static int compareRatio (const Arrangement& best, const Arrangement& candidate, float targetRatio);
    /** 1 when the candidate keeps the ids in reading order with fewer breaks, else 0. */
    static int compareOrder (const Arrangement& best, const Arrangement& candidate);
    /** The number of neighbours, in reading order (y, then x), whose ids are not consecutive. */
    static int countOrderBreaks (const Arrangement& arrangement);
    /** The better of two arrangements by occupation, then ratio, then order; best on a tie. */
    static const Arrangement& chooseBetter (const Arrangement& best, const Arrangement& candidate, float targetRatio);
};

/** Prints "Arrangement:", the width, height, ratio and occupation, then every bound. */
std::ostream& operator<< (std::ostream& stream, const Arrangement& arrangement);

} // namespace kedid
