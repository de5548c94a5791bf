// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Plugins/Standard/2dLayers/Placement/Canvas2dTangent.h"
#include "Plugins/Standard/2dLayers/Placement/ObjectGrid2dVector.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

namespace vimor
{
/**
    The shared base of the placements that deform the content by a grid of control points in
    target space: a precision sets the grid to (precision.x + 1) × (precision.y + 1) points, and
    the grid is rebuilt on the surface of the previous transform when the precision changes. It
    has no meta-class of its own; each kind declares precision and controlPoints.
*/
class PatchGridBased2dPlacement : public Placement2d
{
    QEL_OBJECT (PatchGridBased2dPlacement, Placement2d)

public:
    /** Puts a control point at its regular grid place p (c, r) = (c / (columns − 1), r / (rows − 1)),
        carried through transform when one is given. */
    virtual void resetControlPoint (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, Transform2d* transform) = 0;
    /** Puts a control point at its regular grid place carried through matrix. */
    virtual void setControlPointFromMatrix (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, const glm::mat3& matrix) = 0;
    /** Sets destination to source moved by matrix, snapped to the target's pixels when asked. */
    virtual void transformControlPoint (qel::Object& destination, const qel::Object& source, const glm::mat3& matrix, bool snapToPixels) = 0;

    /** updateControlPointGrid, then the upload into the transform. */
    void updateTransform (Transform2d& transform) override;
    /** A columns × rows grid, each point at its regular place through the matrix. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** Takes the source's precision and its points moved through homogeneous. */
    void transformControlPoints (PatchGridBased2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels);

    /** The grid dimensions follow the precision. */
    void copyTo (qel::Object& target) const override;
    /** Loaded points keep their place: the grid dimensions follow the precision. */
    bool load (qel::ObjectImporter& importer) override;
    /** The placement's version plus the changes of every control point. */
    std::int64_t computeContentVersion() override;

    /** Rebuilds the grid when the precision no longer matches it (see the class comment); the
        previous surface is that of previous when it holds control points. */
    void updateControlPointGrid (Transform2d* previous);
    /** (precision.x + 1, precision.y + 1). */
    glm::ivec2 getGridSize() const;
    /** The control point at (column, row), or null. */
    qel::Object* getControlPoint (int column, int row) const;

    /** The grid's size less one, per axis. */
    Precision2d precision { 3 };
    /** The control points, row by row. */
    ObjectGrid2dVector& controlPoints;

protected:
    /** A placement whose grid is grid (a member of the subclass, not yet constructed here). */
    explicit PatchGridBased2dPlacement (ObjectGrid2dVector& grid);
    /** Lets the points' edits of the constructed grid reach the placement; called by the
        subclass's constructor once its members are parented. */
    void adoptGrid();

    /** Fills the transform from the points of a complete grid. */
    virtual void upload (Transform2d& transform, glm::ivec2 size) = 0;
};

/**
    The whole grid as the control net of one tensor-product Bézier surface. A new placement is a
    regular 4 × 4 grid over the target: the identity.

    @code
    placement.precision.setPrecision (5, 2, false);   // 6 × 3 points on the previous surface
    @endcode
*/
class Bezier2dPlacement : public PatchGridBased2dPlacement
{
    /** Declares precision and controlPoints (Grid2dVector(Canvas2dPosition)). */
    VIMOR_OBJECT_DECLARING_VARIABLES (Bezier2dPlacement, PatchGridBased2dPlacement);

    /** An empty grid, built on the first update. */
    Bezier2dPlacement();

    /** Bezier2dTransform. */
    qel::Class* getTransformClass() const override;
    /** The anchor is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    void resetControlPoint (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, Transform2d* transform) override;
    void setControlPointFromMatrix (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, const glm::mat3& matrix) override;
    void transformControlPoint (qel::Object& destination, const qel::Object& source, const glm::mat3& matrix, bool snapToPixels) override;

    /** The points. */
    Grid2dVector<Canvas2dPosition> points;

protected:
    void upload (Transform2d& transform, glm::ivec2 size) override;
};

/**
    Every cell of the grid is a bicubic Bézier patch whose inner control points come from the
    tangents of its four corner points; neighbouring cells share their edge curves.
*/
class BezierPatch2dPlacement : public PatchGridBased2dPlacement
{
    /** Declares precision (minimum 1) and controlPoints (Grid2dVector(PointWithTangents2d)). */
    VIMOR_OBJECT_DECLARING_VARIABLES (BezierPatch2dPlacement, PatchGridBased2dPlacement);

    /** An empty grid, built on the first update. */
    BezierPatch2dPlacement();

    /** BezierPatch2dTransform. */
    qel::Class* getTransformClass() const override;

    void resetControlPoint (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, Transform2d* transform) override;
    void setControlPointFromMatrix (qel::Object& point, glm::ivec2 cell, glm::ivec2 size, const glm::mat3& matrix) override;
    void transformControlPoint (qel::Object& destination, const qel::Object& source, const glm::mat3& matrix, bool snapToPixels) override;

    /** The points. */
    Grid2dVector<PointWithTangents2d> points;

protected:
    void upload (Transform2d& transform, glm::ivec2 size) override;

private:
    void setTangents (PointWithTangents2d& point, glm::ivec2 size, const glm::mat3& jacobian);
};

} // namespace vimor
