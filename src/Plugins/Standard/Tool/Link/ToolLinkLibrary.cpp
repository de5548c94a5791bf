// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/ToolLinkLibrary.h"

#include "Plugins/Standard/Tool/Link/Modifier/ToolLinkModifierLibrary.h"
#include "Plugins/Standard/Tool/Link/Source/ToolLinkSourceLibrary.h"
#include "Plugins/Standard/Tool/Link/Target/ToolLinkTargetLibrary.h"

#include <new>

namespace vimor
{
ToolLinkLibrary::ToolLinkLibrary()
{
    addChildLibrary (new (std::nothrow) ToolLinkModifierLibrary());
    addChildLibrary (new (std::nothrow) ToolLinkSourceLibrary());
    addChildLibrary (new (std::nothrow) ToolLinkTargetLibrary());
}

ToolLinkLibrary::~ToolLinkLibrary()
{
    for (const char* name : { "Target", "Source", "Modifier" })
        removeChildLibrary (name);
}

juce::String ToolLinkLibrary::getName() const
{
    return "Link";
}

} // namespace vimor
