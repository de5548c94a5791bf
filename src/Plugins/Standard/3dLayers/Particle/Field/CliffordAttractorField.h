// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/**
    Pushes particles in the XY plane towards the image of their own position (in hundredths) by
    the Clifford map. Superseded by the Lorenz field.
*/
class CliffordAttractorField : public Field
{
    /** Declares a, b, c, d, velocityStrength and forceStrength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CliffordAttractorField, Field);
    /** The map's declared parameters, acting on the force. */
    CliffordAttractorField();

    qel::Real a { -158.318 };
    qel::Real b { 14.6948 };
    qel::Real c { 3.18 };
    qel::Real d { -11.131 };
    /** How much of the value is added to the velocity, per step. */
    qel::Real velocityStrength;
    /** How much of the value is added to the force. */
    qel::Real forceStrength { 1.0 };
};

} // namespace vimor
