// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/VimorSDKAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"
#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"
#include "Libraries/VimorSDK/Tool/Animation/FootageCue.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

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
    qel::declareClass<CueTransportLookAhead> (*this, "CueTransportLookAhead", "Object", abstractClass);
    qel::declareClass<SimpleCueTransportLookAhead> (*this, "SimpleCueTransportLookAhead", "CueTransportLookAhead");
    qel::declareClass<DecoratorCueTransportLookAhead> (*this, "DecoratorCueTransportLookAhead", "CueTransportLookAhead");
    qel::declareClass<ShiftAndClampCueTransportLookAhead> (*this, "ShiftAndClampCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<AnimationPlayParameters> (*this, "AnimationPlayParameters", "Object");
    qel::declareClass<CuePlayParameters> (*this, "CuePlayParameters", "AnimationPlayParameters");
    qel::declareClass<Animation> (*this, "Animation", "Element", { .version = 1, .isAbstract = true });
    qel::declareClass<AnimationBank> (*this, "AnimationBank", "Bank");
    qel::declareClass<MasterCueTransportLookAhead> (*this, "MasterCueTransportLookAhead", "CueTransportLookAhead");
    qel::declareClass<Cue> (*this, "Cue", "Animation", abstractClass);
    qel::declareClass<CompositeCue> (*this, "CompositeCue", "Cue", abstractClass);
    qel::declareClass<FootagePosition> (*this, "FootagePosition", "CuePlayParameters");
    qel::declareClass<OpacityEaseParameters> (*this, "OpacityEaseParameters", "Object");
    qel::declareClass<FootageIntensity> (*this, "FootageIntensity", "Object");
    qel::declareClass<FootageActivation> (*this, "FootageActivation", "Object");
    qel::declareClass<Footage> (*this, "Footage", "Object");
    qel::declareClass<ElementAutomationTarget> (*this, "ElementAutomationTarget", "Object");
    qel::declareClass<FootageCueTransportLookAhead> (*this, "FootageCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<FootageCue> (*this, "FootageCue", "Cue");
    qel::declareClass<StandalonePlayer> (*this, "StandalonePlayer", "Element");
    qel::declareClass<StandalonePlayableCueTransport> (*this, "StandalonePlayableCueTransport", "CueTransport");
    qel::declareEnumeration<LoopTerminationBehavior> (*this, "LoopTerminationBehavior");
    qel::declareEnumeration<EndAction> (*this, "EndAction");
    qel::declareEnumeration<TransportAction> (*this, "TransportAction");
    qel::declareClass<TimelinePosition> (*this, "TimelinePosition", "Object", abstractClass);
    qel::declareClass<TimeTimelinePosition> (*this, "TimeTimelinePosition", "TimelinePosition");
    qel::declareClass<MarkerTimelinePosition> (*this, "MarkerTimelinePosition", "TimelinePosition");
    qel::declareClass<TimelineAction> (*this, "TimelineAction", "Object", abstractClass);
    qel::declareClass<TimeMarker> (*this, "TimeMarker", "Element");
    qel::declareClass<TimeMarkerVector> (*this, "TimeMarkerVector", "OwnedVector(TimeMarker)");
    qel::declareClass<GotoTimelineAction> (*this, "GotoTimelineAction", "TimelineAction");
    qel::declareClass<LoopTimelineAction> (*this, "LoopTimelineAction", "TimelineAction");
    qel::declareClass<EndTimelineAction> (*this, "EndTimelineAction", "TimelineAction");
    qel::declareClass<TriggerTimelineAction> (*this, "TriggerTimelineAction", "TimelineAction");
    qel::declareClass<CueTimelineAction> (*this, "CueTimelineAction", "TimelineAction");
    qel::declareClass<ElementTrackBlock> (*this, "ElementTrackBlock", "Element", { .version = 1 });
    qel::declareClass<ElementTrackCueTransportLookAhead> (*this, "ElementTrackCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<ElementTrack> (*this, "ElementTrack", "Element");
    qel::declareClass<TimelineClockBinding> (*this, "TimelineClockBinding", "Object");
    qel::declareClass<TimelineCue> (*this, "TimelineCue", "Cue");
    qel::declareClass<MainAnimationOwnedPointer> (*this, "MainAnimationOwnedPointer", "OwnedPointer(Animation)");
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
