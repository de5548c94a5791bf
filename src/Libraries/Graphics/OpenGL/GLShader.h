// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/StringObject.h"

#include <GL/glew.h>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GLFunctions;
class GLGraphicsContext;

/**
    One compiled OpenGL shader: its GLSL source, the OpenGL name it compiled to, the outcome with
    the driver's info log, and the time the driver took.

    @code
    auto* shader = new graphics::GLShader (context, "Blur.vertex");
    shader->source.setValue (glslText, false);
    if (! shader->compile (context.getFunctions(), GL_VERTEX_SHADER))
        report (shader->compileStatus.getMessage());       // the driver's log
    @endcode

    A failed compilation leaves no OpenGL shader (shaderId 0) and an error status. The shader is
    used on the thread of its context's current native context; its destructor deletes the OpenGL
    shader through the native context current then (nothing is deleted when none is).
*/
class GLShader : public qel::NameableObject
{
public:
    /** A shader of context named name: no OpenGL shader, the status "shader not yet created". */
    GLShader (GLGraphicsContext& context, const juce::String& name);
    /** Deletes the OpenGL shader. */
    ~GLShader() override;

    /** Compiles the source as a shader of type (GL_VERTEX_SHADER, GL_GEOMETRY_SHADER or
        GL_FRAGMENT_SHADER) and sets compileStatus from the outcome and the info log (error when it
        failed, warning when it compiled with a log, success otherwise) and compileTime. A failed
        compilation deletes the OpenGL shader. Whether it compiled. */
    bool compile (GLFunctions& functions, GLenum shaderType);
    /** Deletes the OpenGL shader when there is one; shaderId becomes 0. */
    void deleteShader (GLFunctions& functions);
    /** "Vertex", "Geometry", "Fragment", or "<unknown>" for another type. */
    juce::String getStageName() const;
    /** Names block after the shader, sizes it by the source's length and adds "Compile Time",
        "Status", "Message" and "OpenGL ID". */
    void describeMemoryUsage (qel::MemoryBlockDescription& block) const;

    /** The context the shader belongs to. */
    GLGraphicsContext& getContext() const noexcept { return context; }

    /** The OpenGL shader type; 0 before the first compilation. */
    GLenum type = 0;
    /** The OpenGL shader; 0 when none. */
    GLuint shaderId = 0;
    /** The GLSL text handed to the driver. */
    qel::MultiLineString source;
    /** The outcome of the last compilation. */
    qel::SuccessStatus compileStatus { qel::SuccessStatus::success, "shader not yet created" };
    /** The duration of the last compilation. */
    qel::Seconds compileTime;

private:
    GLGraphicsContext& context;
};

/** Sets status from a driver outcome and its info log: error with the log when it failed,
    warning with the log when it succeeded with one, success with an empty message otherwise. */
void setStatusFromDriver (qel::SuccessStatus& status, bool succeeded, const juce::String& log);

} // namespace graphics
