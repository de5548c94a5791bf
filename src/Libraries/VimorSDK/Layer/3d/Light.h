// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/Renderer/DepthRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Placed3dObject.h"

#include <glm/mat4x4.hpp>

namespace graphics
{
class Vector3d;
}

namespace vimor
{
class Canvas;
class LightShader;
class StandardLightShader;

/** Which compositions a light lights: "compoAndSubCompos" (its composition and those below it)
    or "compo" (its composition only). */
class LightVisibilityScope : public qel::Enumeration
{
    QEL_OBJECT (LightVisibilityScope, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        compoAndSubCompos,
        compo
    };

    /** compoAndSubCompos. */
    LightVisibilityScope() noexcept : Enumeration (staticMetaClass, compoAndSubCompos) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
    /** Adds the two values. */
    static void addValues (qel::EnumerationClass& cls);
};

/**
    A placed light of a scene or a composition: the renderables' pre-pass collects its shader
    (getLightShader) into the light list of the composition or scene that holds it, and lit draws
    below receive it.
*/
class Light : public Placed3dRenderable
{
    QEL_OBJECT (Light, Placed3dRenderable)

public:
    /** Declares keepNameInFriendlyNames, mainValue "intensity" and extension "light". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity and visibilityScope. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Lighting its composition and those below it. */
    Light();

    /** The shader that lights surfaces, or null when the light has none; null here. */
    virtual LightShader* getLightShader();
    /** The canvas the light projects (projector lights); null here. */
    virtual Canvas* getProjectedCanvas();
    /** Outside depth-only passes of 3D content, records the light as a helper inside the camera. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The visitor's visitLight. */
    void accept (ElementVisitor& visitor) override;
    /** Older states: a Boolean "restrictedToCurrentGroup" sets visibilityScope. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** How strongly the light lights, 1 at full strength. */
    qel::Percentage intensity { 1.0 };
    /** Which compositions the light lights. */
    LightVisibilityScope visibilityScope;
};

/** One part of a standard light: a switch, a level and a colour. */
class LightComponentParameters : public qel::Object
{
    QEL_OBJECT (LightComponentParameters, qel::Object)

public:
    /** Declares enable, level and color. */
    static void declareVariables (qel::DeclarationContext& c);
    /** On, level 1, white. */
    LightComponentParameters();

    /** Whether the component lights at all. */
    qel::Boolean enable { true };
    /** The factor on the colour. */
    qel::PositiveReal level { 1.0 };
    /** The colour. */
    qel::Color color { 1.0, 1.0, 1.0 };
};

/** The specular part of a standard light: adds the factor on the surface's shininess. */
class LightSpecularParameters : public LightComponentParameters
{
    QEL_OBJECT (LightSpecularParameters, LightComponentParameters)

public:
    /** Declares shininess (at least 0.01). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Shininess 1. */
    LightSpecularParameters();

    /** The factor on the surface's shininess. */
    qel::PositiveReal shininess { 1.0 };
};

/**
    A light with diffuse, specular and volumetric parts, each with a switch, level and colour. The
    concrete lights fill their StandardLightShader with updateLightShader; getLightMatrix is the
    projection their depth pass renders through.

    @code
    updateLightShader (shader, glm::mat4 (1.0f));   // matrices and colours for this frame
    return &shader;
    @endcode
*/
class StandardLight : public Light
{
    QEL_OBJECT (StandardLight, Light)

public:
    /** Declares diffuse, specular and volumetric. */
    static void declareVariables (qel::DeclarationContext& c);
    /** White parts, level 1. */
    StandardLight();

    /** The projection of the light's depth pass; the identity here. */
    virtual glm::mat4 getLightMatrix();

    /** Fills shader for this frame: world matrix × local and its inverse, the three colours and
        the shininess factor (at least 0.01). */
    void updateLightShader (StandardLightShader& shader, const glm::mat4& local);
    /** intensity × level × colour when the part is enabled, else black, written with notification. */
    static void computeComponentColor (double intensity, const LightComponentParameters& parameters, graphics::Vector3d& result);

    /** Older states: "color" goes to the diffuse colour, "volumetricLevel" to the volumetric level. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The diffuse part. */
    LightComponentParameters diffuse;
    /** The specular part. */
    LightSpecularParameters specular;
    /** What the light adds along view rays. */
    LightComponentParameters volumetric;
};

/**
    The depth of a standard light's scene as the light sees it, for its shadows: the light passes
    itself as the context. The stamp follows the content of the composition holding the light.
*/
class StandardLightDepthRenderer : public DepthRenderer
{
public:
    /** Nothing bound yet. */
    StandardLightDepthRenderer() = default;

    /** The content version of the composition holding the light plus 166451; 0 without one. */
    std::int64_t getRenderStamp (qel::Object* context, const glm::vec2& size) override;
    /** Sets the camera to the light's matrix and inverse world matrix and draws the nearest
        scene or composition above the light as a depth-only pass; nothing outside both. */
    void renderDepth (qel::Object* context) override;

    /** The offset from the composition's content version. */
    static constexpr std::int64_t stampOffset = 166451;
};

} // namespace vimor
