// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Libraries/VimorSDK/Function/PositionedKey.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineAction.h"

#include <vector>

namespace vimor
{
class CuePlayParameters;

/**
    A named point in time on a timeline: playback reaching it performs its action and, when it is
    breaking, pauses there. An inactive marker is skipped by playback.
*/
class TimeMarker : public PositionedKey
{
    QEL_OBJECT (TimeMarker, PositionedKey)

public:
    /** Declares learnable and canHavePresets "False". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Declares position, action, breaking, moveTimelineToMarker and information. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An unnamed marker at 0, not breaking. */
    TimeMarker();
    /** A marker named label at seconds. */
    TimeMarker (const juce::String& label, double seconds, bool isBreaking);
    /** Releases the action. */
    ~TimeMarker() override;

    /** The transport's position := this marker's; the action is performed; a breaking marker
        pauses the transport. */
    void fire (TimeMarkerVector& markers, CueTransport& transport);

    /** The marker's time. */
    double getPosition() const noexcept { return position.getValue(); }
    /** Whether playback skips the marker. */
    bool isInactive() const noexcept { return activation.getValue() == qel::ActivationState::inactive; }

    /** position. */
    qel::Object* getPositionVariable() override { return &position; }
    /** None: a marker is a point. */
    qel::Object* getLengthVariable() override { return nullptr; }

    /** A move reorders the enclosing vector; moveTimelineToMarker moves the enclosing cue's
        transport here (rendering thread). */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The marker's time on the timeline. */
    qel::Seconds position;
    /** What happens when playback crosses the marker. */
    qel::OwnedPointer<TimelineAction> action;
    /** Whether playback pauses at the marker. */
    qel::Boolean breaking;
    /** Moves the timeline here. */
    qel::Trigger moveTimelineToMarker;
    /** Free text. */
    qel::MultiLineString information;
};

/**
    The markers of a timeline, with the queries playback, prediction and navigation ask: the next
    marker before or after a position, the marker a move crosses, and the playing of the markers a
    move crosses. Queries walk the markers in position order: the positioned-key index, cleared on
    every change and rebuilt on the next query.
*/
class TimeMarkerVector : public qel::OwnedVector<TimeMarker>, public PositionedKeyContainer
{
    QEL_OBJECT (TimeMarkerVector, qel::OwnedVector<TimeMarker>)

public:
    /** No markers. */
    TimeMarkerVector() noexcept : qel::OwnedVector<TimeMarker> (staticMetaClass) {}

    /** At most this many markers are played in one move. */
    static constexpr int maximumCrossedMarkers = 100;

    /** The first marker strictly after x (strictly before, backward); with wrap, the first (last)
        marker when it lies on the other side of x; inactive ones passed over with skipInactive. */
    TimeMarker* findNextMarker (double x, bool wrap, bool backward, bool skipInactive);
    /** The active marker a move from from to to at speed crosses, or null. A move that ends a
        few units in the last place short of a marker reaches it; a marker exactly at from is not
        crossed again. */
    TimeMarker* findCrossedMarker (double from, double speed, bool looping, double to);
    /** Plays the markers the transport crosses moving to target: true when one of them set the
        position (breaking, or an action that moved it), false when the caller stores target. A
        move to or from a position that is not finite is refused: an error is reported and true
        returned, so the position stays. */
    bool fireCrossedMarkers (CueTransport& transport, double speed, bool looping, double& target);
    /** Performs the actions of the markers a move crosses against scratch transports. */
    void performCrossedMarkerActions (double from, double to, double speed);
    /** Corrects a predicted position for a breaking marker or a goto within the timeline. */
    void adjustPrediction (CueTransport& transport, CuePlayParameters& parameters, double& predicted);
    /** Clears ignoreNextTime of every loop action. */
    void resetLoops();

    /** The vector itself. */
    qel::ObjectOwnedVector& getKeys() override { return *this; }
    /** The markers in position order. */
    const std::vector<TimeMarker*>& getOrderedMarkers();

    /** Forgets the position order; the next query rebuilds it. */
    void invalidateOrder() noexcept;

    /** Clears the order on any change. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Clears the order on any change. */
    void onChanged() override;

private:
    std::vector<TimeMarker*> ordered;
};

} // namespace vimor
