// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineAction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/AnnotatedElement.h"
#include "Libraries/VimorSDK/Tool/Animation/Cue.h"
#include "Libraries/VimorSDK/Tool/Animation/MainAnimationOwnedPointer.h"
#include "Libraries/VimorSDK/Tool/Animation/TimeMarker.h"

namespace vimor
{
// Carries out what a marker does when it is crossed. Loop and end act on the transport handed to
// perform, and goto does so unless it names another cue; trigger, cue and content find their
// target through a weak pointer and do nothing when it does not resolve to the expected class. Cue
// and content hand their verb to applyTransportAction, which opens no transaction itself, so the
// caller must hold one. Goto and loop only write a position: TimeMarkerVector::fireCrossedMarkers
// notices the change and ends the current move. Goto and content also react to edits of their own
// members in childChanged.
void TimelineAction::applyTransportAction (TransportAction::Value verb, CueTransport& transport)
{
    switch (verb)
    {
        case TransportAction::rewind: transport.setState (AnimationState::ready, true); break;
        case TransportAction::rewindAndPlay:
            // Going through ready first is what separates this verb from play, which sets the
            // playing state alone.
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
    qel::parentDeclaredMembers (*this);
    // Matches the default declared for position, so a new action has a destination without further
    // setup.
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
    // An empty pointer, or one to something other than a Cue, leaves the timeline's own transport
    // as the target.
    auto* target = &transport;
    if (auto* other = dynamic_cast<Cue*> (cue.get()))
        target = &other->transport;
    qel::VolatileTransactionBuilder transaction (transport.position);
    // The time is worked out against the transport being moved, not the one that crossed the
    // marker; the two differ when cue is set.
    target->position.setValue (destination->getTime (*target), true);
}

void GotoTimelineAction::childChanged (qel::Object* child, qel::Object* origin)
{
    TimelineAction::childChanged (child, origin);
    // Only a new cue matters here, and changes that arrive while the updating flag is set are
    // ignored, so updates made by the code itself do not start another round.
    if (child != &cue || hasFlag (AnimationTransport::updatingFlag))
        return;
    // A marker chosen earlier belongs to the previous cue's timeline and means nothing in the new
    // one. A position of another kind is kept.
    if (auto* markerPosition = dynamic_cast<MarkerTimelinePosition*> (position.get()))
    {
        ScopedUpdatingFlag updating (*this);
        markerPosition->marker.set (nullptr, true);
    }
}

bool GotoTimelineAction::recordsChangesAsWhole() const
{
    // One edit can change two members, since a new cue also clears the marker in childChanged.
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
    qel::parentDeclaredMembers (*this);
}

void LoopTimelineAction::perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport)
{
    // A one-shot pass: the flag is cleared and the position left untouched, so fireCrossedMarkers
    // carries on past the marker. The next crossing loops again unless the flag is set anew.
    if (ignoreNextTime.getValue())
    {
        qel::VolatileTransactionBuilder transaction (ignoreNextTime);
        ignoreNextTime.setValue (false, true);
        return;
    }
    // Searches backward without wrapping and skips inactive markers. For a loop at 8 with markers
    // at 2 and 5, playback returns to 5, to 2 if 5 is inactive, and to 0 if neither is active.
    auto* start = markers.findNextMarker (marker.getPosition(), false, true, true);
    qel::VolatileTransactionBuilder transaction (transport.position);
    transport.position.setValue (start != nullptr ? start->getPosition() : 0.0, true);
}

//==============================================================================
void EndTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EndTimelineAction::action, "EndAction", "action", { { "default", "\"finalizeAndDeactivate\"" } });
}

EndTimelineAction::EndTimelineAction()
{
    qel::parentDeclaredMembers (*this);
    // Keep this equal to the default named in declareVariables.
    action.setValue (EndAction::finalizeAndDeactivate);
}

void EndTimelineAction::perform (TimeMarkerVector& markers, TimeMarker&, CueTransport& transport)
{
    {
        // The inner block ends this transaction before another is opened on the content element
        // below.
        qel::VolatileTransactionBuilder transaction (transport);
        transport.setState (AnimationState::finalized, true);
    }
    // Plain finalize stops here; the other two values go on to switch the content off.
    if (action.get() == EndAction::finalize)
        return;

    // The nearest annotated element above the markers; the root content of a document stays on.
    auto* found = markers.findParentOfClass<AnnotatedElement>();
    if (found == nullptr)
        return;
    auto* parent = found->getParent();
    // The class is looked up by name and null is accepted, so the test can be applied to a missing
    // parent.
    auto isDocument = [] (qel::Object* object) { return object != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (qel::findClassByName ("Document")); };
    // Content counts as a document's root when the document is its parent or its grandparent; such
    // content is finalized but stays active and loaded.
    if (isDocument (parent) || (parent != nullptr && isDocument (parent->getParent())))
        return;

    qel::VolatileTransactionBuilder transaction (*found);
    found->setActive (false);
    // Unloading follows deactivation and happens only for finalizeDeactivateAndUnload.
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
    qel::parentDeclaredMembers (*this);
}

void TriggerTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport&)
{
    // An empty pointer, or an object that is not a Trigger, makes the action a no-op.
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
    c.variable (&CueTimelineAction::transport, "TransportAction", "transport", { { "default", "\"rewindAndPlay\"" } });
}

CueTimelineAction::CueTimelineAction()
{
    qel::parentDeclaredMembers (*this);
    transport.setValue (TransportAction::rewindAndPlay);
}

void CueTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport&)
{
    if (auto* target = dynamic_cast<Cue*> (cue.get()))
    {
        qel::VolatileTransactionBuilder transaction (target->transport);
        // The member transport is the verb here, while target->transport is the one being driven.
        // The transport that crossed the marker is not used.
        applyTransportAction (transport.get(), target->transport);
    }
}

//==============================================================================
void ContentTimelineAction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ContentTimelineAction::content, "WeakPointer(Element)", "content", { { "enabledClasses", "{Compo,Scene}" } });
    c.variable (&ContentTimelineAction::action, "ContentAction", "action", { { "default", "\"launch\"" } });
    c.variable (&ContentTimelineAction::activation, "Option(ActivationAction)", "activation", { { "default", "{enabled=True, value=\"activate\"}" } });
    c.variable (&ContentTimelineAction::transport, "Option(TransportAction)", "transport", { { "default", "{enabled=True, value=\"rewindAndPlay\"}" } });
}

ContentTimelineAction::ContentTimelineAction()
{
    qel::parentDeclaredMembers (*this);
    // These values repeat the launch row of the table in childChanged and the declared defaults;
    // the three places have to agree.
    action.setValue (ContentAction::launch);
    activation.enabled.setValue (true, false);
    activation->setValue (ActivationAction::activate);
    transport.enabled.setValue (true, false);
    transport->setValue (TransportAction::rewindAndPlay);
}

void ContentTimelineAction::perform (TimeMarkerVector&, TimeMarker&, CueTransport&)
{
    auto* element = dynamic_cast<Element*> (content.get());
    if (element == nullptr)
        return;
    qel::VolatileTransactionBuilder transaction (*element);
    // Activation is applied before the transport is looked up, so the lookup sees the element as
    // this switch left it. A disabled option skips its step, and the two are independent of each
    // other.
    if (activation.isEnabled())
        switch (activation->get())
        {
            // preload and unload change only the loaded state, activate and deactivate only the
            // active state.
            case ActivationAction::preload: element->setLoaded (true); break;
            case ActivationAction::activate: element->setActive (true); break;
            case ActivationAction::deactivate: element->setActive (false); break;
            case ActivationAction::unload: element->setLoaded (false); break;
            default: break;
        }
    if (! transport.isEnabled())
        return;
    CueTransport* played = nullptr;
    // The main animation is preferred when it is a Cue; otherwise the element is asked for a
    // transport. If neither yields one, only the activation step has had an effect.
    if (auto* main = dynamic_cast<Cue*> (getMainAnimation (*element)))
        played = &main->transport;
    else
        played = dynamic_cast<CueTransport*> (element->findCueTransport());
    if (played != nullptr)
        applyTransportAction (transport->get(), *played);
}

void ContentTimelineAction::childChanged (qel::Object* child, qel::Object* origin)
{
    TimelineAction::childChanged (child, origin);
    // Only a new action applies a preset. Edits to the options themselves pass through, as do
    // changes made while the updating flag is set.
    if (child != &action || hasFlag (AnimationTransport::updatingFlag))
        return;
    struct Preset
    {
        bool activationOn;
        ActivationAction::Value activationValue;
        bool transportOn;
        TransportAction::Value transportValue;
    };
    // Indexed by the numeric value of action, so the rows must stay in the order of the
    // ContentAction values. Where an option is off, the value beside it is a filler that is never
    // written.
    static const Preset presets[] = {
        { true, ActivationAction::preload, true, TransportAction::rewind },         // preload
        { true, ActivationAction::activate, true, TransportAction::rewindAndPlay }, // launch
        { false, ActivationAction::preload, true, TransportAction::pause },         // pause
        { false, ActivationAction::preload, true, TransportAction::play },          // play
        { true, ActivationAction::deactivate, false, TransportAction::rewind },     // stop
        { true, ActivationAction::unload, false, TransportAction::rewind },         // unload
    };
    const int index = action.getValue();
    if (index < 0 || index >= (int) std::size (presets))
        return; // custom keeps the options
    const auto& preset = presets[index];
    // Held until the function returns, so it covers all the option writes below.
    ScopedUpdatingFlag updating (*this);
    activation.enabled.setValue (preset.activationOn, true);
    // A disabled option keeps its former value. Choosing stop enables activation with deactivate
    // and turns transport off, but leaves the transport verb as it was.
    if (preset.activationOn)
        activation->setValue (preset.activationValue);
    transport.enabled.setValue (preset.transportOn, true);
    if (preset.transportOn)
        transport->setValue (preset.transportValue);
}

bool ContentTimelineAction::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &activation || variable == &transport)
    {
        // Declared before action is read and on both outcomes, so the answer is tied to action
        // whether or not it is custom. The const_cast is needed because this method is const.
        declarator.declareDependency (const_cast<ContentAction*> (&action));
        if (action.get() != ContentAction::custom)
            return false;
    }
    return TimelineAction::isVariableEditable (variable, declarator);
}

bool ContentTimelineAction::recordsChangesAsWhole() const
{
    // A single change of action can rewrite both options, their enabled flags as well as their
    // values.
    return true;
}

} // namespace vimor
