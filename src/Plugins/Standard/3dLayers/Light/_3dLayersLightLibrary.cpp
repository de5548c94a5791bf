// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/_3dLayersLightLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLight.h"
#include "Plugins/Standard/3dLayers/Light/EnvironmentLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/LightElements.h"
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ProjectorLightShaders.h"
#include "Plugins/Standard/3dLayers/Light/ShadowParameters.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

#include <new>

namespace vimor
{
// Registers the light component's classes with their parents, shader sources and attributes, all
// from the constructor, so a library object that exists has already declared them. Parents are
// given by name, and a parent that belongs to this list stands above its children. A new row must
// therefore go below its parent's row. Shader classes carry a .kglsl source, while the light
// elements carry none and differ only in their options. create3dLayersLightLibrary is the way in
// for code that knows just the qel::Library interface.
_3dLayersLightLibrary::_3dLayersLightLibrary()
{
    // One row per class, in registration order.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<ReferenceLightShader> (*this, "ReferenceLightShader", "LightShader", with3dLayersShaderSource ("Light/ReferenceLightShader.kglsl"));
    qel::declareClass<ReferenceLight> (*this, "ReferenceLight", "Light", { .attributes = { { "creatableInteractively", "False" }, { "canShareReferences", "False" } } });
    // Attribute values are source text: the inner quotes make friendlyName a string, whereas False
    // is written bare.
    qel::declareClass<GroupLight> (*this, "GroupLight", "Light", { .attributes = { { "creatableInteractively", "False" }, { "friendlyName", "\"Group Light\"" } } });
    // A plain Object with a shader source of its own, because the shader side has a struct with
    // the same fields. It precedes ProjectorLightShader, which holds one as a member.
    qel::declareClass<ShadowParameters> (*this, "ShadowParameters", "Object", with3dLayersShaderSource ("Light/ShadowParameters.kglsl"));
    qel::declareClass<AttenuatedLightShader> (*this, "AttenuatedLightShader", "StandardLightShader", with3dLayersShaderSource ("Light/AttenuatedLightShader.kglsl"));
    // Abstract, so no instance can be made from this class; it serves as the parent of AreaLight,
    // SpotLight and ProjectorLight below.
    qel::declareClass<AttenuatedLight> (*this, "AttenuatedLight", "StandardLight", abstract);
    // Start of a three-level chain: AttenuatedLightShader, then this class, then PointLightShader
    // and RectangularLightShader. Moving this row below either of those two would put a child
    // before its parent.
    qel::declareClass<AreaLightShader> (*this, "AreaLightShader", "AttenuatedLightShader", with3dLayersShaderSource ("Light/AreaLightShader.kglsl"));
    qel::declareClass<AreaLight> (*this, "AreaLight", "AttenuatedLight", abstract);
    qel::declareClass<AmbientLightShader> (*this, "AmbientLightShader", "StandardLightShader", with3dLayersShaderSource ("Light/AmbientLightShader.kglsl"));
    qel::declareClass<AmbientLight> (*this, "AmbientLight", "StandardLight");
    qel::declareClass<DirectionalLightShader> (*this, "DirectionalLightShader", "StandardLightShader", with3dLayersShaderSource ("Light/DirectionalLightShader.kglsl"));
    qel::declareClass<DirectionalLightBoundingBox> (*this, "DirectionalLightBoundingBox", "Object");
    qel::declareClass<DirectionalLight> (*this, "DirectionalLight", "StandardLight");
    // Extra options go in through the second argument of with3dLayersShaderSource, so that one row
    // can carry both a shader source and attributes.
    qel::declareClass<OmniSphereFragmentColorShader> (*this, "OmniSphereFragmentColorShader", "FragmentColorShader", with3dLayersShaderSource ("Light/OmniSphereFragmentColorShader.kglsl", { .attributes = { { "creatableInteractively", "False" } } }));
    qel::declareClass<PointLightShader> (*this, "PointLightShader", "AreaLightShader", with3dLayersShaderSource ("Light/PointLightShader.kglsl"));
    qel::declareClass<PointLight> (*this, "PointLight", "AreaLight");
    qel::declareClass<Cylinder> (*this, "Cylinder", "Object");
    qel::declareClass<SpotLight> (*this, "SpotLight", "AttenuatedLight");
    qel::declareClass<RectangularLightShader> (*this, "RectangularLightShader", "AreaLightShader", with3dLayersShaderSource ("Light/RectangularLightShader.kglsl"));
    qel::declareClass<RectangularLight> (*this, "RectangularLight", "AreaLight");
    qel::declareClass<ProjectorLightShader> (*this, "ProjectorLightShader", "AttenuatedLightShader", with3dLayersShaderSource ("Light/ProjectorLightShader.kglsl"));
    qel::declareClass<ProjectorLight> (*this, "ProjectorLight", "AttenuatedLight");
    // Derives from the projector's shader and so must follow it. No light element of its own is
    // declared in this list.
    qel::declareClass<VideoProjectorLightShader> (*this, "VideoProjectorLightShader", "ProjectorLightShader", with3dLayersShaderSource ("Light/VideoProjectorLightShader.kglsl"));
    // This row and the next two derive from Texture, not from a light shader, though they also
    // bring their own shader source.
    qel::declareClass<IrradianceMapTexture> (*this, "IrradianceMapTexture", "Texture", with3dLayersShaderSource ("Light/IrradianceMapTexture.kglsl"));
    qel::declareClass<PreFilterSpecularEnvironmentMapTexture> (*this, "PreFilterSpecularEnvironmentMapTexture", "Texture", with3dLayersShaderSource ("Light/PreFilterSpecularEnvironmentMapTexture.kglsl"));
    qel::declareClass<EnvironmentLightDebugTexture> (*this, "EnvironmentLightDebugTexture", "Texture", with3dLayersShaderSource ("Light/EnvironmentLightDebugTexture.kglsl"));
    qel::declareClass<EnvironmentLightShader> (*this, "EnvironmentLightShader", "StandardLightShader", with3dLayersShaderSource ("Light/EnvironmentLightShader.kglsl"));
    qel::declareClass<EnvironmentLight> (*this, "EnvironmentLight", "StandardLight");
}

juce::String _3dLayersLightLibrary::getName() const
{
    return "Light";
}

// All the declarations above happen inside this call, as part of the construction. The caller must
// check for null, which is what the nothrow form returns when memory runs out.
qel::Library* create3dLayersLightLibrary()
{
    return new (std::nothrow) _3dLayersLightLibrary();
}

} // namespace vimor
