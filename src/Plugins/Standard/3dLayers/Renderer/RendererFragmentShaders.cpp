// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Sets up the variables and lifetimes of a texture colour shader and of two mask-driven modifiers,
// one acting on alpha and one discarding fragments. The alpha modifier adds no variable of its
// own.
void DiffuseTextureFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    // The member is an untyped weak pointer; the restriction to textures is stated only in this
    // type text.
    c.variable (&DiffuseTextureFragmentColorShader::texture, "WeakPointer(Texture)", "texture");
}

DiffuseTextureFragmentColorShader::DiffuseTextureFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

DiffuseTextureFragmentColorShader::~DiffuseTextureFragmentColorShader() = default;

//==============================================================================
VertexMaskAlphaFragmentModifier::VertexMaskAlphaFragmentModifier() = default;
VertexMaskAlphaFragmentModifier::~VertexMaskAlphaFragmentModifier() = default;

//==============================================================================
void VertexMaskDiscardFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexMaskDiscardFragmentModifier::invert, "Boolean", "invert", { { "default", "False" } });
    // With a threshold of 0.5, a mask value of 0.3 discards the fragment and 0.7 keeps it; invert
    // swaps the two.
    c.variable (&VertexMaskDiscardFragmentModifier::threshold, "Percentage", "threshold", { { "default", "0" } });
}

VertexMaskDiscardFragmentModifier::VertexMaskDiscardFragmentModifier()
{
    qel::parentDeclaredMembers (*this);
}

VertexMaskDiscardFragmentModifier::~VertexMaskDiscardFragmentModifier() = default;

} // namespace vimor
