// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Graphics/Output/GraphicsOutputCallback.h"

#include <glm/vec2.hpp>

namespace qel
{
class ExecutionContext;
}

namespace graphics
{
/**
    A surface the engine draws into once per frame (a window on a monitor, for example), with
    the callback that decides what is drawn.

    @code
    if (output.ensureOpen (&serviceContext))
        output.render (graphicsContext);   // each frame
    output.ensureClosed (nullptr);
    @endcode

    An output is closed after construction and open after a successful open; render keeps trying
    to open a closed output every frame. Deinitialising the output's variables closes it first.
*/
class GraphicsOutput : public qel::Object
{
    QEL_OBJECT (GraphicsOutput, qel::Object)

public:
    /** Declares callback. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The callback, owned (may be empty). */
    qel::OwnedPointer<GraphicsOutputCallback> callback;

    /** The size in pixels (width, height). */
    virtual glm::ivec2 getSize() const = 0;
    /** Makes the platform surface; false on failure (reported to context). */
    virtual bool open (qel::ExecutionContext& context) = 0;
    /** Destroys the platform surface. */
    virtual void close (qel::ExecutionContext& context) = 0;
    /** Draws one frame into the surface. */
    virtual void update (GraphicsContext& context) = 0;

    /** Opens the output unless it is open, reporting to context (the calling thread's when null);
        whether it is open. */
    bool ensureOpen (qel::ExecutionContext* context);
    /** Closes the output when it is open, reporting to context (the calling thread's when null). */
    void ensureClosed (qel::ExecutionContext* context);
    /** Opens a closed output (its messages shown nowhere), then updates it, also when the
        opening failed. */
    void render (GraphicsContext& context);
    /** Whether the output is open. */
    bool isOpen() const noexcept { return opened; }

    /** Closes the output, then deinitialises the variables. */
    void deinitializeVariables() override;

protected:
    /** An output of the given class. */
    explicit GraphicsOutput (qel::Class* cls);

private:
    bool opened = false;
};

} // namespace graphics
