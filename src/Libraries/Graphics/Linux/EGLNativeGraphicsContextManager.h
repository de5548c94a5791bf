// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"
#include "Platform/GLConfiguration.h"

#include <memory>
#include <mutex>

namespace platform
{
class EGLRenderingContext;
}

namespace graphics
{
class EGLGraphicsDevice;

/**
    The native contexts of the headless EGL device: a root context and an offscreen pool that
    need no window, contexts adopted from a host, and the record of current contexts.
*/
class EGLNativeGraphicsContextManager : public GLNativeGraphicsContextManager
{
public:
    /** A manager of device's contexts, without root context and pool yet. */
    explicit EGLNativeGraphicsContextManager (EGLGraphicsDevice& device);
    /** Destroys the pool and the root context. */
    ~EGLNativeGraphicsContextManager() override;

    void* lockRootContext() override;
    bool unlockRootContext() override;
    /** Adopts the EGL OpenGL context current on the calling thread; null when none is. */
    NativeGraphicsContext* createReferenceContext() override;
    bool hasOffscreenContexts() override;
    NativeGraphicsContext* takeOffscreenContext() override;
    /** Null without root context. */
    NativeGraphicsContext* createOffscreenContext() override;
    /** Destroys a context of createOffscreenContext; false for any other (a pooled one too). */
    bool destroyOffscreenContext (NativeGraphicsContext* context) override;
    void recreateRootContextAndPool (qel::ExecutionContext& context) override;

    /** Makes the root context and the pool unless the root context exists; failures go to
        context. */
    void ensureRootContextAndPool (qel::ExecutionContext& context);
    /** Whether the root context exists. */
    bool hasRootContext();
    /** The number of pool entries (null ones included). */
    int getPoolSize();
    /** Pool entry index (null when it could not be made, or out of range). */
    NativeGraphicsContext* getPooledContext (int index);

private:
    void destroyRootContextAndPool();

    EGLGraphicsDevice& device;
    std::recursive_mutex managerLock;
    std::unique_ptr<platform::EGLRenderingContext> root;
    OffscreenNativeGraphicsContextPool pool;
    std::int64_t poolSize = 0;
};

} // namespace graphics
