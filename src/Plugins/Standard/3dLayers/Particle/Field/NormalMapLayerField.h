// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/3dLayers/Particle/Field/LayerBasedField.h"

namespace vimor
{
/**
    Reads the layer as a normal map, its values as stored: red and green push in the layer's
    plane, blue across it (weighed by orthogonalInfluence, 0 by default), and the layer's alpha
    weighs the result. A flat texel (0.5, 0.5, 1) only pushes across; a texel whose decoded normal
    is shorter than 0.01 pushes nowhere.
*/
class NormalMapLayerField : public LayerBasedField
{
    /** Gives map the attribute ignoreGamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (NormalMapLayerField, LayerBasedField);
    /** The layer-based field's defaults. */
    NormalMapLayerField() = default;
};

} // namespace vimor
