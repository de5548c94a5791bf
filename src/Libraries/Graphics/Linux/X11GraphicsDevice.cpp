// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Graphics/Linux/X11GraphicsDevice.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Graphics/Linux/GLXNativeGraphicsContextManager.h"
#include "Libraries/Graphics/Linux/X11GraphicsWindow.h"

namespace graphics
{
// Holds what the windows and GLX contexts of one X display share: the connection, the main window
// and the context manager. The connection and the manager are made on first request, each under
// its own mutex. The pool size setting is kept by reference and read at each question, so it must
// outlive the device.
X11GraphicsDevice::X11GraphicsDevice (const qel::PositiveInteger& setting, bool external, const std::string& name)
    : poolSizeSetting (setting), externalContext (external), displayName (name)
{
}

X11GraphicsDevice::~X11GraphicsDevice()
{
    {
        // Members are destroyed only after this body, so without the reset the connection would
        // close while the manager still exists.
        std::lock_guard<std::mutex> lock (managerLock);
        manager.reset();
    }
    display.close();
}

GraphicsWindow* X11GraphicsDevice::createWindow()
{
    auto* window = new X11GraphicsWindow (*this);
    std::lock_guard<std::mutex> lock (firstWindowLock);
    // Only a window created while the place is empty becomes the main one. The pointer does not
    // own: the caller deletes the window.
    if (firstWindow == nullptr)
        firstWindow = window;
    return window;
}

void X11GraphicsDevice::forgetWindow (GraphicsWindow* window)
{
    std::lock_guard<std::mutex> lock (firstWindowLock);
    // Forgetting any other window, or the same one twice, changes nothing.
    if (firstWindow == window)
        firstWindow = nullptr;
}

GraphicsWindow* X11GraphicsDevice::getMainWindow()
{
    return getMainX11Window();
}

X11GraphicsWindow* X11GraphicsDevice::getMainX11Window()
{
    std::lock_guard<std::mutex> lock (firstWindowLock);
    return firstWindow;
}

NativeGraphicsContextManager* X11GraphicsDevice::getNativeContextManager()
{
    return &getGLXManager();
}

GLXNativeGraphicsContextManager& X11GraphicsDevice::getGLXManager()
{
    // Held until the root context and pool are done, so a second thread waits for a finished
    // manager. The mutex is not recursive: nothing called below may ask for the manager through
    // this method.
    std::lock_guard<std::mutex> lock (managerLock);
    if (manager == nullptr)
    {
        manager = std::make_unique<GLXNativeGraphicsContextManager> (*this);
        auto& context = *qel::getExecutionContext();
        context.beginSection ("Initialize Glew");
        context.endSection();
        if (! externalContext)
            manager->ensureRootContextAndPool (context);
    }
    return *manager;
}

bool X11GraphicsDevice::openDisplay (std::string& error)
{
    std::lock_guard<std::mutex> lock (displayLock);
    return display.isOpen() || display.open (displayName, error);
}

std::int64_t X11GraphicsDevice::getOffscreenContextPoolSize() const
{
    return poolSizeSetting.getValue();
}

} // namespace graphics
