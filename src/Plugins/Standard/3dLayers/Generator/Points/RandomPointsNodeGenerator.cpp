// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Points/RandomPointsNodeGenerator.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Graphics/GL/GLFunctions.h"
#include "Libraries/Graphics/OpenGL/GLGraphicsContext.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
// Exposes a seed, a count and a sampler, and runs a fresh sampling pass at each geometry request.
// getGeometry limits the count to what the context can read back, lets the geometry draw, and
// records any failure or limit in error and limitedTo. checkValidity only reports those two
// fields, so it describes the latest request.
void RandomPointsNodeGenerator::declareVariables (qel::DeclarationContext& c)
{
    // The seed lives inside the nested shader, so an accessor reaches it instead of a member
    // pointer; there is no second copy to keep in step.
    c.variableThrough ([] (qel::Object& o) -> qel::Object* { return &static_cast<RandomPointsNodeGenerator&> (o).geometry.samplingShader.seed; }, "Seed", "seed");
    c.variable (&RandomPointsNodeGenerator::count, "PositiveInteger", "count", { { "default", "1000" } });
    c.variable (&RandomPointsNodeGenerator::positions, "OwnedPointer(PositionSampler)", "positions",
                { { "default", "=> 'SpherePositionSampler void" }, { "displayInElementTree", "True" } });
}

RandomPointsNodeGenerator::RandomPointsNodeGenerator() : count (1000)
{
    qel::parentDeclaredMembers (*this);
    geometry.setParent (this);
}

RandomPointsNodeGenerator::~RandomPointsNodeGenerator()
{
    // The shader holds the same sampler as positions, so its pointer is cleared first and never
    // outlasts the owning one.
    geometry.samplingShader.positions.set (nullptr, false);
    positions.set (nullptr, false);
}

// Rounds down to whole records: 65536 texels give 3640 points, as 3640 * 18 = 65520. A result of 0
// means unknown, and getGeometry then applies no limit.
std::uint64_t RandomPointsNodeGenerator::getMaximumCount (std::int64_t maxTextureBufferTexels)
{
    // A captured point is an 18-float record.
    return maxTextureBufferTexels > 0 ? (std::uint64_t) maxTextureBufferTexels / 18 : 0;
}

Geometry* RandomPointsNodeGenerator::getGeometry (GraphicsRenderer& renderer)
{
    // Cleared before the early return too, so a removed sampler does not leave an old error or
    // limit behind.
    error = {};
    limitedTo = 0;
    auto* sampler = positions.get();
    if (sampler == nullptr)
        return nullptr;
    // Clamped while still signed: -1 cast straight to unsigned would become an enormous count.
    auto wanted = (std::uint64_t) std::max<std::int64_t> (0, count.getValue());
    auto* gl = dynamic_cast<graphics::GLGraphicsContext*> (renderer.getGraphicsContext());
    const auto maximum = gl != nullptr ? getMaximumCount (gl->getFunctions().getMaxTextureBufferSize()) : 0;
    if (maximum != 0 && wanted > maximum)
    {
        // A stored count is unbounded: beyond what shaders can read back nothing is allocated.
        wanted = limitedTo = maximum;
    }
    juce::String failure;
    // A failed pass still returns the geometry, with no points; the reason reaches the user
    // through checkValidity.
    if (! geometry.generatePoints (renderer, *sampler, wanted, failure))
        error = failure;
    return &geometry;
}

bool RandomPointsNodeGenerator::checkValidity (qel::SuccessStatus& status)
{
    if (! NodeGenerator::checkValidity (status))
        return false;
    if (error.isNotEmpty())
    {
        status.setError (error);
        return false;
    }
    // A limit also returns false, although the points were drawn and the status holds only a
    // warning.
    if (limitedTo != 0)
    {
        status.setWarning ("Random points limited to " + juce::String ((juce::int64) limitedTo));
        return false;
    }
    return true;
}

bool RandomPointsNodeGenerator::hasBoundingBox()
{
    return false;
}

bool RandomPointsNodeGenerator::hasBoundingSphere()
{
    return false;
}

} // namespace vimor
