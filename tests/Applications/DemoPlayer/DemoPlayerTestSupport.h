// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system as the player loads it: graphics, the SDK, the layers, the audio, control and
// demo-content plugins and the player's own library.
#pragma once

#include "Applications/DemoPlayer/VimorDemoPlayerLibrary.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Element/PluginLibrary.h"
#include "Libraries/VimorSDK/Engine/VimorProgram.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Audio/AudioLibrary.h"
#include "Plugins/Control/ControlLibrary.h"
#include "Plugins/Miscellaneous/Demoscene/DemosceneLibrary.h"
#include "Plugins/Miscellaneous/Setup/SetupLibrary.h"
#include "Plugins/Standard/2dLayers/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/ToolLibrary.h"

#include <gtest/gtest.h>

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

/** A suite with the player's libraries loaded. */
class PlayerSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensurePlayerClasses(); }
};

} // namespace demoPlayerTestSupport
