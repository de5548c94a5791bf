// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/PBRSurfaceNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GammaValue.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

#include <algorithm>

namespace vimor
{
// Supplies the fragment shader of lit surfaces and the node renderer that owns one. For a draw,
// prepareFragmentShader writes the opacity into that single member shader and hands it out, so the
// shader carries state from one call to the next.
void PBRSurfaceFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "PBRSurfaceFragmentColorShader.kglsl");
    c.attribute ("creatableInteractively", "False");
}

void PBRSurfaceFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PBRSurfaceFragmentColorShader::lights, "Selection(LightShader)", "lights");
    c.variable (&PBRSurfaceFragmentColorShader::diffuse, "ColorWithAlpha", "diffuse", { { "default", "{red=1.0, green=1.0, blue=1.0, alpha=1.0}" } });
    c.variable (&PBRSurfaceFragmentColorShader::opacity, "PositiveReal", "opacity", { { "default", "1.0" } });
}

PBRSurfaceFragmentColorShader::PBRSurfaceFragmentColorShader()
{
    lights.setParent (this);
    diffuse.setParentRecursively (this);
    opacity.setParent (this);
    // The same values as the declared defaults, so the shader is opaque white even before those
    // are applied.
    diffuse.setRGBA (1.0, 1.0, 1.0, 1.0);
    opacity.setValue (1.0, false);
}

PBRSurfaceFragmentColorShader::~PBRSurfaceFragmentColorShader() = default;

//==============================================================================
PBRSurfaceNodeRenderer::PBRSurfaceNodeRenderer()
{
    shader.setParent (this);
}

PBRSurfaceNodeRenderer::~PBRSurfaceNodeRenderer() = default;

FragmentColorShader* PBRSurfaceNodeRenderer::prepareFragmentShader (GraphicsRenderer& renderer, Geometry&, double o)
{
    // The comparison is exact: a rendering gamma of 1.0 counts as linear, 2.2 does not.
    setLinearColorSpace (renderer.getRenderingGamma().getValue() == 1.0);
    // An opacity of 1.5 becomes 1 and -0.2 becomes 0.
    shader.opacity.setValue (std::clamp (o, 0.0, 1.0), true);
    // Points to a member: the caller must not delete it, and the next call overwrites its opacity.
    return &shader;
}

} // namespace vimor
