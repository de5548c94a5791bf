// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"
#include "Libraries/Graphics/Type/RenderTargetParameters.h"

namespace graphics
{
/**
    What a frame buffer is asked to be: its size, multisampling, mipmaps and its ordered render
    targets. The GPU backend builds frame buffers from it and compares records with equals.

    @code
    graphics::FrameBufferParameters parameters (1280, 720, 1, false);
    parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha,
                                     graphics::PixelType::hdr16Bits, true, true, graphics::CubeFace::positiveX);
    parameters.addDepthRenderTarget (graphics::RenderTargetType::buffer, graphics::DepthPixelType::clamped24Bits, true,
                                     graphics::CubeFace::positiveX);
    @endcode
*/
class FrameBufferParameters : public qel::Object
{
    QEL_OBJECT (FrameBufferParameters, qel::Object)

public:
    /** Declares width, height, multiSampling, enableMipMapping, generateMipmaps and renderTargets. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 1920 × 1080, one sample, no mipmaps, no render target. */
    FrameBufferParameters() : FrameBufferParameters (1920, 1080, 1, false) {}
    /** The given size, sample count and mipmapping; mipmaps generated; no render target. */
    FrameBufferParameters (int width, int height, int multiSampling, bool enableMipMapping);

    /** Appends a new colour target (mipmap level 0), notifying, and returns it. */
    ColorRenderTargetParameters* addColorRenderTarget (RenderTargetType::Value targetType, PixelComponents::Value components, PixelType::Value type,
                                                       bool premultipliedAlpha, bool bottomToTop, CubeFace::Value face);
    /** Appends a new depth target (mipmap level 0), notifying, and returns it. */
    DepthRenderTargetParameters* addDepthRenderTarget (RenderTargetType::Value targetType, DepthPixelType::Value depthType, bool bottomToTop, CubeFace::Value face);
    /** Appends the target that stores pixels of the format: a depth target for the depth colour
        space, else a colour target; row order and premultiplication come from the flags.
        Subsampling, compression and the other flags are not carried. */
    RenderTargetParameters* addRenderTargetForPixelFormat (RenderTargetType::Value targetType, const PixelFormat& format, CubeFace::Value face);

    /** Whether some render target is a depth target. */
    bool hasDepthRenderTarget() const;
    /** Whether the only render target is a depth target. */
    bool isDepthOnly() const;

    /** Pixels per row. */
    qel::PositiveInteger width;
    /** Rows. */
    qel::PositiveInteger height;
    /** Samples per pixel. */
    MultiSamplingQuality multiSampling;
    /** Whether the targets have mipmaps. */
    qel::Boolean enableMipMapping;
    /** Whether mipmaps are regenerated after drawing. */
    qel::Boolean generateMipmaps { true };
    /** The render targets, in attachment order; their changes reach the parameters. */
    qel::OwnedVector<RenderTargetParameters> renderTargets;
};

} // namespace graphics
