// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The class system of the benchmarks that build 3D geometry on the CPU: graphics, the SDK and the
// 3D layer plugin, without GL.
#pragma once

#include "BenchClassSystem.h"

#include "Libraries/Graphics/Context/GraphicsContextLibrary.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

namespace benchSupport
{
/** Starts the class system with the atomic types, the graphics and context libraries, the SDK and
    the initialised 3D layer plugin. */
inline void setUpGeometryClassSystem()
{
    auto& top = initializeClassSystemWithAtomicLibrary();
    top.addChildLibrary (new graphics::GraphicsLibrary());
    if (top.findChildLibrary ("Context") == nullptr)
        top.addChildLibrary (new graphics::GraphicsContextLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::create3dLayersLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
}
} // namespace benchSupport
