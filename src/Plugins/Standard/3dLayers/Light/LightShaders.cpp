// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Light/LightShaders.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/UniformDirectionalMap.h"

namespace vimor
{
//==============================================================================
void AttenuatedLightShader::declareVariables (qel::DeclarationContext& c)
{
    // The pointer is weak, so the shader does not keep the function alive. The type string fixes
    // the units: a distance in metres goes in, a percentage comes out.
    c.variable (&AttenuatedLightShader::attenuation, "WeakPointer(Function({input=PositiveMeters,output=Percentage}))", "attenuation");
    c.variable (&AttenuatedLightShader::influenceRadius, "PositiveMeters", "influenceRadius");
}

AttenuatedLightShader::AttenuatedLightShader()
{
    // Called from the constructor body, once this class's own members exist. Derived classes
    // repeat the call in their constructors for the members they add.
    qel::parentDeclaredMembers (*this);
}

AttenuatedLightShader::~AttenuatedLightShader()
{
    // Emptied in the body, so the pointer no longer refers to the function when the members are
    // destroyed afterwards.
    attenuation.set (nullptr, false);
}

//==============================================================================
void AreaLightShader::declareVariables (qel::DeclarationContext& c)
{
    // Without noise the sampling code leaves the program.
    c.variable (&AreaLightShader::areaNoise, "Percentage", "areaNoise", { { "inlinedAtZero", "True" } });
    // The default repeats the member's initializer in the class; change both together.
    c.variable (&AreaLightShader::areaNumSamples, "StrictlyPositiveInteger", "areaNumSamples", { { "default", "1" } });
}

AreaLightShader::AreaLightShader()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void PointLightShader::declareVariables (qel::DeclarationContext& c)
{
    // A point light without a radius needs none of the sphere's code.
    c.variable (&PointLightShader::radius, "PositiveMeters", "radius", { { "inlinedAtZero", "True" } });
    c.variable (&PointLightShader::map, "WeakPointer(DirectionalMap)", "map");
    // Both map colours are results that updateMapColors() writes, hence read-only: a value put in
    // by hand would be lost at the next change of the map or of the light's colours.
    c.readOnlyVariable (&PointLightShader::diffuseMapColor, "Vector3d(Real)", "diffuseMapColor", { { "dynamic", "True" } });
    c.readOnlyVariable (&PointLightShader::specularMapColor, "Vector3d(Real)", "specularMapColor", { { "dynamic", "True" } });
}

PointLightShader::PointLightShader()
{
    qel::parentDeclaredMembers (*this);
    // Vector3d is a template, so each colour is given the concrete class for Real elements,
    // matching the type named in the declarations.
    if (auto* vectorClass = qel::findTemplateClass ("Vector3d", qel::classOf<qel::Real>()))
        for (auto* colour : { &diffuseMapColor, &specularMapColor })
            colour->setClass (vectorClass);
}

PointLightShader::~PointLightShader()
{
    // The watcher goes first: it holds a reference to this shader and calls updateMapColors(), so
    // an edit of the map must not reach it once destruction is under way.
    mapWatcher.detachFromAll();
    map.set (nullptr, false);
}

void PointLightShader::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &map)
    {
        // Without this the watcher would stay on the previous map, and edits of a map no longer in
        // use would still trigger updates.
        mapWatcher.detachFromAll();
        if (auto* target = map.get())
            mapWatcher.attachTo (target, false);
    }
    // Only the inputs of the products are tested. Keep diffuseMapColor and specularMapColor out of
    // this condition: updateMapColors() writes them, so a change reported by them would start it
    // again.
    if (child == &diffuseColor || child == &specularColor || child == &map)
        updateMapColors();
    // Forwarded last, so the base class handles the change with the map colours already up to
    // date.
    AreaLightShader::childChanged (child, origin);
}

// Reached in two ways: from childChanged() when a light colour or the map pointer changes, and
// from the watcher when the map itself is edited.
void PointLightShader::updateMapColors()
{
    // The cast gives null both for no map and for a map of another class; either way the factor
    // below is black and both products become 0.
    auto* uniform = dynamic_cast<UniformDirectionalMap*> (map.get());
    const glm::dvec3 c = uniform != nullptr ? glm::dvec3 (uniform->color.getRed(), uniform->color.getGreen(), uniform->color.getBlue()) : glm::dvec3 (0.0);
    // The product is taken per channel: a map colour of (1, 0.5, 0) with a diffuse colour of (0.2,
    // 0.2, 0.2) gives (0.2, 0.1, 0).
    const glm::dvec3 d = c * glm::dvec3 (diffuseColor.getVector());
    const glm::dvec3 s = c * glm::dvec3 (specularColor.getVector());
    diffuseMapColor.setValue (d.x, d.y, d.z, true);
    specularMapColor.setValue (s.x, s.y, s.z, true);
}

//==============================================================================
void RectangularLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RectangularLightShader::size, "Size2d(PositiveMeters)", "size");
    c.variable (&RectangularLightShader::texture, "WeakPointer(Texture)", "texture");
    // The inner quotes belong to the default's text, which is parsed as a string value.
    c.variable (&RectangularLightShader::side, "SurfaceSide", "side", { { "default", "\"both\"" } });
    c.variable (&RectangularLightShader::horizontalViewingAngle, "Vector2d", "horizontalViewingAngle");
    c.variable (&RectangularLightShader::verticalViewingAngle, "Vector2d", "verticalViewingAngle");
    // Kept on the CPU (the shader struct has no such member): its resolution follows the
    // generator's canvas.
    c.variable (&RectangularLightShader::shadowParameters, "ShadowParameters", "shadowParameters");
}

RectangularLightShader::RectangularLightShader()
{
    qel::parentDeclaredMembers (*this);
    if (auto* sizeClass = qel::findClassByName ("Size2d(PositiveMeters)"))
        size.setClass (sizeClass);
    // Gives the rectangle a non-zero extent from the start, after its class has been set.
    size.setSize (1.0, 1.0, false);
}

RectangularLightShader::~RectangularLightShader()
{
    texture.set (nullptr, false);
}

//==============================================================================
void DirectionalLightShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalLightShader::nearPlane, "Real", "nearPlane");
    c.variable (&DirectionalLightShader::frustumMatrix, "Matrix4d", "frustumMatrix", { { "dynamic", "True" } });
    c.variable (&DirectionalLightShader::shadowParameters, "ShadowParameters", "shadowParameters",
                { { "default", "{ resolution = {width=2048, height=2048, preset=\"custom\"}}" } });
    c.variable (&DirectionalLightShader::depthMap, "WeakPointer(DepthMap)", "depthMap");
}

DirectionalLightShader::DirectionalLightShader()
{
    qel::parentDeclaredMembers (*this);
}

DirectionalLightShader::~DirectionalLightShader()
{
    depthMap.set (nullptr, false);
}

//==============================================================================
void ReferenceLightShader::declareVariables (qel::DeclarationContext& c)
{
    // Full strength by default, so a reference passes the other light on unchanged until a factor
    // is set.
    c.variable (&ReferenceLightShader::intensity, "Percentage", "intensity", { { "default", "1.0" } });
    c.variable (&ReferenceLightShader::light, "WeakPointer(LightShader)", "light");
}

ReferenceLightShader::ReferenceLightShader()
{
    qel::parentDeclaredMembers (*this);
}

ReferenceLightShader::~ReferenceLightShader()
{
    light.set (nullptr, false);
}

//==============================================================================
void OmniSphereFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OmniSphereFragmentColorShader::map, "WeakPointer(DirectionalMap)", "map");
    c.variable (&OmniSphereFragmentColorShader::viewToLocalMatrix, "Matrix4d", "viewToLocalMatrix");
    // No default is declared, unlike the reference light's intensity. It starts at 0, so the
    // sphere is painted black until a value is set; 0.5 halves the map's colour.
    c.variable (&OmniSphereFragmentColorShader::intensity, "PositiveReal", "intensity");
}

OmniSphereFragmentColorShader::OmniSphereFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

OmniSphereFragmentColorShader::~OmniSphereFragmentColorShader()
{
    map.set (nullptr, false);
}

} // namespace vimor
