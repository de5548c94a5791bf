// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/Graphics/Type/Matrix4d.h"

namespace vimor
{
class Texture;

/** The record from vertex to fragment stage of an encoder pass: clip position and texCoord, with
    texCoord (0, 0) at the top left of the viewport. */
class EncoderVertexToFragmentAttributes : public qel::Object
{
    QEL_OBJECT (EncoderVertexToFragmentAttributes, qel::Object)

public:
    /** Declares the shader structure. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    EncoderVertexToFragmentAttributes();
};

/**
    The base of the fragment stages that turn an RGBA texture into an output pixel layout. Its
    shared step samples one input texel per output pixel, clamps it, composes it onto black when
    asked, applies the gamma correction, premultiplies when asked, then multiplies (R, G, B, 1) by
    colorSpace and keeps the alpha.
*/
class EncoderFragmentShader : public graphics::FragmentShader
{
    QEL_OBJECT (EncoderFragmentShader, graphics::FragmentShader)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares the variables, in their order. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Identity colour space, every switch off. */
    EncoderFragmentShader();

    /** The node encoded. */
    qel::WeakPointer<Texture> inputTexture;
    /** Applied to (R, G, B, 1). */
    graphics::Matrix4d colorSpace;
    /** The inverse of the format's alpha scale; not applied by the shader. */
    qel::Real alphaScaleFactor;
    /** Composes onto opaque black first. */
    qel::Boolean blackOpaqueBackGround;
    /** Multiplies colour by alpha before the matrix. */
    qel::Boolean premultiplyAlpha;
    /** Reads the input upside down. */
    qel::Boolean verticalFlip;
    /** The size of the encoder's frame buffer in pixels. */
    qel::PixelSize outputResolution;
    /** Skips the gamma step (input gamma equals the encoder's). */
    qel::Boolean ignoreGamma;
    /** Input gamma divided by the encoder's. */
    qel::Real gammaCorrectionFactor;

protected:
    /** A shader of the given class. */
    explicit EncoderFragmentShader (qel::Class* cls);
};

/** One packed colour: the encoded colour as it is. */
class TextureToMuxedFragmentShader : public EncoderFragmentShader
{
    QEL_OBJECT (TextureToMuxedFragmentShader, EncoderFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    TextureToMuxedFragmentShader() : EncoderFragmentShader (staticMetaClass) {}
};

/** Three planes: one encoded component per colour target. */
class TextureToPlanar3dFragmentShader : public EncoderFragmentShader
{
    QEL_OBJECT (TextureToPlanar3dFragmentShader, EncoderFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    TextureToPlanar3dFragmentShader() : EncoderFragmentShader (staticMetaClass) {}
};

/** Four planes: three encoded components and alpha, one per colour target. */
class TextureToPlanar4dFragmentShader : public EncoderFragmentShader
{
    QEL_OBJECT (TextureToPlanar4dFragmentShader, EncoderFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    TextureToPlanar4dFragmentShader() : EncoderFragmentShader (staticMetaClass) {}
};

/** Packed YCoCg: (Co + 0.5, Cg + 0.5, A, Y). */
class TextureToMuxedYCoCgFragmentShader : public EncoderFragmentShader
{
    QEL_OBJECT (TextureToMuxedYCoCgFragmentShader, EncoderFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    TextureToMuxedYCoCgFragmentShader() : EncoderFragmentShader (staticMetaClass) {}
};

/** Packed 4:2:2 of the full width: (Cb, Y) in even columns, (Cr, Y) in odd ones. */
class TextureToMuxedUYVY422FragmentShader : public EncoderFragmentShader
{
    QEL_OBJECT (TextureToMuxedUYVY422FragmentShader, EncoderFragmentShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    TextureToMuxedUYVY422FragmentShader() : EncoderFragmentShader (staticMetaClass) {}
};

} // namespace vimor
