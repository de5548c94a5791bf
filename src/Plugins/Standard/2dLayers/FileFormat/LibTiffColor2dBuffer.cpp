// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/LibTiffColor2dBuffer.h"

namespace vimor
{
LibTiffColor2dBuffer::LibTiffColor2dBuffer() : graphics::Color2dBuffer (staticMetaClass)
{
    pixelFormat.setParent (this);
}

// The block carries no length, so width, height and format must not describe more bytes than it
// holds; pointers from earlier locks stop referring to this buffer's rows.
void LibTiffColor2dBuffer::setPixels (juce::HeapBlock<std::uint8_t>&& newPixels, int newWidth, int newHeight, const graphics::PixelFormat& format)
{
    pixels = std::move (newPixels);
    width = newWidth;
    height = newHeight;
    pixelFormat.setFormat (format);
}

} // namespace vimor
