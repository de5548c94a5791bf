// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Native/GLNativeGraphicsContextManager.h"

#include <algorithm>
#include <atomic>

#include <juce_core/juce_core.h>

namespace graphics
{
namespace
{
// Records which native context is current on each thread and which contexts exist.
// setCurrentContext writes the shared table and then the thread's own cached copy, which
// getCurrentContext reads first, without a lock. The copy is tied to its manager by a serial
// number drawn from this counter. The context list has a lock of its own, and the two locks are
// never held together here.
std::atomic<std::uint64_t> nextSerial { 1 };

// The calling thread's own entry of the last manager it asked, by the manager's serial number
// (never reused, unlike an address).
struct CachedEntry
{
    // Serials start at 1, so 0 matches no manager and a new thread's first question goes to the
    // table.
    std::uint64_t managerSerial = 0;
    NativeGraphicsContext* context = nullptr;
};
thread_local CachedEntry cachedEntry;
} // namespace

GLNativeGraphicsContextManager::GLNativeGraphicsContextManager() : serial (nextSerial++)
{
}

GLNativeGraphicsContextManager::~GLNativeGraphicsContextManager()
{
    // Only the destroying thread's copy can be reached. Copies on other threads stay, but their
    // serial matches no later manager.
    if (cachedEntry.managerSerial == serial)
        cachedEntry = {};
}

std::uint64_t GLNativeGraphicsContextManager::getCurrentThreadIdentifier() noexcept
{
    return (std::uint64_t) (std::uintptr_t) juce::Thread::getCurrentThreadId();
}

void GLNativeGraphicsContextManager::setCurrentContext (NativeGraphicsContext* context)
{
    const auto thread = getCurrentThreadIdentifier();
    {
        std::unique_lock lock (threadTableLock);
        auto entry = std::find_if (threadTable.begin(), threadTable.end(), [thread] (const auto& e) { return e.first == thread; });
        if (entry == threadTable.end())
            threadTable.emplace_back (thread, context);
        else if (context != nullptr)
            entry->second = context;
        else
            threadTable.erase (entry);
    }
    // Needs no lock, being thread-local. Null is cached too, so a thread without a context is also
    // answered without a search.
    cachedEntry = { serial, context };
}

NativeGraphicsContext* GLNativeGraphicsContextManager::getCurrentContext()
{
    // There is one copy per thread, so a thread that alternates between two managers searches the
    // table at each switch.
    if (cachedEntry.managerSerial == serial)
        return cachedEntry.context;
    const auto thread = getCurrentThreadIdentifier();
    NativeGraphicsContext* context = nullptr;
    {
        std::shared_lock lock (threadTableLock);
        for (const auto& [entryThread, entryContext] : threadTable)
            if (entryThread == thread)
            {
                context = entryContext;
                break;
            }
    }
    cachedEntry = { serial, context };
    return context;
}

bool GLNativeGraphicsContextManager::containsContext (NativeGraphicsContext* context)
{
    std::lock_guard lock (contextListLock);
    // Compares addresses without following them, so a pointer to a destroyed context may be asked
    // about.
    return std::find (contexts.begin(), contexts.end(), context) != contexts.end();
}

std::uint64_t GLNativeGraphicsContextManager::findThreadOfContext (NativeGraphicsContext* context)
{
    std::shared_lock lock (threadTableLock);
    for (const auto& [thread, entryContext] : threadTable)
        if (entryContext == context)
            return thread;
    // No entry holds the context, so it is current on no recorded thread.
    return 0;
}

void GLNativeGraphicsContextManager::registerContext (NativeGraphicsContext* context)
{
    std::lock_guard lock (contextListLock);
    contexts.push_back (context);
}

void GLNativeGraphicsContextManager::unregisterContext (NativeGraphicsContext* context)
{
    std::lock_guard lock (contextListLock);
    // A context that is not in the list is ignored.
    if (auto found = std::find (contexts.begin(), contexts.end(), context); found != contexts.end())
        contexts.erase (found);
}

int GLNativeGraphicsContextManager::getNumThreadEntries()
{
    std::shared_lock lock (threadTableLock);
    return (int) threadTable.size();
}

} // namespace graphics
