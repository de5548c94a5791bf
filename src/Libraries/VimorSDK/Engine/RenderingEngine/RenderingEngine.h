// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
/**
    The engine that the rendering service creates and drives: an Engine plus the per-frame work
    that turns the engine's state into output. It has no meta-class of its own: it is named,
    saved, loaded and mirrored as an Engine.

    @code
    auto* engine = vimor::RenderingEngine::create();   // an Engine with its declared defaults
    engine->update (graphicsContext, engine->renderingContext.frameInformation);
    @endcode
*/
class RenderingEngine : public Engine
{
public:
    /** An engine with the Engine class's defaults, reference counted, without parent. */
    static RenderingEngine* create();

    /** The frame's work, under the render lock: updates the initialised devices, the elements
        registered in the main rendering context and tells the graphics context the frame number. */
    virtual void update (graphics::GraphicsContext& context, FrameInformation& frame);
};

} // namespace vimor
