// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
/** One colour over the whole layer: a generator over a UniformTexture node whose one property,
    color, it shows as its own. */
class UniformLayerGenerator : public ShaderBasedLayerGenerator
{
    /** Declares mainValue "color".
        Shows every property of the node. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES_AND_VARIABLES (UniformLayerGenerator, ShaderBasedLayerGenerator);
};

} // namespace vimor
