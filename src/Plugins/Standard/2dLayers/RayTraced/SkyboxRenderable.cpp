// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/RayTraced/SkyboxRenderable.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"
#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
// Draws an environment by pointing a ray-traced node at the directional map of a generator. The
// renderable owns the generator, the generator supplies the map, and the node refers to that map
// only weakly. getRayTracedTexture renews this link on request, and the destructor cuts it before
// the generator is let go.
void SkyboxTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SkyboxTexture::map, "WeakPointer(DirectionalMap)", "map");
}

SkyboxTexture::SkyboxTexture() : RayTracedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SkyboxRenderable::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SkyboxRenderable::map, "OwnedPointer(DirectionalMapGenerator)", "map",
                { { "default", "=> 'SkyDirectionalMapGenerator void" }, { "displayInElementTree", "True" } });
}

SkyboxRenderable::SkyboxRenderable()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
    // The declared default names this class, so without it map stays empty and getRayTracedTexture
    // returns null.
    reportMissingDefaultClassOnce ("SkyDirectionalMapGenerator", "SkyDirectionalMapGenerator", "skyboxes start without map");
}

SkyboxRenderable::~SkyboxRenderable()
{
    // The node's link goes first, since the map it refers to belongs to the generator released
    // next.
    texture.map.set (nullptr, false);
    map.set (nullptr, false);
}

RayTracedTexture* SkyboxRenderable::getRayTracedTexture (GraphicsRenderer&)
{
    auto* generator = map.get();
    auto* directionalMap = generator != nullptr ? generator->getDirectionalMap() : nullptr;
    if (directionalMap == nullptr)
        return nullptr;
    // The link is written only when the map differs, so frames with the same map cause no change.
    if (texture.map.getStoredTarget() != directionalMap)
        texture.map.set (directionalMap, true);
    return &texture;
}

void SkyboxRenderable::getDepthUsage (bool& depthTest, bool& depthWrite)
{
    // Nearer objects already in the depth buffer hide the sky, and the sky hides nothing drawn
    // later.
    depthTest = true;
    depthWrite = false;
}

bool SkyboxRenderable::castsReflections()
{
    return false;
}

juce::String SkyboxRenderable::getDefaultLabel() const
{
    // The method is const, so the cast is needed to call get as the other methods do; only the
    // name is read.
    if (auto* generator = const_cast<qel::OwnedPointer<DirectionalMapGenerator>&> (map).get())
        return "Skybox " + generator->getFriendlyName();
    return RayTracedRenderable::getDefaultLabel();
}

void SkyboxRenderable::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    if (auto* generator = map.get())
        declarator.declareDependency (generator);
    RayTracedRenderable::declareVariableDependencies (declarator);
}

} // namespace vimor
