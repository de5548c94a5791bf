// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Output/OutputTestSupport.h"

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Linux/EGLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Libraries/Graphics/Native/ScopedNativeGraphicsContext.h"
#include "Libraries/Graphics/Type/GraphicsDeviceParameters.h"
#include "Platform/EGLRenderingContext.h"

#include <thread>

namespace eGLGraphicsDeviceGLTest
{
using namespace graphics;

class EGLGraphicsDeviceGLTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { outputtest::ensureOutputLibrary(); }

    void SetUp() override
    {
        std::string error;
        if (platform::EGLHeadlessDisplay::get (error) == nullptr)
            GTEST_SKIP() << error;
    }
};

TEST_F (EGLGraphicsDeviceGLTest, PoolOfThreeIsTakenFromEntryOne)
{
    qel::PositiveInteger poolSize (3);
    EGLGraphicsDevice device (poolSize);
    auto& manager = device.getEGLManager();
    EXPECT_TRUE (manager.hasRootContext());
    ASSERT_EQ (manager.getPoolSize(), 3);
    EXPECT_EQ (manager.takeOffscreenContext(), manager.getPooledContext (1));
    EXPECT_EQ (manager.takeOffscreenContext(), manager.getPooledContext (2));
    EXPECT_EQ (manager.takeOffscreenContext(), manager.getPooledContext (0));
    EXPECT_EQ (device.createWindow(), nullptr);
    EXPECT_EQ (device.getMainWindow(), nullptr);
    // Pooled contexts are made with attributes and have no swap interval.
    auto& functions = *manager.getPooledContext (0)->getFunctionTable();
    EXPECT_TRUE (functions.hasContextAttributes());
    EXPECT_FALSE (functions.hasSwapControl());
    EXPECT_EQ (functions.getSwapInterval(), 1);
    EXPECT_FALSE (manager.getPooledContext (0)->setSwapInterval (VerticalSynchronizationInterval::none));
}

TEST_F (EGLGraphicsDeviceGLTest, WithoutPoolNothingIsTakenButTheRootIsMade)
{
    qel::PositiveInteger poolSize (0);
    EGLGraphicsDevice device (poolSize);
    auto& manager = device.getEGLManager();
    EXPECT_TRUE (manager.hasRootContext());
    EXPECT_FALSE (manager.hasOffscreenContexts());
    EXPECT_EQ (manager.takeOffscreenContext(), nullptr);
}

TEST_F (EGLGraphicsDeviceGLTest, TextureFilledOnAWorkerThreadIsSeenByAnotherContext)
{
    qel::PositiveInteger poolSize (2);
    EGLGraphicsDevice device (poolSize);
    auto* manager = device.getNativeContextManager();
    GLuint texture = 0;
    std::thread worker ([&] {
        auto* pooled = manager->takeOffscreenContext();
        ASSERT_NE (pooled, nullptr);
        ASSERT_TRUE (pooled->makeCurrent());
        manager->setCurrentContext (pooled);
        auto& functions = *manager->getCurrentContext()->getFunctionTable();
        const std::uint8_t green[4] = { 0, 255, 0, 255 };
        functions.gl.genTextures (1, &texture);
        functions.getTextureBindings (GL_TEXTURE_2D).bind (texture);
        functions.gl.texImage2D (GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, green);
        functions.gl.finish();
        pooled->doneCurrent();
        manager->setCurrentContext (nullptr);
    });
    worker.join();
    ASSERT_NE (texture, 0u);

    // The rendering thread's own context (headless: an offscreen one outside the pool).
    auto* main = manager->createOffscreenContext();
    ASSERT_NE (main, nullptr);
    {
        ScopedNativeGraphicsContext scope (*manager, main);
        ASSERT_TRUE (scope.isMadeCurrent());
        auto& functions = *main->getFunctionTable();
        GLuint framebuffer = 0;
        functions.gl.genFramebuffers (1, &framebuffer);
        functions.bindReadFrameBuffer (framebuffer);
        functions.gl.framebufferTexture2D (GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        std::uint8_t pixel[4] = {};
        functions.gl.readPixels (0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ (pixel[0], 0);
        EXPECT_EQ (pixel[1], 255);
        EXPECT_EQ (pixel[3], 255);
        functions.deleteFrameBuffers (1, &framebuffer);
        functions.gl.deleteTextures (1, &texture);
    }
    EXPECT_EQ (manager->getCurrentContext(), nullptr);
    EXPECT_TRUE (manager->destroyOffscreenContext (main));
}

TEST_F (EGLGraphicsDeviceGLTest, DebugMessagesReachTheDebuggerOutput)
{
    qel::PositiveInteger poolSize (1);
    GraphicsDeviceParameters parameters;
    parameters.debugContext.setValue (true, false);
    EGLGraphicsDevice device (poolSize, &parameters);
    auto* manager = device.getNativeContextManager();
    auto* context = manager->takeOffscreenContext();
    ASSERT_NE (context, nullptr);
    ScopedNativeGraphicsContext scope (*manager, context);
    ASSERT_TRUE (scope.isMadeCurrent());
    auto& functions = *context->getFunctionTable();
    ASSERT_TRUE (functions.hasDebugOutput());
    functions.enable (GL_DEBUG_OUTPUT_SYNCHRONOUS);

    testing::internal::CaptureStderr();
    glDebugMessageInsert (GL_DEBUG_SOURCE_APPLICATION, GL_DEBUG_TYPE_ERROR, 1, GL_DEBUG_SEVERITY_HIGH, -1, "the driver passed this on");
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE (output.find ("Application Error High the driver passed this on\n"), std::string::npos) << output;
}

TEST_F (EGLGraphicsDeviceGLTest, HostContextIsAdoptedAndLeftAlone)
{
    qel::PositiveInteger poolSize (0);
    EGLGraphicsDevice device (poolSize);
    auto& manager = device.getEGLManager();
    EXPECT_EQ (manager.createReferenceContext(), nullptr); // nothing current to adopt

    platform::EGLRenderingContext host;
    std::string error;
    ASSERT_TRUE (host.create (nullptr, {}, error)) << error;
    int errorCode = 0;
    ASSERT_TRUE (host.makeCurrent (errorCode));
    std::unique_ptr<NativeGraphicsContext> adopted (manager.createReferenceContext());
    ASSERT_NE (adopted, nullptr);
    EXPECT_TRUE (manager.containsContext (adopted.get()));
    EXPECT_TRUE (adopted->makeCurrent());
    adopted->doneCurrent();
    adopted.reset();
    // The host's context is still current and alive.
    EXPECT_EQ (platform::EGLRenderingContext::getCurrentBinding().context, host.getHandle());
    EXPECT_NE (glGetString (GL_VERSION), nullptr);
    platform::EGLRenderingContext::releaseCurrent (errorCode);
}

} // namespace eGLGraphicsDeviceGLTest
