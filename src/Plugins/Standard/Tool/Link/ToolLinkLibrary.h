// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The link library "Link": adds its children "Modifier", "Source" and "Target" in that order and
    removes them in the reverse order. It declares no class of its own. */
class ToolLinkLibrary : public qel::Library
{
public:
    /** Adds the child libraries. */
    ToolLinkLibrary();
    /** "Link". */
    juce::String getName() const override;
};

} // namespace vimor
