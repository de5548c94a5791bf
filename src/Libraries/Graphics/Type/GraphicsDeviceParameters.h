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

    MultiSamplingQuality multiSampling { 1 };
    qel::PositiveInteger colorDepthBits { 8 };
    qel::PositiveInteger alphaDepthBits { 0 };
    qel::PositiveInteger depthBufferBits { 16 };
    qel::Boolean floatingPoint { false };
    qel::Boolean swapExchange { true };
    qel::PositiveInteger graphicsAdapterIndex { 0 };
    qel::PositiveInteger outputIndex { 0 };
    qel::Boolean fullScreen { false };
    qel::Boolean debugContext { false };
    qel::Boolean compatibiltyProfile { false };
    qel::Boolean forwardCompatibleProfile { true };
};

} // namespace graphics
