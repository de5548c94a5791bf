// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <vector>

namespace vimor
{
class GraphicsRenderer;
class LightShader;
class StageElement;
class StageRenderingOptions;
class VideoRasterizerCache;
struct StageRenderingParameters;

/**
    Draws a stage tree in 3D through renderer: with the lights of the options (unless depthOnly),
    depth test and writes on, inside the camera; then, in preview with native 3D content and a
    content cache, the cache's source renderable. Stage views and the projectors' depth passes
    call it.

    @code
    vimor::StageRenderingOptions options;
    vimor::renderStage (root, renderer, options, nullptr, true);   // a depth pass
    @endcode
*/
void renderStage (StageElement& root, GraphicsRenderer& renderer, StageRenderingOptions& options, VideoRasterizerCache* contentCache, bool depthOnly);

/** Pushes on renderer the lights of the stage for the parameters' options: those of its LED
    screens and video projectors, else in simulation and illumination, when a light kind is on, the
    root's default light along normalize (-0.2, -0.3, -0.4). Returns how many it pushed. */
int pushStageLights (StageElement& root, GraphicsRenderer& renderer, const StageRenderingParameters& parameters);

/** Appends to out the light shaders of the active LED screens (with leds, never in
    illumination) and then of the active video projectors (with projectors) below root. */
void collectStageLights (StageElement& root, bool leds, bool projectors, double maxIllumination, bool illumination, VideoRasterizerCache* contentCache,
                         std::vector<LightShader*>& out);

} // namespace vimor
