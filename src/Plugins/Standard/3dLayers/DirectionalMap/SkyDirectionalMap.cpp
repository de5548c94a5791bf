// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/SkyDirectionalMap.h"

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Plugins/Standard/3dLayers/DirectionalMap/ShaderDirectionalMapGeneratorClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
//==============================================================================
void SunGlareSkyComponent::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SunGlareSkyComponent::intensity, "Percentage", "intensity", { { "default", "1.0" } });
    c.variable (&SunGlareSkyComponent::exponent, "PositiveReal", "exponent", { { "default", "2.0" } });
    // The picture is derived from map by updateTexture on each request for the sky, so this entry
    // is marked internal instead of being offered as a setting.
    c.variable (&SunGlareSkyComponent::texture, "WeakPointer(Texture)", "texture", { { "internal", "True" } });
    c.variable (&SunGlareSkyComponent::map, "OwnedPointer(LayerGenerator)", "map");
    c.variable (&SunGlareSkyComponent::transport, "StandalonePlayableCueTransport", "transport", { { "default", "{length=60.0}" }, { "lengthEditable", "True" } });
}

SunGlareSkyComponent::SunGlareSkyComponent()
{
    qel::parentDeclaredMembers (*this);
}

SunGlareSkyComponent::~SunGlareSkyComponent()
{
    // The weak pointer goes first because its picture comes from the generator that map owns and
    // destroys on the next line.
    texture.set (nullptr, false);
    map.set (nullptr, false);
}

bool SunGlareSkyComponent::updateTexture()
{
    auto* generator = map.get();
    // A missing generator and a generator without a picture both end up as a null picture, so one
    // test below covers the two cases.
    auto* picture = generator != nullptr ? generator->getTexture() : nullptr;
    if (picture == nullptr)
        return false;
    // This runs every frame, so the pointer is written, with notification, only when the generator
    // hands out a different picture.
    if (texture.get() != picture)
        texture.set (picture, true);
    return true;
}

//==============================================================================
void SkyDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SkyDirectionalMap::baseColor, "ColorWithAlpha", "baseColor", { { "default", "{red=0.675, green=0.785, blue=0.825, alpha=1.0}" } });
    c.variable (&SkyDirectionalMap::bottomColor, "ColorWithAlpha", "bottomColor", { { "default", "{red=0.875, green=0.885, blue=1.0, alpha=1.0}" } });
    // 0.523598776 is pi / 6. The text lists phi before theta, while the constructor passes
    // 0.523598776 as its first argument; change both places together, as with the two colours.
    c.variable (&SkyDirectionalMap::sunDirection, "Direction3d", "sunDirection", { { "default", "{phi=0.0, theta=0.523598776}" } });
    // One tight glare and one wide one. With intensity · k^exponent, both peak at the sun (k = 1)
    // with 0.5 and 0.25; at k = 0.5 the first has dropped to 0.5 · 0.5^8, about 0.002, while the
    // second still gives 0.25 · 0.5^2 = 0.0625.
    c.variable (&SkyDirectionalMap::components, "OwnedVector(SkyComponent)", "components",
                { { "default", "{=> 'SunGlareSkyComponent {intensity=0.5, map= => 'UniformLayerGenerator {color={red=1.0, green=0.6, blue=0.1, alpha=1.0}}, exponent=8.0}, "
                               "=> 'SunGlareSkyComponent {intensity=0.25, map= => 'UniformLayerGenerator {color={red=1.0, green=0.4, blue=0.2, alpha=1.0}}, exponent=2.0}}" } });
}

SkyDirectionalMap::SkyDirectionalMap() : DirectionalMap (staticMetaClass),
                                         baseColor (0.675, 0.785, 0.825, 1.0),
                                         bottomColor (0.875, 0.885, 1.0, 1.0),
                                         sunDirection (0.523598776f, 0.0f)
{
    qel::parentDeclaredMembers (*this);
}

SkyDirectionalMap::~SkyDirectionalMap()
{
    components.clear (false);
}

//==============================================================================
void SkyDirectionalMapGenerator::declareVariables (qel::DeclarationContext& c)
{
    // The map is named by a string, which has to match the name SkyDirectionalMap is declared
    // under below.
    declareMapVariablesOf (c, "SkyDirectionalMap");
}

// Takes the map from the base class, then refreshes its glares in order. The loop stops at the
// first glare without a picture, so earlier glares may already point at new pictures while later
// ones keep their old ones. Components of other types are passed over and never hold the sky back,
// and an empty list gives the sky at once.
qel::Object* SkyDirectionalMapGenerator::getDirectionalMap()
{
    auto* sky = dynamic_cast<SkyDirectionalMap*> (ShaderDirectionalMapGenerator::getDirectionalMap());
    // Covers both a base class that has no map and a map of another type.
    if (sky == nullptr)
        return nullptr;
    // One glare without its picture makes the whole sky unavailable this frame.
    for (int i = 0; i < sky->components.size(); ++i)
        if (auto* glare = dynamic_cast<SunGlareSkyComponent*> (sky->components[i]); glare != nullptr && ! glare->updateTexture())
            return nullptr;
    return sky;
}

void declareSkyDirectionalMapClasses (qel::Library& library)
{
    // Each class comes after the ones its strings refer to: the abstract component before the
    // glare that derives from it, and the map before the generator that shares its variables.
    qel::declareClass<SkyComponent> (library, "SkyComponent", "Element", with3dLayersShaderSource ("DirectionalMap/SkyComponent.kglsl", { .isAbstract = true }));
    qel::declareClass<SunGlareSkyComponent> (library, "SunGlareSkyComponent", "SkyComponent", with3dLayersShaderSource ("DirectionalMap/SunGlareSkyComponent.kglsl"));
    qel::declareClass<SkyDirectionalMap> (library, "SkyDirectionalMap", "DirectionalMap", with3dLayersShaderSource ("DirectionalMap/SkyDirectionalMap.kglsl"));
    declareShaderDirectionalMapGenerator<SkyDirectionalMapGenerator> (library, "SkyDirectionalMapGenerator",
                                                                      "ShaderDirectionalMapGenerator(SkyDirectionalMap)");
}

} // namespace vimor
