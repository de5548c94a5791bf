// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/Native/NativeGraphicsContext.h"
#include "Platform/GLConfiguration.h"

#include <memory>

namespace graphics
{
class GLNativeGraphicsContextManager;

/**
    A GLX context that a host made and made current, adopted so that the engine can draw with
    it: making it current and releasing it do nothing, and it is never destroyed here.
    Registered with the manager while it exists.
*/
class GLXReferenceNativeGraphicsContext : public NativeGraphicsContext
{
public:
    /** Adopts the GLX context current on the calling thread; null when none is current or its
        entry points cannot be loaded. */
    static std::unique_ptr<GLXReferenceNativeGraphicsContext> adoptCurrent (GLNativeGraphicsContextManager& manager);
    /** Unregisters the context (the adopted context stays). */
    ~GLXReferenceNativeGraphicsContext() override;

    /** True, doing nothing: the host keeps it current. */
    bool makeCurrent() override { return true; }
    /** Nothing. */
    void doneCurrent() override {}
    /** Nothing: the host presents. */
    void swapBuffers() override {}
    /** False. */
    bool setSwapInterval (VerticalSynchronizationInterval::Value) override { return false; }
    /** The context's function table. */
    GLFunctions* getFunctionTable() override { return &functions; }

    /** The adopted binding. */
    const platform::GLCurrentBinding& getBinding() const noexcept { return binding; }

private:
    explicit GLXReferenceNativeGraphicsContext (GLNativeGraphicsContextManager& manager);

    GLNativeGraphicsContextManager& manager;
    platform::GLCurrentBinding binding;
    GLOffscreenWindowSystem windowSystem;
    GLFunctions functions;
};

} // namespace graphics
