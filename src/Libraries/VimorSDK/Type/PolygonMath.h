// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Small geometric routines on single-precision glm vectors and matrices: 2D predicates and
// intersections, polygons and quadrilaterals, lines and planes in 3D, referentials, fitting
// matrices and sizes. Vectors are column vectors; cross2 (a, b) of 2D vectors is a.x b.y - a.y b.x.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace graphics
{
class Vector2d;
class Vector3d;
} // namespace graphics

namespace qel
{
class Color;
class Float32Buffer;
} // namespace qel

namespace vimor
{
/** Where a 3D point is placed from: the vertex itself, the world, the camera or the camera in
    spherical coordinates. */
enum class ReferentialChoice
{
    vertex = 0,
    world = 1,
    camera = 2,
    sphericalCamera = 3
};

/** The shortest-arc rotation turning direction from onto direction to (both normalised first);
    opposite directions give a half-turn about an axis orthogonal to them. */
glm::quat rotationBetweenDirections (const glm::vec3& from, const glm::vec3& to) noexcept;

//==============================================================================
/** (b.y - c.y)(a.x - c.x) - (a.y - c.y)(b.x - c.x). */
float orientationValue2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept;
/** Whether q lies in the triangle: the orientation values of q against its three edges are all
    negative or all non-negative. */
bool isPointInTriangle2d (const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& q) noexcept;
/** 0 for collinear points (within 1e-6), 1 for a clockwise turn, 2 for a counter-clockwise one. */
int orientation2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept;
/** Whether q lies in the closed axis-aligned box spanned by a and b. */
bool isInSegmentBox2d (const glm::vec2& a, const glm::vec2& q, const glm::vec2& b) noexcept;
/** Whether the segments p-q and r-s meet; touching tells whether an end lies on the other line. */
bool intersectSegments2d (const glm::vec2& p, const glm::vec2& q, const glm::vec2& r, const glm::vec2& s, bool& touching) noexcept;
/** Whether point lies inside the convex polygon, whichever its winding. */
bool isPointInConvexPolygon (const std::vector<glm::vec2>& polygon, const glm::vec2& point);
/** cross2 (a, b). */
float cross2d (const glm::vec2& a, const glm::vec2& b) noexcept;
/** The point of the segment a-b closest to c. */
glm::vec2 projectPointOnSegment2d (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c) noexcept;
/** The bilinear weights of p0..p3 that place point in the quadrilateral; false when it lies outside. */
bool computeBilinearWeights (const glm::vec2& point, const glm::vec2& p0, const glm::vec2& p1, const glm::vec2& p2, const glm::vec2& p3,
                             std::array<float, 4>& weights) noexcept;
/** The convex hull, walked clockwise from the leftmost point, as pointers into points; empty for
    fewer than 3 points. */
std::vector<const glm::vec2*> computeConvexHull2d (const std::vector<glm::vec2>& points);
/** Brahmagupta's formula on the four side lengths. */
float computeQuadrilateralArea (const glm::vec2& a, const glm::vec2& b, const glm::vec2& c, const glm::vec2& d) noexcept;
/** The smallest quadrilateral of four of the points, in hull order, that contains query; false
    when none does. */
bool findSmallestEnclosingQuadrilateral (const std::vector<glm::vec2>& points, const glm::vec2& query, std::array<glm::vec2, 4>& corners);

//==============================================================================
/** The crossing of the line a-b with the plane where axis is 0, in 3D (the axis coordinate 0);
    the origin when the line is parallel to the plane. */
glm::vec3 intersectSegmentWithAxisPlane3d (const glm::vec3& a, const glm::vec3& b, int axis) noexcept;
/** From p to its projection on the line through a and b; zero when a equals b. */
glm::vec2 offsetToLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept;
/** The length of offsetToLine2d. */
float distancePointToLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept;
/** From p to its projection on the line through a and b; zero when a equals b. */
glm::vec3 offsetToLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept;
/** The projection of p on the line through a and b. */
glm::vec3 projectPointOnLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept;
/** projectPointOnLine3d in the plane z = 0. */
glm::vec2 projectPointOnLine2d (const glm::vec2& p, const glm::vec2& a, const glm::vec2& b) noexcept;
/** |cross (p - a, b - a)| / |b - a|; 0 when a equals b. */
float distancePointToLine3d (const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) noexcept;
/** The distance between the line through p1, p2 and the line through q1, q2. */
float distanceBetweenLines (const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& q1, const glm::vec3& q2) noexcept;
/** Where the line through a and b meets the plane through c of normal n; false when parallel. */
bool intersectLineWithPlane (const glm::vec3& n, const glm::vec3& c, const glm::vec3& a, const glm::vec3& b, glm::vec3& point) noexcept;
/** The distance from a to where the line a-b meets the plane, minus radius; when they do not meet,
    the distance from a to the line through c and b. */
float distanceToPlaneHit (const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& n, float radius) noexcept;
/** o + t d on the plane through c of normal n; n . d must not be 0. */
glm::vec3 intersectRayWithPlane (const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, const glm::vec3& n) noexcept;
/** The face point of the box of that size centred at the origin nearest to o on the line o + t d,
    in front of or behind o; false when the line misses the box. */
bool intersectRayWithBox (float width, float height, float depth, const glm::vec3& o, const glm::vec3& d, glm::vec3& point) noexcept;
/** u = normalize (cross (reference, v)), or (1, 0, 0) when that is zero; w = cross (v, u). */
void computeReferentialFromDirection (const glm::vec3& v, const glm::vec3& reference, glm::vec3& u, glm::vec3& w) noexcept;
/** The x and y axes turned by the rotation taking (0, 0, 1) onto normal. */
void computeAxesFromNormal (const glm::vec3& normal, glm::vec3& xAxis, glm::vec3& yAxis) noexcept;
/** Whether the normalised vector's largest x, y, z is within 0.001 of 1 or its smallest within
    0.001 of -1. */
bool isAxisDirection (const glm::vec4& vector) noexcept;

//==============================================================================
/** Places content in target: mode 0 fits inside, 1 covers, 2 keeps the scale, 3 (or a zero size)
    gives the identity; anchor (0.5, 0.5) centres. */
glm::mat4 computeFitMatrix (const glm::vec2& content, const glm::vec2& target, int mode, const glm::vec2& anchor) noexcept;
/** The size scaled down, keeping its aspect, to fit maximumSize (a zero component is no limit) and
    maximumPixels (0 is no limit), each result rounded half away from zero. */
glm::ivec2 fitSizeToLimits (const glm::ivec2& size, const glm::ivec2& maximumSize, std::int64_t maximumPixels) noexcept;
/** The x and y of M (x, y, 0). */
glm::vec2 transformDirection2dByMatrix3d (const glm::mat3& matrix, const glm::vec2& direction) noexcept;
/** The x and y of M (x, y, 0, 0). */
glm::vec2 transformDirection2d (const glm::mat4& matrix, const glm::vec2& direction) noexcept;
/** (x, y, 0). */
glm::vec3 toPoint3d (const glm::vec2& point) noexcept;
/** The vector's two Real members as floats. */
glm::vec2 getVector2dValue (const graphics::Vector2d& vector) noexcept;
/** (x, y, z, 1) from the vector's three Real members. */
glm::vec4 getPoint4dValue (const graphics::Vector3d& vector);
/** Red, green, blue and alpha as floats in [0, 1]. */
glm::vec4 colourToVector4 (const qel::Color& colour);
/** The x and y of both ends transformed by matrix (transformPoint). */
std::pair<glm::vec2, glm::vec2> transformSegment2d (const glm::mat4& matrix, const glm::vec3& a, const glm::vec3& b) noexcept;
/** Makes buffer hold the samples of history: resized when the lengths differ, only differing entries
    written, and one change notification when the size or an entry changed. */
void copyHistoryToBuffer (const std::deque<float>& history, qel::Float32Buffer& buffer);
/** The parameters s and t of the closest points p1 + s d1 and p2 + t d2 of two lines given by points
    and unit directions; false (s and t 0) for parallel lines, when 1 - (d1 . d2)^2 < 1e-4. */
bool computeClosestLineParameters (const glm::vec3& p1, const glm::vec3& d1, const glm::vec3& p2, const glm::vec3& d2, float& s, float& t) noexcept;

} // namespace vimor
