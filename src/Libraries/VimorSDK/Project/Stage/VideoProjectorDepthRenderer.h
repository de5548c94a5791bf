// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Renderer/DepthRenderer.h"
#include "Libraries/VimorSDK/Project/Stage/StageRenderingOptions.h"

namespace vimor
{
/**
    The depth map of the stage as a video projector sees it, for the shadows of its light: a
    depth-only pass of the projector's stage through its optics and view, at most once per frame.
    The projector passes itself as the context.
*/
class VideoProjectorDepthRenderer : public DepthRenderer
{
public:
    /** Nothing bound yet. */
    VideoProjectorDepthRenderer() = default;

    /** The projector's frame number. */
    std::int64_t getRenderStamp (qel::Object* context, const glm::vec2& size) override;
    /** Draws the projector's stage in depth only through its canvas-space projection (the
        canvas map after the optics), colour writes off; nothing without a stage. */
    void renderDepth (qel::Object* context) override;

private:
    StageRenderingOptions options;
};

} // namespace vimor
