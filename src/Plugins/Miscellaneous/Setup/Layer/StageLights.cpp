// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Layer/StageLights.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/GroupLightShader.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"
#include "Libraries/VimorSDK/Layer/VideoRasterizerCache.h"
#include "Libraries/VimorSDK/Project/Pipeline/Setup.h"
#include "Libraries/VimorSDK/Project/Stage/StageNode.h"
#include "Libraries/VimorSDK/Project/Stage/StageRendering.h"

#include <algorithm>

namespace vimor
{
// Gathers the light shaders of the stage's LED screens and video projectors and hands them on as
// one group shader. A main-pass render refills the collected list, and getLightShader later copies
// that list and the current intensity into the group.
void StageLights::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StageLights::ledScreens, "Boolean", "ledScreens", { { "default", "True" } });
    c.variable (&StageLights::videoProjectors, "Boolean", "videoProjectors", { { "default", "True" } });
    c.variable (&StageLights::maxIllumination, "Illuminance", "maxIllumination", { { "default", "500.0" } });
}

StageLights::StageLights()
{
    qel::parentDeclaredMembers (*this);
    group = new GroupLightShader();
    group->addReference();
}

StageLights::~StageLights()
{
    // Emptied first, since releaseReference gives up only this object's reference: a group still
    // held elsewhere then no longer lists the shaders.
    group->lights.clear (false);
    group->releaseReference();
}

void StageLights::render (GraphicsRenderer& renderer, const LayerInterpreter& interpreter)
{
    // Returning before the clear keeps the list of the last main pass intact.
    if (interpreter.isDepthOnly())
        return;
    collected.clear();
    // Without a stage the list stays empty: shaders of a stage that has gone are not kept.
    if (auto* stage = findStage (this))
        collectStageLights (*stage, ledScreens.getValue(), videoProjectors.getValue(), maxIllumination.getValue(), false,
                            VideoRasterizerCache::getCurrentCache (this), collected);
    Light::render (renderer, interpreter);
}

LightShader* StageLights::getLightShader()
{
    if (collected.empty())
        return nullptr;
    // An intensity of 1.7 becomes 1.0, and -0.2 becomes 0.0.
    group->intensity.setValue (std::clamp (intensity.getValue(), 0.0, 1.0), true);
    // The group takes a list of qel::Object pointers, so the shader pointers are converted into a
    // second vector.
    selection.assign (collected.begin(), collected.end());
    group->lights.set (selection, true);
    return group;
}

} // namespace vimor
