// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/NativeGraphicsContextManager.h"

#include <mutex>
#include <shared_mutex>
#include <utility>
#include <vector>

namespace graphics
{
/**
    The part of a native context manager common to every OpenGL window system: the list of
    existing contexts and the record of the context current on each thread.

    Every thread has at most one entry in the record, in order of first record. getCurrentContext
    is on every OpenGL call's path: after a thread's first question it is answered from a
    thread-local copy of the thread's own entry (only the thread itself ever changes its entry).
*/
class GLNativeGraphicsContextManager : public NativeGraphicsContextManager
{
public:
    GLNativeGraphicsContextManager();
    ~GLNativeGraphicsContextManager() override;

    /** Replaces the calling thread's entry, removes it for null (later entries move up), or
        appends one (also for null) when the thread has none. */
    void setCurrentContext (NativeGraphicsContext* context) override;
    /** The context of the calling thread's entry, or null. */
    NativeGraphicsContext* getCurrentContext() override;
    /** Whether the context is in the context list. */
    bool containsContext (NativeGraphicsContext* context) override;

    /** The thread of the first entry holding the context, or 0. */
    std::uint64_t findThreadOfContext (NativeGraphicsContext* context);
    /** Appends a context to the context list (contexts register themselves when made). */
    void registerContext (NativeGraphicsContext* context);
    /** Removes the first occurrence of a context from the list (contexts unregister themselves
        when destroyed). */
    void unregisterContext (NativeGraphicsContext* context);

    /** The number of entries of the thread record. */
    int getNumThreadEntries();
    /** The identifier of the calling thread, as the record keeps it. */
    static std::uint64_t getCurrentThreadIdentifier() noexcept;

private:
    const std::uint64_t serial;
    std::shared_mutex threadTableLock;
    std::vector<std::pair<std::uint64_t, NativeGraphicsContext*>> threadTable;
    std::mutex contextListLock;
    std::vector<NativeGraphicsContext*> contexts;
};

} // namespace graphics
