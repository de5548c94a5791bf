// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** The input with its alpha multiplied by 1 - opacity + the mask's first component: at opacity
    1 the mask applies fully, at opacity 0 the alpha is multiplied by 1 + mask. */
class ApplyMaskTexture : public Texture
{
    QEL_OBJECT (ApplyMaskTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 0.4. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity, inputTexture and maskTexture. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs, opacity 0. */
    ApplyMaskTexture();

    /** How much the mask applies. */
    qel::Percentage opacity;
    /** The node masked. */
    qel::WeakPointer<Texture> inputTexture;
    /** The mask, read in its first component. */
    qel::WeakPointer<Texture> maskTexture;
};

} // namespace vimor
