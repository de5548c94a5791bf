// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

namespace vimor
{
/**
    The base of the placed lights' shaders: the light's world matrix and its inverse (uniforms),
    the colours it multiplies its diffuse, specular and volumetric terms with, and the factor on
    the surface's shininess. Its shader interface adds computeRayColorImpl (the volumetric term,
    skipped when volumetricColor is black), getDiffuseAndSpecularMultipliers, the Lambert and
    Blinn helper computeDiffuseAndSpecular and its factor form addDiffuseAndSpecular; its surface
    colour is made of the factors its light adds (addSurfaceLight) unless the light gives it.
*/
class StandardLightShader : public LightShader
{
    QEL_OBJECT (StandardLightShader, LightShader)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the matrices and the light's origin (dynamic), and the colours and shininess
        factor (white, 1). */
    static void declareVariables (qel::DeclarationContext& c);

    /** Keeps lightWorldPosition on the origin of lightWorldMatrix, whoever sets the matrix. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Where the light stands in the world. */
    graphics::Matrix4d lightWorldMatrix;
    /** Its inverse. */
    graphics::Matrix4d inverseLightWorldMatrix;
    /** The world position of the light's origin, made from lightWorldMatrix on the CPU: programs
        read three numbers instead of transforming the origin at every pixel. */
    graphics::Vector3d lightWorldPosition;
    /** The factor on the diffuse term. */
    graphics::Vector3d diffuseColor;
    /** The factor on the specular term. */
    graphics::Vector3d specularColor;
    /** The factor on the surface's shininess. */
    qel::PositiveReal specularShininess;
    /** The factor on what the light adds along view rays. */
    graphics::Vector3d volumetricColor;

protected:
    /** White colours, shininess factor 1, identity matrices. */
    StandardLightShader();
};

} // namespace vimor
