// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A composition's main animation with the real timeline classes: the older "timeline" entry, the
// names that reach the main cue, its transport and its time base.
#include "CompoTestSupport.h"
#include "../../File/FileTestSupport.h"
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

/** The real animation classes, then the composition's. */
void ensureClasses()
{
    animationTestSupport::ensureAnimationClasses();
    compoTestSupport::ensureCompoLibraries();
}

void removeClasses()
{
    // The composition libraries go first, the reverse of ensureClasses, so the animation classes
    // stay registered until the libraries added after them are gone.
    compoTestSupport::unloadCompoLibraries();
    animationTestSupport::removeAnimationClasses();
}

class CompoMainAnimation : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureClasses(); }
    static void TearDownTestSuite() { removeClasses(); }

    /** Loads text into compo; the reports. */
    static juce::String load (vimor::Compo& compo, const juce::String& text)
    {
        // Parsing and import share one context that writes into this string, so an empty result
        // means that neither of them reported anything.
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
        // The class is looked up by name and used at once, so ensureClasses must have run before;
        // the cast gives null if the name makes an object of another type.
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
        compo.mainAnimation.set (timeline, true);
        return timeline;
    }
};

TEST_F (CompoMainAnimation, AnOlderTimelineEntryBecomesTheMainTimelineAndOnlyAListIsTaken)
{
    {
        Held compo;
        // The entry names no class, yet a TimelineCue is made for it, and the empty reports show
        // that the older name is accepted without a message.
        EXPECT_EQ (load (*compo, "{timeline = {label = \"Show\"}}"), "");
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (compo->mainAnimation.get());
        ASSERT_NE (timeline, nullptr);
        EXPECT_EQ (timeline->label.getValue(), "Show");
        // The owner link goes to the pointer member, not to the composition itself.
        EXPECT_EQ (timeline->getParent(), &compo->mainAnimation);
    }
    {
        Held compo;
        auto* existing = giveTimeline (*compo);
        load (*compo, "{timeline = {label = \"Kept\"}}");
        EXPECT_EQ (compo->mainAnimation.get(), existing) << "an existing main animation takes the entry";
        EXPECT_EQ (existing->label.getValue(), "Kept");
    }
    // Neither a number nor a string is a list of fields, so no timeline is made and the pointer
    // stays null. The reports are not looked at here.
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
    // Without a main cue these lookups answer null instead of failing.
    EXPECT_EQ (compo->findCueTransport(), nullptr);
    EXPECT_EQ (compo->getTimeBase (nullptr), nullptr);
    EXPECT_EQ (compo->findVariable ("transport"), nullptr);
    EXPECT_EQ (compo->findVariable ("timeline"), nullptr);

    auto* timeline = giveTimeline (*compo);
    // Addresses are compared, so the result must be the timeline's own transport member and not a
    // copy of it.
    EXPECT_EQ (compo->findCueTransport(), &timeline->transport);
    EXPECT_EQ (compo->findVariable ("transport"), &timeline->transport);
    EXPECT_EQ (compo->findVariable ("timeline"), timeline);
    // These two names lead to members of the composition, not of the cue.
    EXPECT_EQ (compo->findVariable ("processor"), &compo->rasterizer);
    EXPECT_EQ (compo->findVariable ("background"), &compo->background);

    // The same call gave null before giveTimeline; now the answer comes from the transport of the
    // main cue.
    auto* timeBase = compo->getTimeBase (nullptr);
    ASSERT_NE (timeBase, nullptr);
    EXPECT_EQ (timeBase, timeline->transport.timeBase.get());
    // Durations inside the composition find it by climbing their owners.
    EXPECT_EQ (qel::findTimeBase (&compo->rasterizer), timeBase);
}

/** The composition classes with the real timeline on a running data service. */
class CompoMainAnimationOnData : public fileTestSupport::DataServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The file classes are registered ahead of the animation and composition ones;
        // TearDownTestSuite undoes only what ensureClasses did.
        fileTestSupport::ensureFileClasses();
        ensureClasses();
    }
    static void TearDownTestSuite() { removeClasses(); }
};

TEST_F (CompoMainAnimationOnData, ANewMainTimelineIsUnfrozenOnTheDataThreadOnly)
{
    const auto frozenTimeline = [] {
        auto* timeline = dynamic_cast<vimor::TimelineCue*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
        // Set before the timeline is attached, so a later false can only come from making it the
        // main animation.
        timeline->frozen.setValue (true, false);
        return timeline;
    };
    Held here;
    auto* kept = frozenTimeline();
    here->mainAnimation.set (kept, true);
    EXPECT_TRUE (kept->frozen.getValue()) << "outside the data thread nothing changes";

    // Started only now, so the first half ran on the test's own thread before this test had a data
    // service.
    start();
    // The composition is made, changed and destroyed inside the job, so its whole life is on the
    // data thread.
    onData ([&] {
        Held compo;
        auto* timeline = frozenTimeline();
        compo->mainAnimation.set (timeline, true);
        EXPECT_FALSE (timeline->frozen.getValue()) << "no baker uses a proxy";
    });
}

} // namespace compoMainAnimationTest
