// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "CueTestSupport.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Element/ElementNames.h"

namespace atomicCuesTest
{
using cueTestSupport::make;
using State = vimor::AnimationState;
using Activation = qel::ActivationState;

// Drives cues that act at an instant, such as triggering, enabling or deactivating, and reads
// their effect on the properties of a shared stage. Tests build cues with the helpers here, add
// them to the fixture, and then either play them on a timeline or put them into a state by hand.
// The stage's properties are condensed into one line of text, so a single comparison shows both
// what changed and what stayed untouched.
class AtomicCues : public cueTestSupport::CueFixture
{
protected:
    /** An atomic cue of className aimed at target. */
    template <class T>
    T* atomic (const juce::String& className, qel::Object& target)
    {
        // The cue is aimed at the property itself, for example a lamp's activation, and not at the
        // element that contains it.
        auto* cue = make<T> (className);
        cue->target.set (&target, false);
        return cue;
    }

    /** A waiting cue of length seconds. */
    static vimor::WaitingCue* wait (double seconds)
    {
        auto* cue = make<vimor::WaitingCue> ("WaitingCue");
        cue->transport.length.setValue (seconds, false);
        return cue;
    }

    /** The stage's values as one text: fire count, flag, otherFlag, lamp, outside, otherOutside. */
    juce::String values() const
    {
        // The states are printed as integers: in the sequence test below 0 stands for active and 2
        // for inactive. "0 off on 2 0 2" thus reads as nothing fired, flag off, otherFlag on, lamp
        // inactive, outside active and otherOutside inactive.
        auto& lamp = *stage->lamps.get (0);
        return juce::String ((int) stage->fire.getCount()) + " " + (stage->flag.getValue() ? "on" : "off") + " " + (stage->otherFlag.getValue() ? "on" : "off") + " " + juce::String ((int) lamp.activation.getValue()) + " " + juce::String ((int) stage->outside.state.getValue()) + " " + juce::String ((int) stage->otherOutside.state.getValue());
    }
};

//     0 s            2 s                     5 s
//     |-- wait 2 s --|-- the instants --|-- wait 3 s --|
TEST_F (AtomicCues, ASequenceOnAPlayingTimelineDoesTheirEffectOnceAndUndoesItWhenRewound)
{
    // The instants take no time of their own, so the sequence lasts 2 + 3 = 5 seconds and they are
    // all reached together at 2 s. Each of the five kinds of cue has its own property, with
    // ActivateCue used twice.
    auto* sequence = add (make<vimor::SequenceCue> ("SequenceCue"));
    auto& lamp = *stage->lamps.get (0);
    sequence->cues.append (wait (2.0), false);
    sequence->cues.append (atomic<vimor::TriggerCue> ("TriggerCue", stage->fire), false);
    sequence->cues.append (atomic<vimor::EnableCue> ("EnableCue", stage->flag), false);
    sequence->cues.append (atomic<vimor::DisableCue> ("DisableCue", stage->otherFlag), false);
    sequence->cues.append (atomic<vimor::ActivateCue> ("ActivateCue", lamp.activation), false);
    sequence->cues.append (atomic<vimor::DeactivateCue> ("DeactivateCue", stage->outside.state), false);
    sequence->cues.append (atomic<vimor::ActivateCue> ("ActivateCue", stage->otherOutside.state), false);
    sequence->cues.append (wait (3.0), false);
    sequence->updateLength(); // the block's footage reads the length when the track finds its target
    auto& timeline = playOnTimeline (*sequence, 10.0);

    // What the ready instants leave: the opposite of their effect.
    stage->otherFlag.setValue (true, false);
    stage->otherOutside.state.setValue (Activation::inactive);
    start();
    lamp.setActive (false);
    timeline.transport.reset.trig();
    timeline.transport.play.trig();

    // This stops 0.1 s short of the instants and the next step goes 0.05 s beyond them, so the
    // change is pinned to the end of the first wait.
    stepTo (1.9);
    EXPECT_EQ (values(), "0 off on 2 0 2");
    EXPECT_EQ (sequence->transport.getLength(), 5.0);
    stepTo (2.05);
    EXPECT_EQ (values(), "1 on off 0 2 0");
    // The fire count is what reveals a repeated effect here: enabling or activating again would
    // leave the other values as they are, but a second trigger would raise the count to 2.
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ (values(), "1 on off 0 2 0") << "never again on the next frames";

    // Back before the instants: each undoes its effect; the trigger fires nothing.
    timeline.transport.position.setValue (1.0, true);
    step();
    // The five switched values are back to what they were at 1.9 s, while the count stays at 1,
    // since a trigger that has fired is not taken back. Passing 2 s once more then raises it to 2.
    EXPECT_EQ (values(), "1 off on 2 0 2");
    timeline.transport.play.trig();
    stepTo (2.1);
    EXPECT_EQ (values(), "2 on off 0 2 0") << "reached again";
}

// A cue on an element's activation is labelled with its verb and the element's name. Other targets
// give their display name without a verb, and a cue without a target falls back to the friendly
// name of its class.
TEST_F (AtomicCues, LabelsNameTheTargetAndTheSwitchedElement)
{
    auto& lamp = *stage->lamps.get (0);
    auto* activate = add (atomic<vimor::ActivateCue> ("ActivateCue", lamp.activation));
    auto* deactivate = add (atomic<vimor::DeactivateCue> ("DeactivateCue", lamp.activation));
    auto* outside = add (atomic<vimor::DeactivateCue> ("DeactivateCue", stage->outside.state));
    auto* trigger = add (atomic<vimor::TriggerCue> ("TriggerCue", stage->fire));
    auto* empty = add (make<vimor::EnableCue> ("EnableCue"));
    EXPECT_EQ (activate->getDefaultLabel(), "Activate Lamp");
    EXPECT_EQ (deactivate->getDefaultLabel(), "Deactivate Lamp");
    EXPECT_EQ (outside->getDefaultLabel(), vimor::getTargetDisplayName (&stage->outside.state));
    EXPECT_EQ (trigger->getDefaultLabel(), vimor::getTargetDisplayName (&stage->fire));
    EXPECT_EQ (empty->getDefaultLabel(), empty->getClass()->getFriendlyName());
}

TEST_F (AtomicCues, TargetsAreTheirPropertyAndNoInstantMakesAnAutomation)
{
    auto& lamp = *stage->lamps.get (0);
    auto* activate = add (atomic<vimor::ActivateCue> ("ActivateCue", lamp.activation));
    auto* action = add (make<vimor::ActionCue> ("ActionCue"));
    qel::IgnoreVariableDependenciesDeclarator ignore;
    qel::ObjectSelection targets;
    activate->collectTargets (targets);
    // Both cues collect into the same selection, so the size of 1 shows that the action cue
    // contributes nothing.
    action->collectTargets (targets);
    ASSERT_EQ (targets.getObjects().size(), (size_t) 1);
    EXPECT_EQ (targets.getObjects()[0], &lamp.activation);
    EXPECT_TRUE (activate->isTarget (&lamp.activation, false, ignore));
    // The second argument decides whether the element around the property counts too: the lamp is
    // no target with false and is one with true.
    EXPECT_FALSE (activate->isTarget (&lamp, false, ignore));
    EXPECT_TRUE (activate->isTarget (&lamp, true, ignore));
    EXPECT_FALSE (action->isTarget (&lamp, true, ignore));
    EXPECT_EQ (activate->getTargetAutomation (&lamp.activation, ignore), nullptr);
    EXPECT_FALSE (activate->hasFiniteLength());

    // The action cue carries a goto action by default and performs nothing with it.
    ASSERT_NE (action->action.get(), nullptr);
    EXPECT_EQ (action->action.get()->getClassName(), "GotoTimelineAction");
    EXPECT_TRUE (action->getClass()->getBoolean ("secret", false));
}

TEST_F (AtomicCues, AnEmptyTargetDoesNothingInEveryHook)
{
    auto* trigger = add (make<vimor::TriggerCue> ("TriggerCue"));
    auto* activate = add (make<vimor::ActivateCue> ("ActivateCue"));
    start();
    // The element type is spelled out because the two pointers have different types, from which a
    // plain braced list could not deduce a common one.
    for (auto* cue : std::initializer_list<vimor::Cue*> { trigger, activate })
    {
        // Each cue goes through finalized, where an instant takes effect, and then ready, where it
        // is undone, so both directions run with no target set.
        placeAt (*cue, 0.0, State::finalized);
        placeAt (*cue, 0.0, State::ready);
    }
    EXPECT_EQ (stage->fire.getCount(), 0u);
}

} // namespace atomicCuesTest
