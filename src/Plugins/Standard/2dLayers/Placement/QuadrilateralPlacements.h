// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Type/Quadrilateral.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
/** Lays the content over the whole target canvas: the identity mapping. The anchor stays visible
    and has no effect; setFromMatrix drops any previous mapping. */
class Fit2dPlacement : public Placement2d
{
    QEL_OBJECT (Fit2dPlacement, Placement2d)

public:
    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Writes the identity. */
    void updateTransform (Transform2d& transform) override;
    /** Nothing: the content always covers the target. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** Nothing. */
    void transformControlPoints (Placement2d& source, const glm::mat3& homogeneous, bool snapToPixels);
};

/**
    A placement given by the four target points onto which the content square's corners a (0, 0),
    b (1, 0), c (1, 1) and d (0, 1) go. The anchor is hidden and has no effect.

    @code
    placement.position.setCorners ({ glm::vec2 (0.1f, 0), glm::vec2 (0.9f, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) });
    @endcode
*/
class Quadrilateral2dPlacement : public Placement2d
{
    /** Declares position. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Quadrilateral2dPlacement, Placement2d);

    /** Sets the corners to the matrix images of the unit square's corners (notified). */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** The source's corners moved through homogeneous, snapped to the target's pixels when asked. */
    void transformControlPoints (Quadrilateral2dPlacement& source, const glm::mat3& homogeneous, bool snapToPixels);
    /** The anchor is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** The corners' texts joined by ", ", a to d. */
    juce::String toString() const override;

    /** The homography of the unit square onto the corners. */
    glm::mat3 computeHomography() const;

    /** The images of the content square's corners. */
    Quadrilateral position;

protected:
    /** The unit square. */
    Quadrilateral2dPlacement();
};

/** The projective mapping of the content square onto the corners: straight lines stay straight. */
class Perspective2dPlacement : public Quadrilateral2dPlacement
{
    QEL_OBJECT (Perspective2dPlacement, Quadrilateral2dPlacement)

public:
    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Writes the homography of the corners. */
    void updateTransform (Transform2d& transform) override;
};

/** The bilinear interpolation between the corners: a + (b − a) u + (d − a) v + (a − b + c − d) u v. */
class Bilinear2dPlacement : public Quadrilateral2dPlacement
{
    QEL_OBJECT (Bilinear2dPlacement, Quadrilateral2dPlacement)

public:
    /** Bilerp2dTransform. */
    qel::Class* getTransformClass() const override;
    /** Sets the transform's corners to a, b, c, d. */
    void updateTransform (Transform2d& transform) override;
};

} // namespace vimor
