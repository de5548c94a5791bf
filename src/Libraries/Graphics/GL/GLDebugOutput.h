// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <GL/glew.h>

#include <juce_core/juce_core.h>

namespace graphics
{
class GLFunctions;

/**
    OpenGL debug output of native contexts made with the debug flag: every message the driver
    sends becomes one line on the debugger output (the process's standard error), never in the
    program's log.

    @code
    if (makeCurrent() && debug)
        GLDebugOutput::enable (functions);
    @endcode
*/
struct GLDebugOutput
{
    /** Asks the driver for every message and installs the callback; nothing without
        GL_ARB_debug_output. Called each time a debug context is made current. */
    static void enable (GLFunctions& functions);
    /** Removes the callback; nothing without GL_ARB_debug_output. Called when a debug context
        is released. */
    static void disable (GLFunctions& functions);

    /** The callback: writes formatMessage's line to the debugger output. */
    static void GLAPIENTRY callback (GLenum source, GLenum type, GLuint id, GLenum severity, GLsizei length, const GLchar* message, const void* userData);

    /** The line of a message: the names of its source, type and severity, then its text, each
        followed by a blank but the text ("Application Error High text"). */
    static juce::String formatMessage (GLenum source, GLenum type, GLenum severity, const char* message, GLsizei length);
    /** "OpenGL", "Windows", "Shader Compiler", "Third Party", "Application" or "Other". */
    static const char* getSourceName (GLenum source) noexcept;
    /** "Error", "Deprecated behavior", "Undefined behavior", "Portability", "Performance" or "Other". */
    static const char* getTypeName (GLenum type) noexcept;
    /** "High", "Medium", "Low" or "Other". */
    static const char* getSeverityName (GLenum severity) noexcept;
};

} // namespace graphics
