// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/Element.h"

#include <glm/mat4x4.hpp>

namespace vimor
{
/**
    Where a 3D element (a camera, a light, a node) lies: a 4x4 matrix from the element's space to
    its parent's.

    @code
    glm::mat4 world = camera.placement.get()->getMatrix();
    @endcode
*/
class Placement3d : public Element
{
    QEL_OBJECT (Placement3d, Element)

public:
    /** Nothing to set up. */
    Placement3d() = default;
    /** The placement's matrix; the identity here. */
    virtual glm::mat4 getMatrix();
};

/** A placement given directly as a 4x4 matrix. */
class Matrix3dPlacement : public Placement3d
{
    QEL_OBJECT (Matrix3dPlacement, Placement3d)

public:
    /** Declares matrix. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The identity. */
    Matrix3dPlacement();
    /** matrix. */
    glm::mat4 getMatrix() override;

    /** The placement. */
    graphics::Matrix4d matrix;
};

/**
    A placement looking at a target from a distance: the element sits at distance along its own z
    axis from target, turned by the orientation angles (radians, x then y then z).
*/
class TargetOrientationDistance3dPlacement : public Placement3d
{
    QEL_OBJECT (TargetOrientationDistance3dPlacement, Placement3d)

public:
    /** Declares target, orientation and distance. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Target at the origin, no rotation, distance 1. */
    TargetOrientationDistance3dPlacement();
    /** translate (target) × rotate (orientation) × translate (0, 0, distance). */
    glm::mat4 getMatrix() override;

    /** The point looked at. */
    graphics::Vector3d target;
    /** Rotation angles around x, y and z, in radians. */
    graphics::Vector3d orientation;
    /** Distance from the target. */
    qel::Real distance { 1.0 };
};

} // namespace vimor
