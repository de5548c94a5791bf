// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace graphics
{
/**
    A 2D image over a JUCE image, without copying: for images JUCE decodes and for drawing with
    JUCE's 2D graphics. ARGB images are bgra, RGB images bgr and single-channel images grayScale,
    8-bit components, premultiplied. The pixels live as long as the wrapper.

    @code
    std::unique_ptr<graphics::JuceImageColor2dBuffer> wrapped (graphics::JuceImageColor2dBuffer::create (image));
    preview.convertFrom (*wrapped);    // an OwnedColor2dBuffer takes the pixels
    @endcode
*/
class JuceImageColor2dBuffer : public Color2dBuffer
{
    QEL_OBJECT (JuceImageColor2dBuffer, Color2dBuffer)

public:
    /** A wrapper of a valid image; null for a null image. */
    static JuceImageColor2dBuffer* create (const juce::Image& image);
    /** Releases the bitmap view and the image reference. */
    ~JuceImageColor2dBuffer() override;

    /** The format derived from the image's. */
    const PixelFormat& getPixelFormat() const override { return pixelFormat; }
    /** The bitmap view's pixel stride. */
    int getPixelSize() const override { return bitmap->pixelStride; }
    /** The image's width. */
    int getWidth() const override { return image.getWidth(); }
    /** The image's height. */
    int getHeight() const override { return image.getHeight(); }
    /** The bitmap view's line stride. */
    int getLineStride() const override { return bitmap->lineStride; }
    /** The bitmap view's data. */
    const void* lockForReading() const override { return bitmap->data; }
    /** First makes the image's pixels its own (JUCE duplicateIfShared), then their data. */
    void* lockForReadWrite() override;

    /** The wrapped image. */
    const juce::Image& getImage() const noexcept { return image; }

private:
    explicit JuceImageColor2dBuffer (const juce::Image& image);

    juce::Image image;
    std::unique_ptr<juce::Image::BitmapData> bitmap;
    PixelFormat pixelFormat;
};

} // namespace graphics
