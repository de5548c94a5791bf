// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace graphics
{
class GraphicsWindow;
class NativeGraphicsContextManager;

/**
    The native environment the OpenGL context is built on: it makes the output windows, keeps the
    first one as the main window (the root context and the offscreen pool are made from it), and
    owns the native context manager.

    @code
    graphics::X11GraphicsDevice device (poolSize);
    std::unique_ptr<graphics::GraphicsWindow> window (device.createWindow());
    window->ensureOpen (&context);
    auto* manager = device.getNativeContextManager();
    @endcode

    Made and deleted by the rendering thread, which also makes and closes the windows.
*/
class NativeGraphicsDevice
{
public:
    virtual ~NativeGraphicsDevice() = default;

    /** A new window bound to this device (owned by the caller), which becomes the main window
        when there is none; null for a device without windows. */
    virtual GraphicsWindow* createWindow() = 0;
    /** Forgets window as the main window when it is (called when it closes). */
    virtual void forgetWindow (GraphicsWindow* window) = 0;
    /** The main window: the first window made and not forgotten since; null when none. */
    virtual GraphicsWindow* getMainWindow() = 0;
    /** The native context manager, made on the first request (which makes the root context and
        the offscreen pool when the device can). */
    virtual NativeGraphicsContextManager* getNativeContextManager() = 0;
};

} // namespace graphics
