// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace timelineActionsTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;

// Creates an object of the class registered as className. Nothing checks that className and T
// agree: the cast is unchecked, so a wrong pair would compile and then misuse the object.
template <class T>
T* make (const char* className)
{
    return static_cast<T*> (qel::findClassByName (className)->createObject (nullptr));
}

/** A cue of length 10 with time markers. */
class TimelineActions : public CueFixture
{
protected:
    // timeline() casts the cue to MarkerCue unchecked and depends on this name.
    juce::String cueClassName() const override { return "MarkerCue"; }

    void SetUp() override
    {
        CueFixture::SetUp();
        // The log is shared by the tests through a static call, so each test has to start by
        // emptying it.
        RecordingAction::log().clear();
        setLength (10.0);
    }

    MarkerCue& timeline() { return *static_cast<MarkerCue*> (cue); }
};

TEST_F (TimelineActions, MovingTheTimelineToAMarkerSeeksAndABreakingMarkerPauses)
{
    auto& plain = timeline().add (3.0);
    auto& breaking = timeline().add (6.0, true);
    cue->transport.play.trig();
    // The trigger works like a seek: the transport keeps playing after it lands on a plain marker.
    // Only a breaking marker, triggered below, pauses it.
    plain.moveTimelineToMarker.trig();
    EXPECT_EQ (cue->transport.getPosition(), 3.0);
    EXPECT_EQ (cue->transport.getState(), State::playing);
    breaking.moveTimelineToMarker.trig();
    EXPECT_EQ (cue->transport.getPosition(), 6.0);
    EXPECT_EQ (cue->transport.getState(), State::paused);
}

TEST_F (TimelineActions, ChangingTheCueOfAGotoForgetsItsMarker)
{
    auto& target = timeline().add (4.0);
    auto* jump = make<vimor::GotoTimelineAction> ("GotoTimelineAction");
    auto* byMarker = make<vimor::MarkerTimelinePosition> ("MarkerTimelinePosition");
    byMarker->marker.set (&target, false);
    jump->position.set (byMarker, false);
    timeline().add (1.0, false, jump);
    // Shows that the marker really gives the goto its time before the cue changes; otherwise the
    // null pointer expected below could have been there from the start.
    EXPECT_EQ (byMarker->getTime (cue->transport), 4.0);

    // A marker belongs to one timeline, so choosing a cue drops the chosen marker. That happens
    // even here, where the new cue is the very one that holds it.
    jump->cue.set (cue, true);
    EXPECT_EQ (byMarker->marker.get(), nullptr);
}

TEST_F (TimelineActions, TriggerAndCueActionsDriveTheirTargets)
{
    vimortest::Made<RecordingCue> other ("RecordingCue");
    other->transport.length.setValue (5.0, true);
    // The other cue starts finalized at its end, so that playing from 0.0 afterwards can only be
    // the work of the restart action.
    other->transport.finalize.trig();

    auto* fire = make<vimor::TriggerTimelineAction> ("TriggerTimelineAction");
    fire->trigger.set (&other->transport.next, false);
    auto* restart = make<vimor::CueTimelineAction> ("CueTimelineAction");
    restart->cue.set (other.object, false);
    // The action is never set in this test: rewinding and playing is what a new cue action does by
    // default.
    EXPECT_EQ (restart->transport.get(), vimor::TransportAction::rewindAndPlay);
    timeline().add (1.0, false, fire);
    timeline().add (2.0, false, restart);

    cue->transport.position.setValue (0.5, true);
    cue->transport.play.trig();
    // The move from 0.5 to 2.5 crosses both markers in one step. The actions drive the other cue's
    // transport, and this cue's own move still ends at 2.5.
    step (2.0);
    EXPECT_EQ (other->transport.next.getCount(), 1u);
    EXPECT_EQ (other->transport.getState(), State::playing);
    EXPECT_EQ (other->transport.getPosition(), 0.0); // rewound to its window start first
    EXPECT_EQ (cue->transport.getPosition(), 2.5);
}

TEST_F (TimelineActions, FollowingAnOutsideClockPerformsActionsOnScratchTransports)
{
    auto* jump = make<vimor::GotoTimelineAction> ("GotoTimelineAction");
    static_cast<vimor::TimeTimelinePosition*> (jump->position.get())->time.setValue (9.0, true);
    timeline().add (1.0, false, RecordingAction::make());
    // This marker both breaks and jumps, the two things that would cut a normal move short or
    // divert it.
    timeline().add (2.0, true, jump);
    timeline().add (3.0, false, RecordingAction::make());
    cue->transport.position.setValue (0.5, true);

    // Goes over the range 0.5 to 3.5 without moving the cue. Because the goto acts on a scratch
    // transport, the marker at 3 still fires and the cue stays paused at 0.5.
    timeline().timeMarkers.performCrossedMarkerActions (0.5, 3.5, 1.0);
    EXPECT_EQ (RecordingAction::log(), juce::StringArray ({ "1", "3" }));
    EXPECT_EQ (cue->transport.getPosition(), 0.5);
    EXPECT_EQ (cue->transport.getState(), State::paused);
}

TEST_F (TimelineActions, PredictionsStopAtBreakingMarkersAndFollowGotosWithTheirOvershoot)
{
    auto* jump = make<vimor::GotoTimelineAction> ("GotoTimelineAction");
    static_cast<vimor::TimeTimelinePosition*> (jump->position.get())->time.setValue (7.0, true);
    timeline().add (2.0, false, jump);
    cue->transport.position.setValue (1.5, true);
    // One second from 1.5 reaches the goto at 2 after 0.5 s. The other 0.5 s is played on from its
    // target, so the prediction is 7.0 + 0.5 = 7.5.
    EXPECT_EQ (cue->lookAhead.predictPosition (1.0), 7.5);

    // The new marker comes before the goto on the way, so the prediction ends on it and never gets
    // to the jump. It also shows that a marker added after a first prediction is taken into
    // account.
    timeline().add (1.75, true);
    EXPECT_EQ (cue->lookAhead.predictPosition (1.0), 1.75);
}

TEST_F (TimelineActions, AContentActionOffersOnlyCompositionsAndScenesAsItsContent)
{
    auto* cls = qel::classOf<vimor::ContentTimelineAction>();
    const int index = cls->findVariableIndex ("content");
    // A name that isn't found gives a negative index, which must not reach getVariableSignature
    // below.
    ASSERT_GE (index, 0);
    const auto state = cls->getVariableSignature (index)->getAttributes().getState ("enabledClasses");
    ASSERT_NE (state, nullptr);
    // Spaces and line breaks are removed first, so the check depends on the listed classes and
    // their order but not on how the writer lays them out.
    EXPECT_EQ (qel::toText (*state).removeCharacters (" \n"), "{Compo,Scene}");
}

TEST_F (TimelineActions, AContentActionPresetsItsOptionsAndLeavesCustomOnesEditable)
{
    vimortest::Made<vimor::ContentTimelineAction> action ("ContentTimelineAction");
    using Activation = vimor::ActivationAction;
    using Transport = vimor::TransportAction;
    // What both options must look like after the action is chosen: whether each is enabled and
    // which value it holds.
    struct Case
    {
        vimor::ContentAction::Value action;
        bool activationOn;
        Activation::Value activation;
        bool transportOn;
        Transport::Value transport;
    };
    EXPECT_EQ (action->action.get(), vimor::ContentAction::launch);
    // The order of the rows matters, since all of them act on one object and a disabled option
    // keeps what an earlier row gave it. Pause still shows the activate of launch, and stop still
    // shows the play of the row before it. Custom changes nothing and so repeats the row of
    // unload.
    for (auto c : { Case { vimor::ContentAction::preload, true, Activation::preload, true, Transport::rewind },
                    Case { vimor::ContentAction::launch, true, Activation::activate, true, Transport::rewindAndPlay },
                    Case { vimor::ContentAction::pause, false, Activation::activate, true, Transport::pause },
                    Case { vimor::ContentAction::play, false, Activation::activate, true, Transport::play },
                    Case { vimor::ContentAction::stop, true, Activation::deactivate, false, Transport::play },
                    Case { vimor::ContentAction::unload, true, Activation::unload, false, Transport::play },
                    Case { vimor::ContentAction::custom, true, Activation::unload, false, Transport::play } })
    {
        action->action.setValue (c.action);
        EXPECT_EQ (action->activation.isEnabled(), c.activationOn) << c.action;
        EXPECT_EQ (action->activation->get(), c.activation) << c.action; // a disabled option keeps its value
        EXPECT_EQ (action->transport.isEnabled(), c.transportOn) << c.action;
        EXPECT_EQ (action->transport->get(), c.transport) << c.action;
    }
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // The loop ended on custom, which leaves the transport option open to the user even though it
    // is switched off at that moment. Stop, like the other presets, would set the options itself,
    // so both are locked below.
    EXPECT_TRUE (action->isVariableEditable (&action->transport, ignore));
    action->action.setValue (vimor::ContentAction::stop);
    EXPECT_FALSE (action->isVariableEditable (&action->transport, ignore));
    EXPECT_FALSE (action->isVariableEditable (&action->activation, ignore));
}

TEST_F (TimelineActions, AContentActionSwitchesItsContentAndDrivesItsMainTimeline)
{
    auto* content = make<MainAnimationElement> ("MainAnimationElement");
    auto* show = RecordingCue::make();
    show->transport.length.setValue (5.0, true);
    content->mainAnimation.set (show, false);
    qel::ObjectSpace contentSpace;
    contentSpace.setRootObject (*content, false); // a space's root can be switched off
    content->initializeForRendering (engine, false);
    // Starts the content's timeline away from 0, so that the 0.0 expected at the end proves that
    // launching rewound it.
    show->transport.position.setValue (2.0, true);

    auto* stop = make<vimor::ContentTimelineAction> ("ContentTimelineAction");
    stop->content.set (content, false);
    stop->action.setValue (vimor::ContentAction::stop);
    // No action is set because launch is the default of a content action.
    auto* launch = make<vimor::ContentTimelineAction> ("ContentTimelineAction");
    launch->content.set (content, false);
    timeline().add (1.0, false, stop);
    timeline().add (2.0, false, launch);

    cue->transport.position.setValue (0.5, true);
    cue->transport.play.trig();
    // Each step crosses one marker: 0.5 to 1.5 passes the stop at 1, and 1.5 to 2.5 passes the
    // launch at 2. The content can therefore be checked between the two.
    step (1.0);
    EXPECT_FALSE (content->isActive());
    step (1.0);
    EXPECT_TRUE (content->isActive());
    EXPECT_EQ (show->transport.getState(), State::playing);
    EXPECT_EQ (show->transport.getPosition(), 0.0);
    // Undoes the setup in reverse: the content leaves rendering before the space that holds it is
    // cleared.
    content->deinitializeForRendering();
    contentSpace.clear();
}
} // namespace timelineActionsTest

namespace timelineActionsTest
{
// One end action and the state the content must be left in. The rows below go one step further
// each time: finalize only, then also deactivate, then also unload.
struct Ending
{
    vimor::EndAction::Value action;
    bool active, loaded;
};

TEST_F (TimelineActions, AnEndActionFinalizesAndSwitchesTheContentOffAsFarAsItSays)
{
    const Ending endings[] = {
        { vimor::EndAction::finalize, true, true },
        { vimor::EndAction::finalizeAndDeactivate, false, true },
        { vimor::EndAction::finalizeDeactivateAndUnload, false, false },
    };
    for (const auto& ending : endings)
    {
        SCOPED_TRACE ((int) ending.action);
        // Each round makes a new element, because the round before may have left its own inactive
        // or unloaded.
        auto* show = make<ShowElement> ("ShowElement");
        service.dataSpace.setRootObject (*show, false);
        show->initializeForRendering (engine, true);
        auto& timeline = *show->timeline.get();
        timeline.transport.length.setValue (10.0, true);
        auto* end = make<vimor::EndTimelineAction> ("EndTimelineAction");
        end->action.setValue (ending.action);
        timeline.add (3.0, false, end);
        timeline.transport.position.setValue (2.5, true);
        timeline.transport.play.trig();

        auto& frame = engine->renderingContext.frameInformation;
        // A rate of 1.0 makes the frame one second long, so a single update goes from 2.5 to 3.5
        // and crosses the end action at 3.
        frame.setFrame (frame.getNumber() + 1, 1.0);
        show->update (frame);

        EXPECT_EQ (timeline.transport.getState(), State::finalized);
        EXPECT_EQ (show->isActive(), ending.active);
        EXPECT_EQ (show->isPreloaded(), ending.loaded);
        // Has to come before the next round puts another root into the data space.
        show->deinitializeForRendering();
    }
}
} // namespace timelineActionsTest
