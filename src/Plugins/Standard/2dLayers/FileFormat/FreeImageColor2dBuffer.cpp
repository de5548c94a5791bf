// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/FileFormat/FreeImageColor2dBuffer.h"

#include <FreeImage.h>

namespace vimor
{
// Presents a FreeImage bitmap as a 2D colour buffer that owns it. setBitmap swaps in a new bitmap
// with its format, and the size and lock methods ask the bitmap directly, giving 0 or null without
// one.
FreeImageColor2dBuffer::FreeImageColor2dBuffer() : graphics::Color2dBuffer (staticMetaClass)
{
    pixelFormat.setParent (this);
}

FreeImageColor2dBuffer::~FreeImageColor2dBuffer()
{
    if (bitmap != nullptr)
        FreeImage_Unload (bitmap);
}

void FreeImageColor2dBuffer::setBitmap (FIBITMAP* newBitmap, const graphics::PixelFormat& format)
{
    // The held bitmap is unloaded first, so newBitmap must not be the one already held.
    if (bitmap != nullptr)
        FreeImage_Unload (bitmap);
    bitmap = newBitmap;
    pixelFormat.setFormat (format);
}

int FreeImageColor2dBuffer::getWidth() const
{
    return bitmap != nullptr ? (int) FreeImage_GetWidth (bitmap) : 0;
}

int FreeImageColor2dBuffer::getHeight() const
{
    return bitmap != nullptr ? (int) FreeImage_GetHeight (bitmap) : 0;
}

int FreeImageColor2dBuffer::getLineStride() const
{
    // Adding 3 and clearing the low two bits rounds up: 5 pixels of 3 bytes make 15, padded to 16.
    return (int) (((std::int64_t) getPixelSize() * getWidth() + 3) & ~(std::int64_t) 3);
}

const void* FreeImageColor2dBuffer::lockForReading() const
{
    return bitmap != nullptr ? FreeImage_GetBits (bitmap) : nullptr;
}

void* FreeImageColor2dBuffer::lockForReadWrite()
{
    return bitmap != nullptr ? FreeImage_GetBits (bitmap) : nullptr;
}

} // namespace vimor
