// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Graphics/Texture/DecoratorTexture.h"

namespace vimor
{
/** The input shown as the grid of pixels of resolution: each lookup reads the input at the centre
    of its pixel; with displayPixelEdges, magnified pixels get grey edges that fade in from one to
    fifty screen pixels per pixel, and below one screen pixel per pixel the input is read as is. */
class PixelizedTexture : public DecoratorTexture
{
    QEL_OBJECT (PixelizedTexture, DecoratorTexture)

public:
    /** Declares the shader source and baseLookupCost 0.9. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares resolution and displayPixelEdges (default true). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No input, resolution 0 × 0, edges shown. */
    PixelizedTexture();

    /** The pixel grid shown. */
    qel::PixelSize resolution;
    /** Whether magnified pixels show their edges. */
    qel::Boolean displayPixelEdges { true };
};

} // namespace vimor
