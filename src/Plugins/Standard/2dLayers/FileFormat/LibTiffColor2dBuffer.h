// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <juce_core/juce_core.h>

namespace vimor
{
/**
    A 2D image over decoded TIFF strips: 8-bit components, rows top-down and packed. The buffer owns
    the memory block of the strips.

    Made by TiffPixelFileFormat; one made by its meta-class is empty (no bytes, an all-zero format).
*/
class LibTiffColor2dBuffer : public graphics::Color2dBuffer
{
    QEL_OBJECT (LibTiffColor2dBuffer, graphics::Color2dBuffer)

public:
    /** No bytes. */
    LibTiffColor2dBuffer();

    /** Takes the decoded rows of width × height pixels in the format. */
    void setPixels (juce::HeapBlock<std::uint8_t>&& pixels, int width, int height, const graphics::PixelFormat& format);

    /** The format given with the pixels. */
    const graphics::PixelFormat& getPixelFormat() const override { return pixelFormat; }
    /** The TIFF's width. */
    int getWidth() const override { return width; }
    /** The TIFF's length. */
    int getHeight() const override { return height; }
    /** The first row, or null. */
    const void* lockForReading() const override { return pixels.get(); }
    /** The first row, or null. */
    void* lockForReadWrite() override { return pixels.get(); }

private:
    juce::HeapBlock<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    graphics::PixelFormat pixelFormat { 0, 0, 0, 0, 0 };
};

} // namespace vimor
