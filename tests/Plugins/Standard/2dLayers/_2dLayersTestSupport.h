// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries the 2D layer plugin builds on, with the plugin's root library added once.
#pragma once

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"

#include "Plugins/Standard/2dLayers/_2dLayersLibrary.h"

namespace _2dLayersTestSupport
{
/** Adds the SDK's element, function, layer and graphics components and the plugin's root library
    "2dLayers" unless they are there. */
inline qel::Library& ensure2dLayersLibrary()
{
    renderertest::ensureRendererLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (auto* existing = top.findChildLibrary ("2dLayers"))
        return *existing;
    auto* plugin = vimor::create2dLayersPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    return *plugin;
}

/** The names of the classes of a library and its descendants, in tree order; abstract ones end with "*" when marked. */
inline juce::StringArray classNamesUnder (const qel::Library& library, bool markAbstract = false)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName() + (markAbstract && cls->isAbstract() ? "*" : ""));
    for (auto* child : library.getChildLibraries())
        names.addArray (classNamesUnder (*child, markAbstract));
    return names;
}

/** A suite whose classes need the plugin: it is added before the first test. */
class PluginSuite : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensure2dLayersLibrary(); }
};
} // namespace _2dLayersTestSupport
