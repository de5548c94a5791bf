// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLDebugOutput.h"

#include "Libraries/Graphics/GL/GLFunctions.h"

namespace graphics
{
// Routes the driver's debug messages to the debugger output as single lines. enable registers
// callback with the driver, callback hands its arguments to formatMessage, and that builds the
// line from the three name lookups and the message text. No state is kept between messages, so
// callback stays independent of the thread the driver calls it on. disable tests the same
// conditions as enable, so it does nothing wherever enable did nothing.
void GLDebugOutput::enable (GLFunctions& functions)
{
    if (! functions.hasDebugOutput() || functions.gl.debugMessageCallbackARB == nullptr)
        return;
    // With GL_DONT_CARE for all three filters and no id list, the call switches on every message,
    // including low severity ones that are off by default.
    if (functions.gl.debugMessageControl != nullptr)
        functions.gl.debugMessageControl (GL_DONT_CARE, GL_DONT_CARE, GL_DONT_CARE, 0, nullptr, GL_TRUE);
    functions.gl.debugMessageCallbackARB (&GLDebugOutput::callback, nullptr);
}

void GLDebugOutput::disable (GLFunctions& functions)
{
    if (! functions.hasDebugOutput() || functions.gl.debugMessageCallbackARB == nullptr)
        return;
    functions.gl.debugMessageCallbackARB (nullptr, nullptr);
}

void GLAPIENTRY GLDebugOutput::callback (GLenum source, GLenum type, GLuint, GLenum severity, GLsizei length, const GLchar* message, const void*)
{
    juce::Logger::outputDebugString (formatMessage (source, type, severity, message, length));
}

juce::String GLDebugOutput::formatMessage (GLenum source, GLenum type, GLenum severity, const char* message, GLsizei length)
{
    juce::String line;
    line << getSourceName (source) << ' ' << getTypeName (type) << ' ' << getSeverityName (severity) << ' ';
    // A negative length means the text is null-terminated; otherwise exactly length bytes are
    // read. Length 4 with "text" and length -1 with "text" give the same line. A null message
    // leaves the line ending in the blank after the severity.
    if (message != nullptr)
        line << (length >= 0 ? juce::String::fromUTF8 (message, length) : juce::String::fromUTF8 (message));
    return line;
}

const char* GLDebugOutput::getSourceName (GLenum source) noexcept
{
    switch (source)
    {
        case GL_DEBUG_SOURCE_API: return "OpenGL";
        case GL_DEBUG_SOURCE_WINDOW_SYSTEM: return "Windows";
        case GL_DEBUG_SOURCE_SHADER_COMPILER: return "Shader Compiler";
        case GL_DEBUG_SOURCE_THIRD_PARTY: return "Third Party";
        case GL_DEBUG_SOURCE_APPLICATION: return "Application";
        // Catches GL_DEBUG_SOURCE_OTHER as well as any value not listed, so the result is never
        // null.
        default: return "Other";
    }
}

const char* GLDebugOutput::getTypeName (GLenum type) noexcept
{
    switch (type)
    {
        case GL_DEBUG_TYPE_ERROR: return "Error";
        case GL_DEBUG_TYPE_DEPRECATED_BEHAVIOR: return "Deprecated behavior";
        case GL_DEBUG_TYPE_UNDEFINED_BEHAVIOR: return "Undefined behavior";
        case GL_DEBUG_TYPE_PORTABILITY: return "Portability";
        case GL_DEBUG_TYPE_PERFORMANCE: return "Performance";
        default: return "Other";
    }
}

const char* GLDebugOutput::getSeverityName (GLenum severity) noexcept
{
    switch (severity)
    {
        case GL_DEBUG_SEVERITY_HIGH: return "High";
        case GL_DEBUG_SEVERITY_MEDIUM: return "Medium";
        case GL_DEBUG_SEVERITY_LOW: return "Low";
        default: return "Other";
    }
}

} // namespace graphics
