// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
/**
    The graphics library "Output": the output callback, the output and the generic window,
    declared in this order and removed in the reverse order.
*/
class GraphicsOutputLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    GraphicsOutputLibrary();
    /** Removes them in reverse order, clearing each class's meta-class pointer. */
    ~GraphicsOutputLibrary() override;

    /** "Output". */
    juce::String getName() const override;
};

} // namespace graphics
