// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Modifier/Operator/RandomPointsGeometryShader.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmitterBufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesIdentityVertexShader.h"

#include <cstdint>

namespace vimor
{
class GraphicsRenderer;
class PositionSampler;

/**
    Points drawn by a position sampler on the GPU: one transform-feedback pass turns each of count
    emitter slots into the sample its seed draws (RandomPointsGeometryShader); slots whose sample
    fails give no point, so the geometry can hold fewer points than asked. The same count, seed and
    sampler always give the same points, since every emitter's slot i has the same seed.

    @code
    juce::String error;
    if (points.generatePoints (renderer, sampler, 1000, error))
        points.update (*renderer.getGraphicsContext());   // getNumPoints: the points written
    @endcode
*/
class RandomPointsGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (RandomPointsGeometry, PointsRenderedGeometry)

public:
    /** No point, not ready. */
    RandomPointsGeometry();
    /** Lets go of the sampler. */
    ~RandomPointsGeometry() override;

    /**
        Draws count points from sampler in one pass through renderer, replacing the previous ones:
        the point count is count and the geometry not ready until update. False, with error, when
        the emitter slots or the buffers cannot be allocated or the pass cannot run; nothing is drawn
        then, and the geometry's buffer reference is refreshed all the same. A renderer without a
        graphics context draws nothing and allocates nothing.
    */
    bool generatePoints (GraphicsRenderer& renderer, PositionSampler& sampler, std::uint64_t count, juce::String& error);

    /** points, texture coordinates and samplable. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** The count the last pass wrote becomes the point count; ready. */
    void update (graphics::GraphicsContext& context) override;
    /** Forwarded to the emitter. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** The buffers, then the emitter's GPU copies; the emitter keeps its slots. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    /** True with the flag set, else whether update ran since the last pass. */
    bool isReady (bool flag) const override;

    /** One input point per requested point. */
    ParticlesEmitterBufferArrayGeometry emitter;
    /** The vertex stage of the pass. */
    ParticlesIdentityVertexShader vertexShader;
    /** The geometry stage of the pass: the sampler and the seed. */
    RandomPointsGeometryShader samplingShader;
    /** False from a pass until the next update. */
    bool ready = false;
};

} // namespace vimor
