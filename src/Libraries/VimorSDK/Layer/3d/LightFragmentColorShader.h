// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

namespace vimor
{
/**
    The base of the classic lit surfaces. Its shader interface builds a SurfaceState for the
    fragment (world position and orientation, the normal turned for back faces), lets the concrete
    shader fill its colour terms (computeSurfaceState, diffuse premultiplied by opacity), and sums
    what the lights add, mixed with the unlit colour by autoIlluminate; at exactly 1 no light is
    evaluated. A state of opacity 0 gives transparent black.
*/
class LightFragmentColorShader : public FragmentColorShader
{
    QEL_OBJECT (LightFragmentColorShader, FragmentColorShader)

public:
    /** Declares the shader interface and creatableInteractively "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares opacity (1, dynamic), autoIlluminate (0, dynamic) and lights. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empties the light selection. */
    ~LightFragmentColorShader() override;

    /** The factor on the surface colour and alpha. */
    qel::Percentage opacity { 1.0 };
    /** How much of the unlit colour replaces the lit one. */
    qel::Percentage autoIlluminate { 0.0 };
    /** The lights of the draw. */
    LightShaderSelection lights;

protected:
    /** Opacity 1, no self-illumination, no light. */
    LightFragmentColorShader();
};

} // namespace vimor
