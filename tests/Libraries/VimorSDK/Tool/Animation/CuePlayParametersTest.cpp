// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace cuePlayParametersTest
{
using animationTestSupport::CueFixture;
using State = vimor::AnimationState;
using Mode = vimor::CuePlayMode;

// Any negative value makes setBounds leave that bound alone, so it stays disabled.
constexpr double unset = -1.0;
constexpr double infinite = vimor::CuePlayParameters::infiniteLength;

// One row of the play mode table: the parameters and position before a single frame of dt seconds,
// then the position, state and pass expected after it.
struct Advance
{
    const char* name;
    Mode::Value mode;
    bool looping;
    // True starts the row in the returning half of a ping-pong, where the direction of travel is
    // reversed.
    bool secondPass;
    double length, in, out;
    double from, dt;
    double expectedPosition;
    State::Value expectedState;
    bool expectedSecondPass;
};

// Wrapping drops the overshoot: 4.9 + 0.2 = 5.1 passes out at 5 and lands on in, 2, not on 2.1.
// Reflecting keeps it: 3.9 + 0.2 = 4.1 passes 4 by 0.1 and comes back to 3.9 on the second pass. A
// second pass that ends without looping goes from 0.1 below 0, yet the transport then rests at the
// window end, 4.
const Advance advances[] = {
    { "forward stops at out", Mode::forward, false, false, 10, 2, 5, 4.9, 0.2, 5, State::finalized, false },
    { "forward looping wraps exactly to in", Mode::forward, true, false, 10, 2, 5, 4.9, 0.2, 2, State::playing, false },
    { "forward inside the span", Mode::forward, false, false, 10, 2, 5, 3.0, 0.5, 3.5, State::playing, false },
    { "ping-pong reflects at out", Mode::pingPong, false, false, 10, 0, 4, 3.9, 0.2, 3.9, State::playing, true },
    { "ping-pong second pass ends finalized at the window end", Mode::pingPong, false, true, 10, 0, 4, 0.1, 0.2, 4, State::finalized, false },
    { "ping-pong looping keeps swinging", Mode::pingPong, true, true, 10, 0, 4, 0.1, 0.2, 0.1, State::playing, false },
    { "reverse ping-pong starts backward", Mode::reversePingPong, false, false, 10, 0, 4, 2.0, 0.5, 1.5, State::playing, false },
    { "backward stops at in", Mode::backward, false, false, 10, 1, 4, 1.1, 0.2, 1, State::finalized, false },
    { "backward looping wraps to out", Mode::backward, true, false, 10, 1, 4, 1.1, 0.2, 4, State::playing, false },
    { "an infinite end wraps to one day", Mode::backward, true, false, infinite, unset, unset, 0.1, 0.2, 86400, State::playing, false },
};

using CuePlayModes = CueFixture;

TEST_F (CuePlayModes, OneFrameMovesThePositionAsThePlayModeSays)
{
    for (const auto& row : advances)
    {
        SCOPED_TRACE (row.name);
        auto& p = cue->parameters;
        auto& t = cue->transport;
        // All rows share one cue, so each starts from a reset. Both bounds are disabled as well,
        // since setBounds only ever enables them: the last row would otherwise keep in 1 and out 4
        // from the row before.
        t.reset.trig();
        p.in.enabled.setValue (false, true);
        p.out.enabled.setValue (false, true);
        setLength (row.length);
        setBounds (row.in, row.out);
        p.playMode.setValue (row.mode);
        p.looping.setValue (row.looping, true);
        p.playModeSecondState.setValue (row.secondPass, true);
        // The position is set after the bounds and before play, so that the frame starts at the
        // row's own position and not at the window start.
        t.position.setValue (row.from, true);
        t.play.trig();

        step (row.dt);

        // Sums such as 3.9 + 0.2 are not exact in binary, hence the tolerance.
        EXPECT_NEAR (t.getPosition(), row.expectedPosition, 1e-12);
        EXPECT_EQ (t.getState(), row.expectedState);
        EXPECT_EQ (p.playModeSecondState.getValue(), row.expectedSecondPass);
    }
}

TEST_F (CuePlayModes, APingPongWithoutLoopingPlaysTwoPassesAndEndsWhereItStarted)
{
    setLength (4.0);
    cue->parameters.playMode.setValue (Mode::pingPong);
    cue->transport.play.trig();
    int frames = 0;
    // The cap of 100 frames ends the loop if the cue never finishes. A step of 0.25 is exact in
    // binary, so the frame count does not depend on rounding.
    while (cue->transport.getState() == State::playing && frames < 100)
    {
        step (0.25);
        ++frames;
    }
    // 16 frames up to 4, 16 down to 0, and the frame that goes below 0 finishes.
    EXPECT_EQ (frames, 33);
    EXPECT_EQ (cue->transport.getState(), State::finalized);
    EXPECT_FALSE (cue->parameters.playModeSecondState.getValue());
}

TEST_F (CuePlayModes, TheSecondPingPongPassFinishesAtTheBoundItStartedFrom)
{
    auto& p = cue->parameters;
    setLength (4.0);
    p.playMode.setValue (Mode::pingPong);
    p.playModeSecondState.setValue (true, true);
    bool finished = false, bounced = false;
    // Calls the parameters directly, without a transport. The second pass runs backward, so 0.1 -
    // 0.2 = -0.1 is held at 0. This is the bound itself, whereas a finalized transport moves on to
    // its window end.
    EXPECT_EQ (p.advance (0.1, 0.2, finished, bounced), 0.0);
    EXPECT_TRUE (finished);
    EXPECT_TRUE (bounced);
    // A negative step on the backward pass moves up: 3.9 + 0.2 = 4.1 is held at 4. The second pass
    // flag is still set after the finished advance above; in the table it is cleared once a whole
    // frame has finalized the cue.
    EXPECT_EQ (p.predictAdvance (3.9, -0.2), 4.0); // predictions change nothing
    EXPECT_TRUE (p.playModeSecondState.getValue());
}

// A play window expected for one mode. The end lies below the start when the mode sets off
// backward.
struct Window
{
    Mode::Value mode;
    bool looping;
    double expectedStart, expectedEnd;
};

TEST_F (CuePlayModes, ThePlayWindowStartsAtTheOffsetShareOfTheSpanWhenLooping)
{
    // The span is 8 and the offset 0.25. Forward starts at 0.25 * 8 = 2 and backward at 8 - 2 = 6.
    // A ping-pong cycle covers the span twice, so its share is 0.25 * 16 = 4, counted from the end
    // it sets off from. Without looping the offset has no effect.
    const Window windows[] = {
        { Mode::forward, true, 2, 8 },
        { Mode::forward, false, 0, 8 },
        { Mode::pingPong, true, 4, 8 },
        { Mode::backward, true, 6, 0 },
        { Mode::reversePingPong, true, 4, 0 },
    };
    setLength (8.0);
    cue->parameters.offset.setValue (0.25, true);
    for (const auto& w : windows)
    {
        SCOPED_TRACE ((int) w.mode);
        cue->parameters.playMode.setValue (w.mode);
        cue->parameters.looping.setValue (w.looping, true);
        // No row expects -1, so a call that leaves either value unwritten fails.
        double start = -1, end = -1;
        cue->transport.getPlayWindow (start, end);
        EXPECT_EQ (start, w.expectedStart);
        EXPECT_EQ (end, w.expectedEnd);

        // ready means at the window start, finalized at its end
        cue->transport.finalize.trig();
        EXPECT_EQ (cue->transport.getPosition(), w.expectedEnd);
        cue->transport.reset.trig();
        EXPECT_EQ (cue->transport.getPosition(), w.expectedStart);
    }
}

TEST_F (CuePlayModes, InAndOutStayOrderedAndWithinTheLength)
{
    auto& p = cue->parameters;
    setLength (10.0);
    EXPECT_EQ (p.targetLength.getValue(), 10.0);
    EXPECT_EQ (p.getOut(), 10.0); // an unset out reads the length

    setBounds (2.0, 6.0);
    // Each bound gives way to the other one already set: in at 7 is held to out, 6, and then out
    // at 3 is held to in, now 6. Out at 12 is held to the length, 10.
    p.in->setValue (7.0, true);
    EXPECT_EQ (p.getIn(), 6.0);
    p.out->setValue (3.0, true);
    EXPECT_EQ (p.getOut(), 6.0);
    p.out->setValue (12.0, true);
    EXPECT_EQ (p.getOut(), 10.0);

    p.in.enabled.setValue (false, true);
    EXPECT_EQ (p.getIn(), 0.0);
    p.out.enabled.setValue (false, true);
    EXPECT_EQ (p.getOut(), 10.0);

    // A new length moves an unset out along; an explicitly set one stays.
    setLength (20.0);
    EXPECT_EQ (p.getOut(), 20.0);
    // Out is set to 15 while the length is 20 and still reads 15 at length 12. The length limits
    // out when out is written, not when the length shrinks later.
    setBounds (unset, 15.0);
    setLength (12.0);
    EXPECT_EQ (p.getOut(), 15.0);
}

TEST_F (CuePlayModes, AReadyPlayHeadFollowsInAndAFinalizedOneFollowsOut)
{
    setLength (10.0);
    setBounds (1.0, 9.0);
    // The reset puts the play head on in, 1, so the move to 2 can only come from the change of in.
    cue->transport.reset.trig();
    cue->parameters.in->setValue (2.0, true);
    EXPECT_EQ (cue->transport.getPosition(), 2.0);
    EXPECT_EQ (cue->transport.getState(), State::ready);

    cue->transport.finalize.trig();
    cue->parameters.out->setValue (8.0, true);
    EXPECT_EQ (cue->transport.getPosition(), 8.0);
    EXPECT_EQ (cue->transport.getState(), State::finalized);
}

TEST_F (CuePlayModes, ThePlayDurationCountsBothPingPongPassesAtTheUnsignedSpeed)
{
    auto& p = cue->parameters;
    setLength (8.0);
    p.speed.setValue (2.0, true);
    // 8 seconds at speed 2 take 4. Ping-pong doubles the distance, so 16 / 2 = 8. Speed 0 yields 0
    // instead of a division by zero, and an infinite length stays infinite without being doubled.
    EXPECT_EQ (p.getPlayDuration(), 4.0);
    p.playMode.setValue (Mode::reversePingPong);
    EXPECT_EQ (p.getPlayDuration(), 8.0);
    p.speed.setValue (0.0, true);
    EXPECT_EQ (p.getPlayDuration(), 0.0);
    p.speed.setValue (1.0, true);
    setLength (infinite);
    EXPECT_EQ (p.getPlayDuration(), infinite);
}

} // namespace cuePlayParametersTest
