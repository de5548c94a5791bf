// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/VimorSDKAnimationLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Tool/Animation/AnimationBank.h"
#include "Libraries/VimorSDK/Tool/Animation/CompositeCue.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportDynamicVariable.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransportSeekMessage.h"
#include "Libraries/VimorSDK/Tool/Animation/FootageCue.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/ParameterTrack.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace vimor
{
// Registers the animation types with the framework under string names and takes them out again on
// destruction. A declaration gives the class's own name, then its base's name, then options such
// as a version or the abstract flag. The sequence of calls is the contract: a direct base that is
// declared here precedes the classes that name it, and the destructor relies on the same sequence
// read backwards. A new class therefore belongs after its base, and its place here also decides
// when it is removed.
VimorSDKAnimationLibrary::VimorSDKAnimationLibrary()
{
    // In this order; the destructor removes them in reverse.
    const qel::ClassOptions abstractClass { .isAbstract = true };
    qel::declareEnumeration<AnimationLaunchMode> (*this, "AnimationLaunchMode");
    qel::declareEnumeration<ResetEvent> (*this, "ResetEvent");
    qel::declareEnumeration<AnimationState> (*this, "AnimationState");
    // The base of CueTransport further down. Abstract classes such as this one share the option
    // object above.
    qel::declareClass<AnimationTransport> (*this, "AnimationTransport", "Object", abstractClass);
    qel::declareClass<AnimationPlayParameters> (*this, "AnimationPlayParameters", "Object");
    // This class needs a version as well as the abstract flag, so it spells out its own options
    // instead of using abstractClass. Cue, and through it the cue classes below, builds on this
    // entry.
    qel::declareClass<Animation> (*this, "Animation", "Element", { .version = 1, .isAbstract = true });
    qel::declareClass<AnimationBank> (*this, "AnimationBank", "Bank");
    qel::declareClass<CueTransportLookAhead> (*this, "CueTransportLookAhead", "Object", abstractClass);
    qel::declareClass<SimpleCueTransportLookAhead> (*this, "SimpleCueTransportLookAhead", "CueTransportLookAhead");
    // Has to stay ahead of the shift-and-clamp, footage, position track and element track
    // look-aheads, which all name it as their base.
    qel::declareClass<DecoratorCueTransportLookAhead> (*this, "DecoratorCueTransportLookAhead", "CueTransportLookAhead");
    qel::declareClass<ShiftAndClampCueTransportLookAhead> (*this, "ShiftAndClampCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<MasterCueTransportLookAhead> (*this, "MasterCueTransportLookAhead", "CueTransportLookAhead");
    qel::declareClass<CueTransport> (*this, "CueTransport", "AnimationTransport");
    qel::declareClass<CueTransportSeekMessage> (*this, "CueTransportSeekMessage", "Message");
    // The class in parentheses is the argument of the base's name, not a base itself. It is
    // declared further down, so the base-first order does not extend to such arguments here.
    qel::declareClass<CueTransportDynamicVariable> (*this, "CueTransportDynamicVariable", "DynamicVariable(StandalonePlayableCueTransport)");
    qel::declareClass<SpeedFactor> (*this, "SpeedFactor", "Real");
    qel::declareClass<CuePlayParameters> (*this, "CuePlayParameters", "AnimationPlayParameters");
    // Follows Animation and precedes CompositeCue, FootageCue and TimelineCue, which name it as
    // their base.
    qel::declareClass<Cue> (*this, "Cue", "Animation", abstractClass);
    qel::declareClass<CompositeCue> (*this, "CompositeCue", "Cue", abstractClass);
    qel::declareEnumeration<CuePlayMode> (*this, "CuePlayMode");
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
    // The abstract base goes first, then the marker and time variants that derive from it. The
    // timeline actions below are laid out in the same way.
    qel::declareClass<TimelinePosition> (*this, "TimelinePosition", "Object", abstractClass);
    qel::declareClass<MarkerTimelinePosition> (*this, "MarkerTimelinePosition", "TimelinePosition");
    qel::declareClass<TimeTimelinePosition> (*this, "TimeTimelinePosition", "TimelinePosition");
    qel::declareClass<TimelineAction> (*this, "TimelineAction", "Object", abstractClass);
    qel::declareClass<GotoTimelineAction> (*this, "GotoTimelineAction", "TimelineAction");
    qel::declareEnumeration<LoopTerminationBehavior> (*this, "LoopTerminationBehavior");
    qel::declareClass<LoopTimelineAction> (*this, "LoopTimelineAction", "TimelineAction");
    qel::declareEnumeration<EndAction> (*this, "EndAction");
    qel::declareClass<EndTimelineAction> (*this, "EndTimelineAction", "TimelineAction");
    qel::declareEnumeration<TransportAction> (*this, "TransportAction");
    qel::declareClass<CueTimelineAction> (*this, "CueTimelineAction", "TimelineAction");
    qel::declareClass<TriggerTimelineAction> (*this, "TriggerTimelineAction", "TimelineAction");
    qel::declareEnumeration<ActivationAction> (*this, "ActivationAction");
    qel::declareEnumeration<ContentAction> (*this, "ContentAction");
    qel::declareClass<ContentTimelineAction> (*this, "ContentTimelineAction", "TimelineAction");
    qel::declareClass<TimeMarker> (*this, "TimeMarker", "PositionedKey");
    // The vector's base name takes TimeMarker as its argument, and that class is declared just
    // before it.
    qel::declareClass<TimeMarkerVector> (*this, "TimeMarkerVector", "OwnedVector(TimeMarker)");
    qel::declareClass<PositionTrackCueTransportLookAhead> (*this, "PositionTrackCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    // Adds its classes to this same library at this point of the sequence, so the destructor meets
    // them between the element track classes and the position track look-ahead. ParameterTrack,
    // which the destructor treats specially, is looked for by name there.
    declareParameterTrackClasses (*this);
    // Carries a version like Animation, but is concrete, so the abstract flag is left out.
    qel::declareClass<ElementTrackBlock> (*this, "ElementTrackBlock", "PositionedKey", { .version = 1 });
    qel::declareClass<ElementTrackCueTransportLookAhead> (*this, "ElementTrackCueTransportLookAhead", "DecoratorCueTransportLookAhead");
    qel::declareClass<ElementTrack> (*this, "ElementTrack", "Element");
    qel::declareClass<TimelineClockBinding> (*this, "TimelineClockBinding", "Object");
    qel::declareClass<TimelineCue> (*this, "TimelineCue", "Cue");
    // As the last declaration, this is the first class the destructor takes out.
    qel::declareClass<MainAnimationOwnedPointer> (*this, "MainAnimationOwnedPointer", "OwnedPointer(Animation)");
}

VimorSDKAnimationLibrary::~VimorSDKAnimationLibrary()
{
    // Held as a local constant, so the walk below does not depend on what removeClass does to the
    // library's own list.
    const auto classes = getClasses();
    // Walking backwards removes derived classes before their bases: TimelineCue and FootageCue go
    // before Cue, and Cue goes before Animation. A forward walk would take a base away while
    // classes that name it were still registered.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
    {
        // The generator needs a call of its own in addition to the class removal. Testing the name
        // inside the loop puts that call at its exact mirror position: after the classes declared
        // later have gone, and just before ParameterTrack itself. The comparison is for the whole
        // name, so a class whose name merely starts with ParameterTrack does not trigger it.
        if ((*it)->getName() == "ParameterTrack")
            removeClassGenerator ("ParameterTrack"); // declared right after its class
        removeClass (*it);
    }
}

juce::String VimorSDKAnimationLibrary::getName() const
{
    return "Animation";
}

} // namespace vimor
