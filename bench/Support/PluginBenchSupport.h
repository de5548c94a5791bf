// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The plugins the 3D benchmarks load: the 3D layer plugin with the 2D layer and tool plugins its
// renderers, masks and modifiers read (layer generators, functions).
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Plugins/Standard/2dLayers/Library/_2dLayersLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

namespace benchSupport
{
/** Adds the 2D layer, tool and 3D layer plugins to top, each initialised. */
inline void add3dLayersPlugins (qel::Library& top)
{
    for (auto* plugin : { vimor::create2dLayersPluginLibrary(), vimor::createToolPluginLibrary(), vimor::create3dLayersLibrary() })
    {
        plugin->initialize();
        top.addChildLibrary (plugin);
    }
}
} // namespace benchSupport
