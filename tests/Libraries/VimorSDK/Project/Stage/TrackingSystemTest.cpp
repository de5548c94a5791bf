// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Trackers created and moved by control events, cleaned away when their events stop, and the
// device the tracking system listens to.
#include "../../Element/ElementTestSupport.h"
#include "StageTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Type/Vector4d.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Project/Stage/TrackerIdentifier.h"
#include "Libraries/VimorSDK/Project/Stage/TrackingSystem.h"
#include "Libraries/VimorSDK/Type/ObjectAndSpeed.h"

#include <glm/gtc/matrix_transform.hpp>

namespace trackingSystemTest
{
/** The tracker identifier of a test device, whose values are positions. */
class TestTrackerIdentifier : public vimor::TrackerIdentifier
{
    QEL_OBJECT (TestTrackerIdentifier, vimor::TrackerIdentifier)

public:
    TestTrackerIdentifier() = default;
    // Looks the class up by its registered name at each call, so the library declaring Position3d
    // has to be loaded by then.
    qel::Class* getValueClass() const override { return qel::findClassByName ("Position3d"); }
};

// Declares the test identifier as a class of the type system, which lets eventFor() create
// instances through classOf(). It is found again under the name that getName() returns.
class TrackingTestLibrary : public qel::Library
{
public:
    TrackingTestLibrary() { qel::declareClass<TestTrackerIdentifier> (*this, "TestTrackerIdentifier", "TrackerIdentifier"); }
    ~TrackingTestLibrary() override
    {
        // A copy of the list, so that removing classes cannot disturb the loop. Going backwards
        // takes out the classes declared last first, before those they may build on.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "TrackingTests"; }
};

/** A tracking system at the root of the data space, run by the engine's frames. */
class TrackingSystemTest : public elementTestSupport::ServiceFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServiceFixture::SetUpTestSuite();
        // The stage library comes first, because the test library declares a class derived from
        // TrackerIdentifier. TearDownTestSuite() goes the other way round.
        stagetest::ensureStageLibrary();
        // Looking for the name keeps a repeated set-up from adding the library twice. The text has
        // to match getName().
        if (qel::getTopLevelLibrary().findChildLibrary ("TrackingTests") == nullptr)
        {
            auto* tests = new TrackingTestLibrary();
            qel::getTopLevelLibrary().addChildLibrary (tests);
            tests->initialize();
        }
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("TrackingTests");
        stagetest::unloadStageLibrary();
    }

    void SetUp() override
    {
        ServiceFixture::SetUp();
        system = &adopt (stagetest::make<vimor::TrackingSystem> ("TrackingSystem"));
        // One frame runs before each test body, so the tests start with a system that has already
        // been through the engine's frame.
        step (*system);
    }

    /** A control event naming tracker with value (taken); a MIDI controller when tracker is empty. */
    static vimortest::Held eventFor (const juce::String& tracker, qel::Object* value)
    {
        // The returned holder keeps the message alive, so the caller has to hold on to it until
        // the event has been delivered.
        vimortest::Held held (qel::classOf<vimor::ControlEventMessage>()->createObject (nullptr));
        auto* message = held.as<vimor::ControlEventMessage>();
        if (tracker.isEmpty())
            message->controllerIdentifier.set (new vimor::MidiControllerIdentifier (vimor::MidiMessageKind::controlChange, 1, 7), false);
        else
        {
            auto* id = static_cast<TestTrackerIdentifier*> (qel::classOf<TestTrackerIdentifier>()->createObject (nullptr));
            id->name.setValue (tracker);
            message->controllerIdentifier.set (id, false);
        }
        // Null is allowed and gives an event without a value. The tests pass a new object here and
        // do not delete it themselves.
        message->value.set (value, false);
        return held;
    }

    /** The event handed to the system as its device would. */
    void receive (const juce::String& tracker, qel::Object* value)
    {
        auto message = eventFor (tracker, value);
        // Goes straight to the updater and past any device, so the device selection plays no part
        // in the tests that use receive().
        system->getUpdater().messageReceived (*message.as<vimor::ControlEventMessage>());
    }

    // Trackers are indexed in the order of their creation: the first name received is at 0, the
    // next new name at 1.
    vimor::Tracker* tracker (int index) { return system->trackers.get (index); }
    // Dereferences the tracker and its placement without a check, so a test where either may be
    // absent has to assert that first. Each call reads the current matrix.
    glm::mat4 matrixOf (int index) { return tracker (index)->getPlacement()->getMatrix(); }

    /** A MIDI-files device configured under name. */
    vimor::ControlDevice& addDevice (const juce::String& name)
    {
        auto* configuration = static_cast<vimor::ControlDeviceConfiguration*> (qel::classOf<vimor::ControlDeviceConfiguration>()->createObject (nullptr));
        configuration->setName (name);
        // The configuration and the device each get an identifier object of their own, built from
        // the same two strings, so the two agree by value and not by address.
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Tracking Test", name), false);
        engine->configuration.controlDevices.append (configuration, true);
        auto* device = static_cast<vimor::ControlDevice*> (qel::classOf<vimor::MidiFilesControlDevice>()->createObject (nullptr));
        device->identifier.set (new vimor::StringDeviceIdentifier ("Tracking Test", name), false);
        engine->devices.append (device, true);
        return *device;
    }

    // Set by SetUp(), and so valid in every test body. Each test gets a new fixture and with it a
    // new system.
    vimor::TrackingSystem* system = nullptr;
};

TEST_F (TrackingSystemTest, TheFirstEventForANameCreatesItsTrackerAndTheNextOneMovesIt)
{
    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    ASSERT_EQ (system->trackers.size(), 1);
    EXPECT_EQ (tracker (0)->getFriendlyName(), "hand");
    // The placement made for a new tracker holds a position and an orientation, which the
    // orientation events rely on.
    ASSERT_NE (dynamic_cast<vimor::PositionOrientation3dPlacement*> (tracker (0)->getPlacement()), nullptr);
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (1, 2, 3));

    receive ("hand", new vimor::Position3d (4.0, 5.0, 6.0));
    ASSERT_EQ (system->trackers.size(), 1);
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (4, 5, 6));

    // A name not seen before appends a tracker and leaves the first at its index.
    receive ("head", new vimor::Position3d (0.0, 1.0, 0.0));
    ASSERT_EQ (system->trackers.size(), 2);
    EXPECT_EQ (tracker (1)->identifier.getValue(), "head");
}

TEST_F (TrackingSystemTest, OrientationsTurnTheTrackerAndKeepItsTranslation)
{
    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    // The four numbers are read as x, y, z, w, so (0, 0, 0, 1) is the identity rotation and only
    // the translation remains in the matrix.
    receive ("hand", new graphics::Vector4d (0.0, 0.0, 0.0, 1.0));
    const auto identity = glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 2, 3));
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_NEAR (matrixOf (0)[c][r], identity[c][r], 1e-6) << c << r;

    // A quarter turn about z, as a quaternion and as Euler angles: x goes to y.
    const double s = std::sqrt (0.5);
    // Here s is about 0.7071, both the sine and the cosine of 45 degrees, which is half the turn.
    // So (0, 0, s, s) is a turn of 90 degrees about z, the same as the Euler angles with half pi
    // in third place.
    auto* angles = new vimor::EulerAngles (0.0, 0.0, juce::MathConstants<double>::halfPi, vimor::EulerAnglesOrder::xyz);
    for (auto* turn : std::initializer_list<qel::Object*> { new graphics::Vector4d (0.0, 0.0, s, s), angles })
    {
        // Back to the identity before each turn. Both turns end in the same rotation, so without
        // this step the second would pass even if its event had no effect.
        receive ("hand", new graphics::Vector4d (0.0, 0.0, 0.0, 1.0));
        receive ("hand", turn);
        // With w = 0 the vector is a direction: the translation drops out and only the rotation
        // acts on it.
        const glm::vec3 x = glm::vec3 (matrixOf (0) * glm::vec4 (1, 0, 0, 0));
        EXPECT_NEAR (x.x, 0.0f, 1e-5f) << turn->getClass()->getName();
        EXPECT_NEAR (x.y, 1.0f, 1e-5f) << turn->getClass()->getName();
        EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (1, 2, 3));
    }

    // The position sits inside the object, behind getValue(), and the tracker has to unpack it to
    // move.
    auto* moving = new vimor::Position3dAndSpeed();
    static_cast<vimor::Position3d*> (moving->getValue())->setValue (glm::vec3 (7, 8, 9));
    receive ("hand", moving);
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (7, 8, 9));
    // The rotation checked here is the one left by the last turn of the loop above.
    const glm::vec3 x = glm::vec3 (matrixOf (0) * glm::vec4 (1, 0, 0, 0));
    EXPECT_NEAR (x.y, 1.0f, 1e-5f) << "a position keeps the rotation";
}

TEST_F (TrackingSystemTest, OtherControllersOtherValuesAndInactivePlacementsChangeNothing)
{
    // An empty name makes eventFor() use a MIDI controller, which names no tracker, so none is
    // created for the position.
    receive ("", new vimor::Position3d (1.0, 2.0, 3.0));
    EXPECT_EQ (system->trackers.size(), 0) << "not a tracker identifier";

    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    // Neither a plain number nor a missing value can place the tracker, so it stays at (1, 2, 3).
    receive ("hand", new qel::Real (5.0));
    receive ("hand", nullptr);
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (1, 2, 3));

    // The inactive state belongs to the placement, not to the tracker. The event still finds the
    // tracker by its name, so no second one appears.
    tracker (0)->getPlacement()->activation.setValue (qel::ActivationState::inactive);
    receive ("hand", new vimor::Position3d (4.0, 5.0, 6.0));
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (1, 2, 3));
    EXPECT_EQ (system->trackers.size(), 1);

    // Dropping the placement drops its inactive state too. The next event makes a new placement,
    // which takes the position again.
    tracker (0)->placement.set (nullptr, true);
    receive ("hand", new vimor::Position3d (4.0, 5.0, 6.0));
    ASSERT_NE (tracker (0)->getPlacement(), nullptr) << "a tracker without placement gets one";
    EXPECT_EQ (stagetest::translationOf (matrixOf (0)), glm::vec3 (4, 5, 6));
}

TEST_F (TrackingSystemTest, AutoCleanRemovesATrackerTwoFramesAfterItsLastEvent)
{
    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    // Created directly and not by an event, so there is no last event from which its age could be
    // counted.
    auto* idle = system->findOrCreateTracker ("idle");
    step (*system);
    EXPECT_EQ (system->trackers.size(), 2) << "an event in the previous frame keeps the tracker";
    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    // Counted from the second event, the first step still keeps the tracker and the second removes
    // it.
    step (*system);
    step (*system);
    ASSERT_EQ (system->trackers.size(), 1);
    EXPECT_EQ (tracker (0), idle) << "a tracker that never received an event stays";

    // The tracker named hand was removed above, so this event creates it anew beside idle. Three
    // frames are one more than it survived before, and with cleaning off both remain.
    system->autoCleanTrackers.setValue (false);
    receive ("hand", new vimor::Position3d (1.0, 2.0, 3.0));
    for (int i = 0; i < 3; ++i)
        step (*system);
    EXPECT_EQ (system->trackers.size(), 2);
}

TEST_F (TrackingSystemTest, EventsComeFromTheSelectedDeviceFromTheNextFrameOn)
{
    auto& first = addDevice ("First");
    auto& second = addDevice ("Second");
    // Sends through the views of the device, so a system gets the event only while it listens to
    // that device, unlike with receive().
    const auto send = [] (vimor::ControlDevice& device, const juce::String& name) {
        auto message = eventFor (name, new vimor::Position3d (1.0, 0.0, 0.0));
        message.as<vimor::ControlEventMessage>()->device.set (&device, false);
        device.notifyViews (message.object);
    };

    system->device.deviceName.setValue ("First", true);
    send (first, "early");
    EXPECT_EQ (system->trackers.size(), 0) << "the selection takes effect at the next frame";
    step (*system);
    EXPECT_EQ (system->getListenedDevice(), &first);
    send (first, "a");
    EXPECT_EQ (system->trackers.size(), 1);

    system->device.deviceName.setValue ("Second", true);
    step (*system);
    EXPECT_EQ (system->getListenedDevice(), &second);
    // After the switch the first device is no longer heard: b creates nothing, and c becomes the
    // second tracker after a.
    send (first, "b");
    send (second, "c");
    ASSERT_EQ (system->trackers.size(), 2);
    EXPECT_EQ (tracker (1)->identifier.getValue(), "c");

    // Deactivating ends the listening at once, with no frame in between.
    system->deactivate();
    EXPECT_EQ (system->getListenedDevice(), nullptr);
    send (second, "d");
    EXPECT_EQ (system->trackers.size(), 2);
}

TEST_F (TrackingSystemTest, AnEmptyDeviceSelectionMakesAPreloadedSystemInvalid)
{
    // The system from SetUp() has been through a frame and has no device name, so the empty
    // selection counts as an error.
    qel::SuccessStatus status;
    EXPECT_FALSE (system->checkValidity (status));
    EXPECT_EQ (status.getMessage(), "No selected " + qel::classOf<vimor::ControlDevice>()->getFriendlyName());

    // This one stands outside the engine and has run no frame, so the same empty selection is
    // still accepted.
    layer3dtest::Held<vimor::TrackingSystem> unloaded ("TrackingSystem");
    qel::SuccessStatus fresh;
    EXPECT_TRUE (unloaded->checkValidity (fresh));
}

TEST_F (TrackingSystemTest, TrackerPositionsAreTheirWorldOriginsInOrder)
{
    // Shifts the whole system by 10 along x: the local (1, 2, 3) comes out as (11, 2, 3) and (0,
    // 0, -1) as (10, 0, -1).
    system->worldMatrix.setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (10, 0, 0)));
    receive ("a", new vimor::Position3d (1.0, 2.0, 3.0));
    receive ("off", new vimor::Position3d (5.0, 5.0, 5.0));
    receive ("b", new vimor::Position3d (0.0, 0.0, -1.0));
    // The inactive tracker is the middle one, so the test also shows that the positions close up
    // without a gap.
    tracker (1)->activation.setValue (qel::ActivationState::inactive);

    elementTestSupport::Holder<qel::Float32Buffer> buffer;
    system->collectTrackerPositions (*buffer);
    // Two active trackers with three floats each. This has to stop the test on failure, because
    // six elements are read through the pointer below.
    ASSERT_EQ (buffer->getNumElements(), 6u);
    const float* p = buffer->getElements();
    EXPECT_EQ (std::vector<float> (p, p + 6), (std::vector<float> { 11, 2, 3, 10, 0, -1 }));
}

TEST_F (TrackingSystemTest, ATrackerIsLabelledByItsIdentifierAndHitAtTenTimesItsPlacement)
{
    layer3dtest::Held<vimor::Tracker> fresh ("Tracker");
    // Without an identifier the name of the class serves as the label.
    EXPECT_EQ (fresh->getFriendlyName(), qel::classOf<vimor::Tracker>()->getFriendlyName());
    fresh->identifier.setValue ("wand");
    EXPECT_EQ (fresh->getFriendlyName(), "wand");

    fresh->placement.set (new vimor::PositionOrientation3dPlacement(), false);
    fresh->getPlacement()->setMatrix (glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 0, 0)));
    glm::mat4 matrix (0.0f);
    fresh->getHitTestGeometry (matrix);
    // The scale acts first and the translation after it, so the geometry grows tenfold while its
    // centre stays at (1, 0, 0) and does not move out to (10, 0, 0).
    EXPECT_EQ (matrix, glm::translate (glm::mat4 (1.0f), glm::vec3 (1, 0, 0)) * glm::scale (glm::mat4 (1.0f), glm::vec3 (10.0f)));
}

} // namespace trackingSystemTest
