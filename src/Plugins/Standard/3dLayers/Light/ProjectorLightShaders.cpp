// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/ProjectorLightShaders.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Ties the C++ members of two projector shaders to declared names and type strings. Each
// constructor then passes its instance to parentDeclaredMembers, and the projector's destructor
// empties its two weak pointers.
void ProjectorLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ProjectorLightShader::shadowParameters, "ShadowParameters", "shadowParameters");
    c.variable (&ProjectorLightShader::colorTexture, "WeakPointer(Texture)", "colorTexture");
    c.variable (&ProjectorLightShader::depthMap, "WeakPointer(DepthMap)", "depthMap");
    c.variable (&ProjectorLightShader::frustumMatrix, "Matrix4d", "frustumMatrix");
    c.variable (&ProjectorLightShader::nearPlane, "Real", "nearPlane");
}

ProjectorLightShader::ProjectorLightShader()
{
    qel::parentDeclaredMembers (*this);
}

ProjectorLightShader::~ProjectorLightShader()
{
    colorTexture.set (nullptr, false);
    depthMap.set (nullptr, false);
}

//==============================================================================
void VideoProjectorLightShader::declareVariables (qel::DeclarationContext& c)
{
    // Only contrast is added at this level; the five projector variables stay with the base
    // class's own declaration.
    c.variable (&VideoProjectorLightShader::contrast, "PositiveReal", "contrast");
}

VideoProjectorLightShader::VideoProjectorLightShader()
{
    // The base constructor has already made this call for its own level, so a video projector goes
    // through it at both.
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
