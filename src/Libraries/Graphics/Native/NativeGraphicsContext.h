// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/GraphicsEnumerations.h"

namespace graphics
{
class GLFunctions;

/**
    A native OpenGL context: a window's, a pooled offscreen one for threads other than the
    rendering thread, or one adopted from a host that made it current. Every native context
    shares its objects with the root context of its manager, and owns the function table and
    state cache (GLFunctions) through which OpenGL is called while it is current.

    A context is current on at most one thread at a time. Making it current is the native
    part only: the manager's record of which context is current on which thread is kept by
    ScopedNativeGraphicsContext (or by the caller, with setCurrentContext).
*/
class NativeGraphicsContext
{
public:
    virtual ~NativeGraphicsContext() = default;

    /** Makes the context current on the calling thread; false when the window system refuses
        (the failure is logged). */
    virtual bool makeCurrent() = 0;
    /** Releases the context from the calling thread. */
    virtual void doneCurrent() = 0;
    /** Presents the back buffer (window contexts only; nothing for the others). */
    virtual void swapBuffers() = 0;
    /** Applies a vertical synchronisation value as the swap interval (window contexts only; false
        for the others). True when the interval is in force afterwards. */
    virtual bool setSwapInterval (VerticalSynchronizationInterval::Value value) = 0;
    /** The context's function table and state cache. */
    virtual GLFunctions* getFunctionTable() = 0;
};

/** The swap interval of a vertical synchronisation value: 1 for active, half and quarter (the
    half and quarter rates come from swapping more than once per frame), -1 for adaptive, 0 for
    none and any number outside the list. */
int getSwapIntervalOf (VerticalSynchronizationInterval::Value value) noexcept;

/** How many times a window's buffers are swapped per frame: 2 for half, 3 for quarter (4 when the
    vendor text contains "nvidia" in any letter case), 1 for every other value. */
int getSwapsPerFrame (VerticalSynchronizationInterval::Value value, const juce::String& vendorName);

} // namespace graphics
