// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The function library "Function": adds its child libraries "Shape", "Color" and "Noise", then
    declares the scalar, percentage, component and separate functions, each plain class followed by its
    generator of the same name. Destruction removes the children, the classes, then the generators,
    each last first. */
class ToolFunctionLibrary : public qel::Library
{
public:
    /** Adds the child libraries and declares the classes, in order. */
    ToolFunctionLibrary();
    /** "Function". */
    juce::String getName() const override;
};

} // namespace vimor
