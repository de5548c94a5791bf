// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The function library's child "Noise". Removes its classes last first. */
class ToolFunctionNoiseLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolFunctionNoiseLibrary();
    /** "Noise". */
    juce::String getName() const override;
};

} // namespace vimor
