// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Platform/GLXRenderingContext.h"

#include <memory>
#include <string>

namespace platform
{
class X11Window;
}

namespace graphics
{
class GLXNativeGraphicsContextManager;

/**
    The native context of an X11 window: a GLX context drawing into the window, sharing its
    objects with the manager's root context. It is also the window system of its function table:
    swap control comes from the driver when it offers GLX_EXT_swap_control, else from the
    window's pacing of its swaps.

    Made and destroyed by its window (X11GraphicsWindow), which outlives it; registered with the
    manager while it exists.
*/
class GLXNativeGraphicsContext : public NativeGraphicsContext, private GLWindowSystem
{
public:
    /** Makes the context for window on config, sharing with shareContext (a GLXContext, may be
        null). Null, with the reason in error, when the context cannot be made. */
    static std::unique_ptr<GLXNativeGraphicsContext> create (GLXNativeGraphicsContextManager& manager, platform::X11Window& window, void* config, void* shareContext,
                                                             const platform::GLContextRequest& request, std::string& error);
    /** Unregisters the context and destroys the GLX context. */
    ~GLXNativeGraphicsContext() override;

    /** Makes the context current on the window (a failure is logged); turns the debug output on
        for a debug context. */
    bool makeCurrent() override;
    /** Turns the debug output off (debug contexts) and releases the context. */
    void doneCurrent() override;
    /** Presents the window's back buffer (paced when the driver has no swap control). */
    void swapBuffers() override;
    /** Applies the interval of value (see getSwapIntervalOf); true when it is in force after. */
    bool setSwapInterval (VerticalSynchronizationInterval::Value value) override;
    /** The context's function table. */
    GLFunctions* getFunctionTable() override { return &functions; }

    /** Whether the context was made with the debug flag. */
    bool isDebug() const noexcept { return native.isDebug(); }
    /** The GLX context. */
    void* getHandle() const noexcept { return native.getHandle(); }

private:
    GLXNativeGraphicsContext (GLXNativeGraphicsContextManager& manager, platform::X11Window& window);

    bool hasContextAttributes() const override;
    bool hasSwapControl() const override { return true; }
    bool hasAdaptiveSwapControl() const override;
    bool hasGPUAssociation() const override { return false; }
    int querySwapInterval() override;
    bool applySwapInterval (int interval) override;

    GLXNativeGraphicsContextManager& manager;
    platform::X11Window& window;
    platform::GLXRenderingContext native;
    GLFunctions functions;
};

} // namespace graphics
