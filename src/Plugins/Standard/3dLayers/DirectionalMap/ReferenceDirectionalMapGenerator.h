// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/ReferenceElement.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

namespace vimor
{
/**
    A directional map generator that stands for one defined elsewhere: it answers the map the
    referenced generator makes (as that generator made it, orientation included), or null without
    a target or in a cycle of references. Its status shows the referencer's problems.
*/
class ReferenceDirectionalMapGenerator : public ReferenceElement<DirectionalMapGenerator, DirectionalMapGenerator>
{
    /** Declares referencer. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ReferenceDirectionalMapGenerator, DirectionalMapGenerator);
    /** No target. */
    ReferenceDirectionalMapGenerator();

    /** The referenced generator's map; null without one or in a cycle. */
    qel::Object* getDirectionalMap() override;
};

} // namespace vimor
