// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"

namespace vimor
{
/** The input looked up through a 2D transform, weighted per pixel by the mask's first component
    (0 leaves the pixel in place, 1 applies the full transform), outside the unit square by the
    wrap modes. Where the transform answers a position with w = 0 (no source point) and the weight
    is above 0, the result is transparent black. */
class ModifyPositionTexture : public Texture
{
    QEL_OBJECT (ModifyPositionTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 0.7. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares inputTexture, maskTexture, transform and wrapModes. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs, no transform, transparent sides. */
    ModifyPositionTexture();

    /** The node displaced. */
    qel::WeakPointer<Texture> inputTexture;
    /** The weight of the displacement. */
    qel::WeakPointer<Texture> maskTexture;
    /** The transform's shader object. */
    qel::WeakPointer<qel::Object> transform;
    /** What lookups outside the unit square return. */
    FrameWrapModes wrapModes;
};

} // namespace vimor
