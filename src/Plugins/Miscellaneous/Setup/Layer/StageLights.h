// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Light.h"

#include <vector>

namespace vimor
{
class GroupLightShader;

/**
    A light whose sources are the stage's own: the light shaders of its active LED screens and
    video projectors, collected at each render of the main pass and handed on as one group light
    shader at the light's intensity (clamped to 1).
*/
class StageLights : public Light
{
    /** Declares ledScreens, videoProjectors and maxIllumination. */
    VIMOR_OBJECT_DECLARING_VARIABLES (StageLights, Light);
    /** Both kinds, 500 lx, nothing collected. */
    StageLights();
    /** Releases the group shader. */
    ~StageLights() override;

    /** Outside depth-only passes: collects the stage's light shaders (none without stage), then
        the light's own render. */
    void render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter) override;
    /** The group of the collected shaders; null when none was collected. */
    LightShader* getLightShader() override;

    /** The light shaders of the last render, LED screens first. */
    const std::vector<LightShader*>& getCollectedShaders() const noexcept { return collected; }

    /** Whether the LED screens light. */
    qel::Boolean ledScreens { true };
    /** Whether the video projectors light. */
    qel::Boolean videoProjectors { true };
    /** The illuminance of a projector at full power. */
    qel::Illuminance maxIllumination { 500.0 };

private:
    std::vector<LightShader*> collected;
    std::vector<qel::Object*> selection;
    GroupLightShader* group = nullptr;
};

} // namespace vimor
