// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
class Transform2d;

/** A node that passes another node (texture) through, changed or not; its resolution is the
    input's. */
class DecoratorTexture : public Texture
{
    QEL_OBJECT (DecoratorTexture, Texture)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares texture. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The input. */
    qel::WeakPointer<Texture> texture;

protected:
    /** A node of the given class without input. */
    explicit DecoratorTexture (qel::Class* cls);
};

/** A node that returns its input unchanged; it exists to carry helper records. */
class HelpersTexture : public DecoratorTexture
{
    QEL_OBJECT (HelpersTexture, DecoratorTexture)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** No input. */
    HelpersTexture() : HelpersTexture (staticMetaClass) {}

    /** Empties the helper list and points texture at input (may be null), with notification;
        when input is set and collectHelpers is true, copies the input's helper records. */
    void setTexture (Texture* input, bool collectHelpers);

protected:
    /** A node of the given class without input. */
    explicit HelpersTexture (qel::Class* cls) : DecoratorTexture (cls) {}
};

/** A helper carrier whose colour is the input's with its alpha multiplied by opacity. */
class HelpersTextureWithOpacity : public HelpersTexture
{
    QEL_OBJECT (HelpersTextureWithOpacity, HelpersTexture)

public:
    /** Declares the shader structure and baseLookupCost 0.2. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No input, opacity 0. */
    HelpersTextureWithOpacity();

    /** Sets opacity clamped to [0, 1] (with notification), then as HelpersTexture::setTexture. */
    void setTexture (Texture* input, double newOpacity, bool collectHelpers);

    /** The factor of the input's alpha. */
    qel::Percentage opacity;
};

/** The input seen through a 2D transform: each lookup maps the coordinates with the transform's
    shader form first. */
class ExtractedTexture : public DecoratorTexture
{
    QEL_OBJECT (ExtractedTexture, DecoratorTexture)

public:
    /** Declares the shader structure and baseLookupCost 0.1. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares transform. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No input, no transform. */
    ExtractedTexture() : ExtractedTexture (staticMetaClass) {}

    /** The transform's shader object (an output-to-source map). */
    qel::WeakPointer<qel::Object> transform;

protected:
    /** A node of the given class. */
    explicit ExtractedTexture (qel::Class* cls);
};

} // namespace vimor
