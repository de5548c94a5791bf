// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Particle/ParticlesGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Plugins/Standard/3dLayers/Particle/UpdateParticlesGeometryShader.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

namespace vimor
{
// Advances particles by one step on the GPU, capturing the points that a shader pass emits into
// this object's buffer. updateParticles decides how many old and new particles fit, sets the
// shader's values, then draws the input's particles and the emitter slots between the start and
// end of the capture. How many were written is known only from the GPU afterwards, so update has
// to follow a pass before vertexCount holds the real number and the geometry reports itself ready.
// The record size checked here is relied on by the download, the texture buffer limit and the
// feedback layout.
static_assert (sizeof (ParticlesGeometry::Particle) == 56, "a particle record is 56 bytes");

void ParticlesGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ParticlesGeometry::deltaTime, "Seconds", "deltaTime", { { "dynamic", "True" } });
}

ParticlesGeometry::ParticlesGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // These two are not among the declared variables, so they are parented by hand.
    for (qel::Object* member : std::initializer_list<qel::Object*> { &emitter, &vertexShader })
        member->setParent (this);
}

ParticlesGeometry::~ParticlesGeometry() = default;

std::uint64_t ParticlesGeometry::limitMaximumCount (std::uint64_t count, std::int64_t maxTextureBufferTexels)
{
    // A limit of 0 means that none is known, as when the context is not an OpenGL one; the count
    // then passes unchanged.
    if (maxTextureBufferTexels <= 0)
        return count;
    // Each particle takes 14 texels. For 65536 texels, 4681 records fit and the result is at most
    // 4680; for fewer than 14 the result is 0, where subtracting 1 would wrap around.
    const auto fits = (std::uint64_t) maxTextureBufferTexels / 14;
    return std::min (count, fits > 0 ? fits - 1 : 0);
}

bool ParticlesGeometry::updateParticles (GraphicsRenderer& renderer, UpdateParticlesGeometryShader& shader, ParticlesGeometry* input, std::uint64_t emitCount,
                                         std::uint64_t maximum, std::uint64_t extra, double stepDuration)
{
    lastError = {};
    auto* context = renderer.getGraphicsContext();
    auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (context);
    maximumCount = limitMaximumCount (maximum, gl != nullptr ? (std::int64_t) gl->getFunctions().getMaxTextureBufferSize() : 0);
    // Written only when it differs, like the shader values below, so a repeated step duration sets
    // nothing.
    if (deltaTime.getValue() != stepDuration)
        deltaTime.setValue (stepDuration, true);

    // The count comes from what the input's own pass wrote. Without an input or a context it is 0,
    // which also keeps the first draw below from touching either.
    keptCount = input != nullptr && context != nullptr ? input->getNumWrittenVertices (*context) : 0;
    // New particles claim their share first and the input gets the rest. With a maximum of 1000,
    // 300 to emit and 900 in the input, emitted is 300, room is 700 and the input's last 200 are
    // left out.
    const auto emitted = std::min (emitCount, maximumCount);
    const auto room = maximumCount - emitted;
    // The input's last points are its newest particles: they are the ones left out.
    keptCount = std::min (keptCount, room);
    // New particles spread over the step by their slot index among those really created.
    if (emitted > 0 && shader.numParticlesToEmit.getValue() != (int) emitted)
        shader.numParticlesToEmit.setValue ((int) emitted, true);
    const double threshold = keptCount == 0 ? 1.0 : std::clamp ((double) room / (double) keptCount, 0.0, 1.0);
    if (shader.ageThreshold.getValue() != threshold)
        shader.ageThreshold.setValue (threshold, true);

    // Cleared before anything can fail, so a failed pass also leaves the geometry not ready.
    ready = false;
    // At least 1, so that the capture has room for a record even when there is nothing to draw.
    vertexCount = std::max<std::uint64_t> (keptCount + emitted, 1);
    // The slots are made before the capture begins, so this failure can return with no capture to
    // end.
    if (emitted > 0 && ! emitter.ensureCount (emitted))
    {
        lastError = "Could not allocate " + juce::String ((juce::int64) emitted) + " particle emitter slots";
        primitiveCount = 0;
        return false;
    }

    // The program's output room follows what the rules emit per particle.
    if (context != nullptr)
        shader.updateOutputRoom (*context);
    // The room for rule-made particles comes on top of the maximum: with a maximum of 1000, 1000
    // points drawn and an extra of 500, the capacity is 1500. The next pass trims its input back
    // to the maximum.
    const auto capacity = std::min (extra, maximumCount) + vertexCount;
    primitiveCount = vertexCount;
    if (! beginRendererCapture (renderer, capacity, graphics::GeometryType::points, lastError))
    {
        primitiveCount = 0;
        return false;
    }
    // The capture starts with the program; bound even when nothing is drawn, so that the pass
    // has counts of its own.
    const bool bound = renderer.useShaders (&vertexShader, &shader, nullptr);
    if (bound)
    {
        juce::String message;
        // Drawn before the emitter slots because captured points keep their drawing order: new
        // particles end up behind the old ones, which the trimming of the next pass relies on.
        if (keptCount > 0)
            context->drawArrays (input->getBufferArray(), graphics::PrimitiveType::points, 0, (int) std::min<std::uint64_t> (keptCount, INT_MAX));
        if (emitted > 0 && emitter.prepareRender (renderer, GeometryProperty::points, false, message))
            context->drawArrays (emitter.getBufferArray(), graphics::PrimitiveType::points, 0, (int) std::min<std::uint64_t> (emitted, INT_MAX));
    }
    // Reached whether or not the shaders were bound: a capture that has begun must be ended before
    // the failure below is returned.
    endRendererCapture (renderer, capacity);
    if (! bound)
    {
        lastError = "Could not start the particle update pass (try to update your graphics card drivers or free video memory)!";
        primitiveCount = 0;
        return false;
    }
    return true;
}

std::uint64_t ParticlesGeometry::getNumDroppedParticles (graphics::GraphicsContext& context)
{
    const auto written = getNumWrittenVertices (context);
    const auto generated = getNumGeneratedVertices (context);
    // The counts are unsigned, so the comparison prevents a wrap-around. With 1200 generated and
    // 1000 written, 200 were dropped.
    return generated > written ? generated - written : 0;
}

bool ParticlesGeometry::downloadParticles (graphics::GraphicsContext& context, std::vector<Particle>& particles, juce::String& error)
{
    particles.clear();
    const auto n = getNumWrittenVertices (context);
    // Tested before the buffer is looked up: when nothing was written, the result is an empty
    // vector and success, even without a buffer.
    if (n == 0)
        return true;
    auto& array = getBufferArray();
    const auto* buffer = array.size() != 0 ? array.get (0)->getBuffer() : nullptr;
    if (buffer == nullptr)
    {
        error = "Invalid number of buffers";
        return false;
    }
    // Records start as zeros, so those beyond the end of a buffer shorter than n records stay
    // zero.
    particles.assign (n, Particle {});
    const void* bytes = buffer->lockForReading();
    if (bytes != nullptr)
        std::memcpy (particles.data(), bytes, (size_t) std::min<std::uint64_t> (n * sizeof (Particle), buffer->getSizeInBytes()));
    buffer->unlockForReading (bytes);
    return true;
}

bool ParticlesGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::points || property == GeometryProperty::ages || property == GeometryProperty::velocities || property == GeometryProperty::samplable;
}

void ParticlesGeometry::update (graphics::GraphicsContext& context)
{
    PointsRenderedGeometry::update (context);
    // Replaces the number of points handed to the pass by the number it wrote, which differs when
    // particles die or rules create some.
    vertexCount = getNumWrittenVertices (context);
    ready = true;
}

bool ParticlesGeometry::updateBounds (graphics::GraphicsContext& context)
{
    return emitter.updateBounds (context);
}

void ParticlesGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    PointsRenderedGeometry::releaseGpuResources (context);
    emitter.releaseGpuResources (context);
}

bool ParticlesGeometry::render (GraphicsRenderer& renderer, GeometryProperty::Value property, int instances)
{
    return PointsRenderedGeometry::render (renderer, property, instances);
}

bool ParticlesGeometry::isReady (bool flag) const
{
    return flag || ready;
}

void ParticlesGeometry::getFeedbackBufferLayouts (qel::BufferArray& array)
{
    // Order and sizes define the record: position at floats 0 to 2, velocity 3 to 5, seed 6, life
    // 7 to 9 and color 10 to 13. The sum of 14 has to match Particle and the divisor in
    // limitMaximumCount.
    const std::pair<const char*, int> attributes[] = { { "position", 3 }, { "velocity", 3 }, { "seed", 1 }, { "life", 3 }, { "color", 4 } };
    for (const auto& [name, components] : attributes)
    {
        array.addBuffer (qel::BufferLayout ((std::uint64_t) components, qel::BufferComponentType::float32, 0, 0), true);
        array.get (array.size() - 1)->layout.setName (name);
    }
}

} // namespace vimor
