// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Context/GraphicsCardProperties.h"

#include <cstdint>

namespace qel
{
class MemoryBlockDescription;
}

namespace graphics
{
class GraphicsWindow;
class NativeGraphicsContextManager;
struct ShaderInterface;

/**
    The graphics device, independent of the graphics API: every renderer, texture, frame buffer
    and shader program reaches the GPU through its operations. The OpenGL context is its only
    implementation. It owns the description of the card it works on.

    The rendering service steps it once per frame and, at shutdown, drops what each window's
    native context holds before deleting it:
    @code
    context->beginFrame (frameNumber);
    ...
    context->releaseNativeContextObjects();   // once per window, that window's context current
    @endcode
*/
class GraphicsContext : public qel::Object
{
    QEL_OBJECT (GraphicsContext, qel::Object)

public:
    /** Declares cardProperties. */
    static void declareVariables (qel::DeclarationContext& c);

    //==============================================================================
    // Context operations, in slot order

    /** Drops every GPU object kept for the native context current on the calling thread. */
    virtual void releaseNativeContextObjects() = 0;
    /** Releases the GPU objects nobody uses any more. */
    virtual void collectGarbage() = 0;
    /** The per-frame work: ages and releases pooled objects, processes deletions reported by
        other threads and reads the video memory in use. */
    virtual void beginFrame (std::uint64_t frameNumber) = 0;
    /** The frame number given to the last beginFrame; 0 before the first. */
    virtual std::uint64_t getFrameNumber() const = 0;
    /** Reserved; does nothing. */
    virtual void reservedOperation() = 0;
    /** The shader interface given at construction. */
    virtual const ShaderInterface& getShaderInterface() const = 0;
    /** Whether the driver's vendor is AMD. */
    virtual bool isAmd() const = 0;
    /** The first window of the native environment, or null. */
    virtual GraphicsWindow* getMainWindow() = 0;
    /** The native context manager of the environment. */
    virtual NativeGraphicsContextManager* getNativeContextManager() = 0;
    /** Adds the context's memory blocks to parent. */
    virtual void describeMemoryUsage (qel::MemoryBlockDescription& parent) = 0;
    /** Forgets every cached state value of the current native context. */
    virtual void invalidateStateCache() = 0;
    /** Sends the queued commands of the current native context to the GPU. */
    virtual void flush() = 0;
    /** Waits until the current native context's commands have run. */
    virtual void finish() = 0;
    /** Empties the error queue of the current native context. */
    virtual void clearErrors() = 0;

    //==============================================================================
    /** The card the context works on. */
    const GraphicsCardProperties& getCardProperties() const noexcept { return cardProperties; }

    /** The card the context works on, filled by the implementation when it initialises. */
    GraphicsCardProperties cardProperties;

protected:
    /** A context of the given class. */
    explicit GraphicsContext (qel::Class* cls);
};

} // namespace graphics
