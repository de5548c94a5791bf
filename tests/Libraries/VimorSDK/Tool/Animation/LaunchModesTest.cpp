// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace launchModesTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;
using Launch = vimor::AnimationLaunchMode;
using Reset = vimor::ResetEvent;

/** An element with an intensity holding a cue of length 10, stepped by frames of 1 s. */
class LaunchModes : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureAnimationClasses(); }
    static void TearDownTestSuite() { removeAnimationClasses(); }

    LaunchModes() : program ({ &service }) {}

    void SetUp() override
    {
        // Makes the test's thread count as the service's own thread, before anything is placed in
        // its spaces.
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
    }

    // Undoes the setup in reverse: the element leaves rendering while it and the engine are both
    // still in place, then its space is cleared, and the engine's last. The null check covers a
    // test that ends before make().
    void TearDown() override
    {
        if (element != nullptr)
            element->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    /** Builds the element (of className) with its cue set up, without starting it. */
    void make (Launch::Value launch, Reset::Value reset, const juce::String& className = "IntensityElement")
    {
        // The cast requires className to name a class derived from IntensityElement, since the
        // accessors below reach the cue through that type.
        element = static_cast<IntensityElement*> (qel::findClassByName (className)->createObject (nullptr));
        service.dataSpace.setRootObject (*element, false);
        cue().transport.length.setValue (10.0, true);
        // Launch mode and reset event are set before start(), so the first preload and activation
        // already act on them.
        cue().parameters.launchMode.setValue (launch);
        cue().parameters.resetEvent.setValue (reset);
    }

    // Loads and activates the element in one call. Launches on activation and resets at preload or
    // activation have therefore already happened when it returns.
    void start() { element->initializeForRendering (engine, true); }

    void step()
    {
        // The frame gets a new number each time and a rate of one frame per second, so a playing
        // transport at normal speed moves by 1 s per step.
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 1.0);
        element->update (frame);
    }

    RecordingCue& cue() { return element->getCue(); }
    vimor::CueTransport& transport() { return cue().transport; }

    // The service comes before the program, which takes its address in the constructor; members
    // are built in this order and destroyed in reverse.
    AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    IntensityElement* element = nullptr;
};

TEST_F (LaunchModes, RestartWithIntensityRestartsAboveTheThresholdAndRewindsBelowIt)
{
    make (Launch::restartWithIntensity, Reset::atPreload);
    start();
    // The parameters find the intensity of the element that holds the cue by themselves; the test
    // never hands it over.
    EXPECT_EQ (cue().parameters.getWatchedIntensity(), &element->intensity);
    EXPECT_EQ (transport().getState(), State::ready);

    // Crossing the threshold launches at once, inside setValue(), with no frame in between.
    element->intensity.setValue (0.5, true);
    EXPECT_EQ (transport().getState(), State::playing);
    step();
    step();
    EXPECT_EQ (transport().getPosition(), 2.0);
    // 0.005 is not zero but lies below the threshold of 1/128 (about 0.0078). With a reset event
    // set, falling below it rewinds from 2 to 0 and returns to ready instead of pausing.
    element->intensity.setValue (0.005, true);
    EXPECT_EQ (transport().getState(), State::ready);
    EXPECT_EQ (transport().getPosition(), 0.0);
}

TEST_F (LaunchModes, RestartWithIntensityOnlyPausesWithoutResetEvent)
{
    make (Launch::restartWithIntensity, Reset::none);
    start();
    // Without a reset event, falling below the threshold keeps position 4. The restart mode still
    // goes back to 0 on the next rise, which is what sets it apart from playWithIntensity.
    element->intensity.setValue (0.5, true);
    transport().position.setValue (4.0, true);
    element->intensity.setValue (0.0, true);
    EXPECT_EQ (transport().getState(), State::paused);
    EXPECT_EQ (transport().getPosition(), 4.0);

    // Rising again restarts from the start.
    element->intensity.setValue (1.0, true);
    EXPECT_EQ (transport().getState(), State::playing);
    EXPECT_EQ (transport().getPosition(), 0.0);
}

TEST_F (LaunchModes, PlayWithIntensityResumesWhereItPausedAndTheThresholdIsOneIn128)
{
    make (Launch::playWithIntensity, Reset::none);
    start();
    struct Crossing
    {
        double intensity;
        State::Value state;
    };
    // 0.0078125 is exactly 1/128 and already plays, so the threshold itself counts as above;
    // 0.0078 lies just under it and pauses. Each row crosses from the state the previous one left,
    // so their order matters.
    const Crossing crossings[] = { { 0.0078125, State::playing }, { 0.0078, State::paused }, { 0.2, State::playing }, { 0.0, State::paused } };
    transport().position.setValue (3.0, true);
    for (const auto& c : crossings)
    {
        SCOPED_TRACE (c.intensity);
        element->intensity.setValue (c.intensity, true);
        EXPECT_EQ (transport().getState(), c.state);
        // No frame is stepped, so the position must stay at 3 through all the crossings. A restart
        // or a rewind in any of them would show here.
        EXPECT_EQ (transport().getPosition(), 3.0);
    }
}

TEST_F (LaunchModes, ChangingTheLaunchModeOfAnActiveAnimationAppliesIt)
{
    make (Launch::manual, Reset::none);
    // The intensity is above the threshold before the element starts, so nothing crosses it later.
    // The switch of launch mode alone must look at the current value and start playing.
    element->intensity.setValue (0.5, true);
    start();
    EXPECT_EQ (transport().getState(), State::ready);
    cue().parameters.launchMode.setValue (Launch::playWithIntensity);
    EXPECT_EQ (transport().getState(), State::playing);
}

TEST_F (LaunchModes, RestartWithActivationRestartsOnActivationAndRewindsOnDeactivation)
{
    make (Launch::restartWithActivation, Reset::atActivation);
    // A position other than 0 before the start shows that activation really restarts and does not
    // just play on from 3.
    transport().position.setValue (3.0, true);
    start();
    EXPECT_EQ (transport().getState(), State::playing);
    EXPECT_EQ (transport().getPosition(), 0.0);
    step();
    step();
    EXPECT_GT (transport().getPosition(), 0.0);

    // Forgets what the cue applied while playing, so the list below holds only what deactivation
    // causes: one application, in the ready state at position 0, without waiting for a frame.
    cue().applied.clear();
    element->setActive (false);
    EXPECT_FALSE (cue().isActive());
    EXPECT_EQ (transport().getState(), State::ready);
    EXPECT_EQ (transport().getPosition(), 0.0);
    EXPECT_EQ (cue().applied, juce::StringArray ({ "ready@0" })); // the targets take the reset at once
}

TEST_F (LaunchModes, AResetAtPreloadRewindsOnPreloadButNotOnUnload)
{
    make (Launch::manual, Reset::atPreload);
    transport().position.setValue (3.0, true);
    // Starting preloads the cue, which takes the position from 3 back to 0. The manual mode then
    // leaves it ready, although the element is active.
    start();
    EXPECT_EQ (transport().getState(), State::ready);
    EXPECT_EQ (transport().getPosition(), 0.0);

    // Moves the transport away from 0 again, so that a rewind on unload would be visible.
    transport().position.setValue (5.0, true);
    element->setLoaded (false);
    EXPECT_FALSE (cue().isPreloaded());
    EXPECT_EQ (transport().getPosition(), 5.0);
}

TEST_F (LaunchModes, AnAnimationInACueListIgnoresActivationAndIntensity)
{
    // The same settings as in the activation test above, but on an element whose class makes it an
    // item of a cue list.
    make (Launch::restartWithActivation, Reset::atActivation, "CueListItem");
    transport().position.setValue (3.0, true);
    start();
    element->intensity.setValue (1.0, true);
    // The cue does become active with its element, yet it is neither restarted nor rewound, and it
    // has no intensity to watch. Only the launch and reset rules are switched off, not activation
    // itself.
    EXPECT_TRUE (cue().isActive());
    EXPECT_EQ (transport().getState(), State::paused);
    EXPECT_EQ (transport().getPosition(), 3.0);
    EXPECT_EQ (cue().parameters.getWatchedIntensity(), nullptr);
}

} // namespace launchModesTest
