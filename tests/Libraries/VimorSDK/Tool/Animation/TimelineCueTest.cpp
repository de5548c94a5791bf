// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "Libraries/VimorSDK/Function/BufferScalarFunction.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/Animation/FootageCue.h"
#include "Libraries/VimorSDK/Tool/Animation/TimelineCue.h"

namespace timelineCueTest
{
using State = vimor::AnimationState;
using Activation = qel::ActivationState;

/** A layer with an intensity and a scale. */
class FadeLayer : public vimor::Element
{
    QEL_OBJECT (FadeLayer, vimor::Element)

public:
    // The last argument is the name of the variable in saved text. The hand-written fixture
    // addresses the scale of the layer as "scale", so renaming it here would break that text.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&FadeLayer::intensity, "Percentage", "intensity");
        c.variable (&FadeLayer::scale, "Real", "scale");
    }
    // The tests hand the timeline a bare variable such as layer.scale, while the saved key names
    // the layer and the variable. The parent set here is what leads from one to the other.
    FadeLayer()
    {
        intensity.setParent (this);
        scale.setParent (this);
    }

    qel::Percentage intensity;
    qel::Real scale;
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
    // The timeline goes first, while the layers its tracks point to still exist. Both are emptied
    // in the body, before the destruction of the members begins.
    ~TestComposition() override
    {
        mainAnimation.set (nullptr, false);
        layers.clear (false);
    }

    // Valid only for an index in range and a layer that is a FadeLayer, since the cast is
    // unchecked. The same holds for timeline(), which needs a main animation that is set and is a
    // TimelineCue.
    FadeLayer& layer (int index) const { return *static_cast<FadeLayer*> (layers.getElement (index)); }
    vimor::TimelineCue& timeline() const { return *static_cast<vimor::TimelineCue*> (mainAnimation.get()); }

    qel::OwnedVector<vimor::Element> layers;
    vimor::MainAnimationOwnedPointer mainAnimation;
};

/** An annotated element with a main timeline and elements inside. */
class TestShow : public vimor::AnnotatedElement
{
    QEL_OBJECT (TestShow, vimor::AnnotatedElement)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestShow::inner, "OwnedVector(Element)", "inner");
        c.variable (&TestShow::mainAnimation, "MainAnimationOwnedPointer", "mainAnimation");
    }
    TestShow()
    {
        inner.setParent (this);
        mainAnimation.setParent (this);
    }
    // Same order as in TestComposition: the main timeline goes before the elements inside, which
    // may bring timelines of their own.
    ~TestShow() override
    {
        mainAnimation.set (nullptr, false);
        inner.clear (false);
    }

    qel::OwnedVector<vimor::Element> inner;
    vimor::MainAnimationOwnedPointer mainAnimation;
};

class TimelineTestLibrary : public qel::Library
{
public:
    // The class names are the ones written after the quote mark in saved text, such as 'FadeLayer,
    // and the third argument names the base class. Loading a composition works only while this
    // library is registered.
    TimelineTestLibrary()
    {
        qel::declareClass<FadeLayer> (*this, "FadeLayer", "Element");
        qel::declareClass<TestComposition> (*this, "TestComposition", "Element");
        qel::declareClass<TestShow> (*this, "TestShow", "AnnotatedElement");
    }
    // TearDownTestSuite removes the library by this name, so the two strings must stay equal.
    juce::String getName() const override { return "TimelineTests"; }
};

// Takes the class from T itself, so the unchecked cast can't disagree with it.
template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

/** Adds a block [start, end) to track. */
vimor::ElementTrackBlock& addBlock (vimor::ElementTrack& track, double start, double end)
{
    // Position and length are filled in before the block joins the track. The end is turned into a
    // length: [1, 5) gives position 1.0 and length 4.0. The track keeps the block, and the
    // reference returned lives as long as it does.
    auto* block = make<vimor::ElementTrackBlock>();
    block->position.setValue (start, false);
    block->length.setValue (end - start, false);
    track.blocks.append (block, true);
    return *block;
}

/** The fixture composition, written by hand: the layer on [1, 5) fading in, its scale on a
    keyframe curve. */
const char* const fixtureText = R"('TestComposition @1
{
  layers = {=> 'FadeLayer @2 void},
  mainAnimation = => 'TimelineCue @3
  {
    transport = {length = 6.0},
    elementTracks = {{key = => @4 {"data", -> @2, ""}, value = => @5 {blocks = {=> @6 #1 {position = 1.0, length = 4.0, footage = {intensity = {fadeIn = {enabled = True}, minimum = 0.2, maximum = 0.8}}}}}}},
    parameterTracks = {{key = => 'WeakPointer(Object) @7 {"data", -> @2, "scale"}, value = => 'ParameterTrack({input = Seconds, output = Real}) @8
    {
      function = => 'KeyframeFunction({input = Seconds, output = Real}) @9
      {
        keyframes = {=> @10 {inputInterpolator = => 'LinearKeyframeInterpolator void, outputInterpolator = => 'LinearKeyframeInterpolator void},
                     => @11 {position = 6.0, key = 3.0, inputInterpolator = => 'LinearKeyframeInterpolator void, outputInterpolator = => 'LinearKeyframeInterpolator void}}
      }
    }}}
  }
})";

/** A composition with one layer, whose main timeline is stepped at 60 frames per second by a
    "rendering" service on the test's thread. */
class TimelineCues : public testing::Test
{
protected:
    // Runs once for each suite, and TimelineMerges inherits it, so the registration happens again
    // there. That is why TearDownTestSuite has to remove the library and the animation classes,
    // which it does in the reverse order.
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
        // The test's own thread plays the part of the service's thread, as the frames are stepped
        // directly from the test.
        service.recordThreadId();
        engine = make<vimor::Engine>();
        service.engineSpace.setRootObject (*engine, false);
    }

    void TearDown() override
    {
        // The composition may be null here, as some tests never install one and a failed load
        // leaves none. It leaves rendering first, then its space is cleared, and the space of the
        // engine it was bound to goes last.
        if (composition != nullptr)
            composition->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Makes composition the space's root and binds it to the engine. */
    void install (TestComposition* made)
    {
        // The composition becomes the root of the space before it is initialized for rendering, so
        // its tracks are bound when it is already in place. TearDown and reinstall() rely on the
        // pointer kept here.
        composition = made;
        service.dataSpace.setRootObject (*composition, false);
        composition->initializeForRendering (engine, true);
    }

    /** Replaces the composition by made (which may be null). */
    void reinstall (TestComposition* made)
    {
        composition->deinitializeForRendering();
        service.dataSpace.clear();
        // Cleared because the object went with the space. If made is null, as after a failed load,
        // the pointer stays null: tests can assert on it and print the reports, and TearDown skips
        // it.
        composition = nullptr;
        if (made != nullptr)
            install (made);
    }

    /** The fixture built in code: a layer on [1, 5) fading in over 1 s from 0.2 to 0.8. */
    TestComposition* build()
    {
        // The result isn't installed yet, so that a test can also nest it in another element. The
        // layer must be appended before the tracks are made, since they are looked up by the layer
        // and its variables.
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
        // The scale follows a keyframe curve from 0 at 0 s to 3 at 6 s.
        auto* curve = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Seconds,output=Real})")->createObject (nullptr));
        // The two keys make a line of slope 3 / 6, so the scale is half the position at any time.
        // checkPlayback() relies on this.
        curve->createKeyframeAt (0.0, qel::Real (0.0), false, true);
        curve->createKeyframeAt (6.0, qel::Real (3.0), false, true);
        timeline->getOrCreateParameterTrack (made->layer (0).scale, curve);
        return made;
    }

    /** The composition as saved text. */
    static juce::String save (const qel::Object& object) { return qel::toText (*qel::saveObjectToState (object, true)); }

    /** A composition loaded from text, or null. */
    TestComposition* load (const juce::String& text)
    {
        // Ends with null on text that can't be parsed, on an object that can't be created and on
        // one of another class. Messages go to the service's context, which is why the tests print
        // service.reports when an assertion on the result fails.
        auto state = qel::State::parse (service.context, text, "fixture");
        if (state == nullptr)
            return nullptr;
        return dynamic_cast<TestComposition*> (qel::createObjectFromState (service.context, state, 0, nullptr));
    }

    /** A clock device of the engine, configured under name. */
    animationTestSupport::TransportClock* addClock (const juce::String& name)
    {
        // The name the user picks and the device meet through the identifier: the configuration
        // carries the name, and the configuration and the clock each get their own identifier
        // object with equal contents. A binding stores only the name.
        auto* configuration = make<vimor::ClockInputConfiguration>();
        configuration->setName (name);
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Timeline Test", name), false);
        engine->configuration.clockInputs.append (configuration, true);
        auto* clock = make<animationTestSupport::TransportClock>();
        clock->identifier.set (new vimor::StringDeviceIdentifier ("Timeline Test", name), false);
        engine->devices.append (clock, true);
        return clock;
    }

    /** Starts the timeline. */
    void play()
    {
        auto& t = composition->timeline().transport;
        // The reset lets a timeline that has already been played or finalized start over from the
        // beginning.
        t.reset.trig();
        t.play.trig();
    }

    /** Steps frames of 1/60 s until the transport's position reaches seconds. */
    void stepTo (double seconds)
    {
        auto& frame = engine->renderingContext.frameInformation;
        auto& timeline = composition->timeline();
        // Stops at the position asked for, or earlier when the transport no longer plays, as at
        // its end. The 1e-9 keeps a sum of sixtieths that falls a hair short from costing one
        // frame more, and the guard ends the loop if the position never advances.
        for (int guard = 0; guard < 100000 && timeline.transport.getPosition() < seconds - 1e-9 && timeline.transport.getState() == State::playing; ++guard)
        {
            frame.setFrame (frame.getNumber() + 1, 60.0);
            timeline.update (frame);
        }
        // An update applies the position the frame started from, so the position reached by the
        // loop is only applied by one more frame. While playing, this leaves the transport up to a
        // frame past the time asked for.
        frame.setFrame (frame.getNumber() + 1, 60.0);
        timeline.update (frame); // applies at the position reached
    }

    /** Plays through the fixture and checks the layer at each probe. */
    void checkPlayback()
    {
        play();
        auto& layer = composition->layer (0);
        auto& timeline = composition->timeline();
        struct Probe
        {
            double time;
            Activation::Value activation;
            double intensity;
        };
        // One probe before the block, one halfway through the fade, one after it and one past the
        // block. At 1.5 s half of the fade from 1 to 2 s is done: 0.2 + 0.5 * 0.6 = 0.5. After the
        // block the layer is inactive but keeps its last intensity, 0.8.
        for (auto probe : { Probe { 0.5, Activation::inactive, 0.2 }, Probe { 1.5, Activation::active, 0.5 }, Probe { 3.0, Activation::active, 0.8 }, Probe { 5.5, Activation::inactive, 0.8 } })
        {
            stepTo (probe.time);
            EXPECT_NEAR (composition->timeline().transport.getPosition(), probe.time, 1.0 / 60.0 + 1e-9);
            EXPECT_EQ (layer.activation.getValue(), probe.activation) << probe.time;
            // In one frame the fade moves by 0.6 / 60 = 0.01, so the tolerance allows for one
            // frame and a little rounding.
            EXPECT_NEAR (layer.intensity.getValue(), probe.intensity, 0.011) << probe.time;
            // Tracks apply the position the frame started from.
            EXPECT_NEAR (layer.scale.getValue(), timeline.transport.getPosition() / 2.0, 0.5 / 60.0 + 1e-9) << probe.time;
        }
        // The timeline ends at 6 s, so this loop stops because the transport is finalized and not
        // because 7 s is reached. The last frame must then apply the end itself, where the scale
        // is exactly 3.
        stepTo (7.0);
        auto& transport = composition->timeline().transport;
        EXPECT_EQ (transport.getState(), State::finalized);
        EXPECT_EQ (transport.getPosition(), 6.0);
        EXPECT_EQ (layer.scale.getValue(), 3.0);
    }

    // Declared before program, which receives its address: members are built in the order of
    // declaration and destroyed in reverse.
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
    // Saved before anything is played, because playback writes into the layer's values and would
    // change the text.
    const auto text = save (*composition);
    reinstall (load (text));
    ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
    EXPECT_EQ (save (*composition), text);
    EXPECT_TRUE (service.reports.isEmpty()) << service.reports.joinIntoString ("\n");
    // Equal text alone could hide links that no longer work, so the loaded copy also has to play.
    checkPlayback();
}

TEST_F (TimelineCues, TheHandWrittenFixturePlaysAndSavesAgainUnchanged)
{
    install (load (fixtureText));
    ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
    // Looking the tracks up by the loaded layer and its scale proves that the references to @2 in
    // the text were resolved to these very objects.
    auto* track = composition->timeline().findElementTrack (&composition->layer (0));
    ASSERT_NE (track, nullptr);
    EXPECT_EQ (track->blocks.size(), 1);
    ASSERT_NE (composition->timeline().findParameterTrack (&composition->layer (0).scale), nullptr);
    // The text compared is the one saved after the load, not the hand-written one, whose layout
    // and omitted defaults the writer need not reproduce.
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
    auto* clock = addClock ("Show Clock");
    timeline.timeCode.clock.deviceName.setValue ("Show Clock", true);
    EXPECT_EQ (timeline.timeCode.clock.getDevice(), clock);
    timeline.timeCode.enabled.setValue (true, true);
    timeline.timeCode.startTime.setValue (3600.0, true);
    // The end follows from the start and the timeline's length: 3600 + 6 = 3606.
    EXPECT_DOUBLE_EQ (timeline.timeCode.endTime.getValue(), 3606.0);

    auto& frame = engine->renderingContext.frameInformation;
    struct Probe
    {
        double clockTime;
        bool playing;
        State::Value state;
        double position;
    };
    // The position is the clock time less the start time, kept within the timeline. 3599 lies
    // before the start and gives ready at 0, 3603.5 on a stopped clock gives paused at 3.5, and
    // 3606 and 3700 both give finalized at 6.
    for (auto probe : { Probe { 3599.0, true, State::ready, 0.0 }, Probe { 3603.0, true, State::playing, 3.0 }, Probe { 3603.5, false, State::paused, 3.5 }, Probe { 3606.0, true, State::finalized, 6.0 }, Probe { 3700.0, true, State::finalized, 6.0 } })
    {
        clock->time.setValue (probe.clockTime, true);
        clock->playing.setValue (probe.playing, true);
        frame.setFrame (frame.getNumber() + 1, 60.0);
        timeline.update (frame);
        EXPECT_EQ (timeline.transport.getState(), probe.state) << probe.clockTime;
        EXPECT_DOUBLE_EQ (timeline.transport.getPosition(), probe.position) << probe.clockTime;
    }
    // Going back from 3700 shows that a finalized timeline still follows its clock. The position
    // is 3.0, well after the fade, so the layer is active at full intensity.
    clock->time.setValue (3603.0, true);
    frame.setFrame (frame.getNumber() + 1, 60.0);
    timeline.update (frame);
    EXPECT_EQ (composition->layer (0).activation.getValue(), Activation::active);
    EXPECT_NEAR (composition->layer (0).intensity.getValue(), 0.8, 1e-9);

    // A muted clock is ignored: the timeline plays from its own transport.
    clock->mute.setValue (true, true);
    // The clock left the position at 3.0, so one frame of the timeline's own playback gives 3.0 +
    // 1/60. If the clock still counted, the position would stay at 3.0.
    timeline.transport.play.trig();
    frame.setFrame (frame.getNumber() + 1, 60.0);
    timeline.update (frame);
    EXPECT_NEAR (timeline.transport.getPosition(), 3.0 + 1.0 / 60.0, 1e-9);

    qel::SuccessStatus status;
    EXPECT_TRUE (timeline.checkValidity (status));
    // A name without a device and no name at all are both invalid, but each has its own message.
    timeline.timeCode.clock.deviceName.setValue ("Gone", true);
    EXPECT_FALSE (timeline.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "Could not find device Gone");
    timeline.timeCode.clock.clearSelection();
    EXPECT_FALSE (timeline.checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected " + qel::classOf<vimor::ClockDevice>()->getFriendlyName());
}

TEST_F (TimelineCues, TheClockIsSavedAsASelectorAndAnOlderDevicePointerStillLoads)
{
    addClock ("Show Clock");
    install (build());
    auto& binding = composition->timeline().timeCode;
    binding.enabled.setValue (true, true);
    binding.clock.deviceName.setValue ("Show Clock", true);
    const auto text = save (*composition);
    EXPECT_TRUE (text.contains ("Show Clock")) << text;
    // Kept for the last part of the test, because reinstall() below destroys the binding it was
    // saved from.
    auto state = qel::saveObjectToState (binding, true);
    reinstall (load (text));
    ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
    EXPECT_EQ (composition->timeline().timeCode.clock.deviceName.getValue(), "Show Clock");
    EXPECT_EQ (save (*composition), text);

    // Older documents held a pointer to the device: one that is not found selects nothing.
    for (const char* older : { "void", "{\"engine\", -> @9, \"\"}" })
    {
        SCOPED_TRACE (older);
        auto oldText = juce::String (fixtureText).replace ("transport = {length = 6.0},", "transport = {length = 6.0}, timeCode = {enabled = True, clock = " + juce::String (older) + ", startTime = 10.0},");
        reinstall (load (oldText));
        ASSERT_NE (composition, nullptr) << service.reports.joinIntoString ("\n");
        EXPECT_TRUE (service.reported ("Error: ").isEmpty()) << service.reports.joinIntoString ("\n");
        auto& loaded = composition->timeline().timeCode;
        EXPECT_TRUE (loaded.enabled.getValue());
        EXPECT_EQ (loaded.startTime.getValue(), 10.0);
        EXPECT_TRUE (loaded.clock.deviceName.getValue().isEmpty());
    }

    // A pointer that finds the device selects it.
    auto* device = engine->devices.get (0);
    auto older = std::make_shared<qel::State>();
    older->setNativePointer (device);
    ASSERT_GE (state->getVariableIndex ("clock"), 0);
    // Swaps the saved selector for a pointer that is already resolved, which stands in the state
    // where an older document had its own. Loading must turn it into the name of the device's
    // configuration.
    state->setVariableValue (state->getVariableIndex ("clock"), older);
    vimortest::Made<vimor::TimelineClockBinding> fresh ("TimelineClockBinding");
    ASSERT_TRUE (qel::loadObjectFromState (*fresh, service.context, state, 0));
    EXPECT_EQ (fresh->clock.deviceName.getValue(), "Show Clock");
}

TEST_F (TimelineCues, AFrozenTimelineOrAnInactiveTrackAppliesNothingWhileTheTransportRuns)
{
    install (build());
    auto& timeline = composition->timeline();
    auto& layer = composition->layer (0);
    EXPECT_EQ (timeline.getFriendlyName(), "Main Timeline");
    EXPECT_TRUE (timeline.hasTracks());
    // Neither end of the fade, 0.2 or 0.8, equals 1.0, so the smallest write by the track would
    // show.
    layer.intensity.setValue (1.0, true);

    timeline.frozen.setValue (true, true);
    play();
    stepTo (1.5);
    EXPECT_EQ (layer.intensity.getValue(), 1.0);
    EXPECT_GT (timeline.transport.getPosition(), 1.4);

    timeline.frozen.setValue (false, true);
    // Now only the track is off while the timeline applies again, so the untouched 1.0 is due to
    // the track's own activation.
    timeline.findElementTrack (&layer)->activation.setValue (Activation::inactive);
    stepTo (2.0);
    EXPECT_EQ (layer.intensity.getValue(), 1.0);

    timeline.findElementTrack (&layer)->activation.setValue (Activation::active);
    // The layer gets its 0.8 without a restart: the track takes up at the position the transport
    // has reached.
    stepTo (3.0);
    EXPECT_NEAR (layer.intensity.getValue(), 0.8, 1e-9);
}

TEST_F (TimelineCues, RecordingWritesTheParameterIntoTheCustomCurveWhilePlaying)
{
    install (build());
    auto& timeline = composition->timeline();
    auto& layer = composition->layer (0);
    auto* curve = static_cast<vimor::OwnedBufferScalarFunction*> (qel::findClassByName ("OwnedBufferScalarFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    curve->setSpan (0.0, 6.0);
    // With a span of 6 s, sample i stands for the second from i to i + 1.
    curve->values.resize (6, false); // one sample per second
    ASSERT_NE (timeline.getOrCreateParameterTrack (layer.intensity, curve), nullptr);
    // Copies the six values at each call, so the checks see the curve as it is at that moment. The
    // curve must outlive the lambda's use, since only the pointer is captured.
    auto samples = [curve] { return std::vector<float> (curve->values.getElements(), curve->values.getElements() + 6); };

    timeline.recordCustomFunctions.setValue (true, true);
    layer.intensity.setValue (0.75, true);
    play();
    stepTo (2.5);
    // Playing to 2.5 s touches the seconds 0, 1 and 2 and leaves the other samples at zero. 0.75
    // is exact as a float, so equality is a fair test.
    EXPECT_EQ (samples(), (std::vector<float> { 0.75f, 0.75f, 0.75f, 0.0f, 0.0f, 0.0f }));
    EXPECT_EQ (layer.intensity.getValue(), 0.75); // recorded, not played

    // Outside playing, and without recording, the curve plays into the parameter.
    timeline.transport.pause.trig();
    // Recording wrote the raw samples, so the smoothing is recomputed before the curve is asked
    // for the value to expect.
    curve->updateSmoothing();
    double expected = 0.0;
    ASSERT_TRUE (curve->evaluateScalar (5.5, expected));
    timeline.applyAtPosition (State::paused, 5.5, 0);
    EXPECT_NEAR (layer.intensity.getValue(), expected, 1e-6);
    // Makes sure that the expected value is far from the 0.75 set before. Otherwise the check
    // above would pass even if nothing had been applied.
    EXPECT_LT (expected, 0.5);
    // Recording is still switched on here, but a paused transport only plays the curve, so the
    // sample under 5.5 s stays zero.
    EXPECT_EQ (samples()[5], 0.0f);
}

TEST_F (TimelineCues, ElementTracksFindTheParameterTracksOfTheirIntensityAndTransport)
{
    install (build());
    auto& timeline = composition->timeline();
    auto& layer = composition->layer (0);
    auto* layerTrack = timeline.findElementTrack (&layer);
    // The links to the custom tracks are found by refreshTarget() and then kept, so each change to
    // the parameter tracks below is followed by a refresh before they are read.
    layerTrack->refreshTarget();
    EXPECT_EQ (layerTrack->customIntensityTrack.get(), nullptr);
    EXPECT_EQ (layerTrack->customPositionTrack.get(), nullptr);

    auto* intensityTrack = timeline.getOrCreateParameterTrack (layer.intensity, nullptr);
    vimortest::Made<animationTestSupport::RecordingCue> content ("RecordingCue");
    auto& contentTrack = timeline.getOrCreateElementTrack (*content);
    // For a cue it is the position of its transport that a custom track can drive. The layer has
    // no transport, so its position link stays empty.
    auto* positionTrack = timeline.getOrCreateParameterTrack (content->transport.position, nullptr);
    layerTrack->refreshTarget();
    contentTrack.refreshTarget();
    EXPECT_EQ (layerTrack->customIntensityTrack.get(), intensityTrack);
    EXPECT_EQ (layerTrack->customPositionTrack.get(), nullptr); // the layer plays no content
    EXPECT_EQ (contentTrack.customPositionTrack.get(), positionTrack);

    // Dropping a parameter track marks the element tracks stale; the next refresh forgets it.
    timeline.parameterTracks.remove (qel::WeakPointer<qel::Object> (&layer.intensity), true);
    layerTrack->refreshTarget();
    EXPECT_EQ (layerTrack->customIntensityTrack.get(), nullptr);
}

TEST_F (TimelineCues, FreezingUnloadsTheTracksAndThawingLoadsThemAgain)
{
    install (build());
    auto& timeline = composition->timeline();
    auto* track = timeline.findElementTrack (&composition->layer (0));
    ASSERT_TRUE (track->isPreloaded());
    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (timeline.isVariableEditable (&timeline.elementTracks, ignore));

    timeline.frozen.setValue (true, true);
    EXPECT_FALSE (track->isPreloaded());
    // Freezing doesn't switch the tracks off for good: they keep the request to be active, which
    // thawing then fulfils. The user can't edit the track list in the meantime.
    EXPECT_EQ (track->editable.getValue(), Activation::activationRequested);
    EXPECT_FALSE (timeline.isVariableEditable (&timeline.elementTracks, ignore));

    timeline.frozen.setValue (false, true);
    EXPECT_TRUE (track->isPreloaded());
    EXPECT_EQ (track->editable.getValue(), Activation::active);
}

TEST_F (TimelineCues, OnlyOneNestedMainTimelineFollowsAClock)
{
    vimortest::Made<TestShow> show ("TestShow");
    auto* outer = make<vimor::TimelineCue>();
    show->mainAnimation.set (outer, false);
    // This composition is nested and never installed, so the fixture's own pointer stays null and
    // TearDown leaves it alone.
    auto* inner = build();
    show->inner.append (inner, false);
    auto& nested = inner->timeline();
    qel::IgnoreVariableDependenciesDeclarator ignore;
    // While the outer timeline has no clock enabled, the nested one may still choose its own.
    // Enabling the outer one below locks it, and the outer one stays editable so that the choice
    // can be undone.
    EXPECT_TRUE (nested.isVariableEditable (&nested.timeCode, ignore));
    EXPECT_TRUE (nested.isVariableVisible (&nested.timeCode, ignore));
    vimortest::Made<vimor::TimelineCue> loose ("TimelineCue");
    EXPECT_FALSE (loose->isVariableVisible (&loose->timeCode, ignore)); // only main timelines have one

    outer->timeCode.enabled.setValue (true, true);
    EXPECT_FALSE (nested.isVariableEditable (&nested.timeCode, ignore));
    EXPECT_TRUE (outer->isVariableEditable (&outer->timeCode, ignore));

    outer->timeCode.startTime.setValue (20.0, true);
    // The outer timeline has the default length of 60 s, so a start at 20 gives an end at 80.
    EXPECT_EQ (outer->timeCode.endTime.getValue(), 80.0);
}

TEST_F (TimelineCues, ANegativeLengthFailsTheLoadWithTheTimelinesName)
{
    // Zero is the limit that is still valid: only a length below it fails the load.
    for (const auto& [length, valid] : { std::pair { "-30.0", false }, std::pair { "0.0", true }, std::pair { "30.0", true } })
    {
        juce::String reports;
        // Messages are collected in reports, which lets the test compare the whole text, including
        // the absence of any message for a valid length.
        qel::ToStringExecutionContext context (&reports);
        auto state = qel::State::parse (context, juce::String ("{transport = {length = ") + length + "}}", "fixture");
        ASSERT_NE (state, nullptr);
        auto* timeline = make<vimor::TimelineCue>();
        EXPECT_EQ (qel::loadObjectFromState (*timeline, context, state, 0), valid) << length;
        if (valid)
            EXPECT_EQ (reports, "") << length;
        else
            EXPECT_EQ (reports, "Error: Invalid timeline length " + juce::String (-30.0) + " in " + timeline->getFriendlyName() + "\n");
    }
}

TEST_F (TimelineCues, LoadingDropsThePurgesTheTrackMapsHadPending)
{
    install (build());
    auto& timeline = composition->timeline();
    // Saved while there is one track of each kind, so after the load exactly these two must be
    // left.
    const auto state = qel::saveObjectToState (timeline, true);

    // A second layer with both kinds of track goes: both maps wait to purge.
    auto* gone = make<FadeLayer>();
    composition->layers.append (gone, true);
    timeline.getOrCreateElementTrack (*gone);
    ASSERT_NE (timeline.getOrCreateParameterTrack (gone->intensity, nullptr), nullptr);
    // The tracks are keyed by weak pointers to the layer and its intensity. Removing the layer
    // leaves both keys without an object, and the maps only note that they have to purge.
    composition->layers.removeAt (1, true);
    ASSERT_TRUE (timeline.elementTracks.hasPendingPurge());
    ASSERT_TRUE (timeline.parameterTracks.hasPendingPurge());

    ASSERT_TRUE (qel::loadObjectFromState (timeline, service.context, state, 0));
    // The load replaces the contents the purge was meant for, so nothing may be left pending
    // against the new tracks.
    EXPECT_FALSE (timeline.elementTracks.hasPendingPurge());
    EXPECT_FALSE (timeline.parameterTracks.hasPendingPurge());
    EXPECT_EQ (timeline.elementTracks.size(), 1);
    EXPECT_NE (timeline.findElementTrack (&composition->layer (0)), nullptr);
    EXPECT_EQ (timeline.parameterTracks.size(), 1);
    EXPECT_NE (timeline.findParameterTrack (&composition->layer (0).scale), nullptr);
    checkPlayback();
}

//==============================================================================
/** A context whose user gives one answer to every question; it keeps the questions and errors. */
class AnsweringContext : public qel::ExecutionContext
{
public:
    explicit AnsweringContext (bool firstAnswer) : firstAnswer (firstAnswer) {}
    // Returns true for the first choice and false for the second. Canceled is set to false so that
    // the caller takes this as an answer. The question is kept with both choices, as in "...
    // [Yes/No]", and the third choice is left out.
    bool ask (const juce::String& question, bool& canceled, const juce::String& first, const juce::String& second, const juce::String&) override
    {
        questions.add (question + " [" + first + "/" + second + "]");
        canceled = false;
        return firstAnswer;
    }
    void error (const juce::String& text) override { errors.add (text); }

    bool firstAnswer;
    juce::StringArray questions, errors;
};

class TimelineMerges : public TimelineCues
{
protected:
    // Target is the main timeline of the installed composition, and source is a loose timeline
    // with blocks at [1, 3) and [3, 6) on the same layer and one marker. No element owns the
    // source, so held keeps it alive for the test.
    void SetUp() override
    {
        TimelineCues::SetUp();
        install (build());
        source = make<vimor::TimelineCue>();
        held = std::make_unique<vimortest::Held> (source);
        auto& track = source->getOrCreateElementTrack (composition->layer (0));
        addBlock (track, 1.0, 3.0);
        addBlock (track, 3.0, 6.0);
        source->timeMarkers.append (make<vimor::TimeMarker>(), true);
    }

    void TearDown() override
    {
        // The source goes first, because its tracks point to the layer of the composition that the
        // base class tears down.
        held.reset();
        TimelineCues::TearDown();
    }

    /** The start of each block of the target's track of the layer. */
    std::vector<double> targetBlockStarts() const
    {
        // Lists the blocks in the order they have in the track, which isn't sorted: a block
        // appended later comes last even if it starts earlier.
        std::vector<double> starts;
        auto* track = composition->timeline().findElementTrack (&composition->layer (0));
        for (int i = 0; i < track->blocks.size(); ++i)
            starts.push_back (track->getBlock (i)->position.getValue());
        return starts;
    }

    vimor::TimelineCue* source = nullptr;
    std::unique_ptr<vimortest::Held> held;
};

TEST_F (TimelineMerges, ACueConvertsIntoATimelineOfItsLength)
{
    vimortest::Made<vimor::TimelineCue> timeline ("TimelineCue");
    EXPECT_EQ (timeline->transport.getLength(), 60.0);
    vimortest::Made<animationTestSupport::RecordingCue> cue ("RecordingCue");
    cue->transport.length.setValue (12.0, true);
    qel::Real notACue (3.0);
    EXPECT_TRUE (timeline->canConvertFrom (*cue));
    EXPECT_FALSE (timeline->canConvertFrom (notACue));
    // Converting from something that isn't a cue has to leave the timeline as it was, hence still
    // 60.0.
    timeline->convertFrom (notACue);
    EXPECT_EQ (timeline->transport.getLength(), 60.0);
    timeline->convertFrom (*cue);
    EXPECT_EQ (timeline->transport.getLength(), 12.0);
}

TEST_F (TimelineMerges, LosingATrackOfTheTargetNeedsTheUsersYes)
{
    auto& target = composition->timeline();
    // The composition owns the target timeline, so this track of the source would have the target
    // inside itself once it was merged.
    source->getOrCreateElementTrack (*composition); // the source plays the target's composition
    qel::ExecutionContext plain;
    // A plain context gives no yes, so the merge is given up before anything is changed: no marker
    // arrives and the target keeps its one block.
    EXPECT_FALSE (source->convertToTimelineTracks (plain, target));
    EXPECT_EQ (target.timeMarkers.size(), 0);
    EXPECT_EQ (targetBlockStarts(), std::vector<double> { 1.0 });

    AnsweringContext yes (true);
    EXPECT_TRUE (source->convertToTimelineTracks (yes, target));
    EXPECT_EQ (yes.questions, juce::StringArray ("The source timeline (" + source->getDisplayName (-1) + ") contains a track of target timeline (" + target.getDisplayName (-1) + "), you are about to lose this track from source and you probably want to do the inverse operation, do you want to continue ? [Yes/No]"));
    EXPECT_EQ (target.timeMarkers.size(), 1);
}

TEST_F (TimelineMerges, WithoutCopyUnderBlocksTheSourceTracksAndMarkersAreCopiedAsTheyAre)
{
    auto& target = composition->timeline();
    addBlock (target.getOrCreateElementTrack (*source), 10.0, 14.0);
    // The first choice is to copy under the blocks, so false picks the second one, ignoring the
    // track.
    AnsweringContext ignore (false);
    EXPECT_TRUE (source->convertToTimelineTracks (ignore, target));
    EXPECT_EQ (ignore.questions, juce::StringArray ("The target timeline(" + target.getDisplayName (-1) + ") contains a track of source timeline (" + source->getDisplayName (-1) + "), do you want copy all keyframe under each track block, or ignore the target timeline track ? [Copy under blocks/Ignore the track]"));
    // The first 1.0 is the target's own block. The source's blocks follow at their own times, 1
    // and 3, and aren't shifted to the block at 10 that plays the source.
    EXPECT_EQ (targetBlockStarts(), (std::vector<double> { 1.0, 1.0, 3.0 }));
    EXPECT_EQ (target.timeMarkers.size(), 1);
    // The marker must be a copy: a shared one would belong to two timelines.
    EXPECT_NE (target.timeMarkers.get (0), source->timeMarkers.get (0));
    EXPECT_EQ (source->findElementTrack (&composition->layer (0))->blocks.size(), 2); // the source keeps its own

    // Merging a timeline into itself changes nothing.
    qel::ExecutionContext plain;
    EXPECT_TRUE (target.convertToTimelineTracks (plain, target));
    EXPECT_EQ (targetBlockStarts().size(), 3u);
}

TEST_F (TimelineMerges, CopyUnderBlocksPlacesTheSourceBlocksIntoEachPlayCycle)
{
    auto& target = composition->timeline();
    auto& playing = target.getOrCreateElementTrack (*source);
    auto& block = addBlock (playing, 10.0, 18.0);
    // The automatic length is switched off first, so that the 8 s set next are kept.
    block.autoLength.setValue (false, true);
    block.length.setValue (8.0, true);
    auto& position = block.footage.position;
    // The out point ends the source's window at 4 s. With looping on, the 8 s block then plays [0,
    // 4] twice, from 10 and from 14.
    position.out.enabled.setValue (true, true);
    position.out->setValue (4.0, true);
    position.looping.setValue (true, true);
    auto& shifted = addBlock (playing, 30.0, 34.0);
    // An offset shifts the start within the cycle, which the copy doesn't support. This block adds
    // nothing to the track and is counted in the error at the end.
    shifted.footage.position.offset.setValue (0.5, true);

    AnsweringContext copy (true);
    EXPECT_TRUE (source->convertToTimelineTracks (copy, target));
    // Two cycles of 4 s, each playing the source's [0, 4]: [1, 3) whole, [3, 6) clipped at 4.
    EXPECT_EQ (targetBlockStarts(), (std::vector<double> { 1.0, 11.0, 13.0, 15.0, 17.0 }));
    auto* track = target.findElementTrack (&composition->layer (0));
    EXPECT_EQ (track->getBlock (1)->length.getValue(), 2.0);
    EXPECT_FALSE (track->getBlock (1)->footage.position.out.isEnabled());
    // The source's block [3, 6) is cut where the window ends at 4, so 1 s of its 3 s is left. The
    // cut is at its end, which is why the copy gets an out point but no in point.
    EXPECT_EQ (track->getBlock (2)->length.getValue(), 1.0);
    EXPECT_TRUE (track->getBlock (2)->footage.position.out.isEnabled());
    EXPECT_FALSE (track->getBlock (2)->footage.position.in.isEnabled());
    EXPECT_EQ (copy.errors, juce::StringArray ("The target timeline(" + target.getDisplayName (-1) + ") contains 1 block(s) with a cycle offset (or reversed play mode), this is not supported and those block has been ignored when copying source blocks / keyframes"));
}

TEST_F (TimelineMerges, CopyUnderBlocksTurnsParameterTracksIntoKeyframesOfEachPlayCycle)
{
    auto& target = composition->timeline();
    auto& playing = target.getOrCreateElementTrack (*source);
    auto& block = addBlock (playing, 10.0, 18.0);
    block.autoLength.setValue (false, true);
    block.length.setValue (8.0, true);
    auto& position = block.footage.position;
    position.out.enabled.setValue (true, true);
    position.out->setValue (4.0, true);
    position.looping.setValue (true, true);
    // A custom time shape keeps the source's blocks out but not its keyframes.
    position.shape.set (qel::findClassByName ("SquareTestShape")->createObject (nullptr), true);

    auto* curve = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Seconds,output=Percentage})")->createObject (nullptr));
    for (double x : { 0.0, 2.0, 5.0 }) // 5 lies outside the block's window [0, 4]
        curve->createKeyframeAt (x, qel::Percentage (x / 10.0), false, true);
    auto& layer = composition->layer (0);
    ASSERT_NE (source->getOrCreateParameterTrack (layer.intensity, curve), nullptr);
    // A buffer of samples isn't a keyframe function, so this track can't be copied as keys. It is
    // left out and counted in the second error message.
    auto* buffer = qel::findClassByName ("OwnedBufferScalarFunction({input=Seconds,output=Real})")->createObject (nullptr);
    ASSERT_NE (source->getOrCreateParameterTrack (source->transport.position, buffer), nullptr);

    AnsweringContext copy (true);
    EXPECT_TRUE (source->convertToTimelineTracks (copy, target));
    auto* track = target.findParameterTrack (&layer.intensity);
    ASSERT_NE (track, nullptr);
    auto* keys = dynamic_cast<vimor::KeyframeFunction*> (track->function.get());
    ASSERT_NE (keys, nullptr);
    std::vector<double> times;
    for (int i = 0; i < keys->getNumKeys(); ++i)
        times.push_back (keys->getSortedKey (i)->getPositionValue());
    // Each cycle copies the keys at 0 and 2: 10 and 12 for the first, 14 and 16 for the second.
    // The key at 5 is dropped.
    EXPECT_EQ (times, (std::vector<double> { 10.0, 12.0, 14.0, 16.0 }));
    qel::Percentage value;
    ASSERT_TRUE (keys->evaluate (16.0, value));
    // 16 is 2 s into the second cycle, so it has the value of the source's key at 2: 2 / 10 = 0.2.
    EXPECT_DOUBLE_EQ (value.getValue(), 0.2);
    EXPECT_EQ (targetBlockStarts(), std::vector<double> { 1.0 });
    const auto name = target.getDisplayName (-1);
    EXPECT_EQ (copy.errors, (juce::StringArray { "The target timeline(" + name + ") contains 1block(s) with a custom time shape thoses has been ignored when copying source blocks / keyframes !",
                                                 "Some parameters tracks (1) could not be converted to keyframe function, thoses has been ignored" }));

    // A second merge adds under the same keyframe function.
    AnsweringContext again (true);
    EXPECT_TRUE (source->convertToTimelineTracks (again, target));
    EXPECT_EQ (target.findParameterTrack (&layer.intensity)->function.get(), keys);
    // The four keys are added again at the same positions. Equal positions are neither merged nor
    // replaced, so 4 + 4 = 8 keys are left in the one function.
    EXPECT_EQ (keys->getNumKeys(), 8);
}

TEST_F (TimelineMerges, AFootageCueBecomesABlockOfItsElementsTrack)
{
    auto& target = composition->timeline();
    vimortest::Made<vimor::FootageCue> cue ("FootageCue");
    qel::ExecutionContext plain;
    // A cue without a target has nothing to place on a track. That counts as success and changes
    // nothing.
    EXPECT_TRUE (cue->convertToTimelineTracks (plain, target)); // without target: nothing
    EXPECT_EQ (targetBlockStarts(), std::vector<double> { 1.0 });

    cue->target.target.set (&composition->layer (0), true);
    auto& activation = cue->footage.activation;
    activation.automateActivation.setValue (true, true);
    activation.preload.enabled.setValue (true, true);
    activation.preload->setValue (0.5, true);
    cue->footage.intensity.minimum.setValue (0.3, true);
    cue->transport.length.setValue (3.0, true);
    EXPECT_TRUE (cue->convertToTimelineTracks (plain, target));
    // The new block is appended after the existing one although it starts earlier. It starts at
    // the preload time of 0.5 s, which leaves the time from 0 to 0.5 for preloading.
    EXPECT_EQ (targetBlockStarts(), (std::vector<double> { 1.0, 0.5 }));
    auto* block = target.findElementTrack (&composition->layer (0))->getBlock (1);
    // The footage settings go over to the block with the cue, checked here by two values that the
    // test set itself.
    EXPECT_EQ (block->footage.intensity.minimum.getValue(), 0.3);
    EXPECT_EQ (block->footage.activation.getPreloadTime(), 0.5);
}

} // namespace timelineCueTest
