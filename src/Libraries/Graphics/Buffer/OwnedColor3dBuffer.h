// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Buffer/VectorBuffer.h"
#include "Libraries/Graphics/Buffer/ColorBuffer.h"

namespace graphics
{
/**
    A 3D image (a colour lookup table, a volume) that owns its pixel bytes in a framework byte
    buffer. Rows and slices are packed: the line stride is width × pixel size and the slice stride
    line stride × height.
*/
class OwnedColor3dBuffer : public Color3dBuffer
{
    QEL_OBJECT (OwnedColor3dBuffer, Color3dBuffer)

public:
    /** Declares pixelFormat, width, height, depth and pixelBuffer. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No format, no size, no bytes. */
    OwnedColor3dBuffer();
    /** The format, no size, no bytes. */
    explicit OwnedColor3dBuffer (const PixelFormat& format);

    /** Takes the format, then setSize. */
    bool allocate (const PixelFormat& format, int width, int height, int depth);
    /** Sets the three sizes (notifying) and sizes the bytes to match, new bytes 0. False, leaving
        the image empty, when the strides do not fit 32 bits or the bytes cannot be had. */
    bool setSize (int width, int height, int depth);
    /** The sizes and the byte count become 0. */
    void clear (bool notify);

    const PixelFormat& getPixelFormat() const override { return pixelFormat; }
    int getWidth() const override { return width.getValue(); }
    int getHeight() const override { return height.getValue(); }
    int getDepth() const override { return depth.getValue(); }
    /** Also true when there are no bytes. */
    bool isEmpty() const override;
    const void* lockForReading() const override { return pixelBuffer.lockForReading(); }
    bool unlockForReading (const void* pixels) const override { return pixelBuffer.unlockForReading (pixels); }
    void* lockForReadWrite() override { return pixelBuffer.lockForReadWrite(); }
    bool unlockForReadWrite (void* pixels) override { return pixelBuffer.unlockForReadWrite (pixels); }
    void* lockForWriting() override { return pixelBuffer.lockForWriting(); }
    bool unlockForWriting (void* pixels) override { return pixelBuffer.unlockForWriting (pixels); }

    /** Loads the variables; an image whose bytes do not match its geometry (or whose strides do
        not fit 32 bits) ends empty and the load fails with an error. */
    bool load (qel::ObjectImporter& importer) override;

    /** The layout of the pixels. */
    PixelFormat pixelFormat;
    /** Pixels per row. */
    qel::PositiveInteger width;
    /** Rows per slice. */
    qel::PositiveInteger height;
    /** Slices. */
    qel::PositiveInteger depth;
    /** The pixel bytes, owned. */
    qel::UInt8Buffer pixelBuffer;
};

} // namespace graphics
