// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/DirectionalMap/TextureBasedDirectionalMaps.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Sets up the maps that read a 2D texture, with the texture reference held in a common base. A
// concrete map hands its own meta-class up through the base's protected constructor, and a class
// that adds variables declares them and parents its own members again in its own constructor.
// Teardown runs the other way: a derived destructor drops its own references, then the base drops
// the texture.
void TextureBasedDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TextureBasedDirectionalMap::texture, "WeakPointer(Texture)", "texture");
}

TextureBasedDirectionalMap::TextureBasedDirectionalMap (qel::Class* cls) : DirectionalMap (cls)
{
    // Members of a derived class do not exist yet while this body runs, so the panorama and the
    // spot repeat the call in their own constructors. The sphere adds no variable and needs no
    // second call.
    qel::parentDeclaredMembers (*this);
}

TextureBasedDirectionalMap::~TextureBasedDirectionalMap()
{
    texture.set (nullptr, false);
}

//==============================================================================
SphereDirectionalMap::SphereDirectionalMap() : TextureBasedDirectionalMap (staticMetaClass)
{
}

//==============================================================================
void EquirectangularDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EquirectangularDirectionalMap::mirror, "Boolean", "mirror");
    // Unlike mirror, the three shaping amounts are marked advanced.
    c.variable (&EquirectangularDirectionalMap::cylindricalDistort, "Percentage", "cylindricalDistort", { { "advanced", "True" } });
    c.variable (&EquirectangularDirectionalMap::topSmoothing, "Percentage", "topSmoothing", { { "advanced", "True" } });
    c.variable (&EquirectangularDirectionalMap::bottomSmoothing, "Percentage", "bottomSmoothing", { { "advanced", "True" } });
}

EquirectangularDirectionalMap::EquirectangularDirectionalMap() : TextureBasedDirectionalMap (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void SpotDirectionalMap::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SpotDirectionalMap::backgroundColor, "ColorWithAlpha", "backgroundColor");
    c.variable (&SpotDirectionalMap::color, "ColorWithAlpha", "color");
    // The signature says PositiveMeters, but the value meant is the angle from the axis in
    // radians: a profile that ends at 0.5 gives a beam reaching about 28.6 degrees to each side.
    c.variable (&SpotDirectionalMap::radialAttenuation, "WeakPointer(Function({input=PositiveMeters,output=Percentage}))", "radialAttenuation");
}

SpotDirectionalMap::SpotDirectionalMap() : TextureBasedDirectionalMap (staticMetaClass)
{
    backgroundColor.setParentRecursively (this);
    color.setParentRecursively (this);
    qel::parentDeclaredMembers (*this);
}

SpotDirectionalMap::~SpotDirectionalMap()
{
    // Only the reference added by this class is dropped here; the base destructor runs next and
    // clears texture.
    radialAttenuation.set (nullptr, false);
}

} // namespace vimor
