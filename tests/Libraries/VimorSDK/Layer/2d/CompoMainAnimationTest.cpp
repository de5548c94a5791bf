// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A composition's main animation with the real timeline classes: the older "timeline" entry, the
// names that reach the main cue, its transport and its time base.
#include "CompoTestSupport.h"
#include "../../Tool/Animation/AnimationTestSupport.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace compoMainAnimationTest
{
using Held = elementTestSupport::Holder<vimor::Compo>;

class CompoMainAnimation : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        animationTestSupport::ensureAnimationClasses();
        compoTestSupport::ensureCompoLibraries();
    }
    static void TearDownTestSuite()
    {
        compoTestSupport::unloadCompoLibraries();
        animationTestSupport::removeAnimationClasses();
    }

    /** Loads text into compo; the reports. */
    static juce::String load (vimor::Compo& compo, const juce::String& text)
    {
        juce::String reports;
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, text, "test");
        qel::ObjectImporter importer (context, state);
        importer.importObject (compo);
        return reports;
    }

    /** A new timeline made the composition's main animation. */
    static vimor::TimelineCue* giveTimeline (vimor::Compo& compo)
    {
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
        compo.mainAnimation.set (timeline, true);
        return timeline;
    }
};

TEST_F (CompoMainAnimation, AnOlderTimelineEntryBecomesTheMainTimelineAndOnlyAListIsTaken)
{
    {
        Held compo;
        EXPECT_EQ (load (*compo, "{timeline = {label = \"Show\"}}"), "");
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (compo->mainAnimation.get());
        ASSERT_NE (timeline, nullptr);
        EXPECT_EQ (timeline->label.getValue(), "Show");
        EXPECT_EQ (timeline->getParent(), &compo->mainAnimation);
    }
    {
        Held compo;
        auto* existing = giveTimeline (*compo);
        load (*compo, "{timeline = {label = \"Kept\"}}");
        EXPECT_EQ (compo->mainAnimation.get(), existing) << "an existing main animation takes the entry";
        EXPECT_EQ (existing->label.getValue(), "Kept");
    }
    for (const char* text : { "{timeline = 3}", "{timeline = \"Show\"}" })
    {
        Held compo;
        load (*compo, text);
        EXPECT_EQ (compo->mainAnimation.get(), nullptr) << text;
    }
}

TEST_F (CompoMainAnimation, TheMainCueGivesItsTransportItsTimelineAndItsTimeBase)
{
    Held compo;
    EXPECT_EQ (compo->findCueTransport(), nullptr);
    EXPECT_EQ (compo->getTimeBase (nullptr), nullptr);
    EXPECT_EQ (compo->findVariable ("transport"), nullptr);
    EXPECT_EQ (compo->findVariable ("timeline"), nullptr);

    auto* timeline = giveTimeline (*compo);
    EXPECT_EQ (compo->findCueTransport(), &timeline->transport);
    EXPECT_EQ (compo->findVariable ("transport"), &timeline->transport);
    EXPECT_EQ (compo->findVariable ("timeline"), timeline);
    EXPECT_EQ (compo->findVariable ("processor"), &compo->rasterizer);
    EXPECT_EQ (compo->findVariable ("background"), &compo->background);

    auto* timeBase = compo->getTimeBase (nullptr);
    ASSERT_NE (timeBase, nullptr);
    EXPECT_EQ (timeBase, timeline->transport.timeBase.get());
    // Durations inside the composition find it by climbing their owners.
    EXPECT_EQ (qel::findTimeBase (&compo->rasterizer), timeBase);
}

} // namespace compoMainAnimationTest
