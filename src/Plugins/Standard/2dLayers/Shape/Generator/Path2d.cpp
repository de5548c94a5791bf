// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/Path2d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Builds, evaluates, bounds and tessellates Bézier paths whose sections are stored on their
// starting points. Section i runs from point i to point (i + 1) % n: it takes its kind from point
// i, its first inner point from that point's positive handle and its second from the next point's
// negative handle. The building operations therefore write to the last existing point before they
// append the new one. Evaluation, bounds and geometry rebuild the same control points a, b, c, d
// from this layout, so a change to the handle convention has to reach them together.
void PathSectionType::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("linear", linear);
    cls.addValue ("quadratic", quadratic);
    cls.addValue ("cubic", cubic);
}

//==============================================================================
void Path2dControlPoint::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Path2dControlPoint::position, "Canvas2dPosition", "position");
    c.variable (&Path2dControlPoint::interpolation, "PathSectionType", "interpolation");
    c.variable (&Path2dControlPoint::tangents, "Canvas2dTangent", "tangents");
}

Path2dControlPoint::Path2dControlPoint()
{
    qel::parentDeclaredMembers (*this);
}

namespace
{
// Divides by w, so a projective matrix works too. It takes points: a handle has to be added to its
// own point first, since an offset alone would pick up the matrix's translation.
glm::vec2 project (const glm::mat4& m, glm::vec2 p)
{
    const auto r = m * glm::vec4 (p, 0.0f, 1.0f);
    return glm::vec2 (r) / r.w;
}

glm::vec2 quadraticAt (glm::vec2 a, glm::vec2 b, glm::vec2 d, float t)
{
    const float u = 1.0f - t;
    return u * u * a + 2.0f * t * u * b + t * t * d;
}

glm::vec2 cubicAt (glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, float t)
{
    const float u = 1.0f - t;
    return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}
} // namespace

// Projects the control points first and then evaluates the curve between the projections.
// Path2dShape::placeShape measures its lengths in the same order, so positions and lengths
// describe the same curve even under a projective matrix.
bool Path2dControlPoint::evaluateSection (const Path2dControlPoint& next, const glm::mat4& matrix, float t, glm::vec2& outPosition, glm::vec2& tangent,
                                          glm::vec2& normal) const
{
    const auto p0 = position.getVector();
    const auto p3 = next.position.getVector();
    const auto a = project (matrix, p0);
    const auto b = project (matrix, p0 + tangents.positive.getVector());
    const auto c = project (matrix, p3 + next.tangents.negative.getVector());
    const auto d = project (matrix, p3);
    glm::vec2 direction;
    switch (interpolation.getValue())
    {
        case PathSectionType::linear:
            outPosition = a + t * (d - a);
            direction = d - a;
            break;
        case PathSectionType::quadratic:
            // Written in powers of t so that the next line is its plain derivative. With a = 0, b
            // = 1 and d = 0 on one axis, the position is 2t - 2t², which gives 0.5 at t = 0.5, and
            // the slope there is 0.
            outPosition = a + t * (2.0f * (b - a)) + t * t * (a - 2.0f * b + d);
            direction = 2.0f * (b - a) + 2.0f * t * (a - 2.0f * b + d);
            break;
        case PathSectionType::cubic:
            outPosition = a + t * (3.0f * (b - a)) + t * t * (3.0f * (a - 2.0f * b + c)) + t * t * t * (d - a + 3.0f * b - 3.0f * c);
            direction = 3.0f * (b - a) + 2.0f * t * (3.0f * (a - 2.0f * b + c)) + 3.0f * t * t * (d - a + 3.0f * b - 3.0f * c);
            break;
        default:
            return false;
    }
    const float length = glm::length (direction);
    // The derivative vanishes where points coincide, for instance at t = 0 of a cubic with a zero
    // outgoing handle. The fixed direction (1, 0) then avoids a division by zero, and the result
    // is still true.
    tangent = length > 0.0f ? direction / length : glm::vec2 (1.0f, 0.0f);
    // A quarter turn of the tangent: (1, 0) gives (0, -1).
    normal = { tangent.y, -tangent.x };
    return true;
}

// Works on the stored coordinates, before any matrix. A section of unknown kind gives the box of
// its starting point alone.
BoundingBox2d Path2dControlPoint::getSectionBounds (const Path2dControlPoint& next) const
{
    const auto a = position.getVector();
    const auto d = next.position.getVector();
    const auto b = a + tangents.positive.getVector();
    const auto c = d + next.tangents.negative.getVector();
    BoundingBox2d box;
    box.extend (a);
    const int kind = interpolation.getValue();
    if (kind == PathSectionType::linear)
        box.extend (d);
    else if (kind == PathSectionType::quadratic)
    {
        box.extend (d);
        // A quadratic stays inside the triangle a, b, d. If b lies in the box of the two ends, the
        // curve cannot leave that box and the extrema need no computing.
        if (b.x < box.min.x || b.x > box.max.x || b.y < box.min.y || b.y > box.max.y)
        {
            const auto extremum = [] (float p0, float p1, float p2) {
                // The root of the derivative on one axis. For 0, 1, 0 it is (0 - 1) / (0 - 2 + 0)
                // = 0.5, where the curve reaches 0.5.
                const float t = (p0 - p1) / (p0 - 2.0f * p1 + p2);
                // Three equal coordinates give 0 / 0, hence the NaN test. A root outside the
                // section is clamped to an end, which is already in the box, so it adds nothing.
                return std::isnan (t) ? 0.0f : std::clamp (t, 0.0f, 1.0f);
            };
            const float tx = extremum (a.x, b.x, d.x);
            const float ty = extremum (a.y, b.y, d.y);
            // The two coordinates may come from different values of t, so this point need not lie
            // on the curve. Each coordinate is still reached by it, which is all the box needs.
            box.extend (glm::vec2 (quadraticAt (a, b, d, tx).x, quadraticAt (a, b, d, ty).y));
        }
    }
    else if (kind == PathSectionType::cubic)
    {
        box.extend (d);
        // Unlike the quadratic case, an axis can turn twice here, so the axes are handled
        // separately and widen their own side of the box.
        for (int axis = 0; axis < 2; ++axis)
        {
            const float l = a[axis] - 2.0f * b[axis] + c[axis];
            const float o = 3.0f * b[axis] - a[axis] - 3.0f * c[axis] + d[axis];
            const float disc = l * l - (b[axis] - a[axis]) * o;
            // Without two distinct roots the coordinate does not reverse along the curve, and the
            // two ends already bound it.
            if (disc <= 0.0f)
                continue;
            const float root = std::sqrt (disc);
            for (float t : { (-l - root) / o, (root - l) / o })
                if (t > 0.0f && t < 1.0f)
                {
                    const float v = cubicAt (a, b, c, d, t)[axis];
                    box.min[axis] = std::min (box.min[axis], v);
                    box.max[axis] = std::max (box.max[axis], v);
                }
        }
    }
    return box;
}

int Path2dControlPoint::appendSectionToGeometry (BufferArrayGeometry& builder, const Path2dControlPoint& next) const
{
    const glm::vec3 normal (0.0f, 0.0f, -1.0f);
    const auto a = position.getVector();
    const auto d = next.position.getVector();
    const auto b = a + tangents.positive.getVector();
    const auto c = d + next.tangents.negative.getVector();
    const int kind = interpolation.getValue();
    if (kind == PathSectionType::linear)
    {
        builder.addVertex (glm::vec3 (d, 0.0f), normal, { 1.0f, 0.0f });
        return 1;
    }
    if (kind != PathSectionType::quadratic && kind != PathSectionType::cubic)
        return 0;
    for (int i = 1; i <= 256; ++i)
    {
        // The step is 1/256, exact in binary, so the last t is exactly 1 and the curve ends on d,
        // where the next section starts.
        const float t = (float) i * 0.00390625f;
        const auto p = kind == PathSectionType::quadratic ? quadraticAt (a, b, d, t) : cubicAt (a, b, c, d, t);
        builder.addVertex (glm::vec3 (p, 0.0f), normal, { t, 0.0f });
    }
    return 256;
}

//==============================================================================
void Path2d::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Path2d::closed, "Boolean", "closed");
    c.variable (&Path2d::points, "OwnedVector(Path2dControlPoint)", "points", { { "propagateChildrenChanges", "True" }, { "oftenAnimated", "True" } });
}

Path2d::Path2d()
{
    qel::parentDeclaredMembers (*this);
}

// The returned point is the one the vector now holds, so callers can go on to set its incoming
// handle. It stays linear until a later section is drawn from it.
Path2dControlPoint& Path2d::addPoint (const glm::vec2& at)
{
    auto* point = static_cast<Path2dControlPoint*> (qel::classOf<Path2dControlPoint>()->createObject (nullptr));
    point->position.setVector (at, false);
    points.append (point, true);
    return *point;
}

void Path2d::lineTo (const glm::vec2& at)
{
    if (points.size() == 0)
        return;
    auto& last = getPoint (points.size() - 1);
    // Handles at thirds describe the same straight line as a cubic: from (0, 0) to (0.3, 0) they
    // are (0.1, 0) and (-0.1, 0). Turning the section into a curve later thus starts from usable
    // handles.
    const auto handle = (at - last.position.getVector()) / 3.0f;
    last.interpolation.setValue (PathSectionType::linear);
    last.tangents.positive.setVector (handle);
    addPoint (at).tangents.negative.setVector (-handle);
}

void Path2d::quadraticTo (const glm::vec2& control, const glm::vec2& end)
{
    if (points.size() == 0)
        return;
    auto& last = getPoint (points.size() - 1);
    last.interpolation.setValue (PathSectionType::quadratic);
    // Both handles aim at the one control point, each measured from its own end. Evaluation reads
    // this outgoing one; the incoming one keeps the stored data consistent.
    last.tangents.positive.setVector (control - last.position.getVector());
    addPoint (end).tangents.negative.setVector (control - end);
}

void Path2d::cubicTo (const glm::vec2& control1, const glm::vec2& control2, const glm::vec2& end)
{
    if (points.size() == 0)
        return;
    auto& last = getPoint (points.size() - 1);
    last.interpolation.setValue (PathSectionType::cubic);
    last.tangents.positive.setVector (control1 - last.position.getVector());
    addPoint (end).tangents.negative.setVector (control2 - end);
}

void Path2d::close()
{
    const int n = points.size();
    if (n > 1)
    {
        auto& first = getPoint (0);
        auto& last = getPoint (n - 1);
        if (glm::length (last.position.getVector() - first.position.getVector()) <= 1e-6f)
        {
            // The merged point's incoming handle shapes the section that now arrives at point 0,
            // so it has to move before the point is removed. Four points whose last repeats the
            // first become three points and three sections.
            first.tangents.negative.setVector (last.tangents.negative.getVector());
            points.removeLast (true);
        }
    }
    closed.setValue (true);
}

void Path2d::copyFrom (const Path2d& other)
{
    if (&other == this)
        return;
    other.closed.copyTo (closed);
    other.points.copyTo (points);
}

void Path2d::appendToGeometry (BufferArrayGeometry& builder)
{
    const int n = points.size();
    if (n == 0)
        return;
    // A single open point has no section and yields one vertex; a single closed point has one
    // section that returns to itself.
    const int sections = closed.getValue() ? n : n - 1;
    const auto first = getPoint (0).position.getVector();
    const auto base = builder.addVertex (glm::vec3 (first, 0.0f), { 0.0f, 0.0f, -1.0f }, { 0.0f, 0.0f });
    // Starts at 1 for the vertex just added, because sections leave out their first point. An open
    // path of one line and one cubic gives 1 + 1 + 256 = 258. The indices below rely on these
    // vertices being consecutive from base.
    std::uint32_t count = 1;
    for (int i = 0; i < sections; ++i)
        count += (std::uint32_t) getPoint (i).appendSectionToGeometry (builder, getPoint ((i + 1) % n));
    builder.beginLineStrip (getFriendlyName(), (std::uint32_t) sections * 256u);
    for (std::uint32_t i = 0; i < count; ++i)
        builder.addIndex (base + i);
    if (closed.getValue())
        builder.endClosedLineStrip();
    else
        builder.endLineStrip();
}

int Path2d::findSectionOfTangent (qel::Object* tangent, bool outgoing, qel::VariableDependenciesDeclarator* declarator)
{
    Path2dControlPoint* point = nullptr;
    // The handle may be nested inside the point's tangents object, so the search climbs the
    // parents until it meets a control point.
    for (auto* o = tangent != nullptr ? tangent->getParent() : nullptr; o != nullptr && point == nullptr; o = o->getParent())
        point = dynamic_cast<Path2dControlPoint*> (o);
    const int index = point != nullptr ? points.indexOf (point) : -1;
    if (index < 0)
        return -1;
    if (outgoing)
        return index;
    // An incoming handle shapes the section that leaves the previous point.
    if (index > 0)
        return index - 1;
    // For point 0 the answer hinges on closed, so that dependency is declared whichever way the
    // flag stands. With four points, its incoming handle belongs to section 3 if the path is
    // closed and to none if it is open.
    if (declarator != nullptr)
        declarator->declareDependency (&closed);
    return closed.getValue() ? points.size() - 1 : -1;
}

bool Path2d::isTangentActive (qel::Object* tangent, bool outgoing, qel::VariableDependenciesDeclarator& declarator)
{
    const int section = findSectionOfTangent (tangent, outgoing, &declarator);
    if (section < 0)
        return false;
    auto& point = getPoint (section);
    // Declared before the kind is read, so a switch between line and curve can update whatever
    // depends on the handle being active.
    declarator.declareDependency (&point.interpolation);
    return point.interpolation.getValue() != PathSectionType::linear;
}

bool Path2d::isTangentQuadratic (qel::Object* tangent, bool outgoing)
{
    const int section = findSectionOfTangent (tangent, outgoing, nullptr);
    return section >= 0 && getPoint (section).interpolation.getValue() == PathSectionType::quadratic;
}

} // namespace vimor
