// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <GL/glew.h>

namespace graphics
{
class GLFunctions;
class GLTextureBindings;

/**
    The OpenGL face of a texture, reached from any PixelBuffer through getGraphicsContextObject:
    the texture's name in a native context, after making the texture ready there.

    @code
    if (auto* texture = pixelBuffer.getGraphicsContextObject())
        functions.getTextureBindings (GL_TEXTURE_2D).bind (texture->getTextureId (functions));
    @endcode
*/
class GLPixelBuffer
{
public:
    virtual ~GLPixelBuffer() = default;

    /** The texture's name in the native context of functions; 0 when it has none. */
    virtual GLuint getTextureId (GLFunctions& functions) = 0;
};

/**
    Binds a texture to a target on the active unit for the scope's lifetime. The bind is skipped
    when the texture is bound already; on exit the texture bound before is bound again when it
    was not 0 and is no longer bound (a previous 0 is not restored: the texture stays bound).
*/
class GLTextureBindingScope
{
public:
    /** Binds texture to target through the function table's tracker of the target. */
    GLTextureBindingScope (GLFunctions& functions, GLenum target, GLuint texture);
    /** Binds the previous texture again (see above). */
    ~GLTextureBindingScope();
    GLTextureBindingScope (const GLTextureBindingScope&) = delete;
    GLTextureBindingScope& operator= (const GLTextureBindingScope&) = delete;

private:
    GLTextureBindings& bindings;
    GLuint previous;
};

} // namespace graphics
