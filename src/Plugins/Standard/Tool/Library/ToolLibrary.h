// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The tool plugin's root library "Tool": creates its seven child libraries, in the order of
    childLibraryNames, and removes them by name in the reverse order. "Memory", "Instantiator" and
    "Script" are named libraries without classes; so is a child whose component does not exist yet.
    It then declares the tools DecomposeTimeTool and AutomateDeviceTool, and removes them first,
    last first.

    @code
    auto* plugin = vimor::createToolPluginLibrary();
    plugin->initialize();
    qel::getTopLevelLibrary().addChildLibrary (plugin);
    @endcode
*/
class ToolLibrary : public PluginLibrary
{
public:
    /** Creates the child libraries, in order. */
    ToolLibrary();
    /** Removes the child libraries by name, last first. */
    ~ToolLibrary() override;

    /** "Tool". */
    juce::String getName() const override;
    /** "Tools". */
    juce::String getDescription() const override;
    /** "Tools" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);

    /** The names of the child libraries in the order of their creation. */
    static constexpr const char* childLibraryNames[] = { "Link", "Parameter", "Function", "Memory", "Animation", "Instantiator", "Script" };

private:
    qel::Class* decomposeTimeTool = nullptr;
    qel::Class* automateDeviceTool = nullptr;
};

/** A new tool plugin library; null when it cannot be allocated. */
PluginLibrary* createToolPluginLibrary();

} // namespace vimor
