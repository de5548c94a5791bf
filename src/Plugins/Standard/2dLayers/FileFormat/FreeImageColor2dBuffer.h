// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

struct FIBITMAP;

namespace vimor
{
/**
    A 2D image over a FreeImage bitmap, without copying: the pixels are the bitmap's bits, rows
    bottom-up, each row padded to a multiple of 4 bytes. The buffer owns the bitmap and unloads it
    when destroyed.

    Made by FreeImagePixelFileFormat; one made by its meta-class is empty (no bitmap, an all-zero
    pixel format).
*/
class FreeImageColor2dBuffer : public graphics::Color2dBuffer
{
    QEL_OBJECT (FreeImageColor2dBuffer, graphics::Color2dBuffer)

public:
    /** No bitmap. */
    FreeImageColor2dBuffer();
    /** Unloads the bitmap. */
    ~FreeImageColor2dBuffer() override;

    /** Takes ownership of bitmap (null allowed: the buffer stays empty) and its pixel format. */
    void setBitmap (FIBITMAP* bitmap, const graphics::PixelFormat& format);

    /** The format given with the bitmap. */
    const graphics::PixelFormat& getPixelFormat() const override { return pixelFormat; }
    /** The bitmap's width, 0 without one. */
    int getWidth() const override;
    /** The bitmap's height, 0 without one. */
    int getHeight() const override;
    /** Pixel size × width rounded up to a multiple of 4 (the bitmap's row pitch). */
    int getLineStride() const override;
    /** The bitmap's bits, or null. */
    const void* lockForReading() const override;
    /** The bitmap's bits, or null. */
    void* lockForReadWrite() override;

private:
    FIBITMAP* bitmap = nullptr;
    graphics::PixelFormat pixelFormat { 0, 0, 0, 0, 0 };
};

} // namespace vimor
