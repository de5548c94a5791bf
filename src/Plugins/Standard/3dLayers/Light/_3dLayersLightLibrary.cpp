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
    const auto declare = [this] (qel::Class* cls) { declared.push_back (cls); };
    declare (qel::declareClass<ReferenceLightShader> (*this, "ReferenceLightShader", "LightShader"));
    declare (qel::declareClass<ReferenceLight> (*this, "ReferenceLight", "Light"));
    declare (qel::declareClass<GroupLight> (*this, "GroupLight", "Light"));
    declare (qel::declareClass<ShadowParameters> (*this, "ShadowParameters", "Object"));
    declare (qel::declareClass<AttenuatedLightShader> (*this, "AttenuatedLightShader", "StandardLightShader"));
    declare (qel::declareClass<AttenuatedLight> (*this, "AttenuatedLight", "StandardLight", abstract));
    declare (qel::declareClass<AreaLightShader> (*this, "AreaLightShader", "AttenuatedLightShader"));
    declare (qel::declareClass<AreaLight> (*this, "AreaLight", "AttenuatedLight", abstract));
    declare (qel::declareClass<AmbientLightShader> (*this, "AmbientLightShader", "StandardLightShader"));
    declare (qel::declareClass<AmbientLight> (*this, "AmbientLight", "StandardLight"));
    declare (qel::declareClass<DirectionalLightShader> (*this, "DirectionalLightShader", "StandardLightShader"));
    declare (qel::declareClass<DirectionalLightBoundingBox> (*this, "DirectionalLightBoundingBox", "Object"));
    declare (qel::declareClass<DirectionalLight> (*this, "DirectionalLight", "StandardLight"));
    declare (qel::declareClass<OmniSphereFragmentColorShader> (*this, "OmniSphereFragmentColorShader", "FragmentColorShader"));
    declare (qel::declareClass<PointLightShader> (*this, "PointLightShader", "AreaLightShader"));
    declare (qel::declareClass<PointLight> (*this, "PointLight", "AreaLight"));
    declare (qel::declareClass<Cylinder> (*this, "Cylinder", "Object"));
    declare (qel::declareClass<SpotLight> (*this, "SpotLight", "AttenuatedLight"));
    declare (qel::declareClass<RectangularLightShader> (*this, "RectangularLightShader", "AreaLightShader"));
    declare (qel::declareClass<RectangularLight> (*this, "RectangularLight", "AreaLight"));
    declare (qel::declareClass<ProjectorLightShader> (*this, "ProjectorLightShader", "AttenuatedLightShader"));
    declare (qel::declareClass<ProjectorLight> (*this, "ProjectorLight", "AttenuatedLight"));
    declare (qel::declareClass<VideoProjectorLightShader> (*this, "VideoProjectorLightShader", "ProjectorLightShader"));
    declare (qel::declareClass<IrradianceMapTexture> (*this, "IrradianceMapTexture", "Texture"));
    declare (qel::declareClass<PreFilterSpecularEnvironmentMapTexture> (*this, "PreFilterSpecularEnvironmentMapTexture", "Texture"));
    declare (qel::declareClass<EnvironmentLightDebugTexture> (*this, "EnvironmentLightDebugTexture", "Texture"));
    declare (qel::declareClass<EnvironmentLightShader> (*this, "EnvironmentLightShader", "StandardLightShader"));
    declare (qel::declareClass<EnvironmentLight> (*this, "EnvironmentLight", "StandardLight"));
}

_3dLayersLightLibrary::~_3dLayersLightLibrary()
{
    for (auto it = declared.rbegin(); it != declared.rend(); ++it)
        removeClass (*it);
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
