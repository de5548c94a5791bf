// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK's scene classes with the tests' flat renderer and triangles generator, and the 3D layer
// plugin's root library added once.
#pragma once

#include "../../../Libraries/VimorSDK/Layer/3d/SceneTestSupport.h"

#include "Plugins/Standard/3dLayers/Library/_3dLayersLibrary.h"

namespace _3dLayersTestSupport
{
/** Adds the SDK's scene classes and the plugin's root library "3dLayers" unless they are there. */
inline qel::Library& ensure3dLayersLibrary()
{
    scenetest::ensureSceneLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (auto* existing = top.findChildLibrary ("3dLayers"))
        return *existing;
    auto* plugin = vimor::create3dLayersLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    return *plugin;
}

/** The names of the child libraries of library, in order. */
inline juce::StringArray childNames (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* child : library.getChildLibraries())
        names.add (child->getName());
    return names;
}

/** A suite whose classes need the plugin: it is added before the first test. */
class PluginSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensure3dLayersLibrary(); }
};
} // namespace _3dLayersTestSupport
