// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DeviceTestSupport.h"

#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceServer.h"

namespace deviceServerTest
{
using deviceTestSupport::Holder;

/** A device whose class has a server companion. */
class ServedDevice : public vimor::Device
{
    QEL_OBJECT (ServedDevice, vimor::Device)
};

/** Records what its device tells it. */
class ServedDeviceServer : public vimor::DeviceServer
{
    QEL_OBJECT (ServedDeviceServer, vimor::DeviceServer)

public:
    void onFirstClient (vimor::Device* device) override { calls.add ("first " + describe (device)); }
    void onLastClientGone (vimor::Device* device) override { calls.add ("last " + describe (device)); }
    void updateServer (vimor::Device* device, vimor::FrameInformation&) override { calls.add ("update " + describe (device)); }
    void forwardEvent (vimor::Device* device, qel::Object* event) override { calls.add ("event " + describe (device) + " " + event->toString()); }

    // Accepts a null device and records "none", so a hook called without a device shows up in the
    // call list instead of crashing the test.
    static juce::String describe (vimor::Device* device) { return device != nullptr ? device->getClass()->getName() : juce::String ("none"); }
    juce::StringArray calls;
};

// Neither class body mentions the other, so these two declarations are all the tests add before
// createServer() is expected to pick ServedDeviceServer for a ServedDevice.
class DeviceServerTestLibrary : public qel::Library
{
public:
    DeviceServerTestLibrary()
    {
        qel::declareClass<ServedDevice> (*this, "ServedDevice", "Device");
        qel::declareClass<ServedDeviceServer> (*this, "ServedDeviceServer", "DeviceServer");
    }
    juce::String getName() const override { return "DeviceServerTests"; }
};

class DeviceServers : public elementTestSupport::RenderingFixture
{
protected:
    static void SetUpTestSuite()
    {
        RenderingFixture::SetUpTestSuite();
        // The top-level library outlives the suite, and the suite can be set up again in the same
        // process, for instance when tests are repeated. Looking the name up first keeps the
        // classes from being declared twice.
        if (qel::getTopLevelLibrary().findChildLibrary ("DeviceServerTests") == nullptr)
            qel::getTopLevelLibrary().addChildLibrary (new DeviceServerTestLibrary());
    }
};

TEST_F (DeviceServers, OnlyADeviceWithAServerCompanionGetsAServer)
{
    Holder<vimor::MidiFilesControlDevice> plain;
    // Having no companion is an ordinary outcome: the call returns false and the server slot stays
    // empty.
    EXPECT_FALSE (plain->createServer());
    EXPECT_EQ (plain->server.get(), nullptr);
    EXPECT_EQ (qel::classOf<vimor::DeviceServer>()->createObject (nullptr), nullptr); // abstract

    Holder<ServedDevice> device;
    ASSERT_TRUE (device->createServer());
    auto* server = dynamic_cast<ServedDeviceServer*> (device->server.get());
    ASSERT_NE (server, nullptr);
    EXPECT_EQ (server->findDevice(), device.object);
    // The caller owns the flag that createFlag() returns, hence the unique_ptr.
    std::unique_ptr<qel::Object> flag (server->createFlag());
    EXPECT_EQ (flag->toString(), "True");
}

TEST_F (DeviceServers, TheServerSeesFramesEventsAndItsFirstAndLastClient)
{
    Holder<ServedDevice> device;
    ASSERT_TRUE (device->createServer());
    auto& server = static_cast<ServedDeviceServer&> (*device->server.get());

    // Frames and events reach the server even though no client has connected yet.
    device->update (engine->renderingContext.frameInformation);
    qel::Boolean event (true);
    device->notifyViews (&event);

    transactionTestSupport::BatchRecorder first, second;
    // Going from no clients to one starts the server. The next call raises the set to two and must
    // not announce a first client again.
    server.clients.select (&first, true);
    EXPECT_TRUE (server.isStarted());
    server.clients.set ({ &first, &second }, true);
    vimor::RefreshDeviceEnumerationMessage message;
    server.postToClients (message);
    EXPECT_EQ (first.batches.size(), 1u);
    EXPECT_EQ (second.batches.size(), 1u);
    // Clearing takes the set from two clients to none, which counts as one last departure. It also
    // drops the pointers to the recorders before they go out of scope.
    server.clients.clear (true);
    EXPECT_FALSE (server.isStarted());

    // The exact list checks both order and absence of repeats: two clients came and went, yet
    // there is one "first" and one "last".
    EXPECT_EQ (server.calls, juce::StringArray ({ "update ServedDevice", "event ServedDevice True", "first ServedDevice", "last ServedDevice" }));
}

} // namespace deviceServerTest
