// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Layer/3d/LightShader.h"

namespace vimor
{
/**
    One light made of several: a lit point receives the sum of what the selected light shaders
    give it, times intensity. For physically based shading the rays of the lights are numbered one
    light after the other, their diffuse and specular multipliers scaled by intensity. A light that stands for a changing set of sources (the stage's LED
    screens and projectors) refills the selection each frame.

    @code
    group.intensity.setValue (0.5, true);
    group.lights.clear (true);
    for (auto* shader : collected)
        group.lights.add (shader, true, true);
    @endcode
*/
class GroupLightShader : public LightShader
{
    QEL_OBJECT (GroupLightShader, LightShader)

public:
    /** Declares the shader source. */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares intensity (1.0) and lights. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No light, intensity 1. */
    GroupLightShader();
    /** Empties the selection. */
    ~GroupLightShader() override;

    /** The factor applied to their sum. */
    qel::Percentage intensity { 1.0 };
    /** The light shaders summed. */
    qel::Selection<LightShader> lights;
};

} // namespace vimor
