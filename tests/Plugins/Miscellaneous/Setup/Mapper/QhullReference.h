// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Debian's reentrant qhull as the reference for the triangulator: its Delaunay triangles as
// unordered sets of point indices, and the area of the convex hull.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <vector>

namespace qhullReference
{
using Triangle = std::array<std::uint64_t, 3>;

/** The Delaunay triangles of the points (x, y pairs), each with its indices in ascending order;
    empty when qhull fails (fewer than three points, all collinear). */
std::set<Triangle> delaunay (const std::vector<double>& coordinates);

/** The area of the convex hull of the points; 0 when qhull fails. */
double hullArea (const std::vector<double>& coordinates);

} // namespace qhullReference
