// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Colorizer/UVWColorizers.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
namespace
{
// Sets up the variables and starting values of the colorizers and 3D textures that work on a
// volume coordinate. The two triplanar classes have different bases but the same three members, so
// a template declares those members for both, while each constructor sets their parents itself.
// The checkerboard has its starting values twice, as text in its declaration and as numbers in its
// constructor, and the two have to agree.
const char* const repeatEverywhere = "{top = \"repeat\", bottom = \"repeat\", left = \"repeat\", right = \"repeat\"}";

/** Declares the triplanar members of Owner: textures, wrapModes and blendExponent. */
template <class Owner>
void declareTriplanarVariables (qel::DeclarationContext& c)
{
    // The members are found by name, so Owner must have textures, wrapModes and blendExponent. The
    // default is a set with one picture, which covers every axis.
    c.variable (&Owner::textures, "OwnedPointer(TriplanarTextures)", "textures", { { "default", "=> 'SingleTriplanarTextures void" } });
    c.variable (&Owner::wrapModes, "FrameWrapModes", "wrapModes", { { "default", repeatEverywhere }, { "advanced", "True" } });
    // The same 2 is the initializer of blendExponent in both classes, so a change has to be made
    // in all three places.
    c.variable (&Owner::blendExponent, "PositiveReal", "blendExponent", { { "default", "2.0" } });
}

/** Gives a vector its component class and value. */
void setVector (graphics::Vector3d& vector, const char* className, double value)
{
    // If no class of that name is found, the vector keeps its present class and still receives the
    // value.
    if (auto* cls = qel::findClassByName (className))
        vector.setClass (cls);
    vector.setValue (value, value, value, false);
}
} // namespace

//==============================================================================
void UVWColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UVWColorizer::uvwTransform, "OwnedPointer(Placement3d)", "uvwTransform", { { "default", "=> 'PositionOrientationSize3dPlacement void" } });
}

UVWColorizer::UVWColorizer()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void Texture3dColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Texture3dColorizer::texture, "OwnedPointer(Texture3d)", "texture", { { "default", "=> 'CheckerBoard3dTexture void" }, { "displayInElementTree", "True" } });
}

Texture3dColorizer::Texture3dColorizer()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void TriplanarColorizer::declareVariables (qel::DeclarationContext& c)
{
    declareTriplanarVariables<TriplanarColorizer> (c);
}

TriplanarColorizer::TriplanarColorizer()
{
    // The UVWColorizer constructor has already run and dealt with uvwTransform, so only this
    // class's own members are left. wrapModes has parts of its own (top, bottom, left, right),
    // hence the recursive call.
    textures.setParent (this);
    wrapModes.setParentRecursively (this);
    blendExponent.setParent (this);
}

//==============================================================================
void CheckerBoard3dTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CheckerBoard3dTexture::oddColor, "ColorWithAlpha", "oddColor", { { "default", "{red=0., green=0., blue=0., alpha=1.}" }, { "oftenAnimated", "True" } });
    c.variable (&CheckerBoard3dTexture::evenColor, "ColorWithAlpha", "evenColor", { { "default", "{red=1., green=1., blue=1., alpha=1.}" }, { "oftenAnimated", "True" } });
    // With a count of 2 the unit edge holds two cells, each 1 / 2 = 0.5 long.
    c.variable (&CheckerBoard3dTexture::count, "Size3d(PositiveReal)", "count", { { "default", "{x=2.0,y=2.0,z=2.0,linked=True}" } });
    c.variable (&CheckerBoard3dTexture::offset, "Vector3d(Percentage)", "offset", { { "default", "{x=0.0,y=0.0,z=0.0}" } });
    c.variable (&CheckerBoard3dTexture::balance, "Vector3d(SignedPercentage)", "balance", { { "default", "{x=0.0,y=0.0,z=0.0}" } });
}

CheckerBoard3dTexture::CheckerBoard3dTexture()
{
    oddColor.setParentRecursively (this);
    evenColor.setParentRecursively (this);
    // These colours repeat the declared defaults, so a checkerboard made directly in C++ already
    // has them.
    oddColor.setRGBA (0.0, 0.0, 0.0, 1.0);
    evenColor.setRGBA (1.0, 1.0, 1.0, 1.0);
    qel::parentDeclaredMembers (*this);
    if (auto* cls = qel::findClassByName ("Size3d(PositiveReal)"))
        count.setClass (cls);
    count.linked.setValue (true, false);
    count.setSize (2.0, 2.0, 2.0);
    // Offset 0 leaves the cells unshifted, and balance 0 puts the split at (0 + 1) / 2 = 0.5.
    setVector (offset, "Vector3d(Percentage)", 0.0);
    setVector (balance, "Vector3d(SignedPercentage)", 0.0);
}

//==============================================================================
void Triplanar3dTexture::declareVariables (qel::DeclarationContext& c)
{
    declareTriplanarVariables<Triplanar3dTexture> (c);
}

Triplanar3dTexture::Triplanar3dTexture()
{
    // A member added to declareTriplanarVariables needs its parent set here and in the
    // TriplanarColorizer constructor.
    textures.setParent (this);
    wrapModes.setParentRecursively (this);
    blendExponent.setParent (this);
}

} // namespace vimor
