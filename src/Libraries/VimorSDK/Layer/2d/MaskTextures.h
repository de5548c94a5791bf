// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** A mask of one value everywhere: (opacity, 0, 0, 0). */
class FullMaskTexture : public Texture
{
    QEL_OBJECT (FullMaskTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 0.1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity (dynamic). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Opacity 1. */
    FullMaskTexture();

    /** The mask value. */
    qel::Percentage opacity { 1.0 };
};

/** The red component m of a mask texture as (opacity × (invert ? 1 − m : m), 0, 0, 0). */
class NormalizeMaskTexture : public Texture
{
    QEL_OBJECT (NormalizeMaskTexture, Texture)

public:
    /** Declares the shader structure and baseLookupCost 0.1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares maskTexture, opacity (dynamic) and invert. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No mask, opacity 0, not inverted. */
    NormalizeMaskTexture();

    /** The mask read. */
    qel::WeakPointer<Texture> maskTexture;
    /** The factor of the result. */
    qel::Percentage opacity;
    /** Whether the mask is read as 1 − m. */
    qel::Boolean invert;
};

} // namespace vimor
