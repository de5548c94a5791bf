// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Platform/GLConfiguration.h"

#include <memory>

namespace platform
{
class X11Window;
}

namespace graphics
{
class GLXNativeGraphicsContext;
class X11GraphicsDevice;

/**
    An output window on an X server, with its own GLX context: undecorated, placed at the
    configuration's bounds, kept above other windows while topMost, never focused, titled with
    the configuration's name, a child of parentWindow when that is set, and mapped only while
    enableOutput is on. It carries the class of GraphicsWindow.

    Opening reports into the section "Create X11 OpenGL Window" and closing into "Destroy X11
    OpenGL Window". While a window is open the screen saver and display power-off stay away.
    Each update applies the swap interval of the vertical synchronisation, has the callback draw,
    then handles this window's events: a RandR screen change triggers the nearest "shouldRestart"
    trigger of the window's owners; while the window ejects the mouse cursor (enableOutput and
    ejectMouseCursor on, main window of its device) the pointer is moved out of it every 20 ms
    and a blank cursor is shown over it.

    The engine swaps the window's buffers through its native context after the update, as many
    times as getSwapsPerFrame says.

    @code
    std::unique_ptr<graphics::GraphicsWindow> window (device.createWindow());
    window->configuration.bounds.size.width.setValue (1280, true);
    window->configuration.enableOutput.setValue (true, true);
    if (window->ensureOpen (&context))
    {
        graphics::ScopedNativeGraphicsContext scope (*device.getNativeContextManager(), window->getNativeContext());
        window->render (graphicsContext);
        window->getNativeContext()->swapBuffers();
    }
    @endcode

    Everything runs on the rendering thread.
*/
class X11GraphicsWindow : public GraphicsWindow
{
public:
    /** A closed window of device (which must outlive it). */
    explicit X11GraphicsWindow (X11GraphicsDevice& device);
    /** Closes the window (reporting to the calling thread's execution context) and makes the
        device forget it. */
    ~X11GraphicsWindow() override;

    /** Makes the window and its context; false, with the reasons reported to context, when any
        step fails (nothing is left behind then). */
    bool open (qel::ExecutionContext& context) override;
    /** Destroys the context and the window; nothing when closed. */
    void close (qel::ExecutionContext& context) override;
    /** Applies the swap interval, draws through the callback, then handles the window's events. */
    void update (GraphicsContext& context) override;
    /** The X window id; 0 while closed. */
    std::uint64_t getNativeWindowHandle() const override;
    /** The window's GLX context; null while closed. */
    NativeGraphicsContext* getNativeContext() const override;
    /** Describes the buffers of the window's actual frame buffer (see getFramebufferDescription). */
    void describeMemoryUsage (qel::MemoryBlockDescription& description) override;
    /** Follows configuration changes: name, bounds (sizes below 1 raised to 1), enableOutput
        and topMost. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Handles the events waiting for this window (update does it after drawing). */
    void handleEvents();
    /** The frame buffer the window got (all 0 before the first opening). */
    const platform::FramebufferDescription& getFramebufferDescription() const noexcept { return framebuffer; }
    /** The GLX frame-buffer configuration of the open window, else null. */
    void* getFramebufferConfig() const noexcept { return config; }
    /** Whether the window ejects the mouse cursor now. */
    bool isEjectingMouseCursor();

private:
    bool openWindow (qel::ExecutionContext& context);
    void place();
    void triggerRestart();

    X11GraphicsDevice& device;
    std::unique_ptr<platform::X11Window> window;
    std::unique_ptr<GLXNativeGraphicsContext> nativeContext;
    void* config = nullptr;
    platform::FramebufferDescription framebuffer;
    double lastEjectionCheck = 0.0;
};

} // namespace graphics
