// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"

namespace vimor
{
/** A position and an orientation held together as one value (the state of a free placement). */
class PositionOrientationState : public qel::Object
{
    /** Declares position and orientation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PositionOrientationState, qel::Object);
    /** At the origin, unrotated. */
    PositionOrientationState();

    /** The position. */
    Position3d position;
    /** The orientation. */
    EulerAngles orientation;
};

/**
    A placement whose position and orientation live in a state value, with fixed offsets on top:
    T(s.position + offsetPosition) × R(s.orientation) × R(offsetOrientation) × T(−anchor).
    setMatrix does nothing.
*/
class FreePositionOrientation3dPlacement : public Placement3d
{
    /** Declares state, offsetPosition and offsetOrientation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FreePositionOrientation3dPlacement, Placement3d);
    /** At the origin, unrotated. */
    FreePositionOrientation3dPlacement();

    /** Nothing. */
    void setMatrix (const glm::mat4& matrix) override;
    /** The matrix above, s being the state argument (the origin, unrotated, when it is not a
        PositionOrientationState). */
    glm::mat4& computeMatrix (glm::mat4& out, qel::Object* state) override;

    /** The moving part. */
    PositionOrientationState state;
    /** Added to the state's position. */
    Position3d offsetPosition;
    /** Applied after the state's orientation. */
    EulerAngles offsetOrientation;
};

} // namespace vimor
