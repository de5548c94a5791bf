// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/PluginLibrary.h"

namespace vimor
{
/**
    The tool plugin's root library "Tool": creates its seven child libraries "Link", "Parameter",
    "Function", "Memory", "Animation", "Instantiator" and "Script", in that order ("Memory",
    "Instantiator" and "Script" are named libraries without classes), then declares the tools
    DecomposeTimeTool and AutomateDeviceTool. The library base removes the children, then the
    tools, last first.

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

    /** "Tool". */
    juce::String getName() const override;
    /** "Tools". */
    juce::String getDescription() const override;
    /** "Tools" for the language code "us-en", else the empty string. */
    static juce::String getDescription (const juce::String& languageCode);
};

/** A new tool plugin library; null when it cannot be allocated. */
PluginLibrary* createToolPluginLibrary();

} // namespace vimor
