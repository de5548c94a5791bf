// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"

namespace vimor
{
/**
    Moves particles along the flow of the Lorenz system: the particle's position, scaled and
    shifted by center, is the system's state, and the system's derivative displaces the particle
    (by default its position, once per step whatever the step's length).
*/
class LorenzAttractorField : public Field
{
    /** Declares sigma, rho, beta, center, scale, positionStrength, velocityStrength and forceStrength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LorenzAttractorField, Field);
    /** The classic parameters, acting on the position. */
    LorenzAttractorField();

    qel::PositiveReal sigma { 10.0 };
    qel::PositiveReal rho { 28.0 };
    qel::PositiveReal beta { 2.66666667 };
    /** Subtracted from the scaled position, in scaled units. */
    Position3d center;
    /** Multiplies the position, per axis, into the system's state. */
    Size3d scale;
    /** How much of the value is added to the position, per step. */
    qel::Real positionStrength { 1.0 };
    /** How much of the value is added to the velocity, per step. */
    qel::Real velocityStrength;
    /** How much of the value is added to the force. */
    qel::Real forceStrength;
};

} // namespace vimor
