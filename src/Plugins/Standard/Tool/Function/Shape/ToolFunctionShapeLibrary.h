// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/**
    The function library's child "Shape": the function shape classes (basic shapes, tone curve,
    superformula, noise shapes and their enumeration, easing shapes), registered in a fixed order
    and removed last first. Each class's meta-class is reachable through qel::classOf while the
    library holds it.
*/
class ToolFunctionShapeLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolFunctionShapeLibrary();
    /** "Shape". */
    juce::String getName() const override;
};

} // namespace vimor
