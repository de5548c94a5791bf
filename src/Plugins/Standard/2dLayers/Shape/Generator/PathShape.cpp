// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"

#include <glm/geometric.hpp>

namespace vimor
{
namespace
{
/** The polyline length of a Bézier curve of 512 chords, summed in float. */
template <class Curve>
float measureCurve (glm::vec2 start, Curve&& curve)
{
    // The curve must begin at start, otherwise the first chord measures a gap. Chords cut corners,
    // so the sum approaches the true length from below, apart from rounding.
    float sum = 0.0f;
    auto previous = start;
    for (int k = 1; k <= 512; ++k)
    {
        const auto p = curve ((float) k / 512.0f);
        sum += glm::length (p - previous);
        previous = p;
    }
    return sum;
}
} // namespace

void Path2dShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Path2dShape::pointAndLengths, "Vector3Buffer", "pointAndLengths");
    c.variable (&Path2dShape::tangents, "Vector4Buffer", "tangents");
    c.variable (&Path2dShape::sectionTypes, "UInt32Buffer", "sectionTypes");
    c.variable (&Path2dShape::onlyLines, "Boolean", "onlyLines");
    c.variable (&Path2dShape::closed, "Boolean", "closed");
}

Path2dShape::Path2dShape()
{
    qel::parentDeclaredMembers (*this);
    path.setParent (this);
}

// Takes over what does not depend on the placement: the closed flag and the section kinds. Lengths
// and handles are left to placeShape, which reads the path again. A null path leaves an empty,
// open shape that counts as made of lines.
void Path2dShape::setPath (Path2d* newPath)
{
    path.set (newPath, false);
    const int n = newPath != nullptr ? newPath->getNumPoints() : 0;
    closed.setValue (newPath != nullptr && newPath->closed.getValue());
    sectionTypes.resize ((std::uint64_t) n, false);
    bool lines = true;
    if (n > 0)
    {
        auto* types = static_cast<unsigned int*> (sectionTypes.lockForWriting());
        for (int i = 0; i < n; ++i)
        {
            types[i] = (unsigned int) newPath->getPoint (i).interpolation.getValue();
            lines = lines && types[i] == PathSectionType::linear;
        }
        sectionTypes.unlockForWriting (types);
    }
    sectionTypes.changed();
    onlyLines.setValue (lines);
}

bool Path2dShape::isClosed()
{
    return closed.getValue();
}

BoundingBox2d Path2dShape::getBoundingBox()
{
    BoundingBox2d box;
    auto* p = path.get();
    if (p == nullptr)
        return box;
    // An open path of one point has no section, so its box stays as constructed. With no points
    // the loop does not run and % n is not reached.
    const int n = p->getNumPoints();
    const int sections = p->closed.getValue() ? n : n - 1;
    for (int i = 0; i < sections; ++i)
        box.extendWithBox (p->getPoint (i).getSectionBounds (p->getPoint ((i + 1) % n)));
    return box;
}

void Path2dShape::appendToPath (Path2d& target)
{
    // copyFrom replaces the target's content, closed flag included.
    if (auto* p = path.get(); p != nullptr && p != &target)
        target.copyFrom (*p);
}

// Fills one entry per point, in the placed frame: the projected point with the outline length up
// to the end of the section leaving it, and both handles as offsets from that point. getEdgePoint
// and computeEdgeLength read these lengths, so they need a placement first.
void Path2dShape::placeShape (const glm::mat4& matrix, const glm::vec2& resolution)
{
    auto* p = path.get();
    const int n = p != nullptr ? p->getNumPoints() : 0;
    pointAndLengths.resize ((std::uint64_t) n, false);
    tangents.resize ((std::uint64_t) n, false);
    if (n > 0)
    {
        auto* entries = static_cast<glm::vec3*> (pointAndLengths.lockForWriting());
        auto* handles = static_cast<glm::vec4*> (tangents.lockForWriting());
        float s = 0.0f;
        for (int i = 0; i < n; ++i)
        {
            const auto& point = p->getPoint (i);
            // The last point is paired with point 0 even on an open path, so its entry then
            // includes a closing stretch that is not drawn. computeEdgeLength allows for this.
            const auto& next = p->getPoint ((i + 1) % n);
            const auto position = point.position.getVector();
            const auto a = projectPoint2d (matrix, position);
            const auto d = projectPoint2d (matrix, next.position.getVector());
            const auto b = projectPoint2d (matrix, position + point.tangents.positive.getVector());
            const auto c = projectPoint2d (matrix, next.position.getVector() + next.tangents.negative.getVector());
            float length = 0.0f;
            switch (point.interpolation.getValue())
            {
                case PathSectionType::linear: length = glm::length (d - a); break;
                case PathSectionType::quadratic:
                    length = measureCurve (a, [&] (float t) { return (1.0f - t) * (1.0f - t) * a + 2.0f * t * (1.0f - t) * b + t * t * d; });
                    break;
                case PathSectionType::cubic:
                    length = measureCurve (a,
                                           [&] (float t) {
                                               const float u = 1.0f - t;
                                               return u * u * u * a + 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
                                           });
                    break;
                default: break;
            }
            // Added before the entry is stored, so z is the length at the section's end: sections
            // of 10 and 20 pixels store 10 and 30.
            s += length;
            entries[i] = glm::vec3 (a, s);
            // The handle's tip is projected as a point and the projected point subtracted, which
            // removes the translation and respects perspective.
            const auto negative = projectPoint2d (matrix, position + point.tangents.negative.getVector()) - a;
            handles[i] = glm::vec4 (negative, b - a);
        }
        pointAndLengths.unlockForWriting (entries);
        tangents.unlockForWriting (handles);
    }
    pointAndLengths.changed();
    tangents.changed();
    Shape::placeShape (matrix, resolution);
}

// Walks the sections, taking each length off k until the rest falls inside one. With stored
// lengths 10 and 30, k = 15 leaves 5 in the second section, which is evaluated at t = 5 / 20 =
// 0.25. The share of the length serves directly as the Bézier parameter.
bool Path2dShape::getEdgePoint (float k, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal)
{
    auto* p = path.get();
    const int n = (int) pointAndLengths.getNumElements();
    // A differing count means the path gained or lost points since the last placement, so the
    // stored lengths no longer match its sections.
    if (p == nullptr || n == 0 || p->getNumPoints() != n)
        return false;
    const auto* entries = pointAndLengths.getElements();
    const auto matrix = placement.getMatrix();
    float previous = 0.0f;
    for (int i = 0; i < n; ++i)
    {
        const float len = entries[i].z - previous;
        previous = entries[i].z;
        // The tolerance absorbs rounding at a section's end, and min then keeps t at 1 or below. A
        // section of zero length is evaluated at its start instead of dividing by zero.
        if (k <= len + 1e-6f)
            return p->getPoint (i).evaluateSection (p->getPoint ((i + 1) % n), matrix, len > 0.0f ? std::min (1.0f, k / len) : 0.0f, position, tangent, normal);
        k -= len;
    }
    return false;
}

float Path2dShape::computeEdgeLength()
{
    const auto n = (int) pointAndLengths.getNumElements();
    const auto* entries = pointAndLengths.getElements();
    // For a triangle with sides 3, 4 and 5 the entries hold 3, 7 and 12. Closed, the length is the
    // last entry, 12; open, it is the one before, 7, without the side back to point 0. An open
    // path of fewer than two points has length 0.
    if (closed.getValue())
        return n > 0 ? entries[n - 1].z : 0.0f;
    return n >= 2 ? entries[n - 2].z : 0.0f;
}

//==============================================================================
void PathShapeGenerator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PathShapeGenerator::path, "Path2d", "path");
}

PathShapeGenerator::PathShapeGenerator()
{
    qel::parentDeclaredMembers (*this);
}

// Hands the path over again on each call, so the shape's kinds and closed flag follow edits. The
// result is null if the base class supplies no Path2dShape.
Shape* PathShapeGenerator::getUpdatedShape()
{
    auto* shape = dynamic_cast<Path2dShape*> (ShaderBasedShapeGenerator::getUpdatedShape());
    if (shape != nullptr)
        shape->setPath (&path);
    return shape;
}

juce::String PathShapeGenerator::getDefaultLabel() const
{
    const int n = path.getNumPoints();
    if (n == 0)
        return "Empty Bezier";
    // One curved point is enough to fall back to the base label, so the names below describe
    // straight outlines. Three linear points read "Triangle" when closed and "Polyline" when open.
    for (int i = 0; i < n; ++i)
        if (path.getPoint (i).interpolation.getValue() != PathSectionType::linear)
            return ShaderBasedShapeGenerator::getDefaultLabel();
    if (n == 1)
        return "Point";
    if (n == 2)
        return "Line";
    if (! path.closed.getValue())
        return "Polyline";
    return n == 3 ? "Triangle" : n == 4 ? "Quadrilateral"
                                        : "Polygon";
}

bool PathShapeGenerator::checkValidity (qel::SuccessStatus& result)
{
    if (path.getNumPoints() > 0)
        return ShaderBasedShapeGenerator::checkValidity (result);
    // An empty path is reported as a warning, and the base checks are skipped.
    result.setWarning ("No points: select \"edit on\" and create with ctrl+click");
    return false;
}

std::int64_t PathShapeGenerator::computeContentVersion()
{
    auto version = ShaderBasedShapeGenerator::computeContentVersion();
    // Adds the points' own change counts, so an edit that raises a point's count also alters the
    // version, even though the list of points stays the same.
    for (int i = 0; i < path.getNumPoints(); ++i)
        version += (std::int64_t) path.getPoint (i).getNumChanges();
    return version;
}

void PathShapeGenerator::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (&path.points);
    declarator.declareDependency (&path.closed);
    ShaderBasedShapeGenerator::declareVariableDependencies (declarator);
}

ShapeGenerator* PathShapeGenerator::createPathGenerator()
{
    // The generator already holds a path, so the caller receives this very object and not a copy.
    return this;
}

void PathShapeGenerator::appendToGeometry (BufferArrayGeometry& builder)
{
    path.appendToGeometry (builder);
}

void PathShapeGenerator::convertFrom (const qel::Object& source)
{
    auto* other = dynamic_cast<const AtomicShapeGenerator*> (&source);
    // Another path generator, or a source that is not an atomic shape, goes through the base
    // conversion. Other atomic shapes are redrawn as a path below.
    if (other == nullptr || dynamic_cast<const PathShapeGenerator*> (&source) != nullptr)
        return ShaderBasedShapeGenerator::convertFrom (source);
    auto* temporary = static_cast<Path2d*> (qel::classOf<Path2d>()->createObject (nullptr));
    // Holds the temporary path through the drawing and the copy; the matching release comes once
    // its content is in path.
    temporary->addReference();
    // The cast drops const because the source draws its own outline into the temporary path.
    const_cast<AtomicShapeGenerator*> (other)->appendShapeToPath (*temporary);
    path.copyFrom (*temporary);
    temporary->releaseReference();
    other->copyGeneratorSettingsTo (*this);
}

} // namespace vimor
