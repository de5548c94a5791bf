// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "CueTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <cmath>

namespace compoundCuesTest
{
using cueTestSupport::make;
using State = vimor::AnimationState;

// Tests the cues that are built from other cues: sequences, simultaneous cues, repeats and
// references. Most tests fill a compound with waiting cues, bind the stage with start() and let
// step() or updateLength() work out the length. They then put the compound at a chosen time with
// placeAt(), which passes the state, the position, the shared look-ahead and a new frame number to
// its transport. What reached the children is read back from their transports, mostly as
// "state@position" text. The timeline test lets a playing block do the placing instead, and the
// automation test queries the cues without starting the stage.
class CompoundCues : public cueTestSupport::CueFixture
{
protected:
    static vimor::WaitingCue* wait (double seconds)
    {
        // Nothing owns the new cue until the caller appends it to a list or sets it in a pointer.
        // The length is written silently, as no one listens to it yet.
        auto* cue = make<vimor::WaitingCue> ("WaitingCue");
        cue->transport.length.setValue (seconds, false);
        return cue;
    }

    /** A sequence (or simultaneous cue) of waiting cues of these lengths, on the stage. */
    template <class T>
    T* compound (const char* className, std::initializer_list<double> lengths)
    {
        // add() hands the compound to the stage and returns the same pointer, so it can still be
        // filled. The children go in silently, so this belongs before start(), which then prepares
        // the whole tree.
        auto* cue = add (make<T> (className));
        for (double length : lengths)
            cue->cues.append (wait (length), false);
        return cue;
    }

    /** "<state>@<position>" of a cue's transport. */
    static juce::String at (const vimor::Cue& cue)
    {
        static const char* names[] = { "ready", "playing", "finalized", "paused" };
        return juce::String (names[cue.transport.getState()]) + "@" + juce::String (cue.transport.getPosition());
    }

    /** The children of a composite cue, each as at () gives it, joined by spaces. */
    static juce::String children (const vimor::CompositeCue& cue)
    {
        juce::StringArray parts;
        // Follows list order and includes inactive children, so a position in the text matches an
        // index in cues. An empty list gives an empty string.
        for (int i = 0; i < cue.cues.size(); ++i)
            parts.add (at (*cue.cues.get (i)));
        return parts.joinIntoString (" ");
    }
};

//  0      2      5
//  |--A--|B|--C--|      B lasts 0 s
TEST_F (CompoundCues, ASequencePlacesEachChildAfterThePreviousOne)
{
    // The children start at 0, 2 and 2: the middle one has no length, so it shares its start with
    // the last.
    auto* sequence = compound<vimor::SequenceCue> ("SequenceCue", { 2.0, 0.0, 3.0 });
    start();
    // Computes the length directly, without stepping a frame, so the placements below are the
    // first ones the children get.
    sequence->updateLength();
    EXPECT_EQ (sequence->transport.getLength(), 5.0);
    struct Case
    {
        // x is the sequence's own time; current is the index expected in currentCue.
        double x;
        const char* children;
        int current;
    };
    // A boundary belongs to the child that follows: at 2.0 the first is finalized, the empty one
    // is passed over and the third plays from 0. At 5.0 no child is left playing and currentCue is
    // back at 0. The step from 5.0 back to 0.5 checks that children already finalized return to
    // ready at 0.
    for (auto c : { Case { 1.0, "playing@1 ready@0 ready@0", 0 }, Case { 2.0, "finalized@2 finalized@0 playing@0", 2 }, Case { 3.5, "finalized@2 finalized@0 playing@1.5", 2 },
                    Case { 5.0, "finalized@2 finalized@0 finalized@3", 0 }, Case { 0.5, "playing@0.5 ready@0 ready@0", 0 } })
    {
        placeAt (*sequence, c.x);
        EXPECT_EQ (children (*sequence), c.children) << c.x;
        EXPECT_EQ (sequence->currentCue.getValue(), c.current) << c.x;
    }

    // Each child predicts its own position from the sequence's prediction.
    placeAt (*sequence, 1.0);
    // Start and length of each child in the sequence's time. A sequence prediction of 2.5 s should
    // give 2 for the first child, 0 for the second and 0.5 for the third.
    const double starts[] = { 0.0, 2.0, 2.0 }, lengths[] = { 2.0, 0.0, 3.0 };
    for (int i = 0; i < 3; ++i)
        for (double dt : { 0.0, 0.5, 1.5, 10.0 })
        {
            auto* lookAhead = sequence->getChildLookAhead (i);
            ASSERT_NE (lookAhead, nullptr);
            // The child's transport must hold the very object the sequence gives out for that
            // index, not an equal one.
            EXPECT_EQ (sequence->cues.get (i)->transport.getLookAhead(), lookAhead);
            EXPECT_DOUBLE_EQ (lookAhead->predictPosition (dt), juce::jlimit (0.0, lengths[i], look.predictPosition (dt) - starts[i])) << i << " " << dt;
            // Holds for children that have not begun or have no length too: the look-ahead reports
            // the sequence's running state, not the child's.
            EXPECT_EQ (lookAhead->isPlaying(), true);
        }

    // Ready and finalized go down to every child.
    placeAt (*sequence, 5.0, State::finalized);
    EXPECT_EQ (children (*sequence), "finalized@2 finalized@0 finalized@3");
    placeAt (*sequence, 0.0, State::ready);
    EXPECT_EQ (children (*sequence), "ready@0 ready@0 ready@0");
}

TEST_F (CompoundCues, AnInactiveChildTakesNoTimeAndAWaitingCueDelaysTheNext)
{
    // With the middle child inactive the third starts at 2 instead of 3, so the length is 2 + 3 =
    // 5 and 2.5 falls 0.5 s into the third.
    auto* sequence = compound<vimor::SequenceCue> ("SequenceCue", { 2.0, 1.0, 3.0 });
    sequence->cues.get (1)->activation.setValue (qel::ActivationState::inactive);
    start();
    sequence->updateLength();
    EXPECT_EQ (sequence->transport.getLength(), 5.0);
    placeAt (*sequence, 2.5);
    EXPECT_EQ (at (*sequence->cues.get (2)), "playing@0.5");
    // An inactive child is not finalized when the sequence passes it; it keeps the state it had.
    EXPECT_EQ (at (*sequence->cues.get (1)), "ready@0") << "left alone";
    EXPECT_EQ (sequence->currentCue.getValue(), 2) << "counts the inactive child";

    // Once active again, the child takes its second back: the length becomes 6 and the third child
    // starts at 3, so 3.5 is again 0.5 s into it.
    sequence->cues.get (1)->activation.setValue (qel::ActivationState::active);
    sequence->updateLength();
    EXPECT_EQ (sequence->transport.getLength(), 6.0);
    placeAt (*sequence, 3.5);
    EXPECT_EQ (children (*sequence), "finalized@2 finalized@1 playing@0.5");
}

TEST_F (CompoundCues, ASimultaneousCueLastsAsItsLongestChild)
{
    auto* together = compound<vimor::SimultaneousCue> ("SimultaneousCue", { 1.0, 4.0 });
    start();
    // A frame update is enough to bring the length up to date here; updateLength() is not called
    // by hand.
    step();
    EXPECT_EQ (together->transport.getLength(), 4.0);
    // Both children get the parent's position unshifted, and the shorter one stops at its own end:
    // at 2.0 the first is finalized at 1 while the second plays at 2.
    for (auto [x, expected] : { std::pair { 0.5, "playing@0.5 playing@0.5" }, std::pair { 2.0, "finalized@1 playing@2" } })
    {
        placeAt (*together, x);
        EXPECT_EQ (children (*together), expected) << x;
    }
    // With no offset between parent and child, the parent's look-ahead is passed on as it is,
    // unlike in a sequence.
    EXPECT_EQ (together->cues.get (1)->transport.getLookAhead(), &look);
    // Pausing reaches the child that is still running; the one past its end stays finalized.
    placeAt (*together, 2.0, State::paused);
    EXPECT_EQ (children (*together), "finalized@1 paused@2");
}

TEST_F (CompoundCues, ARepeatCuePlaysItsInnerCueModuloItsLength)
{
    auto* repeat = add (make<vimor::RepeatCue> ("RepeatCue"));
    repeat->cue.set (wait (2.0), false);
    // Three passes of 2 s make the 6 s expected after the first step.
    repeat->repetitions.setValue (3, false);
    start();
    step();
    EXPECT_EQ (repeat->transport.getLength(), 6.0);
    auto& inner = *repeat->getInnerCue();
    // The position is taken modulo 2: 4.5 is 0.5 s into the third pass. Exactly 2.0 is the start
    // of the second pass, not the end of the first, so the inner cue plays at 0 rather than being
    // finalized at 2.
    for (auto [x, expected] : { std::pair { 4.5, "playing@0.5" }, std::pair { 1.0, "playing@1" }, std::pair { 2.0, "playing@0" } })
    {
        placeAt (*repeat, x);
        EXPECT_EQ (at (inner), expected) << x;
    }
    auto* lookAhead = inner.transport.getLookAhead();
    ASSERT_NE (lookAhead, nullptr);
    // Predictions wrap as positions do, even across several passes: a repeat prediction of 5.3 s
    // becomes 1.3 s for the inner cue.
    for (double dt : { 0.0, 0.7, 3.3 })
        EXPECT_DOUBLE_EQ (lookAhead->predictPosition (dt), std::fmod (look.predictPosition (dt), 2.0)) << dt;
    // 6 modulo 2 would be 0, the start of another pass, so the end has to come from the finalized
    // state and not from the position.
    placeAt (*repeat, 6.0, State::finalized);
    EXPECT_EQ (inner.transport.getState(), State::finalized);

    // In the "totalTime" mode the length is edited by hand and repetitions is read-only.
    EXPECT_FALSE (repeat->transport.length.isEditableIgnoringDependencies());
    // In the mode a new repeat cue starts in, the roles are the other way round: repetitions is
    // edited and the length follows from it.
    EXPECT_TRUE (repeat->repetitions.isEditableIgnoringDependencies());
    repeat->loopMode.setValue (vimor::CueLoopMode::totalTime);
    EXPECT_TRUE (repeat->transport.length.isEditableIgnoringDependencies());
    EXPECT_FALSE (repeat->repetitions.isEditableIgnoringDependencies());
    EXPECT_FALSE (repeat->parameters.looping.isEditableIgnoringDependencies());
    EXPECT_EQ (repeat->getDefaultLabel(), "Repeat (" + inner.getFriendlyName() + ")");
}

TEST_F (CompoundCues, ARepeatCueOverAnEmptyInnerCueHoldsItAtItsStart)
{
    auto* repeat = add (make<vimor::RepeatCue> ("RepeatCue"));
    // A zero length has no modulo (std::fmod (x, 0) is not a number), so the inner cue must stay
    // at 0 wherever the repeat stands.
    repeat->cue.set (wait (0.0), false);
    start();
    step();
    for (double x : { 0.0, 3.0, 7.25 })
    {
        placeAt (*repeat, x);
        EXPECT_EQ (at (*repeat->getInnerCue()), "playing@0") << x;
    }
    // The state still goes through to the inner cue, although its position cannot move.
    placeAt (*repeat, 1.0, State::paused);
    EXPECT_EQ (at (*repeat->getInnerCue()), "paused@0");
}

TEST_F (CompoundCues, ARepeatCueNeedsAnInnerCueAndANewOneStopsLooping)
{
    auto* repeat = add (make<vimor::RepeatCue> ("RepeatCue"));
    qel::SuccessStatus status;
    // An empty repeat is invalid but can still be asked for its label, which falls back to the
    // class's friendly name.
    EXPECT_FALSE (repeat->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing inner cue to loop.");
    EXPECT_EQ (repeat->getDefaultLabel(), repeat->getClass()->getFriendlyName());
    start();
    auto* inner = wait (2.0);
    // Looping is switched on silently before the cue is handed over, so it is the notified set()
    // below that has to clear it. An inner cue that loops by itself would compete with the repeat.
    inner->parameters.looping.setValue (true, false);
    repeat->cue.set (inner, true);
    EXPECT_FALSE (inner->parameters.looping.getValue());
}

TEST_F (CompoundCues, AStoredInfiniteLoopModeLoadsWithTheModeUnchanged)
{
    vimortest::Held saved (make<vimor::RepeatCue> ("RepeatCue"));
    static_cast<vimor::RepeatCue*> (saved.object)->loopMode.setValue (vimor::CueLoopMode::totalTime);
    auto text = qel::toText (*qel::saveObjectToState (*saved.object, false));
    // Makes sure the replacement below has something to replace; otherwise the text would load
    // unchanged and the test would say nothing about "infinite".
    ASSERT_TRUE (text.contains ("totalTime")) << text;
    text = text.replace ("totalTime", "infinite");
    juce::String errors;
    // Collects whatever the parser and loader report, since the stored word has to be accepted
    // without any error.
    qel::ToStringExecutionContext context (&errors);
    vimortest::Held loaded (qel::createObjectFromState (context, qel::State::parse (context, text, "legacy"), 1, nullptr));
    auto* repeat = dynamic_cast<vimor::RepeatCue*> (loaded.object);
    ASSERT_NE (repeat, nullptr) << errors;
    // The loaded cue ends up in the repetitions mode, not in the totalTime mode that was saved.
    EXPECT_EQ (repeat->loopMode.getValue(), vimor::CueLoopMode::repetitions);
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (CompoundCues, AReferenceCueFollowsAndPlaysTheTransportItReferences)
{
    auto* referenced = add (wait (3.0));
    auto* other = add (wait (7.0));
    auto* reference = add (make<vimor::ReferenceCue> ("ReferenceCue"));
    qel::SuccessStatus status;
    EXPECT_FALSE (reference->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No target");
    referenced->label.setValue ("Intro");
    // The target is the transport inside the cue, not the cue itself. The referenced cue stays
    // owned by the stage.
    reference->target.set (&referenced->transport, false);
    start();
    step();
    EXPECT_EQ (reference->transport.getLength(), 3.0);
    EXPECT_EQ (reference->getDefaultLabel(), "Intro");
    EXPECT_TRUE (reference->checkValidity (status)) << status.getMessage();

    // Changes of the referenced transport are copied as they happen.
    referenced->transport.length.setValue (4.0, true);
    // No step() in between: the notified write alone must carry the new length across.
    EXPECT_EQ (reference->transport.getLength(), 4.0);
    {
        vimor::ScopedUpdatingFlag updating (referenced->transport);
        referenced->transport.position.setValue (1.25, true);
    }
    EXPECT_EQ (reference->transport.getPosition(), 1.25);

    // Whatever places the reference cue places the referenced transport.
    placeAt (*reference, 2.5);
    // Control also runs the other way: placing the reference moves the referenced transport and
    // hands it the same look-ahead.
    EXPECT_EQ (at (*referenced), "playing@2.5");
    EXPECT_EQ (referenced->transport.getLookAhead(), &look);

    // A new target is copied at the next update: position, length and time base.
    other->transport.timeBase.enabled.setValue (true, false);
    // The time base is optional, so it is enabled before its value is reached through the arrow.
    other->transport.timeBase->setValue (30, 1);
    {
        vimor::ScopedUpdatingFlag updating (other->transport);
        other->transport.position.setValue (1.5, false);
    }
    reference->target.set (&other->transport, true);
    step();
    EXPECT_EQ (reference->transport.getLength(), 7.0);
    // The tolerance is one 1/60 s frame of step(), plus a little for rounding.
    EXPECT_NEAR (reference->transport.getPosition(), 1.5, 1.0 / 60.0 + 1e-9);
    EXPECT_TRUE (reference->transport.timeBase.isEnabled());
    EXPECT_EQ (reference->transport.timeBase->getNumerator(), 30);
    // A notified write, which would reach the reference at once if it still listened to its first
    // target.
    referenced->transport.length.setValue (9.0, true);
    EXPECT_EQ (reference->transport.getLength(), 7.0) << "the former target is no longer watched";
}

TEST_F (CompoundCues, AReferenceToItselfOrToAnEnclosingCueIsRefused)
{
    auto* sequence = add (make<vimor::SequenceCue> ("SequenceCue"));
    auto* inside = make<vimor::ReferenceCue> ("ReferenceCue");
    sequence->cues.append (inside, false);
    // Closes a loop through the parent: placing the sequence places its child, whose target is the
    // sequence's transport again. The cue below closes the shortest loop, onto itself.
    inside->target.set (&sequence->transport, false);
    auto* self = add (make<vimor::ReferenceCue> ("ReferenceCue"));
    self->target.set (&self->transport, false);
    start();
    for (auto* reference : { inside, self })
    {
        qel::SuccessStatus status;
        EXPECT_FALSE (reference->checkValidity (status));
        EXPECT_EQ (status.getMessage(), "Cyclic cue reference");
    }
    // These calls have to return: following either reference would recurse without end.
    sequence->updateLength();
    placeAt (*sequence, 0.0);
    placeAt (*self, 0.0);
    EXPECT_EQ (at (*sequence), "playing@0");
}

//  timeline  0 ------ 2 ------------- 6 ------ 10
//  sequence  |-- wait 4 s (added later) --|
TEST_F (CompoundCues, ATimelineBlockFollowsTheLengthOfASequenceFilledAfterIt)
{
    auto* sequence = add (make<vimor::SequenceCue> ("SequenceCue"));
    auto& timeline = playOnTimeline (*sequence, 10.0);
    start();
    step();
    EXPECT_EQ (sequence->transport.getLength(), 0.0);

    // Appended with notification because the stage is already running; that is what gets the new
    // child prepared.
    sequence->cues.append (wait (4.0), true);
    // Resets before playing, so the timeline runs from 0 whatever the earlier step did.
    timeline.transport.reset.trig();
    timeline.transport.play.trig();
    stepTo (2.0);
    EXPECT_EQ (sequence->transport.getLength(), 4.0);
    // The block places the sequence where the timeline stood before its advance this frame.
    EXPECT_NEAR (sequence->transport.getPosition(), timeline.transport.getPosition() - 1.0 / 60.0, 1e-9);
    // Drops the position from the text, since after whole frames it need not be a round number.
    EXPECT_EQ (at (*sequence->cues.get (0)).upToFirstOccurrenceOf ("@", false, false), "playing");
    // The block lasts 10 s but the sequence only 4, so the sequence must stop at its own end while
    // the timeline goes on.
    stepTo (7.0);
    EXPECT_EQ (sequence->transport.getPosition(), 4.0);
    EXPECT_EQ (children (*sequence), "finalized@4");
}

TEST_F (CompoundCues, AnEndlessRampMakesItsSequenceEndless)
{
    auto* sequence = compound<vimor::SequenceCue> ("SequenceCue", { 1.0 });
    sequence->cues.append (make<vimor::Cue> ("InfiniteRampCue(Real)"), false);
    sequence->cues.append (wait (2.0), false);
    start();
    sequence->updateLength();
    // The largest finite double. At that size, adding the neighbours' 1 s and 2 s changes nothing
    // in floating point.
    EXPECT_EQ (sequence->transport.getLength(), 1.7976931348623157e308);
    // The ramp starts after the first second, so it stands at 1000000 - 1 = 999999, and the wait
    // behind it is never reached.
    placeAt (*sequence, 1.0e6);
    EXPECT_EQ (children (*sequence), "finalized@1 playing@999999 ready@0");
}

TEST_F (CompoundCues, AutomationComesFromSimultaneousChildrenAndReferencedCues)
{
    auto& gain = stage->lamps.get (0)->gain;
    auto* fade = make<vimor::FunctionCue> ("FunctionCue(Real)");
    auto* f = make<vimor::Function> ("ParametricScalarFunction({input=Seconds,output=Real})");
    fade->function.set (f, false);
    fade->targets.append (cueTestSupport::targetOf (gain), false);
    auto* together = add (make<vimor::SimultaneousCue> ("SimultaneousCue"));
    together->cues.append (wait (1.0), false);
    together->cues.append (fade, false);
    auto* sequence = add (make<vimor::SequenceCue> ("SequenceCue"));
    auto* reference = make<vimor::ReferenceCue> ("ReferenceCue");
    // The same fade is reached in two ways: as a child of the simultaneous cue, which owns it, and
    // through this reference inside the sequence.
    reference->target.set (&fade->transport, false);
    sequence->cues.append (reference, false);
    auto* repeat = add (make<vimor::RepeatCue> ("RepeatCue"));

    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_EQ (together->getTargetAutomation (&gain, ignore), f);
    EXPECT_EQ (reference->getTargetAutomation (&gain, ignore), f);
    // A sequence answers null although its one child would return the function. The repeat answers
    // null too, having no inner cue to ask.
    EXPECT_EQ (sequence->getTargetAutomation (&gain, ignore), nullptr);
    EXPECT_EQ (repeat->getTargetAutomation (&gain, ignore), nullptr);
    // Being a target does pass through the sequence: the transport its reference points to counts
    // as one of its targets.
    EXPECT_TRUE (sequence->isTarget (&fade->transport, false, ignore));
    EXPECT_TRUE (together->isTarget (&gain, false, ignore));
}

} // namespace compoundCuesTest
