// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Plugins/Control/Clock/ControlClockLibrary.h"
#include "Plugins/Control/Clock/CurrentTimeClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Plugins/Control/Clock/ManualClockDevice.h"
#include "Plugins/Control/Clock/MidiClockDevice.h"
#include "Plugins/Control/Clock/StreamClockDevice.h"

#include <cmath>
#include "Support/RegistrySweep.h"

namespace clockDevicesTest
{
/** A new counted instance of T made through its class. */
template <class T>
T* make()
{
    // The cast is unchecked and relies on the class of T creating a T. The result is a bare
    // pointer, so the caller hands it to an owner, such as the engine's lists, or takes a
    // reference itself.
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

/** A stream clock fed by the test. */
class TestStreamClock : public vimor::StreamClockDevice
{
    QEL_OBJECT (TestStreamClock, vimor::StreamClockDevice)
};

// StreamClockDevice is declared abstract and cannot be instantiated through its class, so a
// concrete subclass is registered here for the tests.
class StreamClockTestLibrary : public qel::Library
{
public:
    // The base class is given by name, which is why the suite adds the "Clock" library before this
    // one.
    StreamClockTestLibrary() { qel::declareClass<TestStreamClock> (*this, "TestStreamClock", "StreamClockDevice"); }
    juce::String getName() const override { return "StreamClockTests"; }
};

/** A "rendering" service on the test's thread with an engine, the animation classes and the
    clock library. */
class ClockDevices : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        animationTestSupport::ensureAnimationClasses();
        if (qel::getTopLevelLibrary().findChildLibrary ("Clock") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new vimor::ControlClockLibrary());
        if (qel::getTopLevelLibrary().findChildLibrary ("StreamClockTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new StreamClockTestLibrary());
    }
    // Undone in the reverse order of the set-up, so that a derived class never outlasts the
    // library that declares its base.
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("StreamClockTests");
        qel::getTopLevelLibrary().removeChildLibrary ("Clock");
        animationTestSupport::removeAnimationClasses();
    }

    ClockDevices() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        // Marks the test's own thread as the thread of the service before the engine is created
        // and attached to it.
        service.recordThreadId();
        engine = make<vimor::Engine>();
        service.engineSpace.setRootObject (*engine, false);
    }

    // The devices are cleared while the engine is still the root of its space. After the space is
    // cleared the engine pointer must not be used; SetUp makes a new one for the next test.
    void TearDown() override
    {
        engine->clearDevices();
        service.engineSpace.clear();
    }

    /** A device of class T held by the engine, named by a clock input of that name, initialised. */
    template <class T>
    T& addClock (const juce::String& name)
    {
        // The clock input and the device each get their own identifier object with the same
        // content. That match is what ties the device to the input, whose name then appears in
        // messages such as "Stop Clock Stream".
        auto* configuration = make<vimor::ClockInputConfiguration>();
        configuration->setName (name);
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Clock Test", name), false);
        engine->configuration.clockInputs.append (configuration, true);
        auto* device = make<T>();
        device->identifier.set (new vimor::StringDeviceIdentifier ("Clock Test", name), false);
        engine->devices.append (device, true);
        // An EXPECT rather than an ASSERT, because the fatal form returns without a value and this
        // method must return a reference.
        EXPECT_TRUE (device->initializeIfNeeded());
        return *device;
    }

    /** Advances the engine's frame and updates device with it. */
    void frame (vimor::Device& device)
    {
        auto& information = engine->renderingContext.frameInformation;
        // Frames are numbered at 60 per second, so each call moves the engine's time on by 1/60 s
        // whatever the real time is.
        information.setFrame (information.getNumber() + 1, 60.0);
        device.update (information);
    }

    // Declared before the program, which is constructed with its address; members are initialised
    // in declaration order.
    elementTestSupport::ElementService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
};

TEST_F (ClockDevices, ManualClocksAreNamedAfterTheClockInputsWithAnIdentifier)
{
    elementTestSupport::Holder<vimor::ManualClockDeviceFactory> factory;
    // The factory returns an identifier without a holder. Its text is copied first, then taking
    // and releasing one reference disposes of it.
    auto name = [&] {
        auto* id = factory->createDefaultIdentifier (&engine->configuration);
        const auto text = id->toString();
        EXPECT_EQ (id->factory.getValue(), "Manual Clock");
        id->addReference();
        id->releaseReference();
        return text;
    };
    EXPECT_EQ (name(), "Manual Clock 1");
    // Three inputs are added but only two have an identifier. The number is one more than the
    // inputs that have one, so the next name is 3 and not 4.
    for (bool withIdentifier : { true, false, true })
    {
        auto* input = make<vimor::ClockInputConfiguration>();
        if (withIdentifier)
            input->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Manual Clock", "x"), false);
        engine->configuration.clockInputs.append (input, true);
    }
    EXPECT_EQ (name(), "Manual Clock 3");

    // A manual clock needs a text identifier. One of another type gives a null device instead of a
    // clock without a name.
    vimor::PositiveIntegerDeviceIdentifier other;
    EXPECT_EQ (factory->createDevice (&other), nullptr);
    vimor::StringDeviceIdentifier named ("Manual Clock", "Manual Clock 1");
    auto* device = factory->createDevice (&named);
    ASSERT_NE (dynamic_cast<vimor::ManualClockDevice*> (device), nullptr);
    EXPECT_EQ (device->getFriendlyName(), "Manual Clock 1");
    device->addReference();
    device->releaseReference();
}

TEST_F (ClockDevices, AManualClockFollowsItsTransportAndStopsWhenDeinitialised)
{
    auto& clock = addClock<vimor::ManualClockDevice> ("Manual");
    ASSERT_NE (clock.transport.getPlayer(), nullptr); // initialising gave the transport a player
    // The length is the largest double, so in practice the transport never reaches an end and does
    // not stop by itself.
    EXPECT_EQ (clock.transport.getLength(), std::numeric_limits<double>::max());

    // The time-base option's value counts, enabled or not (disabled, it follows the engine).
    engine->configuration.general.requestedFrameRate.setValue (40, 1);
    // The trigger only asks for playback; the state is checked after a frame, since the device
    // publishes its values on update.
    clock.transport.play.trig();
    frame (clock);
    // The transport's own time base is still disabled here, so the engine's 40 comes through. Once
    // enabled below, its 30 takes over although the engine still asks for 40.
    EXPECT_EQ (clock.timeBase.getNumerator(), 40);
    clock.transport.timeBase.enabled.setValue (true);
    clock.transport.timeBase.get()->setValue (30, 1);
    frame (clock);
    EXPECT_TRUE (clock.playing.getValue());
    EXPECT_EQ (clock.timeBase.getNumerator(), 30);
    EXPECT_GT (clock.time.getValue(), 0.0);
    EXPECT_DOUBLE_EQ (clock.time.getValue(), clock.transport.getPosition());
    EXPECT_EQ (clock.getTransport(), clock.transport.getLookAhead());

    clock.deinitialize();
    EXPECT_FALSE (clock.playing.getValue());
    EXPECT_EQ (clock.status.getMessage(), "Deinitialized");
    EXPECT_NE (clock.transport.getPlayer(), nullptr); // the player stays
}

TEST_F (ClockDevices, TheCurrentTimeClockGivesTheWallClockAtTheEnginesRate)
{
    auto& clock = addClock<vimor::CurrentTimeClockDevice> ("Now");
    engine->configuration.general.requestedFrameRate.setValue (60, 1);
    // The wall clock is read on both sides of the update, so the published time must lie between
    // the two readings and no tolerance is needed.
    const double before = (double) juce::Time::currentTimeMillis() / 1000.0;
    frame (clock);
    const double after = (double) juce::Time::currentTimeMillis() / 1000.0;
    EXPECT_TRUE (clock.playing.getValue());
    EXPECT_GE (clock.time.getValue(), before);
    EXPECT_LE (clock.time.getValue(), after);
    EXPECT_EQ (clock.timeBase.getNumerator(), 60);
    auto* lookAhead = dynamic_cast<vimor::SimpleCueTransportLookAhead*> (clock.getTransport());
    ASSERT_NE (lookAhead, nullptr);
    EXPECT_TRUE (lookAhead->isPlaying());
    EXPECT_DOUBLE_EQ (lookAhead->position.getValue(), clock.time.getValue());

    // Muted: the time freezes and the look-ahead stops.
    clock.mute.setValue (true, true);
    const double frozen = clock.time.getValue();
    // Lets the wall clock move on by several milliseconds. Without the pause an unmuted clock
    // could show the same value and the comparison would prove nothing.
    juce::Thread::sleep (5);
    frame (clock);
    EXPECT_DOUBLE_EQ (clock.time.getValue(), frozen);
    EXPECT_FALSE (clock.getTransport()->isPlaying());
    clock.mute.setValue (false, true);

    // Overridden: the transport's time and look-ahead; back to the wall clock at the next frame.
    clock.manualOverride.setValue (true, true);
    frame (clock);
    // The transport has never been played, so overriding moves the clock from wall time to
    // position 0 and stops it.
    EXPECT_DOUBLE_EQ (clock.time.getValue(), 0.0);
    EXPECT_FALSE (clock.playing.getValue());
    EXPECT_EQ (clock.getTransport(), clock.transport.getLookAhead());
    clock.manualOverride.setValue (false, true);
    frame (clock);
    // Wall time in seconds is far above the 0 of the overridden transport, so reaching "before"
    // again shows that the source has switched back.
    EXPECT_GE (clock.time.getValue(), before);
    EXPECT_TRUE (clock.playing.getValue());
}

TEST_F (ClockDevices, ACurrentTimeClockWithoutEngineCountsFiftyFramesPerSecond)
{
    elementTestSupport::Holder<vimor::CurrentTimeClockDevice> clock;
    // Called directly because update would need an engine's frame information. With no engine to
    // ask for a frame rate, the clock falls back to 50/1.
    clock->updateClockTime();
    EXPECT_EQ (clock->timeBase.getNumerator(), 50);
    EXPECT_EQ (clock->timeBase.getDenominator(), 1);
}

TEST_F (ClockDevices, TheManualClockTriggerDrivesAManualClockWhileActive)
{
    auto& clock = addClock<vimor::ManualClockDevice> ("Manual");
    auto* trigger = make<vimor::ManualClockTrigger>();
    // The test holds the trigger itself, since no list of the engine owns it. This reference is
    // given back at the very end, after the parent has been cleared.
    trigger->addReference();
    trigger->setParent (engine);
    trigger->clock.selectFirstAcceptedDevice();
    ASSERT_EQ (trigger->clock.getDevice(), &clock);

    // A trigger fired while the tool is inactive must not reach the clock; the same call after
    // activation does.
    trigger->activation.setValue (qel::ActivationState::inactive);
    trigger->play.trig();
    frame (clock);
    EXPECT_FALSE (clock.playing.getValue());

    trigger->activation.setValue (qel::ActivationState::active);
    trigger->play.trig();
    frame (clock);
    EXPECT_TRUE (clock.playing.getValue());
    trigger->pause.trig();
    frame (clock);
    EXPECT_FALSE (clock.playing.getValue());

    qel::SuccessStatus status;
    EXPECT_TRUE (trigger->checkValidity (status)) << status.toString();
    auto& other = addClock<vimor::CurrentTimeClockDevice> ("Now");
    // The selection accepts the identifier of any clock, so the wrong kind is only found by
    // checkValidity, which then fills the status with the error.
    trigger->clock.selectIdentifier (other.identifier.get());
    EXPECT_FALSE (trigger->checkValidity (status));
    EXPECT_EQ (status.toString(), "error: Clock must be an ManualClockDevice");

    // A state file keeps none of the triggers; other exports keep them.
    auto names = [] (const std::shared_ptr<qel::State>& state) {
        juce::StringArray found;
        auto* saved = state.get();
        if (saved != nullptr && saved->getType() == qel::State::Type::ownedPointerType)
            saved = saved->getOwnedPointer().get();
        for (int i = 0; saved != nullptr && i < saved->getNumVariables(); ++i)
            found.add (saved->getVariableName (i));
        return found;
    };
    juce::TemporaryFile temporary (".state");
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    ASSERT_TRUE (qel::saveObjectToStateFile (*trigger, context, temporary.getFile())) << errors;
    // The same trigger is saved in two ways: through a file and directly to a state. The loop
    // below requires the four trigger names in the second and their absence from the first.
    const auto inFile = names (qel::State::parse (context, temporary.getFile().loadFileAsString(), "file"));
    const auto exported = names (qel::saveObjectToState (*trigger, false));
    for (const char* name : { "reset", "play", "pause", "finalize" })
    {
        EXPECT_FALSE (inFile.contains (name)) << name;
        EXPECT_TRUE (exported.contains (name)) << name;
    }
    trigger->setParent (nullptr);
    trigger->releaseReference();
}

/** A stream clock at 25 frames per second, its engine's frame time in milliseconds. */
class StreamClocks : public ClockDevices
{
protected:
    void SetUp() override
    {
        ClockDevices::SetUp();
        clock = &addClock<TestStreamClock> ("Stream");
        // The time base is set before the first update, because the update is what publishes it in
        // the clock's timeBase.
        clock->setReceivedTimeBase (25, 1);
        at (1000);
    }

    /** Moves the engine's frame time to ms milliseconds and updates the clock. */
    void at (int ms)
    {
        // With 1000 frames per second the frame number is the time in milliseconds: at (1150) puts
        // the engine at 1.150 s.
        engine->renderingContext.frameInformation.setFrame (ms, 1000.0);
        clock->update (engine->renderingContext.frameInformation);
    }

    /** Sets the engine's frame time without an update. */
    void setTime (int ms) { engine->renderingContext.frameInformation.setFrame (ms, 1000.0); }

    /** Receives a time stamp and the one a frame after it: the clock synchronises on the second. */
    double synchronizeAt (double first)
    {
        // One stamp alone does not synchronise the clock; it needs a second one a frame period
        // later. From 3.0 the second is 3.04, which is returned as the base for the times expected
        // afterwards.
        clock->receiveTime (first);
        const double next = 1.0 / 25.0 + first;
        clock->receiveTime (next);
        return next;
    }

    // Keeps only the lines that tell why a clock stopped, so other reports do not disturb the
    // counts.
    juce::StringArray stops() const
    {
        juce::StringArray found;
        for (auto& line : service.reports) // information is recorded without prefix
            if (line.startsWith ("Stop Clock "))
                found.add (line);
        return found;
    }

    TestStreamClock* clock = nullptr;
};

TEST_F (StreamClocks, TwoTimeStampsOneFrameApartSynchroniseTheClock)
{
    ASSERT_EQ (clock->timeBase.getNumerator(), 25);
    clock->receiveTime (2.0);
    const double expected = 1.0 / 25.0 + 2.0;
    // The stamp misses the expected 2.04 by 1.5 microseconds, just enough to be refused as the
    // next frame.
    clock->receiveTime (expected + 1.5e-6); // more than a microsecond off
    EXPECT_FALSE (clock->isSynchronized());
    const double synchronized = synchronizeAt (3.0);
    EXPECT_TRUE (clock->isSynchronized());

    // Then the clock runs on the engine's frame clock, shifted by the delay and the offset.
    clock->transmissionDelay.setValue (20.0, true);
    clock->globalOffset.setValue (100.0, true);
    setTime (1030);
    clock->receiveTime (1.0 / 25.0 + synchronized);
    at (1030);
    EXPECT_TRUE (clock->playing.getValue());
    // Synchronised at 3.04 with the engine at 1.000 s, the clock gives 3.04 + 0.030 - 0.020 +
    // 0.100 = 3.15 at 1.030 s. The latest stamp, 3.08, would give 3.16, so the value comes from
    // the engine's time and not from the stream.
    EXPECT_NEAR (clock->time.getValue(), synchronized + 0.030 - 0.020 + 0.100, 1e-9);
    EXPECT_TRUE (clock->getTransport()->isPlaying());

    // A strict clock drops the synchronisation at a jump of the stream.
    clock->receiveTime (10.0);
    EXPECT_FALSE (clock->isSynchronized());
    at (1040);
    EXPECT_FALSE (clock->playing.getValue());
    // The offset of 0.1 s still applies while unsynchronised but the transmission delay does not:
    // with it the time would be 10.08.
    EXPECT_NEAR (clock->time.getValue(), 10.1, 1e-9); // the received time while unsynchronised
}

TEST_F (StreamClocks, TimeCodesOfEveryRateFollowEachOtherDespiteRounding)
{
    // Time codes are whole seconds plus frames / rate: consecutive ones rarely differ by exactly
    // one frame period in doubles, and 29.97 is not a float.
    struct Rate
    {
        int p, q;
        double fps;
    };
    for (const auto rate : { Rate { 24, 1, 24.0 }, Rate { 25, 1, 25.0 }, Rate { 2997, 100, 29.97 }, Rate { 30, 1, 30.0 } })
    {
        clock->setReceivedTimeBase (rate.p, rate.q);
        at (1000);
        // Rounds 29.97 up to the 30 frame numbers that a time code second holds; the whole rates
        // stay as they are.
        const int framesPerSecond = (int) std::ceil (rate.fps);
        int failures = 0;
        // Turns a running frame number into its time code. At 29.97, frame 31 is 1 + 1 / 29.97,
        // about 1.0334 s.
        auto code = [&] (int n) { return (double) (n / framesPerSecond) + (double) (n % framesPerSecond) / rate.fps; };
        // Starts two hours in, where doubles are coarser than near zero and the difference of two
        // codes is further from an exact period.
        for (int n = 2 * 3600 * framesPerSecond; n < 2 * 3600 * framesPerSecond + 2000; n += 1)
        {
            // At 29.97 the last frame of a second lies at 29 / 29.97, about 0.9676 s, and the next
            // code is a whole second. That gap is about 1 ms shorter than a frame period, so the
            // pair is not a valid succession.
            if (rate.q != 1 && n % framesPerSecond == framesPerSecond - 1)
                continue; // at 29.97 the next second starts on a whole second, not a period later
            clock->receiveTime (code (n));
            clock->receiveTime (code (n + 1));
            // Failures are summed and checked once per rate, which gives one message instead of up
            // to 2000.
            failures += clock->isSynchronized() ? 0 : 1;
            // Drops the synchronisation so that the next pair has to achieve it on its own;
            // otherwise one good pair could hide later failures.
            clock->resyncNow.trig();
        }
        EXPECT_EQ (failures, 0) << rate.fps;
    }
}

TEST_F (StreamClocks, SilenceAndDisagreementStopTheClock)
{
    synchronizeAt (3.0);
    at (1000);
    EXPECT_TRUE (clock->playing.getValue());
    at (1150); // 150 ms without a time stamp
    EXPECT_FALSE (clock->playing.getValue());
    ASSERT_EQ (stops().size(), 1);
    // The number is cut out of the message and compared with a tolerance, since 150 ms computed
    // from doubles need not print as exactly "150".
    const auto since = stops()[0].fromFirstOccurrenceOf ("Stop Clock Stream due to no messages since ", false, false);
    EXPECT_NEAR (since.upToFirstOccurrenceOf ("ms", false, false).getDoubleValue(), 150.0, 1e-6) << stops()[0];
    // The threshold is taken from the device, so the text does not depend on its default. The
    // default only has to be below the 150 ms of silence used here.
    EXPECT_TRUE (stops()[0].endsWith ("ms (no signal threshold = " + clock->noSignalThreshold.toString() + " ms)")) << stops()[0];

    // A fresh time stamp 0.2 s from the prediction is one error and stops the clock at once.
    service.reports.clear();
    setTime (2000);
    const double synchronized = synchronizeAt (5.0);
    setTime (2240);
    // The clock was synchronised at 5.04 and the engine has run 0.24 s, which predicts 5.28. The
    // stamp says 5.08, which is 0.2 s less. setTime moves the engine without an update, so the
    // stamp arrives before the clock is updated at that time.
    clock->receiveTime (1.0 / 25.0 + synchronized); // in sequence, but the engine ran 0.24 s
    at (2240);
    EXPECT_FALSE (clock->playing.getValue());
    EXPECT_EQ (stops(), juce::StringArray ({ "Stop Clock Stream due to 1 reception errors" }));
    EXPECT_EQ (clock->receptionWarnings.getValue(), 1.0);
}

TEST_F (StreamClocks, ReceptionErrorsAreReportedFiftyTimesAndCountedOn)
{
    // Each message is followed by an update, which turns the pending text into a report and a
    // count. One millisecond passes per round.
    for (int i = 0; i < 55; ++i)
    {
        clock->setPendingMessage ("garbled");
        at (1000 + i);
    }
    const auto count = [this] {
        int messages = 0;
        for (auto& line : service.reports) // information is recorded without prefix
            messages += line == "Error in Clock Stream: garbled" ? 1 : 0;
        return messages;
    };
    EXPECT_EQ (count(), 50);
    // The report limit of 50 does not stop the counter, which also counts the five messages left
    // out.
    EXPECT_EQ (clock->receptionWarnings.getValue(), 55.0);
    // Resynchronising clears the counter and lifts the report limit with it, so the next message
    // is reported as the 51st.
    clock->resyncNow.trig();
    EXPECT_EQ (clock->receptionWarnings.getValue(), 0.0);
    clock->setPendingMessage ("garbled");
    at (1100);
    EXPECT_EQ (count(), 51); // reported again
    EXPECT_EQ (clock->receptionWarnings.getValue(), 1.0);
}

TEST_F (StreamClocks, ResetAndOffsetsMoveThePublishedTime)
{
    clock->receiveTime (2.0);
    clock->globalOffset.setValue (-5000.0, true);
    at (1010);
    // With a single stamp the clock is unsynchronised and would publish 2.0 - 5.0 = -3 s; negative
    // times are held at 0.
    EXPECT_EQ (clock->time.getValue(), 0.0);
    clock->globalOffset.setValue (0.0, true);

    synchronizeAt (3.0);
    clock->reset.trig();
    EXPECT_TRUE (clock->isSynchronized()); // the synchronisation stays
    // Reset puts the received time back to 0 without giving up the synchronisation reached just
    // before.
    EXPECT_EQ (clock->getReceivedTime(), 0.0);
}

TEST_F (ClockDevices, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesText)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Clock");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    // Abstract classes get a suffix, so the list also fixes which classes can be instantiated. A
    // change of name, base, order or abstractness has to be repeated here.
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    EXPECT_EQ (rows, juce::StringArray ({ "ClockDeviceWithPlayableTransport:ClockDevice abstract", "ClockDeviceWithManualOverride:ClockDeviceWithPlayableTransport abstract",
                                          "CurrentTimeClockDevice:ClockDeviceWithManualOverride", "CurrentTimeClockDeviceFactory:SingleDeviceFactory",
                                          "ManualClockDevice:ClockDeviceWithPlayableTransport", "ManualClockDeviceFactory:DeviceFactory", "ManualClockTrigger:Tool",
                                          "StreamClockDevice:ClockDeviceWithManualOverride abstract", "MidiClockDeviceIdentifier:DeviceIdentifier",
                                          "MidiClockDevice:StreamClockDevice", "MidiClockDeviceFactory:DeviceFactory" }));
    // The binary form is switched off for this library, so the classes are checked without it.
    // Objects read back must equal those written.
    testSupport::sweepClasses (library->getClasses(), { .match = testSupport::SweepMatch::equalObjects, .writesBinary = false });
    elementTestSupport::Holder<vimor::ManualClockDeviceFactory> manual;
    elementTestSupport::Holder<vimor::CurrentTimeClockDeviceFactory> current;
    EXPECT_EQ (manual->getDeviceTypeName(), "Manual Clock");
    // Manual clocks are made up by name and not found on the machine, so there is nothing to list.
    EXPECT_FALSE (manual->canEnumerateIdentifiers());
    EXPECT_EQ (current->getDeviceTypeName(), "Current Time Clock");
}

//==============================================================================
/** A MIDI time code clock listening to a MIDI-files device named "Midi In" in the configuration. */
class MidiClocks : public ClockDevices
{
protected:
    void SetUp() override
    {
        ClockDevices::SetUp();
        auto* entry = make<vimor::ControlDeviceConfiguration>();
        entry->setName ("Midi In");
        entry->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (entry, true);
        midi = make<vimor::MidiFilesControlDevice>();
        midi->identifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->devices.append (midi, true);
        // The entry looks up its device by identifier, so this has to follow the appending of a
        // device with an equal identifier.
        entry->updateDevicePointer();
        ASSERT_TRUE (midi->initializeIfNeeded());
        // The clock is given the name of the configuration entry, "Midi In", and not the "Midi
        // Files" of the device identifier. The MIDI device is initialised first, so that the clock
        // finds it ready to listen to.
        clock = makeClock ("Midi In");
        ASSERT_TRUE (clock->initializeIfNeeded());
    }

    /** A clock held by the engine whose selection names entry, not initialised. */
    vimor::MidiClockDevice* makeClock (const juce::String& entry)
    {
        auto* id = make<vimor::MidiClockDeviceIdentifier>();
        id->factory.setValue ("Midi Clock", false);
        id->midiDevice.deviceName.setValue (entry, false);
        auto* device = make<vimor::MidiClockDevice>();
        device->identifier.set (id, false);
        engine->devices.append (device, true);
        // Initialising is left to the caller, because one test needs to see it fail.
        return device;
    }

    // Sends each value as the data byte of a quarter frame message. The high digit is the piece
    // number and the low digit its content: 0x31 is piece 3 with the value 1.
    void quarterFrames (std::initializer_list<int> data)
    {
        for (int d : data)
            midi->injectMidiMessage (juce::MidiMessage (0xF1, d));
    }

    void fullFrame (int h, int minutes, int seconds, int frames)
    {
        // The hour byte also carries the rate code in bits 5 and 6: 0x61 is rate code 3 with hour
        // 1. The start and end bytes F0 and F7 are not in the array, since createSysExMessage adds
        // them.
        const juce::uint8 data[] = { 0x7F, 0x7F, 0x01, 0x01, (juce::uint8) h, (juce::uint8) minutes, (juce::uint8) seconds, (juce::uint8) frames };
        midi->injectMidiMessage (juce::MidiMessage::createSysExMessage (data, (int) sizeof (data)));
    }

    vimor::MidiFilesControlDevice* midi = nullptr;
    vimor::MidiClockDevice* clock = nullptr;
};

TEST_F (MidiClocks, QuarterFramesAndFullFramesDecodeToTimesAndTimeBases)
{
    EXPECT_EQ (clock->getFriendlyName(), "MTC Midi In");
    EXPECT_EQ (clock->status.getState(), qel::SuccessStatus::success);

    // 01:04:18 frame 1 at 25 fps, the pieces arriving in order
    quarterFrames ({ 0x01, 0x10, 0x22, 0x31, 0x44, 0x50, 0x61, 0x72 });
    // Pieces 0 and 1 give frame 1, 2 and 3 give 0x12 = 18 seconds, 4 and 5 give 4 minutes, and 6
    // and 7 give hour 1 with rate code 1, which is 25 fps. The sum is 3600 + 240 + 18 + 1 / 25 =
    // 3858.04.
    EXPECT_NEAR (clock->getReceivedTime(), 3858.04, 1e-9);
    frame (*clock);
    // The received time is available at once, but the time base of the stream is read only after a
    // frame has published it.
    EXPECT_EQ (clock->timeBase.toString(), "25/1");

    // F0 7F 7F 01 01 61 02 03 04 F7: 30 fps, 01:02:03 frame 4
    fullFrame (0x61, 2, 3, 4);
    EXPECT_NEAR (clock->getReceivedTime(), 3600 + 120 + 3 + 4.0 / 30.0, 1e-9);
    frame (*clock);
    EXPECT_EQ (clock->timeBase.toString(), "30/1");

    // rate code 2: frames over 29.97, no drop-frame correction
    fullFrame (0x40, 0, 0, 10);
    // The frame number is divided by 29.97 and not by 30, which gives about 0.33367 s. The time
    // base keeps the rate exact as the fraction 2997/100.
    EXPECT_NEAR (clock->getReceivedTime(), 10.0 / 29.97, 1e-9);
    frame (*clock);
    EXPECT_EQ (clock->timeBase.toString(), "2997/100");
}

TEST_F (MidiClocks, QuarterFramesOfAnIncompleteCodeAdvanceTheTimeUnlessItCameFromAFullFrame)
{
    quarterFrames ({ 0x01, 0x10, 0x22, 0x31, 0x44, 0x50, 0x61, 0x72 });
    frame (*clock); // publishes 25 fps
    quarterFrames ({ 0x03, 0x10, 0x22, 0x31 });
    // Four pieces do not make a complete code, so each advances the last time by a quarter of a
    // frame: 4 * 0.01 s on top of 3858.04 gives 3858.08. This uses the time base published by the
    // frame above.
    EXPECT_NEAR (clock->getReceivedTime(), 3858.04 + 4 * 0.25 / 25.0, 1e-9);

    fullFrame (0x21, 0, 0, 0); // 25 fps, 01:00:00
    // The full frame replaces the time at once. The four pieces still waiting for the rest of
    // their code add nothing to it.
    EXPECT_NEAR (clock->getReceivedTime(), 3600.0, 1e-9);
}

TEST_F (MidiClocks, SequenceErrorsAreReportedAndStoreNothing)
{
    quarterFrames ({ 0x31 }); // piece 3 first
    // Errors found on reception reach the reports with an update, so each faulty input is followed
    // by a frame.
    frame (*clock);
    quarterFrames ({ 0x01, 0x80 }); // a sequence number above 7
    frame (*clock);
    EXPECT_TRUE (service.reports.contains ("Error in Clock MTC Midi In: Invalid sequence number while waiting first quarter frame"))
        << service.reports.joinIntoString ("\n");
    // The list is searched for whole lines, so the longer message above does not satisfy this
    // check as well.
    EXPECT_TRUE (service.reports.contains ("Error in Clock MTC Midi In: Invalid sequence number")) << service.reports.joinIntoString ("\n");
    EXPECT_EQ (clock->getReceivedTime(), 0.0); // only piece 0 is stored: nothing to add before a complete code
}

TEST_F (MidiClocks, AMutedClockIgnoresItsInput)
{
    clock->mute.setValue (true);
    fullFrame (0x61, 2, 3, 4);
    // A message received while muted is dropped and not kept for later, which is why the same full
    // frame is sent again after unmuting.
    EXPECT_EQ (clock->getReceivedTime(), 0.0);
    clock->mute.setValue (false); // reaches the MIDI thread without waiting for a frame
    fullFrame (0x61, 2, 3, 4);
    EXPECT_GT (clock->getReceivedTime(), 3723.0);
}

TEST_F (MidiClocks, AClockNamingNoDeviceFailsAndStaysStopped)
{
    auto* lost = makeClock ("Nowhere");
    // The entry name does not exist in the configuration, so initialising returns false. The frame
    // that follows must neither start the clock nor lose the error that names the missing entry.
    EXPECT_FALSE (lost->initialize());
    frame (*lost);
    EXPECT_FALSE (lost->playing.getValue());
    EXPECT_EQ (lost->status.getState(), qel::SuccessStatus::error);
    EXPECT_TRUE (lost->status.getMessage().contains ("Nowhere")) << lost->status.getMessage();
}

TEST_F (MidiClocks, TheFactoryListsOneClockPerMidiControlDeviceEntry)
{
    elementTestSupport::Holder<vimor::MidiClockDeviceFactory> factory;
    EXPECT_EQ (factory->getDeviceTypeName(), "Midi Clock");
    EXPECT_TRUE (factory->canEnumerateIdentifiers());
    // The identifiers arrive as bare pointers that nobody holds yet; the loop at the end of the
    // test disposes of them.
    std::vector<vimor::DeviceIdentifier*> ids;
    juce::String error;
    EXPECT_TRUE (factory->collectIdentifiers (engine, ids, error));
    ASSERT_EQ (ids.size(), 1u);
    EXPECT_EQ (ids[0]->toString(), "MTC Midi In");
    EXPECT_EQ (ids[0]->factory.getValue(), "Midi Clock");
    vimortest::Held clockFromList (factory->createDevice (ids[0]));
    EXPECT_NE (dynamic_cast<vimor::MidiClockDevice*> (clockFromList.object), nullptr);
    // The identifier of the MIDI device itself is of another type than a clock's, so the factory
    // answers with null.
    vimortest::Held notAClock (factory->createDevice (midi->identifier.get()));
    EXPECT_EQ (notAClock.object, nullptr);
    vimortest::Held byDefault (factory->createDefaultIdentifier (&engine->configuration));
    ASSERT_NE (byDefault.object, nullptr);
    EXPECT_EQ (byDefault.object->toString(), "MTC Midi In"); // the first MIDI control device
    EXPECT_EQ (static_cast<vimor::DeviceIdentifier*> (byDefault.object)->factory.getValue(), "Midi Clock");
    // Taking and releasing one reference disposes of each identifier. It comes last, because the
    // checks above still use them.
    for (auto* id : ids)
    {
        id->addReference();
        id->releaseReference();
    }
}

TEST_F (MidiClocks, TheEngineOpensAClockInputOfTheFactorysDefaultIdentifier)
{
    // The fixture's set-up does not create device factories, so the engine is initialised before
    // one is looked up by name.
    engine->initializeDevices();
    auto* factory = engine->findDeviceFactory ("Midi Clock");
    ASSERT_NE (factory, nullptr);
    auto* input = make<vimor::ClockInputConfiguration>();
    input->setName ("Time Code");
    input->deviceIdentifier.set (factory->createDefaultIdentifier (&engine->configuration), false);
    engine->configuration.clockInputs.append (input, true);
    // The device is created and opened by this call, from the input appended just before, and then
    // linked to that input.
    engine->synchronizeDevices();

    auto* opened = dynamic_cast<vimor::MidiClockDevice*> (input->getDevicePointer());
    ASSERT_NE (opened, nullptr) << service.reports.joinIntoString ("\n");
    EXPECT_TRUE (opened->isDeviceInitialized());
    fullFrame (0x61, 2, 3, 4);
    // The message goes to the shared MIDI device, to which the fixture's own clock listens too;
    // the check reads the clock that the engine opened.
    EXPECT_NEAR (opened->getReceivedTime(), 3600 + 120 + 3 + 4.0 / 30.0, 1e-9);
}

} // namespace clockDevicesTest
