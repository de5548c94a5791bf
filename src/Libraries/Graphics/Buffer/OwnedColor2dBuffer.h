// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"

namespace graphics
{
/**
    A 2D image that owns its pixel bytes in a framework byte buffer, so that it saves, loads,
    copies and converts like any reflected value (decoded image files, file previews). Locks hand
    out the bytes at once and never block.

    @code
    graphics::OwnedColor2dBuffer image (graphics::makeTexturePixelFormat (true), 320, 180);
    auto* pixels = static_cast<std::uint8_t*> (image.lockForWriting());
    ...
    image.unlockForWriting (pixels);
    image.changed();
    @endcode
*/
class OwnedColor2dBuffer : public Color2dBuffer
{
    QEL_OBJECT (OwnedColor2dBuffer, Color2dBuffer)

public:
    /** Declares pixelFormat, lineStride, width, height and pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No format, no size, no bytes. */
    OwnedColor2dBuffer();
    /** An image of the format and size, rows packed (line stride width × pixel size), bytes 0. */
    OwnedColor2dBuffer (const PixelFormat& format, int width, int height);
    /** An image of the format, size and line stride, bytes 0. */
    OwnedColor2dBuffer (const PixelFormat& format, int width, int height, int lineStride);

    /** Takes the format (unless it is this image's own), the size and packed rows, and sizes the
        bytes to match (0 bytes kept, new bytes 0), each change notifying. False, leaving the image
        empty, when the row length does not fit a 32-bit stride or the bytes cannot be had. */
    bool allocate (const PixelFormat& format, int width, int height);
    /** Line stride, width, height and byte count become 0. */
    void clear (bool notify);

    const PixelFormat& getPixelFormat() const override { return pixelFormat; }
    int getWidth() const override { return width.getValue(); }
    int getHeight() const override { return height.getValue(); }
    int getLineStride() const override { return lineStride.getValue(); }
    /** Also true when there are no bytes. */
    bool isEmpty() const override;
    const void* lockForReading() const override { return pixelBuffer.lockForReading(); }
    bool unlockForReading (const void* pixels) const override { return pixelBuffer.unlockForReading (pixels); }
    void* lockForReadWrite() override { return pixelBuffer.lockForReadWrite(); }
    bool unlockForReadWrite (void* pixels) override { return pixelBuffer.unlockForReadWrite (pixels); }
    void* lockForWriting() override { return pixelBuffer.lockForWriting(); }
    bool unlockForWriting (void* pixels) override { return pixelBuffer.unlockForWriting (pixels); }

    /** Loads the variables; then an image whose bytes do not match its geometry (a byte count
        other than the 64-bit size, negative sizes, rows shorter than their pixels) ends empty and
        the load fails with an error. */
    bool load (qel::ObjectImporter& importer) override;
    /** True exactly for a Color2dBuffer source. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Takes the source's format, size, stride and pixels (as one volatile transaction), then
        notifies; nothing for another source. */
    void convertFrom (const qel::Object& source) override;

    /** The layout of the pixels. */
    PixelFormat pixelFormat;
    /** Bytes from one row to the next. */
    qel::Integer lineStride;
    /** Pixels per row. */
    qel::PositiveInteger width;
    /** Rows. */
    qel::PositiveInteger height;
    /** The pixel bytes, owned. */
    qel::UInt8Buffer pixelBuffer;

private:
    bool sizeBytesToGeometry();
};

} // namespace graphics
