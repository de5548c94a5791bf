// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Library/ToolLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/Tool/Animation/ToolAnimationLibrary.h"
#include "Plugins/Standard/Tool/AutomateDeviceTool.h"
#include "Plugins/Standard/Tool/DecomposeTimeTool.h"
#include "Plugins/Standard/Tool/Function/ToolFunctionLibrary.h"
#include "Plugins/Standard/Tool/Link/ToolLinkLibrary.h"
#include "Plugins/Standard/Tool/Parameter/ToolParameterLibrary.h"

#include <new>

namespace vimor
{
// Assembles the tool plugin's library tree and offers a factory for it. The constructor adds the
// child libraries first and then declares the two tools that belong to the root itself. Entries
// with a create function build a library class of their own, while those with a name alone have
// none.
ToolLibrary::ToolLibrary()
{
    // Memory, Instantiator and Script register no class.
    static constexpr ChildLibrary children[] = { { "Link", &create<ToolLinkLibrary> },
                                                 { "Parameter", &create<ToolParameterLibrary> },
                                                 { "Function", &create<ToolFunctionLibrary> },
                                                 { "Memory" },
                                                 { "Animation", &create<ToolAnimationLibrary> },
                                                 { "Instantiator" },
                                                 { "Script" } };
    addChildLibraries (children);
    qel::declareClass<DecomposeTimeTool> (*this, "DecomposeTimeTool", "Tool");
    // The escaped quotes are part of each attribute's value, so mainValue holds the word device
    // with its quotation marks.
    qel::declareClass<AutomateDeviceTool> (*this, "AutomateDeviceTool", "Tool", { .attributes = { { "mainValue", "\"device\"" }, { "secondValue", "\"mute\"" }, { "thirdValue", "\"recreate\"" } } });
}

juce::String ToolLibrary::getName() const
{
    return "Tool";
}

juce::String ToolLibrary::getDescription() const
{
    // Fixes the language code to the one for which the static overload has a text.
    return getDescription ("us-en");
}

juce::String ToolLibrary::getDescription (const juce::String& languageCode)
{
    // The comparison is exact and case-sensitive, so "US-EN" gives the empty string.
    return languageCode == "us-en" ? "Tools" : juce::String();
}

PluginLibrary* createToolPluginLibrary()
{
    // With std::nothrow a failed allocation of the library object gives null, so callers check the
    // result. An exception thrown inside the constructor still leaves this function.
    return new (std::nothrow) ToolLibrary();
}

} // namespace vimor
