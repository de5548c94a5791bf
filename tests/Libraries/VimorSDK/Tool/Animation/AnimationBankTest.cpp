// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

namespace animationBankTest
{
using namespace animationTestSupport;
using State = vimor::AnimationState;
using Launch = vimor::AnimationLaunchMode;

/** An element with an intensity whose tools hold an animation bank with one cue of length 10. */
class AnimationBanks : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureAnimationClasses(); }
    static void TearDownTestSuite() { removeAnimationClasses(); }

    AnimationBanks() : program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
        element = static_cast<BankElement*> (qel::classOf<BankElement>()->createObject (nullptr));
        bank = static_cast<vimor::AnimationBank*> (qel::classOf<vimor::AnimationBank>()->createObject (nullptr));
        element->tools.append (bank, false);
        cue = RecordingCue::make();
        bank->animations.append (cue, false);
        service.dataSpace.setRootObject (*element, false);
        cue->transport.length.setValue (10.0, true);
    }

    void TearDown() override
    {
        if (started)
            element->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    void start()
    {
        element->initializeForRendering (engine, true);
        started = true;
    }

    AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    BankElement* element = nullptr;
    vimor::AnimationBank* bank = nullptr;
    RecordingCue* cue = nullptr;
    bool started = false;
};

TEST_F (AnimationBanks, HoldTheirAnimationsAsItemsWithoutPresets)
{
    EXPECT_EQ (&bank->getItems(), &bank->animations);
    EXPECT_FALSE (bank->canHavePresets());
    EXPECT_EQ (bank->getDisplayColour(), cue->getDisplayColour());
    EXPECT_EQ (bank->getClass()->getString ("friendlyName", {}), "Animations");
    EXPECT_EQ (bank->getFriendlyName(), "Animations");
    EXPECT_TRUE (qel::findClassByName ("Bank")->isAbstract());
    EXPECT_EQ (element->findToolOfClass (qel::findClassByName ("Bank")), bank);
}

TEST_F (AnimationBanks, AnimationsReactToTheIntensityOfTheElementCarryingTheBank)
{
    EXPECT_EQ (bank->getIntensityVariable(), &element->intensity);
    cue->parameters.launchMode.setValue (Launch::playWithIntensity);
    start();
    EXPECT_EQ (cue->parameters.getWatchedIntensity(), &element->intensity);
    EXPECT_EQ (cue->transport.getState(), State::paused);
    element->intensity.setValue (0.5, true);
    EXPECT_EQ (cue->transport.getState(), State::playing);
    element->intensity.setValue (0.0, true);
    EXPECT_EQ (cue->transport.getState(), State::paused);
}

TEST_F (AnimationBanks, AddingRemovingOrMovingAnimationsThawsFrozenTimelines)
{
    auto* timeline = static_cast<FreezableCue*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
    timeline->frozen.setValue (true, false);
    bank->animations.append (timeline, true);
    EXPECT_FALSE (timeline->frozen.getValue());

    // Editing an animation's own content leaves the timeline frozen.
    timeline->frozen.setValue (true, true);
    cue->transport.length.setValue (4.0, true);
    EXPECT_TRUE (timeline->frozen.getValue());

    bank->animations.move (1, 0, true);
    EXPECT_FALSE (timeline->frozen.getValue());
}

TEST_F (AnimationBanks, CompareEqualAfterATextRoundTrip)
{
    cue->parameters.launchMode.setValue (Launch::restartWithIntensity);
    cue->transport.position.setValue (2.5, true);
    bank->label.setValue ("show", true);

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*bank, errors);
    auto* loaded = copy.as<vimor::AnimationBank>();
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (errors, "");
    ASSERT_EQ (loaded->animations.size(), 1);
    EXPECT_TRUE (bank->equals (*loaded));
}

} // namespace animationBankTest
