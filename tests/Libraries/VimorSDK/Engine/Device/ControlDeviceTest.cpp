// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerUniverse.h"

#include <algorithm>

namespace controlDeviceTest
{
using namespace deviceTestSupport;

using ControlDeviceEvents = DeviceFixture;

// The present time in seconds on the scale the tests use for arrival times. It is a running
// counter and not a time of day.
double now()
{
    return juce::Time::getMillisecondCounterHiRes() / 1000.0;
}

/** Queues controller 7 of channel 1 with value at time t. */
void queueAt (vimor::ControlDevice& device, int value, double t)
{
    // The identifier and value live on the stack and end with this function, while the event is
    // posted in a later frame, so the device must not hold on to these pointers.
    vimor::MidiControllerIdentifier id (vimor::MidiMessageKind::controlChange, 1, 7);
    // An object built directly, and not through its class, has its class set by hand.
    id.setClass (qel::classOf<vimor::MidiControllerIdentifier>());
    qel::PositiveInteger7Bits v (value);
    const vimor::ControllerIdentifier* ids[] = { &id };
    const qel::Object* values[] = { &v };
    device.queueEventsAt (ids, values, 1, t);
}

TEST_F (ControlDeviceEvents, ArrivalsHalfASecondApartGiveARateOfTwo)
{
    // Two seconds back, so that the fifth arrival, at t + 4 * 0.5, falls on the present and none
    // lies in the future.
    const double t = now() - 2.0;
    for (int i = 0; i < 5; ++i)
        queueAt (*midi, i, t + 0.5 * i);
    frame();
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 5);
    // Four intervals of 0.5 s: the first arrival ends none.
    EXPECT_NEAR (midi->messageCountAndRate.rate.getValue(), 2.0, 1e-9);
    // All intervals are equal, so they do not vary.
    EXPECT_NEAR (midi->messageCountAndRate.variance.getValue(), 0.0, 1e-9);

    midi->messageHistorySize.setValue (4);
    frame(); // the capacity applies from this update on
    // Half a second after the last arrival at t + 2.0, so the new interval equals the earlier ones
    // and the rate stays 2 with the smaller history.
    queueAt (*midi, 9, t + 2.5);
    frame();
    EXPECT_NEAR (midi->messageCountAndRate.rate.getValue(), 2.0, 1e-9);
    EXPECT_NEAR (midi->messageCountAndRate.variance.getValue(), 0.0, 1e-9);
    EXPECT_EQ (view.texts.size(), 6);
    // Five events came first, so index 5 is the one queued after the change of history size.
    EXPECT_EQ (view.texts[5], "Channel 1 - controlChange 7 = 9");
}

TEST_F (ControlDeviceEvents, SilenceOfMoreThanThreeSecondsResetsTheRateButNotTheCount)
{
    // The last arrival is about 9.5 s old when the frame runs, well over the limit. The 0.5 s
    // interval alone would have given a rate of 2.
    const double t = now() - 10.0;
    queueAt (*midi, 1, t);
    queueAt (*midi, 2, t + 0.5);
    frame();
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 2);
    EXPECT_DOUBLE_EQ (midi->messageCountAndRate.rate.getValue(), 0.0);
    EXPECT_DOUBLE_EQ (midi->messageCountAndRate.variance.getValue(), 0.0);
    EXPECT_EQ (view.texts.size(), 2); // events are still posted
}

TEST_F (ControlDeviceEvents, AHistoryOfZeroKeepsTheRateAtZeroWhileCounting)
{
    midi->messageHistorySize.setValue (0);
    // Lets the new history size take effect before anything arrives.
    frame();
    // The last arrival is only about half a second old, so the zero rate comes from the empty
    // history and not from the reset after silence.
    const double t = now() - 1.0;
    queueAt (*midi, 1, t);
    queueAt (*midi, 2, t + 0.5);
    frame();
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 2);
    EXPECT_DOUBLE_EQ (midi->messageCountAndRate.rate.getValue(), 0.0);
}

TEST_F (ControlDeviceEvents, OneCallWithTwoPairsCountsOneArrivalAndPostsBoth)
{
    vimor::MidiControllerIdentifier a (vimor::MidiMessageKind::controlChange, 1, 1), b (vimor::MidiMessageKind::controlChange, 1, 2);
    for (auto* id : { &a, &b })
        id->setClass (qel::classOf<vimor::MidiControllerIdentifier>());
    qel::PositiveInteger7Bits va (10), vb (20);
    const vimor::ControllerIdentifier* ids[] = { &a, &b };
    const qel::Object* values[] = { &va, &vb };
    midi->queueEvents (ids, values, 2);
    frame();
    // The count follows calls and not pairs: two events are posted but one arrival is counted.
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 1);
    EXPECT_EQ (view.texts, juce::StringArray ({ "Channel 1 - controlChange 1 = 10", "Channel 1 - controlChange 2 = 20" }));
    // The last pair of the batch is the one kept as the last message.
    EXPECT_EQ (midi->lastReceivedMessage.getValue(), "Channel 1 - controlChange 2 = 20");
}

TEST_F (ControlDeviceEvents, AnIdleDeviceKeepsOnlyTheNewestEventsAndCountsTheDropped)
{
    const double t = now();
    const int extra = 10;
    // No frame runs inside this loop, so nothing is taken out and the queue overflows by exactly
    // ten events. The modulo keeps each value within 7 bits.
    for (int i = 0; i < (int) vimor::ControlDevice::maxPendingEvents + extra; ++i)
        queueAt (*midi, i % 128, t);
    EXPECT_EQ (midi->getNumPendingEvents(), (int) vimor::ControlDevice::maxPendingEvents);
    EXPECT_EQ (midi->getNumDroppedEvents(), (std::uint64_t) extra);
    frame();
    ASSERT_EQ (view.texts.size(), (int) vimor::ControlDevice::maxPendingEvents);
    // Values 0 to 9 belonged to the dropped events, so the oldest one left carries 10.
    EXPECT_EQ (view.texts[0], "Channel 1 - controlChange 7 = " + juce::String (extra));
}

TEST_F (ControlDeviceEvents, ExchangedPairsArePostedAsFilledAndGiveBackObjectsOfTheirClasses)
{
    // The caller's pair, counted once, as the exchange takes it.
    auto* firstId = new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7);
    firstId->setClass (qel::classOf<vimor::MidiControllerIdentifier>());
    // This one reference passes to the device with the exchange. The replacement arrives with a
    // reference of its own, which the next exchange passes on in turn and the end of the test
    // releases.
    firstId->addReference();
    auto* firstValue = new qel::PositiveInteger7Bits (0);
    firstValue->setClass (qel::classOf<qel::PositiveInteger7Bits>());
    firstValue->addReference();
    vimor::ControllerIdentifier* ids[] = { firstId };
    qel::Object* values[] = { firstValue };

    juce::StringArray expected;
    for (int round = 0; round < 3; ++round)
    {
        // Within a frame the replacements are new objects; later ones are spares of posted events.
        for (int value : { 10 * round + 1, 10 * round + 2 })
        {
            auto* id = static_cast<vimor::MidiControllerIdentifier*> (ids[0]);
            id->controller.setValue (value % 3, false);
            static_cast<qel::PositiveInteger7Bits*> (values[0])->setValue (value, false);
            // Remembered to prove that the caller gets other objects back. If it received the
            // queued ones, filling in the next value would alter an event that is still waiting.
            const auto* queuedId = ids[0];
            const auto* queuedValue = values[0];
            midi->queueEventsExchanging (ids, values, 1);
            ASSERT_NE (ids[0], nullptr);
            ASSERT_NE (values[0], nullptr);
            EXPECT_NE (ids[0], queuedId);
            EXPECT_NE (values[0], queuedValue);
            EXPECT_EQ (ids[0]->getClass(), qel::classOf<vimor::MidiControllerIdentifier>());
            EXPECT_EQ (values[0]->getClass(), qel::classOf<qel::PositiveInteger7Bits>());
            expected.add ("Channel 1 - controlChange " + juce::String (value % 3) + " = " + juce::String (value));
        }
        // Just this round's two events, since the frame of the round before emptied the queue.
        EXPECT_EQ (midi->getNumPendingEvents(), 2);
        frame();
    }
    EXPECT_EQ (view.texts.joinIntoString ("\n"), expected.joinIntoString ("\n"));
    // Three rounds of two calls, each counted as one arrival.
    EXPECT_EQ (midi->messageCountAndRate.count.getValue(), 6);
    // The last replacements were not queued, so the test still holds their references and gives
    // them up here.
    ids[0]->releaseReference (true);
    values[0]->releaseReference (true);
}

TEST_F (ControlDeviceEvents, ExchangedBatchesGiveEachPairObjectsOfItsOwnClassesAndLeaveNullPairs)
{
    // Pairs of two value classes in one batch, with a null pair between them: each queued pair
    // gets back new objects of its own classes, whichever pool they come from.
    const auto made = [] (qel::Object* object, qel::Class* cls) {
        object->setClass (cls);
        // The reference that the exchange will take over, as in the single-pair test.
        object->addReference();
        return object;
    };
    // Slot 1 stays null in both arrays and has no value class, so it is the null pair in the
    // middle of the batch.
    vimor::ControllerIdentifier* ids[] = { nullptr, nullptr, nullptr, nullptr };
    qel::Object* values[] = { nullptr, nullptr, nullptr, nullptr };
    qel::Class* valueClasses[] = { qel::classOf<qel::PositiveInteger7Bits>(), nullptr, qel::classOf<qel::Real>(), qel::classOf<qel::PositiveInteger7Bits>() };
    for (int i : { 0, 2, 3 })
    {
        auto* id = new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, i);
        ids[i] = static_cast<vimor::ControllerIdentifier*> (made (id, qel::classOf<vimor::MidiControllerIdentifier>()));
        // Slot 2 holds a Real and the others 7-bit integers. The cast gives both branches of the
        // conditional a common pointer type.
        values[i] = made (i == 2 ? static_cast<qel::Object*> (new qel::Real (0.5)) : new qel::PositiveInteger7Bits (i), valueClasses[i]);
    }
    for (int round = 0; round < 2; ++round) // new objects, then spares of the posted events
    {
        // All six addresses are gathered before the call, because it overwrites the arrays. Each
        // replacement is then checked against the whole batch, so an object queued in one slot
        // cannot come back in another.
        const std::vector<const qel::Object*> queued { ids[0], values[0], ids[2], values[2], ids[3], values[3] };
        midi->queueEventsExchanging (ids, values, 4);
        // Four slots are passed but three events wait: the null pair is stepped over and does not
        // end the batch.
        EXPECT_EQ (midi->getNumPendingEvents(), 3);
        EXPECT_EQ (ids[1], nullptr);
        EXPECT_EQ (values[1], nullptr);
        for (int i : { 0, 2, 3 })
        {
            ASSERT_NE (ids[i], nullptr);
            ASSERT_NE (values[i], nullptr);
            EXPECT_EQ (ids[i]->getClass(), qel::classOf<vimor::MidiControllerIdentifier>()) << i;
            EXPECT_EQ (values[i]->getClass(), valueClasses[i]) << i;
            EXPECT_EQ (std::count (queued.begin(), queued.end(), ids[i]) + std::count (queued.begin(), queued.end(), values[i]), 0) << i;
        }
        // Posting the events frees their objects, so the second round can be served from spares.
        frame();
    }
    // Two rounds of three pairs; the null slot added no text.
    EXPECT_EQ (view.texts.size(), 6);
    for (int i : { 0, 2, 3 })
    {
        ids[i]->releaseReference (true);
        values[i]->releaseReference (true);
    }
}

TEST_F (ControlDeviceEvents, AMessageOfADestroyedDeviceDoesNothing)
{
    queueAt (*midi, 1, now());
    // Called directly, without the rest of a frame, so that the message is posted but still
    // undelivered when the device is destroyed.
    midi->update (engine->renderingContext.frameInformation);
    view.detachFromAll();
    // From here on midi points to a destroyed device and must not be used again.
    engine->devices.clear (true);
    service.step(); // must not crash
    EXPECT_TRUE (view.texts.isEmpty());
}

TEST_F (ControlDeviceEvents, MessageTextNamesTheDeviceTheControllerAndTheValue)
{
    midi->identifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
    Holder<vimor::ControlEventMessage> message;
    // With no device, controller or value set, the text is empty.
    EXPECT_EQ (message->toString(), "");
    message->device.set (midi, false);
    auto* id = make<vimor::MidiControllerIdentifier>();
    id->channel.setValue (1);
    id->controller.setValue (7);
    message->controllerIdentifier.set (id, false);
    message->value.set (new qel::PositiveInteger7Bits (64), false);
    // The device appears by the second text of its identifier, and there are no spaces around the
    // equals sign, unlike in the texts the view collects.
    EXPECT_EQ (message->toString(), "Midi Files Channel 1 - controlChange 7=64");
}

TEST_F (ControlDeviceEvents, CheckingADeviceAcceptsEveryDeviceWithoutAnIdentifierClass)
{
    Holder<vimor::MidiControllerIdentifier> id;
    qel::SuccessStatus status;
    // Even a null device is accepted, and the status stays a success.
    EXPECT_TRUE (id->checkDevice (nullptr, status));
    EXPECT_TRUE (id->checkDevice (midi, status));
    EXPECT_TRUE (status.isSuccess());
    // Passing the check does not mean that a value can be sent: this device refuses one. Sending
    // zero pairs succeeds, and its null arrays are not needed.
    EXPECT_FALSE (midi->sendValue (id.object, &status));
    EXPECT_TRUE (midi->sendValues (nullptr, nullptr, 0));
}

TEST_F (ControlDeviceEvents, DeinitialisingReportsASectionWithTheCount)
{
    midi->identifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
    // Initialized first, so that deinitializeIfNeeded() has something to undo and writes its
    // report.
    ASSERT_TRUE (midi->initializeIfNeeded());
    midi->deinitializeIfNeeded();
    // The section is named after the identifier's second text, and the count is 0 because no event
    // was queued.
    EXPECT_TRUE (service.reports.contains ("Section: <Midi Files> deactivation with message(s) count: 0")) << service.reports.joinIntoString ("\n");
    EXPECT_EQ (midi->status.getMessage(), "Deinitialized");
    EXPECT_FALSE (midi->isDeviceInitialized());
}

} // namespace controlDeviceTest

namespace controlDeviceTest
{
using ControllerUniverses = elementTestSupport::RenderingFixture;

TEST_F (ControllerUniverses, TextsFollowTheUnit)
{
    using U = vimor::UniverseUnit;
    // 300 is 1 * 256 + 44. Network and universe are both shown counting from 1, which gives
    // network 2 and universe 45; parsing reverses this.
    EXPECT_EQ (vimor::ControllerUniverse::formatUniverse (300, U::artNet), "[Network 2] 45");
    EXPECT_EQ (vimor::ControllerUniverse::parseUniverse ("[Network 2] 45", U::artNet), 300);
    EXPECT_EQ (vimor::ControllerUniverse::parseUniverse ("1", U::artNet), 0);
    // The Art-Net text counts from 1, so "0" lies below the range and gives universe 0 instead of
    // -1.
    EXPECT_EQ (vimor::ControllerUniverse::parseUniverse ("0", U::artNet), 0);
    // The first network is left out of the text, so universe 0 is just "1".
    EXPECT_EQ (vimor::ControllerUniverse::formatUniverse (0, U::artNet), "1");
    // Here the number is written as it stands, without networks or a shift by one.
    EXPECT_EQ (vimor::ControllerUniverse::formatUniverse (300, U::sAcn), "300");
    EXPECT_EQ (vimor::ControllerUniverse::formatUniverse (0, U::none), "");
}

TEST_F (ControllerUniverses, DmxIdentifiersWriteTheUniverseAndThreeDigits)
{
    auto* id = make<vimor::DmxControllerIdentifier>();
    // The holder keeps the identifier for the whole test, while id remains the pointer used to
    // reach it.
    Holder<vimor::DmxControllerIdentifier> held (id);
    id->channel.setValue (7);
    // Universe 0 is written "1" in this unit and channel 7 is padded to three digits. Without a
    // unit, the universe and the dot both disappear.
    EXPECT_EQ (id->toString(), "1.007"); // the engine's unit: Art-Net
    engine->configuration.general.currentUniverseUnit.setValue (vimor::UniverseUnit::none);
    EXPECT_EQ (id->toString(), "007");
    engine->configuration.general.currentUniverseUnit.setValue (vimor::UniverseUnit::artNet);
    id->channel.setValue (42);
    EXPECT_EQ (id->toString(), "1.042");
    EXPECT_EQ (id->getValueClass(), qel::classOf<qel::PositiveInteger8Bits>());

    qel::ToStringExecutionContext context;
    auto state = qel::State::parse (context, "{channel = 3, universe = 4, subNet = 2}", "test");
    qel::ObjectImporter importer (context, state);
    ASSERT_TRUE (importer.importObject (*id));
    // The imported sub-net is folded into the universe number: 2 * 256 + 4 = 516.
    EXPECT_EQ (id->universe.getValue(), 2 * 256 + 4);
}

} // namespace controlDeviceTest
