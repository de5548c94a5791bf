// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/EulerAngles.h"

namespace vimor
{
/** A position and an orientation held together as one value (the state of a free placement). */
class PositionOrientationState : public qel::Object
{
    QEL_OBJECT (PositionOrientationState, qel::Object)

public:
    /** Declares position and orientation. */
    static void declareVariables (qel::DeclarationContext& c);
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
    QEL_OBJECT (FreePositionOrientation3dPlacement, Placement3d)

public:
    /** Declares state, offsetPosition and offsetOrientation. */
    static void declareVariables (qel::DeclarationContext& c);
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
