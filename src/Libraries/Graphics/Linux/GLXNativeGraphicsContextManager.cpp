// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContextManager.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Linux/GLXOffscreenNativeGraphicsContext.h"
#include "Libraries/Graphics/Linux/GLXReferenceNativeGraphicsContext.h"
#include "Libraries/Graphics/Linux/Implementation/NativeContextSupport.h"
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"
#include "Libraries/Graphics/Linux/X11GraphicsWindow.h"
#include "Platform/GLXRenderingContext.h"

namespace graphics
{
// Owns the root GLX context and the offscreen pool, both built from the device's main window. The
// window supplies the frame-buffer configuration and the device parameters, so nothing is made
// until it exists and has a configuration; the pool size comes from the device. Pooled contexts
// stay with the pool, while on-demand ones are released to the caller and end in
// destroyOffscreenContext. managerLock is recursive and guards the root.
GLXNativeGraphicsContextManager::GLXNativeGraphicsContextManager (X11GraphicsDevice& d) : device (d)
{
}

GLXNativeGraphicsContextManager::~GLXNativeGraphicsContextManager()
{
    destroyRootContextAndPool();
}

platform::X11Display& GLXNativeGraphicsContextManager::getDisplay() noexcept
{
    return device.getDisplay();
}

void* GLXNativeGraphicsContextManager::lockRootContext()
{
    // Still held on return, even for a null result, so unlockRootContext must follow on the same
    // thread in either case.
    managerLock.lock();
    return root != nullptr ? root->getHandle() : nullptr;
}

bool GLXNativeGraphicsContextManager::unlockRootContext()
{
    managerLock.unlock();
    return true;
}

NativeGraphicsContext* GLXNativeGraphicsContextManager::createReferenceContext()
{
    return GLXReferenceNativeGraphicsContext::adoptCurrent (*this).release();
}

bool GLXNativeGraphicsContextManager::hasOffscreenContexts()
{
    return poolSize != 0;
}

NativeGraphicsContext* GLXNativeGraphicsContextManager::takeOffscreenContext()
{
    return poolSize == 0 ? nullptr : pool.take();
}

NativeGraphicsContext* GLXNativeGraphicsContextManager::createOffscreenContext()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    auto* window = device.getMainX11Window();
    // The root is needed to share objects with, the window for the configuration and the request.
    // The request is built from the window's parameters at this moment, not kept from the time the
    // root was made.
    if (root == nullptr || window == nullptr || window->getFramebufferConfig() == nullptr)
        return nullptr;
    std::string error;
    return GLXOffscreenNativeGraphicsContext::create (*this, getDisplay(), window->getFramebufferConfig(), root->getHandle(),
                                                      makeContextRequest (window->configuration.graphicsDeviceParameters), error)
        .release();
}

bool GLXNativeGraphicsContextManager::destroyOffscreenContext (NativeGraphicsContext* context)
{
    auto* offscreen = dynamic_cast<GLXOffscreenNativeGraphicsContext*> (context);
    // A pooled context belongs to the pool: deleting it here would leave the pool pointing at it.
    if (offscreen == nullptr || pool.contains (offscreen))
        return false;
    // The destructor calls destroyOpenGLContext once more, so a repeated call has to be harmless.
    offscreen->destroyOpenGLContext();
    delete offscreen;
    return true;
}

void GLXNativeGraphicsContextManager::ensureRootContextAndPool (qel::ExecutionContext& context)
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    auto* window = device.getMainX11Window();
    // Leaving here keeps poolSize as it was, 0 at first, so hasOffscreenContexts stays false until
    // a main window with a configuration has been seen. The call can be repeated once there is
    // one.
    if (root != nullptr || window == nullptr || window->getFramebufferConfig() == nullptr)
        return;

    poolSize = device.getOffscreenContextPoolSize();
    void* config = window->getFramebufferConfig();
    const auto request = makeContextRequest (window->configuration.graphicsDeviceParameters);
    std::string error;
    // The root context is never made current: it only holds the objects every context shares.
    root = std::make_unique<platform::GLXRenderingContext> (getDisplay());
    if (! root->create (config, nullptr, request, false, error))
    {
        context.error (juce::String (error));
        root.reset();
        return;
    }
    // With a poolSize of 0 the root exists without any pool entries. A failed create adds a null
    // entry, which getPoolSize still counts.
    for (std::int64_t i = 0; i < poolSize; ++i)
        pool.add (GLXOffscreenNativeGraphicsContext::create (*this, getDisplay(), config, root->getHandle(), request, error));
}

void GLXNativeGraphicsContextManager::recreateRootContextAndPool (qel::ExecutionContext& context)
{
    destroyRootContextAndPool();
    ensureRootContextAndPool (context);
}

void GLXNativeGraphicsContextManager::destroyRootContextAndPool()
{
    // The pool goes before the root that its contexts were made to share with, and before
    // managerLock is taken.
    pool.clear();
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    root.reset();
}

bool GLXNativeGraphicsContextManager::hasRootContext()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return root != nullptr;
}

int GLXNativeGraphicsContextManager::getPoolSize()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return (int) pool.size();
}

NativeGraphicsContext* GLXNativeGraphicsContextManager::getPooledContext (int index)
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return pool.get (index);
}

} // namespace graphics
