// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

namespace graphics
{
class GraphicsContext;
class GraphicsOutput;

/**
    What an output draws once per frame. An output owns its callback; the engine gives each
    window one that renders the project or the diffused composition.

    @code
    class ClearToRed : public graphics::GraphicsOutputCallback
    {
    public:
        void render (graphics::GraphicsContext& context, graphics::GraphicsOutput&) override { ... }
    };
    window.callback.set (new ClearToRed(), true);
    @endcode
*/
class GraphicsOutputCallback : public qel::Object
{
    QEL_OBJECT (GraphicsOutputCallback, qel::Object)

public:
    /** A callback of the given class. */
    explicit GraphicsOutputCallback (qel::Class* cls = staticMetaClass) noexcept : Object (cls) {}

    /** Whether there is anything to see; true here. */
    virtual bool isVisible();
    /** Whether the callback can draw; true here. */
    virtual bool isReady();
    /** Releases what the callback holds; nothing here. */
    virtual void release();
    /** Draws into output (its context is current); nothing here. */
    virtual void render (GraphicsContext& context, GraphicsOutput& output);
};

} // namespace graphics
