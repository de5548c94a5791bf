// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/EGLNativeGraphicsContextManager.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Graphics/Linux/EGLGraphicsDevice.h"
#include "Libraries/Graphics/Linux/EGLOffscreenNativeGraphicsContext.h"
#include "Libraries/Graphics/Linux/EGLReferenceNativeGraphicsContext.h"
#include "Platform/EGLRenderingContext.h"

namespace graphics
{
// Owns the EGL root context and the pool of offscreen contexts that share objects with it.
// ensureRootContextAndPool builds both from the device's request and pool size; before it has run,
// poolSize is 0 and there is no root, so neither the pool nor createOffscreenContext yields a
// context. Contexts made on demand are released to the caller and end in destroyOffscreenContext,
// while pooled ones stay with the pool. managerLock is recursive and guards the root.
EGLNativeGraphicsContextManager::EGLNativeGraphicsContextManager (EGLGraphicsDevice& d) : device (d)
{
}

EGLNativeGraphicsContextManager::~EGLNativeGraphicsContextManager()
{
    destroyRootContextAndPool();
}

void* EGLNativeGraphicsContextManager::lockRootContext()
{
    // The lock stays held on return, also when the result is null, so each call needs an
    // unlockRootContext on the same thread. Because the mutex is recursive, that thread can still
    // call createOffscreenContext in between.
    managerLock.lock();
    return root != nullptr ? root->getHandle() : nullptr;
}

bool EGLNativeGraphicsContextManager::unlockRootContext()
{
    managerLock.unlock();
    return true;
}

NativeGraphicsContext* EGLNativeGraphicsContextManager::createReferenceContext()
{
    return EGLReferenceNativeGraphicsContext::adoptCurrent (*this).release();
}

bool EGLNativeGraphicsContextManager::hasOffscreenContexts()
{
    return poolSize != 0;
}

NativeGraphicsContext* EGLNativeGraphicsContextManager::takeOffscreenContext()
{
    return poolSize == 0 ? nullptr : pool.take();
}

NativeGraphicsContext* EGLNativeGraphicsContextManager::createOffscreenContext()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    if (root == nullptr)
        return nullptr;
    std::string error;
    return EGLOffscreenNativeGraphicsContext::create (*this, root->getHandle(), device.getContextRequest(), error).release();
}

bool EGLNativeGraphicsContextManager::destroyOffscreenContext (NativeGraphicsContext* context)
{
    auto* offscreen = dynamic_cast<EGLOffscreenNativeGraphicsContext*> (context);
    // A pooled context belongs to the pool: deleting it here would leave the pool pointing at it.
    if (offscreen == nullptr || pool.contains (offscreen))
        return false;
    // The destructor run by the delete calls destroyOpenGLContext again, so that method has to
    // accept a second call.
    offscreen->destroyOpenGLContext();
    delete offscreen;
    return true;
}

void EGLNativeGraphicsContextManager::ensureRootContextAndPool (qel::ExecutionContext& context)
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    if (root != nullptr)
        return;
    poolSize = device.getOffscreenContextPoolSize();
    const auto request = device.getContextRequest();
    std::string error;
    // The root context is never made current: it only holds the objects every context shares.
    root = std::make_unique<platform::EGLRenderingContext>();
    if (! root->create (nullptr, request, error))
    {
        context.error (juce::String (error));
        root.reset();
        return;
    }
    // A context that cannot be made is added as a null entry, which keeps the count: with a
    // poolSize of 4 and a failure at i = 2, getPoolSize gives 4 and getPooledContext (2) gives
    // null.
    for (std::int64_t i = 0; i < poolSize; ++i)
        pool.add (EGLOffscreenNativeGraphicsContext::create (*this, root->getHandle(), request, error));
}

void EGLNativeGraphicsContextManager::recreateRootContextAndPool (qel::ExecutionContext& context)
{
    // ensureRootContextAndPool returns at once while a root exists, so the old one has to go
    // first. The pool size is then read anew from the device.
    destroyRootContextAndPool();
    ensureRootContextAndPool (context);
}

void EGLNativeGraphicsContextManager::destroyRootContextAndPool()
{
    pool.clear();
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    root.reset();
}

bool EGLNativeGraphicsContextManager::hasRootContext()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return root != nullptr;
}

int EGLNativeGraphicsContextManager::getPoolSize()
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return (int) pool.size();
}

NativeGraphicsContext* EGLNativeGraphicsContextManager::getPooledContext (int index)
{
    std::lock_guard<std::recursive_mutex> lock (managerLock);
    return pool.get (index);
}

} // namespace graphics
