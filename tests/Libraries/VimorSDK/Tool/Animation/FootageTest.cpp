// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/VimorSDK/Tool/Animation/Footage.h"
#include "Libraries/VimorSDK/Tool/Animation/FootageCue.h"

namespace footageTest
{
using State = vimor::AnimationState;
using Activation = qel::ActivationState;
using Mode = vimor::CuePlayMode;

// Fixture around one bare footage, with no cue, transport or element above it. The tests pass
// positions, lengths and states straight to its intensity, position and activation parts, so each
// expected number follows from the arguments and settings alone.
class Footages : public testing::Test
{
protected:
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    // Creating the footage through its registered class needs the classes that SetUpTestSuite
    // ensures. The cast in footage() relies on this being the only object put in held.
    Footages() : held (qel::classOf<vimor::Footage>()->createObject (nullptr)) {}
    vimor::Footage& footage() const { return *static_cast<vimor::Footage*> (held.object); }

    // Switches an optional fade on and gives it a length in one go. Calling it again on the same
    // fade only replaces the length.
    void fade (qel::Option<vimor::OpacityEaseParameters>& option, double seconds)
    {
        option.enabled.setValue (true, true);
        option->length.setValue (seconds, true);
    }

    // Sets the played window and the speed together. A later call replaces all of them but leaves
    // play mode, looping and offset as they were, so tests that change those have to reset them on
    // their own.
    void span (double in, double out, double speed)
    {
        auto& p = footage().position;
        p.out.enabled.setValue (true, true);
        p.out->setValue (out, true);
        p.in.enabled.setValue (true, true);
        p.in->setValue (in, true);
        p.speed.setValue (speed, true);
    }

    vimortest::Held held;
};

TEST_F (Footages, TheIntensityEnvelopeFollowsItsFades)
{
    auto& i = footage().intensity;
    i.minimum.setValue (0.2, true);
    i.maximum.setValue (0.8, true);
    fade (i.fadeIn, 1.0);
    // Halfway through the 1 s fade the factor is 0.5, and it scales the distance between minimum
    // and maximum: 0.2 + 0.5 × 0.6 = 0.5. The fade therefore starts at the minimum, not at zero.
    EXPECT_NEAR (i.computeIntensity (0.5, 4.0), 0.5, 1e-12);
    EXPECT_NEAR (i.computeIntensity (2.0, 4.0), 0.8, 1e-12);
    EXPECT_NEAR (i.computeIntensity (0.0, 4.0), 0.2, 1e-12);

    fade (i.fadeIn, 2.0);
    fade (i.fadeOut, 2.0);
    // Two 2 s fades overlap in a length of 3. At 1.5 each of them stands at 0.75, and the result
    // holds that factor once (0.65 in all), not the product 0.5625.
    EXPECT_NEAR (i.computeIntensity (1.5, 3.0), 0.2 + 0.75 * 0.6, 1e-12);

    // A fade of zero length is a step: full at 0 and later, nothing before. The exact comparisons
    // also rule out a NaN from dividing by the length.
    i.fadeIn->length.setValue (0.0, true);
    EXPECT_EQ (i.fadeIn->evaluate (0.0), 1.0);
    EXPECT_EQ (i.fadeIn->evaluate (-0.1), 0.0);
}

TEST_F (Footages, TheTransportMappingFollowsThePlayMode)
{
    auto& p = footage().position;
    span (2.0, 6.0, 1.0);
    // The window starts at 2 and speed is 1, so position 1 maps to 2 + 1 = 3. Backward counts down
    // from the out point instead: 6 - 1 = 5.
    EXPECT_DOUBLE_EQ (p.computeTransportPosition (1.0, 4.0), 3.0);
    p.playMode.setValue (Mode::backward);
    EXPECT_DOUBLE_EQ (p.computeTransportPosition (1.0, 4.0), 5.0);
    p.playMode.setValue (Mode::pingPong);
    // Ping-pong covers the 4 s window twice, there and back, which doubles the play duration.
    EXPECT_DOUBLE_EQ (p.getPlayDuration(), 8.0);
    // The turn lies at 4, where the out point 6 is reached. Positions 2 and 6 lie equally far from
    // it and both map to 4.
    for (auto [v, expected] : { std::pair { 2.0, 4.0 }, { 4.0, 6.0 }, { 6.0, 4.0 } })
        EXPECT_DOUBLE_EQ (p.computeTransportPosition (v, 8.0), expected) << v;

    span (0.0, 2.0, 1.0);
    // span() does not touch the play mode, which is still ping-pong here.
    p.playMode.setValue (Mode::forward);
    p.looping.setValue (true, true);
    p.offset.setValue (0.5, true);
    // The offset counts as a fraction of the window, not as seconds: 1.5 / 2 + 0.5 = 1.25, which
    // looping wraps to 0.25. On the window from 0 to 2 that phase is position 0.5.
    EXPECT_DOUBLE_EQ (p.computePhase (1.5), 0.25);
    EXPECT_DOUBLE_EQ (p.computeTransportPosition (1.5, 4.0), 0.5);
}

TEST_F (Footages, FadesAndTheTransportMappingRunThroughTheirShapes)
{
    auto& intensity = footage().intensity;
    auto& position = footage().position;
    // A new footage resolves the default linear ramp by class name.
    ASSERT_NE (intensity.fadeIn->shape.get(), nullptr);
    EXPECT_EQ (intensity.fadeIn->shape->getClassName(), "LinearRampFunctionShape");
    ASSERT_NE (position.shape.get(), nullptr);
    EXPECT_EQ (position.shape->getClassName(), "LinearRampFunctionShape");
    fade (intensity.fadeIn, 2.0);
    span (2.0, 6.0, 1.0);
    // With the linear ramp the shaped value equals the phase, which gives the reference for the
    // squared values below: 1 of 2 s is 0.5, and 2 s into the window from 2 to 6 is 4.
    EXPECT_DOUBLE_EQ (intensity.fadeIn->evaluate (1.0), 0.5);
    EXPECT_DOUBLE_EQ (position.computeTransportPosition (2.0, 4.0), 4.0);

    // The test shape squares its input, so phase 0.5 becomes 0.25 while the end value 1 stays 1. A
    // result that misses the shape differs clearly from one that runs through it.
    intensity.fadeIn->shape.set (qel::findClassByName ("SquareTestShape")->createObject (nullptr), true);
    position.shape.set (qel::findClassByName ("SquareTestShape")->createObject (nullptr), true);
    EXPECT_DOUBLE_EQ (intensity.fadeIn->evaluate (1.0), 0.25);
    EXPECT_DOUBLE_EQ (intensity.fadeIn->evaluate (2.0), 1.0);
    EXPECT_DOUBLE_EQ (position.computeTransportPosition (2.0, 4.0), 3.0); // phase 0.5 -> 0.25
    position.playMode.setValue (Mode::backward);
    // Playing backward flips the phase before the shape sees it: 0.25 becomes 0.75, then 0.5625,
    // giving 4.25. Shaping first and flipping afterwards would give 1 - 0.0625 = 0.9375 instead.
    EXPECT_DOUBLE_EQ (position.computeTransportPosition (1.0, 4.0), 2.0 + 4.0 * 0.5625); // 0.75²

    // Without a shape both fall back to the ramp.
    intensity.fadeIn->shape.set (nullptr, true);
    position.shape.set (nullptr, true);
    EXPECT_DOUBLE_EQ (intensity.fadeIn->evaluate (1.0), 0.5);
    // The mode is still backward, so the plain ramp gives 2 + 4 × 0.75 = 5.
    EXPECT_DOUBLE_EQ (position.computeTransportPosition (1.0, 4.0), 5.0);
}

TEST_F (Footages, ActivationFollowsTheStateTable)
{
    vimortest::Held element (qel::findClassByName ("IntensityElement")->createObject (nullptr));
    auto* e = element.as<vimor::Element>();
    auto& a = footage().activation;
    // One row of the table: the two activation switches, the animation state, the position u in a
    // footage of length 2, and the activation the element must end up with.
    struct Case
    {
        bool activate, deactivate;
        State::Value state;
        double u;
        Activation::Value expected;
    };
    // While playing, the element is active from 0 up to but not including the length, so u = 2.0
    // is already inactive, as is the negative u of a lead-in. With activate off, the element is
    // active even in the ready state, before the footage has begun.
    for (auto c : { Case { true, true, State::ready, 0.0, Activation::inactive },
                    Case { true, true, State::finalized, 0.0, Activation::inactive },
                    Case { true, true, State::playing, 0.0, Activation::active },
                    Case { true, true, State::playing, 2.0, Activation::inactive },
                    Case { true, true, State::playing, -0.5, Activation::inactive },
                    Case { false, true, State::ready, 0.0, Activation::active },
                    Case { false, true, State::finalized, 0.0, Activation::inactive } })
    {
        // The element starts each row in the opposite state, so apply() has to write the value; a
        // call that did nothing would fail every row.
        e->activation.setValue (c.expected == Activation::active ? Activation::inactive : Activation::active);
        a.activate.setValue (c.activate, true);
        a.deactivate.setValue (c.deactivate, true);
        a.apply (c.state, c.u, 2.0, e->loading, e->activation);
        EXPECT_EQ (e->activation.getValue(), c.expected) << c.state << " " << c.u;
    }
}

TEST_F (Footages, FormerNamesLoadIntoTheirNewPlaces)
{
    // Comparing addresses shows that the former name leads to the very variable that replaced it,
    // so a value read under the old name lands in the new place.
    EXPECT_EQ (footage().intensity.getVariableByName ("level"), &footage().intensity.maximum);
    EXPECT_EQ (footage().position.getVariableByName ("shift"), &footage().position.offset);
}

} // namespace footageTest

namespace footageTest
{
// Puts the footage parts tested above behind a cue with a real target element, and checks that
// activation and intensity are written to that element.
TEST_F (Footages, AFootageCueRunsItsFootageAfterItsPreloadLeadIn)
{
    vimortest::Held cueHolder (qel::classOf<vimor::FootageCue>()->createObject (nullptr));
    vimortest::Held elementHolder (qel::findClassByName ("BankElement")->createObject (nullptr));
    auto& cue = *cueHolder.as<vimor::FootageCue>();
    auto& element = *elementHolder.as<animationTestSupport::BankElement>();

    qel::SuccessStatus status;
    // A cue without a target must be reported as invalid with this message. The check has to run
    // before the target is set below.
    EXPECT_FALSE (cue.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing target");

    cue.target.target.set (&element, true);
    cue.transport.length.setValue (4.0, true);
    auto& f = cue.footage;
    // Only the preload is switched on; its length stays at the default. The values below show a
    // lead-in of 1 s, which delays the footage by that much within the cue.
    f.activation.preload.enabled.setValue (true, true);
    f.intensity.minimum.setValue (0.2, true);
    f.intensity.maximum.setValue (0.8, true);
    fade (f.intensity.fadeIn, 1.0);
    EXPECT_TRUE (cue.isLengthEditable());
    EXPECT_EQ (cue.getDefaultLabel(), "Play " + element.getFriendlyName());

    // Cue position 0.5 is still in the lead-in, at footage position -0.5: the element stays
    // inactive and the intensity rests at its minimum.
    cue.applyAtPosition (State::playing, 0.5, 1);
    EXPECT_EQ (element.activation.getValue(), Activation::inactive);
    EXPECT_NEAR (element.intensity.getValue(), 0.2, 1e-12);
    // Cue position 1.5 is footage position 0.5, halfway through the 1 s fade: 0.2 + 0.5 × 0.6 =
    // 0.5.
    cue.applyAtPosition (State::playing, 1.5, 2);
    EXPECT_EQ (element.activation.getValue(), Activation::active);
    EXPECT_NEAR (element.intensity.getValue(), 0.5, 1e-12);
    cue.applyAtPosition (State::finalized, 4.0, 3);
    EXPECT_EQ (element.activation.getValue(), Activation::inactive);
}

} // namespace footageTest
