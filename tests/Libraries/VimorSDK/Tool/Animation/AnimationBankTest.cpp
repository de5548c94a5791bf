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

    // The program is built from the address of service, so service has to stay declared above it:
    // members are constructed in declaration order and destroyed in reverse.
    AnimationBanks() : program ({ &service }) {}

    // Builds the chain service, element, bank, cue that the tests read through raw pointers. The
    // engine and the element become the roots of two separate spaces, and TearDown empties both.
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

    // Rendering is shut down while the element is still the root of its space; clearing the spaces
    // first would leave that call without a live element to rely on. Tests that never called start
    // skip it.
    void TearDown() override
    {
        if (started)
            element->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    // Kept out of SetUp so that a test can first set up the cue, for instance its launch mode. The
    // flag tells TearDown that rendering has to be undone.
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
    // Addresses are compared, so the items must be the very same list and not a copy with equal
    // content.
    EXPECT_EQ (&bank->getItems(), &bank->animations);
    EXPECT_FALSE (bank->canHavePresets());
    EXPECT_EQ (bank->getDisplayColour(), cue->getDisplayColour());
    EXPECT_EQ (bank->getClass()->getString ("friendlyName", {}), "Animations");
    EXPECT_EQ (bank->getFriendlyName(), "Animations");
    EXPECT_TRUE (qel::findClassByName ("Bank")->isAbstract());
    // The lookup is given the abstract base and still returns the AnimationBank, so it matches
    // derived classes and not just the exact one.
    EXPECT_EQ (element->findToolOfClass (qel::findClassByName ("Bank")), bank);
}

TEST_F (AnimationBanks, AnimationsReactToTheIntensityOfTheElementCarryingTheBank)
{
    EXPECT_EQ (bank->getIntensityVariable(), &element->intensity);
    // Chosen before start, so the cue already has this mode when the element is initialised for
    // rendering.
    cue->parameters.launchMode.setValue (Launch::playWithIntensity);
    start();
    EXPECT_EQ (cue->parameters.getWatchedIntensity(), &element->intensity);
    EXPECT_EQ (cue->transport.getState(), State::paused);
    // One full cycle: raising the intensity to 0.5 takes the cue from paused to playing, and
    // returning it to 0.0 brings it back to paused.
    element->intensity.setValue (0.5, true);
    EXPECT_EQ (cue->transport.getState(), State::playing);
    element->intensity.setValue (0.0, true);
    EXPECT_EQ (cue->transport.getState(), State::paused);
}

TEST_F (AnimationBanks, AddingRemovingOrMovingAnimationsThawsFrozenTimelines)
{
    auto* timeline = static_cast<vimor::Animation*> (qel::findClassByName ("TimelineCue")->createObject (nullptr));
    auto& frozen = *qel::dynamicCast<qel::Boolean> (timeline->findVariable ("frozen"));
    // Frozen before it joins the bank, so the append alone has to account for the cleared flag
    // below.
    frozen.setValue (true, false);
    bank->animations.append (timeline, true);
    EXPECT_FALSE (frozen.getValue());

    // Editing an animation's own content leaves the timeline frozen.
    frozen.setValue (true, true);
    cue->transport.length.setValue (4.0, true);
    EXPECT_TRUE (frozen.getValue());

    // The fixture's cue sits at index 0 and the timeline at 1. Moving 1 to 0 swaps them and leaves
    // the size at 2, so a change of order is enough to thaw.
    bank->animations.move (1, 0, true);
    EXPECT_FALSE (frozen.getValue());
}

TEST_F (AnimationBanks, CompareEqualAfterATextRoundTrip)
{
    // Values are changed at three depths, the cue's parameters, its transport and the bank itself,
    // so that losing any of them in the text makes the final comparison fail. The position 2.5
    // lies within the cue's length of 10.
    cue->parameters.launchMode.setValue (Launch::restartWithIntensity);
    cue->transport.position.setValue (2.5, true);
    bank->label.setValue ("show", true);

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*bank, errors);
    // The pointer refers to the object held by copy, so copy has to stay in scope as long as
    // loaded is used.
    auto* loaded = copy.as<vimor::AnimationBank>();
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (errors, "");
    ASSERT_EQ (loaded->animations.size(), 1);
    EXPECT_TRUE (bank->equals (*loaded));
}

//==============================================================================
/** A bank loaded inside an element of className labelled "Stage". */
class LegacyBanks : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureAnimationClasses(); }
    static void TearDownTestSuite() { removeAnimationClasses(); }

    LegacyBanks() : program ({ &service }) {}

    // Only the data space is given a root here and nothing is initialised for rendering, so
    // clearing that one space is enough.
    void TearDown() override { service.dataSpace.clear(); }

    /** Loads animations text into a new bank of a new element of className. */
    vimor::AnimationBank& load (const juce::String& className, const juce::String& text)
    {
        service.recordThreadId();
        // The cast is unchecked: className has to name BankElement or a class derived from it.
        element = static_cast<BankElement*> (qel::findClassByName (className)->createObject (nullptr));
        element->label.setValue ("Stage", false);
        auto* bank = static_cast<vimor::AnimationBank*> (qel::classOf<vimor::AnimationBank>()->createObject (nullptr));
        element->tools.append (bank, false);
        // The bank is attached to its labelled element before any text is loaded, because loading
        // hands standalone players to that element and names it in warnings.
        service.dataSpace.setRootObject (*element, false);
        juce::String errors;
        // The text becomes the body of the animations list, so "=> 'StandalonePlayer {}" is loaded
        // as "{animations = {=> 'StandalonePlayer {}}}". EXPECT is used because ASSERT needs a
        // function that returns void.
        EXPECT_TRUE (vimortest::loadText (*bank, "{animations = {" + text + "}}", errors)) << errors;
        EXPECT_EQ (errors, "");
        return *bank;
    }

    AnimationService service;
    serviceTestSupport::ServiceProgram program;
    BankElement* element = nullptr;
};

TEST_F (LegacyBanks, StandalonePlayersMoveToTheElementAndOnlyTheFirstIsKept)
{
    // Three entries go in and one stays: the player with speed 2.0 moves to the element, the cue
    // labelled "a" remains in the bank, and the player with speed 3.0 is dropped with a warning.
    auto& bank = load ("PlayerElement", "=> 'StandalonePlayer {speed = 2.0}, => 'RecordingCue {label = \"a\"}, => 'StandalonePlayer {speed = 3.0}");
    ASSERT_EQ (bank.animations.size(), 1);
    EXPECT_EQ (bank.animations.get (0)->label.getValue(), "a");
    // This cast is valid only because load was given "PlayerElement".
    auto* player = static_cast<PlayerElement*> (element)->transport.player.get();
    ASSERT_NE (player, nullptr);
    EXPECT_EQ (player->parameters.speed.getValue(), 2.0);
    EXPECT_EQ (service.reported ("Warning: "), juce::StringArray ("Multiple standalone players for Stage used the first one loaded"));
}

TEST_F (LegacyBanks, AnOldLocalFootageCueBecomesTheStandalonePlayer)
{
    auto& bank = load ("PlayerElement", "=> 'LocalFootageCue {speed = 4.0}");
    // The old cue leaves the list altogether; its speed of 4.0 reappears on the element's player,
    // and no warning is reported.
    EXPECT_EQ (bank.animations.size(), 0);
    auto* player = static_cast<PlayerElement*> (element)->transport.player.get();
    ASSERT_NE (player, nullptr);
    EXPECT_EQ (player->parameters.speed.getValue(), 4.0);
    EXPECT_TRUE (service.reported ("Warning: ").isEmpty());
}

TEST_F (LegacyBanks, AStandalonePlayerOfAnElementWithoutSlotIsDroppedWithAWarning)
{
    auto& bank = load ("BankElement", "=> 'RecordingCue {label = \"a\"}, => 'StandalonePlayer {}");
    EXPECT_EQ (bank.animations.size(), 1);
    // Dropping the player is reported through the service only. The load itself still succeeds
    // with an empty error string, which load has already checked.
    EXPECT_EQ (service.reported ("Warning: "), juce::StringArray ("Could not find the target of a standalone player (Stage doesn't need one), it will be removed"));
}

//==============================================================================
TEST (MainAnimations, AnElementAnswersForItsMainCueAndTimeline)
{
    // There is no fixture here, so the test registers and removes the classes itself. The inner
    // block makes sure the objects made from them are destroyed before the classes go.
    ensureAnimationClasses();
    {
        vimortest::Made<MainAnimationElement> element ("MainAnimationElement");
        auto* pointerClass = element->mainAnimation.getClass();
        ASSERT_NE (pointerClass, nullptr);
        EXPECT_EQ (pointerClass->getName(), "MainAnimationOwnedPointer");
        EXPECT_TRUE (element->mainAnimation.displayInElementTree());
        EXPECT_FALSE (element->mainAnimation.displayTypeSelector());

        // While the slot is empty the pointer itself is still found, but the animation, its
        // aliases and its time base are all null.
        EXPECT_EQ (vimor::findMainAnimationPointer (*element), &element->mainAnimation);
        EXPECT_EQ (vimor::getMainAnimation (*element), nullptr);
        EXPECT_EQ (vimor::findMainAnimationAlias (*element, "transport"), nullptr);
        EXPECT_EQ (vimor::getMainAnimationTimeBase (*element), nullptr);

        auto* cue = RecordingCue::make();
        element->mainAnimation.set (cue, false);
        EXPECT_EQ (vimor::getMainAnimation (*element), cue);
        EXPECT_EQ (vimor::findMainAnimationAlias (*element, "transport"), &cue->transport);
        // A plain cue answers to "transport" but not to "timeline"; the latter stays null until a
        // TimelineCue fills the slot.
        EXPECT_EQ (vimor::findMainAnimationAlias (*element, "timeline"), nullptr);
        EXPECT_EQ (vimor::getMainAnimationTimeBase (*element), cue->transport.timeBase.get());

        auto* timeline = qel::findClassByName ("TimelineCue")->createObject (nullptr);
        // The timeline takes the cue's place in the slot, so cue is not used after this line.
        element->mainAnimation.set (static_cast<vimor::Animation*> (timeline), false);
        // This alias yields the animation object itself, whereas "transport" yielded a member of
        // the cue.
        EXPECT_EQ (vimor::findMainAnimationAlias (*element, "timeline"), timeline);

        // A holder that is no element has no main animation.
        vimortest::Made<vimor::CueTransport> transport ("CueTransport");
        EXPECT_EQ (vimor::getMainAnimation (*transport), nullptr);
    }
    removeAnimationClasses();
}

} // namespace animationBankTest
