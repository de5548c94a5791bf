// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The classes the calibration benchmarks load (the bench's element classes, graphics, the SDK and
// the set-up plugin) and objects made by class name.
#pragma once

#include "ElementBenchSupport.h"
#include "Libraries/Graphics/OpenGL/GraphicsLibrary.h"
#include "Libraries/VimorSDK/Library/VimorSDKLibrary.h"
#include "Plugins/Miscellaneous/Setup/Library/SetupLibrary.h"

namespace calibrationBench
{
inline void loadClasses()
{
    auto& top = qel::initializeClassSystem();
    top.addChildLibrary (new elementBench::BenchLibrary());
    top.addChildLibrary (new graphics::GraphicsLibrary());
    top.addChildLibrary (new vimor::VimorSDKLibrary());
    auto* plugin = vimor::createSetupPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
}

/** A new object of the class named name. */
template <class T>
T* make (const char* name)
{
    return static_cast<T*> (qel::findClassByName (name)->createObject (nullptr));
}
} // namespace calibrationBench
