// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Set-up checks every GL benchmark runs before measuring: no GL error raised, and pixels really
// drawn (read back from the frame buffer both sides drew into).
#pragma once

#include "Libraries/Graphics/GL/GLFunctions.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace headlessGLBench
{
/** Counts the GL errors of a set-up: the driver's debug messages of type error while installed,
    and whatever glGetError holds at check (errors of earlier calls included). A benchmark whose set-up raised one measures
    nothing meaningful and must fail. */
struct GLErrorWatch
{
    explicit GLErrorWatch (graphics::GLFunctions& f) : functions (f)
    {
        auto& gl = functions.gl;
        if (gl.debugMessageCallbackARB != nullptr)
        {
            gl.enable (GL_DEBUG_OUTPUT);
            gl.enable (GL_DEBUG_OUTPUT_SYNCHRONOUS);
            gl.debugMessageCallbackARB (&GLErrorWatch::onMessage, this);
        }
    }

    ~GLErrorWatch()
    {
        if (functions.gl.debugMessageCallbackARB != nullptr)
            functions.gl.debugMessageCallbackARB (nullptr, nullptr);
    }

    /** True when no error was raised since construction, nor left pending by earlier calls;
        prints each one otherwise. */
    bool check (const char* where)
    {
        for (GLenum e; (e = functions.gl.getError()) != GL_NO_ERROR;)
        {
            std::fprintf (stderr, "%s: GL error 0x%04x\n", where, (unsigned) e);
            ++errors;
        }
        if (errors > 0)
            std::fprintf (stderr, "%s: %d GL error(s) raised\n", where, errors);
        return errors == 0;
    }

    static void GLAPIENTRY onMessage (GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void* self)
    {
        if (type != GL_DEBUG_TYPE_ERROR)
            return;
        std::fprintf (stderr, "GL debug error: %s\n", message);
        ++static_cast<GLErrorWatch*> (const_cast<void*> (self))->errors;
    }

    graphics::GLFunctions& functions;
    int errors = 0;
};

/** One RGBA8 pixel of a frame buffer; the GL state cache is invalidated afterwards. */
inline std::array<std::uint8_t, 4> readPixel (graphics::GLFunctions& functions, GLuint frameBuffer, int x, int y)
{
    auto& gl = functions.gl;
    std::array<std::uint8_t, 4> pixel {};
    gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBuffer);
    gl.readPixels (x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
    functions.invalidate();
    return pixel;
}

} // namespace headlessGLBench
