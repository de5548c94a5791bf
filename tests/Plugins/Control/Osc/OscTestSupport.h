// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OSC tests' fixture: the control plugin's root library in place of lone child libraries,
// OSC devices on 127.0.0.1 with a recorder of their events, datagrams written to the OSC 1.0
// layout, and liblo's command-line tools.
#pragma once

#include "../../Standard/Tool/Link/ToolLinkTestSupport.h"

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Control/Osc/JuceOscControlDevice.h"
#include "Plugins/Control/SocketDeviceIdentifier.h"

#include <juce_core/juce_core.h>
#include <juce_osc/juce_osc.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace oscTestSupport
{
using linkTestSupport::make;

/** Records each control event as "class identifier-text = value-class value-text" and keeps a
    copy of its value. */
class EventRecorder : public vimor::ControlDeviceView
{
public:
    void messageReceived (vimor::ControlEventMessage& message) override
    {
        auto* id = message.controllerIdentifier.get();
        auto* value = message.value.get();
        juce::String text = id != nullptr ? id->getClassName() + " " + id->toString() : juce::String ("nil");
        text << " = " << (value != nullptr ? value->getClassName() : juce::String ("nil")) << " ";
        if (auto* bytes = dynamic_cast<qel::UInt8Buffer*> (value))
        {
            text << (int) bytes->getNumElements() << " bytes";
            for (std::uint64_t i = 0; i < bytes->getNumElements(); ++i)
                text << " " << (int) bytes->getElements()[i];
        }
        else if (value != nullptr)
            text << value->toString();
        events.add (text);
        values.emplace_back (value != nullptr ? value->clone (nullptr) : nullptr);
    }

    juce::StringArray events;
    std::vector<std::unique_ptr<qel::Object>> values;
};

/** An OSC 1.0 datagram, written field by field: texts padded with zeros to four bytes,
    big-endian 32-bit words, blobs with their size. */
struct DatagramWriter
{
    explicit DatagramWriter (const char* address) { text (address); }

    DatagramWriter& text (const char* t)
    {
        for (; *t != 0; ++t)
            bytes.push_back ((std::uint8_t) *t);
        do
            bytes.push_back (0);
        while (bytes.size() % 4 != 0);
        return *this;
    }
    DatagramWriter& tags (const char* t) { return text (t); }
    DatagramWriter& int32 (std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back ((std::uint8_t) (v >> shift));
        return *this;
    }
    DatagramWriter& blob (const std::vector<std::uint8_t>& data)
    {
        int32 ((std::uint32_t) data.size());
        bytes.insert (bytes.end(), data.begin(), data.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back (0);
        return *this;
    }

    std::vector<std::uint8_t> bytes;
};

/** A UDP port of 127.0.0.1 free a moment ago. */
inline int freeUdpPort()
{
    juce::DatagramSocket probe;
    return probe.bindToPort (0, "127.0.0.1") ? probe.getBoundPort() : -1;
}

/** How many threads of this process carry the name. */
inline int countThreadsNamed (const juce::String& name)
{
    int count = 0;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*", juce::File::findDirectories))
        if (entry.getFile().getChildFile ("comm").loadFileAsString().trim() == name)
            ++count;
    return count;
}

/** Whether, within a second, exactly count threads of this process carry the name (a thread
    names itself once it runs). */
inline bool threadsNamedBecome (const juce::String& name, int count)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (1);
    while (countThreadsNamed (name) != count)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    return true;
}

/** Runs a tool to its end; true when it exits with 0 within five seconds. */
inline bool runTool (const juce::StringArray& arguments)
{
    juce::ChildProcess process;
    return process.start (arguments) && process.waitForProcessToFinish (5000) && process.getExitCode() == 0;
}

class OscFixture : public toolLinkTestSupport::ToolLinkFixture
{
protected:
    static void SetUpTestSuite()
    {
        ToolLinkFixture::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        for (const char* lone : { "Midi", "Clock", "VideoOutput" })
            top.removeChildLibrary (lone);
        if (top.findChildLibrary ("Control") == nullptr)
            top.addChildLibrary (new vimor::ControlLibrary());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("Control");
        ToolLinkFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        engine->initializeDevices();
    }

    void TearDown() override
    {
        recorder.detachFromAll();
        ToolLinkFixture::TearDown();
    }

    /** An identifier on 127.0.0.1: receiving on localPort, sending to remotePort. */
    static vimor::SocketDeviceIdentifier* socketIdentifier (bool receive, int localPort, bool send, int remotePort)
    {
        auto* id = make<vimor::SocketDeviceIdentifier>();
        id->factory.setValue ("OSC", false);
        id->receive.setValue (receive, false);
        id->localInput.localIp.setValue ("127.0.0.1", false);
        id->localInput.localPort.setValue (localPort, false);
        id->send.setValue (send, false);
        id->remoteOutput.host.setValue ("127.0.0.1", false);
        id->remoteOutput.port.setValue (remotePort > 0 ? remotePort : 9, false);
        id->broadcast.setValue (false, false);
        return id;
    }

    /** The engine's device for id, from a control device configuration (the engine tries to
        initialise it). */
    vimor::JuceOscControlDevice* createDevice (vimor::SocketDeviceIdentifier* id)
    {
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->setName ("OSC " + juce::String (++numConfigurations));
        configuration->deviceIdentifier.set (id, false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        return dynamic_cast<vimor::JuceOscControlDevice*> (engine->findDevice (*id));
    }

    /** An initialised device receiving on a free port of 127.0.0.1 (sending to port 9 when
        send), its events recorded; null when it did not open. */
    vimor::JuceOscControlDevice* openReceiver (bool send = false)
    {
        auto* device = createDevice (socketIdentifier (true, 0, send, 9));
        if (! device->initializeIfNeeded())
        {
            ADD_FAILURE() << device->status.getMessage();
            return nullptr;
        }
        recorder.attachTo (device, false);
        return device;
    }

    /** Any device: the recorder follows it. */
    void record (vimor::JuceOscControlDevice& device) { recorder.attachTo (&device, false); }

    /** Whether count events wait within three seconds. */
    static bool waitForPending (const vimor::ControlDevice& device, int count)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (3);
        while (device.getNumPendingEvents() < count)
        {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
        return true;
    }

    /** The device's update (events become messages) and a service step (the recorder sees them). */
    void post (vimor::ControlDevice& device)
    {
        recorder.attachTo (&device, false);
        auto& frame = engine->renderingContext.frameInformation;
        frame.setFrame (frame.getNumber() + 1, 60.0);
        device.update (frame);
        service.step();
    }

    EventRecorder recorder;
    int numConfigurations = 0;
};

} // namespace oscTestSupport
