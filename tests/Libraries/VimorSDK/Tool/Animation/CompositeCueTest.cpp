// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace compositeCueTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;

/** A composite of three recording cues of length 10, the middle one switched off. */
class CompositeCues : public CueFixture
{
protected:
    // CueFixture::SetUp reads this to pick the class it creates. It runs after construction, so
    // this override is in force by then.
    juce::String cueClassName() const override { return "TestCompositeCue"; }

    // Runs the base set-up first because composite() casts the cue that CueFixture::SetUp creates.
    // Each child gets its length before it joins the composite.
    void SetUp() override
    {
        CueFixture::SetUp();
        for (int i = 0; i < 3; ++i)
        {
            auto* child = RecordingCue::make();
            child->transport.length.setValue (10.0, false);
            composite().cues.append (child, true);
        }
        // The child is switched off but stays in the list, so child (1) still finds it and child
        // (2) is still the third cue.
        child (1).activation.setValue (qel::ActivationState::inactive);
    }

    // The unchecked cast holds only while cueClassName() names a composite class.
    vimor::CompositeCue& composite() { return *static_cast<vimor::CompositeCue*> (cue); }
    vimor::Cue& child (int i) { return *composite().cues.get (i); }
};

TEST_F (CompositeCues, CommandsAndQueriesConcernOnlyTheActiveChildren)
{
    auto& c = composite();
    EXPECT_TRUE (c.hasActiveChild());
    EXPECT_FALSE (c.hasPlayingChild());
    EXPECT_TRUE (c.hasUnfinishedChild());

    c.playChildren();
    EXPECT_EQ (child (0).transport.getState(), State::playing);
    EXPECT_EQ (child (1).transport.getState(), State::ready);
    EXPECT_TRUE (c.hasPlayingChild());
    // The command reaches the child through its own play trigger, which has fired exactly once.
    EXPECT_EQ (child (0).transport.play.getCount(), 1u);

    c.pauseChildren();
    EXPECT_FALSE (c.hasPlayingChild());
    // Child 1 is still ready here, yet no unfinished child is reported, because the query skips
    // inactive children. Child 2 plays forward without bounds, so it finishes at its length, 10.
    c.finalizeChildren();
    EXPECT_FALSE (c.hasUnfinishedChild());
    EXPECT_EQ (child (2).transport.getPosition(), 10.0);
    c.resetChildren();
    EXPECT_EQ (child (2).transport.getState(), State::ready);
    EXPECT_EQ (child (0).transport.getPosition(), 0.0);
}

TEST_F (CompositeCues, ChildSpeedIsNotEditableAndLoopingNeedsAFiniteLength)
{
    qel::IgnoreVariableDependenciesDeclarator ignore;
    auto& p = child (0).parameters;
    EXPECT_FALSE (p.isVariableEditable (&p.speed, ignore));
    EXPECT_TRUE (cue->parameters.isVariableEditable (&cue->parameters.speed, ignore));

    EXPECT_TRUE (p.isVariableEditable (&p.looping, ignore));
    EXPECT_FALSE (cue->parameters.isVariableEditable (&cue->parameters.looping, ignore)); // length 0
    EXPECT_FALSE (p.isVariableEditable (&p.offset, ignore));
    // The offset becomes editable only once looping is on, so the same query is made before and
    // after the switch.
    p.looping.setValue (true, true);
    EXPECT_TRUE (p.isVariableEditable (&p.offset, ignore));
    EXPECT_FALSE (p.isVariableVisible (&p.automateTransport, ignore));
}

} // namespace compositeCueTest

namespace compositeCueTest
{
/** Records the kinds visited. */
struct KindRecorder : vimor::DefaultElementVisitor
{
    void visitCue (vimor::Element& cue) override
    {
        kinds.add ("cue");
        // The base visit carries the visitor on to the children. Without it only the composite
        // would be recorded; with it the list holds the composite, child 0 and child 2.
        DefaultElementVisitor::visitCue (cue);
    }
    // The expected list has no "animation" entry, so the test also fails if a cue arrives here
    // instead of in visitCue.
    void visitAnimation (vimor::Element& animation) override { kinds.add ("animation " + animation.getClassName()); }
    juce::StringArray kinds;
};

TEST_F (CompositeCues, VisitorsSeeCuesAndTheirChildrenAndCuesExposeTheirTransports)
{
    KindRecorder recorder;
    cue->accept (recorder);
    EXPECT_EQ (recorder.kinds, juce::StringArray ({ "cue", "cue", "cue" })); // the switched-off child is not visited
    EXPECT_EQ (cue->getExposedObject(), &cue->transport);
}
} // namespace compositeCueTest

namespace compositeCueTest
{
TEST_F (CompositeCues, TargetsAreTheChildrensAndDrivenAnimationsAreThoseWhoseTransportIsATarget)
{
    auto& first = static_cast<RecordingCue&> (child (0));
    auto& third = static_cast<RecordingCue&> (child (2));
    // The two cues target each other's transports, which forms the cycle used below. The speed is
    // a target too, but it is no transport and so adds no driven animation.
    first.targets = { &third.transport };
    third.targets = { &first.transport, &third.parameters.speed };

    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (composite().isTarget (&third.transport, false, ignore));
    // The flag decides whether something inside a target counts: the position lies within the
    // targeted transport, so it matches only when the flag is true.
    EXPECT_FALSE (composite().isTarget (&third.transport.position, false, ignore));
    EXPECT_TRUE (composite().isTarget (&third.transport.position, true, ignore));
    EXPECT_FALSE (composite().isTarget (&child (1), true, ignore));

    // The third drives the first, which drives the third again: the cycle ends.
    qel::ObjectSelection driven;
    third.collectDrivenAnimations (true, driven);
    ASSERT_EQ (driven.size(), 2);
    EXPECT_EQ (driven.get (0), &first);
    EXPECT_EQ (driven.get (1), &third);
}
} // namespace compositeCueTest
