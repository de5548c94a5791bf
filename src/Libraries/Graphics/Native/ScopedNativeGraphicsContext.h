// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace graphics
{
class NativeGraphicsContext;
class NativeGraphicsContextManager;

/**
    Makes a native context current on the calling thread for the guard's lifetime and makes the
    previous one current again afterwards, keeping the manager's record right.

    @code
    graphics::ScopedNativeGraphicsContext scope (manager, window->getNativeContext());
    if (scope.isMadeCurrent())
        render();
    @endcode

    Nothing happens for a null context (it counts as made current) or for the context already
    current on the thread. A context the manager no longer lists is neither released nor made
    current again.
*/
class ScopedNativeGraphicsContext
{
public:
    /** Releases the previous context and makes context current (restoring the previous one at
        once when that fails). */
    ScopedNativeGraphicsContext (NativeGraphicsContextManager& manager, NativeGraphicsContext* context);
    /** Releases the context and makes the previous one current again. */
    ~ScopedNativeGraphicsContext();
    ScopedNativeGraphicsContext (const ScopedNativeGraphicsContext&) = delete;
    ScopedNativeGraphicsContext& operator= (const ScopedNativeGraphicsContext&) = delete;

    /** Whether the context is current (callers skip their work otherwise). */
    bool isMadeCurrent() const noexcept { return madeCurrent; }

private:
    void restorePrevious();

    NativeGraphicsContextManager& manager;
    NativeGraphicsContext* context;
    NativeGraphicsContext* previous = nullptr;
    bool madeCurrent = false;
    bool switched = false;
};

} // namespace graphics
