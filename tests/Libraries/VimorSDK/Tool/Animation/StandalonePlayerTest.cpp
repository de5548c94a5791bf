// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include "../../File/FileTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/File/DataService.h"
#include "Libraries/VimorSDK/File/Document.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"

namespace standalonePlayerTest
{
using State = vimor::AnimationState;
using animationTestSupport::PlayerElement;

/** An element whose transport plays through its own player, stepped by a "rendering" service on
    the test's thread. */
class StandalonePlayers : public testing::Test
{
protected:
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    // The service gets its name and then goes to the program by address, which is why it is
    // declared ahead of it.
    StandalonePlayers() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        service.engineSpace.setRootObject (*engine, false);
        element = static_cast<PlayerElement*> (qel::findClassByName ("PlayerElement")->createObject (nullptr));
        service.dataSpace.setRootObject (*element, false);
        // The order matters: the length is there before the player is linked to the transport, and
        // the player exists before the element starts, so it is loaded and activated along with
        // it.
        transport().length.setValue (10.0, true);
        transport().ensurePlayer();
        element->initializeForRendering (engine, true);
    }

    void TearDown() override
    {
        // Rendering ends while the engine is still in its space, then the element's space is
        // cleared, then the engine's.
        element->deinitializeForRendering();
        service.dataSpace.clear();
        service.engineSpace.clear();
    }

    vimor::StandalonePlayableCueTransport& transport() const { return element->transport; }
    // Looks the player up on each call, so after a replacement it returns the new one. It
    // dereferences without a check and needs a transport that has a player.
    vimor::StandalonePlayer& player() const { return *transport().getPlayer(); }

    /** The number the next frame gets. */
    int nextFrame() const { return engine->renderingContext.frameInformation.getNumber() + 1; }

    /** Updates the element in a frame of that many seconds. */
    void step (double seconds)
    {
        auto& frame = engine->renderingContext.frameInformation;
        // The frame takes a rate, not a duration: a step of 0.25 s is passed as 4 frames per
        // second.
        frame.setFrame (frame.getNumber() + 1, 1.0 / seconds);
        element->update (frame);
    }

    animationTestSupport::AnimationService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
    PlayerElement* element = nullptr;
};

// Setup has already linked and activated the player, so a trigger on the transport is enough to
// set it moving with the next frames.
TEST_F (StandalonePlayers, ThePlayerMovesItsTransportEveryFrameAndPredictsIt)
{
    ASSERT_EQ (player().getTargetTransport(), &transport());
    EXPECT_TRUE (player().isActive());
    player().parameters.speed.setValue (2.0, true);
    transport().play.trig();
    step (0.25);
    step (0.25);
    // Two frames of 0.25 s at speed 2 move the transport by 1.
    EXPECT_DOUBLE_EQ (transport().getPosition(), 1.0);
    EXPECT_EQ (transport().getState(), State::playing);
    EXPECT_EQ (transport().getLookAhead(), &player().lookAhead);
    EXPECT_DOUBLE_EQ (transport().getLookAheadSpeed (true), 2.0);
    // The look-ahead uses the same speed: 1 + 0.5 × 2 = 2.
    EXPECT_DOUBLE_EQ (player().lookAhead.predictPosition (0.5), 2.0);

    transport().pause.trig();
    // After the pause a frame still passes but the position must stay where it was.
    step (0.25);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 1.0);
}

TEST_F (StandalonePlayers, APlayerLinkedOffTheRenderingThreadIsWiredAtPreload)
{
    player().lookAhead.transport.set (nullptr, true); // as after a link made on the data thread
    // Only a full round of unload, load and activate runs the preload again, which is where the
    // missing link is restored. Without it the steps below would leave the transport at 0.
    element->setLoaded (false);
    element->setLoaded (true);
    element->setActive (true);
    ASSERT_TRUE (player().isActive());
    transport().play.trig();
    step (0.5);
    // Two frames of 0.5 s at normal speed give 1, which shows that the restored link really drives
    // the transport.
    step (0.5);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 1.0);
}

TEST_F (StandalonePlayers, AtTheOutPointAPlayWithoutLoopingEndsFinalized)
{
    // Limits the play to the window from 2 to 5, inside a transport of length 10, so the end
    // tested here is the out point and not the end of the transport.
    auto& p = player().parameters;
    p.out.enabled.setValue (true, true);
    p.out->setValue (5.0, true);
    p.in.enabled.setValue (true, true);
    p.in->setValue (2.0, true);
    transport().play.trig();
    step (0.1);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 2.1); // the play head enters the window
    // Puts the play head just before the out point. The next frame would reach 5.1, but the
    // position is held at exactly 5 and the state becomes finalized.
    transport().position.setValue (4.9, true);
    step (0.2);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 5.0);
    EXPECT_EQ (transport().getState(), State::finalized);

    // Looping wraps to the window start instead.
    player().parameters.looping.setValue (true, true);
    // The transport was left finalized, so it has to be told to play again before looping can be
    // seen.
    transport().play.trig();
    transport().position.setValue (4.9, true);
    step (0.2);
    // The wrap goes to the in point exactly. The 0.1 by which the frame overshoots is dropped, so
    // the result is 2.0 and not 2.1.
    EXPECT_DOUBLE_EQ (transport().getPosition(), 2.0);
    EXPECT_EQ (transport().getState(), State::playing);
}

TEST_F (StandalonePlayers, ATransportAlreadySynchronisedInTheFrameIsNotAdvancedAgain)
{
    transport().play.trig();
    // Stamps the transport with the number that the following step will use. The player finds it
    // already moved in that frame and leaves it at 3.
    transport().synchronize (State::playing, 3.0, nullptr, nextFrame());
    step (0.5);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 3.0);
    step (0.5);
    // The next frame has a new number, so the player takes over again: 3 + 0.5.
    EXPECT_DOUBLE_EQ (transport().getPosition(), 3.5);
}

TEST_F (StandalonePlayers, AZeroLengthTransportToldToPlayIsFinalizedOnTheNextFrame)
{
    transport().length.setValue (0.0, true);
    // A new player, linked when the transport already has no length, so it meets the zero length
    // from the start.
    transport().player.set (new vimor::StandalonePlayer(), true);
    transport().play.trig();
    // The trigger itself still sets the state to playing. The end is only found when a frame is
    // processed, and the position must stay 0 there.
    EXPECT_EQ (transport().getState(), State::playing);
    step (1.0 / 60.0);
    EXPECT_EQ (transport().getPosition(), 0.0);
    EXPECT_EQ (transport().getState(), State::finalized);
}

TEST_F (StandalonePlayers, LaunchModesActOnTheTargetWithTheElement)
{
    // The mode is changed while the element is active, so it is deactivated first; the restart is
    // then seen on a fresh activation.
    player().parameters.launchMode.setValue (vimor::AnimationLaunchMode::restartWithActivation);
    element->setActive (false);
    EXPECT_FALSE (player().isActive());
    element->setActive (true);
    EXPECT_TRUE (player().isActive());
    EXPECT_EQ (transport().getState(), State::playing);
    EXPECT_DOUBLE_EQ (transport().getPosition(), 0.0);
}

TEST_F (StandalonePlayers, ThePlayerFollowsItsTransportsLengthAndTimeBase)
{
    EXPECT_DOUBLE_EQ (player().parameters.targetLength.getValue(), 10.0);
    // The player's target length is kept up to date by the link: it changes along with the
    // transport, with no frame or reload in between.
    transport().length.setValue (7.0, true);
    EXPECT_DOUBLE_EQ (player().parameters.targetLength.getValue(), 7.0);
    // Pointer equality: the player hands out the transport's own time base, not an equal one.
    EXPECT_EQ (player().getTimeBase (nullptr), transport().timeBase.get());
    EXPECT_EQ (player().getDisplayColour(), 0xffff9a7cu);

    // A second player replacing the first is linked the same way.
    auto* second = new vimor::StandalonePlayer();
    // Replacing the player must set up target, length and play parameters just as ensurePlayer()
    // did. The length is the 7 set above, not the original 10.
    transport().player.set (second, true);
    EXPECT_EQ (second->getTargetTransport(), &transport());
    EXPECT_DOUBLE_EQ (second->parameters.targetLength.getValue(), 7.0);
    EXPECT_EQ (transport().findPlayParameters(), &second->parameters);
}

// Runs without the fixture, so it brings the classes in and removes them itself. Preload and
// activation must answer false when there is nothing to play, and the validity check gives the
// reason.
TEST (StandalonePlayerAlone, WithoutTargetItRefusesToRunAndReportsWhy)
{
    animationTestSupport::ensureAnimationClasses();
    vimortest::Made<vimor::StandalonePlayer> player ("StandalonePlayer");
    EXPECT_FALSE (player->preload());
    EXPECT_FALSE (player->activate());
    qel::SuccessStatus status;
    EXPECT_FALSE (player->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No target transport");
    // The time base comes from the target, so without one there is none.
    EXPECT_EQ (player->getTimeBase (nullptr), nullptr);

    // A player can only live under a player pointer.
    const auto required = qel::classOf<vimor::StandalonePlayer>()->getClassListAttribute ("requiresAncestorOfClass");
    ASSERT_EQ (required.size(), 1u);
    EXPECT_EQ (required[0], qel::findClassByName ("OwnedPointer(StandalonePlayer)"));
    animationTestSupport::removeAnimationClasses();
}

TEST (StandalonePlayableTransports, PlayControlsShowOnlyWithAPlayer)
{
    animationTestSupport::ensureAnimationClasses();
    {
        // The inner block ends the life of the transport before its classes are removed below.
        vimortest::Made<vimor::StandalonePlayableCueTransport> transport ("StandalonePlayableCueTransport");
        qel::IgnoreVariableDependenciesDeclarator ignore;
        EXPECT_EQ (transport->findPlayParameters(), nullptr);
        // Play, pause and playing make sense only with a player behind them and stay hidden until
        // there is one. Reset is offered either way.
        for (auto* control : { &transport->play, &transport->pause })
            EXPECT_FALSE (transport->isVariableVisible (control, ignore));
        EXPECT_FALSE (transport->isVariableVisible (&transport->playing, ignore));
        EXPECT_TRUE (transport->isVariableVisible (&transport->reset, ignore));

        transport->ensurePlayer();
        auto* first = transport->getPlayer();
        // A second call must keep the player that is already there; a new one would lose its
        // settings.
        transport->ensurePlayer();
        EXPECT_EQ (transport->getPlayer(), first);
        for (auto* control : { &transport->play, &transport->pause })
            EXPECT_TRUE (transport->isVariableVisible (control, ignore));
        EXPECT_TRUE (transport->isVariableVisible (&transport->playing, ignore));
    }
    animationTestSupport::removeAnimationClasses();
}

TEST (StandalonePlayableTransports, ConvertingFromACueTransportCopiesItAndKeepsThePlayer)
{
    animationTestSupport::ensureAnimationClasses();
    {
        vimortest::Made<vimor::CueTransport> source ("CueTransport");
        // Three values that differ from those of a new transport, so each one shows that it was
        // copied.
        source->length.setValue (5.0, true);
        source->state.setValue (State::paused);
        source->position.setValue (2.0, true);
        vimortest::Made<vimor::StandalonePlayableCueTransport> transport ("StandalonePlayableCueTransport");
        // The player exists before the conversion. A plain cue transport has none to offer, and
        // the pointer comparison below shows that the existing one is not replaced.
        transport->ensurePlayer();
        auto* player = transport->getPlayer();
        transport->convertFrom (*source);
        EXPECT_DOUBLE_EQ (transport->getLength(), 5.0);
        EXPECT_DOUBLE_EQ (transport->getPosition(), 2.0);
        EXPECT_EQ (transport->getState(), State::paused);
        EXPECT_EQ (transport->getPlayer(), player);

        qel::Real notATransport (3.0);
        // An object that is no transport changes nothing: the position stays 2 and does not become
        // 3.
        transport->convertFrom (notATransport);
        EXPECT_DOUBLE_EQ (transport->getPosition(), 2.0);
    }
    animationTestSupport::removeAnimationClasses();
}

//==============================================================================
class StandalonePlayerFiles : public testing::Test
{
protected:
    static void SetUpTestSuite() { animationTestSupport::ensureAnimationClasses(); }
    static void TearDownTestSuite() { animationTestSupport::removeAnimationClasses(); }

    /** A transport loaded from text; the errors reported go to errors. */
    vimor::StandalonePlayableCueTransport& load (const juce::String& text)
    {
        // Always fills the one transport of the fixture, so a test that needs several loads has to
        // make its own transports. The expectation does not end the test, and the transport is
        // returned even when loading fails.
        EXPECT_TRUE (vimortest::loadText (*transport, text, errors)) << errors;
        return *transport;
    }

    // Made anew for each test, without a player and outside any document.
    vimortest::Made<vimor::StandalonePlayableCueTransport> transport { "StandalonePlayableCueTransport" };
    juce::String errors;
};

// Saves to text and reads back. The links between player and transport have to be set up again on
// loading, and must point to the loaded transport and not to the one it was saved from.
TEST_F (StandalonePlayerFiles, ASavedPlayerComesBackLinkedToItsTransport)
{
    transport->length.setValue (4.0, true);
    transport->ensurePlayer();
    auto& p = transport->getPlayer()->parameters;
    p.speed.setValue (3.0, true);
    p.out.enabled.setValue (true, true);
    p.out->setValue (3.0, true);
    p.in.enabled.setValue (true, true);
    p.in->setValue (1.0, true);
    juce::String roundTripErrors;
    auto copy = vimortest::roundTripThroughText (*transport, roundTripErrors);
    auto* loaded = copy.as<vimor::StandalonePlayableCueTransport>();
    ASSERT_NE (loaded, nullptr) << roundTripErrors;
    ASSERT_NE (loaded->getPlayer(), nullptr);
    EXPECT_EQ (loaded->getPlayer()->getTargetTransport(), loaded);
    EXPECT_DOUBLE_EQ (loaded->getPlayer()->parameters.speed.getValue(), 3.0);
    // Matches the length of the loaded transport, so the player follows it just as one made by
    // ensurePlayer() does.
    EXPECT_DOUBLE_EQ (loaded->getPlayer()->parameters.targetLength.getValue(), 4.0);
    EXPECT_DOUBLE_EQ (loaded->getPlayer()->parameters.getIn(), 1.0);
    EXPECT_DOUBLE_EQ (loaded->getPlayer()->parameters.getOut(), 3.0);
}

TEST_F (StandalonePlayerFiles, AnOlderTransportGetsAPlayerWithItsPlaySettings)
{
    // Speed, looping and pause stand directly on the transport here, which marks the text as
    // older. The load makes a player and moves speed and looping into its parameters, while the
    // length stays with the transport.
    auto& t = load ("{length = 8.0, pause = False, speed = 2.0, looping = True}");
    EXPECT_EQ (errors, "");
    ASSERT_NE (t.getPlayer(), nullptr);
    auto& parameters = t.getPlayer()->parameters;
    EXPECT_DOUBLE_EQ (parameters.speed.getValue(), 2.0);
    EXPECT_TRUE (parameters.looping.getValue());
    EXPECT_DOUBLE_EQ (parameters.targetLength.getValue(), 8.0);
    EXPECT_DOUBLE_EQ (t.getLength(), 8.0);
    EXPECT_EQ (parameters.launchMode.get(), vimor::AnimationLaunchMode::restartWithActivation);
    EXPECT_EQ (t.getPlayer()->getTargetTransport(), &t);
    // "pause = False" ends in ready and not in playing: the launch mode set above starts it when
    // it is activated.
    EXPECT_EQ (t.getState(), State::ready);
}

TEST_F (StandalonePlayerFiles, TheOlderLinkSettingsDecideTheLaunchMode)
{
    struct Case
    {
        const char* text;
        vimor::AnimationLaunchMode::Value expected;
    };
    // All rows carry a looping entry, which is enough to mark the text as older and get a player.
    // A restart on activation is the default; either "notLinked" or a rewind switched off turns it
    // into manual.
    for (auto c : { Case { "{looping = False}", vimor::AnimationLaunchMode::restartWithActivation },
                    Case { "{looping = False, linkWithActivation = \"bidirectionalLinkedWithActivation\"}", vimor::AnimationLaunchMode::restartWithActivation },
                    Case { "{looping = False, linkWithActivation = \"notLinked\"}", vimor::AnimationLaunchMode::manual },
                    Case { "{looping = False, rewindOnActivation = False}", vimor::AnimationLaunchMode::manual } })
    {
        // Each row needs its own transport, because a player made by one load would still be there
        // for the next.
        vimortest::Made<vimor::StandalonePlayableCueTransport> fresh ("StandalonePlayableCueTransport");
        EXPECT_TRUE (vimortest::loadText (*fresh, c.text, errors)) << errors;
        ASSERT_NE (fresh->getPlayer(), nullptr) << c.text;
        EXPECT_EQ (fresh->getPlayer()->parameters.launchMode.get(), c.expected) << c.text;
    }
}

TEST_F (StandalonePlayerFiles, AnOlderTransportWithoutPauseIsPaused)
{
    // Speed alone marks the text as older. A missing pause entry counts as paused, unlike the
    // explicit False above, which leads to ready.
    EXPECT_EQ (load ("{speed = 1.5}").getState(), State::paused);
}

TEST_F (StandalonePlayerFiles, ACurrentTransportLoadsWithoutAPlayer)
{
    // None of the older play entries appear here, so no player is made up, and state and position
    // are taken as written.
    auto& t = load ("{length = 3.0, state = \"paused\", position = 1.0}");
    EXPECT_EQ (t.getPlayer(), nullptr);
    EXPECT_EQ (t.getState(), State::paused);
    EXPECT_DOUBLE_EQ (t.getPosition(), 1.0);
}

TEST_F (StandalonePlayerFiles, LegacyPlaySettingsOfThePlayerGoToItsParameters)
{
    // The settings come in two older forms, directly on the player and nested under footage and
    // position; both must arrive in the same parameters. The entries for target, shape and
    // footageLookAhead must not cause an error either.
    auto& t = load ("{length = 10.0, player = => 'StandalonePlayer {target = 4, shift = 0.25, speed = 2.0, playMode = \"backward\", footage = {position = {looping = True, in = {enabled = True, value = 1.0}}}, shape = 3, footageLookAhead = 1}}");
    EXPECT_EQ (errors, "");
    ASSERT_NE (t.getPlayer(), nullptr);
    auto& parameters = t.getPlayer()->parameters;
    // The former name shift fills the offset, as in the footage's own position settings.
    EXPECT_DOUBLE_EQ (parameters.offset.getValue(), 0.25);
    EXPECT_DOUBLE_EQ (parameters.speed.getValue(), 2.0);
    // The mode is written by name in the text and compared by its number here: "backward" is 1.
    EXPECT_EQ (parameters.playMode.getValue(), 1);
    EXPECT_TRUE (parameters.looping.getValue());
    EXPECT_DOUBLE_EQ (parameters.getIn(), 1.0);
}

// The text loaded here holds only a length, so nothing in it tells its age. The version of the
// document above the transport has to decide.
TEST_F (StandalonePlayerFiles, OnTheDataThreadADocumentUpToVersionSevenThreeMarksAnOlderTransport)
{
    fileTestSupport::ensureFileClasses();
    vimor::DataService data;
    serviceTestSupport::ServiceProgram dataProgram ({ &data });
    // Makes the test's thread the data thread, on which the document's version is taken into
    // account.
    data.recordThreadId();
    vimortest::Made<vimor::Document> document ("Document(Element)");
    ASSERT_NE (document.object, nullptr);
    struct Case
    {
        int major, minor;
        bool converted;
    };
    // Version 7.3 is the last one converted and 7.4 the first one left alone. 6.9 shows that the
    // major number is compared first, so a minor of 9 does not put it past 7.3. Version 0.0 is not
    // converted, although it is the lowest.
    for (auto c : { Case { 7, 3, true }, Case { 1, 0, true }, Case { 6, 9, true }, Case { 7, 4, false }, Case { 8, 0, false }, Case { 0, 0, false } })
    {
        document->softwareVersion.set ("Vimor", "main", c.major, c.minor, 0, {});
        vimortest::Made<vimor::StandalonePlayableCueTransport> fresh ("StandalonePlayableCueTransport");
        // The parent must be set before loading, since the transport reaches the version through
        // it. It is taken off again afterwards, so that the transport is destroyed without a link
        // to the document.
        fresh->setParent (&*document);
        EXPECT_TRUE (vimortest::loadText (*fresh, "{length = 2.0}", errors)) << errors;
        fresh->setParent (nullptr);
        EXPECT_EQ (fresh->getPlayer() != nullptr, c.converted) << c.major << "." << c.minor;
        if (c.converted)
        {
            // As with the other older texts that have no pause entry, the converted transport ends
            // up paused.
            EXPECT_EQ (fresh->getState(), State::paused);
        }
    }
}

} // namespace standalonePlayerTest
