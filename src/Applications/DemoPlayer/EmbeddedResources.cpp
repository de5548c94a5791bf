// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Applications/DemoPlayer/EmbeddedResources.h"

#include <cstring>

namespace vimor
{
// Searches the table from the start for an exact, case-sensitive match, so the first of two equal
// names wins.
EmbeddedResource EmbeddedResource::find (const char* name) noexcept
{
    if (name != nullptr)
        for (auto* entry = getTable(); entry->name != nullptr; ++entry)
            if (std::strcmp (entry->name, name) == 0)
                return *entry;
    return { name, nullptr, 0 };
}

} // namespace vimor
