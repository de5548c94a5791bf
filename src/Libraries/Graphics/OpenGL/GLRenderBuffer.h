// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/Type/PixelFormat.h"

#include <GL/glew.h>

#include <cstdint>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GLGraphicsContext;

/**
    An OpenGL render buffer: storage a frame buffer renders into and shaders cannot sample. Its
    storage is made at construction; an allocation that runs out of memory leaves the name 0.

    @code
    graphics::GLRenderBuffer depth (context, "Scene", depthFormat, 1920, 1080, 4);
    if (depth.getGLName() != 0)
        functions.framebufferRenderbuffer (GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, depth.getGLName());
    @endcode
*/
class GLRenderBuffer : public qel::NameableObject
{
public:
    /** Makes the storage: single-sampled for fewer than 2 requested samples, else multisampled
        (the driver may give more samples than requested). The previous render buffer binding is
        kept. */
    GLRenderBuffer (GLGraphicsContext& context, const juce::String& name, const PixelFormat& format, std::uint64_t width, std::uint64_t height, int requestedSamples);
    /** Releases the storage when a native context is current. */
    ~GLRenderBuffer() override;

    /** Deletes the storage (unbinding it first when bound); nothing when there is none. */
    void release();

    /** Identifier the render buffer's name; "Width", "Height", "Multi-sampling", the format's
        properties and "OpenGL ID"; the size counts one sample when the buffer has none. */
    void describeMemoryUsage (qel::MemoryBlockDescription& block);

    /** The OpenGL name; 0 when there is no storage. */
    GLuint getGLName() const noexcept { return glName; }
    /** The samples OpenGL gave; 0 for a single-sampled buffer. */
    int getSamples() const noexcept { return samples; }
    /** The pixel format. */
    const PixelFormat& getPixelFormat() const noexcept { return format; }
    /** Pixels per row. */
    std::uint64_t getWidth() const noexcept { return width; }
    /** Rows. */
    std::uint64_t getHeight() const noexcept { return height; }

private:
    GLGraphicsContext& context;
    PixelFormat format;
    std::uint64_t width, height;
    int samples = 0;
    GLuint glName = 0;
};

} // namespace graphics
