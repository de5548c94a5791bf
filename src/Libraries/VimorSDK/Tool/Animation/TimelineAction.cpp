// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

namespace vimor
{
void TimelineAction::applyTransportAction (TransportAction::Value verb, CueTransport& transport)
{
    switch (verb)
    {
        case TransportAction::rewind: transport.setState (AnimationState::ready, true); break;
        case TransportAction::rewindAndPlay:
            transport.setState (AnimationState::ready, true);
            transport.setState (AnimationState::playing, true);
            break;
        case TransportAction::play: transport.setState (AnimationState::playing, true); break;
        case TransportAction::pause: transport.setState (AnimationState::paused, true); break;
        case TransportAction::finalize: transport.setState (AnimationState::finalized, true); break;
        case TransportAction::previous: transport.previous.trig(); break;
        case TransportAction::next: transport.next.trig(); break;
    }
}

//==============================================================================
void GotoTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GotoTimelineAction::cue, "WeakPointer(Cue)", "cue", { { "textWhenEmpty", "\"< This Timeline >\"" } });
    c.variable (&GotoTimelineAction::position, "OwnedPointer(TimelinePosition)", "position", { { "default", "=> 'TimeTimelinePosition void" }, { "displayAsParameterGroup", "False" } });
}

GotoTimelineAction::GotoTimelineAction()
{
    cue.setParent (this);
    position.setParent (this);
    position.set (new TimeTimelinePosition(), false);
}

GotoTimelineAction::~GotoTimelineAction()
{
    position.set (nullptr, false);
}

void GotoTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport& transport)
{
    auto* destination = position.get();
    if (destination == nullptr)
        return;
    auto* target = &transport;
    if (auto* other = dynamic_cast<Cue*> (cue.get()))
        target = &other->transport;
    qel::VolatileTransactionBuilder transaction (transport.position);
    target->position.setValue (destination->getTime (*target), true);
}

void GotoTimelineAction::childChanged (qel::Object* child, qel::Object* origin)
{
    TimelineAction::childChanged (child, origin);
    if (child != &cue || hasFlag (AnimationTransport::updatingFlag))
        return;
    if (auto* markerPosition = dynamic_cast<MarkerTimelinePosition*> (position.get()))
    {
        ScopedUpdatingFlag updating (*this);
        markerPosition->marker.set (nullptr, true);
    }
}

bool GotoTimelineAction::recordsChangesAsWhole() const
{
    return true;
}

//==============================================================================
void LoopTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&LoopTimelineAction::terminationBehavior, "LoopTerminationBehavior", "terminationBehavior");
    c.variable (&LoopTimelineAction::ignoreNextTime, "Boolean", "ignoreNextTime");
}

LoopTimelineAction::LoopTimelineAction()
{
    terminationBehavior.setParent (this);
    ignoreNextTime.setParent (this);
}

void LoopTimelineAction::perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport)
{
    if (ignoreNextTime.getValue())
    {
        qel::VolatileTransactionBuilder transaction (ignoreNextTime);
        ignoreNextTime.setValue (false, true);
        return;
    }
    auto* start = markers.findNextMarker (marker.getPosition(), false, true, true);
    qel::VolatileTransactionBuilder transaction (transport.position);
    transport.position.setValue (start != nullptr ? start->getPosition() : 0.0, true);
}

//==============================================================================
void EndTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EndTimelineAction::action, "EndAction", "action", { { "default", "finalizeAndDeactivate" } });
}

EndTimelineAction::EndTimelineAction()
{
    action.setParent (this);
    action.setValue (EndAction::finalizeAndDeactivate);
}

void EndTimelineAction::perform (TimeMarkerVector& markers, TimeMarker&, CueTransport& transport)
{
    {
        qel::VolatileTransactionBuilder transaction (transport);
        transport.setState (AnimationState::finalized, true);
    }
    if (action.get() == EndAction::finalize)
        return;

    // The nearest annotated element above the markers; the root content of a document stays on.
    auto* found = markers.findParentOfClass<AnnotatedElement>();
    if (found == nullptr)
        return;
    auto* parent = found->getParent();
    auto isDocument = [] (qel::Object* object) { return object != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (qel::findClassByName ("Document")); };
    if (isDocument (parent) || (parent != nullptr && isDocument (parent->getParent())))
        return;

    qel::VolatileTransactionBuilder transaction (*found);
    found->setActive (false);
    if (action.get() == EndAction::finalizeDeactivateAndUnload)
        found->setLoaded (false);
}

//==============================================================================
void TriggerTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TriggerTimelineAction::trigger, "WeakPointer(Trigger)", "trigger", { { "textWhenEmpty", "\"< Drag a Trigger parameter here >\"" } });
}

TriggerTimelineAction::TriggerTimelineAction()
{
    trigger.setParent (this);
}

void TriggerTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport&)
{
    if (auto* target = dynamic_cast<qel::Trigger*> (trigger.get()))
    {
        qel::VolatileTransactionBuilder transaction (*target);
        target->trig();
    }
}

//==============================================================================
void CueTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CueTimelineAction::cue, "WeakPointer(Cue)", "cue");
    c.variable (&CueTimelineAction::transport, "TransportAction", "transport", { { "default", "rewindAndPlay" } });
}

CueTimelineAction::CueTimelineAction()
{
    cue.setParent (this);
    transport.setParent (this);
    transport.setValue (TransportAction::rewindAndPlay);
}

void CueTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport&)
{
    if (auto* target = dynamic_cast<Cue*> (cue.get()))
    {
        qel::VolatileTransactionBuilder transaction (target->transport);
        applyTransportAction (transport.get(), target->transport);
    }
}

} // namespace vimor
