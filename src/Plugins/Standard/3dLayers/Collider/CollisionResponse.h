// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Position3d.h"

namespace vimor
{
/** The collision record of one particle and step, which a collision condition fills and bounce
    actions read on the GPU; the CPU object only carries the shader structure. */
class CollisionResponse : public qel::Object
{
    /** Declares type, position and normal. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CollisionResponse, qel::Object);
    /** No collision at the origin. */
    CollisionResponse();

    /** 0 no collision, 1 in contact, 2 the move crosses the surface. */
    qel::Real type;
    /** Where. */
    Position3d position;
    /** The surface normal there. */
    Position3d normal;
};

} // namespace vimor
