// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/**
    The texture-graph node that resamples an input through a UV map: red and green of the map say
    where to read the input, blue its coverage. The mask's red channel weighs the mapping against
    the unmapped coordinates; where the map has no coverage the background shows. A map texel of
    exactly (0.051, 0.0086, 1.0) forces opaque black.
*/
class ApplyUVMapTexture : public Texture
{
    QEL_OBJECT (ApplyUVMapTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 2.0. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares backgroundTexture, inputTexture, uvMapTexture, maskTexture and disableFiltering. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No inputs, filtering on. */
    ApplyUVMapTexture();

    /** What shows where the map has no coverage. */
    qel::WeakPointer<Texture> backgroundTexture;
    /** The texture resampled. */
    qel::WeakPointer<Texture> inputTexture;
    /** The UV map. */
    qel::WeakPointer<Texture> uvMapTexture;
    /** The weight of the mapping, in its red channel. */
    qel::WeakPointer<Texture> maskTexture;
    /** Samples the input at its finest level, without filtering across texels. */
    qel::Boolean disableFiltering;
};

} // namespace vimor
