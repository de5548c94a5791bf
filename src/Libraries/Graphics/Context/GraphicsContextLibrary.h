// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
/**
    The graphics library "Context": the shader-stage markers, the card description, the
    API-neutral graphics context and the shader source class, declared in a fixed order and
    removed in exactly the reverse order.
*/
class GraphicsContextLibrary : public qel::Library
{
public:
    /** Creates and declares the classes, in order. */
    GraphicsContextLibrary();
    /** Removes them in reverse order, clearing each class's meta-class pointer. */
    ~GraphicsContextLibrary() override;

    /** "Context". */
    juce::String getName() const override;
};

} // namespace graphics
