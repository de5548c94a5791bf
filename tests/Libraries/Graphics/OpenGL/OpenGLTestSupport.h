// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// An OpenGL graphics context on the headless EGL device for the backend's GL tests, with the
// helpers they share: pixel formats, frame-buffer parameters, reading frame buffers back and
// recording what the calling thread's execution context reports.
#pragma once

#include "../Output/OutputTestSupport.h"
#include "Libraries/Framework/Buffer/BufferArray.h"
#include "Libraries/Framework/Buffer/VectorBuffer.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLSamplingParameters.h"
#include "Libraries/Graphics/OpenGL/GraphicsOpenGLLibrary.h"
#include "Libraries/Graphics/Type/FrameBufferParameters.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Platform/EGLRenderingContext.h"

#include <memory>
#include <thread>

namespace opengltest
{
/** Adds the graphics libraries, "Output" and "OpenGL" unless they are there already. */
inline void ensureOpenGLLibrary()
{
    outputtest::ensureOutputLibrary();
    auto& top = qel::getTopLevelLibrary();
    if (top.findChildLibrary ("OpenGL") == nullptr)
        top.addChildLibrary (new graphics::GraphicsOpenGLLibrary());
}

/** The engine's shader interface: thirteen attributes at 0 to 12 named "attribute0" ... (the
    first four with the default (0, 0, 0, 0), the others (1, 1, 1, 1)), the outputs "color0" to
    "color3" at 0 to 3 and the common source "Common.kglsl". */
inline graphics::ShaderInterface makeShaderInterface()
{
    graphics::ShaderInterface shaderInterface;
    for (int i = 0; i < 13; ++i)
    {
        const float value = i < 4 ? 0.0f : 1.0f;
        shaderInterface.attributes.push_back ({ "attribute" + juce::String (i), i, { value, value, value, value } });
    }
    for (int i = 0; i < 4; ++i)
        shaderInterface.fragmentOutputs.push_back ({ "color" + juce::String (i), i, {} });
    shaderInterface.text = "Common.kglsl";
    return shaderInterface;
}

/** 8-bit rgba, rows top down, not premultiplied. */
inline graphics::PixelFormat rgba8()
{
    return graphics::PixelFormat (graphics::PixelColorSpace::rgba, 0, graphics::PixelSubSampling::none, qel::BufferComponentType::uint8, graphics::PixelCompression::none);
}

/** Frame-buffer parameters with one colour target (8-bit rgba) of the type and, when asked, a
    24-bit depth render buffer. */
inline std::unique_ptr<graphics::FrameBufferParameters> makeParameters (int width, int height, graphics::RenderTargetType::Value colorType, bool depth,
                                                                        int multiSampling = 1)
{
    auto parameters = std::make_unique<graphics::FrameBufferParameters> (width, height, multiSampling, false);
    parameters->addColorRenderTarget (colorType, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::clamped8Bits, false, false, graphics::CubeFace::positiveX);
    if (depth)
        parameters->addDepthRenderTarget (graphics::RenderTargetType::buffer, graphics::DepthPixelType::clamped24Bits, false, graphics::CubeFace::positiveX);
    return parameters;
}

/** The lines, as a string array. */
inline juce::StringArray lines (std::initializer_list<juce::String> items)
{
    juce::StringArray array;
    for (auto& item : items)
        array.add (item);
    return array;
}

/** Records, while it exists, what the calling thread's execution context reports:
    "[Section", "]", "Error: text", "Warning: text", "Information: text". */
struct ReportRecorder
{
    ReportRecorder() { qel::getExecutionContext()->addView (view); } // the context owns the view
    ~ReportRecorder() { qel::getExecutionContext()->removeView (view); }

    juce::StringArray lines;
    outputtest::RecordingView* view = new outputtest::RecordingView (lines);
};

/** Runs work on a thread of its own with a pooled native context current, the way worker threads
    draw; false when no pooled context could be made current. */
template <class Work>
bool runOnPooledContext (graphics::NativeGraphicsContextManager& manager, Work&& work)
{
    bool ran = false;
    std::thread worker ([&] {
        graphics::ScopedNativeGraphicsContext scope (manager, manager.takeOffscreenContext());
        if (! scope.isMadeCurrent() || manager.getCurrentContext() == nullptr)
            return;
        work (*manager.getCurrentContext()->getFunctionTable());
        ran = true;
    });
    worker.join();
    return ran;
}

/**
    A graphics context initialised on an offscreen native context of the headless EGL device
    (with a pool of two contexts for worker threads), current on the test's thread.
*/
class OpenGLContextTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ensureOpenGLLibrary(); }

    void SetUp() override
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
        device = std::make_unique<graphics::EGLGraphicsDevice> (poolSize);
        manager = device->getNativeContextManager();
        mainContext = manager->createOffscreenContext();
        ASSERT_NE (mainContext, nullptr);
        scope = std::make_unique<graphics::ScopedNativeGraphicsContext> (*manager, mainContext);
        ASSERT_TRUE (scope->isMadeCurrent());
        graphics::GLGraphicsContext::managedFrameBufferLogFrame = 0;
        graphics::GLGraphicsContext::referenceFrameBufferLogFrame = 0;
        graphics::GLGraphicsContext::videoMemoryPanicLogFrame = 0;
        context = graphics::GLGraphicsContext::create (*device, initialisation, "", configuration, makeShaderInterface());
        ASSERT_NE (context, nullptr) << initialisation.lines.joinIntoString ("\n");
        functions = &context->getFunctions();
    }

    void TearDown() override
    {
        context.reset();
        scope.reset();
        if (mainContext != nullptr)
            manager->destroyOffscreenContext (mainContext);
        device.reset();
    }

    /** The pixel at (x, y) of the draw frame buffer now bound, as bytes. */
    std::array<std::uint8_t, 4> readPixel (int x, int y)
    {
        std::array<std::uint8_t, 4> pixel {};
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }

    /** Draws one clip-space triangle through "attribute0" that covers the whole bound target. */
    bool drawCoveringTriangle()
    {
        qel::BufferArray array;
        array.addBuffer (qel::BufferLayout (3, qel::BufferComponentType::float32, 0, 0), false);
        array.get (0)->layout.setName ("attribute0");
        auto* positions = new qel::Float32Buffer();
        positions->resize (9, false);
        auto* data = static_cast<float*> (positions->lockForWriting());
        const float corners[9] = { -1, -1, 0, 3, -1, 0, -1, 3, 0 };
        std::copy (corners, corners + 9, data);
        positions->unlockForWriting (data);
        array.setSharedBuffer (positions);
        return context->drawArrays (array, graphics::PrimitiveType::triangles, 0, 3);
    }

    qel::PositiveInteger poolSize { 2 };
    graphics::GraphicsContextConfiguration configuration;
    outputtest::RecordingContext initialisation;
    std::unique_ptr<graphics::EGLGraphicsDevice> device;
    graphics::NativeGraphicsContextManager* manager = nullptr;
    graphics::NativeGraphicsContext* mainContext = nullptr;
    std::unique_ptr<graphics::ScopedNativeGraphicsContext> scope;
    std::unique_ptr<graphics::GLGraphicsContext> context;
    graphics::GLFunctions* functions = nullptr;
};

} // namespace opengltest
