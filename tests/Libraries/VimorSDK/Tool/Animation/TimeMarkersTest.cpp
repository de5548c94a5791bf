// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include <cmath>

namespace timeMarkersTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;

/** A cue of length 10 with time markers, playing forward. */
class TimeMarkers : public CueFixture
{
protected:
    // The cue is created under this name, and timeline() casts it to MarkerCue without a check, so
    // the two must change together.
    juce::String cueClassName() const override { return "MarkerCue"; }

    void SetUp() override
    {
        CueFixture::SetUp();
        // The log is reached through a static call and outlives a test. Without this clear, the
        // entries of an earlier test would show up in the comparisons of the next.
        RecordingAction::log().clear();
        setLength (10.0);
    }

    MarkerCue& timeline() { return *static_cast<MarkerCue*> (cue); }
    vimor::TimeMarkerVector& markers() { return timeline().timeMarkers; }
    vimor::CueTransport& transport() { return cue->transport; }

    void playFrom (double position)
    {
        // The position goes in before play is triggered, so the first step already counts its move
        // from there: playFrom (0.5) and step (2.0) move over 0.5 to 2.5.
        transport().position.setValue (position, true);
        transport().play.trig();
    }

    static vimor::LoopTimelineAction* loop (vimor::LoopTerminationBehavior::Value behavior)
    {
        // The class is looked up from the same type the pointer is cast to, which is why the
        // unchecked cast holds. The new action goes to a marker through add().
        auto* action = static_cast<vimor::LoopTimelineAction*> (qel::classOf<vimor::LoopTimelineAction>()->createObject (nullptr));
        action->terminationBehavior.setValue (behavior);
        return action;
    }
};

TEST_F (TimeMarkers, CrossedMarkersFireInOrderAndTheMoveEndsWhereItWasHeaded)
{
    // The move of the step below runs from 0.5 to 2.5, so it passes 1 and 2 and must leave 3
    // alone. These numbers are exact in binary, which lets the position be compared without a
    // tolerance.
    for (double at : { 1.0, 2.0, 3.0 })
        timeline().add (at, false, RecordingAction::make());
    playFrom (0.5);
    step (2.0);
    EXPECT_EQ (RecordingAction::log(), juce::StringArray ({ "1", "2" }));
    EXPECT_EQ (transport().getPosition(), 2.5);
    EXPECT_EQ (transport().getState(), State::playing);
}

TEST_F (TimeMarkers, ABreakingMarkerStopsPausedExactlyOnIt)
{
    // The breaking marker cuts the move short: 1.5 plus 1.0 would end at 2.5, but the transport
    // has to stand on 2.0 itself, with no overshoot and no rounding.
    timeline().add (2.0, true);
    playFrom (1.5);
    step (1.0);
    EXPECT_EQ (transport().getState(), State::paused);
    EXPECT_EQ (transport().getPosition(), 2.0);
}

TEST_F (TimeMarkers, AMoveEndingJustShortOfAMarkerReachesItAndAMoveFromItDoesNotFireItAgain)
{
    timeline().add (1.0);
    auto& atTwo = timeline().add (2.0);
    auto& atZero = timeline().add (0.0);
    // 2^-50 is four steps of a double below 2, far less than a frame but still a different number.
    // A move that ends there counts as having reached the marker, so a rounding error in summed
    // frame times can't delay it.
    const double justShort = 2.0 - std::ldexp (1.0, -50);
    EXPECT_EQ (markers().findCrossedMarker (1.5, 1.0, false, justShort), &atTwo);
    // The start of a move is excluded. If it were included, a transport paused on a breaking
    // marker would be stopped by that same marker each time it is played again.
    EXPECT_EQ (markers().findCrossedMarker (2.0, 1.0, false, 2.5), nullptr);
    EXPECT_EQ (markers().findCrossedMarker (2.0, 0.0, false, 9.0), nullptr); // no speed, no crossing

    // A marker at 0 is reached backward, and forward only by a wrapping move.
    EXPECT_EQ (markers().findCrossedMarker (0.5, -1.0, false, 0.0), &atZero);
    // With looping on, going forward from 9.5 to 0.5 passes the end at 10 and comes back in at 0,
    // so the marker at 0 lies on the way.
    EXPECT_EQ (markers().findCrossedMarker (9.5, 1.0, true, 0.5), &atZero);
}

TEST_F (TimeMarkers, ALoopingMoveThatWrapsFiresTheMarkersBeforeAndAfterTheWrap)
{
    timeline().add (0.1, false, RecordingAction::make());
    timeline().add (9.95, false, RecordingAction::make());
    transport().position.setValue (9.9, true);
    double target = 0.2;
    // False lets the move go on to its target, although two actions ran on the way. The refused
    // move in AMoveThatIsNotFiniteIsRefusedWithAnError gives true instead.
    EXPECT_FALSE (markers().fireCrossedMarkers (transport(), 1.0, true, target));
    // The order is that of travel, not of position: 9.95 comes before the wrap at 10 and 0.1 after
    // it.
    EXPECT_EQ (RecordingAction::log(), juce::StringArray ({ "9.95", "0.1" }));
}

TEST_F (TimeMarkers, InactiveMarkersAreSkippedByPlaybackButNotByNavigation)
{
    auto& off = timeline().add (2.0, false, RecordingAction::make());
    // The action stays attached, so an empty log after the step from 1.5 to 2.5 can only come from
    // the marker being inactive.
    off.activation.setValue (qel::ActivationState::inactive);
    playFrom (1.5);
    step (1.0);
    EXPECT_TRUE (RecordingAction::log().isEmpty());

    transport().pause.trig();
    // From 2.5 the previous trigger still lands on the inactive marker at 2. Navigation looks at
    // positions alone, while playback also looks at the activation.
    transport().previous.trig();
    EXPECT_EQ (transport().getPosition(), 2.0);
}

TEST_F (TimeMarkers, MarkersArePointKeysKeptInPositionOrderAcrossMoves)
{
    // The markers are added out of order on purpose, so that a list in order of insertion would
    // fail the comparisons below.
    auto& late = timeline().add (6.0);
    auto& early = timeline().add (2.0);
    auto& middle = timeline().add (4.0);
    vimor::PositionedKey& key = late;
    EXPECT_EQ (key.getPositionVariable(), &late.position);
    // No length variable makes the marker a point: its end position is then its own position, 6.0.
    EXPECT_EQ (key.getLengthVariable(), nullptr);
    EXPECT_EQ (key.getValueVariable(), nullptr);
    EXPECT_EQ (vimor::PositionedKey::getEndPosition (key), 6.0);

    // Reads the positions through the sorted key index. getOrderedMarkers() is a second view of
    // the same markers, and both have to agree after each change.
    auto order = [this] {
        std::vector<double> positions;
        for (int i = 0; i < markers().getNumKeys(); ++i)
            positions.push_back (markers().getSortedKey (i)->getPositionValue());
        return positions;
    };
    EXPECT_EQ (order(), (std::vector<double> { 2.0, 4.0, 6.0 }));
    EXPECT_EQ (markers().getOrderedMarkers(), (std::vector<vimor::TimeMarker*> { &early, &middle, &late }));

    // Moving a marker reorders both the key index and playback's order.
    late.transformPosition (-5.0, 1.0);
    // The marker from 6.0 moves by -5.0 at scale 1.0 and lands on 1.0, ahead of both others. An
    // index that was sorted only on insertion would still give it last.
    EXPECT_EQ (order(), (std::vector<double> { 1.0, 2.0, 4.0 }));
    EXPECT_EQ (markers().getOrderedMarkers(), (std::vector<vimor::TimeMarker*> { &late, &early, &middle }));
    EXPECT_EQ (markers().findNextMarker (0.0, false, false, true), &late);
}

TEST_F (TimeMarkers, PreviousAndNextJumpBetweenMarkersAndAreEditableOnlyWhereOneExists)
{
    timeline().add (2.0);
    timeline().add (5.0, true);
    auto& t = transport();
    t.position.setValue (3.0, true);
    t.next.trig();
    EXPECT_EQ (t.getPosition(), 5.0);
    t.previous.trig();
    EXPECT_EQ (t.getPosition(), 2.0);
    // The transport stands on the first marker, 2.0, and nothing lies before it. Triggering
    // previous anyway must leave the position as it is rather than go to 0.
    EXPECT_FALSE (t.previous.isEditableIgnoringDependencies());
    t.previous.trig();
    EXPECT_EQ (t.getPosition(), 2.0);
    EXPECT_TRUE (t.next.isEditableIgnoringDependencies());

    // Landing on a breaking marker while playing pauses there.
    t.play.trig();
    // The same jump to 5.0 was made above without playing. Here the transport runs, so the
    // breaking marker also has to change its state.
    t.next.trig();
    EXPECT_EQ (t.getPosition(), 5.0);
    EXPECT_EQ (t.getState(), State::paused);
}

TEST_F (TimeMarkers, ALoopActionReturnsToThePreviousActiveMarker)
{
    timeline().add (4.0);
    timeline().add (8.0, false, loop (vimor::LoopTerminationBehavior::seek));
    playFrom (7.9);
    // The step reaches 8.1, past the loop at 8, and goes back to the marker at 4. The overshoot of
    // 0.1 is dropped, hence 4.0 exactly and not 4.1.
    step (0.2);
    EXPECT_EQ (transport().getPosition(), 4.0);
    EXPECT_EQ (transport().getState(), State::playing);
}

TEST_F (TimeMarkers, ALoopWithNoMarkerBeforeItGoesBackToZero)
{
    // The loop's own marker doesn't count as one to return to. With no other marker before it, the
    // start of the timeline takes that place.
    timeline().add (8.0, false, loop (vimor::LoopTerminationBehavior::seek));
    playFrom (7.9);
    step (0.2);
    EXPECT_EQ (transport().getPosition(), 0.0);
}

TEST_F (TimeMarkers, NextOnAFinishingLoopLetsThePassCompleteOnceAndSeekJumpsAtOnce)
{
    timeline().add (4.0);
    auto* finishing = loop (vimor::LoopTerminationBehavior::finishLoopAndContinue);
    timeline().add (8.0, false, finishing);
    playFrom (6.0);
    // On a finishing loop next doesn't move the transport: it arms ignoreNextTime, so that the
    // pass under way plays through the marker once.
    transport().next.trig();
    EXPECT_TRUE (finishing->ignoreNextTime.getValue());
    EXPECT_EQ (transport().getPosition(), 6.0);
    step (1.95);
    // The two steps lead from 6.0 over 7.95 to 8.05. Crossing 8 uses up the armed flag instead of
    // returning to 4, so a later pass would loop again.
    step (0.1);
    EXPECT_NEAR (transport().getPosition(), 8.05, 1e-9);
    EXPECT_FALSE (finishing->ignoreNextTime.getValue());

    finishing->terminationBehavior.setValue (vimor::LoopTerminationBehavior::seek);
    transport().position.setValue (6.0, true);
    transport().next.trig();
    EXPECT_EQ (transport().getPosition(), 8.0);
}

TEST_F (TimeMarkers, ASeekClearsArmedLoops)
{
    auto* finishing = loop (vimor::LoopTerminationBehavior::finishLoopAndContinue);
    timeline().add (8.0, false, finishing);
    transport().position.setValue (6.0, true);
    transport().next.trig();
    // Asserted first, because the false expected at the end would prove nothing if next had never
    // armed the loop.
    ASSERT_TRUE (finishing->ignoreNextTime.getValue());
    transport().position.setValue (7.0, true);
    EXPECT_FALSE (finishing->ignoreNextTime.getValue());
}

TEST_F (TimeMarkers, AMoveThatIsNotFiniteIsRefusedWithAnError)
{
    timeline().add (1.0, false, RecordingAction::make());
    transport().position.setValue (0.5, true);
    double target = std::nan ("");
    // True ends the move before anything happens: no marker fires, the position stays at 0.5 and
    // exactly one error is reported. A NaN compares false with each position, so no ordinary
    // comparison would catch it.
    EXPECT_TRUE (markers().fireCrossedMarkers (transport(), 1.0, false, target));
    EXPECT_EQ (transport().getPosition(), 0.5);
    EXPECT_TRUE (RecordingAction::log().isEmpty());
    EXPECT_EQ (service.reported ("Error: ").size(), 1);
}

TEST_F (TimeMarkers, AtMostAHundredMarkersFireInOneMove)
{
    // The markers lie at 0.01 to 1.50, so the step from 0 to 2.0 crosses all 150 of them. The
    // limit stops the actions after 100 but not the move, which still arrives at 2.0.
    for (int i = 1; i <= 150; ++i)
        timeline().add (i * 0.01, false, RecordingAction::make());
    playFrom (0.0);
    step (2.0);
    EXPECT_EQ (RecordingAction::log().size(), 100);
    EXPECT_EQ (transport().getPosition(), 2.0);
}

TEST_F (TimeMarkers, AnEndActionFinalizesTheTransport)
{
    auto* end = static_cast<vimor::EndTimelineAction*> (qel::classOf<vimor::EndTimelineAction>()->createObject (nullptr));
    end->action.setValue (vimor::EndAction::finalize);
    timeline().add (3.0, false, end);
    playFrom (2.5);
    step (1.0);
    EXPECT_EQ (transport().getState(), State::finalized);
    // Finalizing puts the transport at its length, 10.0, and not on the marker at 3.0 or at the
    // 3.5 the step was headed for.
    EXPECT_EQ (transport().getPosition(), 10.0);
}

TEST_F (TimeMarkers, AGotoMovesTheTransportToItsPositionOrStaysWithoutMarker)
{
    auto* jump = static_cast<vimor::GotoTimelineAction*> (qel::classOf<vimor::GotoTimelineAction>()->createObject (nullptr));
    // The cast relies on a new goto action already holding a time position. The jump then gives
    // 6.0 exactly, without the 0.5 left over after the marker at 3.
    static_cast<vimor::TimeTimelinePosition*> (jump->position.get())->time.setValue (6.0, true);
    timeline().add (3.0, false, jump);
    playFrom (2.5);
    step (1.0);
    EXPECT_EQ (transport().getPosition(), 6.0);

    // A marker position that has no marker set gives the goto no time to move to.
    jump->position.set (static_cast<vimor::TimelinePosition*> (qel::classOf<vimor::MarkerTimelinePosition>()->createObject (nullptr)), true);
    // The first jump left the transport at 6.0, beyond the marker, so it has to be put back before
    // 3.0 can be crossed again.
    transport().position.setValue (2.5, true);
    transport().play.trig();
    step (1.0);
    EXPECT_EQ (transport().getPosition(), 3.5); // the goto went nowhere, so the move goes on
}

TEST_F (TimeMarkers, MarkersAndActionsCompareEqualAfterATextRoundTrip)
{
    timeline().add (4.0);
    auto& looping = timeline().add (8.0, true, loop (vimor::LoopTerminationBehavior::finishLoopAndContinue));
    looping.label.setValue ("again", true);

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (timeline(), errors);
    auto* loaded = copy.as<MarkerCue>();
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (errors, "");
    ASSERT_EQ (loaded->timeMarkers.size(), 2);
    // The loaded actions are other objects than the originals, so they can be equal only by their
    // contents. The predicate answers false for every object it is given, which keeps the
    // comparison from being satisfied by identity.
    struct : qel::ObjectPredicate
    {
        bool evaluate (const qel::Object*) override { return false; }
    } deep;
    for (int i = 0; i < 2; ++i)
    {
        auto* from = markers().get (i);
        auto* to = loaded->timeMarkers.get (i);
        EXPECT_TRUE (from->position.equals (to->position));
        EXPECT_TRUE (from->breaking.equals (to->breaking));
        EXPECT_TRUE (from->label.equals (to->label));
        EXPECT_TRUE (from->action.equalsFiltered (to->action, deep)) << i;
    }
    // Checks the class and one value of the loaded action directly, so the test doesn't rest on
    // equalsFiltered alone.
    auto* loadedLoop = dynamic_cast<vimor::LoopTimelineAction*> (loaded->timeMarkers.get (1)->action.get());
    ASSERT_NE (loadedLoop, nullptr);
    EXPECT_EQ (loadedLoop->terminationBehavior.get(), vimor::LoopTerminationBehavior::finishLoopAndContinue);
}

} // namespace timeMarkersTest
