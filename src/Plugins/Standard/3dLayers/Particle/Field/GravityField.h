// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/** A constant force acting on every particle: intensity × force is added to the particle's
    force at each step. */
class GravityField : public Field
{
    /** Declares force. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GravityField, Field);
    /** A force of (0, -0.1, 0). */
    GravityField();

    /** The force at full intensity (class Vector3d(Real)). */
    graphics::Vector3d force;
};

} // namespace vimor
