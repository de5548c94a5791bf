// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationPlayParameters.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
void AnimationPlayParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&AnimationPlayParameters::launchMode, "AnimationLaunchMode", "launchMode", { { "default", "manual" } });
    c.variable (&AnimationPlayParameters::resetEvent, "ResetEvent", "resetEvent", { { "advanced", "True" } });
}

AnimationPlayParameters::AnimationPlayParameters()
{
    launchMode.setParent (this);
    resetEvent.setParent (this);
}

bool AnimationPlayParameters::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "deactivateAtEnd")
        return true;
    return qel::Object::loadVariable (importer, name);
}

} // namespace vimor
