// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLEntryPoints.h"

#include <mutex>

namespace graphics
{
namespace
{
std::mutex loadMutex;
bool loaded = false;
} // namespace

void GLEntryPoints::load() noexcept
{
#define VIMOR_GL_LOAD_ENTRY_POINT(member, name) member = gl##name;
    VIMOR_GL_ENTRY_POINTS (VIMOR_GL_LOAD_ENTRY_POINT)
#undef VIMOR_GL_LOAD_ENTRY_POINT
}

bool GLEntryPoints::loadProcessEntryPoints (std::string& error)
{
    std::lock_guard<std::mutex> lock (loadMutex);
    if (loaded)
        return true;
    // Someone else (a host, a test harness) may have initialised GLEW already.
    if (glBindBuffer != nullptr && glGenVertexArrays != nullptr)
    {
        loaded = true;
        return true;
    }
    glewExperimental = GL_TRUE; // core profiles list no extensions through glGetString
    const GLenum result = glewInit();
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY)
    {
        error = std::string ("glewInit failed: ") + reinterpret_cast<const char*> (glewGetErrorString (result));
        return false;
    }
    // glewInit leaves GL_INVALID_ENUM behind on core profiles.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    loaded = true;
    return true;
}

bool GLEntryPoints::areProcessEntryPointsLoaded() noexcept
{
    std::lock_guard<std::mutex> lock (loadMutex);
    return loaded || (glBindBuffer != nullptr && glGenVertexArrays != nullptr);
}

} // namespace graphics
