// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The SDK libraries the tool plugin builds on, with the plugin's root library added once.
#pragma once

#include "../../../Libraries/VimorSDK/Graphics/Renderer/RendererTestSupport.h"
#include "../../../Libraries/VimorSDK/Tool/Animation/AnimationTestSupport.h"

#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

namespace toolTestSupport
{
/** The plugin's root library among the top-level library's children, or null. Beside it the tests
    keep the SDK's own tool component, also named "Tool", at the top level. */
inline vimor::ToolLibrary* findToolLibrary()
{
    for (auto* child : qel::getTopLevelLibrary().getChildLibraries())
        if (auto* plugin = dynamic_cast<vimor::ToolLibrary*> (child))
            return plugin;
    return nullptr;
}

/** Adds the SDK's element, function, animation and graphics components and the plugin's root
    library "Tool" unless they are there. */
inline qel::Library& ensureToolLibrary()
{
    animationTestSupport::ensureAnimationClasses(); // noise parameters hold a cue transport
    renderertest::ensureRendererLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (auto* existing = findToolLibrary())
        return *existing;
    auto* plugin = vimor::createToolPluginLibrary();
    plugin->initialize();
    top.addChildLibrary (plugin);
    return *plugin;
}

/** The names of the classes of a library and its descendants, in tree order. */
inline juce::StringArray classNamesUnder (const qel::Library& library)
{
    juce::StringArray names;
    for (auto* cls : library.getClasses())
        names.add (cls->getName());
    for (auto* child : library.getChildLibraries())
        names.addArray (classNamesUnder (*child));
    return names;
}

/** The names of a library's children, in order. */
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
    static void SetUpTestSuite() { ensureToolLibrary(); }
};
} // namespace toolTestSupport
