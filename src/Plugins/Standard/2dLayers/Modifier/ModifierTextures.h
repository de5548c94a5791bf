// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
/** Mixes inputTexture1 (the picture before modification) towards inputTexture2 (the modified
    one) by the first component m of maskTexture: m × in2 + (1 − m + sourceLevel) × in1, reading
    in2 only where m > 0 and in1 only where m < 1 or sourceLevel > 0. */
class MaskMixedTexture : public Texture
{
    /** Declares inputTexture1, inputTexture2, maskTexture and sourceLevel. */
    VIMOR_OBJECT_DECLARING_VARIABLES (MaskMixedTexture, Texture);
    /** No inputs, sourceLevel 0. */
    MaskMixedTexture();

    /** The picture before modification. */
    qel::WeakPointer<Texture> inputTexture1;
    /** The modified picture. */
    qel::WeakPointer<Texture> inputTexture2;
    /** The strength, in its first component. */
    qel::WeakPointer<Texture> maskTexture;
    /** How much of inputTexture1 is added back on top. */
    qel::Percentage sourceLevel { 0.0 };
};

/** The input mixed, per component, towards its colour modifier's result by the mask's first
    component. */
class ModifyColorTexture : public Texture
{
    /** Declares inputTexture, maskTexture and colorModifier. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ModifyColorTexture, Texture);
    /** No inputs. */
    ModifyColorTexture();

    /** The picture modified. */
    qel::WeakPointer<Texture> inputTexture;
    /** The strength, in its first component. */
    qel::WeakPointer<Texture> maskTexture;
    /** The colour shader object. */
    qel::WeakPointer<qel::Object> colorModifier;
};

/**
    The base of nodes that read their input freely (several lookups per pixel). Where the mask's
    first component is exactly 0 the input passes unchanged; elsewhere the subclass's shader
    computeTexture (coordinates, intensity) runs. A class that reads its input N times per pixel
    declares the integer class attribute inputTextureNumLookups = N.
*/
class ModifiedTexture : public Texture
{
    /** Declares inputTexture and maskTexture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (ModifiedTexture, Texture);

    /** The base collection, then inputTexture counted inputTextureNumLookups times (1 when absent). */
    void collectLookups() override;

    /** The picture modified. */
    qel::WeakPointer<Texture> inputTexture;
    /** The strength, in its first component. */
    qel::WeakPointer<Texture> maskTexture;

protected:
    /** A node of the given class. */
    explicit ModifiedTexture (qel::Class* cls);
};

/** mix (input, modifiedTexture, intensity) per component, alpha included. */
class SimpleModifiedTexture : public ModifiedTexture
{
    /** Declares modifiedTexture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleModifiedTexture, ModifiedTexture);
    /** No inputs. */
    SimpleModifiedTexture();

    /** The already computed picture. */
    qel::WeakPointer<Texture> modifiedTexture;
};

} // namespace vimor
