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
#include "Plugins/Control/Clock/ManualClockDevice.h"

namespace clockDevicesTest
{
/** A new counted instance of T made through its class. */
template <class T>
T* make()
{
    return static_cast<T*> (qel::classOf<T>()->createObject (nullptr));
}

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
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("Clock");
        animationTestSupport::removeAnimationClasses();
    }

    ClockDevices() : service ("rendering"), program ({ &service }) {}

    void SetUp() override
    {
        service.recordThreadId();
        engine = make<vimor::Engine>();
        service.engineSpace.setRootObject (*engine, false);
    }

    void TearDown() override
    {
        engine->clearDevices();
        service.engineSpace.clear();
    }

    /** A device of class T held by the engine, named by a clock input of that name, initialised. */
    template <class T>
    T& addClock (const juce::String& name)
    {
        auto* configuration = make<vimor::ClockInputConfiguration>();
        configuration->setName (name);
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Clock Test", name), false);
        engine->configuration.clockInputs.append (configuration, true);
        auto* device = make<T>();
        device->identifier.set (new vimor::StringDeviceIdentifier ("Clock Test", name), false);
        engine->devices.append (device, true);
        EXPECT_TRUE (device->initializeIfNeeded());
        return *device;
    }

    /** Advances the engine's frame and updates device with it. */
    void frame (vimor::Device& device)
    {
        auto& information = engine->renderingContext.frameInformation;
        information.setFrame (information.getNumber() + 1, 60.0);
        device.update (information);
    }

    elementTestSupport::ElementService service;
    serviceTestSupport::ServiceProgram program;
    vimor::Engine* engine = nullptr;
};

TEST_F (ClockDevices, ManualClocksAreNamedAfterTheClockInputsWithAnIdentifier)
{
    elementTestSupport::Holder<vimor::ManualClockDeviceFactory> factory;
    auto name = [&] {
        auto* id = factory->createDefaultIdentifier (&engine->configuration);
        const auto text = id->toString();
        EXPECT_EQ (id->factory.getValue(), "Manual Clock");
        id->addReference();
        id->releaseReference();
        return text;
    };
    EXPECT_EQ (name(), "Manual Clock 1");
    for (bool withIdentifier : { true, false, true })
    {
        auto* input = make<vimor::ClockInputConfiguration>();
        if (withIdentifier)
            input->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Manual Clock", "x"), false);
        engine->configuration.clockInputs.append (input, true);
    }
    EXPECT_EQ (name(), "Manual Clock 3");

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
    EXPECT_EQ (clock.transport.getLength(), std::numeric_limits<double>::max());

    // The time-base option's value counts, enabled or not (disabled, it follows the engine).
    engine->configuration.general.requestedFrameRate.setValue (40, 1);
    clock.transport.play.trig();
    frame (clock);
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
    juce::Thread::sleep (5);
    frame (clock);
    EXPECT_DOUBLE_EQ (clock.time.getValue(), frozen);
    EXPECT_FALSE (clock.getTransport()->isPlaying());
    clock.mute.setValue (false, true);

    // Overridden: the transport's time and look-ahead; back to the wall clock at the next frame.
    clock.manualOverride.setValue (true, true);
    frame (clock);
    EXPECT_DOUBLE_EQ (clock.time.getValue(), 0.0);
    EXPECT_FALSE (clock.playing.getValue());
    EXPECT_EQ (clock.getTransport(), clock.transport.getLookAhead());
    clock.manualOverride.setValue (false, true);
    frame (clock);
    EXPECT_GE (clock.time.getValue(), before);
    EXPECT_TRUE (clock.playing.getValue());
}

TEST_F (ClockDevices, ACurrentTimeClockWithoutEngineCountsFiftyFramesPerSecond)
{
    elementTestSupport::Holder<vimor::CurrentTimeClockDevice> clock;
    clock->updateClockTime();
    EXPECT_EQ (clock->timeBase.getNumerator(), 50);
    EXPECT_EQ (clock->timeBase.getDenominator(), 1);
}

TEST_F (ClockDevices, TheManualClockTriggerDrivesAManualClockWhileActive)
{
    auto& clock = addClock<vimor::ManualClockDevice> ("Manual");
    auto* trigger = make<vimor::ManualClockTrigger>();
    trigger->addReference();
    trigger->setParent (engine);
    trigger->clock.selectFirstAcceptedDevice();
    ASSERT_EQ (trigger->clock.getDevice(), &clock);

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

TEST_F (ClockDevices, TheLibraryDeclaresItsClassesInOrderAndEachSurvivesText)
{
    auto* library = qel::getTopLevelLibrary().findChildLibrary ("Clock");
    ASSERT_NE (library, nullptr);
    juce::StringArray rows;
    for (auto* cls : library->getClasses())
        rows.add (cls->getName() + ":" + cls->getInitializedBaseClass()->getName() + (cls->isAbstract() ? " abstract" : ""));
    EXPECT_EQ (rows, juce::StringArray ({ "ClockDeviceWithPlayableTransport:ClockDevice abstract", "ClockDeviceWithManualOverride:ClockDeviceWithPlayableTransport abstract",
                                          "CurrentTimeClockDevice:ClockDeviceWithManualOverride", "CurrentTimeClockDeviceFactory:SingleDeviceFactory",
                                          "ManualClockDevice:ClockDeviceWithPlayableTransport", "ManualClockDeviceFactory:DeviceFactory", "ManualClockTrigger:Tool" }));
    for (auto* cls : library->getClasses())
    {
        if (cls->isAbstract())
            continue;
        vimortest::Held object (cls->createObject (nullptr));
        ASSERT_NE (object.object, nullptr) << cls->getName();
        auto state = qel::saveObjectToState (*object.object, false);
        juce::String errors;
        qel::ToStringExecutionContext context (&errors);
        auto fromText = qel::State::parse (context, qel::toText (*state), "sweep");
        ASSERT_NE (fromText, nullptr) << cls->getName() << errors;
        vimortest::Held copy (qel::createObjectFromState (context, fromText, 1, nullptr));
        ASSERT_NE (copy.object, nullptr) << cls->getName() << errors;
        EXPECT_TRUE (copy.object->equals (*object.object)) << cls->getName() << "\n"
                                                           << qel::toText (*state);
        EXPECT_TRUE (errors.isEmpty()) << cls->getName() << errors;
    }
    elementTestSupport::Holder<vimor::ManualClockDeviceFactory> manual;
    elementTestSupport::Holder<vimor::CurrentTimeClockDeviceFactory> current;
    EXPECT_EQ (manual->getDeviceTypeName(), "Manual Clock");
    EXPECT_FALSE (manual->canEnumerateIdentifiers());
    EXPECT_EQ (current->getDeviceTypeName(), "Current Time Clock");
}

} // namespace clockDevicesTest
