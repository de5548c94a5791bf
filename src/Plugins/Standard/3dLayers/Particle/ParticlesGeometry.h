// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Graphics/Geometry/RenderedGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesEmitterBufferArrayGeometry.h"
#include "Plugins/Standard/3dLayers/Particle/ParticlesIdentityVertexShader.h"

#include <array>
#include <cstdint>

namespace vimor
{
class GraphicsRenderer;
class UpdateParticlesGeometryShader;

/**
    One particle buffer: the particles written on the GPU by one update pass, 14 interleaved
    floats per particle (position, velocity, seed, life, color). A particle system alternates two
    of them: the pass writing one reads the other. Renderers draw the particles as points;
    position samplers emit from them (shader: sampleSurfaceInfo, a point along a particle's last
    step).

    @code
    juce::String error;
    if (! next.updateParticles (renderer, shader, &current, emitted, maximum, extra, dt))
        status.setError (next.getLastError());
    else if (next.getNumDroppedParticles (*context) > 0)
        status.setWarning ("Particles were dropped: no room in the particle buffer");
    @endcode
*/
class ParticlesGeometry : public PointsRenderedGeometry
{
    QEL_OBJECT (ParticlesGeometry, PointsRenderedGeometry)

public:
    /** One particle record. */
    using Particle = std::array<float, 14>;

    /** Declares deltaTime, dynamic. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Empty, not ready. */
    ParticlesGeometry();
    /** Destructor. */
    ~ParticlesGeometry() override;

    /** The largest maximum count a pass accepts in a context whose texture buffers hold
        maxTextureBufferTexels floats: below maxTextureBufferTexels / 14, so that every particle
        stays readable. */
    static std::uint64_t limitMaximumCount (std::uint64_t maximumCount, std::int64_t maxTextureBufferTexels);

    /**
        One update pass writing this buffer: the first particles of input (at most maximumCount
        less the emitted ones; input may be null or empty) and emitCount new particles from the
        emitter slots (at most maximumCount) go through shader, with room for extra more
        particles created by rules (at most maximumCount). The shader's numParticlesToEmit and
        ageThreshold are set to what the pass really does. False, with getLastError, when the
        buffer cannot be allocated or the capture cannot begin: nothing is drawn then.
    */
    bool updateParticles (GraphicsRenderer& renderer, UpdateParticlesGeometryShader& shader, ParticlesGeometry* input, std::uint64_t emitCount,
                          std::uint64_t maximumCount, std::uint64_t extra, double stepDuration);
    /** Why the last pass failed; empty after a pass that ran. */
    const juce::String& getLastError() const noexcept { return lastError; }
    /** The particles the last pass generated beyond what the buffer had room for (the GPU's
        generated count less the written one); asks the GPU at most once per pass. */
    std::uint64_t getNumDroppedParticles (graphics::GraphicsContext& context);
    /** Copies the particles the last pass wrote; false with error when there is no buffer. */
    bool downloadParticles (graphics::GraphicsContext& context, std::vector<Particle>& particles, juce::String& error);

    //==============================================================================
    /** points, ages, velocities and samplable. */
    bool hasProperty (GeometryProperty::Value property) const override;
    /** The written count becomes vertexCount; ready. */
    void update (graphics::GraphicsContext& context) override;
    /** Forwarded to the emitter. */
    bool updateBounds (graphics::GraphicsContext& context) override;
    /** The buffers, then the emitter's GPU copies; the emitter keeps its slots. */
    void releaseGpuResources (graphics::GraphicsContext& context) override;
    /** Draws the particles as points; false for any other kind. */
    bool render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances) override;
    /** vertexCount. */
    std::uint64_t getNumPoints() const override { return vertexCount; }
    /** True with the flag set, else whether update ran since the last pass. */
    bool isReady (bool flag) const override;
    /** position 3, velocity 3, seed 1, life 3, color 4: floats. */
    void getFeedbackBufferLayouts (qel::BufferArray& array) override;

    /** The step duration of the last pass (shader: a sample lies seed × deltaTime along the
        particle's velocity). */
    qel::Seconds deltaTime;

    /** The emitter slots drawn by the passes writing this buffer. */
    ParticlesEmitterBufferArrayGeometry emitter;
    /** The vertex stage of those passes. */
    ParticlesIdentityVertexShader vertexShader;
    /** Input particles the last pass processed. */
    std::uint64_t keptCount = 0;
    /** The cap given to the last pass, within the context's limit. */
    std::uint64_t maximumCount = 0;
    /** Points handed to the last pass (at least 1), then the points it wrote. */
    std::uint64_t vertexCount = 0;
    /** False from a pass until the next update. */
    bool ready = false;

private:
    juce::String lastError;
};

} // namespace vimor
