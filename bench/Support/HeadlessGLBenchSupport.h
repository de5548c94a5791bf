// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// What the GL benchmarks of the SDK share: a current headless EGL context with the rendering
// service's shader interface, optionally the standard resources, and the unit quad for raw loops.
#pragma once

#include "GLBenchChecks.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Buffer/FrameBuffer.h"
#include "Libraries/Graphics/Buffer/OwnedColor2dBuffer.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/PixelFormat.h"
#include "Libraries/VimorSDK/Engine/RenderingService.h"
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"
#include "Libraries/VimorSDK/Graphics/Renderer/FrameBufferRenderer.h"
#include "Platform/EGLRenderingContext.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace headlessGLBench
{
/** Prints errors and warnings. */
struct PrintingView : qel::ExecutionContextView
{
    void error (const juce::String& text) override { std::fprintf (stderr, "Error: %s\n", text.toRawUTF8()); }
    void warning (const juce::String& text) override { std::fprintf (stderr, "Warning: %s\n", text.toRawUTF8()); }
};

/** A current offscreen context on the headless EGL display; the class system (with the graphics
    components) must be loaded before create. Destroyed in reverse order of creation. */
struct HeadlessContext
{
    /** Makes the context current, with the standard resources when asked; false (with a message)
        without an EGL display or a context. */
    bool create (bool withStandardResources)
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
        {
            std::fprintf (stderr, "No headless EGL display: %s\n", error.c_str());
            return false;
        }
        executionContext.addView (new PrintingView());
        if (auto* current = qel::getExecutionContext())
            current->addView (new PrintingView());
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        nativeContext = manager->createOffscreenContext();
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, nativeContext);
        context = graphics::GLGraphicsContext::create (*device, executionContext, "", configuration, vimor::RenderingService::makeShaderInterface());
        if (context == nullptr)
            return false;
        functions = &context->getFunctions();
        context->resetRenderState();
        if (withStandardResources)
        {
            resources = std::make_unique<vimor::GraphicsStandardResources>();
            vimor::GraphicsStandardResources::setInstance (resources.get());
            resources->initialize (*context);
        }
        return true;
    }

    ~HeadlessContext()
    {
        if (resources != nullptr)
        {
            resources->releaseGpuResources (*context);
            vimor::GraphicsStandardResources::setInstance (nullptr);
            resources.reset();
        }
        context.reset();
        scope.reset();
        if (nativeContext != nullptr)
            manager->destroyOffscreenContext (nativeContext);
        device.reset();
    }

    qel::PositiveInteger poolSize { 1 };
    graphics::GraphicsContextConfiguration configuration;
    qel::ExecutionContext executionContext;
    std::unique_ptr<graphics::EGLGraphicsDevice> device;
    graphics::NativeGraphicsContextManager* manager = nullptr;
    graphics::NativeGraphicsContext* nativeContext = nullptr;
    std::unique_ptr<graphics::ScopedNativeGraphicsContext> scope;
    std::unique_ptr<graphics::GLGraphicsContext> context;
    graphics::GLFunctions* functions = nullptr;
    std::unique_ptr<vimor::GraphicsStandardResources> resources;
};

/** The RGBA8 pixels of a frame buffer, rows from the bottom; the raw calls go around the state
    cache, which is invalidated. */
/** A straight-alpha RGBA8 test picture: red and green ramps, blue bands, alpha falling to the right
    unless opaque. */
inline std::unique_ptr<graphics::OwnedColor2dBuffer> makeRampPicture (int width, int height, bool opaque)
{
    using namespace graphics;
    const PixelFormat format (PixelColorSpace::rgba, 0, PixelSubSampling::none, qel::BufferComponentType::uint8, PixelCompression::none);
    auto image = std::make_unique<OwnedColor2dBuffer> (format, width, height);
    auto* bytes = static_cast<std::uint8_t*> (image->lockForWriting());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            auto* p = bytes + (size_t) y * (size_t) image->getLineStride() + (size_t) x * 4;
            p[0] = (std::uint8_t) (x * 255 / (width - 1));
            p[1] = (std::uint8_t) (y * 255 / (height - 1));
            p[2] = (std::uint8_t) ((x / 64 + y / 64) % 2 == 0 ? 200 : 40);
            p[3] = (std::uint8_t) (opaque ? 255 : 255 - x * 128 / (width - 1));
        }
    image->unlockForWriting (bytes);
    return image;
}

inline std::vector<std::uint8_t> readPixels (graphics::GLFunctions& functions, GLuint frameBuffer, int width, int height)
{
    auto& gl = functions.gl;
    std::vector<std::uint8_t> pixels ((size_t) width * (size_t) height * 4);
    gl.bindFramebuffer (GL_READ_FRAMEBUFFER, frameBuffer);
    gl.readPixels (0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl.bindFramebuffer (GL_READ_FRAMEBUFFER, 0);
    functions.invalidate();
    return pixels;
}

/** Binds a hand-written pass's frame buffer over width × height, with blending, depth and scissor
    tests off, and clears it to transparent black. */
inline void beginHandPass (graphics::GLFunctions& functions, GLuint frameBuffer, int width, int height)
{
    auto& gl = functions.gl;
    gl.bindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    gl.viewport (0, 0, width, height);
    gl.disable (GL_BLEND);
    gl.disable (GL_DEPTH_TEST);
    gl.disable (GL_SCISSOR_TEST);
    gl.clearColor (0, 0, 0, 0);
    gl.clear (GL_COLOR_BUFFER_BIT);
}

/** The RGBA8 pixels the engine's target drew, rows from the bottom; empty (with a message naming
    what) when it has no frame buffer. */
inline std::vector<std::uint8_t> readTargetPixels (graphics::GLFunctions& functions, vimor::FrameBufferRenderer& target, int width, int height,
                                                   const char* what)
{
    auto* frameBuffer = target.getFrameBuffer();
    if (frameBuffer == nullptr || ! frameBuffer->bind())
    {
        std::fprintf (stderr, "%s drew into no frame buffer\n", what);
        return {};
    }
    GLint bound = 0;
    functions.gl.getIntegerv (GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    frameBuffer->unbind();
    return readPixels (functions, (GLuint) bound, width, height);
}

/** Whether the engine's and the hand-written picture agree within 2/255 on every component and
    the picture is not one colour (its red levels span more than 64); prints what it found. */
inline bool picturesAgree (const char* what, const std::vector<std::uint8_t>& engine, const std::vector<std::uint8_t>& hand, int width, int height)
{
    int differing = 0, largest = 0, firstX = -1, firstY = -1;
    std::uint8_t darkest = 255, brightest = 0;
    for (size_t i = 0; i + 3 < engine.size() && i + 3 < hand.size(); i += 4)
    {
        darkest = std::min (darkest, engine[i]);
        brightest = std::max (brightest, engine[i]);
        int difference = 0;
        for (size_t k = 0; k < 4; ++k)
            difference = std::max (difference, std::abs ((int) engine[i + k] - (int) hand[i + k]));
        largest = std::max (largest, difference);
        if (difference > 2 && differing++ == 0)
        {
            firstX = (int) (i / 4) % width;
            firstY = (int) (i / 4) / width;
        }
    }
    std::fprintf (stderr, "%s at %d × %d: red levels %d-%d; %d pixels differ by more than 2 (largest difference %d)\n", what, width, height, (int) darkest,
                  (int) brightest, differing, largest);
    if (differing > 0)
    {
        const auto at = ((size_t) firstY * (size_t) width + (size_t) firstX) * 4;
        std::fprintf (stderr, "First at (%d, %d) from the bottom: engine %d %d %d %d, hand %d %d %d %d\n", firstX, firstY, engine[at], engine[at + 1],
                      engine[at + 2], engine[at + 3], hand[at], hand[at + 1], hand[at + 2], hand[at + 3]);
    }
    return engine.size() == hand.size() && differing == 0 && brightest - darkest > 64;
}

/** Unbinds the sampler objects the engine left on the first `units` texture units, so that a hand
    loop samples with its own textures' wrap and filter settings (a bound sampler object overrides
    them). */
inline void unbindSamplers (graphics::GLFunctions& functions, GLuint units)
{
    for (GLuint unit = 0; unit < units; ++unit)
        functions.gl.bindSampler (unit, 0);
}

/** A vertex array over the unit quad (a strip of 4 vertices, positions and texture coordinates)
    at the rendering service's attribute locations; deleted by the caller. */
inline void makeUnitQuadVertexArray (graphics::GLFunctions& functions, GLuint& vertexArray, GLuint& buffer)
{
    auto& gl = functions.gl;
    const auto interface = vimor::RenderingService::makeShaderInterface();
    const auto locationOf = [&] (const char* attribute) {
        for (const auto& a : interface.attributes)
            if (a.name == attribute)
                return (GLuint) a.location;
        return 0u;
    };
    const float corners[4][5] = { { 0, 0, 0, 0, 0 }, { 1, 0, 0, 1, 0 }, { 0, 1, 0, 0, 1 }, { 1, 1, 0, 1, 1 } };
    gl.genVertexArrays (1, &vertexArray);
    gl.genBuffers (1, &buffer);
    gl.bindVertexArray (vertexArray);
    gl.bindBuffer (GL_ARRAY_BUFFER, buffer);
    gl.bufferData (GL_ARRAY_BUFFER, sizeof (corners), corners, GL_STATIC_DRAW);
    gl.enableVertexAttribArray (locationOf ("position"));
    gl.vertexAttribPointer (locationOf ("position"), 3, GL_FLOAT, GL_FALSE, 5 * sizeof (float), nullptr);
    gl.enableVertexAttribArray (locationOf ("texCoord"));
    gl.vertexAttribPointer (locationOf ("texCoord"), 2, GL_FLOAT, GL_FALSE, 5 * sizeof (float), reinterpret_cast<const void*> (3 * sizeof (float)));
    gl.bindVertexArray (0);
    functions.invalidate();
}

/** An RGBA8 colour texture of width × height (nearest filtering) attached to a new frame buffer;
    false when the frame buffer is incomplete. */
inline bool makeColorTarget (graphics::GLFunctions& functions, int width, int height, GLuint& texture, GLuint& frameBuffer)
{
    auto& gl = functions.gl;
    gl.genTextures (1, &texture);
    gl.bindTexture (GL_TEXTURE_2D, texture);
    gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.texParameteri (GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.genFramebuffers (1, &frameBuffer);
    gl.bindFramebuffer (GL_FRAMEBUFFER, frameBuffer);
    gl.framebufferTexture2D (GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = glCheckFramebufferStatus (GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.bindFramebuffer (GL_FRAMEBUFFER, 0);
    return complete;
}

/** Makes the headless context, then the scene's engine side, its hand side and their comparison
    with GL errors watched; false (and "Set-up failed" when the context was made) if any failed. */
template <class Scene>
bool setUpPairedScene (Scene& scene)
{
    if (! scene.gpu.create (true))
        return false;
    scene.functions = scene.gpu.functions;
    GLErrorWatch errors (*scene.functions);
    bool ready = scene.makeEngineSide() && scene.makeHandSide() && scene.compare();
    ready = errors.check ("Set-up") && ready;
    if (! ready)
        std::fprintf (stderr, "Set-up failed\n");
    return ready;
}

/** Deletes the hand-written pass's program, quad and colour target. */
inline void releaseHandObjects (graphics::GLFunctions& functions, GLuint program, GLuint vertexArray, GLuint buffer, GLuint frameBuffer, GLuint texture)
{
    auto& gl = functions.gl;
    gl.deleteProgram (program);
    gl.deleteVertexArrays (1, &vertexArray);
    gl.deleteBuffers (1, &buffer);
    gl.deleteFramebuffers (1, &frameBuffer);
    gl.deleteTextures (1, &texture);
}

/** A program of a hand-written vertex and fragment shader, with "position" bound at the rendering
    service's location; 0 (the compile log printed) when a shader does not compile or the program
    does not link. */
inline GLuint makeHandProgram (graphics::GLFunctions& functions, const char* vertex, const std::string& fragment)
{
    auto& gl = functions.gl;
    const auto program = gl.createProgram();
    bool compiled = true;
    for (const auto& [type, source] : { std::pair { GL_VERTEX_SHADER, std::string (vertex) }, std::pair { GL_FRAGMENT_SHADER, fragment } })
    {
        const auto shader = gl.createShader ((GLenum) type);
        const char* text = source.c_str();
        gl.shaderSource (shader, 1, &text, nullptr);
        gl.compileShader (shader);
        GLint status = 0;
        gl.getShaderiv (shader, GL_COMPILE_STATUS, &status);
        if (status == 0)
        {
            char log[2048] = {};
            gl.getShaderInfoLog (shader, sizeof (log), nullptr, log);
            std::fprintf (stderr, "A hand-written shader does not compile: %s\n", log);
            compiled = false;
        }
        gl.attachShader (program, shader);
        gl.deleteShader (shader);
    }
    for (const auto& a : vimor::RenderingService::makeShaderInterface().attributes)
        if (a.name == "position")
            gl.bindAttribLocation (program, (GLuint) a.location, "position");
    gl.linkProgram (program);
    GLint linked = 0;
    gl.getProgramiv (program, GL_LINK_STATUS, &linked);
    if (! compiled || linked == 0)
    {
        std::fprintf (stderr, "A hand-written program does not link\n");
        gl.deleteProgram (program);
        return 0;
    }
    return program;
}

/** A program of a hand-written vertex shader whose varyings are captured interleaved by transform
    feedback; 0 (the link log printed) when it does not link. */
inline GLuint makeCaptureProgram (graphics::GLFunctions& functions, const char* vertex, std::initializer_list<const char*> varyings)
{
    auto& gl = functions.gl;
    const auto program = gl.createProgram();
    const auto shader = gl.createShader (GL_VERTEX_SHADER);
    gl.shaderSource (shader, 1, &vertex, nullptr);
    gl.compileShader (shader);
    gl.attachShader (program, shader);
    const std::vector<const char*> names (varyings);
    gl.transformFeedbackVaryings (program, (GLsizei) names.size(), names.data(), GL_INTERLEAVED_ATTRIBS);
    gl.linkProgram (program);
    gl.deleteShader (shader);
    GLint linked = 0;
    gl.getProgramiv (program, GL_LINK_STATUS, &linked);
    if (linked == 0)
    {
        char log[4096] = {};
        gl.getProgramInfoLog (program, sizeof (log), nullptr, log);
        std::fprintf (stderr, "The hand shader does not link: %s\n", log);
        gl.deleteProgram (program);
        return 0;
    }
    return program;
}

/** Lays captured out as one float buffer per named member, interleaved, over a transform-feedback
    buffer of count records that the array holds the reference of; null (the reason printed) when the
    buffer cannot be made. */
inline qel::Buffer* makeCaptureBuffer (graphics::GraphicsContext& context, qel::BufferArray& captured, std::uint64_t count,
                                       std::initializer_list<std::pair<const char*, int>> members)
{
    for (const auto& [name, components] : members)
    {
        captured.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), false);
        captured.get (captured.size() - 1)->layout.setName (name);
    }
    auto* buffer = context
                       .createBufferAdapterWithLayout ("Captured", captured.computeStride() * count, nullptr, graphics::BufferType::transformFeedback,
                                                       graphics::BufferUsage::dynamicCopy, qel::BufferLayout (1, qel::BufferComponentType::float32, 0, 0))
                       .release();
    if (buffer == nullptr)
    {
        std::fprintf (stderr, "The capture buffer cannot be made\n");
        return nullptr;
    }
    captured.setSharedBuffer (buffer);
    return buffer;
}

/** The first count floats of a transform-feedback buffer, read through a mapped range (zeros when
    it cannot be mapped); the state cache learns that the raw calls went around it. */
inline std::vector<float> readCapturedFloats (graphics::GLFunctions& functions, GLuint buffer, std::size_t count)
{
    auto& gl = functions.gl;
    std::vector<float> values (count);
    gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, buffer);
    const auto bytes = (GLsizeiptr) (values.size() * sizeof (float));
    if (const auto* mapped = static_cast<const float*> (gl.mapBufferRange (GL_TRANSFORM_FEEDBACK_BUFFER, 0, bytes, GL_MAP_READ_BIT)))
    {
        std::copy (mapped, mapped + values.size(), values.begin());
        gl.unmapBuffer (GL_TRANSFORM_FEEDBACK_BUFFER);
    }
    gl.bindBuffer (GL_TRANSFORM_FEEDBACK_BUFFER, 0);
    functions.invalidate();
    return values;
}

/** The locations of a linked program's "window" matrix and of its first colour vector (a vec4 whose
    name contains "colo"), -1 for those it lacks; the renderer's generated programs prefix their names. */
struct RawUniforms
{
    GLint window = -1, colour = -1;
};

inline RawUniforms findRawUniforms (graphics::GLFunctions& functions, GLuint program)
{
    auto& gl = functions.gl;
    RawUniforms found;
    GLint uniforms = 0;
    gl.getProgramiv (program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.getActiveUniform (program, (GLuint) i, sizeof (name), &length, &size, &type, name);
        const juce::String text (name);
        if (type == GL_FLOAT_MAT4 && (text == "window" || text.endsWith (".window") || text.endsWith ("_window")))
            found.window = gl.getUniformLocation (program, name);
        if (type == GL_FLOAT_VEC4 && text.containsIgnoreCase ("colo"))
            found.colour = gl.getUniformLocation (program, name);
    }
    return found;
}

} // namespace headlessGLBench
