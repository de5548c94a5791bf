// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// CPU references of the mask kinds' values, written from their formulas, for the GL tests.
#pragma once

#include "../_2dLayersTestSupport.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace maskTestSupport
{
/** 0 at 0, centralBrightness at 0.5, 1 at 1, k clamped. */
inline double smoothFeather (double k, double exponent = 2.0, double central = 0.5)
{
    k = std::clamp (k, 0.0, 1.0);
    if (k < 0.5)
        return std::pow (2.0 * k, exponent) * central;
    return 1.0 - (1.0 - central) * std::pow (2.0 * (1.0 - k), exponent);
}

/** The polygon's signed distance at p, negative inside (points and p in the same units). */
inline double signedDistance (const std::vector<std::pair<double, double>>& points, double px, double py)
{
    const size_t n = points.size();
    double d = (px - points[0].first) * (px - points[0].first) + (py - points[0].second) * (py - points[0].second);
    double s = 1.0;
    for (size_t i = 0; i < n; ++i)
    {
        const auto [cx, cy] = points[i];
        const auto [qx, qy] = points[(i + n - 1) % n];
        const double ex = qx - cx, ey = qy - cy, wx = px - cx, wy = py - cy;
        const double e2 = ex * ex + ey * ey;
        if (e2 > 0.0)
        {
            const double t = std::clamp ((wx * ex + wy * ey) / e2, 0.0, 1.0);
            const double bx = wx - ex * t, by = wy - ey * t;
            d = std::min (d, bx * bx + by * by);
        }
        const bool a = py >= cy, b = py < qy, c = ex * wy < ey * wx;
        if ((a && b && c) || (! a && ! b && ! c))
            s = -s;
    }
    return s * std::sqrt (d);
}

/** The noise mask's value at texture position (u, v) for the test noise function. */
struct NoiseReference
{
    double width = 64.0, height = 32.0, scaleX = 16.0, scaleY = 16.0, offsetX = 0.5, offsetY = 0.5;
    double transport = 0.0, fractalize = 1.0, frequencyMultiplier = 0.5;
    int seed = 0, octaves = 1;
    bool absolute = false;

    double at (double u, double v) const
    {
        const double power = std::pow (10.0, fractalize * 6.0 - 4.0), m = std::pow (2.0, 2.0 * frequencyMultiplier);
        double frequency = 1.0, sum = 0.0, noise = 0.0;
        for (int i = 0; i < octaves; ++i)
        {
            const double x = (u - offsetX) * frequency * 0.5 * width / scaleX + offsetX;
            const double y = (v - offsetY) * frequency * 0.5 * height / scaleY + offsetY;
            const double weight = octaves == 1 ? 1.0 : 1.0 - std::pow ((double) i / octaves, power);
            const double n = _2dLayersTestSupport::TestNoiseFunction::compute (x, y, transport * 0.2 + (seed + i) * 1664.51) * weight;
            noise += (absolute ? std::abs (n) : n) * weight;
            sum += weight;
            frequency *= m;
        }
        noise /= sum;
        return absolute ? noise : (noise + 1.0) / 2.0;
    }
};

} // namespace maskTestSupport
