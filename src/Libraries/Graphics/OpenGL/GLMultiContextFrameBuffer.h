// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"

#include <GL/glew.h>

#include <memory>
#include <vector>

namespace graphics
{
class GLFunctions;
class GLPixel2dBuffer;
class GLPixel2dBufferArray;
class GLPixelCubeMapBuffer;
class GLRenderBuffer;

/**
    What one attachment point of a frame buffer holds: a 2D texture, one layer of an array
    texture, a cube-map face or a render buffer (none owned), at a mipmap level; target 0 for
    nothing. Two descriptions are equal when they name the same objects the same way and those
    give the same OpenGL name.
*/
struct GLAttachment
{
    /** Nothing attached. */
    GLAttachment() = default;
    /** A 2D texture at level; nothing for a null texture. */
    GLAttachment (GLPixel2dBuffer* texture, int level);
    /** Layer level of an array texture, at level level; nothing for a null texture. */
    GLAttachment (GLPixel2dBufferArray* texture, int level);
    /** A face (GL_TEXTURE_CUBE_MAP_POSITIVE_X and so on) of a cube map at level; nothing for a
        null cube map. */
    GLAttachment (GLPixelCubeMapBuffer* cubeMap, GLenum faceTarget, int level);
    /** A render buffer; nothing for a null one. */
    explicit GLAttachment (GLRenderBuffer* renderBuffer);

    /** The OpenGL name of the attached object; 0 for nothing. */
    GLuint getName() const;

    bool operator== (const GLAttachment& other) const;
    bool operator!= (const GLAttachment& other) const { return ! operator== (other); }

    /** GL_TEXTURE_2D, GL_TEXTURE_2D_ARRAY, a cube-map face, GL_RENDERBUFFER or 0. */
    GLenum target = 0;
    /** The mipmap level. */
    GLint level = 0;
    /** The array layer. */
    GLint layer = 0;
    /** The attached 2D texture (at most one of the four objects is set). */
    GLPixel2dBuffer* texture2d = nullptr;
    /** The attached array texture. */
    GLPixel2dBufferArray* textureArray = nullptr;
    /** The cube map whose face is attached. */
    GLPixelCubeMapBuffer* cubeMap = nullptr;
    /** The attached render buffer. */
    GLRenderBuffer* renderBuffer = nullptr;
};

/** The attachments of a frame buffer: depth, stencil and the colour attachments in order. */
struct GLAttachmentSet
{
    /** Colour attachment index, the list grown with empty descriptions up to it. */
    GLAttachment& getColor (size_t index);

    bool operator== (const GLAttachmentSet& other) const { return depth == other.depth && stencil == other.stencil && colors == other.colors; }
    bool operator!= (const GLAttachmentSet& other) const { return ! operator== (other); }

    /** The depth and stencil attachments. */
    GLAttachment depth, stencil;
    /** Colour attachment i at position i. */
    std::vector<GLAttachment> colors;
};

/**
    The attachment description of a frame buffer, shareable between native contexts: asked for
    its frame buffer object on a native context, it finds or makes that context's object in the
    graphics context's frame-buffer registry and brings its attachments up to date.

    @code
    auto shared = context.createMultiContextFrameBuffer ("render frame buffer");
    shared->attachments.getColor (0) = graphics::GLAttachment (texture, 0);
    functions.bindDrawFrameBuffer (shared->getNativeFrameBufferName (functions), "Scene");
    @endcode

    Always held by shared references: its frame buffer's and one per registry entry.
*/
class GLMultiContextFrameBuffer : public qel::NameableObject, public std::enable_shared_from_this<GLMultiContextFrameBuffer>
{
public:
    /** A description without attachments, named name, on registry. */
    GLMultiContextFrameBuffer (const juce::String& name, GLFrameBufferRegistry& registry);

    /** The frame buffer object of the native context of functions (current on the calling
        thread), made when missing and brought to the attachments; 0 when none could be made. */
    GLuint getNativeFrameBufferName (GLFunctions& functions);

    /** The registry keeping the per-native-context objects. */
    GLFrameBufferRegistry& getRegistry() const noexcept { return registry; }

    /** The attachments every native context's object follows. */
    GLAttachmentSet attachments;

private:
    GLFrameBufferRegistry& registry;
};

/**
    One OpenGL frame buffer object in one native context, with the attachments it has now.
    Used only on the thread where that native context is current.
*/
class GLNativeFrameBuffer
{
public:
    /** No object yet; name labels it when bound. functions identifies its native context. */
    GLNativeFrameBuffer (GLGraphicsContext& context, GLFunctions& functions, const juce::String& name);
    /** Releases the object when its native context is current; otherwise forgets it (frame
        buffer objects cannot be deleted from another context). */
    virtual ~GLNativeFrameBuffer();

    /** Makes the object when needed and attaches what differs between the current and the wanted
        attachments, detaching colour attachments beyond the wanted ones (the last first). False
        when no object can be made, or when more colour attachments are wanted than the driver
        allows (they are attached all the same). */
    bool synchronize (GLFunctions& functions, const GLAttachmentSet& wanted);
    /** Deletes the object (unbinding it where it is the draw or read frame buffer) and forgets
        its attachments; false when there is none. */
    bool release();

    /** The object's name; 0 when none. */
    GLuint getGLName() const noexcept { return glName; }
    /** The attachments it has now. */
    const GLAttachmentSet& getCurrent() const noexcept { return current; }
    /** The debug label. */
    const juce::String& getName() const noexcept { return name; }

private:
    void attach (GLFunctions& functions, GLenum point, GLAttachment& currentAttachment, const GLAttachment& wantedAttachment);

    GLGraphicsContext& context;
    GLFunctions& owner;
    GLuint glName = 0;
    GLAttachmentSet current;
    juce::String name;
};

} // namespace graphics
