// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
/**
    The graphics library "OpenGL": the OpenGL backend's classes that documents may name,
    "GLBufferAdapter" (a Buffer, made empty by name) and "GLColor2dBuffer" (an abstract
    Color2dBuffer), declared in this order and removed in the reverse order.
*/
class GraphicsOpenGLLibrary : public qel::Library
{
public:
    /** Declares the classes, in order. */
    GraphicsOpenGLLibrary();
    /** Removes "GLColor2dBuffer", then "GLBufferAdapter", clearing their meta-class pointers. */
    ~GraphicsOpenGLLibrary() override;

    /** "OpenGL". */
    juce::String getName() const override;
};

} // namespace graphics
