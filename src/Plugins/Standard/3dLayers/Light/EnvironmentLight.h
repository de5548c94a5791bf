// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Type/ImageResolution.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/OwnedShaderObject.h"

#include <glm/mat4x4.hpp>

#include <array>
#include <cstdint>
#include <memory>

namespace vimor
{
class ExposureFragmentModifier;
class FrameBufferRenderer;
class RayTracedTexture;

/**
    Lights a scene from every direction with a directional map (an equirectangular HDR image by
    default). For physically based surfaces it computes, on the GPU, a diffuse irradiance cube
    and a pre-filtered specular cube with one mip level per roughness step, when preloaded and
    again when the map's content (not its orientation) or rasterizationResolution changes; a turn
    of the map only changes the shader's rotation. It draws the map as a skybox behind the scene
    in perspective colour passes, or, with debugDisplay, every mip level of both cubes.

    @code
    light->map.set (generator, true);
    light->rasterizationResolution.setValue (7);   // 128-pixel faces, 5 specular levels
    light->preload();                              // computes the cubes
    renderer.pushLights ({ light->getLightShader() });
    @endcode
*/
class EnvironmentLight : public StandardLight
{
    /** Declares the volumetric default (disabled), map, renderSkybox, debugDisplay,
        rasterizationResolution (7 to 11), exposure, exposureOffset and gamma. */
    VIMOR_OBJECT_DECLARING_VARIABLES (EnvironmentLight, StandardLight);
    /** With its shader, debug texture and exposure modifier; maps out of date. */
    EnvironmentLight();
    /** Releases the maps. */
    ~EnvironmentLight() override;

    /** Binds the exposure modifier, makes the cube renderers and the skybox texture (the class
        "SkyboxTexture" when registered) and computes the cubes. True. */
    bool preload() override;
    /** Releases the cubes, the skybox texture and the modifier; the maps are out of date again. */
    void unload() override;
    /** Marks the maps out of date when the generator's content changed other than by a turn. */
    void postUpdate (FrameInformation& frame) override;
    /** A change of rasterizationResolution marks the maps out of date. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** placement is hidden. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** "Environment Light " and the layer generator's name of a layer-based map, or the cube-map
        generator's name; else the renderables' default. */
    juce::String getDefaultLabel() const override;
    /** The helper; then the debug view, or the skybox in perspective colour passes of 3D content. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** True. */
    bool writesDepth() override;
    /** Recomputes out-of-date maps, then fills the shader; never null (empty samplers before
        preload). */
    LightShader* getLightShader() override;
    /** Loads, then brings rasterizationResolution into 7..11. */
    bool load (qel::ObjectImporter& importer) override;
    /** Loads one variable; rasterizationResolution is brought into 7..11. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;

    /** The rotation from face i's (u, v, 1) to world directions: Ry(180°) × the cube-face
        rotation of face i (+X, −X, +Y, −Y, +Z, −Z). */
    static glm::mat4 getCubeFaceMatrix (int face);
    /** The exponent of the cube size, rasterizationResolution within 7..11. */
    int getResolutionExponent() const;
    /** Whether the cubes wait for a recomputation. */
    bool areMapsOutOfDate() const noexcept { return mapsOutOfDate; }
    /** The renderer of the irradiance cube, null before preload. */
    FrameBufferRenderer* getIrradianceRenderer() const;
    /** The renderer of the pre-filtered specular cube, null before preload. */
    FrameBufferRenderer* getSpecularRenderer() const;
    /** The skybox texture, null before preload or without its class. */
    RayTracedTexture* getSkyboxTexture() const;
    /** The debug view drawn with debugDisplay. */
    EnvironmentLightDebugTexture* getDebugTexture() const { return debugTexture.get(); }
    /** The light's shader. */
    EnvironmentLightShader* getShader() const { return shader.get(); }

    /** The map lighting the scene. */
    qel::OwnedPointer<DirectionalMapGenerator> map { nullptr };
    /** Whether the map is drawn behind the scene. */
    qel::Boolean renderSkybox { true };
    /** Whether every level of both cubes is drawn instead of the skybox. */
    qel::Boolean debugDisplay;
    /** The cubes are 2^rasterizationResolution pixels square per face. */
    PowerOfTwoInteger rasterizationResolution { 8 };
    /** Exposure of every read of the cubes and of the skybox. */
    qel::Real exposure;
    /** Offset added before the gamma. */
    qel::SignedPercentage exposureOffset;
    /** Per-channel gamma. */
    qel::GammaCorrection gamma;

private:
    struct Maps;

    void updateMaps();
    bool renderFaces (FrameBufferRenderer& target, graphics::Matrix4d& matrix, Texture& texture);
    std::int64_t computeMapStamp();
    qel::Object* fetchMap();
    void fillExposure (ExposureColorModifier& target) const;
    void keepResolutionInRange();
    qel::Object* getIrradianceSampler();
    qel::Object* getSpecularSampler();

    std::unique_ptr<Maps> maps;
    OwnedShaderObject<EnvironmentLightShader> shader;
    OwnedShaderObject<EnvironmentLightDebugTexture> debugTexture;
    OwnedShaderObject<ExposureFragmentModifier> exposureModifier;
    qel::Object* skybox = nullptr;
    // Read in place of the BRDF table while the standard resources have none: a sampler the
    // shaders can bind, without texture.
    graphics::Sampler2d noBrdfTable;
    // Read in place of the cubes while there are none (before preload).
    graphics::SamplerCube noCube;
    bool mapsOutOfDate = true;
    bool allocationFailed = false;
    std::int64_t mapStamp = -1;
};

} // namespace vimor
