// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"
#include "Platform/EGLRenderingContext.h"

#include <memory>
#include <string>

namespace graphics
{
/**
    A pooled (or on-demand) offscreen context of the headless EGL device: an EGL context made
    current without any surface, sharing its objects with the root context.
*/
class EGLOffscreenNativeGraphicsContext : public OffscreenNativeGraphicsContext
{
public:
    /** Makes the context, sharing with shareContext (an EGLContext). Null, with the reason in
        error, when it cannot be made. */
    static std::unique_ptr<EGLOffscreenNativeGraphicsContext> create (GLNativeGraphicsContextManager& manager, void* shareContext, const platform::GLContextRequest& request, std::string& error);
    /** Destroys the EGL context. */
    ~EGLOffscreenNativeGraphicsContext() override;

    /** The EGL context, or null after destroyOpenGLContext. */
    void* getHandle() const noexcept { return native.getHandle(); }

private:
    explicit EGLOffscreenNativeGraphicsContext (GLNativeGraphicsContextManager& manager) : OffscreenNativeGraphicsContext (manager) {}

    bool hasNativeContext() const override { return native.getHandle() != nullptr; }
    bool makeNativeCurrent (int& errorCode) override { return native.makeCurrent (errorCode); }
    void releaseNative() override;
    void destroyNative() override { native.destroy(); }
    std::uint64_t getLogDrawable() const override { return 0; }
    std::uint64_t getLogHandle() const override { return (std::uint64_t) (std::uintptr_t) native.getHandle(); }

    platform::EGLRenderingContext native;
};

} // namespace graphics
