// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Graphics/Type/MultiSamplingQuality.h"

namespace graphics
{
/**
    What a window asks of its pixel format and OpenGL context: colour, alpha and depth bits,
    multisampling, the swap method, the adapter and output, full screen and the debug and profile
    flags. The identifier compatibiltyProfile is spelt as stored states spell it.
*/
class GraphicsDeviceParameters : public qel::Object
{
    QEL_OBJECT (GraphicsDeviceParameters, qel::Object)

public:
    /** Declares the variables, in save order, with their defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** 8 colour bits, 16 depth bits, exchange swaps, forward-compatible; everything else 0 or off. */
    GraphicsDeviceParameters();

    /** Samples per pixel; 2 or more asks for a multisampled pixel format. */
    MultiSamplingQuality multiSampling { 1 };
    /** Bits per colour channel. */
    qel::PositiveInteger colorDepthBits { 8 };
    /** Alpha bits. */
    qel::PositiveInteger alphaDepthBits { 0 };
    /** Depth-buffer bits. */
    qel::PositiveInteger depthBufferBits { 16 };
    /** A floating-point pixel type (hidden). */
    qel::Boolean floatingPoint { false };
    /** Buffers are exchanged, not copied, when swapped. */
    qel::Boolean swapExchange { true };
    /** The adapter to open the context on. */
    qel::PositiveInteger graphicsAdapterIndex { 0 };
    /** The output of that adapter. */
    qel::PositiveInteger outputIndex { 0 };
    /** Full-screen mode. */
    qel::Boolean fullScreen { false };
    /** An OpenGL debug context. */
    qel::Boolean debugContext { false };
    /** The compatibility profile (the identifier stored states use). */
    qel::Boolean compatibiltyProfile { false };
    /** A forward-compatible context. */
    qel::Boolean forwardCompatibleProfile { true };
};

} // namespace graphics
