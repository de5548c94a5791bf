// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <memory>
#include <string>

namespace vimor::test
{
/**
    An OpenGL 3.3 core context made current on the calling thread, headless through EGL
    on Mesa's surfaceless platform. Tests draw into their own frame buffers and read pixels back.

    @code
    auto gl = GLTestContext::create();
    if (gl == nullptr)
        GTEST_SKIP() << GLTestContext::lastError();
    @endcode
*/
class GLTestContext
{
public:
    /** Creates the context and loads GL entry points through GLEW; null on failure (see lastError). */
    static std::unique_ptr<GLTestContext> create (int majorVersion = 3, int minorVersion = 3);

    /** Why the last create() failed. */
    static std::string lastError();

    ~GLTestContext();

    /** Makes the context current on the calling thread again. */
    bool makeCurrent();

    /** The GL_RENDERER string of the context. */
    std::string getRenderer() const;

private:
    GLTestContext() = default;
    struct Native;
    std::unique_ptr<Native> native;
};
} // namespace vimor::test
