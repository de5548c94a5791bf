// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Buffer/ColorBuffer.h"
#include "Libraries/Graphics/GL/GLPixelTransfer.h"

#include <cstdint>
#include <mutex>

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;

/**
    Pixels kept in an OpenGL pixel buffer object, so that textures are filled from them or read
    back into them without a copy through processor memory. A recursive lock is held from each
    lock operation to the matching unlock, so one thread fills or reads the pixels while the
    others wait to use them.

    Reads map the buffer through the pack target, writes through the unpack target, whatever
    target it was first given storage on. Every operation needs a native context current.
*/
class GLColorBuffer : public GLPixelUnpackSource
{
public:
    /** A colour buffer without storage yet. */
    GLColorBuffer (GLGraphicsContext& context, bool orphanOnWrite, BufferUsage::Value usage);
    /** Unbinds and deletes the pixel buffer. */
    ~GLColorBuffer() override;

    //==============================================================================
    // Colour buffer operations, in slot order

    /** Unmaps after lockPixelsForReading and releases the lock; true when the content survived. */
    virtual bool unlockPixelsForReading();
    /** Takes the lock and maps size bytes for writing (fresh storage first when orphaning); null
        when it cannot be mapped (the lock stays held until the unlock). */
    virtual void* lockPixelsForWriting (std::uint64_t sizeInBytes);
    /** Unmaps after lockPixelsForWriting and releases the lock; true when the content survived. */
    virtual bool unlockPixelsForWriting();

    //==============================================================================
    /** Generates the pixel buffer and, unless it is an orphaning upload buffer (which gets its
        storage at the first write), gives it size bytes of storage on the unpack (forUpload) or
        pack target. */
    void initialize (GLFunctions& functions, std::uint64_t sizeInBytes, bool forUpload);
    /** Takes the lock and maps the pixels for reading; null when they cannot be mapped. */
    void* lockPixelsForReading();
    /** Takes the lock and maps the pixels for reading and writing; null when they cannot be. */
    void* lockPixelsForReadWrite();
    /** Unmaps after lockPixelsForReadWrite and releases the lock. */
    bool unlockPixelsForReadWrite();

    /** Takes the lock and binds the pixel buffer to the unpack (forUpload) or pack target; the
        previous binding of that target. */
    GLuint lockAndBindForUpload (GLFunctions& functions, bool forUpload);
    /** Binds previous to the unpack (forUpload) or pack target again and releases the lock. */
    void unbindAndUnlock (GLFunctions& functions, GLuint previous, bool forUpload);

    /** lockAndBindForUpload on the unpack target, for uploads from the pixels. */
    bool lockAndBindForUpload (GLFunctions& functions) override;
    /** unbindAndUnlock of that upload. */
    void unbindAndUnlock (GLFunctions& functions) override;

    /** The pixel buffer's name; 0 before initialize. */
    GLuint getGLName() const noexcept { return glName; }
    /** The usage hint. */
    BufferUsage::Value getUsage() const noexcept { return usage.get(); }
    /** The graphics context. */
    GLGraphicsContext& getContext() const noexcept { return context; }

protected:
    GLGraphicsContext& context;

private:
    void* mapThrough (GLFunctions& functions, GLenum target, GLenum bindingQuery, GLenum access);
    bool unmapThrough (GLFunctions& functions, GLenum target, GLenum bindingQuery);

    GLuint glName = 0;
    const bool orphanOnWrite;
    BufferUsage usage;
    std::recursive_mutex lock;
    GLuint uploadPrevious = 0;
};

/**
    A 2D image whose pixels live in an OpenGL pixel buffer object: textures upload from it and
    read back into it on the GPU side (GL_PIXEL_UNPACK_BUFFER, GL_PIXEL_PACK_BUFFER).

    @code
    auto* image = new graphics::GLColor2dBuffer (context, format, 256, 256, 1024, true, graphics::BufferUsage::streamDraw);
    if (auto* pixels = image->lockForWriting())
    {
        fill (pixels);
        image->unlockForWriting (pixels);
    }
    GLPixelTransfer::uploadColor2dBuffer (functions, *image, 0, false);   // from the pixel buffer
    @endcode

    The read-write lock maps the pixels through the pack target like the read lock, so that JUCE
    can draw into the image (its renderer reads before it writes). A JUCE image made from it
    takes a pooled native context for each access from a thread without one.
*/
class GLColor2dBuffer : public Color2dBuffer, public GLColorBuffer
{
    QEL_OBJECT (GLColor2dBuffer, Color2dBuffer)

public:
    /** Copies the format and sizes and makes the pixel buffer: storage on the pack target for the
        usages staticRead and dynamicRead, on the unpack target for the others. */
    GLColor2dBuffer (GLGraphicsContext& context, const PixelFormat& format, std::uint64_t width, std::uint64_t height, int lineStride, bool orphanOnWrite,
                     BufferUsage::Value usage);

    const PixelFormat& getPixelFormat() const override { return format; }
    /** The pixels mapped for reading, the lock held until unlockForReading. */
    const void* lockForReading() const override;
    bool unlockForReading (const void* pixels) const override;
    /** The pixels mapped for reading and writing, the lock held until unlockForReadWrite; null
        when the buffer cannot be mapped. Mapped rather than refused: JUCE's software renderer
        and Image::setPixelAt draw into an image of this buffer through a read-write lock and
        have no way to fail. */
    void* lockForReadWrite() override;
    bool unlockForReadWrite (void* pixels) override;
    /** The pixels mapped for writing (fresh storage first when orphaning). */
    void* lockForWriting() override;
    bool unlockForWriting (void* pixels) override;
    int getWidth() const override { return (int) width; }
    int getHeight() const override { return (int) height; }
    int getLineStride() const override { return lineStride; }

    /** Whether a usage gives the pixel buffer its storage on the unpack target. */
    static bool isForUpload (BufferUsage::Value usage) noexcept { return usage != BufferUsage::staticRead && usage != BufferUsage::dynamicRead; }

private:
    PixelFormat format;
    int lineStride;
    std::uint64_t width, height;
};

} // namespace graphics
