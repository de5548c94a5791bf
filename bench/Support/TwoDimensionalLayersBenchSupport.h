// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system of the benchmarks over 2D layers: graphics, the SDK, the 2D layer and tool
// plugins, then the benchmark's own classes.
#pragma once

#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

namespace headlessGLBench
{
/** Registers the graphics and SDK libraries, the 2D layer and tool plugins, then benchLibrary. */
inline void load2dLayersClasses (qel::Library* benchLibrary)
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary() })
    {
        plugin->initialize();
        top.addChildLibrary (plugin);
    }
    top.addChildLibrary (benchLibrary);
}
} // namespace headlessGLBench
