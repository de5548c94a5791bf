// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

namespace vimor
{
// Declares the values that placed lights share with their shader program, starts them at white and
// 1, and derives the light's world position from its matrix. A change of lightWorldMatrix reaches
// childChanged, which rewrites lightWorldPosition before the base class handles the change. The
// inverse matrix is not derived here, so it has to be supplied separately whenever the matrix
// changes.
void StandardLightShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "StandardLightShader.kglsl");
}

void StandardLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardLightShader::lightWorldMatrix, "Matrix4d", "lightWorldMatrix", { { "dynamic", "True" } });
    c.variable (&StandardLightShader::inverseLightWorldMatrix, "Matrix4d", "inverseLightWorldMatrix", { { "dynamic", "True" } });
    // Read-only because childChanged overwrites it from the matrix.
    c.readOnlyVariable (&StandardLightShader::lightWorldPosition, "Vector3d(Real)", "lightWorldPosition", { { "dynamic", "True" } });
    c.variable (&StandardLightShader::diffuseColor, "Vector3d(Real)", "diffuseColor", { { "default", "{x=1.0,y=1.0,z=1.0}" } });
    c.variable (&StandardLightShader::specularColor, "Vector3d(Real)", "specularColor", { { "default", "{x=1.0,y=1.0,z=1.0}" } });
    c.variable (&StandardLightShader::specularShininess, "PositiveReal", "specularShininess", { { "default", "1.0" } });
    c.variable (&StandardLightShader::volumetricColor, "Vector3d(Real)", "volumetricColor", { { "default", "{x=1.0,y=1.0,z=1.0}" } });
}

StandardLightShader::StandardLightShader()
{
    qel::parentDeclaredMembers (*this);
    auto* vectorClass = qel::findTemplateClass ("Vector3d", qel::classOf<qel::Real>());
    for (auto* colour : { &diffuseColor, &specularColor, &volumetricColor })
    {
        // When the class is not found, the colours keep the class they were built with and still
        // become white.
        if (vectorClass != nullptr)
            colour->setClass (vectorClass);
        colour->setValue (1.0, 1.0, 1.0, false);
    }
    if (vectorClass != nullptr)
        lightWorldPosition.setClass (vectorClass);
    specularShininess.setValue (1.0, false);
}

void StandardLightShader::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &lightWorldMatrix)
    {
        // Column 3 of a glm matrix is the image of the origin. Dividing by w makes it a point: (2,
        // 4, 6, 2) gives (1, 2, 3).
        const glm::vec4 o = lightWorldMatrix.getMatrix()[3];
        lightWorldPosition.setValue (glm::vec3 (o) / o.w);
    }
    LightShader::childChanged (child, origin);
}

} // namespace vimor
