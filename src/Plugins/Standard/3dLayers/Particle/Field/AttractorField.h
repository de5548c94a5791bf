// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Field.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/** Pulls particles towards a point of the world (pushes them away with a negative power): the
    force is intensity × power / distance^disperser along the line to position. A particle at
    the point itself (closer than 1e-6) gets no force. */
class AttractorField : public Field
{
    /** Declares position, power and disperser. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AttractorField, Field);
    /** At the origin, power 0.1, disperser 1. */
    AttractorField();

    /** The attracting point, in world coordinates. */
    Position3d position;
    /** The force at distance 1; negative pushes away. */
    qel::Real power { 0.1 };
    /** The exponent of the fall-off with distance (1: inverse distance). */
    qel::PositiveReal disperser { 1.0 };
};

} // namespace vimor
