// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/Mask.h"
#include "Plugins/Standard/2dLayers/Mask/MaskTexture.h"

namespace vimor
{
/** A scalar function of an inner mask's value. */
class FunctionMaskTexture : public MaskTexture
{
    /** Declares maskTexture and function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionMaskTexture, MaskTexture);
    /** No inner texture, no function. */
    FunctionMaskTexture();
    /** Releases the function. */
    ~FunctionMaskTexture() override;

    /** The inner mask's texture. */
    qel::WeakPointer<Texture> maskTexture;
    /** The function (class Function({input=Percentage,output=Percentage})). */
    qel::ObjectOwnedPointer function { nullptr };
};

/** Reshapes an inner mask's value by a function; the inner mask's opacity, mode and resolution
    play no part. Its function is its texture's. */
class FunctionMask : public Mask
{
    /** Declares mask, then the texture's function. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FunctionMask, Mask);
    /** The texture, whose variables its views show under their names. */
    static ShownObjects getShownObjects (FunctionMask& mask) { return { &mask.texture }; }
    /** No inner mask. */
    FunctionMask();
    /** Releases the inner mask. */
    ~FunctionMask() override;

    /** The texture over the inner mask's texture; null without inner mask or texture. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The mask, then the inner mask's elements. */
    void collectUsedElements (HelpersHost& host) override;

    /** The inner mask (class Mask). */
    qel::ObjectOwnedPointer mask { nullptr };
    /** The texture. */
    FunctionMaskTexture texture;
};

/** The first component of a group's mask buffer. */
class GroupMaskTexture : public MaskTexture
{
    /** Declares texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupMaskTexture, MaskTexture);
    /** No buffer. */
    GroupMaskTexture();

    /** The buffer read. */
    qel::WeakPointer<Texture> texture;
};

/** A list of masks drawn with their modes into a buffer of the group's own, as a layer draws
    its mask list, and used as one mask. The buffer is drawn again only when the list or one
    of its masks changed. */
class GroupMask : public Mask
{
    /** Declares masks. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GroupMask, Mask);
    /** No masks. */
    GroupMask();

    /** The buffer drawn at the mask's resolution; null when it cannot be prepared. */
    Texture* getMaskTexture (const LayerModifierInput& input) override;
    /** The group, then every mask of the list, active or not. */
    void collectUsedElements (HelpersHost& host) override;
    /** The largest of the active masks' answers, at least 1. */
    int getMultiSampling() override;
    /** Initialises the buffer, then the mask's preload. */
    bool preload() override;
    /** Releases the buffer. */
    void unload() override;

    /** The buffer's drawing (its draw count tells how often it was drawn). */
    MaskRenderer& getRenderer() noexcept { return renderer; }

    /** The masks (class Mask). */
    qel::ObjectOwnedVector masks;
    /** The texture. */
    GroupMaskTexture texture;

private:
    MaskRenderer renderer;
};

} // namespace vimor
