// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/3d/ShaderStructures.h"

#include <algorithm>
#include <climits>

namespace vimor
{
// Runs a GPU capture pass that turns emitter slots into sampled points and keeps the number that
// came out. The constructor parents the emitter and both shader stages to this object.
// generatePoints sizes the emitter, hands the sampler to the geometry stage, draws between the
// begin and end of a capture and leaves a provisional primitiveCount. update then replaces that
// count with the one read back and raises ready, so the count is final only after update.
RandomPointsGeometry::RandomPointsGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &emitter, &vertexShader, &samplingShader })
        member->setParent (this);
}

RandomPointsGeometry::~RandomPointsGeometry()
{
    samplingShader.positions.set (nullptr, false);
}

bool RandomPointsGeometry::generatePoints (GraphicsRenderer& renderer, PositionSampler& sampler, std::uint64_t count, juce::String& error)
{
    auto* context = renderer.getGraphicsContext();
    if (context == nullptr)
    {
        // A renderer without a context (hit tests, loading) draws nothing: no slot is made.
        primitiveCount = 0;
        return true;
    }
    if (! emitter.ensureCount (count))
    {
        error = "Could not allocate " + juce::String ((juce::int64) count) + " points";
        primitiveCount = 0;
        return false;
    }
    // Reassigned only when the sampler differs, so repeated passes with one sampler leave the
    // shader's pointer untouched.
    if (samplingShader.positions.get() != &sampler)
        samplingShader.positions.set (&sampler, true);
    // An upper bound until update runs: with 1000 slots asked and 940 samples captured, it stays
    // 1000 and then becomes 940.
    primitiveCount = count;
    ready = false;

    // Room for one point at least, so that an empty pass still publishes its empty result.
    const auto capacity = std::max<std::uint64_t> (count, 1);
    if (! beginRendererCapture (renderer, capacity, graphics::GeometryType::points, error))
    {
        primitiveCount = 0;
        return false;
    }
    const bool bound = renderer.useShaders (&vertexShader, &samplingShader, nullptr);
    // A count of 0 skips the draw but still goes through begin and end. The draw call takes an
    // int, so the count is capped there: 3,000,000,000 slots would draw 2,147,483,647.
    if (bound && count > 0)
    {
        juce::String message;
        if (emitter.prepareRender (renderer, GeometryProperty::points, false, message))
            context->drawArrays (emitter.getBufferArray(), graphics::PrimitiveType::points, 0, (int) std::min<std::uint64_t> (count, INT_MAX));
    }
    // Comes before the test of bound, so a capture whose shaders did not start is still closed,
    // with the capacity it was opened with.
    endRendererCapture (renderer, capacity);
    if (! bound)
    {
        error = "Could not start the random points pass (try to update your graphics card drivers or free video memory)!";
        primitiveCount = 0;
        return false;
    }
    return true;
}

bool RandomPointsGeometry::hasProperty (GeometryProperty::Value property) const
{
    return property == GeometryProperty::points || property == GeometryProperty::texCoords || property == GeometryProperty::samplable;
}

void RandomPointsGeometry::update (graphics::GraphicsContext& context)
{
    PointsRenderedGeometry::update (context);
    primitiveCount = getNumWrittenVertices (context);
    ready = true;
}

bool RandomPointsGeometry::updateBounds (graphics::GraphicsContext& context)
{
    return emitter.updateBounds (context);
}

void RandomPointsGeometry::releaseGpuResources (graphics::GraphicsContext& context)
{
    PointsRenderedGeometry::releaseGpuResources (context);
    emitter.releaseGpuResources (context);
    // Nothing is left to replay.
    primitiveCount = 0;
}

bool RandomPointsGeometry::isReady (bool flag) const
{
    return flag || ready;
}

} // namespace vimor
