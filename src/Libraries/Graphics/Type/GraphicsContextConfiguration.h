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

    qel::PositiveInteger offscreenContextPoolSize { 0 };
    qel::PositiveInteger maxAgeOfUnusedReusableObjectInFrames { 10 };
    qel::MemorySize minimumFreeVideoMemory { 100663296 };
    qel::Boolean useShaderCache { true };
    qel::Boolean inlineShaderChoices { true };
    qel::Boolean shaderConstantFolding { true };
    qel::Boolean useDirectGmaOrGpuDirect { true };
};

} // namespace graphics
