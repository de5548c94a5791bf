// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/MemorySize.h"

namespace graphics
{
/** Settings of the graphics context as a whole: the offscreen context pool, reuse of GPU objects,
    the video memory kept free, and the shader cache and generation switches. */
class GraphicsContextConfiguration : public qel::Object
{
    QEL_OBJECT (GraphicsContextConfiguration, qel::Object)

public:
    /** Declares the variables, in save order, with their defaults. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No offscreen context, 10 frames, 96 MiB kept free, every switch on. */
    GraphicsContextConfiguration();

    /** Offscreen contexts kept for other drawing threads. */
    qel::PositiveInteger offscreenContextPoolSize { 0 };
    /** Frames after which an unused reusable GPU object is released. */
    qel::PositiveInteger maxAgeOfUnusedReusableObjectInFrames { 10 };
    /** Video memory kept free when allocating. */
    qel::MemorySize minimumFreeVideoMemory { 100663296 };
    /** Keeps linked programs in the binary shader cache. */
    qel::Boolean useShaderCache { true };
    /** Lets shader choices be inlined into generated programs. */
    qel::Boolean inlineShaderChoices { true };
    /** Makes constant folding part of shader signatures. */
    qel::Boolean shaderConstantFolding { true };
    /** Direct GPU transfers (hidden). */
    qel::Boolean useDirectGmaOrGpuDirect { true };
};

} // namespace graphics
