// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/NativeGraphicsDevice.h"
#include "Platform/X11Display.h"

#include <memory>
#include <mutex>
#include <string>

namespace qel
{
class PositiveInteger;
}

namespace graphics
{
class GLXNativeGraphicsContextManager;
class X11GraphicsWindow;

/**
    The native environment of the rendering service on an X server: it makes the output windows
    (X11GraphicsWindow), keeps the first one as the main window, owns the X connection the
    windows and GLX contexts share, and the GLX native context manager.

    @code
    graphics::X11GraphicsDevice device (configuration.offscreenContextPoolSize);
    std::unique_ptr<graphics::GraphicsWindow> window (device.createWindow());
    window->configuration.enableOutput.setValue (true, true);
    if (window->ensureOpen (&context))
        ...
    window->ensureClosed (&context);   // every window closes before the device goes
    @endcode

    In external-context mode the service draws into a context its host made current: the device
    makes no root context and no pool (the service sets the pool size to 0 first) and adopts the
    host's context with the manager's createReferenceContext.
*/
class X11GraphicsDevice : public NativeGraphicsDevice
{
public:
    /** A device reading the pool size from offscreenContextPoolSize (which must outlive it),
        on the named X display ($DISPLAY when empty), opened when first needed. */
    explicit X11GraphicsDevice (const qel::PositiveInteger& offscreenContextPoolSize, bool externalContext = false, const std::string& displayName = {});
    /** Deletes the manager (its root context and pool), then closes the X connection. */
    ~X11GraphicsDevice() override;

    /** A new X11GraphicsWindow of this device. */
    GraphicsWindow* createWindow() override;
    void forgetWindow (GraphicsWindow* window) override;
    GraphicsWindow* getMainWindow() override;
    /** Makes the manager on the first call (in the section "Initialize Glew"), with the root
        context and the pool from the main window unless in external-context mode. */
    NativeGraphicsContextManager* getNativeContextManager() override;

    /** The main window as the X11 window it is. */
    X11GraphicsWindow* getMainX11Window();
    /** The manager, made on the first call (see getNativeContextManager). */
    GLXNativeGraphicsContextManager& getGLXManager();
    /** The X connection, opened on the first call; false, with the reason in error, when no X
        server answers (asked again next time). */
    bool openDisplay (std::string& error);
    /** The X connection (open or not). */
    platform::X11Display& getDisplay() noexcept { return display; }
    /** The pool size setting's value. */
    std::int64_t getOffscreenContextPoolSize() const;
    /** Whether the device draws into its host's context. */
    bool isExternalContext() const noexcept { return externalContext; }

private:
    const qel::PositiveInteger& poolSizeSetting;
    const bool externalContext;
    const std::string displayName;
    std::mutex displayLock;
    platform::X11Display display;
    std::mutex firstWindowLock;
    X11GraphicsWindow* firstWindow = nullptr;
    std::mutex managerLock;
    std::unique_ptr<GLXNativeGraphicsContextManager> manager;
};

} // namespace graphics
