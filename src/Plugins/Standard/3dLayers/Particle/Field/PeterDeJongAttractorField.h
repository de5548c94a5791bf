// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/**
    Pushes particles in the XY plane towards the image of their own position (in hundredths) by
    the Peter de Jong map. Superseded by the Lorenz field.
*/
class PeterDeJongAttractorField : public Field
{
    /** Declares a, b, c, d, velocityStrength and forceStrength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PeterDeJongAttractorField, Field);
    /** The map's declared parameters, acting on the force. */
    PeterDeJongAttractorField();

    qel::Real a { -176.226 };
    qel::Real b { 31.8262 };
    qel::Real c { -52.6683 };
    qel::Real d { 97.3712 };
    /** How much of the value is added to the velocity, per step. */
    qel::Real velocityStrength;
    /** How much of the value is added to the force. */
    qel::Real forceStrength { 3.79 };
};

} // namespace vimor
