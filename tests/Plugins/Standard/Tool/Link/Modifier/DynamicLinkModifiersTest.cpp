// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The stateful modifiers through a real link on a scripted frame clock of 60 frames per second:
// each evaluation is one frame.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"
#include "Plugins/Standard/Tool/Link/Modifier/DynamicLinkModifiers.h"

#include <cmath>

namespace dynamicLinkModifiersTest
{
using namespace toolLinkTestSupport;

/** A link of the owner with one dynamic modifier in its source's list, on a Real target. */
class DynamicLinkModifiers : public ToolLinkFixture
{
protected:
    template <class T>
    T& use (const char* className, double start = 0.0)
    {
        link = addLink (linkTestSupport::real (start));
        auto* m = create<T> (className);
        anySourceOf (*link).modifiers.append (m, false);
        return *m;
    }

    /** One frame of 1/rate seconds with input x; the target afterwards. */
    double feed (double x, double rate = 60.0)
    {
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (++frameNumber, rate);
        anySourceOf (*link).value.set (linkTestSupport::real (x), true);
        link->update (frame);
        return target();
    }
    double target() { return linkTestSupport::realOf (*link->targets.get (0)); }

    vimor::Link* link = nullptr;
    int frameNumber = 0;
};

TEST_F (DynamicLinkModifiers, SmoothMovesAFractionOfTheDistancePerFrame)
{
    auto& smooth = use<vimor::SmoothLinkModifier> ("SmoothLinkModifier");
    for (int n = 1; n <= 5; ++n)
        EXPECT_NEAR (feed (1.0), 1.0 - std::pow (59.0 / 60.0, n), 1e-12) << "frame " << n;
    smooth.positiveSpeed.setValue (120.0); // k is capped at 1
    EXPECT_EQ (feed (2.0), 2.0);
    smooth.negativeSpeed.setValue (30.0);
    EXPECT_NEAR (feed (0.0), 1.0, 1e-12); // half way down
}

TEST_F (DynamicLinkModifiers, AFrameOfNoDurationChangesNothing)
{
    use<vimor::SmoothLinkModifier> ("SmoothLinkModifier", 0.25);
    EXPECT_EQ (feed (1.0, 0.0), 0.25);
    EXPECT_EQ (static_cast<linkTestSupport::TestLinkTarget*> (link->targets.get (0))->sets, 1);
}

TEST_F (DynamicLinkModifiers, DerivativeGivesZeroFirstThenTheRate)
{
    auto& derivative = use<vimor::DerivativeLinkModifier> ("DerivativeLinkModifier", 5.0);
    EXPECT_EQ (feed (1.0), 0.0);
    EXPECT_NEAR (feed (3.0), 120.0, 1e-9);
    derivative.gain.setValue (0.5);
    EXPECT_NEAR (feed (2.0), -30.0, 1e-9);
    EXPECT_EQ (derivative.getOutputClass (qel::classOf<qel::Percentage>()), qel::classOf<qel::Real>());
}

TEST_F (DynamicLinkModifiers, TheBypassMovesTheOutputByTheInputsJump)
{
    auto& smooth = use<vimor::SmoothLinkModifier> ("SmoothLinkModifier", 10.0);
    smooth.bypassModifierAboveDelta.enabled.setValue (true);
    EXPECT_NEAR (feed (3.0), 13.0, 1e-12); // the first previous input counts as 0
    EXPECT_NEAR (feed (0.2), 10.2, 1e-12);
    EXPECT_NEAR (feed (5.0), 15.0, 1e-12);                       // a jump of 4.8
    EXPECT_NEAR (feed (5.5), 15.0 + (5.5 - 15.0) / 60.0, 1e-12); // below the bypass: smoothed
}

TEST_F (DynamicLinkModifiers, InertiaAcceleratesCruisesAndLandsOnTheInput)
{
    auto& inertia = use<vimor::InertiaLinkModifier> ("InertiaLinkModifier");
    double previous = 0.0, fastest = 0.0;
    int frames = 0;
    while (frames < 1000 && (target() != 10.0 || frames == 0))
    {
        const double now = feed (10.0);
        ++frames;
        ASSERT_GE (now, previous);
        fastest = std::max (fastest, std::abs (inertia.currentSpeed.getValue()));
        previous = now;
    }
    EXPECT_EQ (target(), 10.0);
    EXPECT_EQ (inertia.currentSpeed.getValue(), 0.0);
    EXPECT_LE (fastest, 1.0);
    // A second up to speed, about nine at full speed, and braking from a distance of 1 on.
    EXPECT_GT (frames, 10 * 60);
    EXPECT_LT (frames, 12 * 60);

    auto& still = use<vimor::InertiaLinkModifier> ("InertiaLinkModifier", 5.0);
    still.acceleration.setValue (0.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (feed (10.0), 0.0); // the position stays where it starts
}

TEST_F (DynamicLinkModifiers, BounceResetsItsVelocityOnActivation)
{
    auto& bounce = use<vimor::BounceLinkModifier> ("BounceLinkModifier");
    const double first = 1.0 / 60.0 * 10.0; // v = (1 − 0) × 1 × dt × 10
    EXPECT_NEAR (feed (1.0), first, 1e-12);
    feed (1.0);
    feed (1.0);
    bounce.setActivation (qel::ActivationState::inactive);
    bounce.setActivation (qel::ActivationState::active);
    static_cast<qel::Real*> (link->targets.get (0)->getValue())->setValue (0.0);
    EXPECT_NEAR (feed (1.0), first, 1e-12);
}

TEST_F (DynamicLinkModifiers, ExtrapolateWithTheDefaultsAddsATenthOfTheChange)
{
    auto& extrapolate = use<vimor::ExtrapolateLinkModifier> ("ExtrapolateLinkModifier");
    EXPECT_NEAR (feed (1.0), 1.0, 1e-12);
    EXPECT_NEAR (feed (2.0), 2.1, 1e-12);
    EXPECT_NEAR (feed (2.0), 2.0, 1e-12);
    EXPECT_NEAR (feed (1.0), 0.9, 1e-12);
    EXPECT_EQ (extrapolate.speed.get()->getValue(), -1.0); // shows the measured change
    qel::IgnoreVariableDependenciesDeclarator none;
    EXPECT_FALSE (extrapolate.isVariableEditable (&extrapolate.smoothedDeltaTime, none));
}

TEST_F (DynamicLinkModifiers, WhileActiveTheyReevaluateTheirLinkEveryFrame)
{
    auto& smooth = use<vimor::SmoothLinkModifier> ("SmoothLinkModifier");
    link->setLinkChanged (false);
    smooth.postUpdate (engine->renderingContext.frameInformation);
    EXPECT_TRUE (link->isLinkChanged());
}

TEST_F (DynamicLinkModifiers, InterpretSpeedExtrapolatesThenBlendsOntoANewSample)
{
    auto& interpret = use<vimor::InterpretSpeedLinkModifier> ("InterpretSpeedLinkModifier");
    auto sample = [&] (double value, double speed) {
        auto* pair = make<vimor::RealAndSpeed>();
        static_cast<qel::Real*> (pair->getValue())->setValue (value);
        static_cast<qel::Real*> (pair->getSpeed())->setValue (speed);
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (++frameNumber, 60.0);
        anySourceOf (*link).value.set (pair, true);
        link->update (frame);
        return target();
    };
    // One sample: linear extrapolation by its speed.
    EXPECT_NEAR (sample (1.0, 2.0), 1.0, 1e-12);
    EXPECT_NEAR (sample (1.0, 2.0), 1.0 + 2.0 / 60.0, 1e-12);
    EXPECT_NEAR (sample (1.0, 2.0), 1.0 + 4.0 / 60.0, 1e-12);
    // A new sample: from where the old motion would be, onto the new one within 0.1 s.
    const double interval = 3.0 / 60.0;
    for (int i = 0; i <= 7; ++i)
    {
        const double t = i / 60.0;
        const double w = std::min (1.0, t / 0.1);
        const double from = 1.0 + 2.0 * (interval + t), to = 5.0 + 0.5 * t;
        EXPECT_NEAR (sample (5.0, 0.5), from * (1.0 - w) + to * w, 1e-12) << "frame " << i; // the same sample does not restart the blend
    }
    EXPECT_EQ (interpret.getOutputClass (qel::classOf<vimor::RealAndSpeed>()), qel::classOf<vimor::RealAndSpeed>());
    EXPECT_FALSE (interpret.acceptsInputClass (qel::classOf<qel::Real>()));
}

TEST_F (DynamicLinkModifiers, InterpretSpeedBlendsAnglesAlongTheShorterArc)
{
    constexpr double twoPi = 6.283185307179586;
    link = addLink (new qel::Angle (0.0));
    anySourceOf (*link).modifiers.append (create<vimor::InterpretSpeedLinkModifier> ("InterpretSpeedLinkModifier"), false);
    auto sample = [&] (double value, double speed) {
        auto* pair = make<vimor::AngleAndSpeed>();
        static_cast<qel::Angle*> (pair->getValue())->setValue (value);
        static_cast<qel::Angle*> (pair->getSpeed())->setValue (speed);
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (++frameNumber, 60.0);
        anySourceOf (*link).value.set (pair, true);
        link->update (frame);
        return static_cast<qel::Angle*> (link->targets.get (0)->getValue())->getValue();
    };
    sample (6.2, 1.0);
    // Past the wrap point: the blend starts from the old motion brought next to the new sample.
    const double from = 6.2 + 1.0 / 60.0 - twoPi;
    EXPECT_NEAR (sample (0.1, 1.0), from, 1e-9);
    const double w = (1.0 / 60.0) / 0.1;
    EXPECT_NEAR (sample (0.1, 1.0), (from + 1.0 / 60.0) * (1.0 - w) + (0.1 + 1.0 / 60.0) * w, 1e-9);
}

} // namespace dynamicLinkModifiersTest
