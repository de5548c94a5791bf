// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/BlendingMode/BlendingModeTechniques.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/PixelBuffer.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/VimorSDK/Graphics/Renderer/RendererShaderSources.h"

namespace vimor
{
// Prepares the blend state and picks the fragment shader for three kinds of technique: replace,
// fixed-function blending, and blending in the shader against a copy of the backdrop.
// beginBlending has to run before getBlendFragmentShader, because the replace and shader
// techniques choose their shader or texture from state that it records. endBlending then detaches
// the backdrop texture, while the copy itself is kept for the next run. releaseGpuResources must
// come before a shader technique is destroyed.
void ReplaceBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "ReplaceBlendingModeTechnique.kglsl");
}

ReplaceBlendingModeTechnique::ReplaceBlendingModeTechnique() : BlendingModeTechnique (staticMetaClass)
{
    straightShader.setParent (this);
    premultipliedShader.setParent (this);
}

void ReplaceBlendingModeTechnique::beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target)
{
    // A window, passed as a null target, takes premultiplied colour. Any other target starts as
    // straight and stays so unless a buffer found below says otherwise.
    premultipliedOutput = target == nullptr;
    // Both the frame buffer and its parameters must list a render target, since entry 0 of each is
    // read below.
    if (target != nullptr && target->getNumRenderTargets() > 0 && target->getParameters().renderTargets.size() > 0)
    {
        switch (target->getParameters().renderTargets[0]->targetType.get())
        {
            case graphics::RenderTargetType::pixel2dBuffer:
                if (auto* buffer = target->getRenderTargetPixel2dBuffer (0))
                    premultipliedOutput = buffer->isPremultipliedAlpha();
                break;
            case graphics::RenderTargetType::cubeMap:
                if (auto* buffer = target->getRenderTargetCubeMapBuffer (0))
                    premultipliedOutput = buffer->isPremultipliedAlpha();
                break;
            default:
                break;
        }
    }
    // With blending off the shader's output is stored as it is, so the choice of alpha form above
    // is the only adjustment to the target.
    context.disableBlending();
}

BlendFragmentShader* ReplaceBlendingModeTechnique::getBlendFragmentShader()
{
    // Reflects the latest beginBlending; before the first one the flag is true and the
    // premultiplied shader is returned.
    if (premultipliedOutput)
        return &premultipliedShader;
    return &straightShader;
}

//==============================================================================
void NativeBlendingModeTechnique::beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer*)
{
    // These defaults stand for whatever an override leaves untouched. The alpha factors one and
    // oneMinusSourceAlpha accumulate coverage: alpha 0.5 over 0.5 gives 0.5 + 0.5 × 0.5 = 0.75.
    auto colorEquation = graphics::BlendingEquation::add;
    auto alphaEquation = graphics::BlendingEquation::add;
    auto sourceColor = graphics::BlendingFactor::one;
    auto destinationColor = graphics::BlendingFactor::oneMinusSourceAlpha;
    auto sourceAlpha = graphics::BlendingFactor::one;
    auto destinationAlpha = graphics::BlendingFactor::oneMinusSourceAlpha;
    getNativeBlendFunction (colorEquation, alphaEquation, sourceColor, destinationColor, sourceAlpha, destinationAlpha);
    context.setBlending (colorEquation, alphaEquation, sourceColor, destinationColor, sourceAlpha, destinationAlpha);
}

//==============================================================================
ShaderBlendingModeTechnique::ShaderBlendingModeTechnique (qel::Class* cls) : BlendingModeTechnique (cls)
{
    customShader.setParent (this);
    backdropTexture.setParent (this);
    transparentTexture.setParent (this);
    // Fixed for the technique's lifetime, unlike previousTarget, which getBlendFragmentShader
    // chooses again on each call.
    customShader.blendingMode.set (this, false);
    backdropTexture.ignoreGamma.setValue (true, false);
    transparentTexture.color.setRGBA (0.0, 0.0, 0.0, 0.0);
}

ShaderBlendingModeTechnique::~ShaderBlendingModeTechnique()
{
    // The copy belongs to the context: releaseGpuResources must come first.
    jassert (backdropCopy == nullptr);
}

void ShaderBlendingModeTechnique::beginBlending (graphics::GraphicsContext& context, graphics::FrameBuffer* target)
{
    // Without a target the backdrop reads as transparent: a copy left by an earlier run into
    // another target says nothing about the window.
    backdropUsed = false;
    if (target != nullptr)
    {
        // One copy is kept and reused, so alternating between targets with different parameters
        // destroys and remakes it at every switch.
        if (backdropCopy == nullptr || ! backdropCopy->getParameters().equals (target->getParameters()))
        {
            // The old copy must go before the pointer is overwritten, or nothing would be left to
            // release it by.
            if (backdropCopy != nullptr)
                context.destroyFrameBuffer (backdropCopy);
            graphics::FrameBufferParameters parameters;
            target->getParameters().copyTo (parameters);
            backdropCopy = context.createResampledFrameBuffer (parameters, this, getFriendlyName() + " backdrop");
        }
        // If no copy could be made, backdropUsed stays false and the shader reads the transparent
        // texture instead.
        if (backdropCopy != nullptr)
        {
            // The backdrop is taken once per beginBlending, so overlapping draws within a run all
            // blend against the target as it was before the run, not against each other.
            target->blitColor (0, *backdropCopy, 0, false);
            backdropUsed = true;
        }
    }
    // The shader already computes the complete blend; a fixed-function blend on top would combine
    // with the target twice.
    context.disableBlending();
}

BlendFragmentShader* ShaderBlendingModeTechnique::getBlendFragmentShader()
{
    // The copy can outlive the run it was made for, so its existence is not enough: in a later run
    // without a target backdropUsed is false and the old contents are ignored. A copy without a 2D
    // buffer at index 0 also falls back to transparent.
    auto* buffer = backdropUsed && backdropCopy != nullptr ? backdropCopy->getRenderTargetPixel2dBuffer (0) : nullptr;
    backdropTexture.setPixelBuffer (buffer);
    if (buffer != nullptr)
        customShader.previousTarget.set (&backdropTexture, true);
    else
        customShader.previousTarget.set (&transparentTexture, true);
    return &customShader;
}

void ShaderBlendingModeTechnique::endBlending (graphics::GraphicsContext&)
{
    backdropTexture.setPixelBuffer (nullptr);
}

void ShaderBlendingModeTechnique::releaseGpuResources (graphics::GraphicsContext& context)
{
    // The texture lets go of the buffer before the frame buffer that holds it is destroyed.
    backdropTexture.setPixelBuffer (nullptr);
    backdropUsed = false;
    if (backdropCopy != nullptr)
        context.destroyFrameBuffer (backdropCopy);
    // Null satisfies the destructor's assertion, makes a repeated call skip the destruction, and
    // lets a later beginBlending create a new copy.
    backdropCopy = nullptr;
}

// Only the shader source differs here; the backdrop copy, shader choice and release are inherited
// from ShaderBlendingModeTechnique.
void PerComponentBlendingModeTechnique::declareAttributes (qel::DeclarationContext& c)
{
    declareRendererShaderSource (c, "PerComponentBlendingModeTechnique.kglsl");
}

} // namespace vimor
