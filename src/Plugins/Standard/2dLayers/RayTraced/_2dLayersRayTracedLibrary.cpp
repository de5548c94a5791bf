// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/RayTraced/_2dLayersRayTracedLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/2dLayers/RayTraced/ShaderRayTracedRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"
#include "Plugins/Standard/2dLayers/RayTraced/VolumetricRenderables.h"
#include "Plugins/Standard/2dLayers/_2dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the ray-traced textures and the renderables that show them with the 2D plugin's
// library system. The constructor does all the declaring, so a library is complete as soon as
// create2dLayersRayTracedLibrary returns it. Base classes are given by name, and the textures also
// carry their shader source.
_2dLayersRayTracedLibrary::_2dLayersRayTracedLibrary()
{
    qel::declareClass<CustomShaderRayTracedTexture> (*this, "CustomShaderRayTracedTexture", "RayTracedTexture", with2dLayersShaderSource ("RayTraced/CustomShaderRayTracedTexture.kglsl"));
    qel::declareClass<ShaderRayTracedRenderable> (*this, "ShaderRayTracedRenderable", "RayTracedRenderable");
    qel::declareClass<SkyboxTexture> (*this, "SkyboxTexture", "RayTracedTexture", with2dLayersShaderSource ("RayTraced/SkyboxTexture.kglsl"));
    qel::declareClass<SkyboxRenderable> (*this, "SkyboxRenderable", "RayTracedRenderable");
    // The braces add a class attribute next to the shader source; the two volumetric textures
    // carry this one, the custom-shader and skybox textures do not.
    qel::declareClass<VolumetricLightTexture> (*this, "VolumetricLightTexture", "RayTracedTexture", with2dLayersShaderSource ("RayTraced/VolumetricLightTexture.kglsl", { .attributes = { { "baseLookupCost", "10.0" } } }));
    qel::declareClass<VolumetricLightRenderable> (*this, "VolumetricLightRenderable", "DepthReadRayTracedRenderable");
    qel::declareClass<VolumetricNoiseTexture> (*this, "VolumetricNoiseTexture", "RayTracedTexture", with2dLayersShaderSource ("RayTraced/VolumetricNoiseTexture.kglsl", { .attributes = { { "baseLookupCost", "10.0" } } }));
    qel::declareClass<VolumetricNoiseRenderable> (*this, "VolumetricNoiseRenderable", "RayTracedRenderable");
}

juce::String _2dLayersRayTracedLibrary::getName() const
{
    return "RayTraced";
}

qel::Library* create2dLayersRayTracedLibrary()
{
    // With nothrow, a failed allocation gives null instead of an exception, so the result needs a
    // check before use.
    return new (std::nothrow) _2dLayersRayTracedLibrary();
}

} // namespace vimor
