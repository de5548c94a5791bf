// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// JUCE images whose pixels are those of an engine image, and copies of engine images as JUCE ones.
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace graphics
{
/**
    JUCE pixel data over any Color2dBuffer, so that JUCE draws into or reads an engine image
    without a copy. Each JUCE bitmap access locks the buffer for as long as JUCE holds the bitmap,
    readOnly, writeOnly or readWrite as JUCE asks; rows stored bottom to top are shown top down.
    The buffer is not owned: it must outlive every juce::Image made from it.

    Buffers that live on the GPU need a graphics context current on the thread that reaches their
    pixels: the GPU backend installs an access-context factory that makes one current for the
    length of each access.

    @code
    juce::Image view = graphics::toJuceImage (buffer, juce::Image::ARGB);   // shares bgra pixels
    juce::Graphics g (view);
    g.fillAll (juce::Colours::red);
    @endcode
*/
class Color2dBufferRerefenceImage : public juce::ImagePixelData
{
public:
    /** Whatever must stay in place around one pixel access of a buffer (a current context). */
    class AccessContext
    {
    public:
        /** Ends the access: releases what the factory took. */
        virtual ~AccessContext() = default;
    };

    /** Makes the access context of a buffer, or null when its pixels need none. */
    using AccessContextFactory = std::unique_ptr<AccessContext> (*) (const Color2dBuffer& buffer);

    /** Installs the factory every later access asks (null: none needed). Call before images are made. */
    static void setAccessContextFactory (AccessContextFactory factory) noexcept;

    /** Releases the lock and the access context of one bitmap access. */
    class Color2dBufferReleaser : public juce::Image::BitmapData::BitmapDataReleaser
    {
    public:
        /** Takes over the buffer's lock of that mode and the access context. */
        Color2dBufferReleaser (Color2dBuffer& buffer, void* pixels, juce::Image::BitmapData::ReadWriteMode mode, std::unique_ptr<AccessContext> accessContext);
        /** Unlocks with the matching unlock, then ends the access context. */
        ~Color2dBufferReleaser() override;

    private:
        Color2dBuffer& buffer;
        void* pixels;
        juce::Image::BitmapData::ReadWriteMode mode;
        std::unique_ptr<AccessContext> accessContext;
    };

    /** Pixel data of the buffer's size, presented to JUCE in the given format. */
    Color2dBufferRerefenceImage (Color2dBuffer& buffer, juce::Image::PixelFormat format);

    /** A software renderer drawing into an image over this pixel data. */
    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override;
    /** Not supported: null. */
    Ptr clone() override;
    /** The software image type. */
    std::unique_ptr<juce::ImageType> createType() const override;
    /** Locks the buffer as the mode asks and points the bitmap at pixel (x, y), rows top down. */
    void initialiseBitmapData (juce::Image::BitmapData& bitmap, int x, int y, juce::Image::BitmapData::ReadWriteMode mode) override;

private:
    Color2dBuffer& buffer;
};

/** A JUCE image of the buffer: null for an empty buffer; shared pixels for an 8-bit bgra buffer
    and a format other than SingleChannel; otherwise copyToJuceImage, whatever the format asked. */
juce::Image toJuceImage (Color2dBuffer& buffer, juce::Image::PixelFormat format);

/** A new JUCE image holding a copy of the buffer, top row first: RGB for rgb and bgr, ARGB for
    grayScale, grayScaleAndAlpha, rgba and bgra (not premultiplied); null for an empty buffer,
    another colour space, or pixels that cannot be reached. Components are copied as bytes. */
juce::Image copyToJuceImage (const Color2dBuffer& buffer);

} // namespace graphics
