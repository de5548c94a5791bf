// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/_3dLayersLightLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ProjectorLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ShadowParameters.h"

#include <new>

namespace vimor
{
_3dLayersLightLibrary::_3dLayersLightLibrary()
{
    // One row per class, in registration order.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ReferenceLightShader> (*this, "ReferenceLightShader", "LightShader");
    qel::declareClass<ReferenceLight> (*this, "ReferenceLight", "Light");
    qel::declareClass<GroupLight> (*this, "GroupLight", "Light");
    qel::declareClass<ShadowParameters> (*this, "ShadowParameters", "Object");
    qel::declareClass<AttenuatedLightShader> (*this, "AttenuatedLightShader", "StandardLightShader");
    qel::declareClass<AttenuatedLight> (*this, "AttenuatedLight", "StandardLight", abstract);
    qel::declareClass<AreaLightShader> (*this, "AreaLightShader", "AttenuatedLightShader");
    qel::declareClass<AreaLight> (*this, "AreaLight", "AttenuatedLight", abstract);
    qel::declareClass<AmbientLightShader> (*this, "AmbientLightShader", "StandardLightShader");
    qel::declareClass<AmbientLight> (*this, "AmbientLight", "StandardLight");
    qel::declareClass<DirectionalLightShader> (*this, "DirectionalLightShader", "StandardLightShader");
    qel::declareClass<DirectionalLightBoundingBox> (*this, "DirectionalLightBoundingBox", "Object");
    qel::declareClass<DirectionalLight> (*this, "DirectionalLight", "StandardLight");
    qel::declareClass<OmniSphereFragmentColorShader> (*this, "OmniSphereFragmentColorShader", "FragmentColorShader");
    qel::declareClass<PointLightShader> (*this, "PointLightShader", "AreaLightShader");
    qel::declareClass<PointLight> (*this, "PointLight", "AreaLight");
    qel::declareClass<Cylinder> (*this, "Cylinder", "Object");
    qel::declareClass<SpotLight> (*this, "SpotLight", "AttenuatedLight");
    qel::declareClass<RectangularLightShader> (*this, "RectangularLightShader", "AreaLightShader");
    qel::declareClass<RectangularLight> (*this, "RectangularLight", "AreaLight");
    qel::declareClass<ProjectorLightShader> (*this, "ProjectorLightShader", "AttenuatedLightShader");
    qel::declareClass<ProjectorLight> (*this, "ProjectorLight", "AttenuatedLight");
    qel::declareClass<VideoProjectorLightShader> (*this, "VideoProjectorLightShader", "ProjectorLightShader");
    qel::declareClass<IrradianceMapTexture> (*this, "IrradianceMapTexture", "Texture");
    qel::declareClass<PreFilterSpecularEnvironmentMapTexture> (*this, "PreFilterSpecularEnvironmentMapTexture", "Texture");
    qel::declareClass<EnvironmentLightDebugTexture> (*this, "EnvironmentLightDebugTexture", "Texture");
    qel::declareClass<EnvironmentLightShader> (*this, "EnvironmentLightShader", "StandardLightShader");
    qel::declareClass<EnvironmentLight> (*this, "EnvironmentLight", "StandardLight");
}

juce::String _3dLayersLightLibrary::getName() const
{
    return "Light";
}

qel::Library* create3dLayersLightLibrary()
{
    return new (std::nothrow) _3dLayersLightLibrary();
}

} // namespace vimor
