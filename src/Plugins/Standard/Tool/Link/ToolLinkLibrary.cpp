// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/ToolLinkLibrary.h"

#include "Plugins/Standard/Tool/Link/Modifier/ToolLinkModifierLibrary.h"
#include "Plugins/Standard/Tool/Link/Source/ToolLinkSourceLibrary.h"
#include "Plugins/Standard/Tool/Link/Target/ToolLinkTargetLibrary.h"

#include <new>

namespace vimor
{
// Builds the "Link" node of the library tree by handing the base class a table of three names,
// each paired with the function that creates that child.
ToolLinkLibrary::ToolLinkLibrary()
{
    // The table has static storage, so it outlives the constructor call that passes it on.
    static constexpr ChildLibrary children[] = { { "Modifier", &create<ToolLinkModifierLibrary> },
                                                 { "Source", &create<ToolLinkSourceLibrary> },
                                                 { "Target", &create<ToolLinkTargetLibrary> } };
    addChildLibraries (children);
}

juce::String ToolLinkLibrary::getName() const
{
    return "Link";
}

} // namespace vimor
