// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace vimor
{
/** The function library's child "Shape". Removes its classes last first. */
class ToolFunctionShapeLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    ToolFunctionShapeLibrary();
    /** Removes the classes, last first. */
    ~ToolFunctionShapeLibrary() override;
    /** "Shape". */
    juce::String getName() const override;
};

} // namespace vimor
