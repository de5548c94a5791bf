// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/**
    The shader struct of a light: its shader interface LightShader computes the colour the light
    adds to a lit surface point (computeSurfaceColor with a SurfaceState), and its variables become
    the struct's uniforms. Lit draws ask the renderer for its lights (GraphicsRenderer::getLights).
*/
class LightShader : public Element
{
    QEL_OBJECT (LightShader, Element)

public:
    /** Declares the shader interface and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A light shader. */
    LightShader() = default;
};

/** Carries the shader record of a lit surface point. */
class SurfaceState : public qel::Object
{
    QEL_OBJECT (SurfaceState, qel::Object)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An instance. */
    SurfaceState() : Object (staticMetaClass) {}
};

} // namespace vimor
