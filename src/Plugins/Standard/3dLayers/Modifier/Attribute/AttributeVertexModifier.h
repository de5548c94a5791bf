// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"

namespace vimor
{
/**
    The base of the vertex modifiers that compute a value per vertex and blend it into one of the
    vertex's attributes with blendingMode, weighted by the node modifier's intensity and masks:
    weight 0 leaves the vertex as it was whatever the mode.
*/
class AttributeVertexModifier : public VertexModifier
{
    /** Declares blendingMode. */
    VIMOR_OBJECT_DECLARING_VARIABLES (AttributeVertexModifier, VertexModifier);

    /** How the computed value combines with the attribute. */
    MaskBlendingMode blendingMode { MaskBlendingMode::multiply };

protected:
    /** A modifier of the given class, blending by multiplication. */
    explicit AttributeVertexModifier (qel::Class* cls);
};

} // namespace vimor
