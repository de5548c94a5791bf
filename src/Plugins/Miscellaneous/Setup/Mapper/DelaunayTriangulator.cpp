// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/DelaunayTriangulator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <stdexcept>

namespace vimor
{
namespace
{
// Builds the triangulation in one pass: it picks a seed triangle, sorts the points by distance
// from its circumcentre and joins them one by one to the hull edges they can see. The hull is a
// ring of linked point indices, and an angular hash finds a place on it near each new point. Every
// added triangle goes through edge flipping, which also keeps the hull's half-edge entries right.
// Triangles turn clockwise with y up, and the orientation and circle tests rely on that.
constexpr double epsilon = 0x1p-52;
constexpr std::uint64_t none = DelaunayTriangulator::emptyIndex;

/** Whether p, q, r turn one way (counter-clockwise with y up). */
inline bool orient (double px, double py, double qx, double qy, double rx, double ry) noexcept
{
    // Collinear points give 0 and so false: a point in line with a hull edge does not see it.
    return (qy - py) * (rx - qx) - (qx - px) * (ry - qy) < 0.0;
}

/** Offset of the circumcentre of p, a, b from p; false when the radius is infinite. */
inline bool circumcentreOffset (double px, double py, double ax, double ay, double bx, double by, double& x, double& y) noexcept
{
    const double dx = ax - px, dy = ay - py;
    const double ex = bx - px, ey = by - py;
    const double bl = dx * dx + dy * dy;
    const double cl = ex * ex + ey * ey;
    // Twice the signed area of the triangle, so 0 means that the three points are collinear.
    const double det = dx * ey - dy * ex;
    if (bl == 0.0 || cl == 0.0 || det == 0.0)
        return false;
    const double k = 0.5 / det;
    x = (ey * bl - dy * cl) * k;
    y = (dx * cl - ex * bl) * k;
    return true;
}

// Infinity stands for coincident or collinear points and for a NaN result, so a plain "less than"
// search never selects them.
inline double squaredCircumradius (double px, double py, double ax, double ay, double bx, double by) noexcept
{
    double x, y;
    if (! circumcentreOffset (px, py, ax, ay, bx, by, x, y))
        return std::numeric_limits<double>::infinity();
    const double r = x * x + y * y;
    return std::isnan (r) ? std::numeric_limits<double>::infinity() : r;
}

/** Whether p lies strictly inside the circle through a, b, c (a, b, c in the triangles' turn). */
inline bool inCircle (double ax, double ay, double bx, double by, double cx, double cy, double px, double py) noexcept
{
    const double dx = ax - px, dy = ay - py;
    const double ex = bx - px, ey = by - py;
    const double fx = cx - px, fy = cy - py;
    const double ap = dx * dx + dy * dy;
    const double bp = ex * ex + ey * ey;
    const double cp = fx * fx + fy * fy;
    // For the clockwise triangle (0, 0), (0, 1), (1, 0), the point (0.5, 0.5) gives -0.5 and is
    // inside, while (1, 1) gives exactly 0 and is not. Points on the circle must count as outside,
    // or the two diagonals of a square could be flipped back and forth without end.
    return dx * (ey * cp - bp * fy) - dy * (ex * cp - bp * fx) + ap * (ex * fy - ey * fx) < 0.0;
}

inline double squaredDistance (double ax, double ay, double bx, double by) noexcept
{
    const double dx = ax - bx, dy = ay - by;
    return dx * dx + dy * dy;
}
} // namespace

DelaunayTriangulator::DelaunayTriangulator (const std::vector<double>& coords) : coordinates (coords)
{
    triangulate();
}

// Maps the direction from the centre to a bucket without trigonometry; the value grows steadily
// around the circle, though not in proportion to the angle. With 4 buckets, the directions -x, -y,
// +x and +y give 0, 0.25, 0.5 and 0.75, hence buckets 0, 1, 2 and 3. The final modulo brings the
// value 1 back to bucket 0.
std::uint64_t DelaunayTriangulator::hashKey (double x, double y) const noexcept
{
    const double dx = x - centreX, dy = y - centreY;
    const double sum = std::abs (dx) + std::abs (dy);
    const double p = sum > 0.0 ? dx / sum : 0.0;
    const double angle = dy > 0.0 ? (3.0 - p) / 4.0 : (1.0 + p) / 4.0; // in [0, 1]
    return (std::uint64_t) std::floor (angle * (double) hashSize) % hashSize;
}

// Makes a and b opposites of each other; with b equal to none, a becomes a hull edge. An entry can
// be overwritten or appended directly at the end, but a gap throws, so new half-edges must be
// linked in ascending order.
void DelaunayTriangulator::linkHalfEdges (std::uint64_t a, std::uint64_t b)
{
    const auto link = [this] (std::uint64_t from, std::uint64_t to) {
        if (from == halfedges.size())
            halfedges.push_back (to);
        else if (from < halfedges.size())
            halfedges[from] = to;
        else
            throw std::runtime_error ("Cannot link edge");
    };
    link (a, b);
    if (b != none)
        link (b, a);
}

// Appends a triangle and returns its first half-edge t, a multiple of 3. Half-edge t runs from i0
// to i1, t + 1 from i1 to i2 and t + 2 from i2 to i0; a, b and c are their opposites in that
// order.
std::uint64_t DelaunayTriangulator::addTriangle (std::uint64_t i0, std::uint64_t i1, std::uint64_t i2, std::uint64_t a, std::uint64_t b, std::uint64_t c)
{
    const std::uint64_t t = triangles.size();
    triangles.push_back (i0);
    triangles.push_back (i1);
    triangles.push_back (i2);
    linkHalfEdges (t, a);
    linkHalfEdges (t + 1, b);
    linkHalfEdges (t + 2, c);
    return t;
}

// Restores the empty-circle rule from half-edge a outwards, using a stack instead of recursion.
// The result is the half-edge before the last one examined. For a new point's triangle started at
// t + 2, this is the edge leaving the new point towards the next hull point, which callers store
// in hullTri.
std::uint64_t DelaunayTriangulator::flipIllegalEdges (std::uint64_t a)
{
    const double* xy = coordinates.data();
    std::uint64_t ar = 0;

    for (;;)
    {
        const std::uint64_t b = halfedges[a];
        const std::uint64_t a0 = a - a % 3;
        // ar precedes a in its triangle: for a = 7, a0 is 6 and ar is 6 + 9 % 3 = 6.
        ar = a0 + (a + 2) % 3;

        bool flipped = false;
        if (b != none)
        {
            const std::uint64_t b0 = b - b % 3;
            const std::uint64_t al = a0 + (a + 1) % 3;
            const std::uint64_t bl = b0 + (b + 2) % 3;

            // The shared edge runs from pr to pl; p0 and p1 are the corners facing it from either
            // side.
            const std::uint64_t p0 = triangles[ar], pr = triangles[a], pl = triangles[al], p1 = triangles[bl];
            if (inCircle (xy[2 * p0], xy[2 * p0 + 1], xy[2 * pr], xy[2 * pr + 1], xy[2 * pl], xy[2 * pl + 1], xy[2 * p1], xy[2 * p1 + 1]))
            {
                // Replacing one corner in each triangle turns the diagonal from pr-pl into p0-p1
                // without moving any storage.
                triangles[a] = p1;
                triangles[b] = p0;

                const std::uint64_t oppositeOfBl = halfedges[bl];
                if (oppositeOfBl == none)
                {
                    // bl was a hull edge: the hull entry naming it now names a.
                    std::uint64_t e = hullStart;
                    // The step limit ends the walk even if it does not come back to hullStart.
                    for (std::uint64_t steps = 0; steps < hullPrev.size(); ++steps)
                    {
                        if (hullTri[e] == bl)
                        {
                            hullTri[e] = a;
                            break;
                        }
                        e = hullPrev[e];
                        if (e == hullStart)
                            break;
                    }
                }
                linkHalfEdges (a, oppositeOfBl);
                // The old opposite of ar has to be read here, before the next call joins ar and bl
                // as the new diagonal.
                linkHalfEdges (b, halfedges[ar]);
                linkHalfEdges (ar, bl);

                // Two outer edges now face p0 and need testing: this one waits on the stack, while
                // a, which has a new neighbour, is examined in the next round.
                edgeStack.push_back (b0 + (b + 1) % 3);
                flipped = true;
            }
        }

        if (! flipped)
        {
            if (edgeStack.empty())
                break;
            a = edgeStack.back();
            edgeStack.pop_back();
        }
    }
    return ar;
}

void DelaunayTriangulator::triangulate()
{
    const std::uint64_t n = coordinates.size() / 2;
    const double* xy = coordinates.data();
    const auto isUsable = [xy] (std::uint64_t i) { return std::isfinite (xy[2 * i]) && std::isfinite (xy[2 * i + 1]); };

    // Bounding box of the usable points.
    double minX = std::numeric_limits<double>::infinity(), minY = minX;
    double maxX = -minX, maxY = -minX;
    std::uint64_t usable = 0;
    for (std::uint64_t i = 0; i < n; ++i)
    {
        if (! isUsable (i))
            continue;
        ++usable;
        minX = std::min (minX, xy[2 * i]);
        minY = std::min (minY, xy[2 * i + 1]);
        maxX = std::max (maxX, xy[2 * i]);
        maxY = std::max (maxY, xy[2 * i + 1]);
    }
    // Leaving here, or at the seed checks below, keeps the outputs empty and hullStart at
    // emptyIndex.
    if (usable < 3)
        return;
    // Halving before adding avoids overflow when both bounds are very large.
    const double cx = minX * 0.5 + maxX * 0.5, cy = minY * 0.5 + maxY * 0.5;

    // Seeds: the point nearest the centre, its nearest distinct neighbour, and the point making
    // the smallest circle with them.
    std::uint64_t i0 = none, i1 = none, i2 = none;
    double best = std::numeric_limits<double>::infinity();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        if (! isUsable (i))
            continue;
        const double d = squaredDistance (cx, cy, xy[2 * i], xy[2 * i + 1]);
        if (i0 == none || d < best)
        {
            i0 = i;
            best = d;
        }
    }
    const double i0x = xy[2 * i0], i0y = xy[2 * i0 + 1];

    best = std::numeric_limits<double>::infinity();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        if (i == i0 || ! isUsable (i))
            continue;
        const double d = squaredDistance (i0x, i0y, xy[2 * i], xy[2 * i + 1]);
        // A distance of 0 marks a repeat of the first seed, which could not span a triangle with
        // it.
        if (d > 0.0 && d < best)
        {
            i1 = i;
            best = d;
        }
    }
    if (i1 == none)
        return;
    double i1x = xy[2 * i1], i1y = xy[2 * i1 + 1];

    double minRadius = std::numeric_limits<double>::infinity();
    for (std::uint64_t i = 0; i < n; ++i)
    {
        if (i == i0 || i == i1 || ! isUsable (i))
            continue;
        const double r = squaredCircumradius (i0x, i0y, i1x, i1y, xy[2 * i], xy[2 * i + 1]);
        if (r < minRadius)
        {
            i2 = i;
            minRadius = r;
        }
    }
    if (i2 == none || ! (minRadius < std::numeric_limits<double>::infinity()))
        return; // collinear
    double i2x = xy[2 * i2], i2y = xy[2 * i2 + 1];

    // Swapping two seeds gives the first triangle the clockwise turn; later triangles take theirs
    // from the hull's direction.
    if (orient (i0x, i0y, i1x, i1y, i2x, i2y))
    {
        std::swap (i1, i2);
        std::swap (i1x, i2x);
        std::swap (i1y, i2y);
    }
    {
        double ox = 0.0, oy = 0.0;
        circumcentreOffset (i0x, i0y, i1x, i1y, i2x, i2y, ox, oy);
        centreX = i0x + ox;
        centreY = i0y + oy;
    }

    // Usable points by distance from the centre, then x, then y.
    std::vector<double> distances (n, 0.0);
    std::vector<std::uint64_t> ids;
    ids.reserve (usable);
    for (std::uint64_t i = 0; i < n; ++i)
    {
        if (! isUsable (i))
            continue;
        distances[i] = squaredDistance (xy[2 * i], xy[2 * i + 1], centreX, centreY);
        ids.push_back (i);
    }
    // Going outwards from the centre keeps new points outside the hull built so far. The
    // coordinate tie-breaks put exact repeats next to each other, so comparing with the previous
    // point finds them, and the index makes the order unambiguous.
    std::sort (ids.begin(), ids.end(),
               [&] (std::uint64_t a, std::uint64_t b) {
                   if (distances[a] != distances[b])
                       return distances[a] < distances[b];
                   if (xy[2 * a] != xy[2 * b])
                       return xy[2 * a] < xy[2 * b];
                   if (xy[2 * a + 1] != xy[2 * b + 1])
                       return xy[2 * a + 1] < xy[2 * b + 1];
                   return a < b;
               });

    // About the square root of the point count: 10 points give 4 buckets.
    hashSize = (std::uint64_t) std::ceil (std::sqrt ((double) n));
    hash.assign (hashSize, none);
    hullPrev.assign (n, none);
    hullNext.assign (n, none);
    hullTri.assign (n, none);

    // The ring runs i0, i1, i2 and back to i0. The entries 0, 1 and 2 in hullTri are the
    // half-edges that the first addTriangle call below creates.
    hullStart = i0;
    hullNext[i0] = hullPrev[i2] = i1;
    hullNext[i1] = hullPrev[i0] = i2;
    hullNext[i2] = hullPrev[i1] = i0;
    hullTri[i0] = 0;
    hullTri[i1] = 1;
    hullTri[i2] = 2;
    hash[hashKey (i0x, i0y)] = i0;
    hash[hashKey (i1x, i1y)] = i1;
    hash[hashKey (i2x, i2y)] = i2;

    // n points give at most 2n - 5 triangles of three entries each: 10 points need room for 45.
    const std::uint64_t room = n < 3 ? 3 : 6 * n - 15;
    triangles.reserve (room);
    halfedges.reserve (room);
    addTriangle (i0, i1, i2, none, none, none);

    const auto near = [] (double ax, double ay, double bx, double by) { return std::abs (ax - bx) <= epsilon && std::abs (ay - by) <= epsilon; };

    double xp = 0.0, yp = 0.0;
    for (std::size_t k = 0; k < ids.size(); ++k)
    {
        const std::uint64_t i = ids[k];
        const double x = xy[2 * i], y = xy[2 * i + 1];

        if (k > 0 && near (x, y, xp, yp))
            continue;
        xp = x;
        yp = y;
        if (near (x, y, i0x, i0y) || near (x, y, i1x, i1y) || near (x, y, i2x, i2y))
            continue;

        // A hull point near the point's angle, then the first hull edge it sees.
        std::uint64_t start = none;
        const std::uint64_t key = hashKey (x, y);
        for (std::uint64_t j = 0; j < hashSize; ++j)
        {
            const std::uint64_t candidate = hash[(key + j) % hashSize];
            // Buckets are not cleared when a point leaves the hull; such a point is its own next
            // and is skipped here.
            if (candidate != none && candidate != hullNext[candidate])
            {
                start = candidate;
                break;
            }
        }
        if (start == none)
            start = hullStart;

        // One step back, so that the edge leading to the found point is tested as well.
        start = hullPrev[start];
        std::uint64_t e = start;
        std::uint64_t q = hullNext[e];
        bool visible = true;
        while (! orient (x, y, xy[2 * e], xy[2 * e + 1], xy[2 * q], xy[2 * q + 1]))
        {
            e = q;
            if (e == start)
            {
                visible = false;
                break;
            }
            q = hullNext[e];
        }
        if (! visible)
            continue; // on the hull within rounding

        // The edge from e to its next point becomes interior, so its half-edge is read from
        // hullTri[e] as the new triangle's neighbour before that entry is replaced.
        std::uint64_t t = addTriangle (e, i, hullNext[e], none, none, hullTri[e]);
        hullTri[i] = flipIllegalEdges (t + 2);
        hullTri[e] = t;

        // Forward along the hull.
        std::uint64_t next = hullNext[e];
        q = hullNext[next];
        // Each further edge the point sees gets a triangle, and the hull point between two such
        // edges drops off the ring.
        while (orient (x, y, xy[2 * next], xy[2 * next + 1], xy[2 * q], xy[2 * q + 1]))
        {
            t = addTriangle (next, i, q, hullTri[i], none, hullTri[next]);
            hullTri[i] = flipIllegalEdges (t + 2);
            hullNext[next] = next; // off the hull
            next = q;
            q = hullNext[next];
        }

        // Backward, when the walk began at the first edge it could see.
        if (e == start)
        {
            q = hullPrev[e];
            while (orient (x, y, xy[2 * q], xy[2 * q + 1], xy[2 * e], xy[2 * e + 1]))
            {
                t = addTriangle (q, i, e, none, hullTri[e], hullTri[q]);
                // The result is not needed: the new hull edge is t, from q to the point, and
                // flipping leaves that half-edge in place.
                flipIllegalEdges (t + 2);
                hullTri[q] = t;
                hullNext[e] = e;
                e = q;
                q = hullPrev[e];
            }
        }

        // Closes the ring as e, the new point, next. hullStart moves to e because the former start
        // may just have left the hull.
        hullStart = hullPrev[i] = e;
        hullNext[e] = hullPrev[next] = i;
        hullNext[i] = next;

        hash[hashKey (x, y)] = i;
        hash[hashKey (xy[2 * e], xy[2 * e + 1])] = e;
    }
}

} // namespace vimor
