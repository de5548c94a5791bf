// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace cueTransportTest
{
using animationTestSupport::CueFixture;
using State = vimor::AnimationState;

/** What happens to a transport of length 10 (window [0, 10]). */
enum class Event
{
    // The order of the enumerators matters, because nameOf uses their values as indices. The first
    // four fire a trigger, and the others write the playing flag, the position or the state
    // directly.
    reset,
    play,
    pause,
    finalize,
    playingOn,
    playingOff,
    positionToEnd,
    positionTo3,
    stateToReady,
    stateToFinalized
};

const char* nameOf (Event e)
{
    // One name for each enumerator, in the same order. A new event needs its name at the matching
    // place, or failures are reported under the wrong name or the index runs past the end.
    static const char* names[] = { "reset", "play", "pause", "finalize", "playingOn", "playingOff", "positionToEnd", "positionTo3", "stateToReady", "stateToFinalized" };
    return names[(int) e];
}

// One row of the table: the state before, the event, and the state and position expected right
// after it, without a step in between.
struct Transition
{
    State::Value from;
    Event event;
    State::Value to;
    // Compared exactly, which works because the positions in the table are small whole numbers
    // that a double holds without rounding.
    double position;
};

// From: ready at 0, playing at 4, paused at 4, finalized at 10.
const Transition transitions[] = {
    { State::ready, Event::reset, State::ready, 0 },
    { State::playing, Event::reset, State::ready, 0 },
    { State::paused, Event::reset, State::ready, 0 },
    { State::finalized, Event::reset, State::ready, 0 },

    { State::ready, Event::play, State::playing, 0 },
    { State::playing, Event::play, State::playing, 4 },
    { State::paused, Event::play, State::playing, 4 },
    { State::finalized, Event::play, State::playing, 0 }, // restarts from the window start

    { State::ready, Event::pause, State::ready, 0 },
    { State::playing, Event::pause, State::paused, 4 },
    { State::paused, Event::pause, State::paused, 4 },
    { State::finalized, Event::pause, State::finalized, 10 },

    { State::ready, Event::finalize, State::finalized, 10 },
    { State::playing, Event::finalize, State::finalized, 10 },
    { State::paused, Event::finalize, State::finalized, 10 },
    { State::finalized, Event::finalize, State::finalized, 10 },

    { State::ready, Event::playingOn, State::playing, 0 },
    { State::playing, Event::playingOn, State::playing, 4 },
    { State::paused, Event::playingOn, State::playing, 4 },
    { State::finalized, Event::playingOn, State::playing, 10 },

    { State::ready, Event::playingOff, State::ready, 0 },
    { State::playing, Event::playingOff, State::paused, 4 },
    { State::paused, Event::playingOff, State::paused, 4 },
    { State::finalized, Event::playingOff, State::finalized, 10 },

    { State::ready, Event::positionToEnd, State::finalized, 10 },
    { State::playing, Event::positionToEnd, State::finalized, 10 },
    { State::paused, Event::positionToEnd, State::finalized, 10 },
    { State::finalized, Event::positionToEnd, State::finalized, 10 },

    { State::ready, Event::positionTo3, State::paused, 3 },
    { State::playing, Event::positionTo3, State::playing, 3 },
    { State::paused, Event::positionTo3, State::paused, 3 },
    { State::finalized, Event::positionTo3, State::paused, 3 },

    { State::ready, Event::stateToReady, State::ready, 0 },
    { State::playing, Event::stateToReady, State::ready, 0 },
    { State::paused, Event::stateToReady, State::ready, 0 },
    { State::finalized, Event::stateToReady, State::ready, 0 },

    { State::ready, Event::stateToFinalized, State::finalized, 10 },
    { State::playing, Event::stateToFinalized, State::finalized, 10 },
    { State::paused, Event::stateToFinalized, State::finalized, 10 },
    { State::finalized, Event::stateToFinalized, State::finalized, 10 },
};

using CueTransportStateMachine = CueFixture;

TEST_F (CueTransportStateMachine, EveryEventFromEveryStateLeadsWhereTheTableSays)
{
    setLength (10.0);
    auto& t = cue->transport;
    for (const auto& row : transitions)
    {
        // Brings the transport back to the row's starting state, so that rows do not depend on
        // each other. The 4.0 is the position for playing and paused; ready stands at 0 and
        // finalized at 10.
        bring (row.from, 4.0);
        // A wrong starting state ends the whole test, since the results of the row would mean
        // nothing.
        ASSERT_EQ (t.getState(), row.from);

        switch (row.event)
        {
            case Event::reset: t.reset.trig(); break;
            case Event::play: t.play.trig(); break;
            case Event::pause: t.pause.trig(); break;
            case Event::finalize: t.finalize.trig(); break;
            // This differs from the play trigger in one case: from finalized, play restarts at 0,
            // while setting the flag keeps the position at 10.
            case Event::playingOn: t.playing.setValue (true, true); break;
            case Event::playingOff: t.playing.setValue (false, true); break;
            // Writing the end position finalizes from every state, even while playing.
            case Event::positionToEnd: t.position.setValue (10.0, true); break;
            // A position inside the window keeps a playing transport playing but turns ready and
            // finalized into paused.
            case Event::positionTo3: t.position.setValue (3.0, true); break;
            case Event::stateToReady: t.state.setValue (State::ready); break;
            case Event::stateToFinalized: t.state.setValue (State::finalized); break;
        }

        // The trace is set after the event has run and labels the three checks below. It shows the
        // starting state as a number and the event by name.
        SCOPED_TRACE (juce::String ("from ") + juce::String ((int) row.from) + " by " + nameOf (row.event));
        EXPECT_EQ (t.getState(), row.to);
        EXPECT_EQ (t.getPosition(), row.position);
        // The flag has to agree with the state after every event, including those that never touch
        // it directly.
        EXPECT_EQ (t.playing.getValue(), row.to == State::playing);
    }
}

TEST_F (CueTransportStateMachine, StateChangesFireTheirTriggerOnlyForOutsideObservers)
{
    setLength (10.0);
    auto& t = cue->transport;

    // Setting playing fires play once; its own reaction does not run twice.
    t.playing.setValue (true, true);
    EXPECT_EQ (t.play.getCount(), 1u);
    EXPECT_EQ (t.getState(), State::playing);

    // Playing to the end fires finalize; a position edit to anything else while ready pauses
    // without firing pause.
    t.position.setValue (10.0, true);
    EXPECT_EQ (t.finalize.getCount(), 1u);
    // Reset returns the transport from finalized to ready, the state in which the next position
    // edit is to be observed.
    t.reset.trig();
    t.position.setValue (2.0, true);
    EXPECT_EQ (t.getState(), State::paused);
    // The counter covers the whole test, so zero means that neither this edit nor anything before
    // it fired pause.
    EXPECT_EQ (t.pause.getCount(), 0u);
}

TEST_F (CueTransportStateMachine, SettingTheHeldStateWritesNothingAndPlayingOutOfStepIsMended)
{
    setLength (10.0);
    auto& t = cue->transport;
    for (auto s : { State::ready, State::playing, State::paused, State::finalized })
    {
        SCOPED_TRACE ((int) s);
        bring (s, 4.0);
        // Taken after bring, whose own changes and triggers must not count.
        const auto before = t.getNumChanges();
        // The counts only go up, so comparing their sum is enough to notice any of the four
        // triggers firing.
        const auto triggers = t.play.getCount() + t.pause.getCount() + t.reset.getCount() + t.finalize.getCount();
        t.setState (s, true);
        EXPECT_EQ (t.getNumChanges(), before);
        EXPECT_EQ (t.play.getCount() + t.pause.getCount() + t.reset.getCount() + t.finalize.getCount(), triggers);

        // playing written while the transport updates itself stays out of step with the state
        // until the next setState, which mends it even for the state already held.
        {
            vimor::ScopedUpdatingFlag updating (t);
            // Writes the opposite of what the state calls for: false for playing, true for the
            // other three. The inner scope ends the updating flag right after it, so that setState
            // below runs as a normal call.
            t.playing.setValue (s != State::playing, true);
        }
        // Confirms that the write left the state alone; only then does the next call set a state
        // that is already held.
        ASSERT_EQ (t.getState(), s);
        t.setState (s, false);
        EXPECT_EQ (t.getState(), s);
        EXPECT_EQ (t.playing.getValue(), s == State::playing);
    }
}

TEST_F (CueTransportStateMachine, PositionEditsAreClampedToTheLength)
{
    setLength (10.0);
    auto& t = cue->transport;
    t.position.setValue (-3.0, true);
    // -3.0 is raised to the start of the range. Below, 12.0 is cut to 10.0, and the clamped value
    // counts as reaching the end, so the transport finalizes.
    EXPECT_EQ (t.getPosition(), 0.0);
    t.position.setValue (12.0, true);
    EXPECT_EQ (t.getPosition(), 10.0);
    EXPECT_EQ (t.getState(), State::finalized);
}

TEST_F (CueTransportStateMachine, AZeroLengthCueFinalizesOnItsFirstPlayingFrame)
{
    // No length is set here, so start and end coincide at 0. The first step finds the end already
    // reached and finalizes without moving the position.
    cue->transport.play.trig();
    step (0.02);
    EXPECT_EQ (cue->transport.getState(), State::finalized);
    EXPECT_EQ (cue->transport.getPosition(), 0.0);
}

TEST_F (CueTransportStateMachine, ASynchronizedTransportIsNotAdvancedByItsCueThatFrame)
{
    setLength (10.0);
    auto& t = cue->transport;
    t.play.trig();
    step (0.5);
    EXPECT_DOUBLE_EQ (t.getPosition(), 0.5);

    // The number of the frame that the next step renders. Synchronize ties the given position to
    // that frame.
    const int next = engine->renderingContext.frameInformation.getNumber() + 1;
    t.synchronize (State::playing, 3.0, nullptr, next);
    // In the synchronized frame the position stays at 3.0 instead of moving on to 3.5. The step
    // after it advances by 0.5 again, so the hold lasts one frame.
    step (0.5);
    EXPECT_EQ (t.getPosition(), 3.0);
    step (0.5);
    EXPECT_DOUBLE_EQ (t.getPosition(), 3.5);
}

TEST_F (CueTransportStateMachine, EachFrameAppliesThePositionReachedAtTheEndOfThePreviousOne)
{
    setLength (10.0);
    cue->transport.play.trig();
    // Cleared after play has been fired, so that only what the three steps apply is recorded.
    applied().clear();
    step (0.5);
    step (0.5);
    step (0.5);
    // A frame applies its position first and advances afterwards. Three steps of 0.5 s therefore
    // apply 0, 0.5 and 1, although the transport stands at 1.5 when they are done.
    EXPECT_EQ (applied(), juce::StringArray ({ "playing@0", "playing@0.5", "playing@1" }));
}

} // namespace cueTransportTest
