// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/LightFragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/MaskVertexModifiers.h"

namespace vimor
{
/**
    A lit surface coloured by a texture times the vertex colour. The texture repeats: the
    coordinates are reduced to their fractional part before the lookup. The line renderers embed
    one and rewrite its texture, opacity and autoIlluminate at every draw.
*/
class DiffuseTextureFragmentColorShader : public LightFragmentColorShader
{
    /** Declares texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (DiffuseTextureFragmentColorShader, LightFragmentColorShader);
    /** No texture. */
    DiffuseTextureFragmentColorShader();
    /** Destructor. */
    ~DiffuseTextureFragmentColorShader() override;

    /** The texture looked up; empties itself when the texture goes. */
    qel::ObjectWeakPointer texture;
};

/** "3D Alpha": multiplies the fragment's alpha by the value of its masks, clamped to [0, 1]; an
    empty list gives 0, a fully transparent node. */
class VertexMaskAlphaFragmentModifier : public VertexMaskBasedFragmentModifier
{
    QEL_OBJECT (VertexMaskAlphaFragmentModifier, VertexMaskBasedFragmentModifier)

public:
    /** No masks. */
    VertexMaskAlphaFragmentModifier();
    /** Destructor. */
    ~VertexMaskAlphaFragmentModifier() override;
};

/** "3D Discard": discards the fragments whose mask value is below threshold (above it when
    invert is set); a value equal to the threshold is kept. */
class VertexMaskDiscardFragmentModifier : public VertexMaskBasedFragmentModifier
{
    /** Declares invert (false) and threshold (0). */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexMaskDiscardFragmentModifier, VertexMaskBasedFragmentModifier);
    /** Not inverted, threshold 0. */
    VertexMaskDiscardFragmentModifier();
    /** Destructor. */
    ~VertexMaskDiscardFragmentModifier() override;

    /** Whether the fragments above the threshold go instead. */
    qel::Boolean invert;
    /** The mask value below which fragments go. */
    qel::Percentage threshold;
};

} // namespace vimor
