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
namespace
{
/** A child library that registers no class: a name and nothing else. */
class NamedToolLibrary : public qel::Library
{
public:
    explicit NamedToolLibrary (const char* name) : name (name) {}
    juce::String getName() const override { return name; }

private:
    const char* name;
};

qel::Library* createChildLibrary (const juce::String& name)
{
    if (name == "Animation")
        return new (std::nothrow) ToolAnimationLibrary();
    if (name == "Function")
        return new (std::nothrow) ToolFunctionLibrary();
    if (name == "Link")
        return new (std::nothrow) ToolLinkLibrary();
    if (name == "Parameter")
        return new (std::nothrow) ToolParameterLibrary();
    for (const char* named : ToolLibrary::childLibraryNames)
        if (name == named)
            return new (std::nothrow) NamedToolLibrary (named);
    return nullptr;
}
} // namespace

ToolLibrary::ToolLibrary()
{
    for (const char* name : childLibraryNames)
        addChildLibrary (createChildLibrary (name));
    decomposeTimeTool = qel::declareClass<DecomposeTimeTool> (*this, "DecomposeTimeTool", "Tool");
    automateDeviceTool = qel::declareClass<AutomateDeviceTool> (*this, "AutomateDeviceTool", "Tool");
}

ToolLibrary::~ToolLibrary()
{
    removeClass (automateDeviceTool);
    removeClass (decomposeTimeTool);
    for (auto i = std::size (childLibraryNames); i-- > 0;)
        removeChildLibrary (childLibraryNames[i]);
}

juce::String ToolLibrary::getName() const
{
    return "Tool";
}

juce::String ToolLibrary::getDescription() const
{
    return getDescription ("us-en");
}

juce::String ToolLibrary::getDescription (const juce::String& languageCode)
{
    return languageCode == "us-en" ? "Tools" : juce::String();
}

PluginLibrary* createToolPluginLibrary()
{
    return new (std::nothrow) ToolLibrary();
}

} // namespace vimor
