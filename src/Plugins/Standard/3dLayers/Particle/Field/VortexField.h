// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"

namespace vimor
{
/**
    Turns particles around the local Y axis of its placement, taken in world coordinates. The
    force has the length intensity × attenuation(distance to the axis) × strength; it is
    tangent to the circle around the axis, turned inwards by a positive attraction (outwards by
    a negative one). The default attenuation falls from 1 on the axis to 0 at 10 m. A particle
    on the axis gets no force.
*/
class VortexField : public Field
{
    /** Declares strength, attraction, placement and attenuation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VortexField, Field);
    /** Strength 1, no attraction; no placement or attenuation until the declared defaults apply. */
    VortexField();
    /** Releases the placement and the attenuation. */
    ~VortexField() override;

    /** The force at full intensity and attenuation; 0 leaves particles alone. */
    qel::Real strength { 1.0 };
    /** How much the force turns towards the axis (negative: away from it). */
    qel::Real attraction { 0.0 };
    /** Where the axis is: the placement's local Y axis (a mat4 in the shader). */
    qel::OwnedPointer<Placement3d> placement;
    /** The attenuation as a function of the distance to the axis, in metres. */
    qel::OwnedPointer<Function> attenuation;
};

} // namespace vimor
