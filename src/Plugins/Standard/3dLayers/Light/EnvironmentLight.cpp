// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/ConcreteGraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Layer/2d/ColorFragmentModifier.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/RayTracedRenderable.h"
#include "Libraries/VimorSDK/Type/GeometricHelpers.h"
#include "Libraries/VimorSDK/Type/RenderingParameters.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/LayerBasedDirectionalMapGenerators.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace vimor
{
namespace
{
// Turns a directional map into two cube maps on the GPU, one for diffuse light and one for
// specular light with a mip level per roughness step, and hands them to the lighting shader.
// preload builds the renderers and computes the cubes; afterwards postUpdate and childChanged
// merely mark them stale, and the next getLightShader call runs updateMaps before it fills the
// shader. render reads the same cubes for the debug view, or draws the map itself as a skybox.
// unload drops the GPU objects, after which getLightShader falls back to empty samplers until
// preload runs again.
constexpr int minimumExponent = 7;
// Exponents of two for the face size: 7 gives 128 pixels, 11 gives 2048. The strings "7" and "11"
// in declareVariables repeat these bounds and have to change with them. The lower bound also keeps
// the divisor n - 3 in updateMaps above zero.
constexpr int maximumExponent = 11;

glm::mat4 rotation (float angle, glm::vec3 axis)
{
    return glm::rotate (glm::mat4 (1.0f), angle, axis);
}

/** Points the weak pointer at target unless it already does. */
void pointAt (qel::ObjectWeakPointer& pointer, qel::Object* target)
{
    // getLightShader and render come through here on every call, so a pointer that is already
    // right is left untouched instead of being set again.
    if (pointer.getStoredTarget() != target)
        pointer.set (target, true);
}

/** Selects the cube face drawn next, in the requested parameters (a frame buffer made now starts
    on it) and in the frame buffer made before. */
void selectFace (FrameBufferRenderer& target, int face)
{
    auto& targets = target.getParameters().renderTargets;
    for (int i = 0; i < targets.size(); ++i)
        targets[i]->face.setValue (face);
    if (auto* frameBuffer = target.getFrameBuffer())
        frameBuffer->setCubeFace ((graphics::CubeFace::Value) face);
}

/** Selects the mip level drawn next, in both the requested parameters and the frame buffer, so
    that the two still compare equal. */
void selectLevel (FrameBufferRenderer& target, int level)
{
    auto& targets = target.getParameters().renderTargets;
    for (int i = 0; i < targets.size(); ++i)
        if (targets[i]->mipmapLevel.getValue() != level)
            targets[i]->mipmapLevel.setValue (level);
    if (auto* frameBuffer = target.getFrameBuffer())
        frameBuffer->setMipmapLevel (level);
}
} // namespace

/** What preload makes and unload destroys: the cube parameters, the two map textures and their
    renderers. */
struct EnvironmentLight::Maps
{
    // One set of parameters configures both renderers: a single sample, 16-bit HDR pixels,
    // mipmaps, and a gamma of 1.0 that leaves the stored light values linear.
    Maps()
    {
        parameters.multiSampling.setValue (1);
        parameters.pixelType.setValue (graphics::PixelType::hdr16Bits);
        parameters.enableMipMapping.setValue (true);
        parameters.gammaValue.setValue (1.0);
    }

    // Members are destroyed in reverse order of declaration, so each renderer goes before the
    // texture it draws and before these shared parameters.
    RenderingParameters parameters;
    OwnedShaderObject<IrradianceMapTexture> irradiance;
    FrameBufferRenderer irradianceRenderer;
    OwnedShaderObject<PreFilterSpecularEnvironmentMapTexture> specular;
    FrameBufferRenderer specularRenderer;
};

//==============================================================================
void EnvironmentLight::declareVariables (qel::DeclarationContext& c)
{
    // Replaces the default of a variable this class does not declare itself.
    c.variableAttribute ("volumetric", "default", "{enable=False}");
    c.variable (&EnvironmentLight::map, "OwnedPointer(DirectionalMapGenerator)", "map",
                { { "default", "=> 'EquirectangularDirectionalMapGenerator void" }, { "displayInElementTree", "True" } });
    c.variable (&EnvironmentLight::renderSkybox, "Boolean", "renderSkybox", { { "default", "True" } });
    c.variable (&EnvironmentLight::debugDisplay, "Boolean", "debugDisplay", { { "advanced", "True" } });
    c.variable (&EnvironmentLight::rasterizationResolution, "PowerOfTwoInteger", "rasterizationResolution",
                { { "default", "8" }, { "minimum", "7" }, { "maximum", "11" } });
    c.variable (&EnvironmentLight::exposure, "Real", "exposure", { { "oftenAnimated", "True" }, { "minimum", "-20.0" }, { "maximum", "20.0" } });
    c.variable (&EnvironmentLight::exposureOffset, "SignedPercentage", "exposureOffset", { { "oftenAnimated", "True" } });
    c.variable (&EnvironmentLight::gamma, "GammaCorrection", "gamma", { { "default", "{red = 1.0, green = 1.0, blue = 1.0}" } });
}

// noBrdfTable and noCube are not declared variables, so parentDeclaredMembers does not reach them
// and they are parented by hand.
EnvironmentLight::EnvironmentLight()
{
    qel::parentDeclaredMembers (*this);
    gamma.setParentRecursively (this);
    noBrdfTable.setParent (this);
    noCube.setParent (this);
    // A shader whose sampler points nowhere is not drawn: an empty one stands in until preload.
    if (auto* s = shader.get())
        s->brdfLUT.set (&noBrdfTable, false);
    if (auto* debug = debugTexture.get())
        debug->brdfLUT.set (&noBrdfTable, false);
    if (auto* modifier = exposureModifier.get())
        modifier->intensity.setValue (1.0);
}

EnvironmentLight::~EnvironmentLight()
{
    maps.reset();
    if (skybox != nullptr)
        qel::Object::destroyHeldObject (skybox);
}

//==============================================================================
glm::mat4 EnvironmentLight::getCubeFaceMatrix (int face)
{
    const float half = glm::half_pi<float>(), pi = glm::pi<float>();
    const glm::vec3 x (1, 0, 0), y (0, 1, 0), z (0, 0, 1);
    // Each matrix turns the axis (0, 0, 1) onto its face's direction. Face 0 combines 180° and
    // -90° about y into +90°, which takes z to +X; face 4 makes a full turn and leaves z at +Z;
    // face 5 keeps the single half turn and gives -Z. The two y faces also need a half turn about
    // z to orient their image. The table is built once, on the first call.
    static const std::array<glm::mat4, 6> faces {
        rotation (pi, y) * rotation (-half, y),
        rotation (pi, y) * rotation (half, y),
        rotation (pi, y) * rotation (-half, x) * rotation (pi, z),
        rotation (pi, y) * rotation (half, x) * rotation (pi, z),
        rotation (pi, y) * rotation (pi, y),
        rotation (pi, y),
    };
    return faces[(size_t) std::clamp (face, 0, 5)];
}

// Clamps on every read because keepResolutionInRange runs only on loading; a value set directly
// may still lie outside 7..11.
int EnvironmentLight::getResolutionExponent() const
{
    return std::clamp ((int) rasterizationResolution.getValue(), minimumExponent, maximumExponent);
}

FrameBufferRenderer* EnvironmentLight::getIrradianceRenderer() const
{
    return maps != nullptr ? &maps->irradianceRenderer : nullptr;
}

FrameBufferRenderer* EnvironmentLight::getSpecularRenderer() const
{
    return maps != nullptr ? &maps->specularRenderer : nullptr;
}

// The sampler belongs to maps, which preload replaces and unload destroys. Callers therefore ask
// for it again each time they bind it.
qel::Object* EnvironmentLight::getIrradianceSampler()
{
    return maps != nullptr ? &maps->irradianceRenderer.getPublishedColorDirectionalMap().sampler : static_cast<qel::Object*> (&noCube);
}

qel::Object* EnvironmentLight::getSpecularSampler()
{
    return maps != nullptr ? &maps->specularRenderer.getPublishedColorDirectionalMap().sampler : static_cast<qel::Object*> (&noCube);
}

RayTracedTexture* EnvironmentLight::getSkyboxTexture() const
{
    return qel::dynamicCast<RayTracedTexture> (skybox);
}

//==============================================================================
bool EnvironmentLight::preload()
{
    if (auto* modifier = exposureModifier.get())
    {
        modifier->setSpaceField (getSpace());
        modifier->initializeForRendering (getEngine(), false);
    }

    // The BRDF table is looked up here and not again until the next preload. Without standard
    // resources, or when the table is not a Sampler2dTexture, the shaders keep the empty sampler.
    auto* resources = GraphicsStandardResources::getInstance();
    auto* brdf = dynamic_cast<Sampler2dTexture*> (resources != nullptr ? resources->getBrdfIntegrationMap() : nullptr);
    qel::Object* brdfSampler = brdf != nullptr ? &brdf->sampler : static_cast<qel::Object*> (&noBrdfTable);
    if (auto* s = shader.get())
        pointAt (s->brdfLUT, brdfSampler);
    if (auto* debug = debugTexture.get())
        pointAt (debug->brdfLUT, brdfSampler);

    // Assigning a new Maps destroys the one from an earlier preload, so the renderers below start
    // without render targets.
    maps = std::make_unique<Maps>();
    const int side = 1 << getResolutionExponent();
    const auto name = getFriendlyName();
    for (auto* target : { &maps->irradianceRenderer, &maps->specularRenderer })
    {
        auto& parameters = target->getParameters();
        if (parameters.renderTargets.size() == 0)
            parameters.addColorRenderTarget (graphics::RenderTargetType::cubeMap, graphics::PixelComponents::color, graphics::PixelType::hdr16Bits, true, false,
                                             graphics::CubeFace::positiveX);
        // The shared parameters and the face size go in before initialize, which takes the
        // graphics context. updateMaps sets the size again on each run, since the exponent can
        // change later.
        target->configure (maps->parameters, glm::vec2 ((float) side), false, false);
        target->initialize (getGraphicsContext(), this, name + (target == &maps->irradianceRenderer ? " radiance map" : " prefiltered specular map"), false);
    }
    // Each specular level is drawn on its own: regenerating the chain after a draw would overwrite
    // the levels drawn before.
    maps->specularRenderer.getParameters().generateMipmaps.setValue (false);

    // The class is found by name and may not be registered. skybox then stays null, and render
    // draws neither the skybox nor the debug view.
    if (skybox == nullptr)
        if (auto* cls = qel::findClassByName ("SkyboxTexture"))
            qel::Object::holdObject (skybox, cls->createObject (nullptr));

    // Stamped before the computation, so that if updateMaps gives up early the next postUpdate
    // still compares against the present content.
    mapStamp = computeMapStamp();
    updateMaps();
    StandardLight::preload();
    return true;
}

// The renderers are released before maps is destroyed, as they live inside it. Resetting the flag
// and the stamp makes the cubes count as stale until a later preload has drawn them.
void EnvironmentLight::unload()
{
    if (auto* modifier = exposureModifier.get())
        modifier->deinitializeForRendering();
    if (maps != nullptr)
    {
        maps->irradianceRenderer.release();
        maps->specularRenderer.release();
        maps.reset();
    }
    if (skybox != nullptr)
        qel::Object::destroyHeldObject (skybox);
    mapsOutOfDate = true;
    mapStamp = -1;
    StandardLight::unload();
}

qel::Object* EnvironmentLight::fetchMap()
{
    auto* generator = map.get();
    return generator != nullptr ? generator->getDirectionalMap() : nullptr;
}

// A number that moves with the map's content but not with its orientation. With a content version
// of 12 and 3 orientation changes it is 9; one more turn gives 13 - 4, still 9, while another edit
// gives 13 - 3 = 10 and so a recomputation. Without a generator it is -1.
std::int64_t EnvironmentLight::computeMapStamp()
{
    auto* generator = map.get();
    if (generator == nullptr)
        return -1;
    // Both counts read now: the per-frame cache of the content version may predate an edit of the
    // orientation arrived since, and the difference would then count a turn as a change.
    return generator->computeContentVersion() - (std::int64_t) generator->orientation.getNumChanges();
}

void EnvironmentLight::postUpdate (FrameInformation& frame)
{
    // Only compares and marks; the drawing waits for getLightShader, so several edits between two
    // uses cost one recomputation. When the generator has been removed, the old stamp and cubes
    // stay as they are.
    if (map.get() != nullptr)
    {
        const auto stamp = computeMapStamp();
        if (stamp != mapStamp)
        {
            mapsOutOfDate = true;
            mapStamp = stamp;
        }
    }
    StandardLight::postUpdate (frame);
}

void EnvironmentLight::childChanged (qel::Object* child, qel::Object* origin)
{
    // The stamp covers the generator alone, so a new resolution has to mark the cubes here.
    if (child == &rasterizationResolution)
        mapsOutOfDate = true;
    StandardLight::childChanged (child, origin);
}

//==============================================================================
bool EnvironmentLight::renderFaces (FrameBufferRenderer& target, graphics::Matrix4d& matrix, Texture& texture)
{
    // Checked before the winding is flipped, so that this early return leaves the renderer's state
    // unchanged.
    auto* renderer = target.getRenderer();
    if (renderer == nullptr)
        return false;
    bool drawn = true;
    // The faces are seen from inside the cube: the winding that faces the eye swaps.
    renderer->flipFrontFace();
    // A failed face does not end the loop: the second flip below must be reached to restore the
    // winding for later draws.
    for (int face = 0; face < 6; ++face)
    {
        selectFace (target, face);
        matrix.setMatrix (getCubeFaceMatrix (face));
        target.renderWith (texture);
        // A frame buffer still absent after drawing means it could not be made, and the whole cube
        // then counts as not drawn.
        drawn = drawn && target.getFrameBuffer() != nullptr;
    }
    renderer->flipFrontFace();
    return drawn;
}

// Draws the irradiance cube once, then the specular cube level by level, from the same directional
// map. If the map, the renderers or either texture is absent, it returns with mapsOutOfDate
// unchanged, so a stale cube is tried again at the next getLightShader.
void EnvironmentLight::updateMaps()
{
    auto* directional = fetchMap();
    auto* irradiance = maps != nullptr ? maps->irradiance.get() : nullptr;
    auto* specular = maps != nullptr ? maps->specular.get() : nullptr;
    if (directional == nullptr || irradiance == nullptr || specular == nullptr)
        return;

    const int n = getResolutionExponent();
    const int side = 1 << n;
    maps->irradianceRenderer.setResolution (side, side);
    maps->specularRenderer.setResolution (side, side);

    pointAt (irradiance->map, directional);
    bool drawn = renderFaces (maps->irradianceRenderer, irradiance->matrix, *irradiance);

    pointAt (specular->map, directional);
    // The chain stops at faces of 8 pixels whatever the resolution: n = 8 gives 6 levels, from 256
    // down to 8, and n = 11 gives 9, from 2048 down to 8.
    const int levels = n - 2;
    for (int level = 0; level < levels && drawn; ++level)
    {
        // Spreads roughness evenly from 0 at the first level to 1 at the last. For n = 8 the
        // divisor is 5, so level 3 gets 0.6. getLightShader passes the same n - 3 as maxLod, and
        // the two must stay equal for a roughness to find its level.
        specular->roughness.setValue (std::clamp ((double) level / (double) (n - 3), 0.0, 1.0));
        selectLevel (maps->specularRenderer, level);
        drawn = renderFaces (maps->specularRenderer, specular->matrix, *specular);
    }
    // Goes back to the base level even after a failure, so that the next run draws its first level
    // at full size.
    selectLevel (maps->specularRenderer, 0);

    // True only when the outcome differs from the last one, so the status is written once on
    // failure and once on recovery, not at every retry.
    if (drawn != ! allocationFailed)
    {
        allocationFailed = ! drawn;
        if (allocationFailed)
            status.setError ("The environment cube maps of " + juce::String (side) + " pixels could not be allocated");
        else
            status.setSuccess ({});
    }
    // After a failure the flag stays set, and the next getLightShader tries again.
    mapsOutOfDate = ! drawn;
    // What the computation itself made the generator note (its map made, its texture pointed at)
    // is part of what the maps show.
    if (drawn)
        mapStamp = computeMapStamp();
}

//==============================================================================
void EnvironmentLight::fillExposure (ExposureColorModifier& target) const
{
    // Values are written only where they differ, so calling this for each use does not touch an
    // unchanged shader.
    if (target.exposure.getValue() != exposure.getValue())
        target.exposure.setValue (exposure.getValue());
    const double offset = std::clamp (exposureOffset.getValue(), -1.0, 1.0);
    if (target.offset.getValue() != offset)
        target.offset.setValue (offset);
    if (! target.gamma.equals (gamma))
        gamma.copyTo (target.gamma);
}

// The point where stale cubes are brought up to date; the recomputation must precede the binding
// of the samplers below. Returns null only when there is no shader object.
LightShader* EnvironmentLight::getLightShader()
{
    auto* s = shader.get();
    if (s == nullptr)
        return nullptr;
    if (mapsOutOfDate)
        updateMaps();
    // The light comes from all directions and has no position, hence the identity matrix.
    updateLightShader (*s, glm::mat4 (1.0f));
    pointAt (s->diffuseEnvSampler, getIrradianceSampler());
    pointAt (s->specularEnvSampler, getSpecularSampler());
    // Index of the last specular level: 5 for faces of 256 pixels, which have levels 0 to 5.
    const double maxLod = getResolutionExponent() - 3;
    if (s->maxLod.getValue() != maxLod)
        s->maxLod.setValue (maxLod);
    const double clamped = std::clamp (intensity.getValue(), 0.0, 1.0);
    if (s->intensity.getValue() != clamped)
        s->intensity.setValue (clamped);
    // Lookups turn world directions as the map's own lookups do (computeRotated): the skybox and
    // the lighting stay aligned whatever the turn.
    glm::mat3 turn (1.0f);
    // Stays the identity when there is no map or it is not a DirectionalMap.
    if (auto* directional = qel::dynamicCast<DirectionalMap> (fetchMap()))
        turn = directional->rotationMatrix.getMatrix();
    s->rotationMatrix.setMatrix (turn);
    fillExposure (s->exposure);
    return s;
}

//==============================================================================
void EnvironmentLight::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    StandardLight::render (renderer, interpreter);
    // Neither view belongs in a depth pass or a 2D pass.
    if (! interpreter.drawsLayersIn3d() || interpreter.isDepthOnly())
        return;
    auto* sky = getSkyboxTexture();
    // The debug view replaces the skybox. It needs the skybox texture to exist, which also means
    // it is not drawn before the first preload.
    if (debugDisplay.getValue() && sky != nullptr)
    {
        if (auto* debug = debugTexture.get())
        {
            pointAt (debug->diffuseEnvSampler, getIrradianceSampler());
            pointAt (debug->specularEnvSampler, getSpecularSampler());
            fillExposure (debug->exposure);
            renderer.renderTexture (debug, 1.0f);
        }
        return;
    }
    auto* generator = map.get();
    const auto projection = renderer.getProjectionMatrix();
    // An axis-aligned projection has no perspective, so there are no diverging view rays along
    // which to look up the map.
    if (! renderSkybox.getValue() || sky == nullptr || generator == nullptr || isAxisAligned (projection))
        return;

    // The skybox class is known here only by name, so its map is reached through its declared
    // variable and not as a member.
    if (auto* mapVariable = dynamic_cast<qel::ObjectWeakPointer*> (sky->findVariable ("map")))
        pointAt (*mapVariable, fetchMap());
    // The inverses lead from the screen back to directions in the light's space; they depend on
    // the current view and are set for every draw.
    sky->inverseProjectionMatrix.setMatrix (glm::inverse (projection));
    sky->inverseModelViewMatrix.setMatrix (glm::inverse (renderer.getViewMatrix() * renderer.getModelMatrix()));
    auto* modifier = exposureModifier.get();
    // The exposure of the skybox lives in the shader the modifier hosts, and gets the same values
    // as the lighting shader.
    if (modifier != nullptr)
        if (auto* hosted = qel::dynamicCast<ExposureColorModifier> (modifier->getHostedShader (true)))
            fillExposure (*hosted);

    // Each push has its pop below in reverse order. The modifier is tested again there so that it
    // is popped only if it was pushed.
    renderer.pushDepthState (true, false);
    renderer.pushBlendingMode (BlendingMode::normal);
    if (modifier != nullptr)
        renderer.pushFragmentModifier (modifier);
    renderer.renderTexture (sky, (float) intensity.getValue());
    if (modifier != nullptr)
        renderer.popFragmentModifier();
    renderer.popBlendingMode();
    renderer.popDepthState();
}

bool EnvironmentLight::writesDepth()
{
    return true;
}

//==============================================================================
bool EnvironmentLight::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // getLightShader passes an identity matrix instead of a placement, so editing one would not
    // change the lighting.
    if (variable == &placement)
        return false;
    return StandardLight::isVariableVisible (variable, declarator);
}

// Prefers the name of the layer that draws the map, then that of a cube-map generator. A
// layer-based generator without a layer falls through to the later cases.
juce::String EnvironmentLight::getDefaultLabel() const
{
    auto* generator = map.get();
    if (auto* layerBased = dynamic_cast<LayerBasedDirectionalMapGenerator*> (generator))
        if (auto* layer = layerBased->generator.get())
            return "Environment Light " + layer->getFriendlyName();
    // The cube-map file generator lives in the directional map component when it is built.
    if (generator != nullptr)
        if (auto* cube = qel::findClassByName ("CubeDirectionalMapGenerator"); cube != nullptr && generator->getClass()->inheritsFrom (cube))
            return "Environment Light " + generator->getFriendlyName();
    return StandardLight::getDefaultLabel();
}

// Corrects the stored value itself, so that the user sees the resolution in use: a loaded 5
// becomes 7 and a 12 becomes 11. A value already in range is not set again.
void EnvironmentLight::keepResolutionInRange()
{
    const auto value = (int) rasterizationResolution.getValue();
    if (value < minimumExponent || value > maximumExponent)
        rasterizationResolution.setValue (std::clamp (value, minimumExponent, maximumExponent), false);
}

bool EnvironmentLight::load (qel::ObjectImporter& importer)
{
    const bool loaded = StandardLight::load (importer);
    // Runs whether or not loading succeeded, since a partial load may already have changed the
    // value.
    keepResolutionInRange();
    return loaded;
}

bool EnvironmentLight::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    const bool loaded = StandardLight::loadVariable (importer, name);
    // Loading a single variable does not pass through load, so the range is enforced here as well.
    if (name == "rasterizationResolution")
        keepResolutionInRange();
    return loaded;
}

} // namespace vimor
