// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace cueTransportLookAheadTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;

// Finds the class by its registered name and creates an object of it. The cast is unchecked, so T
// has to be the class that className names.
template <class T>
T* make (const char* className)
{
    return static_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
}

using LookAheads = CueFixture;

TEST_F (LookAheads, SimpleDecoratorAndShiftAndClampPredictions)
{
    vimortest::Held simple (make<vimor::SimpleCueTransportLookAhead> ("SimpleCueTransportLookAhead"));
    auto* s = simple.as<vimor::SimpleCueTransportLookAhead>();
    s->position.setValue (3.0, true);
    // 3.0 + 0.5 gives 3.5 before and after running is set, so the prediction does not depend on
    // whether the look-ahead plays.
    EXPECT_EQ (s->predictPosition (0.5), 3.5);
    EXPECT_FALSE (s->isPlaying());
    s->running.setValue (true, true);
    EXPECT_EQ (s->predictPosition (0.5), 3.5);

    vimortest::Held decorator (make<vimor::DecoratorCueTransportLookAhead> ("DecoratorCueTransportLookAhead"));
    auto* d = decorator.as<vimor::DecoratorCueTransportLookAhead>();
    EXPECT_FALSE (d->isPlaying());
    EXPECT_EQ (d->getSpeed(), 1.0);
    EXPECT_EQ (d->predictPosition (1.0), 0.0);
    // With no source the decorator reports speed 1.0. As its own source it has to notice the loop
    // and answer with speed 0.0 and position 0.0 instead of recursing without end.
    d->sourceLookAhead.set (d, false); // a chain that loops back on itself
    EXPECT_FALSE (d->isPlaying());
    EXPECT_EQ (d->getSpeed(), 0.0);
    EXPECT_EQ (d->predictPosition (1.0), 0.0);

    vimortest::Held shifted (make<vimor::ShiftAndClampCueTransportLookAhead> ("ShiftAndClampCueTransportLookAhead"));
    auto* c = shifted.as<vimor::ShiftAndClampCueTransportLookAhead>();
    c->startTime.setValue (10.0, true);
    c->endTime.setValue (14.0, true);
    c->sourceLookAhead.set (s, false);
    // Each pair is a source position and the expected result: the position minus startTime, kept
    // within [0, 4], the length of the window. 12.5 gives 2.5, 9.0 gives -1 and is raised to 0,
    // and 20.0 gives 10 and is cut to 4.
    const std::pair<double, double> clamps[] = { { 12.5, 2.5 }, { 9.0, 0.0 }, { 20.0, 4.0 } };
    for (auto [source, expected] : clamps)
    {
        s->position.setValue (source, true);
        EXPECT_EQ (c->predictPosition (0.0), expected) << source;
    }
    // Running was set on s at the top of the test, and the shifted look-ahead passes its source's
    // playing state through.
    EXPECT_TRUE (c->isPlaying());
}

TEST_F (LookAheads, TheNextStepIsTheFirstFrameIndexThePredictionReaches)
{
    vimortest::Held simple (make<vimor::SimpleCueTransportLookAhead> ("SimpleCueTransportLookAhead"));
    auto* s = simple.as<vimor::SimpleCueTransportLookAhead>();
    s->position.setValue (1.0, true);
    // 1.0 s at 50 frames per second is exactly index 50. A moving position is already there, so
    // the next index is 51; at speed 0 the prediction never gets past 50, and 50 is the answer.
    EXPECT_EQ (s->predictNextStep (50.0), 51u);
    s->speed.setValue (0.0, true);
    EXPECT_EQ (s->predictNextStep (50.0), 50u);
}

TEST_F (LookAheads, ACuesMasterLookAheadPredictsItsTransportAndBecomesTheTransportsLookAhead)
{
    setLength (4.0);
    cue->parameters.playMode.setValue (vimor::CuePlayMode::pingPong);
    auto& master = cue->lookAhead;
    EXPECT_EQ (master.getFriendlyName(), cue->getFriendlyName());

    cue->transport.position.setValue (3.5, true);
    EXPECT_FALSE (master.isPlaying());
    // 3.5 + 1.0 is 4.5, which is 0.5 past the end and folds back to 3.5.
    EXPECT_EQ (master.predictPosition (1.0), 3.5); // reflected at 4; a paused cue still predicts
    // Predicting past the turning point must not flip the cue's own ping-pong direction flag.
    EXPECT_FALSE (cue->parameters.playModeSecondState.getValue());

    EXPECT_EQ (cue->transport.getLookAheadSpeed (false), 0.0); // not yet pointed at the master
    cue->transport.play.trig();
    // The transport takes the master as its look-ahead only once the cue has been stepped.
    step (0.1);
    EXPECT_EQ (cue->transport.getLookAhead(), &master);
    EXPECT_EQ (cue->transport.getLookAheadSpeed (true), 1.0);
    cue->transport.pause.trig();
    // After a pause the two calls differ: with true the speed is 0.0, with false it is still the
    // 1.0 the cue would play at.
    EXPECT_EQ (cue->transport.getLookAheadSpeed (true), 0.0);
    EXPECT_EQ (cue->transport.getLookAheadSpeed (false), 1.0);
}

TEST_F (LookAheads, AMasterLookAheadBeforeItsCueWasPreloadedPredictsNothing)
{
    vimortest::Held alone (make<vimor::MasterCueTransportLookAhead> ("MasterCueTransportLookAhead"));
    auto* master = alone.as<vimor::MasterCueTransportLookAhead>();
    EXPECT_FALSE (master->isPlaying());
    EXPECT_EQ (master->getSpeed(), 0.0);
    EXPECT_EQ (master->predictPosition (2.0), 0.0);
}

TEST_F (LookAheads, SynchronizeHandsTheTransportALookAhead)
{
    vimortest::Held simple (make<vimor::SimpleCueTransportLookAhead> ("SimpleCueTransportLookAhead"));
    auto* s = simple.as<vimor::SimpleCueTransportLookAhead>();
    s->speed.setValue (-2.0, true);
    s->running.setValue (true, true);
    setLength (10.0);
    // The look-ahead's speed and the position 5.0 can be read straight after the call, with no
    // step in between.
    cue->transport.synchronize (State::playing, 5.0, s, engine->renderingContext.frameInformation.getNumber() + 1);
    EXPECT_EQ (cue->transport.getLookAheadSpeed (true), -2.0);
    EXPECT_EQ (cue->transport.getPosition(), 5.0);
}

} // namespace cueTransportLookAheadTest
