// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Type/Canvas2dSize.h"
#include "Plugins/Standard/2dLayers/Modifier/LayerModifierBases.h"
#include "Plugins/Standard/2dLayers/Modifier/ModifierTextures.h"

namespace vimor
{
/** Fast approximate anti-aliasing: blurs along the edge direction estimated from the luma of the
    four diagonal neighbours, size away; alpha is kept. */
class AntiAliasingModifiedTexture : public ModifiedTexture
{
    QEL_OBJECT (AntiAliasingModifiedTexture, ModifiedTexture)

public:
    /** Declares size (one pixel, advanced). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Members parented. */
    AntiAliasingModifiedTexture();

    /** The distance to the diagonal neighbours. */
    Canvas2dSize size;
};

/** Smooths jagged edges of its input in one pass. */
class AntiAliasingLayerModifier : public ModifiedTextureLayerModifier
{
    QEL_OBJECT (AntiAliasingLayerModifier, ModifiedTextureLayerModifier)

public:
    /** Shows size. */
    static void declareVariables (qel::DeclarationContext& c);
};

} // namespace vimor
