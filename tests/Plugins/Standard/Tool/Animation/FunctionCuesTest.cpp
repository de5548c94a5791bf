// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "CueTestSupport.h"

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include <functional>

namespace functionCuesTest
{
using cueTestSupport::make;
using cueTestSupport::targetOf;
using State = vimor::AnimationState;

// Tests the cues that write values into variables: function cues, which play a function of time,
// and infinite ramps, which follow a straight line without end. The helpers build a cue on the
// stage with its link target, and the tests then place it by hand and read the lamp's gain or
// opacity. Expected values mostly come from evaluating the same function directly, so the tests do
// not depend on the curve's formula. A function cue takes its length from the function's period
// during a frame update, hence the step() before lengths are checked.
class FunctionCues : public cueTestSupport::CueFixture
{
protected:
    /** A parametric function of time of output class output over period seconds, from low to high. */
    static vimor::ParametricScalarFunction* ramp (const juce::String& output, double period, double low = 0.0, double high = 1.0)
    {
        auto* f = make<vimor::ParametricScalarFunction> ("ParametricScalarFunction({input=Seconds,output=" + output + "})");
        // Period, minimum and maximum are held as general objects, so they are set through the
        // number interface, whatever their concrete class.
        qel::dynamicCast<qel::Number> (f->parameters.period)->setRealValue (period);
        qel::dynamicCast<qel::Number> (f->parameters.minimum)->setRealValue (low);
        qel::dynamicCast<qel::Number> (f->parameters.maximum)->setRealValue (high);
        return f;
    }

    /** A function cue of value class output on the stage, playing f into target. */
    vimor::FunctionCue* functionCue (const juce::String& output, vimor::Function* f, qel::Object* target)
    {
        auto* cue = add (make<vimor::FunctionCue> ("FunctionCue(" + output + ")"));
        // Either argument may be null: without a function or a target the cue is left incomplete,
        // as the validity test needs.
        cue->function.set (f, false);
        if (target != nullptr)
            cue->targets.append (targetOf (*target), false);
        return cue;
    }

    /** The real value of f at x. */
    static double valueAt (vimor::Function& f, double x)
    {
        // Stays 0 if the function cannot be evaluated; the failure is reported but the test goes
        // on.
        double y = 0.0;
        EXPECT_TRUE (f.evaluateScalar (x, y)) << x;
        return y;
    }

    /** An infinite ramp cue of value class valueClass into target. */
    vimor::InfiniteRampCue* rampCue (const juce::String& valueClass, double initial, double reference, double referenceTime, qel::Object& target)
    {
        auto* cue = add (make<vimor::InfiniteRampCue> ("InfiniteRampCue(" + valueClass + ")"));
        // Only for numeric value classes, since the cast result is used unchecked; the Boolean
        // test builds its cue itself. The slope is (reference - initial) / referenceTime.
        qel::dynamicCast<qel::Number> (cue->getInitialValue())->setRealValue (initial);
        qel::dynamicCast<qel::Number> (cue->getReferenceValue())->setRealValue (reference);
        cue->referenceTime.setValue (referenceTime, false);
        cue->targets.append (targetOf (target), false);
        return cue;
    }

    // Relies on the one lamp that setUpStage() puts on the stage.
    cueTestSupport::CueLamp& lamp() const { return *stage->lamps.get (0); }
};

TEST_F (FunctionCues, AReadyCueShowsTheStartAndAFinalizedOneTheLastValueInside)
{
    auto* f = ramp ("Real", 2.0, 0.0, 4.0);
    auto* cue = functionCue ("Real", f, &lamp().gain);
    start();
    step();
    ASSERT_EQ (cue->transport.getLength(), 2.0);
    // Just before the end. At exactly 2 s the function has wrapped, so a finalized cue that
    // evaluated its own position would show the wrong value.
    const double last = valueAt (*f, 2.0 - 1e-9);
    // Checks the premise: if both values were equal, the finalized case would prove nothing.
    ASSERT_NE (last, valueAt (*f, 2.0)) << "the function wraps at its end";
    struct Case
    {
        State::Value state;
        double x, expected;
    };
    // Playing comes first, so the ready case has to write the start value over another one rather
    // than find it there.
    for (auto c : { Case { State::playing, 1.0, valueAt (*f, 1.0) }, Case { State::ready, 0.0, valueAt (*f, 0.0) }, Case { State::finalized, 2.0, last },
                    Case { State::paused, 0.5, valueAt (*f, 0.5) } })
    {
        placeAt (*cue, c.x, c.state);
        EXPECT_DOUBLE_EQ (lamp().gain.getValue(), c.expected) << c.state;
    }
}

TEST_F (FunctionCues, AShorterFunctionKeepsThePositionsFractionOrItsEnd)
{
    struct Case
    {
        double before, after;
    };
    // The position scales with the length: 3.0 of 4 becomes 1.5 of 2. By that rule 3.995 would
    // give 1.9975, but so close to the end it counts as the end and lands on 2.0.
    for (auto c : { Case { 3.0, 1.5 }, Case { 3.995, 2.0 }, Case { 1.0, 0.5 } })
    {
        auto* cue = functionCue ("Real", ramp ("Real", 4.0), &lamp().gain);
        // The stage is started once, in the first round; the cues of later rounds are added while
        // it runs and are prepared through the notification of add().
        if (! started)
            start();
        step();
        ASSERT_EQ (cue->transport.getLength(), 4.0);
        // Paused, so the step that applies the new length does not also move the position.
        placeAt (*cue, c.before, State::paused);
        cue->function.set (ramp ("Real", 2.0), true);
        step();
        EXPECT_EQ (cue->transport.getLength(), 2.0);
        EXPECT_DOUBLE_EQ (cue->transport.getPosition(), c.after) << c.before;
        // Removed so that the next round has a single cue driving the gain.
        stage->cues.remove (cue, false);
    }
}

TEST_F (FunctionCues, TheLabelNamesTheFadeAndItsTarget)
{
    auto* cue = functionCue ("Percentage", ramp ("Percentage", 2.0), &lamp().opacity);
    const auto target = cue->targets.get (0)->getFriendlyName();
    EXPECT_EQ (cue->getFunction()->getFriendlyName(), "Linear Ramp");
    EXPECT_EQ (cue->getDefaultLabel(), "Fade In " + target);
    auto* parametric = static_cast<vimor::ParametricScalarFunction*> (cue->getFunction());
    // Swapping the bounds turns the rise from 0 to 1 into a fall, and the label follows without a
    // step.
    qel::dynamicCast<qel::Number> (parametric->parameters.minimum)->setRealValue (1.0);
    qel::dynamicCast<qel::Number> (parametric->parameters.maximum)->setRealValue (0.0);
    EXPECT_EQ (cue->getDefaultLabel(), "Fade Out " + target);
    // Two passes no longer make a plain fade, so the label falls back on the function's own name.
    // Looping, set next, takes precedence over that name.
    parametric->parameters.repetitions.setValue (2, false);
    EXPECT_EQ (cue->getDefaultLabel(), "Linear Ramp " + target);
    cue->parameters.looping.setValue (true, false);
    EXPECT_EQ (cue->getDefaultLabel(), "Loop " + target);
    cue->targets.append (targetOf (lamp().gain), false);
    EXPECT_EQ (cue->getDefaultLabel(), "Loop Multi-target");

    // With no function the label starts with "Animation", and having no target is labelled like
    // having several.
    auto* empty = add (make<vimor::FunctionCue> ("FunctionCue(Real)"));
    EXPECT_EQ (empty->getDefaultLabel(), "Animation Multi-target");
    auto* r = rampCue ("Real", 0.0, 1.0, 1.0, lamp().gain);
    EXPECT_EQ (r->getDefaultLabel(), "Ramp " + r->targets.get (0)->getFriendlyName());
}

TEST_F (FunctionCues, AnInfiniteRampKeepsItsSlopeWithinTheValueBounds)
{
    // The slope is 10 / 2 = 5 per second, so 5 s gives 25, well past the reference value: the
    // reference sets the slope, not a limit.
    auto* real = rampCue ("Real", 0.0, 10.0, 2.0, lamp().gain);
    auto* percentage = rampCue ("Percentage", 0.0, 0.5, 1.0, lamp().opacity);
    start();
    placeAt (*real, 5.0);
    EXPECT_DOUBLE_EQ (lamp().gain.getValue(), 25.0);
    placeAt (*percentage, 1.5);
    EXPECT_DOUBLE_EQ (lamp().opacity.getValue(), 0.75);
    // At 0.5 per second the line would reach 2.5 here; the value class's own maximum holds it at
    // 1.
    placeAt (*percentage, 5.0);
    EXPECT_DOUBLE_EQ (lamp().opacity.getValue(), 1.0) << "a percentage stops at its maximum";

    // Without a reference time the initial value is sent, whatever the position.
    real->referenceTime.setValue (0.0, false);
    // With a reference time of 0 there is no slope to divide out, so the position must have no
    // influence.
    qel::dynamicCast<qel::Number> (real->getInitialValue())->setRealValue (3.0);
    for (double x : { 7.0, 0.0, 100.0 })
    {
        placeAt (*real, x);
        EXPECT_EQ (lamp().gain.getValue(), 3.0) << x;
    }
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // The ramp does write to the gain, but it has no function object to return as its automation.
    EXPECT_EQ (real->getTargetAutomation (&lamp().gain, ignore), nullptr);
}

TEST_F (FunctionCues, ARampOfAValueWithoutNumbersSendsItsInitialValue)
{
    auto* cue = add (make<vimor::InfiniteRampCue> ("InfiniteRampCue(Boolean)"));
    ASSERT_NE (cue->getInitialValue(), nullptr);
    // A Boolean offers no numbers to compute a slope from, so the value must arrive unchanged even
    // 3 s in.
    static_cast<qel::Boolean*> (cue->getInitialValue())->setValue (true, false);
    cue->targets.append (targetOf (stage->flag), false);
    start();
    placeAt (*cue, 3.0);
    EXPECT_TRUE (stage->flag.getValue());
}

TEST_F (FunctionCues, OnlyActiveLinkTargetsReceiveAndTheDrivenVariablesAreItsTargets)
{
    auto* f = ramp ("Real", 2.0, 0.0, 4.0);
    auto* cue = functionCue ("Real", f, &lamp().gain);
    auto* off = targetOf (lamp().opacity);
    off->activation.setValue (qel::ActivationState::inactive);
    cue->targets.append (off, false);
    // A known value that must still be there after the cue has been placed, showing the inactive
    // target was skipped.
    lamp().opacity.setValue (0.25, false);
    start();
    step();
    placeAt (*cue, 1.0);
    EXPECT_DOUBLE_EQ (lamp().gain.getValue(), valueAt (*f, 1.0));
    EXPECT_EQ (lamp().opacity.getValue(), 0.25);

    qel::IgnoreVariableDependenciesDeclarator ignore;
    qel::ObjectSelection targets;
    cue->collectTargets (targets);
    // Inactive targets are still collected, in the order of the target list; inactivity stops the
    // writing, not the listing.
    EXPECT_EQ (targets.getObjects(), (std::vector<qel::Object*> { &lamp().gain, &lamp().opacity }));
    EXPECT_TRUE (cue->isTarget (&lamp().gain, false, ignore));
    // The flag decides whether containers count: the lamp is not driven itself, but it holds
    // variables that are.
    EXPECT_FALSE (cue->isTarget (&lamp(), false, ignore));
    EXPECT_TRUE (cue->isTarget (&lamp(), true, ignore));
    EXPECT_EQ (cue->getTargetAutomation (&lamp().gain, ignore), f);
    EXPECT_EQ (cue->getTargetAutomation (&stage->flag, ignore), nullptr);
}

TEST_F (FunctionCues, ValidityNamesWhatIsMissing)
{
    auto* noFunction = functionCue ("Real", nullptr, nullptr);
    // A period of 0 makes a cue without length, which is valid but gives a warning.
    auto* noLength = functionCue ("Real", ramp ("Real", 0.0), &lamp().gain);
    auto* noTarget = functionCue ("Real", ramp ("Real", 2.0), nullptr);
    auto* emptyTarget = functionCue ("Real", ramp ("Real", 2.0), nullptr);
    emptyTarget->targets.append (make<vimor::ParameterLinkTarget> ("ParameterLinkTarget"), false);
    // The target is an object that a Real cannot be converted to, so the message has to name both
    // classes and the target.
    auto* wrongTarget = functionCue ("Real", ramp ("Real", 2.0), &stage->outside);
    start();
    step();
    struct Case
    {
        vimor::Cue* cue;
        bool valid;
        juce::String message;
    };
    for (auto c : { Case { noFunction, false, "Missing function in cue" }, Case { noLength, true, "function cue as no length" }, Case { noTarget, true, "" },
                    Case { emptyTarget, false, "Target \"" + emptyTarget->targets.get (0)->getFriendlyName() + "\"  has no value" },
                    Case { wrongTarget, false,
                           "Cannot convert " + qel::findClassByName ("Real")->getFriendlyName() + " to " + stage->outside.getClassFriendlyName() + " for target: " + wrongTarget->targets.get (0)->getFriendlyName() } })
    {
        // A new status for each case, so no message or warning carries over. The texts are
        // compared in full, spacing included.
        qel::SuccessStatus status;
        EXPECT_EQ (c.cue->checkValidity (status), c.valid) << c.message;
        EXPECT_EQ (status.getMessage(), c.message);
        EXPECT_EQ (status.isWarning(), c.cue == noLength);
    }
}

TEST_F (FunctionCues, TheFunctionPlayedIsTheOneHeldNow)
{
    auto* first = ramp ("Real", 4.0, 0.0, 1.0);
    auto* cue = functionCue ("Real", first, &lamp().gain);
    start();
    step();
    ASSERT_EQ (cue->getFunction(), first);
    // The same period but a separate range, 10 to 11 instead of 0 to 1: the length cannot reveal
    // the change, while the value written shows which function was played.
    auto* second = ramp ("Real", 4.0, 10.0, 11.0);
    cue->function.set (second, true);
    EXPECT_EQ (cue->getFunction(), second);
    // Applied directly, with no step since the swap, so a function remembered from the last frame
    // would show up here.
    cue->applyAtPosition (State::playing, 2.0, 0);
    EXPECT_DOUBLE_EQ (lamp().gain.getValue(), valueAt (*second, 2.0));
    cue->function.set (nullptr, true);
    EXPECT_EQ (cue->getFunction(), nullptr);
    // Without a function there is no output class to report, and the answer is the general Object
    // class.
    EXPECT_EQ (cue->getValueClass(), qel::findClassByName ("Object"));
}

TEST_F (FunctionCues, TheLengthFollowsThePeriodWhateverChangesIt)
{
    // The length is read from the period at every frame: a silent write, a period object of
    // another kind and one of the first kind again (perhaps where another was) show at the next.
    auto* f = ramp ("Real", 4.0);
    auto* cue = functionCue ("Real", f, &lamp().gain);
    start();
    step();
    ASSERT_EQ (cue->transport.getLength(), 4.0);
    auto replacePeriod = [f] (const char* className, double value) {
        // The old period is destroyed before its slot is filled again; the new one gets the
        // function's parameters as its parent, as a member of them would.
        qel::Object::destroyHeldObject (f->parameters.period);
        vimor::numberComponents::createNumberComponent (f->parameters.period, qel::findClassByName (className), value, &f->parameters);
    };
    struct Case
    {
        const char* change;
        std::function<void()> make;
        double length;
    };
    // The order matters: the silent Integer write casts the period unchecked and is right only
    // after the case before it has put an Integer there. The last case swaps one Seconds period
    // for another, so comparing classes would not be enough to notice it.
    const Case cases[] = { { "silent write", [f] { static_cast<qel::Real*> (f->parameters.period)->setValue (3.0, false); }, 3.0 },
                           { "an Integer period", [&] { replacePeriod ("Integer", 5.0); }, 5.0 },
                           { "silent Integer write", [f] { static_cast<qel::Integer*> (f->parameters.period)->setValue (6, false); }, 6.0 },
                           { "a Seconds period again", [&] { replacePeriod ("Seconds", 2.0); }, 2.0 },
                           { "another Seconds period", [&] { replacePeriod ("Seconds", 1.5); }, 1.5 } };
    for (const auto& c : cases)
    {
        // The change happens here, not when the table is built, so each one gets its own frame to
        // take effect.
        c.make();
        step();
        EXPECT_EQ (cue->transport.getLength(), c.length) << c.change;
    }
}

} // namespace functionCuesTest
