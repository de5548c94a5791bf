// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The library "Parameter": parameter bank presets, parameters and curves (each plain class then
    its generator), the ".mat" curve files and their parameter, and the parameter bank. Removes
    them last first. */
class ToolParameterLibrary : public qel::Library
{
public:
    /** Declares the classes and generators, in order. */
    ToolParameterLibrary();
    /** "Parameter". */
    juce::String getName() const override;
};

} // namespace vimor
