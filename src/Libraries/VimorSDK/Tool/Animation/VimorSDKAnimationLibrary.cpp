// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/VimorSDKAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"

namespace vimor
{
VimorSDKAnimationLibrary::VimorSDKAnimationLibrary()
{
    const qel::ClassOptions abstractClass { .isAbstract = true };
    qel::declareEnumeration<AnimationState> (*this, "AnimationState");
    qel::declareEnumeration<AnimationLaunchMode> (*this, "AnimationLaunchMode");
    qel::declareEnumeration<ResetEvent> (*this, "ResetEvent");
    qel::declareEnumeration<CuePlayMode> (*this, "CuePlayMode");
    qel::declareClass<SpeedFactor> (*this, "SpeedFactor", "Real");
    qel::declareClass<AnimationTransport> (*this, "AnimationTransport", "Object", abstractClass);
    qel::declareClass<CueTransport> (*this, "CueTransport", "AnimationTransport");
    qel::declareClass<CueTransportSeekMessage> (*this, "CueTransportSeekMessage", "Message");
    qel::declareClass<AnimationPlayParameters> (*this, "AnimationPlayParameters", "Object");
    qel::declareClass<CuePlayParameters> (*this, "CuePlayParameters", "AnimationPlayParameters");
    qel::declareClass<Animation> (*this, "Animation", "Element", { .version = 1, .isAbstract = true });
    qel::declareClass<Cue> (*this, "Cue", "Animation", abstractClass);
}

VimorSDKAnimationLibrary::~VimorSDKAnimationLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKAnimationLibrary::getName() const
{
    return "Animation";
}

} // namespace vimor
