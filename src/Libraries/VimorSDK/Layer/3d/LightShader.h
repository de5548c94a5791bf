// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/Object.h"

namespace vimor
{
/**
    The GPU side of one light. Its shader interface LightShader answers the colour the light adds
    to a lit surface point (computeSurfaceColor, or as the factors of the surface's diffuse and
    specular colours, addSurfaceLight), what it adds along a view ray (computeRayColor),
    the rays it casts for physically based shading (getNumRaySamples, getRayProperties) and the
    image-based term (getIBLContribution); its variables become the struct's uniforms. Lit draws
    ask the renderer for its lights (GraphicsRenderer::getLights).
*/
class LightShader : public qel::Object
{
    QEL_OBJECT (LightShader, qel::Object)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);

protected:
    /** A light shader. */
    LightShader() = default;
};

/**
    The light shaders of a lit draw, held weakly: the shader array lights. Node renderers refill
    it at every draw from the renderer's lights (empty in depth-only passes).
*/
class LightShaderSelection : public qel::Selection<LightShader>
{
    QEL_OBJECT (LightShaderSelection, qel::ObjectSelection)

public:
    /** An empty selection. */
    LightShaderSelection();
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
