// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "QhullReference.h"

#include "Plugins/Miscellaneous/Setup/Mapper/DelaunayTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace delaunayTriangulatorTest
{
using vimor::DelaunayTriangulator;
using Triangle = qhullReference::Triangle;

// Triangulates generated and hand-written point sets and checks the result against Qhull, against
// geometric rules and against fixed vertex orders. Points are flat x, y pairs, so point i is at 2i
// and 2i + 1; triangles are three consecutive point indices, and half-edge e starts at
// triangles[e]. The helpers turn a triangulation into an order-free set, areas and empty-circle
// measurements, and expectWellFormed combines them with checks on the half-edge links. Random
// input uses fixed seeds so that a failure can be repeated.
std::vector<double> randomPoints (size_t count, unsigned seed)
{
    std::mt19937_64 random (seed);
    std::uniform_real_distribution<double> uniform (0.0, 1.0);
    std::vector<double> xy;
    for (size_t i = 0; i < 2 * count; ++i)
        xy.push_back (uniform (random));
    return xy;
}

// Sorting the corners and storing them in a set removes both vertex order and triangle order, so
// results from different algorithms can be compared. A repeated triangle would vanish here, so the
// caller compares the counts separately.
std::set<Triangle> unorderedTriangles (const DelaunayTriangulator& d)
{
    std::set<Triangle> set;
    for (size_t t = 0; t + 2 < d.triangles.size(); t += 3)
    {
        Triangle triangle { d.triangles[t], d.triangles[t + 1], d.triangles[t + 2] };
        std::sort (triangle.begin(), triangle.end());
        set.insert (triangle);
    }
    return set;
}

// Half the cross product of the edges from a to b and from a to c; positive when the corners run
// counter-clockwise with y up. (0,0), (1,0), (0,1) gives 0.5, and swapping the last two gives
// -0.5.
double signedArea (const std::vector<double>& xy, std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    return 0.5 * ((xy[2 * b] - xy[2 * a]) * (xy[2 * c + 1] - xy[2 * a + 1]) - (xy[2 * c] - xy[2 * a]) * (xy[2 * b + 1] - xy[2 * a + 1]));
}

/** How far inside the circumcircle of triangle t the deepest other point lies, as a fraction of
    the squared radius (0 when none is inside). Computed in long double from the centre. */
long double deepestIntrusion (const DelaunayTriangulator& d, size_t t)
{
    const auto& xy = d.coordinates;
    const auto at = [&] (std::uint64_t i, int k) { return (long double) xy[2 * i + (size_t) k]; };
    const auto a = d.triangles[t], b = d.triangles[t + 1], c = d.triangles[t + 2];
    // Everything is taken relative to corner a, which keeps the numbers small and makes the
    // squared radius simply the squared length of the centre vector.
    const long double bx = at (b, 0) - at (a, 0), by = at (b, 1) - at (a, 1);
    const long double cx = at (c, 0) - at (a, 0), cy = at (c, 1) - at (a, 1);
    // Four times the signed area, so it is zero for collinear corners and the centre below would
    // not exist. For b = (1,0) and c = (0,1) it is 2, the centre is (0.5, 0.5) and the squared
    // radius 0.5.
    const long double det = 2.0L * (bx * cy - by * cx);
    const long double ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / det;
    const long double uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / det;
    const long double r2 = ux * ux + uy * uy;
    long double deepest = 0.0L;
    for (std::uint64_t i = 0; i < xy.size() / 2; ++i)
    {
        // The triangle's own corners lie on the circle and rounding could place them slightly
        // inside; non-finite points have no meaningful distance.
        if (i == a || i == b || i == c || ! std::isfinite (xy[2 * i]) || ! std::isfinite (xy[2 * i + 1]))
            continue;
        const long double dx = at (i, 0) - at (a, 0) - ux, dy = at (i, 1) - at (a, 1) - uy;
        // A point at the centre gives 1, one on the circle 0 and one outside a negative value,
        // which the maximum with 0 discards.
        deepest = std::max (deepest, (r2 - (dx * dx + dy * dy)) / r2);
    }
    return deepest;
}

/** The structural checks every triangulation passes: one orientation (the seed triangle's),
    symmetric half-edges joining the same two points, no degenerate triangle, empty circles
    within tolerance. */
void expectWellFormed (const DelaunayTriangulator& d, long double tolerance)
{
    const auto& xy = d.coordinates;
    // A failed assertion leaves this helper only, before the loops index by threes and by
    // half-edge; the calling test continues.
    ASSERT_EQ (d.triangles.size() % 3, 0u);
    ASSERT_EQ (d.halfedges.size(), d.triangles.size());
    // An empty result passes, so a test that expects triangles has to check for them itself.
    if (d.triangles.empty())
        return;
    const bool seedSign = signedArea (xy, d.triangles[0], d.triangles[1], d.triangles[2]) > 0.0;
    for (size_t t = 0; t < d.triangles.size(); t += 3)
    {
        const double area = signedArea (xy, d.triangles[t], d.triangles[t + 1], d.triangles[t + 2]);
        EXPECT_NE (area, 0.0) << "triangle " << t / 3;
        EXPECT_EQ (area > 0.0, seedSign) << "triangle " << t / 3;
        EXPECT_LE (deepestIntrusion (d, t), tolerance) << "triangle " << t / 3;
    }
    for (std::uint64_t e = 0; e < d.halfedges.size(); ++e)
    {
        const auto opposite = d.halfedges[e];
        // The marker stands for an edge with no neighbour, on the outer boundary.
        if (opposite == DelaunayTriangulator::emptyIndex)
            continue;
        ASSERT_LT (opposite, d.halfedges.size());
        EXPECT_EQ (d.halfedges[opposite], e);
        // Neighbours that share an orientation run along their common edge in opposite directions,
        // so the start of e must be the end of its opposite, and the other way round.
        EXPECT_EQ (d.triangles[e], d.triangles[DelaunayTriangulator::nextHalfEdge (opposite)]);
        EXPECT_EQ (d.triangles[opposite], d.triangles[DelaunayTriangulator::nextHalfEdge (e)]);
    }
}

// Absolute areas make the sum independent of orientation. Compared with the hull area, a gap makes
// it too small and an overlap too large.
double totalArea (const DelaunayTriangulator& d)
{
    double sum = 0.0;
    for (size_t t = 0; t < d.triangles.size(); t += 3)
        sum += std::abs (signedArea (d.coordinates, d.triangles[t], d.triangles[t + 1], d.triangles[t + 2]));
    return sum;
}

//==============================================================================
TEST (DelaunayTriangulator, RandomSetsEqualQhullsTriangulation)
{
    for (const size_t count : { 10u, 100u, 1000u })
        for (const unsigned seed : { 1u, 2u, 3u })
        {
            SCOPED_TRACE (testing::Message() << count << " points, seed " << seed);
            const auto xy = randomPoints (count, seed);
            const DelaunayTriangulator d (xy);
            EXPECT_EQ (unorderedTriangles (d), qhullReference::delaunay (xy));
            // The set has dropped repeats, so equal counts show that each triangle was produced
            // once.
            EXPECT_EQ (d.triangles.size() / 3, unorderedTriangles (d).size()) << "no triangle twice";
            // Zero tolerance: no other point may measure as inside a circumcircle at all.
            expectWellFormed (d, 0.0L);
        }
}

TEST (DelaunayTriangulator, DegenerateSetsKeepEmptyCirclesAndCoverTheHull)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::vector<double> xy;
        std::vector<std::uint64_t> leftOut;                         // indices no triangle may use
        std::vector<std::pair<std::uint64_t, std::uint64_t>> twins; // at most one of each is used
    };
    std::vector<Case> cases;

    {
        // The four corners of every unit cell lie on one circle, so either diagonal is correct.
        // That is why these cases are judged by empty circles and covered area and not by Qhull's
        // choice of triangles.
        Case grid { "integer grid, cocircular quadruples", {}, {}, {} };
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                grid.xy.insert (grid.xy.end(), { (double) x, (double) y });
        cases.push_back (grid);
    }
    {
        Case near { "near-duplicates within 2^-52", randomPoints (60, 7), {}, {} };
        for (std::uint64_t i = 0; i < 20; ++i)
        {
            // Copies, not references: the insertion below may reallocate the vector. Each
            // coordinate then moves by a single representable step, x up and y down.
            const double x = near.xy[2 * i], y = near.xy[2 * i + 1];
            near.xy.insert (near.xy.end(), { std::nextafter (x, 2.0), std::nextafter (y, -1.0) });
            // Pairs the original with the point just appended: for i = 0 the vector holds 61
            // points, so the twin has index 60.
            near.twins.push_back ({ i, near.xy.size() / 2 - 1 });
        }
        cases.push_back (near);
    }
    {
        Case runs { "collinear runs among random points", randomPoints (40, 9), {}, {} };
        for (int i = 0; i <= 20; ++i)
        {
            // The runs also cross at shared positions, for example (0.5, 0.5) and (0.25, 0.25), so
            // this case contains exact duplicates as well as collinear points.
            runs.xy.insert (runs.xy.end(), { i / 20.0, 0.5 });      // a horizontal run
            runs.xy.insert (runs.xy.end(), { 0.25, i / 20.0 });     // a vertical run
            runs.xy.insert (runs.xy.end(), { i / 20.0, i / 20.0 }); // the diagonal
        }
        cases.push_back (runs);
    }
    {
        Case bad { "NaN and infinite coordinates", randomPoints (50, 11), {}, {} };
        for (const auto& [x, y] : { std::pair { nan, 0.5 }, { 0.5, nan }, { inf, 0.2 }, { -inf, 0.7 }, { 0.3, inf }, { nan, nan } })
        {
            bad.xy.insert (bad.xy.end(), { x, y });
            // The bad points are appended after 50 good ones and so take the indices 50 to 55.
            bad.leftOut.push_back (bad.xy.size() / 2 - 1);
        }
        cases.push_back (bad);
    }

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const DelaunayTriangulator d (c.xy);
        ASSERT_FALSE (d.triangles.empty());
        // Cocircular and nearly coincident points can measure slightly inside a circle through
        // rounding, hence a small tolerance instead of zero.
        expectWellFormed (d, 1e-9L);

        // The reference hull needs finite points. Dropping the others shifts the indices, which
        // does no harm because just the area is used.
        std::vector<double> finite;
        for (size_t i = 0; i + 1 < c.xy.size(); i += 2)
            if (std::isfinite (c.xy[i]) && std::isfinite (c.xy[i + 1]))
                finite.insert (finite.end(), { c.xy[i], c.xy[i + 1] });
        const double hull = qhullReference::hullArea (finite);
        EXPECT_NEAR (totalArea (d), hull, 1e-9 * hull);

        const auto uses = [&] (std::uint64_t index) { return std::count (d.triangles.begin(), d.triangles.end(), index) > 0; };
        for (const auto index : c.leftOut)
            EXPECT_FALSE (uses (index)) << "point " << index;
        // Either twin may be used, or neither, but not both.
        for (const auto& [first, second] : c.twins)
            EXPECT_FALSE (uses (first) && uses (second)) << "points " << first << " and " << second;
    }
}

TEST (DelaunayTriangulator, CollinearTooSmallAndIdenticalSetsGiveNoTriangles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> collinear;
    // The steps are exact in binary and y is x / 2 + 0.25, so the points are collinear without any
    // rounding error.
    for (int i = 0; i < 10; ++i)
        collinear.insert (collinear.end(), { 0.125 * i, 0.0625 * i + 0.25 });

    // Each set has fewer than three usable points or no area. The row with NaN is left with two
    // points, and the five values of the last row make two points with one value unused.
    const std::pair<const char*, std::vector<double>> cases[] = {
        { "empty", {} },
        { "one point", { 0.5, 0.5 } },
        { "two points", { 0.0, 0.0, 1.0, 1.0 } },
        { "ten collinear points", collinear },
        { "three identical points", { 0.3, 0.3, 0.3, 0.3, 0.3, 0.3 } },
        { "two points and a near-duplicate", { 0.0, 0.0, 1.0, 0.0, std::nextafter (1.0, 2.0), 0.0 } },
        { "two points and NaN", { 0.0, 0.0, 1.0, 0.0, nan, 1.0 } },
        { "an odd trailing value", { 0.0, 0.0, 1.0, 0.0, 0.0 } },
    };
    for (const auto& [name, xy] : cases)
    {
        const DelaunayTriangulator d (xy);
        EXPECT_TRUE (d.triangles.empty()) << name;
        EXPECT_TRUE (d.halfedges.empty()) << name;
    }
}

TEST (DelaunayTriangulator, SmallSetsGiveTheTrianglesAndVertexOrderOfTheSweep)
{
    //  3 (0,1) ---- 2 (1,1)
    //    |        / |
    //    |     /    |        the cocircular tie does not flip: diagonal 0-2
    //    |  /       |
    //  0 (0,0) ---- 1 (1,0)
    const std::pair<std::vector<double>, std::vector<std::uint64_t>> cases[] = {
        // counter-clockwise input: seeds 1 and 2 swapped
        { { 0.0, 0.0, 1.0, 0.0, 0.0, 1.0 }, { 0, 2, 1 } },
        // clockwise input kept
        { { 0.0, 0.0, 0.0, 1.0, 1.0, 0.0 }, { 0, 1, 2 } },
        { { 0.0, 0.0, 1.0, 0.0, 1.0, 1.0, 0.0, 1.0 }, { 0, 2, 1, 0, 3, 2 } },
        // a duplicate of point 1 (index 2) plus three others: the duplicate is left out
        { { 0.0, 0.0, 2.0, 0.0, 2.0, 0.0, 1.0, 2.0, 1.0, -1.0 }, {} },
    };
    for (const auto& [xy, expected] : cases)
    {
        const DelaunayTriangulator d (xy);
        // An empty expectation marks the duplicate case, where either of the coincident indices 1
        // and 2 would be correct, so its properties are checked instead of a fixed list.
        if (expected.empty())
        {
            // (0,0), (2,0), (1,2), (1,-1): two triangles sharing the edge 0-(2,0)
            const auto uses1 = std::count (d.triangles.begin(), d.triangles.end(), 1u);
            const auto uses2 = std::count (d.triangles.begin(), d.triangles.end(), 2u);
            EXPECT_EQ (d.triangles.size(), 6u);
            // Both triangles share the edge ending at (2,0), so that position appears twice, and
            // the next check requires both uses to have the same index.
            EXPECT_EQ (uses1 + uses2, 2);
            EXPECT_TRUE (uses1 == 0 || uses2 == 0) << "only one of the coincident points is used";
            expectWellFormed (d, 0.0L);
        }
        else
            EXPECT_EQ (d.triangles, expected);
    }
}

TEST (DelaunayTriangulator, TheSameInputGivesTheSameTrianglesInTheSameOrder)
{
    auto xy = randomPoints (500, 5);
    // The integer division i / 6 gives rows 0 to 4, so these 30 points form a 6 by 5 grid over the
    // unit square with many equal distances.
    for (int i = 0; i < 30; ++i) // ties in distance and position too
        xy.insert (xy.end(), { (double) (i % 6) / 5.0, (double) (i / 6) / 4.0 });
    const DelaunayTriangulator first (xy);
    const std::vector<double> copy = xy;
    const DelaunayTriangulator second (copy);
    // The raw arrays are compared, not sets, so a tie resolved differently between the runs would
    // fail even if the triangles were the same.
    EXPECT_EQ (first.triangles, second.triangles);
    EXPECT_EQ (first.halfedges, second.halfedges);
}

} // namespace delaunayTriangulatorTest
