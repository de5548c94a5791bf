// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"

namespace vimor
{
/** Damps the particles' velocity: each step divides it by 1 + |coefficient| × intensity × the
    step's length, so that coefficient 1 at full intensity halves it over one second. It adds no
    force. */
class FrictionField : public Field
{
    /** Declares coefficient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FrictionField, Field);
    /** A coefficient of 1. */
    FrictionField();

    /** How strongly the velocity is damped. */
    qel::PositiveReal coefficient { 1.0 };
};

} // namespace vimor
