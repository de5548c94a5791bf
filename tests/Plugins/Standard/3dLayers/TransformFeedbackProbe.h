// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A vertex-stage probe run on the GPU: a vertex shader over a list of vertices, rasterization off,
// its varyings captured by transform feedback.
#pragma once

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace transformFeedbackProbe
{
/** A float vertex attribute found by name in the probe: its component count and byte offset. */
struct Attribute
{
    const char* name;
    int size;
    std::size_t offset;
};

/** The captured floats (the varyings interleaved, floatsPerVertex per vertex and instance) of the
    vertex shader text drawn over count vertices of stride bytes, instances times; empty (the log
    reported as a test failure) when the shader does not compile or link. */
inline std::vector<float> run (const std::string& text, const void* vertices, std::size_t count, std::size_t stride, const std::vector<Attribute>& attributes,
                               const std::vector<const char*>& varyings, std::size_t floatsPerVertex, const std::function<void (GLuint)>& setUniforms = {},
                               int instances = 1)
{
    if (text.empty())
        return {};
    const GLuint shader = glCreateShader (GL_VERTEX_SHADER);
    const char* source = text.c_str();
    glShaderSource (shader, 1, &source, nullptr);
    glCompileShader (shader);
    GLint ok = 0;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0)
    {
        char log[4096] = {};
        glGetShaderInfoLog (shader, sizeof (log), nullptr, log);
        ADD_FAILURE() << log << "\n"
                      << text;
        glDeleteShader (shader);
        return {};
    }
    const GLuint program = glCreateProgram();
    glAttachShader (program, shader);
    glTransformFeedbackVaryings (program, (GLsizei) varyings.size(), varyings.data(), GL_INTERLEAVED_ATTRIBS);
    glLinkProgram (program);
    glDeleteShader (shader);
    glGetProgramiv (program, GL_LINK_STATUS, &ok);
    if (ok == 0)
    {
        char log[4096] = {};
        glGetProgramInfoLog (program, sizeof (log), nullptr, log);
        ADD_FAILURE() << log << "\n"
                      << text;
        glDeleteProgram (program);
        return {};
    }
    glUseProgram (program);
    if (setUniforms)
        setUniforms (program);

    // A surfaceless context has no default framebuffer: a draw needs one even with the rasterizer off.
    GLuint frameBuffer = 0, colour = 0;
    glGenRenderbuffers (1, &colour);
    glBindRenderbuffer (GL_RENDERBUFFER, colour);
    glRenderbufferStorage (GL_RENDERBUFFER, GL_RGBA8, 1, 1);
    glGenFramebuffers (1, &frameBuffer);
    glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    glFramebufferRenderbuffer (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);

    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays (1, &vertexArray);
    glBindVertexArray (vertexArray);
    glGenBuffers (2, buffers);
    glBindBuffer (GL_ARRAY_BUFFER, buffers[0]);
    glBufferData (GL_ARRAY_BUFFER, (GLsizeiptr) (count * stride), vertices, GL_STATIC_DRAW);
    for (const auto& attribute : attributes)
        if (const GLint location = glGetAttribLocation (program, attribute.name); location >= 0)
        {
            glEnableVertexAttribArray ((GLuint) location);
            glVertexAttribPointer ((GLuint) location, attribute.size, GL_FLOAT, GL_FALSE, (GLsizei) stride, (const void*) attribute.offset);
        }

    std::vector<float> values (count * (std::size_t) instances * floatsPerVertex);
    glBindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, buffers[1]);
    glBufferData (GL_TRANSFORM_FEEDBACK_BUFFER, (GLsizeiptr) (values.size() * sizeof (float)), nullptr, GL_STATIC_READ);
    glBindBufferBase (GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffers[1]);
    glEnable (GL_RASTERIZER_DISCARD);
    glBeginTransformFeedback (GL_POINTS);
    glDrawArraysInstanced (GL_POINTS, 0, (GLsizei) count, instances);
    glEndTransformFeedback();
    glDisable (GL_RASTERIZER_DISCARD);
    glGetBufferSubData (GL_TRANSFORM_FEEDBACK_BUFFER, 0, (GLsizeiptr) (values.size() * sizeof (float)), values.data());
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);
    glDeleteBuffers (2, buffers);
    glDeleteVertexArrays (1, &vertexArray);
    glBindFramebuffer (GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers (1, &frameBuffer);
    glDeleteRenderbuffers (1, &colour);
    glDeleteProgram (program);
    return values;
}
} // namespace transformFeedbackProbe
