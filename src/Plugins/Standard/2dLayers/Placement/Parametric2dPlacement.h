// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Plugins/Standard/2dLayers/Placement/Placement2dScale.h"

#include <glm/mat3x3.hpp>

namespace vimor
{
/**
    The default placement of layers, masks and modifiers: an anchor of the content is put at a
    position of the target canvas, scaled (by a size or a factor of the content's own size),
    rotated clockwise in a square space so that a rotated layer keeps its shape, and flipped.

    @code
    placement.rotation.setValue (glm::half_pi<double>());   // a quarter turn clockwise
    placement.setFromMatrix (otherPlacement.getMatrix());  // position, scale, rotation, flips
    @endcode
*/
class Parametric2dPlacement : public Placement2d
{
    /** Shows the anchor with the ordinary parameters; declares position, scale, rotation,
        orientation, horizontalFlip and verticalFlip. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Parametric2dPlacement, Placement2d);
    /** Centred, factor 1, unrotated, unflipped. */
    Parametric2dPlacement();

    /** Homogeneous2dTransform. */
    qel::Class* getTransformClass() const override;
    /** T(P) · S(1/a, 1, 1) · Rz(θ) · S(a, 1, 1) · S(sx, sy, 1) · T(−A) (the aspect factors only
        for a rotation), as a 3x3 matrix. */
    void updateTransform (Transform2d& transform) override;
    /** Position, scale, rotation and flips that reproduce matrix; anchor and orientation stay.
        A matrix that cannot be decomposed changes nothing and is reported. */
    void setFromMatrix (const glm::mat4& matrix) override;
    /** setFromMatrix with a result; false when the matrix cannot be decomposed. */
    bool trySetFromMatrix (const glm::mat4& matrix);
    /** This placement becomes source moved by the 3x3 matrix; the position is then snapped to
        whole pixels of the target when asked. */
    void transformControlPoints (Placement2d& source, const glm::mat3& homogeneous, bool snapToPixels);
    /** The placement's version plus the changes of its scale object. */
    std::int64_t computeContentVersion() override;
    /** A scale factor without a canvas ratio is reported as a warning. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** The 4x4 matrix of the mapping for the current values. */
    glm::mat4 computeMapping();
    /** The target's width over its height (1 without size or resolution). */
    float getTargetAspectRatio();
    /** The angle of orientation in radians. */
    float getOrientationAngle() const;

    /** Where the anchor lands on the target. */
    Canvas2dPosition position { glm::vec2 (0.5f, 0.5f) };
    /** The scale object. */
    Placement2dScaleOwnedPointer scale;
    /** Clockwise turn, in radians. */
    qel::Angle rotation;
    /** A quarter-turn added to the rotation. */
    Placement2dOrientation orientation;
    /** Mirrors the content horizontally. */
    qel::Boolean horizontalFlip { false };
    /** Mirrors the content vertically. */
    qel::Boolean verticalFlip { false };
};

} // namespace vimor
