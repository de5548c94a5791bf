// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The automatic element target on a scripted frame clock of 60 frames per second.
#include "../ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"
#include "Plugins/Standard/Tool/Function/Shape/EasingFunctionShapes.h"
#include "Plugins/Standard/Tool/Link/Target/ElementAutomaticLinkTarget.h"

namespace elementAutomaticLinkTargetTest
{
using namespace toolLinkTestSupport;

/** An automatic target on a fading element of the owner, in a running engine, at frame 600 (10 s). */
class ElementAutomaticLinkTargets : public ToolLinkFixture
{
protected:
    // The target hangs directly on the owner instead of on a link, so no link evaluation feeds it:
    // the tests pass values through send() and move time through frame(). The element is switched
    // off last, which gives each test an inactive element to start from.
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        element = create<FadingElement> ("FadingElement");
        owner->children.append (element, false);
        target = create<vimor::ElementAutomaticLinkTarget> ("ElementAutomaticLinkTarget");
        target->target.set (element, false);
        owner->others.set (target, false);
        owner->initializeForRendering (engine, true);
        element->setActive (false);
        frameNumber = 600;
    }

    void TearDown() override
    {
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    void send (bool on) { target->setValue (qel::Boolean (on)); }
    /** Updates the target in the next frame. */
    void frame()
    {
        // The number is raised before use, so the first call after SetUp runs frame 601. The clock
        // has to be set before postUpdate, which gets its time from this frame information.
        auto& f = engine->renderingContext.frameInformation;
        f.setFrame (++frameNumber, 60.0);
        target->postUpdate (f);
    }
    bool active() const { return element->activation.getValue() == qel::ActivationState::active; }
    double intensity() const { return element->opacity.getValue(); }
    /** The sine shape at x, from a shape of its own. */
    static double sine (double x)
    {
        vimortest::Held shape (qel::classOf<vimor::SineFunctionShape>()->createObject (nullptr));
        return static_cast<vimor::FunctionShape*> (shape.object)->evaluate (x);
    }

    FadingElement* element = nullptr;
    vimor::ElementAutomaticLinkTarget* target = nullptr;
    int frameNumber = 0;
};

TEST_F (ElementAutomaticLinkTargets, FadesInAndOutThroughTheSineShape)
{
    // The expected values below come from sine(), so the test stops here if the target starts with
    // another shape.
    ASSERT_NE (dynamic_cast<vimor::SineFunctionShape*> (target->interpolationShape.get()), nullptr);
    target->speed.setValue (2.0);
    EXPECT_FALSE (active());

    send (true);
    EXPECT_TRUE (active());
    // Sending true activates the element at once, before a frame has run; the intensity stays at 0
    // until postUpdate moves it.
    EXPECT_EQ (intensity(), 0.0);
    // A fade counts from the first frame after the value, here 601 with progress 0. At speed 2 it
    // lasts 2 s * 60 = 120 frames, so progress 1 falls on frame 721, and the remaining frames up
    // to 730 check that the intensity holds.
    const int start = frameNumber + 1;
    for (int i = 0; i < 130; ++i)
    {
        frame();
        const double progress = juce::jmin (1.0, (frameNumber - start) / 120.0);
        ASSERT_NEAR (intensity(), sine (progress), 1e-12) << "frame " << frameNumber;
    }
    EXPECT_EQ (intensity(), 1.0);

    send (false);
    const int fadeOut = frameNumber + 1;
    bool deactivated = false;
    // Limited to 125 frames so that an element which stays active fails the check after the loop
    // instead of hanging the test.
    for (int i = 0; i < 125 && ! deactivated; ++i)
    {
        // Read before the frame runs, because the switch-off depends on the intensity that the
        // preceding frame left behind.
        const double before = intensity();
        frame();
        const double progress = juce::jmin (1.0, (frameNumber - fadeOut) / 120.0);
        if (before <= 0.001)
        {
            // Switched off in the frame after the one that took the intensity below 0.001.
            EXPECT_FALSE (active()) << "frame " << frameNumber;
            // The switch-off frame also clears the small remainder, hence the exact comparison.
            EXPECT_EQ (intensity(), 0.0);
            deactivated = true;
        }
        else
        {
            ASSERT_TRUE (active()) << "frame " << frameNumber;
            // The fade out walks the same shape backwards: 30 frames after its start the progress
            // is 0.25 and the intensity is the shape at 0.75.
            ASSERT_NEAR (intensity(), sine (1.0 - progress), 1e-12) << "frame " << frameNumber;
        }
    }
    EXPECT_TRUE (deactivated);
    // Progress reaches 1 at fadeOut + 120, and the switch-off may take one frame more.
    EXPECT_LE (frameNumber, fadeOut + 121);
}

TEST_F (ElementAutomaticLinkTargets, AReversalHalfWayContinuesFromTheMirroredPoint)
{
    target->speed.setValue (2.0);
    send (true);
    for (int i = 0; i < 61; ++i)
        frame(); // progress 0.5
    // Frames 601 to 661 have run, so progress is 60 / 120.
    EXPECT_NEAR (intensity(), sine (0.5), 1e-12);
    send (false);
    const int reversal = frameNumber + 1;
    frame(); // the fade out starts at the point the fade in had reached
    // Frame 662 would have been step 61 of the fade in. The fade out takes over at that same
    // point, so the intensity does not jump back to 1.
    EXPECT_NEAR (intensity(), sine (61.0 / 120.0), 1e-12);
    for (int i = 0; i < 30; ++i)
        frame();
    // Thirty steps down from 61 leave 31 of 120.
    EXPECT_NEAR (intensity(), sine (31.0 / 120.0), 1e-12);
    while (active() && frameNumber < reversal + 120)
        frame();
    EXPECT_FALSE (active());
    EXPECT_EQ (intensity(), 0.0);
    EXPECT_LE (frameNumber, reversal + 61); // about one second after the reversal, not two
}

TEST_F (ElementAutomaticLinkTargets, SpeedZeroJumpsAndAnEmptiedShapeBecomesLinear)
{
    target->speed.setValue (0.0);
    send (true);
    frame();
    EXPECT_EQ (intensity(), 1.0);
    send (false);
    frame();
    EXPECT_EQ (intensity(), 0.0);
    // Even with a jump to 0 the element stays active for this frame; the switch-off follows in the
    // next one, as after a slow fade.
    EXPECT_TRUE (active());
    frame();
    EXPECT_FALSE (active());

    // Clearing the shape makes the target put a linear ramp in its place, so it still has a shape
    // to evaluate.
    target->interpolationShape.set (nullptr, true);
    ASSERT_NE (dynamic_cast<vimor::LinearRampFunctionShape*> (target->interpolationShape.get()), nullptr);
    target->speed.setValue (1.0);
    // Without this pause the new value could count as a reversal within the one-second fade and
    // start from a mirrored point instead of 0.
    for (int i = 0; i < 60; ++i)
        frame(); // the last fade lies a second back
    send (true);
    for (int i = 0; i < 16; ++i)
        frame();
    // The first of the 16 frames has progress 0, so the last has 15 / 60, which the linear ramp
    // returns unchanged.
    EXPECT_NEAR (intensity(), 0.25, 1e-12);
}

TEST_F (ElementAutomaticLinkTargets, ValuesOtherThanBooleansAndValidityTexts)
{
    // A full percentage is not taken as true: the element stays off.
    target->setValue (qel::Percentage (1.0));
    EXPECT_FALSE (active());
    EXPECT_EQ (target->getValueClass(), qel::classOf<qel::Boolean>());

    qel::SuccessStatus status;
    EXPECT_TRUE (target->checkValidity (status)) << status.getMessage();
    // The opacity is a parameter of the element, not an element itself. The same status object
    // serves all the checks, so each failure has to replace the earlier text.
    target->target.set (&element->opacity, false);
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Target is not an element");
    auto* plain = linkTestSupport::TestLinkOwner::make ("Plain");
    owner->children.append (plain, true);
    target->target.set (plain, false);
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Target has no intensity, you can just expose its activation instead");
    target->target.set (nullptr, false);
    EXPECT_FALSE (target->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Missing target");
}

} // namespace elementAutomaticLinkTargetTest
