// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace vimor
{
class DepthMap;
class LightShader;
class Texture;
class VideoRasterizerCache;

/**
    What stage rendering asks of a video projector to light the stage in simulation and
    illumination. A projector is a stage element that also derives this interface, and whose
    accept calls the visitor's visitVideoProjector, so that stage rendering finds it among the
    active elements of the stage.
*/
class StageRenderingProjector
{
public:
    /** Destructor. */
    virtual ~StageRenderingProjector() = default;

    /** The picture the projector projects this frame (its processor composition's), rendered
        through the content cache; null when there is none. */
    virtual Texture* getInputTexture (VideoRasterizerCache& cache) = 0;
    /** The depth of the stage seen from the projector, at the projector's resolution, drawn with
        a depth-only stage rendering; null when it cannot be rendered. */
    virtual DepthMap* getDepthMap() = 0;
    /** The light that projects colorTexture, shadowed by depthMap, for a maximum illuminance in
        lux; null when the projector does not light. */
    virtual LightShader* getLightShader (Texture* colorTexture, DepthMap* depthMap, double maxIllumination) = 0;
};

} // namespace vimor
