// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "AnimationTestSupport.h"

#include <functional>
#include <thread>

namespace cueTransportSeekingTest
{
using animationTestSupport::CueFixture;
using State = vimor::AnimationState;

using animationTestSupport::RecordingCue;
using CueTransportSeeking = CueFixture;

TEST_F (CueTransportSeeking, ASeekPostedFromAnotherThreadLandsOnTheServicesNextStep)
{
    setLength (10.0);
    std::thread sender ([this] {
        // Posting from the other thread only queues the seek. Joining the sender proves that the
        // message has been posted, and the position is still 0 because nothing has processed it
        // yet.
        vimor::CueTransportSeekMessage seek (&cue->transport, 2.5);
        service.postMessage (seek, nullptr);
    });
    sender.join();
    EXPECT_EQ (cue->transport.getPosition(), 0.0);

    // The step processes the queue on the service's side. Moving a ready transport to 2.5, inside
    // its length, leaves it paused.
    service.step();
    EXPECT_EQ (cue->transport.getPosition(), 2.5);
    EXPECT_EQ (cue->transport.getState(), State::paused);
}

TEST_F (CueTransportSeeking, ASeekMessageClampsNegativePositionsAndIgnoresAGoneTransport)
{
    setLength (10.0);
    cue->transport.position.setValue (4.0, true);
    vimor::CueTransportSeekMessage seek (&cue->transport, -2.0);
    // Processing the message directly skips the queue, so the clamp from -2.0 to 0 shows at once.
    // The transport was moved to 4.0 first, so that a seek without effect would be noticed.
    seek.process (service.context);
    EXPECT_EQ (cue->transport.getPosition(), 0.0);

    // A default-constructed message has no transport to find. Processing it has to do nothing and
    // report no error.
    vimor::CueTransportSeekMessage nowhere;
    nowhere.process (service.context);
    EXPECT_TRUE (service.reported ("Error: ").isEmpty());
}

/** A "userinterface" service on a thread of its own, next to the rendering service. */
class SeekingFromTheUserInterface : public CueFixture
{
protected:
    // The base fixture's program gets a pointer to the member below, which makes the service one
    // that the program can find. The member is constructed before this body runs.
    SeekingFromTheUserInterface() : userInterface ("userinterface") { program.services.push_back (&userInterface); }
    animationTestSupport::AnimationService userInterface;
};

TEST_F (SeekingFromTheUserInterface, ASeekOnTheUserInterfaceThreadIsForwardedToTheRenderingService)
{
    setLength (10.0);
    // The user interface's copy of the transport: a transport with the same identity in the
    // rendering service's space stands for it, so the message finds the rendering copy.
    std::thread uiThread ([this] {
        // The thread has to be recorded as the service's own before the seek, since the seek
        // depends on which service's thread it is called from.
        userInterface.recordThreadId();
        cue->transport.seek (12.0);
    });
    uiThread.join();
    // The seek acts on this transport at once, before the rendering service has stepped: 12.0 is
    // cut to the length 10.0.
    EXPECT_EQ (cue->transport.getPosition(), 10.0); // clamped to the length

    // Moving the position away makes the forwarded message visible. Without this the position
    // would be 10.0 already, and the step below would prove nothing.
    cue->transport.position.setValue (1.0, true);
    service.step();
    EXPECT_EQ (cue->transport.getPosition(), 10.0);
    // The forwarded seek lands on the end of the cue, and reaching the end finalizes the
    // transport.
    EXPECT_EQ (cue->transport.getState(), State::finalized);
}

//==============================================================================
using CueTransportPersistence = CueFixture;

TEST_F (CueTransportPersistence, TransportsAndPlayParametersCompareEqualAfterATextRoundTrip)
{
    // The values set here are meant to differ from the defaults, so that a variable lost on the
    // way through text shows up in the comparison.
    setLength (12.0);
    setBounds (1.5, 9.0);
    cue->parameters.playMode.setValue (vimor::CuePlayMode::pingPong);
    cue->parameters.looping.setValue (true, true);
    cue->parameters.offset.setValue (0.5, true);
    cue->parameters.launchMode.setValue (vimor::AnimationLaunchMode::playWithIntensity);
    // Editing the position of a ready transport pauses it, which is why the loaded copy is
    // expected to be paused at 3.25 and not playing.
    cue->transport.position.setValue (3.25, true);
    cue->transport.timeBase.enabled.setValue (true, true);
    cue->transport.timeBase->setValue (30000, 1001);

    juce::String errors;
    auto copy = vimortest::roundTripThroughText (*cue, errors);
    auto* loaded = copy.as<animationTestSupport::RecordingCue>();
    // A failed load ends the test here, with the collected errors as its message, before loaded is
    // dereferenced.
    ASSERT_NE (loaded, nullptr) << errors;
    EXPECT_EQ (errors, "");
    EXPECT_TRUE (cue->transport.equals (loaded->transport));
    EXPECT_TRUE (cue->parameters.equals (loaded->parameters));
    EXPECT_EQ (loaded->transport.getState(), State::paused);
    EXPECT_EQ (loaded->transport.getPosition(), 3.25);
    EXPECT_FALSE (loaded->transport.playing.getValue());
}

// One saved text of a transport with the state and the playing flag it has to load into.
struct LegacyLoad
{
    const char* text;
    State::Value state;
    bool playing;
};

TEST_F (CueTransportPersistence, FormerStateNamesAndTheFormerPauseFlagLoad)
{
    // The former state names map to finalized, playing and ready, and the current name "paused"
    // loads unchanged. The former pause flag reads the other way round from its name: True loads
    // as playing and False as ready. The two activation flags beside it only have to load without
    // an error.
    const LegacyLoad loads[] = {
        { "{state = \"animationFinalized\"}", State::finalized, false },
        { "{state = \"animationUpdated\"}", State::playing, true },
        { "{state = \"animationReset\"}", State::ready, false },
        { "{state = \"paused\"}", State::paused, false },
        { "{pause = True, linkWithActivation = True, rewindOnActivation = False}", State::playing, true },
        { "{pause = False}", State::ready, false },
    };
    for (const auto& load : loads)
    {
        SCOPED_TRACE (load.text);
        // Each text gets a new transport, so no state carries over from the row before.
        vimortest::Made<vimor::CueTransport> transport ("CueTransport");
        juce::String errors;
        EXPECT_TRUE (vimortest::loadText (*transport, load.text, errors));
        EXPECT_EQ (errors, "");
        EXPECT_EQ (transport->getState(), load.state);
        EXPECT_EQ (transport->playing.getValue(), load.playing);
    }
}

TEST_F (CueTransportPersistence, FormerCueAndAnimationVariablesLoadIntoTheirNewPlaces)
{
    vimortest::Made<RecordingCue> loaded ("RecordingCue");
    juce::String errors;
    // Values move in both directions. Position and length, written on the cue, end up in its
    // transport, while speed and looping, written in the transport, end up in the cue's
    // parameters. The former resetAtDeactivation = False becomes the reset event none.
    EXPECT_TRUE (vimortest::loadText (*loaded, "{position = 2.5, length = 8.0, transport = {speed = 2.0, looping = True, state = \"paused\"}, resetAtDeactivation = False, deactivateAtEnd = True}", errors));
    EXPECT_EQ (errors, "");
    EXPECT_EQ (loaded->transport.getPosition(), 2.5);
    EXPECT_EQ (loaded->transport.getLength(), 8.0);
    EXPECT_EQ (loaded->transport.getState(), State::paused);
    EXPECT_EQ (loaded->parameters.speed.getValue(), 2.0);
    EXPECT_TRUE (loaded->parameters.looping.getValue());
    EXPECT_EQ (loaded->parameters.resetEvent.get(), vimor::ResetEvent::none);

    // These loads go into the same object one after the other. When the cue and its parameters
    // both carry the former flag, the one inside parameters wins, so the outer True leaves the
    // event at none.
    EXPECT_TRUE (vimortest::loadText (*loaded, "{resetAtPreload = True, parameters = {resetAtPreload = False}}", errors));
    EXPECT_EQ (loaded->parameters.resetEvent.get(), vimor::ResetEvent::none);
    // The former flag for deactivation now selects atPreload. The event was none before this load,
    // so the change comes from this text alone.
    EXPECT_TRUE (vimortest::loadText (*loaded, "{resetAtDeactivation = True}", errors));
    EXPECT_EQ (loaded->parameters.resetEvent.get(), vimor::ResetEvent::atPreload);
}

TEST_F (CueTransportPersistence, AFrameRateThatIsNotPositiveIsRefusedAndTheRateInForceStays)
{
    vimortest::Made<vimor::CueTransport> transport ("CueTransport");
    juce::String errors;
    // A first valid load puts 25/1 in force, which gives the refused load below a rate to keep.
    EXPECT_TRUE (vimortest::loadText (*transport, "{timeBase = {enabled = True, value = {p = 25, q = 1}}}", errors));
    EXPECT_EQ (transport->timeBase->getNumerator(), 25);

    // The load reports failure, yet only the bad value is dropped: numerator and denominator both
    // stay at 25/1, and the time base remains enabled.
    EXPECT_FALSE (vimortest::loadText (*transport, "{timeBase = {enabled = True, value = {p = -5, q = 1}}}", errors));
    EXPECT_EQ (errors, "Error: Invalid frame rate -5/1 in CueTransport::timeBase, kept 25/1\n");
    EXPECT_EQ (transport->timeBase->getNumerator(), 25);
    EXPECT_EQ (transport->timeBase->getDenominator(), 1);
    EXPECT_TRUE (transport->timeBase.isEnabled());
}

TEST_F (CueTransportPersistence, FormerVariableNamesResolve)
{
    auto& t = cue->transport;
    // Results are compared by address: a former name has to lead to the very variable that
    // replaced it, not to a copy with the same value.
    EXPECT_EQ (t.findVariable ("stop"), &t.pause);
    EXPECT_EQ (t.findVariable ("backward"), &t.reset);
    EXPECT_EQ (t.findVariable ("forward"), &t.finalize);
    // Speed, looping and the play parameters belong to the cue, so the transport finds them
    // through its owner. That is why the transport without a cue further down finds no speed.
    EXPECT_EQ (t.findVariable ("speed"), &cue->parameters.speed);
    EXPECT_EQ (t.findVariable ("looping"), &cue->parameters.looping);
    EXPECT_EQ (t.findVariable ("playParameters"), &cue->parameters);
    EXPECT_EQ (cue->findVariable ("speed"), &cue->parameters.speed);

    vimortest::Made<vimor::CueTransport> alone ("CueTransport");
    EXPECT_EQ (alone->findVariable ("speed"), nullptr);
}

TEST_F (CueTransportPersistence, TheTimeBaseFollowsTheContextUntilItIsEnabled)
{
    auto& t = cue->transport;
    // A step of 0.02 s corresponds to 1 / 0.02 = 50 frames per second, hence 50/1.
    step (0.02);
    EXPECT_EQ (t.timeBase->getNumerator(), 50);
    EXPECT_EQ (t.timeBase->getDenominator(), 1);

    // Once enabled, the transport's own rate holds: the next step is again 0.02 s long but leaves
    // 24/1 in place, and the cue hands out this same object as its time base.
    t.timeBase.enabled.setValue (true, true);
    t.timeBase->setValue (24, 1);
    step (0.02);
    EXPECT_EQ (t.timeBase->getNumerator(), 24);
    EXPECT_EQ (cue->getTimeBase (&t), t.timeBase.get());
}

TEST_F (CueTransportPersistence, ATransportOfADeviceTakesTheTimeBaseAboveTheDevice)
{
    vimortest::Made<animationTestSupport::RateOwner> owner ("RateOwner");
    // The device sits in a pointer variable of the owner, so the search for a rate has to climb
    // from the transport through the device and that pointer to reach the owner's 30/1.
    owner->device.set (static_cast<animationTestSupport::TransportDevice*> (qel::findClassByName ("TransportDevice")->createObject (nullptr)), false);
    auto& t = owner->device->transport;
    t.updateTimeBase();
    EXPECT_EQ (t.timeBase->getNumerator(), 30);
    EXPECT_EQ (t.timeBase->getDenominator(), 1);
}

TEST_F (CueTransportPersistence, EachUpdateTakesTheTimeBaseOfTheOwnersTheTransportHasThen)
{
    //   first (RateOwner) -- device (pointer) -- TransportDevice -- transport
    //   second (RateOwner, 25/1)
    vimortest::Made<animationTestSupport::RateOwner> first ("RateOwner"), second ("RateOwner");
    // The second owner gets a rate of its own so that the result tells which of the two owners was
    // asked.
    second->rate.setValue (25, 1);
    first->device.set (static_cast<animationTestSupport::TransportDevice*> (qel::findClassByName ("TransportDevice")->createObject (nullptr)), false);
    auto* device = first->device.get();
    auto& t = device->transport;
    // One change to the ownership or to a rate, with the rate expected after the next update. The
    // text names the failing row.
    struct Move
    {
        const char* what;
        std::function<void()> apply;
        int numerator, denominator;
    };
    // The rows run in order and build on each other. The rate 24000/1001 set in the third row is
    // therefore expected again whenever the device returns to the first owner. Without an owner
    // the rate falls back to 50/1, and so it does when the transport sits right under the owner,
    // because the owner's rate is only taken through a device.
    const Move moves[] = {
        { "under the first owner", [] {}, 30, 1 },
        { "again, nothing moved", [] {}, 30, 1 },
        { "the owner's rate edited", [&] { first->rate.setValue (24000, 1001); }, 24000, 1001 },
        { "the device under the second owner", [&] { device->setParent (second.object); }, 25, 1 },
        { "the device without owner", [&] { device->setParent (nullptr); }, 50, 1 },
        { "the device back in its pointer", [&] { device->setParent (&first->device); }, 24000, 1001 },
        { "the transport right under the first owner", [&] { t.setParent (first.object); }, 50, 1 },
        { "the transport back in the device", [&] { t.setParent (device); }, 24000, 1001 },
    };
    for (const auto& move : moves)
    {
        move.apply();
        // Every update has to look the owners up afresh. A rate or owner remembered from an
        // earlier row would fail as soon as something moved.
        t.update();
        EXPECT_EQ (t.timeBase->getNumerator(), move.numerator) << move.what;
        EXPECT_EQ (t.timeBase->getDenominator(), move.denominator) << move.what;
    }
}

TEST_F (CueTransportPersistence, OnlyAClocksTransportAmongDevicesHasAnEditableLengthAndPlayControls)
{
    vimortest::Made<animationTestSupport::TransportClock> clock ("TransportClock");
    vimortest::Made<animationTestSupport::TransportDevice> device ("TransportDevice");
    qel::IgnoreVariableDependenciesDeclarator ignore;
    for (auto* t : { &clock->transport, &device->transport })
    {
        // The clock's transport is recognised by its address, and the same flag then serves as the
        // expected answer for every check below.
        const bool isClock = t == &clock->transport;
        SCOPED_TRACE (isClock ? "clock" : "device");
        EXPECT_EQ (t->isVariableEditable (&t->length, ignore), isClock);
        // The casts give the list a single element type, since the triggers and the playing flag
        // are different classes.
        for (auto* control : { static_cast<qel::Object*> (&t->play), static_cast<qel::Object*> (&t->pause), static_cast<qel::Object*> (&t->playing) })
            EXPECT_EQ (t->isVariableVisible (control, ignore), isClock);
    }
}

TEST_F (CueTransportPersistence, AStateFileKeepsStateAndPositionButNoTriggersOrPlaying)
{
    setLength (10.0);
    cue->transport.play.trig();
    // Playing for 1.5 s gives the file a position and a state that differ from those of a new cue.
    step (1.5);
    ASSERT_EQ (cue->transport.getState(), State::playing);

    // Lists the names of the variables saved under "transport". A state that wraps an owned
    // pointer is unwrapped first. A missing state or a missing transport gives an empty list.
    const auto names = [] (std::shared_ptr<qel::State> saved) {
        juce::StringArray found;
        if (saved != nullptr && saved->getType() == qel::State::Type::ownedPointerType)
            saved = saved->getOwnedPointer();
        if (auto* transport = saved != nullptr ? saved->findVariablePointer ("transport") : nullptr)
            for (int i = 0; i < transport->getNumVariables(); ++i)
                found.add (transport->getVariableName (i));
        return found;
    };
    // States kept in memory still hold the playing flag and the triggers; it is writing to a file
    // that leaves them out.
    EXPECT_TRUE (names (qel::saveObjectToState (*cue, true)).contains ("playing"));
    EXPECT_TRUE (names (qel::saveObjectToState (*cue, false)).contains ("play"));

    // The file is deleted when this object goes out of scope, so it has to live until the load at
    // the end.
    juce::TemporaryFile temporary (".state");
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::saveObjectToStateFile (*cue, context, temporary.getFile())) << errors;
    const auto inFile = names (qel::State::parse (context, temporary.getFile().loadFileAsString(), "file"));
    for (const char* left : { "reset", "play", "pause", "finalize", "previous", "next", "playing" })
        EXPECT_FALSE (inFile.contains (left)) << left;
    // These two also show that the list is not empty; with an empty list the absences checked
    // above would pass without meaning anything.
    EXPECT_TRUE (inFile.contains ("state"));
    EXPECT_TRUE (inFile.contains ("position"));

    vimortest::Made<animationTestSupport::RecordingCue> loaded (cueClassName());
    ASSERT_TRUE (qel::loadObjectFromStateFile (*loaded, context, temporary.getFile())) << errors;
    EXPECT_EQ (loaded->transport.getState(), State::playing);
    // The file holds no playing flag, so its value here has to be derived from the loaded state.
    EXPECT_TRUE (loaded->transport.playing.getValue());
    EXPECT_EQ (loaded->transport.getPosition(), 1.5);
}

TEST_F (CueTransportPersistence, ATransportConvertsToARealAsItsPosition)
{
    setLength (10.0);
    cue->transport.position.setValue (2.5, true);
    qel::Real target;
    // The conversion is asked for first, as convertTo needs a target type that the transport
    // accepts.
    ASSERT_TRUE (cue->transport.canConvertTo (target));
    cue->transport.convertTo (target);
    EXPECT_EQ (target.getValue(), 2.5);
    // Progress is the position relative to the length: 2.5 / 10 = 0.25.
    EXPECT_EQ (cue->transport.getProgress(), 0.25);
}

} // namespace cueTransportSeekingTest
