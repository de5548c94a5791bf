// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Layer/2d/ShaderBasedLayerGenerator.h"
#include "Plugins/Standard/2dLayers/ViewingClass.h"

namespace vimor
{
/** One colour over the whole layer: a generator over a UniformTexture node whose one property,
    color, it shows as its own. */
class UniformLayerGenerator : public ShaderBasedLayerGenerator
{
    QEL_OBJECT (UniformLayerGenerator, ShaderBasedLayerGenerator)

public:
    /** Declares mainValue "color". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Shows every property of the node. */
    static void declareVariables (qel::DeclarationContext& c);
};

} // namespace vimor
