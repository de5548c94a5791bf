// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/CenteredShapes.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/TranslationRotationScale.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Turns centred shapes into pixel geometry: outlines, bounding boxes, edge lengths and points
// along the edge. Shapes are described in a local square from -1 to 1, which localMatrix carries
// to the canvas and the placement matrix carries on to pixels. Placing a shape stores its half
// axes in pixels and the matrix to a centred pixel frame, and chooses between analytic evaluation
// and an explicit path. Edge queries read that stored state, so placeShape has to run before them,
// and again after the local matrix changes.
constexpr float pi = 3.14159265358979f;
constexpr float twoPi = 6.28318530717959f;
} // namespace

void CenteredShape::declareVariables (qel::DeclarationContext& c)
{
    c.readOnlyVariable (&CenteredShape::radius, "Vector2d", "radius", { { "internal", "True" } });
    c.readOnlyVariable (&CenteredShape::bringToCenterMatrix, "Matrix4d", "bringToCenterMatrix", { { "internal", "True" } });
    c.variable (&CenteredShape::pathShape, "WeakPointer(Shape)", "pathShape");
}

CenteredShape::CenteredShape()
{
    qel::parentDeclaredMembers (*this);
    // These helpers are not declared as variables, so parentDeclaredMembers does not reach them
    // and they are parented by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &embeddedEmpty, &embeddedPath, &embeddedPathShape })
        member->setParent (this);
    radius.setValue (0.0, 0.0);
}

glm::vec2 CenteredShape::toCanvas (glm::vec2 local) const
{
    return projectPoint2d (localMatrix, local);
}

glm::vec2 CenteredShape::toCanvasDirection (glm::vec2 local) const
{
    // A w of 0 drops the translation, as suits an offset rather than a point.
    return glm::vec2 (localMatrix * glm::vec4 (local, 0.0f, 0.0f));
}

glm::vec2 CenteredShape::fromCenteredFrame (glm::vec2 centred)
{
    const auto m = bringToCenterMatrix.getMatrix();
    // Goes back from the centred frame to pixels. A matrix without an inverse gives the origin
    // instead of infinities.
    return glm::determinant (m) != 0.0f ? projectPoint2d (glm::inverse (m), centred) : glm::vec2 (0.0f);
}

glm::vec2 CenteredShape::fromCenteredFrameDirection (glm::vec2 centred)
{
    const auto m = bringToCenterMatrix.getMatrix();
    return glm::determinant (m) != 0.0f ? glm::vec2 (glm::inverse (m) * glm::vec4 (centred, 0.0f, 0.0f)) : glm::vec2 (0.0f);
}

BoundingBox2d CenteredShape::getBoundingBox()
{
    BoundingBox2d box;
    // Covers the whole local square, in canvas coordinates; shapes with a tighter outline override
    // this.
    for (auto corner : { glm::vec2 (-1, -1), glm::vec2 (1, -1), glm::vec2 (1, 1), glm::vec2 (-1, 1) })
        box.extend (toCanvas (corner));
    return box;
}

void CenteredShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    localToPixel = matrix * localMatrix;
    // The first two columns are the images of the local unit axes, so their lengths are the half
    // axes in pixels. A local matrix and placement that together scale by 200 and 100 give a
    // radius of (200, 100), whatever the rotation.
    const glm::vec2 r (glm::length (glm::vec3 (localToPixel[0])), glm::length (glm::vec3 (localToPixel[1])));
    radius.setValue (r.x, r.y);
    const bool invertible = glm::determinant (localToPixel) != 0.0f;
    // Undoes the placement, then scales back up to pixel size. With half axes 200 and 100 and the
    // centre at pixel (300, 400), pixel (500, 400) becomes local (1, 0) and then (200, 0). A flat
    // shape has no inverse, so the identity stands in for it.
    auto centring = glm::scale (glm::mat4 (1.0f), glm::vec3 (r, 1.0f)) * (invertible ? glm::inverse (localToPixel) : glm::mat4 (1.0f));

    // The analytic evaluation needs distances in the centred frame to be pixels: a plain 2D
    // translation, rotation and scale, z and w left alone.
    const auto pixelToPixel = matrix * glm::scale (glm::mat4 (1.0f), glm::vec3 (1.0f / resolution.x, 1.0f / resolution.y, 1.0f));
    // glm indexes by column first, so a row is gathered from one component of each column.
    const glm::vec4 zRow (pixelToPixel[0][2], pixelToPixel[1][2], pixelToPixel[2][2], pixelToPixel[3][2]);
    const glm::vec4 wRow (pixelToPixel[0][3], pixelToPixel[1][3], pixelToPixel[2][3], pixelToPixel[3][3]);
    // Dividing by the resolution removes the plain canvas-to-pixel scaling: a matrix that only
    // scales by 1920 and 1080 at that resolution leaves the identity, which qualifies. A tilt or
    // perspective disturbs the z or w row and leads to the path instead.
    const bool analytic = isTranslationRotationScale (pixelToPixel) && glm::length (zRow - glm::vec4 (0, 0, 1, 0)) < 1e-6f && glm::length (wRow - glm::vec4 (0, 0, 0, 1)) < 1e-6f;
    // The analytic evaluation maps pixels by the affine part alone (no division by w): the
    // projective row is made exact, where the inverse may leave it a rounding off.
    if (analytic)
        centring = glm::mat4 (glm::vec4 (glm::vec3 (centring[0]), 0.0f), glm::vec4 (glm::vec3 (centring[1]), 0.0f), glm::vec4 (glm::vec3 (centring[2]), 0.0f),
                              glm::vec4 (glm::vec3 (centring[3]), 1.0f));
    bringToCenterMatrix.setMatrix (centring);
    // An empty path shape goes with the analytic case, where the outline is not needed.
    if (analytic)
        pathShape.set (&embeddedEmpty, true);
    else
    {
        // The path object is reused between placements, so the previous outline must go before a
        // new one is appended.
        embeddedPath.points.clear (true);
        embeddedPath.closed.setValue (false);
        appendToPath (embeddedPath);
        embeddedPathShape.setPath (&embeddedPath);
        // appendToPath has already applied localMatrix, so the points are in canvas coordinates
        // and take the placement matrix alone. Using localToPixel here would apply the local
        // matrix twice.
        embeddedPathShape.placeShape (matrix, resolution);
        pathShape.set (&embeddedPathShape, true);
    }
    Shape::placeShape (matrix, resolution);
}

float CenteredShape::computeEdgeLength()
{
    return 0.0f;
}

//==============================================================================
void CircleShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircleShape::arcLengths, "Float32Buffer", "arcLengths");
    c.readOnlyVariable (&CircleShape::elliptic, "Boolean", "elliptic", { { "internal", "True" } });
    c.readOnlyVariable (&CircleShape::center, "Vector2d", "center", { { "internal", "True" } });
}

CircleShape::CircleShape()
{
    qel::parentDeclaredMembers (*this);
}

BoundingBox2d CircleShape::getBoundingBox()
{
    // Eight points of the unit circle, 45 degrees apart. When the circle is turned by 45 degrees
    // the diagonal ones reach the extremes at 1, where the corners of the square would give 1.41.
    const float s = 1.0f / std::sqrt (2.0f);
    BoundingBox2d box;
    for (auto p : { glm::vec2 (0, -1), glm::vec2 (s, -s), glm::vec2 (1, 0), glm::vec2 (s, s), glm::vec2 (0, 1), glm::vec2 (-s, s), glm::vec2 (-1, 0),
                    glm::vec2 (-s, -s) })
        box.extend (toCanvas (p));
    return box;
}

void CircleShape::appendToPath (Path2d& path)
{
    const auto p0 = toCanvas ({ 0, 1 }), p1 = toCanvas ({ 1, 0 }), p2 = toCanvas ({ 0, -1 }), p3 = toCanvas ({ -1, 0 });
    // Four cubic curves stand for the circle, one per quarter. Handles of about 0.55 of the radius
    // bring a cubic close to a quarter circle; u and v are those handles as canvas offsets, added
    // or subtracted according to the direction of travel.
    const auto u = toCanvasDirection ({ 0.55f, 0.0f });
    const auto v = toCanvasDirection ({ 0.0f, -0.55f });
    path.addPoint (p0);
    path.cubicTo (p0 + u, p1 - v, p1);
    path.cubicTo (p1 + v, p2 + u, p2);
    path.cubicTo (p2 - u, p3 + v, p3);
    path.cubicTo (p3 - v, p0 - u, p0);
    path.close();
}

void CircleShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    // Must come first: the half axes and the local-to-pixel matrix used below are set there.
    CenteredShape::placeShape (matrix, resolution);
    const auto r = radius.getVector();
    // The shader's float half axes, compared as it would.
    elliptic.setValue (std::abs ((float) r.x - (float) r.y) >= 1e-3f);
    const auto c = projectPoint2d (getLocalToPixelMatrix(), glm::vec2 (0.0f));
    center.setValue (c.x, c.y);
    constexpr int entries = 1024;
    // The table depends on the half axes alone: a shape placed again where it was (every frame
    // of a still show) keeps it, and its GPU copy is not uploaded again.
    const glm::vec2 halfAxes ((float) r.x, (float) r.y);
    // The change count also catches a buffer that something else has written to since, which the
    // axes and the size would not show.
    if (halfAxes == arcTableHalfAxes && arcLengths.getNumElements() == (std::uint64_t) entries && arcLengths.getNumChanges() == arcTableChanges)
        return;
    arcLengths.resize (entries, false);
    auto* table = static_cast<float*> (arcLengths.lockForWriting());
    const float step = twoPi * 0.0009765625f;
    // Entry i holds the length from the bottom of the ellipse to the end of step i, summed over
    // short chords. With both half axes at 100, entry 0 is about 0.61 and the last about 628.3,
    // the whole perimeter.
    glm::vec2 previous (r.x * std::cos (-0.5f * pi), r.y * std::sin (-0.5f * pi));
    float sum = 0.0f;
    for (int i = 0; i < entries; ++i)
    {
        const float angle = (float) i * step - 0.5f * pi + step;
        const glm::vec2 p (r.x * std::cos (angle), r.y * std::sin (angle));
        sum += glm::length (p - previous);
        previous = p;
        table[i] = sum;
    }
    arcLengths.unlockForWriting (table);
    arcLengths.changed();
    arcTableHalfAxes = halfAxes;
    // Read after changed(), so that this update is not taken for someone else's at the next
    // placement.
    arcTableChanges = arcLengths.getNumChanges();
}

bool CircleShape::getEdgePoint (float k, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    const auto n = (int) arcLengths.getNumElements();
    const auto* table = arcLengths.getElements();
    float f = 0.0f;
    // Finds the step that contains distance k and takes its middle as a fraction of the turn. A k
    // at or beyond the last entry leaves f at 0, the start of the edge.
    for (int i = 0; i < n; ++i)
        if (k < table[i])
        {
            f = ((float) i + 0.5f) / (float) n;
            break;
        }
    const auto r = radius.getVector();
    // The edge starts at the top and runs the other way round from the table. The ellipse is
    // symmetric, so the lengths still match. On a circle of radius 100, k = 157 gives f of about
    // 0.25, t near 0 and a point near (100, 0) in the centred frame.
    const float t = 0.5f * pi - twoPi * f;
    position = fromCenteredFrame ({ r.x * std::cos (t), r.y * std::sin (t) });
    // The derivative of the position as t decreases, so the tangent points along growing k.
    const auto direction = glm::vec2 (r.x * std::sin (t), -r.y * std::cos (t));
    const float length = glm::length (direction);
    tangent = fromCenteredFrameDirection (length > 0.0f ? direction / length : glm::vec2 (1.0f, 0.0f));
    normal = { tangent.y, -tangent.x };
    return true;
}

float CircleShape::computeEdgeLength()
{
    const auto r = radius.getVector();
    const float mx = std::max (r.x, r.y), mn = std::min (r.x, r.y);
    // Handles circles exactly, and also a radius of zero, where h below would be 0 divided by 0.
    if (std::abs (mx - mn) < 1e-6f)
        return twoPi * r.x;
    const float h = (mx - mn) * (mx - mn) / ((mx + mn) * (mx + mn));
    // Ramanujan's approximation of an ellipse's perimeter, which has no closed form. Half axes of
    // 200 and 100 give about 969.
    return pi * (mx + mn) * (1.0f + 3.0f * h / (10.0f + std::sqrt (4.0f - 3.0f * h)));
}

//==============================================================================
void RectangleShape::appendToPath (Path2d& path)
{
    path.addPoint (toCanvas ({ -1, 1 }));
    path.lineTo (toCanvas ({ 1, 1 }));
    path.lineTo (toCanvas ({ 1, -1 }));
    path.lineTo (toCanvas ({ -1, -1 }));
    path.close();
}

bool RectangleShape::getEdgePoint (float k, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    const auto r = radius.getVector();
    const float w = 2.0f * r.x, h = 2.0f * r.y;
    const auto ratio = [] (float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    glm::vec2 point, direction;
    // k is a distance in pixels from local corner (-1, 1), expected between 0 and the edge length,
    // and passes the sides in the order of appendToPath. With half axes 100 and 50, k = 250 is 50
    // into the second side, which is 100 long, so u is 1 and the point is (1, 0).
    if (k < w)
    {
        const float u = 2.0f * ratio (k, w);
        point = { u - 1.0f, 1.0f };
        direction = { 1.0f, 0.0f };
    }
    else if (k - w < h)
    {
        const float u = 2.0f * ratio (k - w, h);
        point = { 1.0f, 1.0f - u };
        direction = { 0.0f, -1.0f };
    }
    else if (const float k2 = k - w - h; k2 < w)
    {
        const float u = 2.0f * ratio (k2, w);
        point = { 1.0f - u, -1.0f };
        direction = { -1.0f, 0.0f };
    }
    else
    {
        const float u = 2.0f * ratio (k2 - w, h);
        point = { -1.0f, u - 1.0f };
        direction = { 0.0f, 1.0f };
    }
    const auto& c = getLocalToPixelMatrix();
    position = projectPoint2d (c, point);
    const auto carried = glm::vec2 (c * glm::vec4 (direction, 0.0f, 0.0f));
    const float length = glm::length (carried);
    // Carrying the direction to pixels changes its length, so it is normalized afterwards; a side
    // collapsed to nothing keeps its local direction.
    tangent = length > 0.0f ? carried / length : direction;
    normal = { tangent.y, -tangent.x };
    return true;
}

float RectangleShape::computeEdgeLength()
{
    const auto r = radius.getVector();
    return 4.0f * (r.x + r.y);
}

//==============================================================================
int SegmentsRadialShape::getCappedCount()
{
    // Bounds the loops over segments, and turns a negative count into an empty shape. The capped
    // count is also what getSegmentPoint receives, so the corners still spread over a full turn.
    return std::clamp (getNumSegments(), 0, 3600);
}

BoundingBox2d SegmentsRadialShape::getBoundingBox()
{
    const int n = getCappedCount();
    if (n == 0)
        return BoundingBox2d (true);
    BoundingBox2d box;
    for (int i = 0; i < n; ++i)
        box.extend (toCanvas (getSegmentPoint ((unsigned) i, (unsigned) n)));
    return box;
}

void SegmentsRadialShape::appendToPath (Path2d& path)
{
    const int n = getCappedCount();
    if (n == 0)
        return;
    path.addPoint (toCanvas (getSegmentPoint (0, (unsigned) n)));
    for (int i = 1; i < n; ++i)
        path.lineTo (toCanvas (getSegmentPoint ((unsigned) i, (unsigned) n)));
    // Closing draws the side from the last corner back to the first, which the loop leaves out.
    path.close();
}

bool SegmentsRadialShape::getEdgePoint (float k, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    const int n = getCappedCount();
    const auto r = radius.getVector();
    for (int i = 0; i < n; ++i)
    {
        // Corners are scaled by the half axes, so side lengths are in pixels like k. The modulo
        // joins the last corner to the first.
        const auto a = getSegmentPoint ((unsigned) i, (unsigned) n) * r;
        const auto b = getSegmentPoint ((unsigned) ((i + 1) % n), (unsigned) n) * r;
        const float len = glm::length (b - a);
        // Uses up k side by side. In a hexagon of radius 100 the sides are 100 long, so k = 250
        // leaves 50 on the third side, its middle.
        if (k <= len)
        {
            position = fromCenteredFrame (a + (len > 0.0f ? k / len : 0.0f) * (b - a));
            tangent = fromCenteredFrameDirection (len > 0.0f ? (b - a) / len : glm::vec2 (1.0f, 0.0f));
            normal = { tangent.y, -tangent.x };
            return true;
        }
        k -= len;
    }
    // Reached with no segments or with k beyond the outline; the output arguments are then left
    // untouched.
    return false;
}

float SegmentsRadialShape::computeEdgeLength()
{
    const int n = getCappedCount();
    const auto r = radius.getVector();
    float sum = 0.0f;
    // Measures the same sides as getEdgePoint, so its distances and this total agree.
    for (int i = 0; i < n; ++i)
        sum += glm::length ((getSegmentPoint ((unsigned) i, (unsigned) n) - getSegmentPoint ((unsigned) ((i + 1) % n), (unsigned) n)) * r);
    return sum;
}

//==============================================================================
void NSidesShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&NSidesShape::sides, "StrictlyPositiveInteger", "sides", { { "default", "6" }, { "minimum", "3" } });
}

NSidesShape::NSidesShape()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec2 NSidesShape::getSegmentPoint (unsigned index, unsigned count)
{
    // Corner 0 is at (0, 1) and the angle decreases from there: with a count of 4, corner 1 is at
    // (1, 0).
    const float t = 0.5f * pi - (float) index * twoPi / (float) count;
    return { std::cos (t), std::sin (t) };
}

//==============================================================================
void StarShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StarShape::innerRadius, "Percentage", "innerRadius", { { "default", "0.5" } });
    c.variable (&StarShape::points, "StrictlyPositiveInteger", "points", { { "default", "8" }, { "minimum", "3" } });
    c.variable (&StarShape::twist, "SignedPercentage", "twist");
}

StarShape::StarShape()
{
    qel::parentDeclaredMembers (*this);
}

glm::vec2 StarShape::getSegmentPoint (unsigned index, unsigned count)
{
    float t = 0.5f * pi - (float) index * twoPi / (float) count;
    // Even corners are the tips, at radius 1; odd ones lie between them at innerRadius.
    if ((index & 1u) == 0u)
        return { std::cos (t), std::sin (t) };
    // Twist is measured in steps between neighbouring corners. With a count of 16 a step is 22.5
    // degrees, so corner 1 sits at 67.5 degrees untwisted, and a twist of 1 brings it to 90, in
    // line with tip 0.
    t += (float) twist.getValue() * twoPi / (float) count;
    return (float) innerRadius.getValue() * glm::vec2 (std::cos (t), std::sin (t));
}

} // namespace vimor
