// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/OpenGL/GLMultiContextFrameBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLMultiContextRegistry.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBuffer.h"
#include "Libraries/Graphics/OpenGL/GLPixel2dBufferArray.h"
#include "Libraries/Graphics/OpenGL/GLPixelCubeMapBuffer.h"
#include "Libraries/Graphics/OpenGL/GLRenderBuffer.h"

namespace graphics
{
// Keeps one description of a frame buffer's attachments and applies it to a separate OpenGL object
// in each native context. Callers fill the shared attachment set, then ask for a name; the
// registry finds or makes the object belonging to that native context, and the object compares the
// wanted set with the one it last applied and changes only the points that differ. Descriptions
// hold plain pointers, so an attached texture or render buffer must stay alive while it is still
// wanted.
GLAttachment::GLAttachment (GLPixel2dBuffer* texture, int mipmapLevel) : target (texture != nullptr ? GL_TEXTURE_2D : 0), texture2d (texture)
{
    // A null texture drops the requested level too, so the result equals a default description and
    // attaching it means detaching.
    level = texture != nullptr ? mipmapLevel : 0;
}

GLAttachment::GLAttachment (GLPixel2dBufferArray* texture, int mipmapLevel) : target (texture != nullptr ? GL_TEXTURE_2D_ARRAY : 0), textureArray (texture)
{
    level = layer = texture != nullptr ? mipmapLevel : 0;
}

GLAttachment::GLAttachment (GLPixelCubeMapBuffer* texture, GLenum faceTarget, int mipmapLevel) : target (texture != nullptr ? faceTarget : 0), cubeMap (texture)
{
    level = texture != nullptr ? mipmapLevel : 0;
}

GLAttachment::GLAttachment (GLRenderBuffer* buffer) : target (buffer != nullptr ? GL_RENDERBUFFER : 0), renderBuffer (buffer) {}

// At most one of the four pointers is set, so the first one found decides. The object is asked
// each time rather than its name being stored, so it must still exist.
GLuint GLAttachment::getName() const
{
    if (texture2d != nullptr)
        return texture2d->getTextureId();
    if (textureArray != nullptr)
        return textureArray->getTextureId();
    if (cubeMap != nullptr)
        return cubeMap->getTextureId();
    return renderBuffer != nullptr ? renderBuffer->getGLName() : 0;
}

bool GLAttachment::operator== (const GLAttachment& other) const
{
    // The pointers first: a description may name an object that is gone, and then never the
    // same pointer as a wanted one, so its name is never asked for.
    return target == other.target && level == other.level && layer == other.layer && texture2d == other.texture2d && textureArray == other.textureArray && cubeMap == other.cubeMap && renderBuffer == other.renderBuffer && getName() == other.getName();
}

// Asking is enough to grow the list: index 2 on an empty list leaves three empty entries, and the
// set no longer equals a shorter one. Growing can move the entries, so a reference from an earlier
// call may dangle.
GLAttachment& GLAttachmentSet::getColor (size_t index)
{
    if (colors.size() <= index)
        colors.resize (index + 1);
    return colors[index];
}

//==============================================================================
GLMultiContextFrameBuffer::GLMultiContextFrameBuffer (const juce::String& name, GLFrameBufferRegistry& frameBufferRegistry)
    : qel::NameableObject (nullptr, name), registry (frameBufferRegistry)
{
}

GLuint GLMultiContextFrameBuffer::getNativeFrameBufferName (GLFunctions& functions)
{
    // Throws when no shared pointer holds this description, so it cannot live on the stack.
    auto self = shared_from_this();
    // The factory runs under the registry's lock, which is not recursive, so it must not call the
    // registry's locking operations; getContext takes no lock.
    auto& native = registry.obtain (self, functions, [&] { return std::make_unique<GLNativeFrameBuffer> (registry.getContext(), functions, getName()); });
    native.synchronize (functions, attachments);
    return native.getGLName();
}

//==============================================================================
GLNativeFrameBuffer::GLNativeFrameBuffer (GLGraphicsContext& c, GLFunctions& functions, const juce::String& label) : context (c), owner (functions), name (label) {}

GLNativeFrameBuffer::~GLNativeFrameBuffer()
{
    // Frame buffer names belong to one native context, and the same number may name a different
    // object in another, so deleting there could hit the wrong one. The owner is only compared by
    // address here.
    if (glName != 0 && context.findFunctions() == &owner)
        release();
}

bool GLNativeFrameBuffer::release()
{
    // A new object starts without attachments. If the old record stayed, the next synchronize
    // could find it equal to the wanted set and leave the new object empty.
    current = {};
    if (glName == 0)
        return false;
    auto& functions = context.getFunctions();
    if (functions.getDrawFrameBuffer() == glName)
        functions.bindDrawFrameBuffer (0, {});
    if (functions.getReadFrameBuffer() == glName)
        functions.bindReadFrameBuffer (0);
    functions.gl.deleteFramebuffers (1, &glName);
    glName = 0;
    return true;
}

void GLNativeFrameBuffer::attach (GLFunctions& functions, GLenum point, GLAttachment& currentAttachment, const GLAttachment& wantedAttachment)
{
    if (currentAttachment == wantedAttachment)
        return;
    // The last branch serves 2D textures, cube-map faces and the empty description. For the empty
    // one the name is 0, which detaches whatever the point held, a render buffer included.
    if (wantedAttachment.renderBuffer != nullptr)
        functions.gl.framebufferRenderbuffer (GL_DRAW_FRAMEBUFFER, point, GL_RENDERBUFFER, wantedAttachment.getName());
    else if (wantedAttachment.textureArray != nullptr)
        functions.gl.framebufferTexture3D (GL_DRAW_FRAMEBUFFER, point, wantedAttachment.target, wantedAttachment.getName(), wantedAttachment.level, wantedAttachment.layer);
    else
        functions.gl.framebufferTexture2D (GL_DRAW_FRAMEBUFFER, point, wantedAttachment.target, wantedAttachment.getName(), wantedAttachment.level);
    currentAttachment = wantedAttachment;
}

bool GLNativeFrameBuffer::synchronize (GLFunctions& functions, const GLAttachmentSet& wanted)
{
    if (glName == 0)
    {
        functions.gl.genFramebuffers (1, &glName);
        if (glName == 0)
            return false;
    }
    if (current == wanted)
        return true;

    const auto maxColorAttachments = functions.getMaxColorAttachments();
    const auto previous = functions.getDrawFrameBuffer();
    const auto previousName = functions.getDrawFrameBufferName();
    functions.bindDrawFrameBuffer (glName, name);

    attach (functions, GL_DEPTH_ATTACHMENT, current.depth, wanted.depth);
    attach (functions, GL_STENCIL_ATTACHMENT, current.stencil, wanted.stencil);
    // Surplus points are detached before the resize below, which discards the record of them. With
    // 4 current and 2 wanted colours, position 4 clears attachment 3, then position 3 clears
    // attachment 2.
    for (auto position = current.colors.size(); position > wanted.colors.size(); --position)
        attach (functions, GL_COLOR_ATTACHMENT0 + (GLenum) (position - 1), current.colors[position - 1], {});
    current.colors.resize (wanted.colors.size());
    for (size_t j = 0; j < wanted.colors.size(); ++j)
        attach (functions, GL_COLOR_ATTACHMENT0 + (GLenum) j, current.colors[j], wanted.colors[j]);

    // The attach calls act on the bound draw frame buffer, so the caller's binding and its label
    // are put back, unless both were already this object's.
    if (previous != glName || previousName != name)
        functions.bindDrawFrameBuffer (previous, previousName);
    return (size_t) maxColorAttachments >= wanted.colors.size();
}

} // namespace graphics
