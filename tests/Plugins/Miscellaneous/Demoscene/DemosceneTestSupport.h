// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system as the player loads it (graphics, the SDK, the layers, the audio and demo-content
// plugins), and Ogg fixtures made with the reference tools sox, oggenc and oggdec.
#pragma once

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/File/FileFormat.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/MusicBuffer.h"
#include "Plugins/Miscellaneous/Demoscene/MusicFile.h"
#include "Plugins/Miscellaneous/Demoscene/OggFileFormat.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <thread>

namespace demosceneTestSupport
{
/** Adds plugin unless a library of its name is there; the plugin is initialised first, as the
    player's registration of linked plugins does. */
inline void addPlugin (qel::Library& top, const char* name, vimor::PluginLibrary* (*create)())
{
    if (top.findChildLibrary (name) != nullptr)
        return;
    auto* plugin = create();
    plugin->initialize();
    top.addChildLibrary (plugin);
}

/** Loads the libraries once per process, in the player's order: the demo content names classes
    of the 2D, 3D and tool plugins (the sea mask's default generator, link modifiers). */
inline void ensureDemosceneClasses()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Graphics") == nullptr && qel::findClassByName ("GraphicsWindow") == nullptr)
        top.addChildLibrary (new graphics::GraphicsLibrary());
    if (top.findChildLibrary ("VimorSDK") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKLibrary());
    if (top.findChildLibrary ("Audio") == nullptr)
        top.addChildLibrary (new vimor::AudioLibrary());
    addPlugin (top, "2dLayers", &vimor::create2dLayersPluginLibrary);
    addPlugin (top, "3dLayers", &vimor::create3dLayersLibrary);
    addPlugin (top, "Tool", &vimor::createToolPluginLibrary);
    addPlugin (top, "Demoscene", []() -> vimor::PluginLibrary* { return new vimor::DemosceneLibrary(); });
}

/** Runs a command line; its output when it succeeded, else an empty text. */
inline bool runTool (const juce::StringArray& arguments, juce::String& output)
{
    juce::ChildProcess process;
    if (! process.start (arguments))
        return false;
    output = process.readAllProcessOutput();
    return process.waitForProcessToFinish (60000) && process.getExitCode() == 0;
}

/** A folder of Ogg fixtures made once per process (under a unique name: test processes run side by
    side, and a name merely free when looked at can be taken by two of them): "sine.ogg" (10 s of a 440 Hz sine of amplitude
    0.5, mono, 44100 Hz) and "sine.raw" (oggdec's decoding of it, 16-bit signed little-endian). */
inline const juce::File& getFixtureFolder()
{
    /** Deleted at process exit. */
    struct Folder
    {
        ~Folder() { dir.deleteRecursively(); }
        juce::File dir;
    };
    static const Folder folder { [] {
        auto dir = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("demosceneFixtures-" + juce::Uuid().toDashedString());
        dir.createDirectory();
        const auto wav = dir.getChildFile ("sine.wav").getFullPathName();
        const auto ogg = dir.getChildFile ("sine.ogg").getFullPathName();
        const auto raw = dir.getChildFile ("sine.raw").getFullPathName();
        juce::String output;
        runTool ({ "sox", "-n", "-r", "44100", "-c", "1", "-b", "16", wav, "synth", "10", "sine", "440", "vol", "0.5" }, output);
        runTool ({ "oggenc", "-Q", "-q", "6", "-o", ogg, wav }, output);
        runTool ({ "oggdec", "-Q", "-R", "-b", "16", "-e", "0", "-s", "1", "-o", raw, ogg }, output);
        return dir;
    }() };
    return folder.dir;
}

/** Ogg fixtures of the music-driven classes, made once per process in the fixture folder:
    "bass.ogg" (10 s, stereo, a 55 Hz sine on the left and an 80 Hz sine on the right, amplitude
    0.5) and "tone.ogg" (10 s, mono, silent except a 55 Hz sine of amplitude 0.5 from 6 s to 7 s). */
inline juce::File getBassFixture (const juce::String& name)
{
    static const bool made = [] {
        const auto& dir = getFixtureFolder();
        const auto path = [&dir] (const char* file) { return dir.getChildFile (file).getFullPathName(); };
        juce::String output;
        runTool ({ "sox", "-n", "-r", "44100", "-c", "2", "-b", "16", path ("bass.wav"), "synth", "10", "sine", "55", "sine", "80", "vol", "0.5" }, output);
        runTool ({ "oggenc", "-Q", "-q", "6", "-o", path ("bass.ogg"), path ("bass.wav") }, output);
        runTool ({ "sox", "-n", "-r", "44100", "-c", "1", "-b", "16", path ("tone.wav"), "synth", "1", "sine", "55", "vol", "0.5", "pad", "6", "3" }, output);
        runTool ({ "oggenc", "-Q", "-q", "6", "-o", path ("tone.ogg"), path ("tone.wav") }, output);
        return true;
    }();
    (void) made;
    return getFixtureFolder().getChildFile (name);
}

/** Decodes path with the Ogg format; null on failure, with the reports in errors. */
inline vimor::MusicBuffer* decode (vimor::MusicFile& file, juce::String& errors)
{
    qel::ToStringExecutionContext context (&errors);
    vimor::FileLoadContext load (file, &context);
    vimor::OggFileFormat format;
    return qel::dynamicCast<vimor::MusicBuffer> (format.loadFileContent (load));
}

/** Waits up to ten seconds for the buffer's analysis to finish every record. */
inline bool waitForAnalysis (const vimor::MusicBuffer& buffer)
{
    for (int i = 0; i < 1000 && buffer.getNumFinishedRecords() < buffer.getNumRecords(); ++i)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    return buffer.getNumFinishedRecords() == buffer.getNumRecords();
}

/** A suite with the libraries loaded. */
class DemosceneSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureDemosceneClasses(); }
};

} // namespace demosceneTestSupport
