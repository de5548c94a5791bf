// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceComponents.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Layer/2d/ColorSelector.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/ReflectanceModels.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

namespace vimor
{
namespace surfaceComponents
{
/** An accessor to a member of the component's shader object, for properties the shader holds. */
template <class Component, class Shader, class Member>
qel::VariableAccessor shaderMember (Member Shader::*member)
{
    // The lambda keeps only the member pointer and finds the shader again at each access. Callers
    // name Component alone, since Shader and Member are deduced from the argument.
    return [member] (qel::Object& object) -> qel::Object* {
        auto* component = dynamic_cast<Component*> (&object);
        // An object of another class, or a component whose shader is missing or of another class,
        // yields null instead of an address.
        auto* shader = component != nullptr ? dynamic_cast<Shader*> (component->getShader()) : nullptr;
        return shader != nullptr ? &(shader->*member) : nullptr;
    };
}

/** The standard technique of mode, or null without resources. */
qel::Object* techniqueOf (GraphicsRenderer& renderer, const BlendingMode& mode)
{
    // The technique belongs to the renderer's resources, so it is looked up for the renderer at
    // hand and not kept by the component.
    auto* resources = renderer.getStandardResources();
    return resources != nullptr ? resources->getBlendingModeTechnique (mode.get()) : nullptr;
}
} // namespace surfaceComponents

using surfaceComponents::shaderMember;
using surfaceComponents::techniqueOf;

// Ties the names used in saved values and defaults to the numbers handed to the shader. The
// component and its shader declare colorMode with this same enumeration, so the number passes
// between them unchanged.
void VertexInfoColorMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("normal", 0);
    cls.addValue ("tangent", 1);
    cls.addValue ("bitangent", 2);
    cls.addValue ("tangentBitangentNorm", 3);
    cls.addValue ("texCoord", 4);
}

//==============================================================================
void DiffuseSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // Both values are written by DiffuseSurfaceComponent::getSurfaceShader, which is why no
    // default is declared here. The technique is held weakly: the shader does not own it.
    c.variable (&DiffuseSurfaceComponentShader::useTextureOpacity, "Boolean", "useTextureOpacity");
    c.variable (&DiffuseSurfaceComponentShader::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
}

// The class is passed up explicitly, because virtual calls made during the base's construction do
// not reach this class yet.
DiffuseSurfaceComponentShader::DiffuseSurfaceComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void AlphaSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // A weak pointer to the selector that AlphaSurfaceComponent owns, set again each time the
    // component prepares its shader.
    c.variable (&AlphaSurfaceComponentShader::colorSelector, "WeakPointer(ColorSelector)", "colorSelector");
}

AlphaSurfaceComponentShader::AlphaSurfaceComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void SpecularSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // At zero every light's specular code leaves the program.
    c.variable (&SpecularSurfaceComponentShader::shininess, "PositiveReal", "shininess", { { "inlinedAtZero", "True" } });
}

SpecularSurfaceComponentShader::SpecularSurfaceComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void NormalBumpSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // The default of the intensity, 0.5, is given where NormalBumpSurfaceComponent declares the
    // same member through its accessor.
    c.variable (&NormalBumpSurfaceComponentShader::intensity, "PositiveReal", "intensity");
    c.variable (&NormalBumpSurfaceComponentShader::rgbInversion, "Boolean", "rgbInversion");
}

NormalBumpSurfaceComponentShader::NormalBumpSurfaceComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void HeightBumpSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // The two members are filled by different routes: the component sets the selector before a
    // draw, while the intensity is the component's own property, reached through shaderMember.
    c.variable (&HeightBumpSurfaceComponentShader::colorSelector, "WeakPointer(ColorSelector)", "colorSelector");
    c.variable (&HeightBumpSurfaceComponentShader::intensity, "PositiveReal", "intensity");
}

HeightBumpSurfaceComponentShader::HeightBumpSurfaceComponentShader() : LayerBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void EnvironmentSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // These four mirror the properties of EnvironmentSurfaceComponent, which writes them only once
    // it has a model and a directional map. The model and the technique are not owned here.
    c.variable (&EnvironmentSurfaceComponentShader::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
    c.variable (&EnvironmentSurfaceComponentShader::reflectance, "WeakPointer(ReflectanceModel)", "reflectance");
    c.variable (&EnvironmentSurfaceComponentShader::useEnvironmentOpacity, "Boolean", "useEnvironmentOpacity");
    c.variable (&EnvironmentSurfaceComponentShader::chromaticDispersion, "PositiveAngle", "chromaticDispersion");
}

EnvironmentSurfaceComponentShader::EnvironmentSurfaceComponentShader() : DirectionalMapBasedSurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void VertexInfoColorSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    // Both are refreshed from the component at each getSurfaceShader call, so values set here
    // directly do not last.
    c.variable (&VertexInfoColorSurfaceComponentShader::blendingMode, "WeakPointer(BlendingModeTechnique)", "blendingMode");
    c.variable (&VertexInfoColorSurfaceComponentShader::colorMode, "VertexInfoColorMode", "colorMode");
}

VertexInfoColorSurfaceComponentShader::VertexInfoColorSurfaceComponentShader() : SurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void CheckerBoard3dSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CheckerBoard3dSurfaceComponentShader::cubeSize, "PositiveMeters", "cubeSize");
    // The matrix combines the position and orientation offsets of the component, so the shader
    // needs neither of them. It is rebuilt at each getSurfaceShader call.
    c.variable (&CheckerBoard3dSurfaceComponentShader::matrix, "Matrix4d", "matrix");
}

CheckerBoard3dSurfaceComponentShader::CheckerBoard3dSurfaceComponentShader() : SurfaceComponentShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void DiffuseSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DiffuseSurfaceComponent::useTextureOpacity, "Boolean", "useTextureOpacity", { { "default", "True" } });
    c.variable (&DiffuseSurfaceComponent::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
}

DiffuseSurfaceComponent::DiffuseSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

// Copies the component's settings into its shader, then lets the base answer. A shader of another
// class is left untouched and is no reason to refuse: the base is asked in both cases.
SurfaceComponentShader* DiffuseSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    if (auto* shader = dynamic_cast<DiffuseSurfaceComponentShader*> (getShader()))
    {
        // This becomes null when the renderer has no standard resources.
        shader->blendingMode.set (techniqueOf (renderer, blendingMode), false);
        shader->useTextureOpacity.setValue (useTextureOpacity.getValue(), false);
    }
    return LayerBasedSurfaceComponent::getSurfaceShader (renderer, geometry);
}

//==============================================================================
void AlphaSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // The component owns the selector and the shader only points at it. Without one
    // getSurfaceShader returns null, so the default keeps a new component usable.
    c.variable (&AlphaSurfaceComponent::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
}

AlphaSurfaceComponent::AlphaSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

AlphaSurfaceComponent::~AlphaSurfaceComponent()
{
    // Released in the destructor's body, while the component and its base are still whole.
    colorSelector.set (nullptr, false);
}

// Answers null when there is no selector or the shader has another class, since this shader takes
// its selector from the component.
SurfaceComponentShader* AlphaSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    auto* shader = dynamic_cast<AlphaSurfaceComponentShader*> (getShader());
    if (shader == nullptr || colorSelector.get() == nullptr)
        return nullptr;
    // The base is asked first, and the selector is handed over only if it returns a shader; a null
    // from the base is passed on with the shader's selector unchanged.
    auto* result = LayerBasedSurfaceComponent::getSurfaceShader (renderer, geometry);
    if (result != nullptr)
        shader->colorSelector.set (colorSelector.get(), true);
    return result;
}

bool AlphaSurfaceComponent::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // "mask" is an older name for what colorSelector now holds. If the conversion answers false,
    // the variable still goes to the base under the same name.
    if (name == "mask" && loadLegacyMaskColorSelector (importer, name, colorSelector))
        return true;
    return LayerBasedSurfaceComponent::loadVariable (importer, name);
}

//==============================================================================
void SpecularSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // The shininess lives in the shader alone, so nothing has to copy it before a draw. The shader
    // declares it without this default of 80.
    c.variableThrough (shaderMember<SpecularSurfaceComponent> (&SpecularSurfaceComponentShader::shininess), "PositiveReal", "shininess",
                       { { "default", "80" }, { "oftenAnimated", "True" } });
}

void NormalBumpSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // Intensity and rgbInversion are both members of the shader, so an edit or an animation acts
    // on the shader itself.
    c.variableThrough (shaderMember<NormalBumpSurfaceComponent> (&NormalBumpSurfaceComponentShader::intensity), "PositiveReal", "intensity",
                       { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variableThrough (shaderMember<NormalBumpSurfaceComponent> (&NormalBumpSurfaceComponentShader::rgbInversion), "Boolean", "rgbInversion");
    // The normal map's values reach the shader as stored.
    c.variableAttribute ("map", "ignoreGamma", "True");
}

//==============================================================================
void HeightBumpSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // The intensity is a plain value and can live in the shader. The selector is an owned object,
    // so it stays in the component and the shader is given a weak pointer to it.
    c.variableThrough (shaderMember<HeightBumpSurfaceComponent> (&HeightBumpSurfaceComponentShader::intensity), "PositiveReal", "intensity",
                       { { "default", "1.0" }, { "oftenAnimated", "True" } });
    c.variable (&HeightBumpSurfaceComponent::colorSelector, "OwnedPointer(ColorSelector)", "colorSelector", { { "default", "=> 'ChannelColorSelector void" } });
}

HeightBumpSurfaceComponent::HeightBumpSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

HeightBumpSurfaceComponent::~HeightBumpSurfaceComponent()
{
    // As in AlphaSurfaceComponent, the owned selector goes before the members and the base are
    // destroyed.
    colorSelector.set (nullptr, false);
}

// Follows the same steps as AlphaSurfaceComponent: refuse without a selector, ask the base, then
// hand the selector over if a shader came back.
SurfaceComponentShader* HeightBumpSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    auto* shader = dynamic_cast<HeightBumpSurfaceComponentShader*> (getShader());
    if (shader == nullptr || colorSelector.get() == nullptr)
        return nullptr;
    auto* result = LayerBasedSurfaceComponent::getSurfaceShader (renderer, geometry);
    if (result != nullptr)
        shader->colorSelector.set (colorSelector.get(), true);
    return result;
}

bool HeightBumpSurfaceComponent::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Older documents use "mask" here too, and a failed conversion falls through to the base.
    if (name == "mask" && loadLegacyMaskColorSelector (importer, name, colorSelector))
        return true;
    return LayerBasedSurfaceComponent::loadVariable (importer, name);
}

//==============================================================================
void EnvironmentSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // These properties stay in the component and are copied at each getSurfaceShader call, because
    // the shader needs them in another form: a technique for the mode, a weak pointer for the
    // model and a limited angle.
    c.variable (&EnvironmentSurfaceComponent::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&EnvironmentSurfaceComponent::reflectance, "OwnedPointer(ReflectanceModel)", "reflectance", { { "default", "=> 'PureReflectionReflectanceModel void" } });
    c.variable (&EnvironmentSurfaceComponent::useEnvironmentOpacity, "Boolean", "useEnvironmentOpacity", { { "default", "True" } });
    c.variable (&EnvironmentSurfaceComponent::chromaticDispersion, "PositiveAngle", "chromaticDispersion", { { "oftenAnimated", "True" } });
}

EnvironmentSurfaceComponent::EnvironmentSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

EnvironmentSurfaceComponent::~EnvironmentSurfaceComponent()
{
    // The model is owned here, and the shader's reflectance only points at it.
    reflectance.set (nullptr, false);
}

// Links the generator's directional map to the reflectance model and the model to the shader. All
// the parts are checked before anything is written, so a null answer from these checks leaves the
// model and the shader as they were.
SurfaceComponentShader* EnvironmentSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    auto* model = dynamic_cast<ReflectanceModel*> (reflectance.get());
    // The map has to be a DirectionalMapGenerator; a layer generator of another kind gives null
    // here and so no shader.
    auto* generator = dynamic_cast<DirectionalMapGenerator*> (map.get());
    auto* shader = dynamic_cast<EnvironmentSurfaceComponentShader*> (getShader());
    // A generator can also have no directional map to give, which ends in the same null answer.
    auto* directional = generator != nullptr ? generator->getDirectionalMap() : nullptr;
    if (model == nullptr || shader == nullptr || directional == nullptr)
        return nullptr;
    // The model reads the map itself, so it is pointed at the generator's current one at each
    // call; otherwise a map replaced since the last draw would still be the one used.
    model->map.set (directional, true);
    shader->reflectance.set (model, true);
    // Only the shader's copy is limited to 0..pi: a value of 4.0 reaches the shader as about 3.14,
    // while the component's property keeps 4.0.
    shader->chromaticDispersion.setValue (std::clamp (chromaticDispersion.getValue(), 0.0, std::numbers::pi), true);
    shader->useEnvironmentOpacity.setValue (useEnvironmentOpacity.getValue(), true);
    shader->blendingMode.set (techniqueOf (renderer, blendingMode), true);
    // The base comes last, after the shader has been given all its values.
    return DirectionalMapBasedSurfaceComponent::getSurfaceShader (renderer, geometry);
}

//==============================================================================
void VertexInfoColorSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // Two separate defaults that happen to share a spelling: the first names a blending mode, the
    // second the vertex normal, value 0 of VertexInfoColorMode.
    c.variable (&VertexInfoColorSurfaceComponent::blendingMode, "BlendingMode", "blendingMode", { { "default", "\"normal\"" } });
    c.variable (&VertexInfoColorSurfaceComponent::colorMode, "VertexInfoColorMode", "colorMode", { { "default", "\"normal\"" } });
}

VertexInfoColorSurfaceComponent::VertexInfoColorSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

SurfaceComponentShader* VertexInfoColorSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    if (auto* shader = dynamic_cast<VertexInfoColorSurfaceComponentShader*> (getShader()))
    {
        shader->blendingMode.set (techniqueOf (renderer, blendingMode), true);
        // The number is passed as it is: "texCoord" arrives as 4.
        shader->colorMode.setValue (colorMode.getValue());
    }
    // Reached whether or not the shader had the expected class.
    return SurfaceComponent::getSurfaceShader (renderer, geometry);
}

//==============================================================================
void CheckerBoard3dSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    // The cube size is the shader's own member, while the two offsets stay in the component
    // because the shader takes them only as one matrix.
    c.variableThrough (shaderMember<CheckerBoard3dSurfaceComponent> (&CheckerBoard3dSurfaceComponentShader::cubeSize), "PositiveMeters", "cubeSize",
                       { { "default", "0.1" } });
    c.variable (&CheckerBoard3dSurfaceComponent::positionOffset, "Position3d", "positionOffset", { { "oftenAnimated", "True" } });
    c.variable (&CheckerBoard3dSurfaceComponent::orientationOffset, "EulerAngles", "orientationOffset", { { "oftenAnimated", "True" } });
}

CheckerBoard3dSurfaceComponent::CheckerBoard3dSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
    // The recursive call carries the parent link on to the orientation's own members.
    orientationOffset.setParentRecursively (this);
}

SurfaceComponentShader* CheckerBoard3dSurfaceComponent::getSurfaceShader (GraphicsRenderer& renderer, Geometry& geometry)
{
    // The base is asked first and its answer is what gets filled in. If it is null the cast gives
    // null too, the matrix is left alone and null is returned.
    auto* result = SurfaceComponent::getSurfaceShader (renderer, geometry);
    if (auto* shader = dynamic_cast<CheckerBoard3dSurfaceComponentShader*> (result))
    {
        // Moved by the offset first, then turned.
        const glm::mat4 t = glm::translate (glm::mat4 (1.0f), positionOffset.getVector());
        // With column vectors the right-hand factor acts first, so a point p becomes R (p +
        // offset). For an offset of (1, 0, 0) and a quarter turn taking x to y, the origin goes to
        // (1, 0, 0) and then to (0, 1, 0); with the factors exchanged it would end at (1, 0, 0).
        shader->matrix.setMatrix (orientationOffset.getRotationMatrix() * t);
    }
    return result;
}

} // namespace vimor
