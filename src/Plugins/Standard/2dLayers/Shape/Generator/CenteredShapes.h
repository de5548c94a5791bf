// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Shape/Generator/PathShape.h"

#include <cstdint>

namespace vimor
{
/**
    An outline drawn around a centre: defined in a local frame where it fills [-1, 1] x [-1, 1],
    brought to normalised canvas coordinates by the local matrix (from the generator's ellipse)
    and to pixels by the placement. The shader evaluates it analytically in a centred frame in
    pixels; under a skewed or projective placement it turns into its Bézier path instead.
*/
class CenteredShape : public Shape
{
    /** Declares radius, bringToCenterMatrix and pathShape. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CenteredShape, Shape);
    /** Identity matrices, radius (0, 0), no path shape. */
    CenteredShape();

    /** The box of the local square's corners through the local matrix. */
    BoundingBox2d getBoundingBox() override;
    /** The combined matrix, radius, centring matrix, analytic or path evaluation, then the base. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** 0. */
    float computeEdgeLength() override;

    /** Local frame to normalised canvas coordinates. */
    void setLocalMatrix (const glm::mat4& matrix) noexcept { localMatrix = matrix; }
    /** The local matrix. */
    const glm::mat4& getLocalMatrix() const noexcept { return localMatrix; }
    /** Local frame to pixels, from the last placement. */
    const glm::mat4& getLocalToPixelMatrix() const noexcept { return localToPixel; }
    /** Whether the last placement chose the path evaluation. */
    bool usesPath() { return pathShape.get() == &embeddedPathShape; }

    /** Half axes in pixels. */
    graphics::Vector2d radius;
    /** Pixels to the centred frame. */
    graphics::Matrix4d bringToCenterMatrix;
    /** The empty shape (analytic evaluation) or the path shape. */
    qel::WeakPointer<Shape> pathShape;

protected:
    /** A local point in normalised canvas coordinates. */
    glm::vec2 toCanvas (glm::vec2 local) const;
    /** A local direction in normalised canvas coordinates. */
    glm::vec2 toCanvasDirection (glm::vec2 local) const;
    /** A centred point in pixels. */
    glm::vec2 fromCenteredFrame (glm::vec2 centred);
    /** A centred direction in pixels. */
    glm::vec2 fromCenteredFrameDirection (glm::vec2 centred);

private:
    glm::mat4 localMatrix { 1.0f };
    glm::mat4 localToPixel { 1.0f };
    EmptyShape embeddedEmpty;
    Path2d embeddedPath;
    Path2dShape embeddedPathShape;
};

/** Circles and ellipses. A placement that changes the half axes rebuilds the 1024-entry
    arc-length table the shader reads edge positions from. */
class CircleShape : public CenteredShape
{
    /** Declares arcLengths, elliptic and center. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CircleShape, CenteredShape);
    /** An empty table. */
    CircleShape();

    bool isClosed() override { return true; }
    /** The box of eight points of the unit circle. */
    BoundingBox2d getBoundingBox() override;
    /** Four cubic arcs, closed, from local (0, 1) towards (1, 0). */
    void appendToPath (Path2d& path) override;
    /** The centred placement, the centre, then the arc table. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** From the arc table. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** Ramanujan's perimeter. */
    float computeEdgeLength() override;

    /** The cumulated outline length at each 1/1024 of a turn from the top. */
    qel::Float32Buffer arcLengths;
    /** Whether the placed half axes differ by 1e-3 pixel or more (the ellipse evaluation). */
    qel::Boolean elliptic { false };
    /** The placed centre in pixels: a circle's distance needs it alone. */
    graphics::Vector2d center;

private:
    // What the table was last built for: the half axes, and the table's change count after the
    // build (an edit of the table from elsewhere rebuilds it).
    glm::vec2 arcTableHalfAxes { -1.0f };
    std::uint64_t arcTableChanges = 0;
};

/** Rectangles, the outline running clockwise from the top-left corner. */
class RectangleShape : public CenteredShape
{
    QEL_OBJECT (RectangleShape, CenteredShape)

public:
    bool isClosed() override { return true; }
    /** Four lines, closed. */
    void appendToPath (Path2d& path) override;
    /** By sides. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** 4 (radius.x + radius.y). */
    float computeEdgeLength() override;
};

/** A closed polygon of vertices computed around the centre. The CPU counts at most 3600. */
class SegmentsRadialShape : public CenteredShape
{
    QEL_OBJECT (SegmentsRadialShape, CenteredShape)

public:
    /** The number of vertices. */
    virtual int getNumSegments() = 0;
    /** Vertex index of a polygon of count vertices, in the local frame. */
    virtual glm::vec2 getSegmentPoint (unsigned index, unsigned count) = 0;

    bool isClosed() override { return true; }
    /** The vertices' box; the unit box without vertices. */
    BoundingBox2d getBoundingBox() override;
    /** The polygon, closed. */
    void appendToPath (Path2d& path) override;
    /** By segments; false beyond the outline. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The sum of the segments' lengths in pixels. */
    float computeEdgeLength() override;

protected:
    /** min (getNumSegments, 3600). */
    int getCappedCount();
};

/** A regular polygon, vertex 0 at the top. */
class NSidesShape : public SegmentsRadialShape
{
    /** Declares sides. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NSidesShape, SegmentsRadialShape);
    /** Six sides. */
    NSidesShape();

    int getNumSegments() override { return sides.getValue(); }
    glm::vec2 getSegmentPoint (unsigned index, unsigned count) override;

    /** The number of sides. */
    qel::StrictlyPositiveInteger sides { 6 };
};

/** A star: outer vertices on the unit circle, inner ones at innerRadius, turned by twist. */
class StarShape : public SegmentsRadialShape
{
    /** Declares innerRadius, points and twist. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StarShape, SegmentsRadialShape);
    /** Eight points, inner radius 0.5, no twist. */
    StarShape();

    int getNumSegments() override { return 2 * points.getValue(); }
    glm::vec2 getSegmentPoint (unsigned index, unsigned count) override;

    /** Inner vertices' radius, as a fraction of the outer one. */
    qel::Percentage innerRadius { 0.5 };
    /** The number of outer vertices. */
    qel::StrictlyPositiveInteger points { 8 };
    /** The inner vertices' turn, in sections. */
    qel::SignedPercentage twist;
};

} // namespace vimor
