// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"

#include <memory>
#include <mutex>

namespace platform
{
class GLXRenderingContext;
class X11Display;
} // namespace platform

namespace graphics
{
class X11GraphicsDevice;
class X11GraphicsWindow;

/**
    The native contexts of an X11 graphics device: the root GLX context and the offscreen pool,
    both made on the main window's frame-buffer configuration with its device parameters, the
    contexts adopted from a host, and the record of current contexts.

    Made by the device on its first request (X11GraphicsDevice::getNativeContextManager), which
    makes the root context and the pool from the main window.
*/
class GLXNativeGraphicsContextManager : public GLNativeGraphicsContextManager
{
public:
    /** A manager of device's contexts, without root context and pool yet. */
    explicit GLXNativeGraphicsContextManager (X11GraphicsDevice& device);
    /** Destroys the pool and the root context. */
    ~GLXNativeGraphicsContextManager() override;

    void* lockRootContext() override;
    bool unlockRootContext() override;
    /** Adopts the GLX context current on the calling thread; null when none is. */
    NativeGraphicsContext* createReferenceContext() override;
    bool hasOffscreenContexts() override;
    NativeGraphicsContext* takeOffscreenContext() override;
    /** Null without root context or main window. */
    NativeGraphicsContext* createOffscreenContext() override;
    /** Destroys a context of createOffscreenContext; false for any other (a pooled one too). */
    bool destroyOffscreenContext (NativeGraphicsContext* context) override;
    void recreateRootContextAndPool (qel::ExecutionContext& context) override;

    /** Makes the root context and the pool from the device's main window when there is no root
        context yet and the main window has its frame-buffer configuration; otherwise nothing. */
    void ensureRootContextAndPool (qel::ExecutionContext& context);
    /** Whether the root context exists. */
    bool hasRootContext();
    /** The number of pool entries (null ones included). */
    int getPoolSize();
    /** Pool entry index (null when it could not be made, or out of range). */
    NativeGraphicsContext* getPooledContext (int index);

    /** The device's X display. */
    platform::X11Display& getDisplay() noexcept;

private:
    void destroyRootContextAndPool();

    X11GraphicsDevice& device;
    std::recursive_mutex managerLock;
    std::unique_ptr<platform::GLXRenderingContext> root;
    OffscreenNativeGraphicsContextPool pool;
    std::int64_t poolSize = 0;
};

} // namespace graphics
