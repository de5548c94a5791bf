// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/GL/GLEntryPoints.h"

#include <atomic>
#include <mutex>

namespace graphics
{
namespace
{
// Initialises GLEW once per process, copies its function pointers into GLEntryPoints objects and
// keeps a count of live GL objects. loadProcessEntryPoints has to succeed first, with a context
// current, because load only copies what GLEW holds at that moment. load then swaps make and
// delete pointers for counting functions, which call GLEW's own pointers and adjust one total
// shared by the whole process. The mutex guards the loaded flag and the GLEW initialisation; the
// total is atomic instead, since counting happens outside that lock.
std::mutex loadMutex;
bool loaded = false;
std::atomic<std::int64_t> liveObjects { 0 };

std::int64_t countNames (GLsizei n, const GLuint* names) noexcept
{
    std::int64_t count = 0;
    // Zero names are skipped because GL ignores them on deletion: deleting { 5, 0, 6 } takes 2 off
    // the total, not 3. A null array or a negative n counts as 0.
    for (GLsizei i = 0; names != nullptr && i < n; ++i)
        count += names[i] != 0 ? 1 : 0;
    return count;
}

// Counting stand-ins for the entry points that make and delete objects; each calls GLEW's.
#define VIMOR_GL_COUNTING_GEN_DELETE(Gen, Delete)                     \
    void GLAPIENTRY counting##Gen (GLsizei n, GLuint* names)          \
    {                                                                 \
        gl##Gen (n, names);                                           \
        liveObjects += countNames (n, names);                         \
    }                                                                 \
    void GLAPIENTRY counting##Delete (GLsizei n, const GLuint* names) \
    {                                                                 \
        liveObjects -= countNames (n, names);                         \
        gl##Delete (n, names);                                        \
    }
// The generating function counts after the GL call, since only then does the array hold the names.
// Deletion counts by name without asking GL whether the object exists, so the total is right only
// if each name is deleted once.
VIMOR_GL_COUNTING_GEN_DELETE (GenTextures, DeleteTextures)
VIMOR_GL_COUNTING_GEN_DELETE (GenBuffers, DeleteBuffers)
VIMOR_GL_COUNTING_GEN_DELETE (GenFramebuffers, DeleteFramebuffers)
VIMOR_GL_COUNTING_GEN_DELETE (GenRenderbuffers, DeleteRenderbuffers)
VIMOR_GL_COUNTING_GEN_DELETE (GenVertexArrays, DeleteVertexArrays)
VIMOR_GL_COUNTING_GEN_DELETE (GenQueries, DeleteQueries)
VIMOR_GL_COUNTING_GEN_DELETE (GenSamplers, DeleteSamplers)
VIMOR_GL_COUNTING_GEN_DELETE (GenTransformFeedbacks, DeleteTransformFeedbacks)
#undef VIMOR_GL_COUNTING_GEN_DELETE

GLuint GLAPIENTRY countingCreateProgram()
{
    const GLuint name = glCreateProgram();
    // GL returns 0 when creation fails, and such a result must not raise the total.
    liveObjects += name != 0 ? 1 : 0;
    return name;
}

void GLAPIENTRY countingDeleteProgram (GLuint name)
{
    liveObjects -= name != 0 ? 1 : 0;
    glDeleteProgram (name);
}

GLuint GLAPIENTRY countingCreateShader (GLenum type)
{
    const GLuint name = glCreateShader (type);
    liveObjects += name != 0 ? 1 : 0;
    return name;
}

void GLAPIENTRY countingDeleteShader (GLuint name)
{
    liveObjects -= name != 0 ? 1 : 0;
    glDeleteShader (name);
}

GLsync GLAPIENTRY countingFenceSync (GLenum condition, GLbitfield flags)
{
    GLsync sync = glFenceSync (condition, flags);
    // Syncs are pointers rather than integer names, so null takes the part of 0 here.
    liveObjects += sync != nullptr ? 1 : 0;
    return sync;
}

void GLAPIENTRY countingDeleteSync (GLsync sync)
{
    liveObjects -= sync != nullptr ? 1 : 0;
    glDeleteSync (sync);
}
} // namespace

void GLEntryPoints::load() noexcept
{
#define VIMOR_GL_LOAD_ENTRY_POINT(member, name) member = gl##name;
    // Each member first gets the driver's pointer, which is null where the driver lacks the
    // function. The pair step below has to come afterwards, as it tests these values and
    // overwrites them. Both ends are replaced together or not at all; counting just one would make
    // the total drift.
    VIMOR_GL_ENTRY_POINTS (VIMOR_GL_LOAD_ENTRY_POINT)
#undef VIMOR_GL_LOAD_ENTRY_POINT

    // Objects are counted where the driver has both ends.
#define VIMOR_GL_COUNT_PAIR(make, Make, remove, Remove) \
    if (make != nullptr && remove != nullptr)           \
    {                                                   \
        make = counting##Make;                          \
        remove = counting##Remove;                      \
    }
    VIMOR_GL_COUNT_PAIR (genTextures, GenTextures, deleteTextures, DeleteTextures)
    VIMOR_GL_COUNT_PAIR (genBuffers, GenBuffers, deleteBuffers, DeleteBuffers)
    VIMOR_GL_COUNT_PAIR (genFramebuffers, GenFramebuffers, deleteFramebuffers, DeleteFramebuffers)
    VIMOR_GL_COUNT_PAIR (genRenderbuffers, GenRenderbuffers, deleteRenderbuffers, DeleteRenderbuffers)
    VIMOR_GL_COUNT_PAIR (genVertexArrays, GenVertexArrays, deleteVertexArrays, DeleteVertexArrays)
    VIMOR_GL_COUNT_PAIR (genQueries, GenQueries, deleteQueries, DeleteQueries)
    VIMOR_GL_COUNT_PAIR (genSamplers, GenSamplers, deleteSamplers, DeleteSamplers)
    VIMOR_GL_COUNT_PAIR (genTransformFeedbacks, GenTransformFeedbacks, deleteTransformFeedbacks, DeleteTransformFeedbacks)
    VIMOR_GL_COUNT_PAIR (createProgram, CreateProgram, deleteProgram, DeleteProgram)
    VIMOR_GL_COUNT_PAIR (createShader, CreateShader, deleteShader, DeleteShader)
    VIMOR_GL_COUNT_PAIR (fenceSync, FenceSync, deleteSync, DeleteSync)
#undef VIMOR_GL_COUNT_PAIR
}

// The total covers all contexts of the process, and other threads may change it right after the
// read.
std::int64_t GLEntryPoints::getLiveObjectCount() noexcept
{
    return liveObjects.load();
}

bool GLEntryPoints::loadProcessEntryPoints (std::string& error)
{
    // Held through glewInit, so a second thread waits and then finds loaded set instead of
    // initialising GLEW again.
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
    // GLEW reports a missing GLX display only after it has loaded the core GL functions, so that
    // result still counts as success, for example on a context not made through GLX.
    if (result != GLEW_OK && result != GLEW_ERROR_NO_GLX_DISPLAY)
    {
        // loaded stays false on this path, so a later call tries again. error is written only
        // here.
        error = std::string ("glewInit failed: ") + reinterpret_cast<const char*> (glewGetErrorString (result));
        return false;
    }
    // glewInit leaves GL_INVALID_ENUM behind on core profiles.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
    {
    }
    // The loop above gives up after 16 reads, so a glGetError that keeps reporting an error cannot
    // hang the load.
    loaded = true;
    return true;
}

bool GLEntryPoints::areProcessEntryPointsLoaded() noexcept
{
    std::lock_guard<std::mutex> lock (loadMutex);
    // The pointer test also recognises a GLEW initialised elsewhere before loadProcessEntryPoints
    // ran; loaded itself is left unchanged.
    return loaded || (glBindBuffer != nullptr && glGenVertexArrays != nullptr);
}

} // namespace graphics
