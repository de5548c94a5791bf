// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"

#include <vector>

namespace vimor
{
class LightShader;

/** The colour of a lit surface: the sum of the colours its lights add to each fragment's point,
    for a diffuse colour times the vertex colour, its alpha scaled by opacity. */
class PBRSurfaceFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (PBRSurfaceFragmentColorShader, FragmentColorShader)

public:
    /** Declares the shader source and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares lights, diffuse (opaque white) and opacity (1). */
    static void declareVariables (qel::DeclarationContext& c);
    /** No light, opaque white, opacity 1. */
    PBRSurfaceFragmentColorShader();
    /** Destructor. */
    ~PBRSurfaceFragmentColorShader() override;

    /** The light shaders summed; at least one is needed to draw. */
    qel::ObjectSelection lights;
    /** The colour the surface reflects. */
    qel::ColorWithAlpha diffuse;
    /** The factor applied to the alpha. */
    qel::PositiveReal opacity;
};

/**
    The default renderer of surfaces: it draws the triangles of a geometry on the chosen side
    ("front", "back" or "both"), lit by the renderer's lights (its default light when none is
    pushed), through the pass's layer interpreter.
*/
class PBRSurfaceNodeRenderer : public PBRBasedNodeRenderer
{
    QEL_OBJECT (PBRSurfaceNodeRenderer, PBRBasedNodeRenderer)

public:
    /** Its shader. */
    PBRSurfaceNodeRenderer();
    /** Destructor. */
    ~PBRSurfaceNodeRenderer() override;

    /** The surface shader at opacity (clamped to 0..1), noting whether the gamma is linear. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

private:
    PBRSurfaceFragmentColorShader shader;
};

} // namespace vimor
