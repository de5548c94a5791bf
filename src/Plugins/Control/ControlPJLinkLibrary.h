// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The control plugin's child library "PJLink": a plain library that registers no class. */
class ControlPJLinkLibrary : public qel::Library
{
public:
    /** "PJLink". */
    juce::String getName() const override;
};

} // namespace vimor
