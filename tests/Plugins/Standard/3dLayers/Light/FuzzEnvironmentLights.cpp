// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// libFuzzer target: arbitrary object text imported, without GL, as an environment light, one of
// its map-computing textures, a directional map generator (image-based, uniform, cube-map file,
// reflection probe) or a cube-map layer; classes not registered in this build make nothing. The
// object's label, stamp-relevant versions and, for a light, its shader before preload are asked
// for, then it is saved and loaded into a fresh object of its class. Nothing crashes, and a
// light's rasterizationResolution stays within 7..11.
//
// Input: a form byte (bit 0 set: the text is the body of an object of the class numbered by the
// remaining bits; otherwise the text is a whole object text, class included), a spare byte, then
// the text.
#include "../FuzzObjectTextSupport.h"

#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"

#include <cstdlib>

namespace
{
const char* const classNames[] = { "EnvironmentLight",
                                   "EquirectangularDirectionalMapGenerator",
                                   "SphereDirectionalMapGenerator",
                                   "UniformDirectionalMapGenerator",
                                   "IrradianceMapTexture",
                                   "PreFilterSpecularEnvironmentMapTexture",
                                   "EnvironmentLightDebugTexture",
                                   "EnvironmentLightShader",
                                   "CubeDirectionalMapGenerator",
                                   "ReflectionProbeDirectionalMapGenerator",
                                   "ReflectionProbe",
                                   "ReferencedCubeMapLayerGenerator" };

void exercise (qel::Object& object)
{
    if (auto* element = dynamic_cast<vimor::Element*> (&object))
    {
        (void) element->getDefaultLabel();
        (void) element->computeContentVersion();
    }
    if (auto* generator = dynamic_cast<vimor::DirectionalMapGenerator*> (&object))
        (void) generator->orientation.getRotationMatrix();
    if (auto* light = dynamic_cast<vimor::EnvironmentLight*> (&object))
    {
        const auto exponent = light->rasterizationResolution.getValue();
        if (exponent < 7 || exponent > 11)
            std::abort();
        // Not preloaded: the shader is filled from the properties alone, with no cube.
        auto* shader = light->getShader();
        if (light->getLightShader() != shader || shader == nullptr)
            std::abort();
        auto* cube = dynamic_cast<graphics::SamplerPixelBuffer*> (shader->diffuseEnvSampler.getStoredTarget());
        if (cube == nullptr || cube->getPixelBuffer() != nullptr || shader->maxLod.getValue() != (double) (light->getResolutionExponent() - 3))
            std::abort();
    }
    fuzzObjectTextSupport::copyThroughState (object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || size > (1 << 16))
        return 0;
    fuzzObjectTextSupport::ensurePluginLibraries();
    fuzzObjectTextSupport::withObjectOfInput (data, size, classNames, [] (qel::Object& object) { exercise (object); });
    return 0;
}
