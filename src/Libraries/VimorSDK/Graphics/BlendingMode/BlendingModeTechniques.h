// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendFragmentShader.h"
#include "Libraries/VimorSDK/Graphics/BlendingModeTechnique.h"
#include "Libraries/VimorSDK/Graphics/Texture/Sampler2dTexture.h"
#include "Libraries/VimorSDK/Graphics/Texture/UniformTexture.h"

namespace vimor
{
/**
    Replace: blending off; the straight or premultiplied shader, whichever the target stores (a
    window and premultiplied 2D or cube targets get premultiplied colour).
*/
class ReplaceBlendingModeTechnique : public BlendingModeTechnique
{
    QEL_OBJECT (ReplaceBlendingModeTechnique, BlendingModeTechnique)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** A technique. */
    ReplaceBlendingModeTechnique();

    /** Decides the output alpha from target's first render target and disables blending. */
    void beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target) override;
    /** premultipliedShader when the output is premultiplied, else straightShader. */
    BlendFragmentShader* getBlendFragmentShader() override;

    /** The shaders. */
    StraightBlendFragmentShader straightShader;
    /** The shaders. */
    AlphaPremulBlendFragmentShader premultipliedShader;
    /** Recomputed at every beginBlending. */
    bool premultipliedOutput = true;
};

/** The fixed-function techniques: the blend state comes from getNativeBlendFunction. */
class NativeBlendingModeTechnique : public BlendingModeTechnique
{
    QEL_OBJECT (NativeBlendingModeTechnique, BlendingModeTechnique)

public:
    /** Sets the blending from getNativeBlendFunction, prefilled with add equations and the alpha
        factors one and oneMinusSourceAlpha; the target is not looked at. */
    void beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target) override;
    /** Fills in the blend state; sets at least the two colour factors. */
    virtual void getNativeBlendFunction (graphics::BlendingEquation::Value& colorEquation, graphics::BlendingEquation::Value& alphaEquation,
                                         graphics::BlendingFactor::Value& sourceColor, graphics::BlendingFactor::Value& destinationColor,
                                         graphics::BlendingFactor::Value& sourceAlpha, graphics::BlendingFactor::Value& destinationAlpha) = 0;

protected:
    /** A technique of the given class. */
    explicit NativeBlendingModeTechnique (qel::Class* cls) : BlendingModeTechnique (cls) {}
};

/** A native technique drawing with one blend fragment shader of class S. */
template <class S>
class NativeBlendingModeTechniqueWithShader : public NativeBlendingModeTechnique
{
public:
    /** blendShader. */
    BlendFragmentShader* getBlendFragmentShader() override { return &blendShader; }

    /** The shader. */
    S blendShader;

protected:
    /** A technique of the given class. */
    explicit NativeBlendingModeTechniqueWithShader (qel::Class* cls) : NativeBlendingModeTechnique (cls) { blendShader.setParent (this); }
};

/**
    The techniques the fixed-function blender cannot express: blending off, and the custom blend
    shader reading a copy of the backdrop made once per beginBlending (reused while the target's
    parameters stay equal). The copy is released only through releaseGpuResources.
*/
class ShaderBlendingModeTechnique : public BlendingModeTechnique
{
    QEL_OBJECT (ShaderBlendingModeTechnique, BlendingModeTechnique)

public:
    /** Asserts that the copy was released. */
    ~ShaderBlendingModeTechnique() override;

    /** Copies target's first colour target into the backdrop copy (made or remade when the
        parameters differ); with no target, the backdrop is transparent. Disables blending. */
    void beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target) override;
    /** Forgets the backdrop texture's buffer. */
    void endBlending (graphics::GraphicsContext& context) override;
    /** customShader, reading the backdrop copy when there is one, else the transparent texture. */
    BlendFragmentShader* getBlendFragmentShader() override;
    /** Releases the backdrop copy. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;

    /** The backdrop copy, or null. */
    graphics::FrameBuffer* getBackdropCopy() const noexcept { return backdropCopy; }

    /** The shader. */
    CustomBlendFragmentShader customShader;
    /** The backdrop copy as a texture (ignoring gamma). */
    Sampler2dTexture backdropTexture;
    /** The backdrop when there is no copy. */
    UniformTexture transparentTexture;

protected:
    /** A technique of the given class. */
    explicit ShaderBlendingModeTechnique (qel::Class* cls);

private:
    graphics::FrameBuffer* backdropCopy = nullptr;
    bool backdropUsed = false;
};

/** A shader technique whose shader struct blends channel by channel. */
class PerComponentBlendingModeTechnique : public ShaderBlendingModeTechnique
{
    QEL_OBJECT (PerComponentBlendingModeTechnique, ShaderBlendingModeTechnique)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A technique of the given class. */
    explicit PerComponentBlendingModeTechnique (qel::Class* cls) : ShaderBlendingModeTechnique (cls) {}
};

} // namespace vimor
