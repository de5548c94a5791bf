// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>
#include <vector>

namespace vimor
{
/**
    Delaunay triangulation of a plain list of 2D points by the sweep-hull method: points are
    taken in order of distance from the circumcentre of a seed triangle, a convex hull is swept
    around them, and edges are flipped to keep every circumcircle empty. The whole work is done
    by the constructor; no dependency on the object framework.

    Points that repeat an earlier one within 2^-52 in both coordinates, and points with a
    non-finite coordinate, take no part: no triangle uses their indices. Fewer than three usable
    points, or collinear ones, give no triangles and no error.

    @code
    std::vector<double> xy { 0.0, 0.0,  1.0, 0.0,  0.0, 1.0 };
    vimor::DelaunayTriangulator d (xy);
    for (size_t t = 0; t < d.triangles.size(); t += 3)
        use (d.triangles[t], d.triangles[t + 1], d.triangles[t + 2]);
    @endcode
*/
class DelaunayTriangulator
{
public:
    /** The index that stands for "none" (all bits set). */
    static constexpr std::uint64_t emptyIndex = ~(std::uint64_t) 0;

    /** Triangulates coordinates (x of point i at 2i, y at 2i + 1); keeps a reference to them,
        so they must outlive the triangulator. An odd trailing value is ignored. */
    explicit DelaunayTriangulator (const std::vector<double>& coordinates);

    /** The input coordinates. */
    const std::vector<double>& coordinates;

    /** Three point indices per triangle; all triangles share one orientation. */
    std::vector<std::uint64_t> triangles;
    /** For each half-edge (position in triangles), its opposite in the neighbouring triangle,
        or emptyIndex on the hull. */
    std::vector<std::uint64_t> halfedges;
    /** Previous and next hull point of each point on the hull (a removed point is its own next). */
    std::vector<std::uint64_t> hullPrev, hullNext;
    /** For each hull point, the half-edge of the hull edge leaving it. */
    std::vector<std::uint64_t> hullTri;
    /** A point on the hull (emptyIndex without triangles). */
    std::uint64_t hullStart = emptyIndex;

    /** The half-edge after e in its triangle. */
    static std::uint64_t nextHalfEdge (std::uint64_t e) noexcept { return e % 3 == 2 ? e - 2 : e + 1; }
    /** The half-edge before e in its triangle. */
    static std::uint64_t previousHalfEdge (std::uint64_t e) noexcept { return e % 3 == 0 ? e + 2 : e - 1; }

private:
    std::vector<std::uint64_t> hash;
    std::vector<std::uint64_t> edgeStack;
    double centreX = 0.0, centreY = 0.0;
    std::uint64_t hashSize = 0;

    void triangulate();
    std::uint64_t hashKey (double x, double y) const noexcept;
    std::uint64_t flipIllegalEdges (std::uint64_t a);
    std::uint64_t addTriangle (std::uint64_t i0, std::uint64_t i1, std::uint64_t i2, std::uint64_t a, std::uint64_t b, std::uint64_t c);
    void linkHalfEdges (std::uint64_t a, std::uint64_t b);
};

} // namespace vimor
