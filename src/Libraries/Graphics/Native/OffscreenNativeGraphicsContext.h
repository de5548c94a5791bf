// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace graphics
{
class GLNativeGraphicsContextManager;

/**
    An offscreen native context for a thread other than the rendering thread: it draws only into
    frame buffer objects. Its lock is held from makeCurrent to doneCurrent, so two threads that
    use it one after the other wait for each other. Registered with its manager while it exists.

    The window system's part (making, releasing and destroying the OpenGL context) comes from a
    subclass; a subclass destroys its OpenGL context in its destructor.
*/
class OffscreenNativeGraphicsContext : public NativeGraphicsContext
{
public:
    /** Unregisters the context. */
    ~OffscreenNativeGraphicsContext() override;

    /** False without OpenGL context; otherwise takes the lock (waiting for another thread that
        has the context current), makes the context current and, when it is a debug context,
        turns the debug output on. A failure releases the lock and is logged. */
    bool makeCurrent() override;
    /** Turns the debug output off (debug contexts), releases the context and the lock. */
    void doneCurrent() override;
    /** Nothing: there is nothing to present. */
    void swapBuffers() override {}
    /** False: offscreen contexts have no swap interval. */
    bool setSwapInterval (VerticalSynchronizationInterval::Value) override { return false; }
    /** The context's function table. */
    GLFunctions* getFunctionTable() override { return &functions; }

    /** Destroys the OpenGL context, once no thread has it current. */
    void destroyOpenGLContext();
    /** Whether the OpenGL context exists. */
    bool hasOpenGLContext() const { return hasNativeContext(); }
    /** Whether the context was made with the debug flag. */
    bool isDebug() const noexcept { return debug; }

protected:
    /** Registers the context with manager. */
    explicit OffscreenNativeGraphicsContext (GLNativeGraphicsContextManager& manager);

    /** Whether the window system's context exists. */
    virtual bool hasNativeContext() const = 0;
    /** Makes the window system's context current; errorCode on failure. */
    virtual bool makeNativeCurrent (int& errorCode) = 0;
    /** Releases the window system's context from the calling thread. */
    virtual void releaseNative() = 0;
    /** Destroys the window system's context. */
    virtual void destroyNative() = 0;
    /** The drawable and context handle written to the make-current error log. */
    virtual std::uint64_t getLogDrawable() const = 0;
    virtual std::uint64_t getLogHandle() const = 0;

    GLNativeGraphicsContextManager& manager;
    GLOffscreenWindowSystem windowSystem;
    GLFunctions functions;
    bool debug = false;

private:
    std::recursive_mutex lock;
    // The thread holding the lock and how often: doneCurrent from any other thread (or one
    // more than makeCurrent) must not unlock.
    std::atomic<std::thread::id> owner {};
    int depth = 0;
};

/**
    The offscreen contexts a manager keeps for other threads, handed out in turn. Entries whose
    context could not be made are null (and handed out as null).
*/
class OffscreenNativeGraphicsContextPool
{
public:
    /** Destroys the entries. */
    ~OffscreenNativeGraphicsContextPool() { clear(); }

    /** Appends an entry (null for a context that could not be made). */
    void add (std::unique_ptr<OffscreenNativeGraphicsContext> context) { entries.push_back (std::move (context)); }
    /** The number of entries. */
    size_t size() const noexcept { return entries.size(); }
    /** Entry index, or null (also out of range). */
    OffscreenNativeGraphicsContext* get (int index) const noexcept { return index >= 0 && (size_t) index < entries.size() ? entries[(size_t) index].get() : nullptr; }
    /** Whether context is one of the entries. */
    bool contains (const NativeGraphicsContext* context) const noexcept;
    /** The entry after the previous take's, counting from entry 1 (entry 0 with one entry); null
        without entries. Any thread. */
    OffscreenNativeGraphicsContext* take() noexcept;
    /** Destroys every entry's OpenGL context (waiting for threads that have it current), then the
        entries, and empties the pool. The turn counter goes on where it was. */
    void clear();

private:
    std::vector<std::unique_ptr<OffscreenNativeGraphicsContext>> entries;
    std::atomic<std::uint32_t> counter { 0 };
};

} // namespace graphics
