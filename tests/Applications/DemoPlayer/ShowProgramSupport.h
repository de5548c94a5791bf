// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system as the player loads it (graphics, the SDK, the layers, the audio, control and
// demo-content plugins and the player's own library), and an engine program playing a show folder
// with the player's settings. No test framework: benchmarks use it too.
#pragma once

#include "Applications/DemoPlayer/VimorDemoPlayerLibrary.h"
#include "Applications/DemoPlayer/VimorDemoPlayerProgram.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Control/Library/ControlLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include <utility>

namespace demoPlayerTestSupport
{
/** Loads the libraries once per process, in the player's order. */
inline void ensurePlayerClasses()
{
    auto& top = qel::initializeClassSystem();
    if (top.findChildLibrary ("Graphics") == nullptr)
        top.addChildLibrary (new graphics::GraphicsLibrary());
    if (top.findChildLibrary ("VimorSDK") == nullptr)
        top.addChildLibrary (new vimor::VimorSDKLibrary());
    if (top.findChildLibrary ("VimorDemoPlayer") == nullptr)
        top.addChildLibrary (new vimor::VimorDemoPlayerLibrary());
    if (top.findChildLibrary ("Audio") == nullptr)
        top.addChildLibrary (new vimor::AudioLibrary());
    if (top.findChildLibrary ("Control") == nullptr)
        top.addChildLibrary (new vimor::ControlLibrary());
    if (top.findChildLibrary ("Demoscene") == nullptr)
        top.addChildLibrary (new vimor::DemosceneLibrary());
}

/** The plugins the player links, loaded as it loads them, once per process. */
inline void ensureLinkedPlugins()
{
    auto& top = qel::getTopLevelLibrary();
    const std::pair<const char*, vimor::PluginLibrary* (*) ()> plugins[] = { { "2dLayers", vimor::create2dLayersPluginLibrary },
                                                                             { "3dLayers", vimor::create3dLayersLibrary },
                                                                             { "Setup", vimor::createSetupPluginLibrary },
                                                                             { "Tool", vimor::createToolPluginLibrary } };
    for (const auto& [name, create] : plugins)
        if (top.findChildLibrary (name) == nullptr)
            vimor::VimorProgram::addLinkedPluginLibrary (top, create);
}

/** An engine program with the player's settings whose only media directory is folder. Its
    configurations go to a folder of its own, deleted at the end. */
class ShowFolderProgram : public vimor::VimorProgram
{
public:
    ShowFolderProgram (const juce::String& name, const juce::File& showFolder) : vimor::VimorProgram (name, "master"), folder (showFolder)
    {
        getSoftwareVersion().set (name + " " + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()), "master", 0, 0, 0, {});
    }
    ~ShowFolderProgram() override
    {
        stopServices();
        dataService.set (nullptr, false);
        renderingService.set (nullptr, false);
        getUserDataDirectory().deleteRecursively();
    }
    juce::File getDataRootDirectory() override { return folder; }
    bool configureData (vimor::DataService&, vimor::DataRootDirectory& root) override
    {
        vimor::VimorDemoPlayerProgram::applyDataSettings (root.configuration, folder);
        return true;
    }
    bool configureEngine (vimor::RenderingService&, vimor::Engine& engine) override
    {
        vimor::VimorDemoPlayerProgram::applyEngineSettings (engine.configuration);
        // No output device here: the automatic bounds would empty the window entry.
        engine.configuration.general.autoWindowGlobalBounds.setValue (false, false);
        configureWindows (engine);
        return true;
    }

protected:
    /** Called last by configureEngine; nothing here (the configuration's own windows). */
    virtual void configureWindows (vimor::Engine&) {}

private:
    juce::File folder;
};

} // namespace demoPlayerTestSupport
