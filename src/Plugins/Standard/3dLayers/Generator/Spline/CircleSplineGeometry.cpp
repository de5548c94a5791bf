// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/CircleSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <cmath>

namespace vimor
{
namespace
{
// Builds a unit circle as a closed spline. A change of precision invalidates the geometry;
// generateVertices writes the samples with their frames, and generatePrimitives derives the strip
// and the dots from the vertex count, so it needs the vertices first. This constant is the fewest
// steps used, whatever precision is stored.
constexpr int minimumCirclePrecision = 3;
} // namespace

void CircleSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&CircleSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "50" }, { "minimum", "3" } });
}

CircleSplineGeometry::CircleSplineGeometry() : ParametricGeometry (staticMetaClass), precision (50)
{
    qel::parentDeclaredMembers (*this);
}

CircleSplineGeometry::~CircleSplineGeometry() = default;

void CircleSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision)
        invalidate();
}

void CircleSplineGeometry::generateVertices()
{
    const auto n = atLeast (precision.getValue(), minimumCirclePrecision);
    // Tested as a double before the casts to 32 bits, so an oversized precision cannot wrap to a
    // small count.
    if (! isWithinMeshVertexBound ((double) n + 1.0))
        return;
    constexpr double twoPi = 6.283185307179586;
    constexpr float twoPiF = 6.2831855f;
    reserveSplineVertices (*this, (std::uint32_t) (n + 1));
    const auto range = appendVerticesWithTangents ((std::uint32_t) (n + 1));
    if (range.positions == nullptr)
        return;
    // The loop includes n. With 4 steps the points are (1, 0), (0, -1), (-1, 0), (0, 1) and (1, 0)
    // again, up to rounding, while u runs 0, 0.25, 0.5, 0.75, 1. The repeated point lets the
    // texture coordinate reach 1 at the seam.
    for (std::int64_t i = 0; i <= n; ++i)
    {
        const double theta = -((double) i * twoPi / (double) n);
        const float c = (float) std::cos (theta), s = (float) std::sin (theta);
        const float u = (float) i / (float) n;
        range.positions[i] = { c, s, 0.0f };
        range.normals[i] = { 0.0f, 0.0f, 1.0f };
        range.texCoords[i] = { u, u };
        range.tangents[i] = { twoPiF * s, -twoPiF * c, 0.0f };
        range.bitangents[i] = { c, s, 0.0f };
    }
}

void CircleSplineGeometry::generatePrimitives()
{
    const auto count = getNumVertices();
    addSplineStrip (*this, "Circle", count, true);
    // Leaves out the repeated last vertex: 50 steps give 51 vertices and 50 dots. The test keeps
    // an empty geometry from computing 0 - 1.
    addSplineDots (*this, "Circle Dots", count > 0 ? count - 1 : 0);
}

} // namespace vimor
