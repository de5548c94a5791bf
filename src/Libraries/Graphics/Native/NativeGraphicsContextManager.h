// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <cstdint>

namespace qel
{
class ExecutionContext;
}

namespace graphics
{
class NativeGraphicsContext;

/**
    The native contexts of a graphics device: the root context every other context shares its
    objects with (never made current itself), the pool of offscreen contexts for threads other
    than the rendering thread, and the record of which context is current on which thread.

    A thread that needs OpenGL outside the rendering thread:
    @code
    if (auto* context = manager.takeOffscreenContext(); context != nullptr && context->makeCurrent())
    {
        manager.setCurrentContext (context);
        draw (*context->getFunctionTable());
        context->doneCurrent();
        manager.setCurrentContext (nullptr);
    }
    @endcode
*/
class NativeGraphicsContextManager
{
public:
    virtual ~NativeGraphicsContextManager() = default;

    /** Locks the manager (root context and pool) and returns the root context's handle (a
        GLXContext or EGLContext; null when there is none). Every lock is paired with
        unlockRootContext. */
    virtual void* lockRootContext() = 0;
    /** Unlocks what lockRootContext locked; true. */
    virtual bool unlockRootContext() = 0;
    /** A context adopting the one current on the calling thread (never destroyed by it); null
        when none is current. Owned by the caller. */
    virtual NativeGraphicsContext* createReferenceContext() = 0;
    /** Whether the pool has entries. */
    virtual bool hasOffscreenContexts() = 0;
    /** The next pooled context in turn (the first take gives entry 1, or 0 with one entry); null
        without pool, or when that entry could not be made. Owned by the manager. */
    virtual NativeGraphicsContext* takeOffscreenContext() = 0;
    /** A new offscreen context sharing with the root context, outside the pool; null when it
        cannot be made. Given back with destroyOffscreenContext. */
    virtual NativeGraphicsContext* createOffscreenContext() = 0;
    /** Destroys an offscreen context made by createOffscreenContext; false for any other context. */
    virtual bool destroyOffscreenContext (NativeGraphicsContext* context) = 0;
    /** Records the context current on the calling thread (null for none). */
    virtual void setCurrentContext (NativeGraphicsContext* context) = 0;
    /** The context recorded as current on the calling thread, or null. */
    virtual NativeGraphicsContext* getCurrentContext() = 0;
    /** Whether the context exists (is registered with this manager). */
    virtual bool containsContext (NativeGraphicsContext* context) = 0;
    /** Reserved: false. */
    virtual bool reservedQuery() { return false; }
    /** The video memory in bytes, when the window system tells it; 0 here (the graphics
        context then assumes 1 GiB). */
    virtual std::uint64_t getVideoMemorySize() { return 0; }
    /** Destroys the pool and the root context and makes them again from the device's main
        window (or without window, for a headless device); failures go to context. */
    virtual void recreateRootContextAndPool (qel::ExecutionContext& context) = 0;
};

} // namespace graphics
