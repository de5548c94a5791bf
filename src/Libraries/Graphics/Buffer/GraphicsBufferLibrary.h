// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"

namespace graphics
{
/**
    The graphics library "Buffer": the colour-buffer, texture, sampler and frame-buffer interfaces
    and the CPU images, declared in a fixed order, then its child library "Color2dBuffer" with the
    JUCE image wrapper. Teardown removes the child first, then the classes in reverse order.
*/
class GraphicsBufferLibrary : public qel::Library
{
public:
    /** Creates and declares the classes in order, then adds the child library. */
    GraphicsBufferLibrary();
    /** Removes the child library, then the classes in reverse order. */
    ~GraphicsBufferLibrary() override;

    /** "Buffer". */
    juce::String getName() const override;
};

/** The child library "Color2dBuffer" of the buffer library: the abstract class JuceImageColor2dBuffer. */
class GraphicsBufferColor2dBufferLibrary : public qel::Library
{
public:
    /** Declares JuceImageColor2dBuffer. */
    GraphicsBufferColor2dBufferLibrary();
    /** Removes it. */
    ~GraphicsBufferColor2dBufferLibrary() override;

    /** "Color2dBuffer". */
    juce::String getName() const override;
};

} // namespace graphics
