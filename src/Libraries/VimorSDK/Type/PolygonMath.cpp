// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Type/PolygonMath.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
// Collects stateless geometry functions on glm types: orientation and containment tests in the
// plane, hulls and quadrilaterals, lines, planes and boxes in space, and fitting of sizes. Larger
// functions build on smaller ones: segment intersection uses the orientation test, the search for
// an enclosing quadrilateral uses the hull and the area, and the box test uses the plane
// intersection. Degenerate input is mostly answered by a false result or a fixed fallback value,
// but some functions leave a precondition to the caller. The last part converts framework vectors,
// colours and buffers to and from plain values.
glm::quat rotationBetweenDirections (const glm::vec3& from, const glm::vec3& to) noexcept
{
    const auto a = glm::normalize (from), b = glm::normalize (to);
    const float d = glm::dot (a, b);
    // Close to opposite directions m approaches zero and the division below would lose its
    // meaning, so that case is handled separately.
    if (d >= -0.99999f)
    {
        // With t the angle between a and b, m is 2 cos(t/2). The cross product has length sin t,
        // so dividing by m leaves sin(t/2), and m/2 is the scalar part. At 90 degrees d is 0, m is
        // about 1.414 and the scalar about 0.707.
        const float m = std::sqrt (2.0f * (1.0f + d));
        const auto axis = glm::cross (a, b) / m;
        return glm::quat (m / 2.0f, axis.x, axis.y, axis.z);
    }
    // Opposite: half a turn about any axis orthogonal to a.
    auto axis = glm::cross (glm::vec3 (1.0f, 0.0f, 0.0f), a);
    // The cross product vanishes when a lies along the x axis; the y axis then supplies the
    // orthogonal direction.
    if (glm::dot (axis, axis) < 1e-6f)
        axis = glm::cross (glm::vec3 (0.0f, 1.0f, 0.0f), a);
    axis = glm::normalize (axis);
    return glm::quat (0.0f, axis.x, axis.y, axis.z);
}

//==============================================================================
float orientationValue2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept
{
    // Twice the signed area of the triangle, positive for counterclockwise order with y pointing
    // up: (0,0), (1,0), (0,1) gives 1.
    return (b.y - c.y) * (a.x - c.x) - (a.y - c.y) * (b.x - c.x);
}

// The point is inside when it lies on the same side of all three edges, whatever the winding. Zero
// counts as not negative, so a point on an edge is inside a counterclockwise triangle and outside
// a clockwise one.
bool isPointInTriangle2d (const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q) noexcept
{
    const bool a = orientationValue2d (q, p1, p2) < 0.0f, b = orientationValue2d (q, p0, p1) < 0.0f, c = orientationValue2d (q, p2, p0) < 0.0f;
    return a == b && b == c;
}

int orientation2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept
{
    // The sign is the reverse of orientationValue2d: 1 means clockwise with y up, 2
    // counterclockwise. (0,0), (1,0), (1,1) gives k = -1 and so 2. The tolerance is absolute, so
    // very small triangles count as collinear.
    const float k = (b.y - a.y) * (c.x - b.x) - (c.y - b.y) * (b.x - a.x);
    if (std::abs (k) < 1e-6f)
        return 0;
    return k > 0.0f ? 1 : 2;
}

// Note the argument order: the tested point q is in the middle. This is a bounding box test, so it
// proves that q lies on the segment only when the three points are already known to be collinear.
bool isInSegmentBox2d (const glm::vec2& a, const glm::vec2& q, const glm::vec2& b) noexcept
{
    return q.x >= std::min (a.x, b.x) && q.x <= std::max (a.x, b.x) && q.y >= std::min (a.y, b.y) && q.y <= std::max (a.y, b.y);
}

bool intersectSegments2d (const glm::vec2& p, const glm::vec2& q, const glm::vec2& r, const glm::vec2& s, bool& touching) noexcept
{
    const int o1 = orientation2d (p, q, r), o2 = orientation2d (p, q, s), o3 = orientation2d (r, s, p), o4 = orientation2d (r, s, q);
    // Set as soon as an endpoint of one segment is collinear with the other, even if the segments
    // are apart and the result is false.
    touching = o1 == 0 || o2 == 0 || o3 == 0 || o4 == 0;
    // The general case: each segment has its endpoints in different orientations relative to the
    // other.
    if (o1 != o2 && o3 != o4)
        return true;
    // Collinear cases, where an endpoint must also fall within the extent of the other segment.
    return (o1 == 0 && isInSegmentBox2d (p, r, q)) || (o2 == 0 && isInSegmentBox2d (p, s, q)) || (o3 == 0 && isInSegmentBox2d (r, p, s)) || (o4 == 0 && isInSegmentBox2d (r, q, s));
}

bool isPointInConvexPolygon (const std::vector<glm::vec2>& polygon, const glm::vec2& point)
{
    const auto n = polygon.size();
    if (n < 2)
        return false;
    // The last edge runs from the last point back to the first, so the polygon is given without
    // repeating its first point.
    auto edge = [&] (size_t i) { return i + 1 < n ? polygon[i + 1] - polygon[i] : polygon[0] - polygon[n - 1]; };
    size_t j = 0;
    // Leading zero-length edges are passed over, because their cross product is zero for any point
    // and gives no reference side. If no other edge exists, there is no polygon to be in.
    while (j < n && edge (j) == glm::vec2 (0.0f))
        ++j;
    if (j == n)
        return false;
    // The first usable edge fixes the side and the others must agree, so either winding works. In
    // the unit square, (0.5, 0.5) gives 0.5 for each edge.
    const bool side = cross2d (edge (j), point - polygon[j]) <= 0.0f;
    for (size_t k = j + 1; k < n; ++k)
        if ((cross2d (edge (k), point - polygon[k]) <= 0.0f) != side)
            return false;
    return true;
}

float cross2d (const glm::vec2& a, const glm::vec2& b) noexcept
{
    return a.x * b.y - a.y * b.x;
}

glm::vec2 projectPointOnSegment2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept
{
    const auto ab = b - a;
    const float lengthSquared = glm::dot (ab, ab);
    // A segment of zero length would divide by zero; its only point is the answer.
    if (lengthSquared == 0.0f)
        return a;
    // The clamp keeps the result on the segment. For a (0,0), b (4,0) and c (6,3) the ratio is
    // 24/16 = 1.5, cut to 1, which gives b.
    return a + std::clamp (glm::dot (c - a, ab) / lengthSquared, 0.0f, 1.0f) * ab;
}

bool computeBilinearWeights (const glm::vec2& point, const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                             std::array<float, 4>& weights) noexcept
{
    // Writes the point as q = B e1 + A e3 + A B h, where B runs from p0 to p1 and A from p0 to p3.
    // The vector h is zero for a parallelogram.
    const auto q = point - p0, e1 = p1 - p0, e3 = p3 - p0, h = p0 - p1 + p2 - p3;
    // Eliminating B leaves a A² + b A + c = 0. In the unit square with point (0.25, 0.5): a = 0, b
    // = 1, c = -0.5, so A = 0.5 and B = 0.25.
    const float a = cross2d (h, e3), b = cross2d (q, h) + cross2d (e1, e3), c = cross2d (q, e1);
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f)
        return false;
    auto solveB = [&] (float A) {
        const float denominator = e1.x + h.x * A;
        // Takes B from the x equation, or from the y equation when the x one has no B term for
        // this A.
        return denominator != 0.0f ? (q.x - e3.x * A) / denominator : (q.y - e3.y * A) / (e1.y + h.y * A);
    };
    // Negative values mark that no solution has been accepted; the final test relies on it.
    float A = -1.0f, B = -1.0f;
    // The equation is linear when h is zero or parallel to e3, and the quadratic formula would
    // divide by zero.
    if (a == 0.0f)
    {
        A = -c / b;
        B = (q.x - e3.x * A) / (e1.x + h.x * A);
    }
    else
    {
        const float root = std::sqrt (discriminant);
        int valid = 0;
        float validA = 0.0f, validB = 0.0f;
        for (float candidate : { (-b - root) / (2.0f * a), (-b + root) / (2.0f * a) })
        {
            const float candidateB = solveB (candidate);
            if (candidate >= 0.0f && candidate <= 1.0f && candidateB >= 0.0f && candidateB <= 1.0f)
            {
                ++valid;
                validA = candidate;
                validB = candidateB;
            }
        }
        // Exactly one root must have both A and B within 0 to 1. With none or two, the markers
        // stay and the result is false.
        if (valid == 1)
        {
            A = validA;
            B = validB;
        }
    }
    if (A < 0.0f || B < 0.0f || std::isnan (A) || std::isnan (B))
        return false;
    // One weight per corner in the order p0 to p3, adding up to 1. The example gives 0.375, 0.125,
    // 0.125 and 0.375.
    weights = { (1.0f - A) * (1.0f - B), (1.0f - A) * B, A * B, A * (1.0f - B) };
    return true;
}

// Walks around the points from the leftmost one, each time taking the point with the smallest
// clockwise turn from the last direction, so the hull comes out clockwise with y up. The result
// points into the argument, which must outlive it and stay unmodified. Fewer than three points
// give an empty hull.
std::vector<const glm::vec2*> computeConvexHull2d (const std::vector<glm::vec2>& points)
{
    std::vector<const glm::vec2*> hull;
    if (points.size() < 3)
        return hull;
    size_t start = 0;
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i].x < points[start].x)
            start = i;
    // Nothing lies left of the start, so looking straight up is a valid first direction for the
    // clockwise walk.
    glm::vec2 previous (0.0f, 1.0f);
    size_t current = start;
    hull.push_back (&points[start]);
    // The bound ends the loop even when the walk does not come back to its start.
    for (size_t step = 0; step <= points.size(); ++step)
    {
        size_t best = points.size();
        float bestAngle = std::numeric_limits<float>::max();
        glm::vec2 bestDirection (0.0f);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto offset = points[i] - points[current];
            const float length = glm::length (offset);
            // Skips the current point and its duplicates, which have no direction.
            if (length == 0.0f)
                continue;
            const auto d = offset / length;
            float angle = std::acos (std::clamp (glm::dot (previous, d), -1.0f, 1.0f));
            // acos only gives 0 to pi; a point on the counterclockwise side is turned into the
            // long way round, so angles are comparable over a full circle.
            if (cross2d (previous, d) > 0.0f)
                angle = 2.0f * glm::pi<float>() - angle;
            if (angle < bestAngle)
            {
                bestAngle = angle;
                best = i;
                bestDirection = d;
            }
        }
        // Either all points coincide with the current one, or the walk has closed.
        if (best == points.size() || best == start)
            break;
        hull.push_back (&points[best]);
        previous = bestDirection;
        current = best;
    }
    return hull;
}

float computeQuadrilateralArea (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) noexcept
{
    const float ab = glm::distance (a, b), bc = glm::distance (b, c), cd = glm::distance (c, d), da = glm::distance (d, a);
    const float s = (ab + bc + cd + da) / 2.0f;
    // Brahmagupta's formula, which uses the side lengths alone and is exact for corners on one
    // circle. A 3 by 4 rectangle has s = 7 and gives the root of 144, which is 12.
    return std::sqrt ((s - ab) * (s - bc) * (s - cd) * (s - da));
}

// Tries each set of four points, so the cost grows with the fourth power of their number: 10
// points make 210 sets. With fewer than four points, or no enclosing set, the result is false and
// corners stays untouched.
bool findSmallestEnclosingQuadrilateral (const std::vector<glm::vec2>& points, const glm::vec2& query, std::array<glm::vec2, 4>& corners)
{
    const auto n = points.size();
    bool found = false;
    float smallest = 0.0f;
    std::vector<glm::vec2> four (4);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k)
                for (size_t l = k + 1; l < n; ++l)
                {
                    four = { points[i], points[j], points[k], points[l] };
                    const auto hull = computeConvexHull2d (four);
                    // A hull of another size means the four points do not form a convex
                    // quadrilateral.
                    if (hull.size() != 4 || ! isPointInQuadrilateral (*hull[0], *hull[1], *hull[2], *hull[3], query))
                        continue;
                    const float area = computeQuadrilateralArea (*hull[0], *hull[1], *hull[2], *hull[3]);
                    // The strict comparison keeps the first of several candidates with equal area.
                    if (! found || area < smallest)
                    {
                        found = true;
                        smallest = area;
                        // Copies the points in hull order, not input order; the hull only points
                        // into four, which the next round overwrites.
                        corners = { *hull[0], *hull[1], *hull[2], *hull[3] };
                    }
                }
    return found;
}

//==============================================================================
glm::vec3 intersectSegmentWithAxisPlane3d (const glm::vec3& a, const glm::vec3& b, int axis) noexcept
{
    glm::vec2 crossing (0.0f);
    // No crossing gives the origin, which a caller cannot tell from a real crossing there.
    if (! intersectSegmentWithAxisPlane (a, b, axis, crossing))
        return glm::vec3 (0.0f);
    switch (axis)
    {
        case 0:
            return { 0.0f, crossing.x, crossing.y };
        case 1:
            // The pair follows the axes cyclically after the plane's own axis, so here it holds z
            // and then x.
            return { crossing.y, 0.0f, crossing.x };
        default:
            return { crossing.x, crossing.y, 0.0f };
    }
}

glm::vec2 offsetToLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept
{
    if (a == b)
        return glm::vec2 (0.0f);
    const auto u = glm::normalize (b - a);
    // Foot of the perpendicular minus p, so adding the result to p lands on the line. For p (2,3)
    // and the x axis it is (0,-3).
    return (a + glm::dot (p - a, u) * u) - p;
}

float distancePointToLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept
{
    return glm::length (offsetToLine2d (p, a, b));
}

glm::vec3 offsetToLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept
{
    if (a == b)
        return glm::vec3 (0.0f);
    return projectPointOnLine3d (p, a, b) - p;
}

glm::vec3 projectPointOnLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept
{
    // Normalizing a zero vector would give no usable direction. The line is unbounded otherwise,
    // so the foot may lie outside the stretch from a to b.
    if (a == b)
        return a;
    const auto u = glm::normalize (b - a);
    return a + glm::dot (p - a, u) * u;
}

glm::vec2 projectPointOnLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept
{
    return glm::vec2 (projectPointOnLine3d (toPoint3d (p), toPoint3d (a), toPoint3d (b)));
}

float distancePointToLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept
{
    if (a == b)
        return 0.0f;
    // The cross product is the area of the parallelogram over b - a; dividing by the base leaves
    // its height, the distance.
    return glm::length (glm::cross (p - a, b - a)) / glm::length (b - a);
}

float distanceBetweenLines (const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& q1, const glm::vec3& q2) noexcept
{
    // The common normal of both lines. Its part of q1 - p1 is the distance, which is zero for
    // lines that meet.
    const auto n = glm::cross (p2 - p1, q2 - q1);
    const float length = glm::length (n);
    if (length > 0.0f)
        return std::abs (glm::dot (q1 - p1, n)) / length;
    // Parallel lines have no such normal, but any point of one is equally far from the other.
    return distancePointToLine3d (q1, p1, p2);
}

bool intersectLineWithPlane (const glm::vec3& n, const glm::vec3& c, const glm::vec3& a, const glm::vec3& b, glm::vec3& point) noexcept
{
    const float denominator = glm::dot (b - a, n);
    // The line is parallel to the plane or lies in it; point is left unset.
    if (denominator == 0.0f)
        return false;
    // The length of n cancels out, so it need not be a unit vector. The line is not limited to a
    // and b.
    point = a + (glm::dot (c - a, n) / denominator) * (b - a);
    return true;
}

float distanceToPlaneHit (const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n, float radius) noexcept
{
    glm::vec3 hit;
    // The result is negative when the hit is closer to a than the radius.
    if (intersectLineWithPlane (n, c, a, b, hit))
        return glm::distance (a, hit) - radius;
    return distancePointToLine3d (a, c, b);
}

glm::vec3 intersectRayWithPlane (const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, const glm::vec3& n) noexcept
{
    // Needs a direction that is not parallel to the plane, since there is no check for a zero
    // divisor. Neither d nor n has to be a unit vector.
    return o + ((glm::dot (n, c) - glm::dot (n, o)) / glm::dot (n, d)) * d;
}

bool intersectRayWithBox (float width, float height, float depth, const glm::vec3& o, const glm::vec3& d, glm::vec3& point) noexcept
{
    // The box is centred on the origin with its sides along the axes, so o and d must be given in
    // the box's own space.
    const glm::vec3 half (width / 2.0f, height / 2.0f, depth / 2.0f);
    struct Face
    {
        int axis;
        float sign;
    };
    constexpr Face faces[] = { { 2, 1.0f }, { 2, -1.0f }, { 1, -1.0f }, { 1, 1.0f }, { 0, -1.0f }, { 0, 1.0f } };
    bool found = false;
    float nearest = 0.0f;
    for (const auto& face : faces)
    {
        glm::vec3 n (0.0f), c (0.0f);
        // The same normal serves both faces of an axis, because its sign cancels in
        // intersectRayWithPlane.
        n[face.axis] = 1.0f;
        c[face.axis] = face.sign * half[face.axis];
        // Keeps that function's precondition by skipping faces parallel to the direction.
        if (glm::dot (n, d) == 0.0f)
            continue;
        const auto hit = intersectRayWithPlane (o, d, c, n);
        const int u = (face.axis + 1) % 3, v = (face.axis + 2) % 3;
        // The hit must lie within the face along the other two axes, edges included.
        if (std::abs (hit[u]) > half[u] || std::abs (hit[v]) > half[v])
            continue;
        const float distance = glm::distance (o, hit);
        // A line normally crosses two faces and the nearer is kept. For a box of side 2, o (0,0,5)
        // and d (0,0,-1), the distances are 4 and 6, so point is (0,0,1).
        if (! found || distance < nearest)
        {
            found = true;
            nearest = distance;
            point = hit;
        }
    }
    return found;
}

void computeReferentialFromDirection (const glm::vec3& v, const glm::vec3& reference, glm::vec3& u, glm::vec3& w) noexcept
{
    const auto c = glm::cross (reference, v);
    // The cross product vanishes when v is parallel to the reference, and the x axis then stands
    // in for u.
    u = c == glm::vec3 (0.0f) ? glm::vec3 (1.0f, 0.0f, 0.0f) : glm::normalize (c);
    w = glm::cross (v, u);
}

void computeAxesFromNormal (const glm::vec3& normal, glm::vec3& xAxis, glm::vec3& yAxis) noexcept
{
    // Turning the whole frame from z to the normal keeps both axes orthogonal and of unit length.
    // The normal may have any length except zero.
    const auto rotation = rotationBetweenDirections (glm::vec3 (0.0f, 0.0f, 1.0f), normal);
    xAxis = rotation * glm::vec3 (1.0f, 0.0f, 0.0f);
    yAxis = rotation * glm::vec3 (0.0f, 1.0f, 0.0f);
}

bool isAxisDirection (const glm::vec4& vector) noexcept
{
    // Normalizes with w included, so a noticeable w keeps the vector from matching. A zero vector
    // gives NaN, which fails both comparisons.
    const auto v = vector / std::sqrt (glm::dot (vector, vector));
    const float largest = std::max ({ v.x, v.y, v.z }), smallest = std::min ({ v.x, v.y, v.z });
    return std::abs (largest - 1.0f) <= 0.001f || std::abs (smallest + 1.0f) <= 0.001f;
}

//==============================================================================
glm::mat4 computeFitMatrix (const glm::vec2& content, const glm::vec2& target, int mode, const glm::vec2& anchor) noexcept
{
    // Mode 3 fills the target, which is the identity here; an empty size takes the same way out
    // because the ratios below would divide by zero.
    if (mode == 3 || content.x == 0.0f || content.y == 0.0f || target.x == 0.0f || target.y == 0.0f)
        return glm::mat4 (1.0f);
    // Mode 0 fits the content inside the target, mode 1 covers it, and the remaining modes keep k
    // at 1, the content's own size.
    float k = 1.0f;
    if (mode == 0)
        k = std::min (target.x / content.x, target.y / content.y);
    else if (mode == 1)
        k = std::max (target.x / content.x, target.y / content.y);
    // The scale is relative to the target. Content 200 by 100 in a target of 100 by 100 with mode
    // 0 has k = 0.5, sx = 1 and sy = 0.5.
    const float sx = k * content.x / target.x, sy = k * content.y / target.y;
    glm::mat4 matrix (1.0f);
    matrix[0][0] = sx;
    matrix[1][1] = sy;
    // Chosen so that the anchor maps to itself. With sy = 0.5 and an anchor of 0.5, the y offset
    // is 0.25.
    matrix[3] = glm::vec4 ((1.0f - sx) * anchor.x, (1.0f - sy) * anchor.y, 0.0f, 1.0f);
    return matrix;
}

glm::ivec2 fitSizeToLimits (const glm::ivec2& size, const glm::ivec2& maximumSize, std::int64_t maximumPixels) noexcept
{
    // Multiplying as double keeps large sizes from overflowing an int.
    const double w = size.x, h = size.y, pixels = w * h;
    if (pixels == 0.0)
        return size;
    double f = 0.0;
    bool set = false;
    auto offer = [&] (double candidate) {
        // Keeps the smallest factor, so the strictest limit decides. The flag is needed because
        // the initial 0 would otherwise win.
        if (! set || f > candidate)
        {
            f = candidate;
            set = true;
        }
    };
    // A limit of 0 means no limit, and one that is not exceeded offers nothing, so the size is
    // never enlarged. For 4000 by 2000 and a maximum of 1000 by 1000 the factor is 0.25, giving
    // 1000 by 500.
    if (maximumSize.x != 0 && maximumSize.x < w)
        offer (maximumSize.x / w);
    if (maximumSize.y != 0 && maximumSize.y < h)
        offer (maximumSize.y / h);
    // The pixel count changes with the square of the factor, hence the root: 8 million pixels
    // limited to 2 million give 0.5.
    if (maximumPixels != 0 && (double) maximumPixels < pixels)
        offer (std::sqrt ((double) maximumPixels / pixels));
    if (! set)
        return size;
    return glm::ivec2 ((int) std::round (w * f), (int) std::round (h * f));
}

glm::vec2 transformDirection2dByMatrix3d (const glm::mat3& matrix, const glm::vec2& direction) noexcept
{
    // The zero as last coordinate drops the matrix's translation, which must not affect a
    // direction.
    return glm::vec2 (matrix * glm::vec3 (direction, 0.0f));
}

glm::vec2 transformDirection2d (const glm::mat4& matrix, const glm::vec2& direction) noexcept
{
    return glm::vec2 (matrix * glm::vec4 (direction, 0.0f, 0.0f));
}

glm::vec3 toPoint3d (const glm::vec2& point) noexcept
{
    return glm::vec3 (point, 0.0f);
}

glm::vec2 getVector2dValue (const graphics::Vector2d& vector) noexcept
{
    return vector.getVector();
}

glm::vec4 getPoint4dValue (const graphics::Vector3d& vector)
{
    // The 1 makes matrices apply their translation, as a position needs.
    return glm::vec4 (vector.getVector(), 1.0f);
}

glm::vec4 colourToVector4 (const qel::Color& colour)
{
    const auto* withAlpha = dynamic_cast<const qel::ColorWithAlpha*> (&colour);
    // A colour without alpha counts as opaque.
    return { (float) colour.getRed(), (float) colour.getGreen(), (float) colour.getBlue(), withAlpha != nullptr ? (float) withAlpha->getAlpha() : 1.0f };
}

std::pair<glm::vec2, glm::vec2> transformSegment2d (const glm::mat4& matrix, const glm::vec3& a, const glm::vec3& b) noexcept
{
    return { glm::vec2 (transformPoint (matrix, a)), glm::vec2 (transformPoint (matrix, b)) };
}

void copyHistoryToBuffer (const std::deque<float>& history, qel::Float32Buffer& buffer)
{
    bool modified = false;
    if (buffer.getNumElements() != history.size())
    {
        buffer.resize (history.size(), false);
        modified = true;
    }
    // An empty history has nothing to write, so the buffer is not locked.
    if (! history.empty())
    {
        auto* entries = static_cast<float*> (buffer.lockForReadWrite());
        size_t i = 0;
        for (const float sample : history)
        {
            // Writing only differences lets an unchanged history pass without a notification. A
            // NaN sample differs from itself and therefore counts as a change each time.
            if (entries[i] != sample)
            {
                entries[i] = sample;
                modified = true;
            }
            ++i;
        }
        buffer.unlockForReadWrite (entries);
    }
    // Called after the unlock and at most once per copy.
    if (modified)
        buffer.changed();
}

bool computeClosestLineParameters (const glm::vec3& p1, const glm::vec3& d1, const glm::vec3& p2, const glm::vec3& d2, float& s, float& t) noexcept
{
    s = t = 0.0f;
    const float b = glm::dot (d1, d2);
    // Both directions must be unit vectors: only then is this the squared sine of the angle
    // between them. Below 1e-4, about 0.57 degrees, the lines count as parallel and s and t stay
    // 0.
    const float denominator = 1.0f - b * b;
    if (denominator < 1e-4f)
        return false;
    const glm::vec3 r = p1 - p2;
    const float d = glm::dot (d1, r);
    const float e = glm::dot (d2, r);
    // The closest points are p1 + s d1 and p2 + t d2. For p1 at the origin along x and p2 (3,-2,1)
    // along y, d is -3 and e is 2, so s = 3 and t = 2, which gives (3,0,0) and (3,0,1).
    s = (b * e - d) / denominator;
    t = (e - b * d) / denominator;
    return true;
}

} // namespace vimor
