// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/NativeGraphicsDevice.h"
#include "Platform/GLConfiguration.h"

#include <memory>
#include <mutex>

namespace qel
{
class PositiveInteger;
}

namespace graphics
{
class EGLNativeGraphicsContextManager;
class GraphicsDeviceParameters;

/**
    A headless graphics device on EGL's surfaceless platform: no windows and no X server; its root
    context and its offscreen pool need no window, and every context draws into frame buffer
    objects.

    @code
    graphics::EGLGraphicsDevice device (poolSize);
    auto* manager = device.getNativeContextManager();
    auto* context = manager->createOffscreenContext();   // for the rendering thread
    @endcode
*/
class EGLGraphicsDevice : public NativeGraphicsDevice
{
public:
    /** A device reading the pool size from offscreenContextPoolSize (which must outlive it), its
        contexts made with the profile, forward compatibility and debug flag of parameters (the
        declared defaults when null). */
    explicit EGLGraphicsDevice (const qel::PositiveInteger& offscreenContextPoolSize, const GraphicsDeviceParameters* parameters = nullptr);
    /** Deletes the manager (its root context and pool). */
    ~EGLGraphicsDevice() override;

    /** Null: the device has no windows. */
    GraphicsWindow* createWindow() override { return nullptr; }
    /** Nothing. */
    void forgetWindow (GraphicsWindow*) override {}
    /** Null. */
    GraphicsWindow* getMainWindow() override { return nullptr; }
    /** Makes the manager on the first call (in the section "Initialize Glew") with its root
        context and pool. */
    NativeGraphicsContextManager* getNativeContextManager() override;

    /** The manager, made on the first call. */
    EGLNativeGraphicsContextManager& getEGLManager();
    /** The pool size setting's value. */
    std::int64_t getOffscreenContextPoolSize() const;
    /** What the device's contexts are made as. */
    const platform::GLContextRequest& getContextRequest() const noexcept { return request; }

private:
    const qel::PositiveInteger& poolSizeSetting;
    platform::GLContextRequest request;
    std::mutex managerLock;
    std::unique_ptr<EGLNativeGraphicsContextManager> manager;
};

} // namespace graphics
