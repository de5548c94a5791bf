// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3dTarget.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
/**
    A placement by position and Euler-angle orientation: T(position) × R(orientation) ×
    T(−anchor). When its target names an object, the orientation follows it every frame.

    @code
    placement.position.setValue (1.0, 2.0, 3.0);
    placement.setMatrix (someRigidMatrix);   // position and orientation taken from it
    @endcode
*/
class PositionOrientation3dPlacement : public Placement3d
{
    QEL_OBJECT (PositionOrientation3dPlacement, Placement3d)

public:
    /** Declares position, orientation and target. */
    static void declareVariables (qel::DeclarationContext& c);
    /** At the origin, unrotated, without target. */
    PositionOrientation3dPlacement();

    /** Sets orientation from the rotation part of matrix. */
    virtual void setOrientationFromMatrix (const glm::mat4& matrix);

    /** Orientation from matrix × T(anchor), then position from its translation. */
    void setMatrix (const glm::mat4& matrix) override;
    /** position := p. */
    void setPosition (const glm::vec3& p) override;
    /** T(position) × R(orientation) × T(−anchor). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;
    /** Turns the orientation towards the target (unrecorded) when it has one. */
    void preUpdate (FrameInformation& frame) override;

    /** Where the anchor lands. */
    Position3d position;
    /** The rotation. */
    EulerAngles orientation;
    /** What the orientation follows. */
    Placement3dTarget target;

protected:
    /** Reads the containing world matrix and applies the target's rotation. */
    void followTarget();
};

/**
    A position-and-orientation placement with a size: T(position) × R(orientation) × S(size) ×
    T(−anchor). setMatrix decomposes any matrix that has no zero scale.
*/
class PositionOrientationSize3dPlacement : public PositionOrientation3dPlacement
{
    QEL_OBJECT (PositionOrientationSize3dPlacement, PositionOrientation3dPlacement)

public:
    /** Declares size. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Unit size. */
    PositionOrientationSize3dPlacement();

    /** Decomposes matrix × T(anchor) into position, orientation and size (a size whose squared
        distance to (1, 1, 1) is at most 1e-6 is stored as exactly (1, 1, 1)); skew and perspective are dropped. A matrix
        that cannot be decomposed changes nothing and is reported; the result says whether it
        was taken. */
    bool trySetMatrix (const glm::mat4& matrix);
    /** trySetMatrix. */
    void setMatrix (const glm::mat4& matrix) override;
    /** T(position) × R(orientation) × S(size) × T(−anchor). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The scale along the local axes. */
    Size3d size;
};

} // namespace vimor
