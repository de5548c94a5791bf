// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Native/OffscreenNativeGraphicsContext.h"
#include "Platform/GLXRenderingContext.h"

#include <memory>
#include <string>

namespace platform
{
class X11Display;
}

namespace graphics
{
/**
    A pooled (or on-demand) offscreen context of an X display: a GLX context with a 1×1 pbuffer
    of the main window's frame-buffer configuration, sharing its objects with the root context.
*/
class GLXOffscreenNativeGraphicsContext : public OffscreenNativeGraphicsContext
{
public:
    /** Makes the context and its pbuffer on config, sharing with shareContext (a GLXContext).
        Null, with the reason in error, when either cannot be made. */
    static std::unique_ptr<GLXOffscreenNativeGraphicsContext> create (GLNativeGraphicsContextManager& manager, platform::X11Display& display, void* config, void* shareContext,
                                                                      const platform::GLContextRequest& request, std::string& error);
    /** Destroys the GLX context and the pbuffer. */
    ~GLXOffscreenNativeGraphicsContext() override;

    /** The GLX context, or null after destroyOpenGLContext. */
    void* getHandle() const noexcept { return native.getHandle(); }

private:
    GLXOffscreenNativeGraphicsContext (GLNativeGraphicsContextManager& manager, platform::X11Display& display);

    bool hasNativeContext() const override { return native.getHandle() != nullptr; }
    bool makeNativeCurrent (int& errorCode) override { return native.makeCurrent (0, errorCode); }
    void releaseNative() override;
    void destroyNative() override { native.destroy(); }
    std::uint64_t getLogDrawable() const override { return native.getPbuffer(); }
    std::uint64_t getLogHandle() const override { return (std::uint64_t) (std::uintptr_t) native.getHandle(); }

    platform::X11Display& display;
    platform::GLXRenderingContext native;
};

} // namespace graphics
