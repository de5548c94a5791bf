// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The link modifier library "Modifier": declares the modifier classes in order and removes them
    last first. */
class ToolLinkModifierLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolLinkModifierLibrary();
    /** "Modifier". */
    juce::String getName() const override;
};

} // namespace vimor
