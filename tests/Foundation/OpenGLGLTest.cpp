// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include <gtest/gtest.h>
#include <GL/glew.h>

#include "Support/GLTestContext.h"

#include <string>

namespace openGLGLTest
{
GLuint compile (GLenum type, const char* source, std::string& log)
{
    GLuint shader = glCreateShader (type);
    glShaderSource (shader, 1, &source, nullptr);
    glCompileShader (shader);
    GLint ok = 0;
    glGetShaderiv (shader, GL_COMPILE_STATUS, &ok);
    if (! ok)
    {
        char text[1024] = {};
        glGetShaderInfoLog (shader, sizeof (text), nullptr, text);
        log += text;
    }
    return shader;
}

TEST (OpenGLGLTest, GlewLoadsCoreEntryPointsInHeadlessContext)
{
    auto gl = vimor::test::GLTestContext::create();
    ASSERT_NE (gl, nullptr) << vimor::test::GLTestContext::lastError();

    GLint major = 0, minor = 0;
    glGetIntegerv (GL_MAJOR_VERSION, &major);
    glGetIntegerv (GL_MINOR_VERSION, &minor);
    EXPECT_GE (major * 10 + minor, 33);
    EXPECT_NE (glGenVertexArrays, nullptr);
    EXPECT_NE (glBindFramebuffer, nullptr);
    EXPECT_NE (glTransformFeedbackVaryings, nullptr);
    EXPECT_FALSE (gl->getRenderer().empty());
}

TEST (OpenGLGLTest, Glsl330ProgramDrawsIntoFrameBufferAndPixelReadsBack)
{
    auto gl = vimor::test::GLTestContext::create();
    ASSERT_NE (gl, nullptr) << vimor::test::GLTestContext::lastError();

    // A full-screen triangle from gl_VertexID; the fragment stage writes a uniform colour.
    const char* vertexSource = "#version 330 core\n"
                               "void main() { vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);\n"
                               "  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }\n";
    const char* fragmentSource = "#version 330 core\n"
                                 "uniform vec4 colour;\nout vec4 result;\n"
                                 "void main() { result = colour; }\n";
    std::string log;
    GLuint vs = compile (GL_VERTEX_SHADER, vertexSource, log);
    GLuint fs = compile (GL_FRAGMENT_SHADER, fragmentSource, log);
    ASSERT_TRUE (log.empty()) << log;
    GLuint program = glCreateProgram();
    glAttachShader (program, vs);
    glAttachShader (program, fs);
    glLinkProgram (program);
    GLint linked = 0;
    glGetProgramiv (program, GL_LINK_STATUS, &linked);
    ASSERT_TRUE (linked);

    GLuint texture = 0, frameBuffer = 0, vertexArray = 0;
    glGenTextures (1, &texture);
    glBindTexture (GL_TEXTURE_2D, texture);
    glTexImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers (1, &frameBuffer);
    glBindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    glFramebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    ASSERT_EQ (glCheckFramebufferStatus (GL_FRAMEBUFFER), (GLenum) GL_FRAMEBUFFER_COMPLETE);

    glViewport (0, 0, 8, 8);
    glClearColor (0, 0, 0, 1);
    glClear (GL_COLOR_BUFFER_BIT);
    glGenVertexArrays (1, &vertexArray);
    glBindVertexArray (vertexArray);
    glUseProgram (program);
    glUniform4f (glGetUniformLocation (program, "colour"), 1.0f, 0.5f, 0.25f, 1.0f);
    glDrawArrays (GL_TRIANGLES, 0, 3);

    unsigned char pixel[4] = {};
    glReadPixels (3, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ (pixel[0], 255);
    EXPECT_NEAR (pixel[1], 128, 1);
    EXPECT_NEAR (pixel[2], 64, 1);
    EXPECT_EQ (pixel[3], 255);
    EXPECT_EQ (glGetError(), (GLenum) GL_NO_ERROR);

    glDeleteVertexArrays (1, &vertexArray);
    glDeleteFramebuffers (1, &frameBuffer);
    glDeleteTextures (1, &texture);
    glDeleteProgram (program);
    glDeleteShader (vs);
    glDeleteShader (fs);
}
} // namespace openGLGLTest
