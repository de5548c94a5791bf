// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The OpenGL entry points the backend calls, one table per native context.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <string>
#include <type_traits>

// X (member, Name): the table's member and the OpenGL function glName it holds.
#define VIMOR_GL_ENTRY_POINTS(X)                                                 \
    X (activeTexture, ActiveTexture)                                             \
    X (attachShader, AttachShader)                                               \
    X (beginQuery, BeginQuery)                                                   \
    X (beginTransformFeedback, BeginTransformFeedback)                           \
    X (bindAttribLocation, BindAttribLocation)                                   \
    X (bindBuffer, BindBuffer)                                                   \
    X (bindBufferBase, BindBufferBase)                                           \
    X (bindBufferRange, BindBufferRange)                                         \
    X (bindFragDataLocation, BindFragDataLocation)                               \
    X (bindFragDataLocationIndexed, BindFragDataLocationIndexed)                 \
    X (bindFramebuffer, BindFramebuffer)                                         \
    X (bindRenderbuffer, BindRenderbuffer)                                       \
    X (bindSampler, BindSampler)                                                 \
    X (bindTexture, BindTexture)                                                 \
    X (bindTransformFeedback, BindTransformFeedback)                             \
    X (bindVertexArray, BindVertexArray)                                         \
    X (blendColor, BlendColor)                                                   \
    X (blendEquation, BlendEquation)                                             \
    X (blendEquationSeparate, BlendEquationSeparate)                             \
    X (blendFuncSeparate, BlendFuncSeparate)                                     \
    X (blitFramebuffer, BlitFramebuffer)                                         \
    X (bufferData, BufferData)                                                   \
    X (bufferSubData, BufferSubData)                                             \
    X (clear, Clear)                                                             \
    X (clearColor, ClearColor)                                                   \
    X (clearDepth, ClearDepth)                                                   \
    X (clientWaitSync, ClientWaitSync)                                           \
    X (colorMask, ColorMask)                                                     \
    X (compileShader, CompileShader)                                             \
    X (compressedTexImage2D, CompressedTexImage2D)                               \
    X (compressedTexImage3D, CompressedTexImage3D)                               \
    X (compressedTexSubImage2D, CompressedTexSubImage2D)                         \
    X (copyBufferSubData, CopyBufferSubData)                                     \
    X (copyTexImage2D, CopyTexImage2D)                                           \
    X (createProgram, CreateProgram)                                             \
    X (createShader, CreateShader)                                               \
    X (cullFace, CullFace)                                                       \
    X (debugMessageCallbackARB, DebugMessageCallbackARB)                         \
    X (debugMessageControl, DebugMessageControl)                                 \
    X (deleteBuffers, DeleteBuffers)                                             \
    X (deleteFramebuffers, DeleteFramebuffers)                                   \
    X (deleteProgram, DeleteProgram)                                             \
    X (deleteQueries, DeleteQueries)                                             \
    X (deleteRenderbuffers, DeleteRenderbuffers)                                 \
    X (deleteSamplers, DeleteSamplers)                                           \
    X (deleteShader, DeleteShader)                                               \
    X (deleteSync, DeleteSync)                                                   \
    X (deleteTextures, DeleteTextures)                                           \
    X (deleteTransformFeedbacks, DeleteTransformFeedbacks)                       \
    X (deleteVertexArrays, DeleteVertexArrays)                                   \
    X (depthFunc, DepthFunc)                                                     \
    X (depthMask, DepthMask)                                                     \
    X (detachShader, DetachShader)                                               \
    X (disable, Disable)                                                         \
    X (disableVertexAttribArray, DisableVertexAttribArray)                       \
    X (drawArrays, DrawArrays)                                                   \
    X (drawArraysInstanced, DrawArraysInstanced)                                 \
    X (drawBuffer, DrawBuffer)                                                   \
    X (drawBuffers, DrawBuffers)                                                 \
    X (drawElements, DrawElements)                                               \
    X (drawElementsBaseVertex, DrawElementsBaseVertex)                           \
    X (drawElementsInstanced, DrawElementsInstanced)                             \
    X (drawElementsInstancedBaseVertex, DrawElementsInstancedBaseVertex)         \
    X (drawTransformFeedback, DrawTransformFeedback)                             \
    X (drawTransformFeedbackInstanced, DrawTransformFeedbackInstanced)           \
    X (enable, Enable)                                                           \
    X (enableVertexAttribArray, EnableVertexAttribArray)                         \
    X (endQuery, EndQuery)                                                       \
    X (endTransformFeedback, EndTransformFeedback)                               \
    X (fenceSync, FenceSync)                                                     \
    X (finish, Finish)                                                           \
    X (flush, Flush)                                                             \
    X (framebufferRenderbuffer, FramebufferRenderbuffer)                         \
    X (framebufferTexture2D, FramebufferTexture2D)                               \
    X (framebufferTexture3D, FramebufferTexture3D)                               \
    X (frontFace, FrontFace)                                                     \
    X (genBuffers, GenBuffers)                                                   \
    X (genFramebuffers, GenFramebuffers)                                         \
    X (genQueries, GenQueries)                                                   \
    X (genRenderbuffers, GenRenderbuffers)                                       \
    X (genSamplers, GenSamplers)                                                 \
    X (genTextures, GenTextures)                                                 \
    X (genTransformFeedbacks, GenTransformFeedbacks)                             \
    X (genVertexArrays, GenVertexArrays)                                         \
    X (generateMipmap, GenerateMipmap)                                           \
    X (getActiveAttrib, GetActiveAttrib)                                         \
    X (getActiveUniform, GetActiveUniform)                                       \
    X (getAttribLocation, GetAttribLocation)                                     \
    X (getBooleanv, GetBooleanv)                                                 \
    X (getBufferParameteriv, GetBufferParameteriv)                               \
    X (getCompressedTexImage, GetCompressedTexImage)                             \
    X (getError, GetError)                                                       \
    X (getFloatv, GetFloatv)                                                     \
    X (getFragDataLocation, GetFragDataLocation)                                 \
    X (getFramebufferAttachmentParameteriv, GetFramebufferAttachmentParameteriv) \
    X (getInteger64v, GetInteger64v)                                             \
    X (getIntegeri_v, GetIntegeri_v)                                             \
    X (getIntegerv, GetIntegerv)                                                 \
    X (getProgramBinary, GetProgramBinary)                                       \
    X (getProgramInfoLog, GetProgramInfoLog)                                     \
    X (getProgramiv, GetProgramiv)                                               \
    X (getQueryObjectiv, GetQueryObjectiv)                                       \
    X (getQueryObjectui64v, GetQueryObjectui64v)                                 \
    X (getQueryObjectuiv, GetQueryObjectuiv)                                     \
    X (getRenderbufferParameteriv, GetRenderbufferParameteriv)                   \
    X (getShaderInfoLog, GetShaderInfoLog)                                       \
    X (getShaderiv, GetShaderiv)                                                 \
    X (getString, GetString)                                                     \
    X (getStringi, GetStringi)                                                   \
    X (getSynciv, GetSynciv)                                                     \
    X (getTexImage, GetTexImage)                                                 \
    X (getTexLevelParameteriv, GetTexLevelParameteriv)                           \
    X (getTransformFeedbackVarying, GetTransformFeedbackVarying)                 \
    X (getUniformLocation, GetUniformLocation)                                   \
    X (getUniformfv, GetUniformfv)                                               \
    X (getVertexAttribfv, GetVertexAttribfv)                                     \
    X (hint, Hint)                                                               \
    X (isBuffer, IsBuffer)                                                       \
    X (isEnabled, IsEnabled)                                                     \
    X (isFramebuffer, IsFramebuffer)                                             \
    X (isSync, IsSync)                                                           \
    X (isTransformFeedback, IsTransformFeedback)                                 \
    X (linkProgram, LinkProgram)                                                 \
    X (mapBuffer, MapBuffer)                                                     \
    X (mapBufferRange, MapBufferRange)                                           \
    X (mapNamedBuffer, MapNamedBuffer)                                           \
    X (mapNamedBufferRange, MapNamedBufferRange)                                 \
    X (namedBufferData, NamedBufferData)                                         \
    X (pauseTransformFeedback, PauseTransformFeedback)                           \
    X (pixelStorei, PixelStorei)                                                 \
    X (pointSize, PointSize)                                                     \
    X (primitiveRestartIndex, PrimitiveRestartIndex)                             \
    X (programBinary, ProgramBinary)                                             \
    X (programParameteri, ProgramParameteri)                                     \
    X (queryCounter, QueryCounter)                                               \
    X (readBuffer, ReadBuffer)                                                   \
    X (readPixels, ReadPixels)                                                   \
    X (renderbufferStorage, RenderbufferStorage)                                 \
    X (renderbufferStorageMultisample, RenderbufferStorageMultisample)           \
    X (resumeTransformFeedback, ResumeTransformFeedback)                         \
    X (samplerParameteri, SamplerParameteri)                                     \
    X (scissor, Scissor)                                                         \
    X (shaderSource, ShaderSource)                                               \
    X (texBuffer, TexBuffer)                                                     \
    X (texImage1D, TexImage1D)                                                   \
    X (texImage2D, TexImage2D)                                                   \
    X (texImage3D, TexImage3D)                                                   \
    X (texParameterIiv, TexParameterIiv)                                         \
    X (texParameteri, TexParameteri)                                             \
    X (texSubImage1D, TexSubImage1D)                                             \
    X (texSubImage2D, TexSubImage2D)                                             \
    X (texSubImage3D, TexSubImage3D)                                             \
    X (transformFeedbackVaryings, TransformFeedbackVaryings)                     \
    X (uniform1f, Uniform1f)                                                     \
    X (uniform1i, Uniform1i)                                                     \
    X (uniform2f, Uniform2f)                                                     \
    X (uniform2i, Uniform2i)                                                     \
    X (uniform3f, Uniform3f)                                                     \
    X (uniform3i, Uniform3i)                                                     \
    X (uniform4f, Uniform4f)                                                     \
    X (uniform4i, Uniform4i)                                                     \
    X (uniformMatrix3fv, UniformMatrix3fv)                                       \
    X (uniformMatrix4fv, UniformMatrix4fv)                                       \
    X (unmapBuffer, UnmapBuffer)                                                 \
    X (unmapNamedBuffer, UnmapNamedBuffer)                                       \
    X (useProgram, UseProgram)                                                   \
    X (validateProgram, ValidateProgram)                                         \
    X (vertexAttrib4f, VertexAttrib4f)                                           \
    X (vertexAttribIPointer, VertexAttribIPointer)                               \
    X (vertexAttribPointer, VertexAttribPointer)                                 \
    X (viewport, Viewport)                                                       \
    X (waitSync, WaitSync)

namespace graphics
{
/**
    The OpenGL entry points of one native context: every OpenGL call of the backend goes through
    a table like this one, held by the context's GLFunctions.

    OpenGL 1.1 functions come from the system library, later ones from GLEW. GLEW is loaded once
    per process: its entry points dispatch to whichever context is current on the calling thread,
    so every table holds the same addresses; per-context answers (version, extensions, limits) are
    GLFunctions' business. A test may replace an entry with a function of its own (to count calls,
    say) on one context's table.

    @code
    if (! graphics::GLEntryPoints::loadProcessEntryPoints (error))   // with a context current
        return fail (error);
    functions.gl.load();
    functions.gl.clear (GL_COLOR_BUFFER_BIT);
    @endcode
*/
struct GLEntryPoints
{
// The list is expanded with this macro into one pointer member per OpenGL function. The paste
// forms the full name first, and the result is then expanded again, so a name GLEW defines as a
// macro turns into its function pointer variable. An OpenGL 1.1 name such as glClear is a real
// function, whose type decltype yields as a function type; decay_t turns that into a pointer and
// strips a reference, so both kinds give a member that can be assigned and called alike.
#define VIMOR_GL_DECLARE_ENTRY_POINT(member, name) std::decay_t<decltype (gl##name)> member = nullptr;
    // X (clear, Clear) becomes a member clear of type pointer to glClear's signature, starting as
    // null. A function added to the list therefore gets its member here without further edits,
    // with the argument types checked by the compiler at each call. Until load() has run every
    // member is null, and afterwards those the driver lacks still are. Calling through a null
    // member is undefined behaviour, so code that can do without a function compares its member
    // with nullptr first, as GLFunctions does with getStringi before it lists the extensions.
    VIMOR_GL_ENTRY_POINTS (VIMOR_GL_DECLARE_ENTRY_POINT)
#undef VIMOR_GL_DECLARE_ENTRY_POINT

    /** Copies the process's entry points into the table (null where the driver has none).
        loadProcessEntryPoints must have succeeded before. */
    void load() noexcept;

    /** Loads the process's entry points through GLEW, once; needs an OpenGL context current on
        the calling thread the first time. GLEW's complaint that there is no GLX display (with a
        headless EGL context) counts as success. False, with GLEW's message in error, otherwise.
        Any thread. */
    static bool loadProcessEntryPoints (std::string& error);
    /** Whether loadProcessEntryPoints has succeeded (or someone else initialised GLEW). */
    static bool areProcessEntryPointsLoaded() noexcept;

    /** OpenGL objects (textures, buffers, frame and render buffers, vertex arrays, queries,
        samplers, transform feedbacks, programs, shaders, syncs) made through loaded tables and
        not yet deleted through them, over every context of the process. Any thread. */
    static std::int64_t getLiveObjectCount() noexcept;
};

} // namespace graphics
