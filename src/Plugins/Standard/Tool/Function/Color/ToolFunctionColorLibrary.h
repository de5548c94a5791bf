// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The function library's child "Color". Removes its classes last first. */
class ToolFunctionColorLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolFunctionColorLibrary();
    /** "Color". */
    juce::String getName() const override;
};

} // namespace vimor
