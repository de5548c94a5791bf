// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/AnimationEnumerations.h"

namespace vimor
{
// Gives each value of four enumerations its text name, spelled like the enumerator. The four
// states here are the ones Animation::childChanged switches on, so a new state needs a case there
// as well.
void AnimationState::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("ready", ready);
    cls.addValue ("playing", playing);
    cls.addValue ("finalized", finalized);
    cls.addValue ("paused", paused);
}

void CuePlayMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("forward", forward);
    cls.addValue ("backward", backward);
    cls.addValue ("pingPong", pingPong);
    cls.addValue ("reversePingPong", reversePingPong);
}

void AnimationLaunchMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("manual", manual);
    cls.addValue ("restartWithActivation", restartWithActivation);
    cls.addValue ("restartWithIntensity", restartWithIntensity);
    cls.addValue ("playWithIntensity", playWithIntensity);
}

// Animation::loadVariable picks atPreload or none for the former boolean settings; it does not
// produce atActivation from them.
void ResetEvent::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("atPreload", atPreload);
    cls.addValue ("atActivation", atActivation);
    cls.addValue ("none", none);
}

} // namespace vimor
