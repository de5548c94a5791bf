// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"

namespace vimor
{
/**
    Shakes particles with a noise vector field: three slices of the noise, drifting with the
    field's own transport, give a vector at each point. With curlNoise the field takes the curl of
    that vector (forward differences), which swirls particles without gathering them.

    @code
    auto* field = qel::findClassByName ("TurbulenceField")->createObject (nullptr);
    @endcode
*/
class TurbulenceField : public Field
{
    /** Declares noise, transport, curlNoise, forceStrength, velocityStrength and positionStrength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TurbulenceField, Field);
    /** Curl noise acting on the force only. */
    TurbulenceField();

    /** The noise the vectors are read from. */
    ProcessedNoiseFunction noise;
    /** The field's clock; its position (seconds) moves the noise through time. */
    StandalonePlayableCueTransport transport;
    /** Whether the curl of the noise vector acts instead of the vector itself. */
    qel::Boolean curlNoise { true };
    /** How much of the value is added to the force. */
    qel::PositiveReal forceStrength { 50.0 };
    /** How much of the value is added to the velocity directly. */
    qel::PositiveReal velocityStrength;
    /** How much of the value is added to the position directly. */
    qel::PositiveReal positionStrength;
};

} // namespace vimor
