// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Buffer/Sampler.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/Graphics/Type/Matrix4d.h"
#include "Libraries/VimorSDK/Graphics/Texture/AlphaInterpreter.h"
#include "Libraries/VimorSDK/Graphics/Texture/LeafTexture.h"

namespace vimor
{
/**
    The base of the nodes that turn raw video frames uploaded unchanged into straight RGBA. Its
    shader declares the shared decoding steps but no compute: everything a decoder does is in its
    shader source. Whoever creates a decoder sets its samplers, resolution, colour matrix, gamma
    and alpha interpreter.

    @code
    auto* decoder = new vimor::MuxedUYVY422ToTexture();
    decoder->sampler.setPixelBuffer (frame, false);
    decoder->colorSpaceTransformation.setMatrix (yuvToRgb);
    @endcode
*/
class DecoderTexture : public LeafTexture
{
    QEL_OBJECT (DecoderTexture, LeafTexture)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares colorSpaceTransformation, alphaInterpreter, alphaScaleFactor, frameGamma and ignoreGamma. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Identity matrix, no interpreter, alpha scale 0, frame gamma 2.2, gamma step on. */
    DecoderTexture();
    ~DecoderTexture() override;

    /** Maps (Y, Cb, Cr, 1), or the sampled RGBA, to RGBA. */
    graphics::Matrix4d colorSpaceTransformation;
    /** How the sampled alpha is read; empty for none. */
    qel::OwnedPointer<AlphaInterpreter> alphaInterpreter { nullptr };
    /** Factor of the alpha plane (four-plane decoding only). */
    qel::Real alphaScaleFactor;
    /** The gamma the frame was encoded with. */
    graphics::GammaValue frameGamma;
    /** Skips the gamma step. */
    qel::Boolean ignoreGamma;

protected:
    /** A decoder of the given class. */
    explicit DecoderTexture (qel::Class* cls);
};

/** A colour texture through the alpha interpreter, the colour matrix and the gamma step. */
class ApplyColorMatrix : public DecoderTexture
{
    QEL_OBJECT (ApplyColorMatrix, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 0.6. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    ApplyColorMatrix();

    /** The frame. */
    graphics::Sampler2d sampler;
};

/** Packed 4:2:2 (U Y V Y bytes uploaded as two channels per pixel: chroma, then luma). */
class MuxedUYVY422ToTexture : public DecoderTexture
{
    QEL_OBJECT (MuxedUYVY422ToTexture, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 1.6. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    MuxedUYVY422ToTexture();

    /** The frame. */
    graphics::Sampler2d sampler;
};

/** Packed 4:2:2 uploaded as one RGBA texel per pixel pair (Cb, Y even, Cr, Y odd). */
class MuxedUYVY422RGBAToTexture : public DecoderTexture
{
    QEL_OBJECT (MuxedUYVY422RGBAToTexture, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 1.6. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    MuxedUYVY422RGBAToTexture();

    /** The frame. */
    graphics::Sampler2d sampler;
};

/** Packed 4:2:2 (Y U Y V bytes uploaded as two channels per pixel: luma, then chroma). */
class MuxedYUYV422ToTexture : public DecoderTexture
{
    QEL_OBJECT (MuxedYUYV422ToTexture, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 1.6. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    MuxedYUYV422ToTexture();

    /** The frame. */
    graphics::Sampler2d sampler;
};

/** Three planes (luma and two chroma planes, possibly subsampled), first channel of each. */
class Planar3dToTexture : public DecoderTexture
{
    QEL_OBJECT (Planar3dToTexture, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 0.6. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler1, sampler2, sampler3. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    Planar3dToTexture();

    /** Plane 1. */
    graphics::Sampler2d sampler1;
    /** Plane 2. */
    graphics::Sampler2d sampler2;
    /** Plane 3. */
    graphics::Sampler2d sampler3;
};

/** Three colour planes and an alpha plane scaled by alphaScaleFactor; no alpha interpreter. */
class Planar4dToTexture : public DecoderTexture
{
    QEL_OBJECT (Planar4dToTexture, DecoderTexture)

public:
    /** Declares the shader source and baseLookupCost 0.8. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler1, sampler2, sampler3, sampler4. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    Planar4dToTexture();

    /** Plane 1. */
    graphics::Sampler2d sampler1;
    /** Plane 2. */
    graphics::Sampler2d sampler2;
    /** Plane 3. */
    graphics::Sampler2d sampler3;
    /** Plane 4. */
    graphics::Sampler2d sampler4;
};

/** Scaled YCoCg as texture compressors store it; no matrix, interpreter or gamma step. */
class YCoCgToTexture : public DecoderTexture
{
    QEL_OBJECT (YCoCgToTexture, DecoderTexture)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares sampler. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No texture. */
    YCoCgToTexture();

    /** The frame. */
    graphics::Sampler2d sampler;
};

} // namespace vimor
