// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace timelineCueTest
{
using State = vimor::AnimationState;
using Activation = qel::ActivationState;

/** A layer with an intensity. */
class FadeLayer : public vimor::Element
{
    QEL_OBJECT (FadeLayer, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&FadeLayer::intensity, "Percentage", "intensity"); }
    FadeLayer() { intensity.setParent (this); }

    qel::Percentage intensity;
};

/** A composition: layers and a main animation. */
class TestComposition : public vimor::Element
{
    QEL_OBJECT (TestComposition, vimor::Element)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestComposition::layers, "OwnedVector(Element)", "layers");
        c.variable (&TestComposition::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    }
    TestComposition()
    {
        layers.setParent (this);
        mainAnimation.setParent (this);
    }
    ~TestComposition() override
    {
        mainAnimation.set (nullptr, false);
        layers.clear (false);
    }

    FadeLayer& layer (int index) const { return *static_cast<FadeLayer*> (layers.getElement (index)); }
    vimor::TimelineCue& timeline() const { return *static_cast<vimor::TimelineCue*> (mainAnimation.get()); }

    qel::OwnedVector<vimor::Element> layers;
    vimor::MainAnimationOwnedPointer mainAnimation;
};

class TimelineTestLibrary : public qel::Library
{
public:
    TimelineTestLibrary()
    {
        qel::declareClass<FadeLayer> (*this, "FadeLayer", "Element");
        qel::declareClass<TestComposition> (*this, "TestComposition", "Element");
    }
    juce::String getName() const override { return "TimelineTests"; }
};

template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

/** Adds a block [start, end) to track. */
vimor::ElementTrackBlock& addBlock (vimor::ElementTrack& track, double start, double end)
{
    auto* block = make<vimor::ElementTrackBlock>();
    block->position.setValue (start, false);
    block->length.setValue (end - start, false);
    track.blocks.append (block, true);
    return *block;
}

/** The fixture composition, written by hand. */
const char* const fixtureText = R"('TestComposition @1
{
  layers = {=> 'FadeLayer @2 void},
  mainAnimation = => 'TimelineCue @3
  {
    transport = {length = 6.0},
    elementTracks = {{key = => @4 {"data", -> @2, ""}, value = => @5 {blocks = {=> @6 #1 {position = 1.0, length = 4.0, footage = {intensity = {fadeIn = {enabled = True}, minimum = 0.2, maximum = 0.8}}}}}}}
  }
})";

/** A composition with one layer, whose main timeline is stepped at 60 frames per second by a
    "rendering" service on the test's thread. */
class TimelineCues : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        animationTestSupport::ensureAnimationClasses();
        qel::getTopLevelLibrary().addChildLibrary (new TimelineTestLibrary());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("TimelineTests");
        animationTestSupport::removeAnimationClasses();
    }

    TimelineCues() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = make<vimor::Engine>();
        service.engineSpace.setRootObject (*engine, false);
    }

    void TearDown() override
    {
        if (composition != nullptr)
            composition->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Makes composition the space's root and binds it to the engine. */
    void install (TestComposition* made)
    {
        composition = made;
        service.dataSpace.setRootObject (*composition, false);
        composition->initializeForRendering (engine, true);
    }

    /** Replaces the composition by made (which may be null). */
    void reinstall (TestComposition* made)
    {
        composition->deinitializeForRendering();
        service.dataSpace.clear();
        composition = nullptr;
        if (made != nullptr)
            install (made);
    }

    /** The fixture built in code: a layer on [1, 5) fading in over 1 s from 0.2 to 0.8. */
    TestComposition* build()
    {
        auto* made = make<TestComposition>();
        made->layers.append (make<FadeLayer>(), false);
        auto* timeline = make<vimor::TimelineCue>();
        timeline->transport.length.setValue (6.0, false);
        made->mainAnimation.set (timeline, false);
        auto& track = timeline->getOrCreateElementTrack (made->layer (0));
        auto& intensity = addBlock (track, 1.0, 5.0).footage.intensity;
        intensity.fadeIn.enabled.setValue (true, false);
        intensity.minimum.setValue (0.2, false);
        intensity.maximum.setValue (0.8, false);
        return made;
    }

    /** The composition as saved text. */
    static juce::String save (const qel::Object& object) { return qel::toText (*qel::saveObjectToState (object, true)); }

    /** A composition loaded from text, or null. */
    TestComposition* load (const juce::String& text)
    {
        auto state = qel::State::parse (service.context, text, "fixture");
        if (state == nullptr)
            return nullptr;
        return dynamic_cast<TestComposition*> (qel::createObjectFromState (service.context, state, 0, nullptr));
    }

    /** Starts the timeline. */
    void play()
    {
        auto& t = composition->timeline().transport;
        t.reset.trig();
        t.play.trig();
    }

    /** Steps frames of 1/60 s until the transport's position reaches seconds. */
    void stepTo (double seconds)
    {
        auto& frame = engine->renderingContext.frameInformation;
        auto& timeline = composition->timeline();
        for (int guard = 0; guard < 100000 && timeline.transport.getPosition() < seconds - 1e-9 && timeline.transport.getState() == State::playing; ++guard)
        {
            frame.setFrame (frame.getNumber() + 1, 60.0);
            timeline.update (frame);
        }
        frame.setFrame (frame.getNumber() + 1, 60.0);
        timeline.update (frame); // applies at the position reached
    }

    /** Plays through the fixture and checks the layer at each probe. */
    void checkPlayback()
    {
        play();
        auto& layer = composition->layer (0);
        struct Probe
        {
            double time;
            Activation::Value activation;
            double intensity;
        };
        for (auto probe : { Probe { 0.5, Activation::inactive, 0.2 }, Probe { 1.5, Activation::active, 0.5 }, Probe { 3.0, Activation::active, 0.8 }, Probe { 5.5, Activation::inactive, 0.8 } })
        {
            stepTo (probe.time);
            EXPECT_NEAR (composition->timeline().transport.getPosition(), probe.time, 1.0 / 60.0 + 1e-9);
            EXPECT_EQ (layer.activation.getValue(), probe.activation) << probe.time;
            EXPECT_NEAR (layer.intensity.getValue(), probe.intensity, 0.011) << probe.time;
        }
        stepTo (7.0);
        auto& transport = composition->timeline().transport;
        EXPECT_EQ (transport.getState(), State::finalized);
        EXPECT_EQ (transport.getPosition(), 6.0);
    }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    TestComposition* composition = nullptr;
};

TEST_F (TimelineCues, PlayTheFixtureBlockWithItsFadeInAtSixtyFramesPerSecond)
{
    install (build());
    checkPlayback();
}

TEST_F (TimelineCues, SaveLoadSaveGivesIdenticalText)
{
    install (build());
    const auto text = save (*composition);
    reinstall (load (text));
    ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
    EXPECT_EQ (save (*composition), text);
    EXPECT_TRUE (service.reports.isEmpty()) << service.reports.joinIntoString ("\n");
    checkPlayback();
}

TEST_F (TimelineCues, TheHandWrittenFixturePlaysAndSavesAgainUnchanged)
{
    install (load (fixtureText));
    ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
    auto* track = composition->timeline().findElementTrack (&composition->layer (0));
    ASSERT_NE (track, nullptr);
    EXPECT_EQ (track->blocks.size(), 1);
    const auto text = save (*composition);
    reinstall (load (text));
    EXPECT_EQ (save (*composition), text);
    EXPECT_TRUE (service.reports.isEmpty()) << service.reports.joinIntoString ("\n");
    checkPlayback();
}

TEST_F (TimelineCues, ABoundClockDrivesTheTransport)
{
    install (build());
    auto& timeline = composition->timeline();
    vimortest::Held held (qel::classOf<animationTestSupport::TransportClock>()->createObject (nullptr));
    auto* clock = held.as<animationTestSupport::TransportClock>();
    timeline.timeCode.clock.set (clock, true);
    timeline.timeCode.enabled.setValue (true, true);
    timeline.timeCode.startTime.setValue (3600.0, true);
    EXPECT_DOUBLE_EQ (timeline.timeCode.endTime.getValue(), 3606.0);

    auto& frame = engine->renderingContext.frameInformation;
    struct Probe
    {
        double clockTime;
        bool playing;
        State::Value state;
        double position;
    };
    for (auto probe : { Probe { 3599.0, true, State::ready, 0.0 }, Probe { 3603.0, true, State::playing, 3.0 }, Probe { 3603.5, false, State::paused, 3.5 }, Probe { 3606.0, true, State::finalized, 6.0 }, Probe { 3700.0, true, State::finalized, 6.0 } })
    {
        clock->time.setValue (probe.clockTime, true);
        clock->playing.setValue (probe.playing, true);
        frame.setFrame (frame.getNumber() + 1, 60.0);
        timeline.update (frame);
        EXPECT_EQ (timeline.transport.getState(), probe.state) << probe.clockTime;
        EXPECT_DOUBLE_EQ (timeline.transport.getPosition(), probe.position) << probe.clockTime;
    }
    clock->time.setValue (3603.0, true);
    frame.setFrame (frame.getNumber() + 1, 60.0);
    timeline.update (frame);
    EXPECT_EQ (composition->layer (0).activation.getValue(), Activation::active);
    EXPECT_NEAR (composition->layer (0).intensity.getValue(), 0.8, 1e-9);

    // A muted clock is ignored: the timeline plays from its own transport.
    clock->mute.setValue (true, true);
    timeline.transport.play.trig();
    frame.setFrame (frame.getNumber() + 1, 60.0);
    timeline.update (frame);
    EXPECT_NEAR (timeline.transport.getPosition(), 3.0 + 1.0 / 60.0, 1e-9);

    qel::SuccessStatus status;
    timeline.timeCode.clock.set (nullptr, true);
    EXPECT_FALSE (timeline.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No clock device selected");
}

TEST_F (TimelineCues, AFrozenTimelineOrAnInactiveTrackAppliesNothingWhileTheTransportRuns)
{
    install (build());
    auto& timeline = composition->timeline();
    auto& layer = composition->layer (0);
    EXPECT_EQ (timeline.getFriendlyName(), "Main Timeline");
    EXPECT_TRUE (timeline.hasTracks());
    layer.intensity.setValue (1.0, true);

    timeline.frozen.setValue (true, true);
    play();
    stepTo (1.5);
    EXPECT_EQ (layer.intensity.getValue(), 1.0);
    EXPECT_GT (timeline.transport.getPosition(), 1.4);

    timeline.frozen.setValue (false, true);
    timeline.findElementTrack (&layer)->activation.setValue (Activation::inactive);
    stepTo (2.0);
    EXPECT_EQ (layer.intensity.getValue(), 1.0);

    timeline.findElementTrack (&layer)->activation.setValue (Activation::active);
    stepTo (3.0);
    EXPECT_NEAR (layer.intensity.getValue(), 0.8, 1e-9);
}

} // namespace timelineCueTest
