// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/SurfaceComponent.h"

#include "Libraries/Framework/Object/StateMapHost.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Element/ElementVisitor.h"
#include "Libraries/VimorSDK/Graphics/HelpersHost.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Libraries/VimorSDK/Layer/Renderable.h"

namespace vimor
{
// Turns a surface term's settings into a shader object ready to draw one geometry. The map-based
// kinds first hand their generator's texture or directional map to the shader; then setShaderMask
// combines the active masks with the level and points the shader at the result. A null return
// means there is no shader or no input for it to read. The shader and the combined mask are reused
// and rewritten by later calls, so a result holds only for the geometry passed last. Scale and
// wrap modes live in the shader, and a meta-class exposes them as variables of the component.
void SurfaceComponentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "SurfaceComponentShader.kglsl");
}

void SurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceComponentShader::mask, "WeakPointer(VertexMask)", "mask");
}

SurfaceComponentShader::SurfaceComponentShader (qel::Class* cls) : Object (cls)
{
    qel::parentDeclaredMembers (*this);
}

void LayerBasedSurfaceComponentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "LayerBasedSurfaceComponentShader.kglsl");
}

void LayerBasedSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerBasedSurfaceComponentShader::scale, "Size2d(Real)", "scale", { { "default", "{width=1.0, height=1.0, linked=True}" } });
    c.variable (&LayerBasedSurfaceComponentShader::wrapModes, "FrameWrapModes", "wrapModes",
                { { "default", "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}" }, { "advanced", "True" } });
    c.variable (&LayerBasedSurfaceComponentShader::texture, "WeakPointer(Texture)", "texture");
}

// Beyond the declared members, this attaches the wrap modes and everything below them to the
// shader, and gives scale its Size2d(Real) class when that class can be found by name.
LayerBasedSurfaceComponentShader::LayerBasedSurfaceComponentShader (qel::Class* cls) : SurfaceComponentShader (cls)
{
    qel::parentDeclaredMembers (*this);
    wrapModes.setParentRecursively (this);
    if (auto* sizeClass = qel::findClassByName ("Size2d(Real)"))
        scale.setClass (sizeClass);
}

void DirectionalMapBasedSurfaceComponentShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "DirectionalMapBasedSurfaceComponentShader.kglsl");
}

void DirectionalMapBasedSurfaceComponentShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalMapBasedSurfaceComponentShader::map, "WeakPointer(Object)", "map");
}

DirectionalMapBasedSurfaceComponentShader::DirectionalMapBasedSurfaceComponentShader (qel::Class* cls) : SurfaceComponentShader (cls)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SurfaceComponent::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("mainValue", "\"level\"");
}

void SurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SurfaceComponent::level, "Percentage", "level", { { "default", "1.0" }, { "advanced", "True" }, { "oftenAnimated", "True" } });
    c.variable (&SurfaceComponent::masks, "OwnedVector(VertexMask)", "masks", { { "showAtBottom", "True" } });
}

SurfaceComponent::SurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

// The combiner belongs to the component, so the mask that the shader points at lives as long as
// the component but is rewritten by the next call. With no usable mask and a level of 0.4, the
// shader gets the full mask at opacity 0.4. The mask is set without notification, because this is
// draw state and not an edit.
SurfaceComponentShader* SurfaceComponent::setShaderMask (Geometry& geometry)
{
    auto* shader = getShader();
    if (shader != nullptr)
        shader->mask.set (combiner.combine (&geometry, masks, level.getValue(), nullptr), false);
    return shader;
}

SurfaceComponentShader* SurfaceComponent::getSurfaceShader (GraphicsRenderer&, Geometry& geometry)
{
    return setShaderMask (geometry);
}

void SurfaceComponent::collectUsedElements (HelpersHost& host)
{
    host.helper (this);
    // Inactive masks are skipped, as they are when the combiner builds the effective mask. Whether
    // a mask suits a geometry is not tested here, since no geometry is known yet.
    for (int i = 0; i < masks.size(); ++i)
        if (auto* mask = masks[i]; mask != nullptr && isActivationOn (*mask))
            mask->collectUsedElements (host);
}

// The method is const but callers need a variable they can change, hence the cast. The pointer
// refers to the component's own level.
qel::Percentage* SurfaceComponent::getIntensityVariable() const
{
    return const_cast<qel::Percentage*> (&level);
}

void SurfaceComponent::accept (ElementVisitor& visitor)
{
    visitor.visitSurfaceComponent (*this);
}

//==============================================================================
void LayerBasedSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LayerBasedSurfaceComponent::map, "OwnedPointer(LayerGenerator)", "map",
                { { "default", "=> 'UniformLayerGenerator {\n            color = {red = 1.0, green = 1.0, blue = 1.0, alpha = 1.0}\n          }\n" },
                  { "displayInElementTree", "True" } });
    // Held by the shader object: the meta-class reaches them there.
    qel::StateMapHost advanced;
    // Both variables below share this state, which marks them as advanced.
    advanced.setState ("advanced", std::make_shared<qel::State> (true));
    // The order matters: map is own variable 0, so scale becomes 1 and wrapModes 2, the numbers
    // that LayerBasedSurfaceComponentClass::getVariable tests for. A variable declared before or
    // between them would shift the numbers and must be matched there.
    c.getClass().declareVariable (c.getContext(), "Size2d(Real)", "scale", false, advanced);
    c.getClass().declareVariable (c.getContext(), "FrameWrapModes", "wrapModes", false, advanced);
}

LayerBasedSurfaceComponent::LayerBasedSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

// Both casts accept null, so an empty map, a map of another type and a shader of another type all
// end in the same null return. That return comes before anything is written, which leaves the
// shader with its earlier texture and mask.
SurfaceComponentShader* LayerBasedSurfaceComponent::getSurfaceShader (GraphicsRenderer&, Geometry& geometry)
{
    auto* generator = dynamic_cast<LayerGenerator*> (map.get());
    auto* shader = dynamic_cast<LayerBasedSurfaceComponentShader*> (getShader());
    auto* texture = generator != nullptr ? generator->getTexture() : nullptr;
    if (shader == nullptr || texture == nullptr)
        return nullptr;
    shader->texture.set (texture, false);
    return setShaderMask (geometry);
}

// Null when the map is empty or is not an Element.
Element* LayerBasedSurfaceComponent::getMainSubElement()
{
    return dynamic_cast<Element*> (map.get());
}

void DirectionalMapBasedSurfaceComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DirectionalMapBasedSurfaceComponent::map, "OwnedPointer(DirectionalMapGenerator)", "map",
                { { "default", "=> 'CubeDirectionalMapGenerator void" }, { "displayInElementTree", "True" } });
}

DirectionalMapBasedSurfaceComponent::DirectionalMapBasedSurfaceComponent()
{
    qel::parentDeclaredMembers (*this);
}

// Works as the layer-based version does, with the generator's directional map in place of a
// texture: nothing is written to the shader unless both the shader and the map exist.
SurfaceComponentShader* DirectionalMapBasedSurfaceComponent::getSurfaceShader (GraphicsRenderer&, Geometry& geometry)
{
    auto* generator = dynamic_cast<DirectionalMapGenerator*> (map.get());
    auto* shader = dynamic_cast<DirectionalMapBasedSurfaceComponentShader*> (getShader());
    auto* directional = generator != nullptr ? generator->getDirectionalMap() : nullptr;
    if (shader == nullptr || directional == nullptr)
        return nullptr;
    shader->map.set (directional, false);
    return setShaderMask (geometry);
}

//==============================================================================
namespace surfaceComponent
{
/** The layer-based component's meta-class: own variables 1 and 2 are its shader's. */
class LayerBasedSurfaceComponentClass : public qel::TypedClass<LayerBasedSurfaceComponent>
{
public:
    LayerBasedSurfaceComponentClass() : TypedClass ("SurfaceComponent", { .isAbstract = true }) {}

    qel::Object* getVariable (qel::Object* object, int index) const override
    {
        // Indices count inherited variables first, so the offset is taken from the first own one.
        // If that is 10, index 10 is map and goes to the base class, 11 gives the shader's scale
        // and 12 its wrapModes. Indices outside these two also go to the base class.
        const int own = index - getFirstOwnVariable();
        if (own == 1 || own == 2)
        {
            auto* component = dynamic_cast<LayerBasedSurfaceComponent*> (object);
            auto* shader = component != nullptr ? dynamic_cast<LayerBasedSurfaceComponentShader*> (component->getShader()) : nullptr;
            // Reached when the object is not a layer-based component or has no layer-based shader.
            // Callers that ask for these two variables must therefore expect null.
            if (shader == nullptr)
                return nullptr;
            return own == 1 ? static_cast<qel::Object*> (&shader->scale) : static_cast<qel::Object*> (&shader->wrapModes);
        }
        return TypedClass::getVariable (object, index);
    }
};
} // namespace surfaceComponent

// Returns a new meta-class at each call; nothing here keeps or deletes it.
qel::Class* createLayerBasedSurfaceComponentClass()
{
    return new surfaceComponent::LayerBasedSurfaceComponentClass();
}

} // namespace vimor
