// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LinkTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControllerIdentifier.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace linkBankTest
{
using namespace linkTestSupport;

/** A link bank on the owner with a flagged-when-touched link and a second link, in an engine whose
    MIDI-files device comes from a control-device configuration. */
class LinkBanks : public LinkFixture
{
protected:
    void SetUp() override
    {
        // The base fixture has to be set up first, because the engine and owner used below come
        // from it.
        LinkFixture::SetUp();
        engine->initializeDevices();
        bank = make<vimor::LinkBank>();
        volume = makeLink ("Volume", { TestLinkTarget::make ("Level", real (0.0)) });
        other = makeLink ("Other", { TestLinkTarget::make ("Else", real (0.0)) });
        // Tests send controller 7 on channel 1, so this different controller text keeps the second
        // link as a control that must see no messages and no reads.
        sourceOf (*other).controller = "Channel 2 - controlChange 1";
        bank->links.append (volume, false);
        bank->links.append (other, false);
        // The bank hangs below the owner, so initializing the owner for rendering activates it; no
        // test activates the bank directly.
        owner->tools.append (bank, false);
    }

    void TearDown() override
    {
        // Runs before the base teardown, and also after tests that never initialized the owner for
        // rendering.
        owner->deinitializeForRendering();
        LinkFixture::TearDown();
    }

    /** Adds a configuration of the MIDI-files device and lets the engine make the device. */
    vimor::MidiFilesControlDevice* addMidiDevice()
    {
        // Gives null when the engine has no device under this identifier or the device is of
        // another type, so callers assert the result before using it. The lookup builds a second
        // identifier from the same two strings, which must stay equal to those in the
        // configuration.
        auto* configuration = make<vimor::ControlDeviceConfiguration>();
        configuration->deviceIdentifier.set (new vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files"), false);
        engine->configuration.controlDevices.append (configuration, true);
        engine->synchronizeDevices();
        return dynamic_cast<vimor::MidiFilesControlDevice*> (engine->findDevice (vimor::StringDeviceIdentifier ("Midi Files Control", "Midi Files")));
    }

    /** Controller 7 = value on channel 1 into device, posted by its update and processed by one
        service step. */
    void sendVolume (vimor::MidiFilesControlDevice& device, int value)
    {
        // Delivers the message to the links but does not evaluate them: the target keeps its old
        // value until the caller runs step().
        device.injectMidiMessage (juce::MidiMessage::controllerEvent (1, 7, value));
        engine->updateDevices (engine->renderingContext.frameInformation);
        service.step();
    }

    double level() const { return realOf (*volume->targets.get (0)); }

    vimor::LinkBank* bank = nullptr;
    vimor::Link* volume = nullptr;
    vimor::Link* other = nullptr;
};

// Follows one event through both phases. With value 64, delivery raises messages to 1 and flags
// the link while the level stays 0.0; the next step reads the source once, writes 64.0 and clears
// the flag.
TEST_F (LinkBanks, AControllerEventReachesItsTargetOnceInTheNextPostUpdate)
{
    auto* midi = addMidiDevice();
    ASSERT_NE (midi, nullptr);
    owner->initializeForRendering (engine, true);
    ASSERT_TRUE (bank->isActive());

    sendVolume (*midi, 64);
    EXPECT_EQ (sourceOf (*volume).messages, 1);
    EXPECT_TRUE (volume->isLinkChanged());
    EXPECT_EQ (level(), 0.0); // not before the update

    step();
    EXPECT_EQ (sourceOf (*volume).reads, 1);
    EXPECT_EQ (level(), 64.0);
    EXPECT_FALSE (volume->isLinkChanged());
    EXPECT_EQ (sourceOf (*other).reads, 0);
    EXPECT_EQ (sourceOf (*other).messages, 0);

    // With no new event the flag stays clear, so a second step must leave the read count at 1.
    step();
    EXPECT_EQ (sourceOf (*volume).reads, 1); // evaluated exactly once
}

// The bank is active first and then switched off, so this covers deactivation rather than a bank
// that never started. The step after sending would expose a late evaluation too.
TEST_F (LinkBanks, ADeactivatedBankReceivesNothing)
{
    auto* midi = addMidiDevice();
    ASSERT_NE (midi, nullptr);
    owner->initializeForRendering (engine, true);
    bank->setActive (false);
    ASSERT_FALSE (bank->isActive());

    sendVolume (*midi, 64);
    step();
    EXPECT_EQ (sourceOf (*volume).messages, 0);
    EXPECT_EQ (level(), 0.0);
}

// The bank becomes active before any MIDI device exists, so the value 100 can only arrive if the
// bank also picks up devices made afterwards.
TEST_F (LinkBanks, AnActiveBankHearsDevicesOfConfigurationsAddedLaterAnInactiveOneDoesNot)
{
    owner->initializeForRendering (engine, true);
    auto* midi = addMidiDevice();
    ASSERT_NE (midi, nullptr);
    sendVolume (*midi, 100);
    step();
    EXPECT_EQ (level(), 100.0);

    bank->setActive (false);
    // Clearing and synchronizing drops the first configuration, so the next call makes its device
    // anew while the bank is inactive. The message count then stays 1 and the level 100.0, not 5.
    engine->configuration.controlDevices.clear (true);
    engine->synchronizeDevices();
    midi = addMidiDevice();
    ASSERT_NE (midi, nullptr);
    sendVolume (*midi, 5);
    step();
    EXPECT_EQ (sourceOf (*volume).messages, 1);
    EXPECT_EQ (level(), 100.0);
}

TEST_F (LinkBanks, LegacyRulesAndEditionModeLoad)
{
    juce::String reports;
    qel::ToStringExecutionContext context (&reports);
    auto state = qel::State::parse (context, "'LinkBank {editionMode = 1, rules = {=> 'Link {label = \"First\"}, => 'Link {label = \"Second\"}}}", "legacy");
    ASSERT_NE (state, nullptr) << reports;
    vimortest::Held loaded (qel::createObjectFromState (context, state, 0, nullptr));
    auto* legacy = loaded.as<vimor::LinkBank>();
    ASSERT_NE (legacy, nullptr) << reports;
    // Old names must load silently: both entries of "rules" end up in links, in order, without any
    // report.
    EXPECT_TRUE (reports.isEmpty()) << reports;
    ASSERT_EQ (legacy->links.size(), 2);
    EXPECT_EQ (legacy->links.get (1)->getFriendlyName(), "Second");

    juce::String badReports;
    qel::ToStringExecutionContext badContext (&badReports);
    // Here neither legacy value has a usable form: editionMode is an object and rules a number.
    // Both are reported as unknown variables, yet the bank is still created and its label kept.
    auto bad = qel::State::parse (badContext, "'LinkBank {editionMode = {a = 1}, rules = 2, label = \"Kept\"}", "bad");
    vimortest::Held other (qel::createObjectFromState (badContext, bad, 0, nullptr));
    auto* kept = other.as<vimor::LinkBank>();
    ASSERT_NE (kept, nullptr) << badReports;
    EXPECT_EQ (kept->label.getValue(), "Kept");
    EXPECT_TRUE (badReports.contains ("Unknown variable editionMode in LinkBank")) << badReports;
    EXPECT_TRUE (badReports.contains ("Unknown variable rules in LinkBank")) << badReports;
}

// The owner is never initialized for rendering here, so the queries must find links by walking
// down from the owner to the bank, whether or not it is active.
TEST_F (LinkBanks, MessageQueriesOverTheTree)
{
    vimor::ControlEventMessage message;
    auto* id = make<vimor::MidiControllerIdentifier>();
    message.controllerIdentifier.set (id, false);
    // The identifier's text names the controller the way the test sources compare it.
    const auto controller = id->toString();
    sourceOf (*other).controller = controller;
    EXPECT_TRUE (vimor::hasLinkMatching (*owner, message));
    // Only the second link carries the matching text, so the bank shrinks from two links to one
    // and the volume link remains.
    vimor::removeLinksMatching (*owner, message);
    ASSERT_EQ (bank->links.size(), 1);
    EXPECT_EQ (bank->links.get (0), volume);
    EXPECT_FALSE (vimor::hasLinkMatching (*owner, message));
}

} // namespace linkBankTest
