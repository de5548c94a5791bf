// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"

#include "Libraries/Graphics/GL/GLDebugOutput.h"
#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Native/MakeCurrentErrorLog.h"

namespace graphics
{
// Implements the locking around an offscreen context and the round-robin pool that hands such
// contexts out. A successful makeCurrent keeps the lock until the same thread calls doneCurrent,
// so a second thread blocks in makeCurrent meanwhile. The window system's own steps are virtual
// calls into a subclass.
OffscreenNativeGraphicsContext::OffscreenNativeGraphicsContext (GLNativeGraphicsContextManager& m) : manager (m)
{
    functions.setWindowSystem (&windowSystem);
    manager.registerContext (this);
}

OffscreenNativeGraphicsContext::~OffscreenNativeGraphicsContext()
{
    manager.unregisterContext (this);
}

bool OffscreenNativeGraphicsContext::makeCurrent()
{
    if (! hasNativeContext())
        return false;
    // Taken before the native call, so a thread waits here instead of failing on a context that is
    // current elsewhere.
    lock.lock();
    int errorCode = 0;
    if (! makeNativeCurrent (errorCode))
    {
        // Unlocked before the log is written, so file access does not hold up waiting threads.
        lock.unlock();
        MakeCurrentErrorLog::append (getLogDrawable(), getLogHandle(), errorCode);
        return false;
    }
    owner = std::this_thread::get_id();
    ++depth;
    if (debug)
        GLDebugOutput::enable (functions);
    return true;
}

void OffscreenNativeGraphicsContext::doneCurrent()
{
    // The owner is compared first: depth is a plain int and may be read just by the thread holding
    // the lock.
    if (owner.load() != std::this_thread::get_id() || depth == 0)
        return;
    if (debug)
        GLDebugOutput::disable (functions);
    releaseNative();
    if (--depth == 0)
        owner = std::thread::id();
    lock.unlock();
}

void OffscreenNativeGraphicsContext::destroyOpenGLContext()
{
    std::lock_guard<std::recursive_mutex> guard (lock);
    destroyNative();
}

//==============================================================================
bool OffscreenNativeGraphicsContextPool::contains (const NativeGraphicsContext* context) const noexcept
{
    for (const auto& entry : entries)
        if (entry != nullptr && entry.get() == context)
            return true;
    return false;
}

OffscreenNativeGraphicsContext* OffscreenNativeGraphicsContextPool::take() noexcept
{
    if (entries.empty())
        return nullptr;
    const std::uint32_t previous = counter.fetch_add (1);
    // With three entries the takes give 1, 2, 0, 1; with one entry the remainder is 0 each time.
    return entries[(previous + 1) % entries.size()].get();
}

void OffscreenNativeGraphicsContextPool::clear()
{
    for (auto& entry : entries)
        if (entry != nullptr)
        {
            entry->destroyOpenGLContext();
            entry.reset();
        }
    entries.clear();
}

} // namespace graphics
