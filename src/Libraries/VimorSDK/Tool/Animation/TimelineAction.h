// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The actions a time marker performs when playback crosses it.
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelinePosition.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineActionEnumerations.h"

namespace vimor
{
class CueTransport;
class TimeMarker;
class TimeMarkerVector;

/**
    What a time marker does when playback crosses it, against the timeline's transport (or a
    scratch transport while the timeline follows an outside clock). Every write is volatile.
*/
class TimelineAction : public qel::Object
{
    QEL_OBJECT (TimelineAction, qel::Object)

public:
    /** The action's effect. */
    virtual void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) = 0;

    /** Applies a transport verb: rewind, rewindAndPlay, play, pause and finalize set the state
        (firing its trigger); previous and next fire those triggers. */
    static void applyTransportAction (TransportAction::Value verb, CueTransport& transport);
};

/** Moves a transport (this timeline's, or a cue's) to a time or a marker. */
class GotoTimelineAction : public TimelineAction
{
    QEL_OBJECT (GotoTimelineAction, TimelineAction)

public:
    /** Declares cue and position. */
    static void declareVariables (qel::DeclarationContext& c);
    /** This timeline, time 0. */
    GotoTimelineAction();
    /** Releases the position. */
    ~GotoTimelineAction() override;

    /** The destination's position := the position's time. Nothing without position. */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;
    /** A marker position forgets its marker when the cue changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The cue to move; empty for this timeline. */
    qel::ObjectWeakPointer cue;
    /** Where to. */
    qel::OwnedPointer<TimelinePosition> position;
};

/** Sends playback back to the previous active marker (or 0), until told to let it through once. */
class LoopTimelineAction : public TimelineAction
{
    QEL_OBJECT (LoopTimelineAction, TimelineAction)

public:
    /** Declares terminationBehavior and ignoreNextTime. */
    static void declareVariables (qel::DeclarationContext& c);
    /** seek, not ignoring. */
    LoopTimelineAction();

    /** Loops back, or lets this pass through when ignoreNextTime is set (clearing it). */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;

    /** What previous and next do while the loop plays. */
    LoopTerminationBehavior terminationBehavior;
    /** Lets playback through the next time. */
    qel::Boolean ignoreNextTime;
};

/** Finalizes the transport and may switch the content it belongs to off. */
class EndTimelineAction : public TimelineAction
{
    QEL_OBJECT (EndTimelineAction, TimelineAction)

public:
    /** Declares action. */
    static void declareVariables (qel::DeclarationContext& c);
    /** finalizeAndDeactivate. */
    EndTimelineAction();

    /** Finalizes; then deactivates (and unloads) the nearest annotated element shown in the
        element tree, unless it is the root content of a document. */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;

    /** How far the end goes. */
    EndAction action;
};

/** Fires a trigger. */
class TriggerTimelineAction : public TimelineAction
{
    QEL_OBJECT (TriggerTimelineAction, TimelineAction)

public:
    /** Declares trigger. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No trigger. */
    TriggerTimelineAction();

    /** Fires the trigger when set. */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;

    /** The trigger to fire. */
    qel::ObjectWeakPointer trigger;
};

/** Drives another cue's transport. */
class CueTimelineAction : public TimelineAction
{
    QEL_OBJECT (CueTimelineAction, TimelineAction)

public:
    /** Declares cue and transport. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No cue, rewindAndPlay. */
    CueTimelineAction();

    /** Applies the verb to the cue's transport when the cue is set. */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;

    /** The cue to drive. */
    qel::ObjectWeakPointer cue;
    /** What to do to its transport. */
    TransportAction transport;
};

/** Launches, pauses, continues or stops content (a composition or a scene): switches it and
    drives its transport. */
class ContentTimelineAction : public TimelineAction
{
    QEL_OBJECT (ContentTimelineAction, TimelineAction)

public:
    /** Declares content, action, activation and transport. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No content; launch: activate, then rewind and play. */
    ContentTimelineAction();

    /** Applies activation, then transport, when enabled, to the content. */
    void perform (TimeMarkerVector& markers, TimeMarker& marker, CueTransport& transport) override;
    /** A new action presets activation and transport. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** activation and transport are editable only for a custom action. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** True. */
    bool recordsChangesAsWhole() const override;

    /** The content element. */
    qel::ObjectWeakPointer content;
    /** The preset of the options. */
    ContentAction action;
    /** What happens to the content's loading and activation. */
    qel::Option<ActivationAction> activation;
    /** What happens to the content's transport. */
    qel::Option<TransportAction> transport;
};

} // namespace vimor
