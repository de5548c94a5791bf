// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Light.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/Compo.h"
#include "Libraries/VimorSDK/Layer/3d/StandardLightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreters.h"
#include "Libraries/VimorSDK/Layer/Scene.h"

#include <algorithm>

namespace vimor
{
// Turns the settings of placed lights into shader values and into a depth pass seen from the
// light. A standard light combines its world matrix, intensity and three parts into a
// StandardLightShader through updateLightShader. The depth renderer receives the light as its
// context and climbs the parent chain, once for a stamp from the holding composition and once for
// the content to draw. Names from older states are caught by loadVariable, which passes unknown
// ones from StandardLight to Light and on to Placed3dRenderable.
void LightVisibilityScope::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("compoAndSubCompos", compoAndSubCompos);
    cls.addValue ("compo", compo);
}

void Light::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("keepNameInFriendlyNames", "True");
    c.attribute ("mainValue", "\"intensity\"");
    c.attribute ("extension", "\"light\"");
}

void Light::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Light::intensity, "Percentage", "intensity", { { "default", "1.0" }, { "advanced", "True" }, { "excludeFromPresets", "True" }, { "oftenAnimated", "True" } });
    c.variable (&Light::visibilityScope, "LightVisibilityScope", "visibilityScope", { { "default", "\"compoAndSubCompos\"" }, { "advanced", "True" } });
}

Light::Light()
{
    qel::parentDeclaredMembers (*this);
}

LightShader* Light::getLightShader()
{
    return nullptr;
}

Canvas* Light::getProjectedCanvas()
{
    return nullptr;
}

void Light::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // The depth pass of StandardLightDepthRenderer goes through this exit too, so a light leaves
    // no helper in a shadow depth image.
    if (! interpreter.drawsLayersIn3d() || interpreter.isDepthOnly())
        return;
    // Every enterCamera needs its exitCamera; the early return above therefore comes before the
    // pair is opened.
    renderer.enterCamera();
    renderer.helper (this);
    renderer.exitCamera();
}

void Light::accept (ElementVisitor& visitor)
{
    visitor.visitLight (*this);
}

bool Light::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "restrictedToCurrentGroup")
    {
        qel::Boolean restricted;
        // A failed import leaves visibilityScope as it was and reports the failure to the caller.
        if (! importer.importObject (restricted))
            return false;
        // The old switch maps onto the two scopes: true becomes compo, false becomes
        // compoAndSubCompos.
        visibilityScope.setValue (restricted.getValue() ? LightVisibilityScope::compo : LightVisibilityScope::compoAndSubCompos);
        return true;
    }
    return Placed3dRenderable::loadVariable (importer, name);
}

//==============================================================================
void LightComponentParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LightComponentParameters::enable, "Boolean", "enable", { { "default", "True" }, { "advanced", "True" } });
    c.variable (&LightComponentParameters::level, "PositiveReal", "level", { { "default", "1.0" } });
    c.variable (&LightComponentParameters::color, "Color", "color", { { "default", "{red=1.0, green=1.0, blue=1.0}" } });
}

LightComponentParameters::LightComponentParameters()
{
    qel::parentDeclaredMembers (*this);
}

void LightSpecularParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LightSpecularParameters::shininess, "PositiveReal", "shininess", { { "default", "1.0" }, { "minimum", "0.01" } });
}

LightSpecularParameters::LightSpecularParameters()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void StandardLight::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StandardLight::diffuse, "LightComponentParameters", "diffuse", {});
    c.variable (&StandardLight::specular, "LightSpecularParameters", "specular", {});
    c.variable (&StandardLight::volumetric, "LightComponentParameters", "volumetric", { { "advanced", "True" } });
}

StandardLight::StandardLight()
{
    qel::parentDeclaredMembers (*this);
}

glm::mat4 StandardLight::getLightMatrix()
{
    return glm::mat4 (1.0f);
}

void StandardLight::computeComponentColor (double intensityValue, const LightComponentParameters& parameters, graphics::Vector3d& result)
{
    if (! parameters.enable.getValue())
    {
        // Black is written rather than the call skipped, because the result would otherwise keep
        // the colour from the last update and a disabled part would go on lighting.
        result.setValue (0.0, 0.0, 0.0, true);
        return;
    }
    // Intensity 0.5 and level 3 give k = 1.5, so the colour (1, 0.5, 0) becomes (1.5, 0.75, 0).
    // Nothing is clamped here, so components may exceed 1.
    const double k = intensityValue * parameters.level.getValue();
    result.setValue (k * parameters.color.getRed(), k * parameters.color.getGreen(), k * parameters.color.getBlue(), true);
}

void StandardLight::updateLightShader (StandardLightShader& shader, const glm::mat4& local)
{
    // With glm's column vectors the local matrix acts first and the light's placement second;
    // swapping the factors would apply local in world space instead. The product must be
    // invertible for the inverse below.
    const glm::mat4 world = worldMatrix.getMatrix() * local;
    shader.lightWorldMatrix.setMatrix (world);
    shader.inverseLightWorldMatrix.setMatrix (glm::inverse (world));
    const double k = intensity.getValue();
    computeComponentColor (k, diffuse, shader.diffuseColor);
    computeComponentColor (k, specular, shader.specularColor);
    // The declared minimum is enforced again on the value itself: a shininess of 0 still reaches
    // the shader as 0.01.
    shader.specularShininess.setValue (std::max (specular.shininess.getValue(), 0.01), true);
    computeComponentColor (k, volumetric, shader.volumetricColor);
}

bool StandardLight::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Older states meant the diffuse colour; a light that declares its own "color" (the spot
    // light) loads it as its own.
    if (name == "color" && (getClass() == nullptr || getClass()->findVariableIndex (name) < 0))
        return importer.importObject (diffuse.color);
    if (name == "volumetricLevel")
        return importer.importObject (volumetric.level);
    // Names not taken above go to Light, which still handles its own legacy name before passing
    // the rest on.
    return Light::loadVariable (importer, name);
}

//==============================================================================
namespace
{
/** The composition holding element: its owner when that is one, else the nearest above. */
Compo* findHoldingCompo (Element& element)
{
    // The search begins at the parent, so an element that is itself a composition is never its own
    // answer.
    for (auto* e = element.getParentElement(); e != nullptr; e = e->getParentElement())
        if (auto* compo = dynamic_cast<Compo*> (e))
            return compo;
    return nullptr;
}
} // namespace

std::int64_t StandardLightDepthRenderer::getRenderStamp (qel::Object* context, const glm::vec2&)
{
    auto* light = dynamic_cast<StandardLight*> (context);
    auto* compo = light != nullptr ? findHoldingCompo (*light) : nullptr;
    // The stamp moves with the content version: version 3 gives 166454, version 4 gives 166455. A
    // context that is no StandardLight, or a light without a composition above it, gives a
    // constant 0.
    return compo != nullptr ? compo->getContentVersion() + stampOffset : 0;
}

void StandardLightDepthRenderer::renderDepth (qel::Object* context)
{
    auto* light = dynamic_cast<StandardLight*> (context);
    auto* renderer = getRenderer();
    // A null context fails the cast as well, so it ends here and nothing is drawn.
    if (light == nullptr || renderer == nullptr)
        return;
    RenderableVectorScene* content = nullptr;
    // The climb stops at the first scene or composition, so only the content of the nearest holder
    // is drawn. The pointer refers to a member of that holder and owns nothing.
    for (auto* e = light->getParentElement(); e != nullptr && content == nullptr; e = e->getParentElement())
    {
        if (auto* scene = dynamic_cast<Scene*> (e))
            content = &scene->scene;
        else if (auto* compo = dynamic_cast<Compo*> (e))
            content = &compo->scene;
    }
    if (content == nullptr)
        return;
    // The light stands in for the camera: its own matrix is the projection, and the inverse of its
    // world matrix brings world positions into light space. This has to be set before the content
    // is rendered.
    renderer->setCamera (light->getLightMatrix(), glm::inverse (light->worldMatrix.getMatrix()), nullptr);
    const Pure3dLayerInterpreter depthPass (true, true);
    content->render (*renderer, depthPass);
}

} // namespace vimor
