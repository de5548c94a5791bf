// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "DemoPlayerTestSupport.h"

#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/File/DataServiceConfiguration.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace playerSettingsTest
{
using PlayerSettings = demoPlayerTestSupport::PlayerSuite;

// Seeds one unrelated entry and one that shares its name but not its path with the player's
// folder, then applies the settings. The unrelated entry must survive in first place, while "show"
// must end up pointing at the new folder.
TEST_F (PlayerSettings, EachStartReplacesThePlayersMediaDirectoryByName)
{
    vimor::DataServiceConfiguration configuration;
    configuration.mediaDirectories.append (new vimor::MediaDirectoryConfiguration ("Other", juce::File ("/tmp/other"), false), false);
    configuration.mediaDirectories.append (new vimor::MediaDirectoryConfiguration ("show", juce::File ("/tmp/old/show"), false), false);
    const juce::File folder ("/opt/player/show");
    // Two passes stand for two launches on the same saved configuration. An implementation that
    // only appended would leave more than the two entries checked below.
    for (int start = 0; start < 2; ++start)
        vimor::VimorDemoPlayerProgram::applyDataSettings (configuration, folder);

    ASSERT_EQ (configuration.mediaDirectories.size(), 2);
    EXPECT_EQ (configuration.mediaDirectories[0]->getName(), "Other");
    auto* entry = configuration.mediaDirectories[1];
    EXPECT_EQ (entry->getName(), "show");
    // The seeded path was /tmp/old/show, so this tells a replaced entry from one merely kept
    // because its name matched.
    EXPECT_EQ (entry->directory.toString(), folder.getFullPathName());
    // The seeded entry was built with false as its last argument, so the flag has to come from
    // applyDataSettings.
    EXPECT_TRUE (entry->readOnly.getValue());
    EXPECT_TRUE (configuration.mediaDirectoriesConfiguration.disableAutomaticCacheComputing.getValue());
    EXPECT_FALSE (configuration.autoSave.enable.getValue());
}

TEST_F (PlayerSettings, TheShowsEngineSettingsOverrideTheLoadedOnes)
{
    vimor::EngineConfiguration configuration;
    // Profiling is switched on first so that the false expected below can only come from
    // applyEngineSettings, not from a default.
    configuration.general.profile.setValue (true, false);
    vimor::VimorDemoPlayerProgram::applyEngineSettings (configuration);
    EXPECT_TRUE (configuration.general.onAir.getValue());
    EXPECT_FALSE (configuration.general.profile.getValue());
    EXPECT_FALSE (configuration.general.graphicsContextConfiguration.useShaderCache.getValue());
    // The frame rate is compared in its text form, a fraction: 60/1 is 60 frames per second.
    EXPECT_EQ (configuration.general.requestedFrameRate.toString(), "60/1");
    EXPECT_FALSE (configuration.general.enableAutomaticPreviews.getValue());
}

/** An engine with its device factories, and the errors reported. */
class PlayerDevices : public demoPlayerTestSupport::PlayerSuite
{
protected:
    void SetUp() override
    {
        engine = static_cast<vimor::Engine*> (qel::classOf<vimor::Engine>()->createObject (nullptr));
        // The engine is held by a manual reference count: this reference is paired with the
        // release in TearDown and keeps the engine alive for the whole test.
        engine->addReference();
        engine->createDeviceFactories();
    }
    void TearDown() override
    {
        // Devices are cleared while the fixture's reference still keeps the engine alive; after
        // the release the pointer must not be used.
        engine->clearDevices();
        engine->releaseReference();
    }

    /** The reported errors, without their prefix. */
    juce::StringArray errors() const
    {
        // Splits the collected text into lines and drops the blank ones before cutting prefixes.
        // "Error: abc" becomes "abc", and a line without the prefix becomes an empty entry that
        // stays in the list, so it still shows up in a comparison.
        juce::StringArray lines;
        lines.addLines (reports);
        lines.removeEmptyStrings();
        for (auto& line : lines)
            line = line.fromFirstOccurrenceOf ("Error: ", false, false);
        return lines;
    }

    vimor::Engine* engine = nullptr;
    // Declared before context, which writes through its address: members are destroyed in reverse
    // order, so the string outlives its writer.
    juce::String reports;
    qel::ToStringExecutionContext context { &reports };
};

TEST_F (PlayerDevices, TheAudioMidiAndFullScreenEntriesAreWrittenOnceWhateverTheStartsBefore)
{
    ASSERT_NE (engine->findDeviceFactory ("Midi Files Control"), nullptr);
    bool created = false;
    // Only the last start's result is kept, but reports gathers the messages of both.
    for (int start = 0; start < 2; ++start)
        created = vimor::VimorDemoPlayerProgram::createDefaultDevices (context, *engine);

    auto& configuration = engine->configuration;
    auto& output = configuration.audioOutput;
    ASSERT_NE (output.deviceIdentifier.get(), nullptr);
    EXPECT_EQ (output.deviceIdentifier.get()->getClass()->getName(), "JuceAudioDeviceIdentifier");
    EXPECT_EQ (qel::toText (*output.deviceVariables.getState()).trim(), "{bufferSize = \"1024\", sampleRate = \"44100\", samplesBlockSize = 1024}");
    // One entry after two starts shows that the second start did not add a duplicate.
    ASSERT_EQ (configuration.controlDevices.size(), 1);
    EXPECT_EQ (configuration.controlDevices[0]->getName(), "Midi Files");
    ASSERT_NE (configuration.controlDevices[0]->deviceIdentifier.get(), nullptr);
    EXPECT_EQ (configuration.controlDevices[0]->deviceIdentifier.get()->factory.toString(), "Midi Files Control");

    // Takes the first display with a non-empty area; the rectangle stays empty on a machine
    // without a monitor. The audio and MIDI checks come earlier, so they run there too.
    juce::Rectangle<int> display;
    for (auto& area : juce::Desktop::getInstance().getDisplays().displays)
        if (! area.totalArea.isEmpty())
        {
            display = area.totalArea;
            break;
        }
    if (display.isEmpty() || configuration.builtinVideoOutputs.size() == 0)
    {
        EXPECT_FALSE (created);
        // The same message is expected twice, once for each start.
        EXPECT_EQ (errors().joinIntoString ("|"),
                   "Could not create any fullscreen window linked to a monitor ! no monitor on your computer ?|Could not create any fullscreen window linked to a monitor ! no monitor on your computer ?");
        return;
    }
    EXPECT_TRUE (created) << reports;
    auto* window = configuration.graphicsWindows[0];
    // Bounds are written as "x y width height": a 1920 by 1080 display at the origin gives "0 0
    // 1920 1080".
    EXPECT_EQ (window->bounds.toString(), juce::String (display.getX()) + " " + juce::String (display.getY()) + " " + juce::String (display.getWidth()) + " " + juce::String (display.getHeight()));
    // The window is shown once it has a frame to show: its output is off until showWindow.
    EXPECT_FALSE (window->enableOutput.getValue());
    vimor::VimorDemoPlayerProgram::showWindow (*engine);
    EXPECT_TRUE (window->enableOutput.getValue());
    EXPECT_TRUE (window->ejectMouseCursor.getValue());
    const auto variables = qel::toText (*configuration.builtinVideoOutputs[0]->deviceVariables.getState());
    // The monitor is stored by its label, which includes the geometry, as in "Fit to monitor 1: 0
    // 0 1920 1080", so the text must match the display found above exactly.
    EXPECT_TRUE (variables.contains ("monitor = \"Fit to monitor 1: " + juce::String (display.getX()) + " " + juce::String (display.getY()) + " " + juce::String (display.getWidth()) + " " + juce::String (display.getHeight()) + "\""))
        << variables;
    EXPECT_TRUE (variables.contains ("fitMode = \"fitInside\"")) << variables;
}

} // namespace playerSettingsTest
