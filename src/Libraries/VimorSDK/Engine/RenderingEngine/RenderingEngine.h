// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Engine.h"

#include <array>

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

    /** The frame's work, under the render lock: the window global bounds (when automatic), the
        initialised devices, a pending device re-synchronisation, the windows' output callbacks,
        the elements registered in the main rendering context, the frame number given to the
        graphics context, the video memory figures and the memory statistics. */
    virtual void update (graphics::GraphicsContext& context, FrameInformation& frame);

    /** Gives the first window configuration the union of the unmuted standard video outputs'
        rectangles, fitted into 16384 × 16384 and 268435456 pixels (0 × 0 without any). */
    void updateWindowGlobalBounds();
    /** Gives every open window a rendering-engine callback pointed at the session's project and
        the diffused layer generator, and refreshes each window from its configuration entry. */
    void updateGraphicsOutputCallbacks();
    /** Every 50th call (process-wide): "On Air" alone when on air, else the "GPU Memory" tree of
        the context and the windows. */
    void updateStatistics (graphics::GraphicsContext& context);
    /** Appends a file-previews task when automatic previews are on and there is none; removes it
        when they are off. */
    void updateFilePreviewsTask();

    /** Reacts to the configuration, the triggers and the network settings, then the Engine's
        handling. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The rectangle (x, y, width, height) a standard or Ondrel video output covers, read from
        its "position" and "resolution"; zero for any other device or none. */
    static std::array<int, 4> getVideoOutputRectangle (const Device* device);

    /** The largest window: 16384 × 16384 pixels, at most 268435456 pixels. */
    static constexpr int maximumWindowSide = 16384;
    /** The largest number of window pixels. */
    static constexpr std::int64_t maximumWindowPixels = 0x10000000;

    /** Set by a device-related configuration change; consumed by the next update. */
    bool configurationChanged = false;
};

} // namespace vimor
