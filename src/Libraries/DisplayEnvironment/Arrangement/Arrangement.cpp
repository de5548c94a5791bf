// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Arrangement.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace kedid
{
// Measures packed layouts and picks the better of two. chooseBetter() asks compareOccupation(),
// compareRatio() and compareOrder() in turn: a nonzero answer decides, a 0 hands over to the next,
// and a 0 from the last keeps best. Occupation and ratio are computed anew from width, height and
// bounds on every call, so those fields must agree with each other before layouts are compared.
Bound Arrangement::getRightmostBound() const
{
    if (rightmostBound.width != 0 && rightmostBound.height != 0)
        return rightmostBound;
    Bound rightmost;
    uint64_t right = 0;
    for (const auto& bound : bounds)
    {
        // The unsigned sum wraps, so a negative x still works while the right edge is positive: x
        // = -10 with width 30 gives 20.
        const uint64_t boundRight = (uint64_t) (int64_t) bound.x + bound.width;
        if (boundRight > right)
        {
            right = boundRight;
            rightmost = bound;
        }
    }
    return rightmost;
}

bool Arrangement::getBound (size_t index, Bound& bound) const
{
    if (index >= bounds.size())
    {
        bound = Bound();
        return false;
    }
    bound = bounds[index];
    return true;
}

float Arrangement::getRatio() const noexcept
{
    if (width == 0 || height == 0)
        return 0.0f;
    return (float) width / (float) height;
}

float Arrangement::getOccupation() const noexcept
{
    if (bounds.empty() || width == 0 || height == 0)
        return 0.0f;
    // Summed as double because products of 64-bit sizes could overflow an integer.
    double area = 0.0;
    for (const auto& bound : bounds)
        area += (double) bound.width * (double) bound.height;
    return (float) (area / ((double) width * (double) height));
}

int Arrangement::compareOccupation (const Arrangement& best, const Arrangement& candidate)
{
    const double b = best.getOccupation(), c = candidate.getOccupation();
    // The difference is relative to best: with b = 0.8, a candidate at 0.9 wins (0.125) and one at
    // 0.85 goes on to the ratio test (0.0625).
    if (std::abs (b - c) / b > 0.1)
        return c > b ? 1 : -1;
    return 0;
}

int Arrangement::compareRatio (const Arrangement& best, const Arrangement& candidate, float targetRatio)
{
    const auto distance = [targetRatio] (const Arrangement& a) {
        const float ratio = a.getRatio();
        // Taking the larger of both differences treats wide and tall alike: for target 1, ratios 2
        // and 0.5 both have distance 1.
        return std::max (std::abs (1.0f / ratio - 1.0f / targetRatio), std::abs (ratio - targetRatio));
    };
    const double b = distance (best), c = distance (candidate);
    // Both exact gives 0 / 0, which compares false and falls through.
    if (std::abs (b - c) / c > 0.05)
        return c < b ? 1 : -1;
    return 0;
}

int Arrangement::countOrderBreaks (const Arrangement& arrangement)
{
    auto sorted = arrangement.bounds;
    std::stable_sort (sorted.begin(), sorted.end(), [] (const Bound& a, const Bound& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });
    int breaks = 0;
    for (size_t i = 1; i < sorted.size(); ++i)
        if ((int64_t) sorted[i].id != (int64_t) sorted[i - 1].id + 1)
            ++breaks;
    return breaks;
}

int Arrangement::compareOrder (const Arrangement& best, const Arrangement& candidate)
{
    return countOrderBreaks (candidate) < countOrderBreaks (best) ? 1 : 0;
}

const Arrangement& Arrangement::chooseBetter (const Arrangement& best, const Arrangement& candidate, float targetRatio)
{
    // Lets a search start from an empty best. The result refers to one of the arguments, so it
    // lives no longer than they do.
    if (best.bounds.empty())
        return candidate;
    if (candidate.bounds.empty())
        return best;
    if (const int occupation = compareOccupation (best, candidate); occupation != 0)
        return occupation > 0 ? candidate : best;
    if (const int ratio = compareRatio (best, candidate, targetRatio); ratio != 0)
        return ratio > 0 ? candidate : best;
    return compareOrder (best, candidate) > 0 ? candidate : best;
}

std::ostream& operator<< (std::ostream& stream, const Arrangement& arrangement)
{
    stream << "Arrangement:\n"
           << "Width = " << arrangement.width << "\n"
           << "Height = " << arrangement.height << "\n"
           << "Ratio = " << arrangement.getRatio() << "\n"
           << "Occupation = " << arrangement.getOccupation() << "\n";
    for (const auto& bound : arrangement.bounds)
        stream << bound << "\n";
    return stream;
}

} // namespace kedid
