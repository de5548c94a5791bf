// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SdfJoinOptions.h"
#include "Libraries/VimorSDK/Type/BoundingBox.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace vimor
{
class Path2d;
class ShapeList;

/**
    A 2D outline, described on the CPU (placement, local box, outline length, edge points, Bézier
    path) and in its class's shader, whose computeDistanceFunction gives the signed distance in
    target pixels (positive outside) and the position along the outline of the nearest edge point.
    The shader reads the declared properties of the same names; a property pointing at another
    shape becomes a nested Shape member, so a tree of shapes composes one shader.

    @code
    shape.placeShape (glm::scale (glm::mat4 (1.0f), { 1920.0f, 1080.0f, 1.0f }), { 1920.0f, 1080.0f });
    float length = (float) shape.edgeLength.getValue();
    @endcode
*/
class Shape : public qel::Object
{
    /** Declares placement and edgeLength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Shape, qel::Object);
    /** The identity placement, no length. */
    Shape();

    //==============================================================================
    // Shape operations, in slot order
    /** Whether the outline is closed. */
    virtual bool isClosed() = 0;
    /** The extent in local space, before the placement; the unit square here. */
    virtual BoundingBox2d getBoundingBox();
    /** Appends the outline to a Bézier path. */
    virtual void appendToPath (Path2d& path) = 0;
    /** Places the shape on a target of resolution pixels: placement = matrix and edgeLength =
        computeEdgeLength, both notified. */
    virtual void placeShape (const glm::mat4& matrix, const glm::vec2& resolution);
    /** The outline point at edgePosition pixels, with the unit tangent and the normal
        (tangent.y, -tangent.x); false when the shape gives no point there. */
    virtual bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) = 0;
    /** The outline length in pixels for the current placement; 0 here. */
    virtual float computeEdgeLength();

    //==============================================================================
    /** Sets placement and edgeLength, notified, as the default placeShape does. */
    void setPlacementAndLength (const glm::mat4& matrix, float length);

    /** The placement of the last placeShape: local space to target pixels. */
    graphics::Matrix4d placement;
    /** The outline length of the last placeShape, in pixels. */
    qel::PositivePixels edgeLength;
};

/** No outline: distance 1e9 everywhere, no length, an empty box. */
class EmptyShape : public Shape
{
    QEL_OBJECT (EmptyShape, Shape)

public:
    /** False. */
    bool isClosed() override;
    /** The empty box. */
    BoundingBox2d getBoundingBox() override;
    /** Nothing. */
    void appendToPath (Path2d& path) override;
    /** Zeroes the outputs; false. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
};

/** A shape standing for another one: every operation goes to shape; an unset or dead pointer
    gives the neutral answers (not closed, empty box, no path, no point, length 0). */
class DecoratorShape : public Shape
{
    /** Declares shape. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DecoratorShape, Shape);
    /** No decorated shape. */
    DecoratorShape();

    /** The decorated shape's. */
    bool isClosed() override;
    /** The decorated shape's. */
    BoundingBox2d getBoundingBox() override;
    /** The decorated shape's. */
    void appendToPath (Path2d& path) override;
    /** Places the decorated shape with the same arguments, then itself. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** The decorated shape's. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The decorated shape's edgeLength. */
    float computeEdgeLength() override;

    /** The decorated shape; not owned. */
    qel::WeakPointer<Shape> shape;
};

/** A decorated shape under an extra transform from its local space to this shape's. */
class PlacedShape : public DecoratorShape
{
    /** Declares transform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlacedShape, DecoratorShape);
    /** The identity transform. */
    PlacedShape();

    /** The decorated box through transform; the empty box without one. */
    BoundingBox2d getBoundingBox() override;
    /** Places the decorated shape with matrix × transform, then itself with its length. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;

    /** Decorated local space to this shape's local space. */
    graphics::Matrix4d transform;
};

/** The hard union of the selected shapes, which keep their own placements; edge positions run
    over the members' outlines in selection order. */
class UnionShape : public Shape
{
    /** Declares shapes. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UnionShape, Shape);
    /** No member. */
    UnionShape();

    /** Whether a member is closed. */
    bool isClosed() override;
    /** The members' boxes through their placements, in the union's local space. */
    BoundingBox2d getBoundingBox() override;
    /** Each member's outline in order. */
    void appendToPath (Path2d& path) override;
    /** Places only the union itself; the members keep their placements. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** The member whose edgeLength is strictly beyond what remains of edgePosition. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The float sum of the members' edgeLength. */
    float computeEdgeLength() override;

    /** Selects every shape of the list as enumerated at resolution (notified once) and places
        the union at scale (resolution), the frame the members were placed in; returns this. */
    UnionShape& setShapes (ShapeList& list, const glm::vec2& resolution);
    /** The list's only shape when it holds exactly one, else this union of the list. */
    Shape* getShapeOfList (ShapeList& list, const glm::vec2& resolution);

    /** The united shapes; not owned. */
    qel::Selection<Shape> shapes;
};

/** One shape merged into another by the options' merger and joiner. */
class MergedShape : public Shape
{
    /** Declares existingShape, existingShapePlacement, addedShape, addedShapePlacement and options. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MergedShape, Shape);
    /** No shapes, identity placements, margin (0, 0). */
    MergedShape();

    /** Whether either shape is closed. */
    bool isClosed() override;
    /** Both shapes' boxes through their placements, grown by the margin. */
    BoundingBox2d getBoundingBox() override;
    /** The existing shape's outline, then the added shape's. */
    void appendToPath (Path2d& path) override;
    /** Places both shapes under matrix, sets the margin to half the joiner radius, then itself. */
    void placeShape (const glm::mat4& matrix, const glm::vec2& resolution) override;
    /** The existing shape while its edgeLength reaches edgePosition, then the added one. */
    bool getEdgePoint (float edgePosition, glm::vec2& position, glm::vec2& tangent, glm::vec2& normal) override;
    /** The sum of both shapes' edgeLength. */
    float computeEdgeLength() override;

    /** Points at both shapes with their pixel placements brought back to normalised space. */
    void setShapes (Shape& existing, Shape& added, const glm::vec2& resolution);
    /** The margin of the box in local units, from the last placeShape. */
    glm::vec2 getMargin() const noexcept { return margin; }

    /** The shape merged into. */
    qel::WeakPointer<Shape> existingShape;
    /** Its placement in this shape's local space. */
    graphics::Matrix4d existingShapePlacement;
    /** The shape merged in. */
    qel::WeakPointer<Shape> addedShape;
    /** Its placement in this shape's local space. */
    graphics::Matrix4d addedShapePlacement;
    /** Merger, opacity and joiner. */
    SdfMergeOptions options;

private:
    glm::vec2 margin { 0.0f };
};

/** The empty box extended by box through matrix. */
BoundingBox2d transformBox (const glm::mat4& matrix, const BoundingBox2d& box);

} // namespace vimor
