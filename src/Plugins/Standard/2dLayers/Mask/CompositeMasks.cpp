// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Mask/CompositeMasks.h"

#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

#include <algorithm>

namespace vimor
{
// Builds masks out of other masks: one passes an inner mask's value through a function, the other
// draws a list of masks into a single texture. Both prepare their sources first, then point a
// texture member of their own at the result, copy the inverse setting to it and return it. A
// source that yields null makes the whole mask null. Elements used by nested masks are collected
// by passing the host on, so nesting works to any depth.
void FunctionMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FunctionMaskTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    c.variable (&FunctionMaskTexture::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Percentage}) {parameters={period=1.0, maximum=1.0}}" },
                  { "propagateChildrenChanges", "True" } });
}

FunctionMaskTexture::FunctionMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    reportMissingDefaultClassOnce ("ParametricScalarFunction", "ParametricScalarFunction({input=Percentage,output=Percentage})",
                                   "function masks start without function");
}

FunctionMaskTexture::~FunctionMaskTexture()
{
    function.set (nullptr, false);
}

//==============================================================================
void FunctionMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FunctionMask::mask, "OwnedPointer(Mask)", "mask", { { "default", "=> 'LinearMask void" }, { "displayInElementTree", "True" } });
    // The texture's function, shared.
    declareVariablesOfClassFrom (c, "FunctionMaskTexture", "function", 1);
}

FunctionMask::FunctionMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
}

FunctionMask::~FunctionMask()
{
    mask.set (nullptr, false);
}

Texture* FunctionMask::getMaskTexture (const LayerModifierInput& input)
{
    auto* inner = dynamic_cast<Mask*> (mask.get());
    if (inner == nullptr)
        return nullptr;
    // The inner mask gets the same input and applies its own inverse setting, while this mask's
    // inverse goes to the outer texture, so the two are independent.
    auto* innerTexture = inner->updateMaskTexture (input);
    if (innerTexture == nullptr)
        return nullptr;
    texture.maskTexture.set (innerTexture, true);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

void FunctionMask::collectUsedElements (HelpersHost& host)
{
    Mask::collectUsedElements (host);
    if (auto* inner = dynamic_cast<Mask*> (mask.get()))
        inner->collectUsedElements (host);
}

//==============================================================================
void GroupMaskTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupMaskTexture::texture, "WeakPointer(Texture)", "texture");
}

GroupMaskTexture::GroupMaskTexture() : MaskTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void GroupMask::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GroupMask::masks, "OwnedVector(Mask)", "masks");
}

GroupMask::GroupMask()
{
    qel::parentDeclaredMembers (*this);
    texture.setParent (this);
}

Texture* GroupMask::getMaskTexture (const LayerModifierInput& input)
{
    // Read on each call, so a changed resolution takes effect at the next drawing.
    const auto size = resolution.getSize();
    auto* drawn = renderer.renderMasks (size, input, masks);
    // On null the texture member keeps its earlier source, but it is not returned.
    if (drawn == nullptr)
        return nullptr;
    texture.texture.set (drawn, true);
    texture.inverse.setValue (inverse.getValue());
    return &texture;
}

void GroupMask::collectUsedElements (HelpersHost& host)
{
    Mask::collectUsedElements (host);
    for (auto* element : masks.getElements())
        if (auto* member = dynamic_cast<Mask*> (element))
            member->collectUsedElements (host);
}

int GroupMask::getMultiSampling()
{
    // Starts at 1, which is also the answer for an empty group. Members that are switched off do
    // not count: with 2, 4 and an inactive 8 the result is 4.
    int samples = 1;
    for (auto* element : masks.getElements())
        if (auto* member = dynamic_cast<Mask*> (element); member != nullptr && isActivationOn (*member))
            samples = std::max (samples, member->getMultiSampling());
    return samples;
}

bool GroupMask::preload()
{
    // The renderer takes its graphics context here, ahead of the renderMasks calls made by
    // getMaskTexture.
    renderer.initialize (getGraphicsContext(), this, {}, false);
    return Mask::preload();
}

void GroupMask::unload()
{
    // The renderer is let go before the base class unloads, so it never outlasts the mask's loaded
    // state.
    renderer.release();
    Mask::unload();
}

} // namespace vimor
