// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void DiffuseTextureFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Renderer/DiffuseTextureFragmentColorShader.kglsl");
}

void DiffuseTextureFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DiffuseTextureFragmentColorShader::texture, "WeakPointer(Texture)", "texture");
}

DiffuseTextureFragmentColorShader::DiffuseTextureFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

DiffuseTextureFragmentColorShader::~DiffuseTextureFragmentColorShader() = default;

//==============================================================================
void VertexMaskAlphaFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Renderer/VertexMaskAlphaFragmentModifier.kglsl");
    c.attribute ("friendlyName", "\"3D Alpha\"");
}

VertexMaskAlphaFragmentModifier::VertexMaskAlphaFragmentModifier() = default;
VertexMaskAlphaFragmentModifier::~VertexMaskAlphaFragmentModifier() = default;

//==============================================================================
void VertexMaskDiscardFragmentModifier::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Renderer/VertexMaskDiscardFragmentModifier.kglsl");
    c.attribute ("friendlyName", "\"3D Discard\"");
    c.attribute ("mainValue", "\"threshold\"");
}

void VertexMaskDiscardFragmentModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexMaskDiscardFragmentModifier::invert, "Boolean", "invert", { { "default", "False" } });
    c.variable (&VertexMaskDiscardFragmentModifier::threshold, "Percentage", "threshold", { { "default", "0" } });
}

VertexMaskDiscardFragmentModifier::VertexMaskDiscardFragmentModifier()
{
    qel::parentDeclaredMembers (*this);
}

VertexMaskDiscardFragmentModifier::~VertexMaskDiscardFragmentModifier() = default;

} // namespace vimor
