// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Link/ToolLinkTestSupport.h"

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Plugins/Standard/Tool/AutomateDeviceTool.h"

namespace automateDeviceToolTest
{
using namespace toolLinkTestSupport;

/** A tool on the owner and the engine's MIDI-files device, made from a configuration. */
class AutomateDeviceTools : public ToolLinkFixture
{
protected:
    // The base class comes first because the engine and owner are used right after it. The
    // configuration must be in the engine's list before synchronizeDevices, and the device is
    // looked up only after that.
    void SetUp() override
    {
        ToolLinkFixture::SetUp();
        engine->initializeDevices();
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        // The lookup uses a fresh identifier with the same two strings, so it depends on their
        // content and not on the object in the configuration. The cast gives null for a missing
        // device or one of another type, which the test checks first.
        midi = dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));
        tool = create<vimor::AutomateDeviceTool> ("AutomateDeviceTool");
        owner->tools.append (tool, false);
    }

    // Googletest runs this even when an ASSERT ended the test early, so the owner may not have
    // been initialized for rendering yet. The base class is torn down last.
    void TearDown() override
    {
        owner->deinitializeForRendering();
        ToolLinkFixture::TearDown();
    }

    vimor::MidiFilesControlDevice* midi = nullptr;
    vimor::AutomateDeviceTool* tool = nullptr;
};

TEST_F (AutomateDeviceTools, MutesTheDeviceAndReopensItOnRequest)
{
    ASSERT_NE (midi, nullptr);
    EXPECT_EQ (tool->getFriendlyName(), "Automate Device");
    qel::SuccessStatus status;
    EXPECT_FALSE (tool->checkValidity (status));

    // Nothing while inactive or without a device.
    tool->recreate.trig();
    tool->device.selectDevice (midi);
    EXPECT_TRUE (tool->getFriendlyName().startsWith ("Automate ")) << tool->getFriendlyName();
    EXPECT_TRUE (tool->checkValidity (status)) << status.getMessage();

    owner->initializeForRendering (engine, true);
    ASSERT_TRUE (tool->isActive());
    // The tool's value is set first and the device is read only after step(). The recreate trigger
    // further down is different: its effect is checked with no step in between.
    tool->mute.setValue (true);
    step();
    EXPECT_TRUE (midi->mute.getValue());
    tool->mute.setValue (false);
    step();
    EXPECT_FALSE (midi->mute.getValue());

    // The count below relies on this starting value: from true, closing and reopening gives true,
    // false, true, which is two changes.
    ASSERT_TRUE (midi->initialized.getValue());
    // Counts the change notifications of whatever it is attached to.
    struct Counter : qel::View
    {
        void objectChanged (qel::Object*, qel::Object*) override { ++changes; }
        int changes = 0;
    } counter;
    counter.attachTo (&midi->initialized, false);
    tool->recreate.trig(); // closed, then opened again: two changes of initialized
    EXPECT_EQ (counter.changes, 2);
    EXPECT_TRUE (midi->initialized.getValue());
    // The selection is cleared while the counter is detached, so only what the next trigger does
    // could be counted.
    counter.detachFromAll();

    tool->device.clearSelection();
    counter.attachTo (&midi->initialized, false);
    tool->recreate.trig();
    // The counter was not reset, so a total that is still 2 means the trigger without a device
    // added nothing.
    EXPECT_EQ (counter.changes, 2);
    // The counter is local to this test while the device lives on until TearDown, so it must not
    // stay attached.
    counter.detachFromAll();
}

} // namespace automateDeviceToolTest
