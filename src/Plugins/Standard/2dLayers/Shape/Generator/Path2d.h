// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace qel
{
class VariableDependenciesDeclarator;
}

namespace vimor
{
class BufferArrayGeometry;

/** The kind of the section that leaves a control point: "linear" 0, "quadratic" 1, "cubic" 2. */
class PathSectionType : public qel::Enumeration
{
    QEL_OBJECT (PathSectionType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        linear,
        quadratic,
        cubic
    };
    /** Adds the three values. */
    static void addValues (qel::EnumerationClass& cls);
    /** linear. */
    PathSectionType() : qel::Enumeration (staticMetaClass, linear) {}
};

/**
    A point of a Bézier path, with its two handles and the kind of the section that leaves it.
    A section from A (this point) to D (the next one) has the inner points B = A + positive and
    C = D + the next point's negative handle.
*/
class Path2dControlPoint : public qel::Object
{
    /** Declares position, interpolation and tangents. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Path2dControlPoint, qel::Object);
    /** At (0, 0), linear, handles zero and linked. */
    Path2dControlPoint();

    /** The point and the unit tangent (normal (tangent.y, -tangent.x)) at parameter t of the
        section towards next, both through matrix; false for an unknown section kind. */
    bool evaluateSection (const Path2dControlPoint& next, const glm::mat4& matrix, float t, glm::vec2& position, glm::vec2& tangent,
                          glm::vec2& normal) const;
    /** The box of the section towards next, in path coordinates, curve extrema included. */
    BoundingBox2d getSectionBounds (const Path2dControlPoint& next) const;
    /** Appends the section towards next to the open line strip of builder, without its first
        point (one vertex for a line, 256 for a curve); returns the number appended. */
    int appendSectionToGeometry (BufferArrayGeometry& builder, const Path2dControlPoint& next) const;

    /** The point, in canvas units. */
    Canvas2dPosition position;
    /** The kind of the section leaving this point. */
    PathSectionType interpolation;
    /** The handles, relative to the point. */
    Canvas2dTangent tangents;
};

/** What a tangent's owner tells about it: whether the section it shapes is curved. */
class Canvas2dTangentOwner
{
public:
    /** Nothing to release. */
    virtual ~Canvas2dTangentOwner() = default;
    /** Whether the section the handle shapes (leaving or reaching its point) is curved. */
    virtual bool isTangentActive (qel::Object* tangent, bool outgoing, qel::VariableDependenciesDeclarator& declarator) = 0;
    /** Whether that section is quadratic. */
    virtual bool isTangentQuadratic (qel::Object* tangent, bool outgoing) = 0;
};

/**
    An editable Bézier path in normalised canvas coordinates: control points in order, open or
    closed. The building operations keep each point's handles linked, as a user drawing the path
    would.

    @code
    path.addPoint ({ 0.1f, 0.1f });
    path.cubicTo ({ 0.3f, 0.0f }, { 0.5f, 0.2f }, { 0.5f, 0.5f });
    path.lineTo ({ 0.1f, 0.5f });
    path.close();
    @endcode
*/
class Path2d : public qel::Object, public Canvas2dTangentOwner
{
    /** Declares closed and points. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Path2d, qel::Object);
    /** Open, no point. */
    Path2d();

    /** Appends a linear point at position with zero handles; returns it. */
    Path2dControlPoint& addPoint (const glm::vec2& position);
    /** A straight section to position, handles at one third; nothing on an empty path. */
    void lineTo (const glm::vec2& position);
    /** A quadratic section to end through control; nothing on an empty path. */
    void quadraticTo (const glm::vec2& control, const glm::vec2& end);
    /** A cubic section to end; nothing on an empty path. */
    void cubicTo (const glm::vec2& control1, const glm::vec2& control2, const glm::vec2& end);
    /** Closes the path, merging a last point that repeats the first (within 1e-6). */
    void close();
    /** Replaces this path's content with other's (closed and every point). */
    void copyFrom (const Path2d& other);

    /** The number of points. */
    int getNumPoints() const noexcept { return points.size(); }
    /** Point index; no bounds check. */
    Path2dControlPoint& getPoint (int index) const noexcept { return *points.get (index); }
    /** Appends the polyline of the path to builder as one line strip (closed when the path is). */
    void appendToGeometry (BufferArrayGeometry& builder);

    bool isTangentActive (qel::Object* tangent, bool outgoing, qel::VariableDependenciesDeclarator& declarator) override;
    bool isTangentQuadratic (qel::Object* tangent, bool outgoing) override;

    /** Whether a last section returns from the last point to the first. */
    qel::Boolean closed;
    /** The control points. */
    qel::OwnedVector<Path2dControlPoint> points;

private:
    int findSectionOfTangent (qel::Object* tangent, bool outgoing, qel::VariableDependenciesDeclarator* declarator);
};

} // namespace vimor
