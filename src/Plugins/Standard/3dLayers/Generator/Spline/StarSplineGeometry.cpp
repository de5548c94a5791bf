// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/StarSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
namespace
{
// Builds a star outline in the XY plane by walking clockwise over corners that alternate between
// the outer and inner radius, cutting each edge into precision steps. childChanged keeps the radii
// ordered and the branches at two or more before it invalidates; generateVertices then writes the
// edges plus one closing vertex that repeats the first. generatePrimitives depends on that extra
// vertex: the strip includes it, the dots do not.
constexpr int minimumBranches = 2;

/** The unit vector along v; (0, 0, 0) for a star of zero radii. */
glm::vec3 normalizeOrZero (const glm::vec3& v)
{
    const float length = glm::length (v);
    return length > 0.0f ? v / length : glm::vec3 (0.0f);
}
} // namespace

void StarSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&StarSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "5" } });
    c.variable (&StarSplineGeometry::innerRadius, "PositiveMeters", "innerRadius", { { "default", "0.5" } });
    c.variable (&StarSplineGeometry::outerRadius, "PositiveMeters", "outerRadius", { { "default", "1.0" } });
    c.variable (&StarSplineGeometry::branchesCount, "StrictlyPositiveInteger", "branchesCount", { { "default", "6" }, { "minimum", "2" } });
}

StarSplineGeometry::StarSplineGeometry() : ParametricGeometry (staticMetaClass), precision (5), innerRadius (0.5), outerRadius (1.0), branchesCount (6)
{
    qel::parentDeclaredMembers (*this);
}

StarSplineGeometry::~StarSplineGeometry() = default;

void StarSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child != &branchesCount && child != &precision && child != &innerRadius && child != &outerRadius)
        return;
    // The minimum in declareVariables does not clamp a value by itself, so it is enforced here.
    if (branchesCount.getValue() < minimumBranches)
    {
        qel::VolatileTransactionBuilder transaction (*this);
        branchesCount.setValue (minimumBranches, true);
    }
    // The radius just changed is the one that gives way: an inner radius of 1.5 with an outer one
    // of 1.0 becomes 1.0.
    if (child == &innerRadius && innerRadius.getValue() > outerRadius.getValue())
    {
        qel::VolatileTransactionBuilder transaction (*this);
        innerRadius.setValue (outerRadius.getValue(), true);
    }
    // The mirror case: an outer radius lowered to 0.3 with an inner one of 0.5 goes back up to
    // 0.5.
    if (child == &outerRadius && outerRadius.getValue() < innerRadius.getValue())
    {
        qel::VolatileTransactionBuilder transaction (*this);
        outerRadius.setValue (innerRadius.getValue(), true);
    }
    // Comes after the corrections, so the star is regenerated from the corrected values.
    invalidate();
}

void StarSplineGeometry::generateVertices()
{
    const auto n = atLeast (precision.getValue(), 1), b = atLeast (branchesCount.getValue(), minimumBranches);
    // Two edges per branch, n vertices per edge and one closing vertex: the defaults give 2 * 5 *
    // 6 + 1 = 61. Computed in double so that huge stored counts reach the bound check without
    // integer overflow.
    const double count = 2.0 * (double) n * (double) b + 1.0;
    if (! isWithinMeshVertexBound (count))
        return;
    const float ro = (float) outerRadius.getValue(), ri = (float) innerRadius.getValue();
    const auto corners = 2 * b;
    // Half the angle between two outer tips: 30 degrees for six branches.
    const float delta = (float) (3.141592653589793 / (double) b);
    auto corner = [&] (std::int64_t k) {
        // Also right for k = -1, whose remainder is -1 and so selects the inner radius.
        const float r = (k % 2 == 0) ? ro : ri;
        const float angle = -(float) k * delta;
        return glm::vec3 (r * std::cos (angle), r * std::sin (angle), 0.0f);
    };
    // The length of one edge, taken between an inner and an outer corner delta apart; by symmetry
    // all edges share it. The defaults give about 0.62 and a perimeter of about 7.44.
    const float edge = glm::length (glm::vec3 (ri, 0.0f, 0.0f) - glm::vec3 (ro * std::cos (delta), 0.0f, ro * std::sin (delta)));
    const float perimeter = (float) corners * edge;

    reserveSplineVertices (*this, (std::uint32_t) count);
    const auto range = appendVerticesWithTangents ((std::uint32_t) count);
    if (range.positions == nullptr)
        return;
    std::uint32_t v = 0;
    for (std::int64_t k = 0; k < corners; ++k)
    {
        const auto from = corner (k), next = corner (k + 1), previous = corner (k - 1);
        // A corner belongs to two edges, so its tangent runs from the previous corner to the next.
        // Tangents are as long as the perimeter, not unit vectors.
        const auto cornerTangent = perimeter * normalizeOrZero (next - previous);
        const auto edgeTangent = perimeter * normalizeOrZero (next - from);
        for (std::int64_t i = 0; i < n; ++i, ++v)
        {
            const auto tangent = i == 0 ? cornerTangent : edgeTangent;
            // The steps are 1 / V wide, so the closing vertex jumps to 1 (kept: stored scenes render so).
            const float u = (float) (i + k * n) / (float) count;
            range.positions[v] = from + (next - from) * ((float) i / (float) n);
            range.normals[v] = splinePlaneNormal;
            range.texCoords[v] = { u, u };
            range.tangents[v] = tangent;
            range.bitangents[v] = computePlanarBitangent (tangent);
        }
    }
    // v now equals count - 1. The first corner is written out directly, free of the rounding that
    // corner (corners) would bring.
    range.positions[v] = { ro, 0.0f, 0.0f };
    range.normals[v] = splinePlaneNormal;
    // With the defaults the vertex before this one has u = 59 / 61, about 0.967.
    range.texCoords[v] = { 1.0f, 1.0f };
    range.tangents[v] = { 0.0f, -perimeter, 0.0f };
    range.bitangents[v] = { 1.0f, 0.0f, 0.0f };
}

void StarSplineGeometry::generatePrimitives()
{
    const auto count = getNumVertices();
    // The closing vertex is left out, since a dot there would double the first. The test keeps the
    // unsigned count from wrapping when there are no vertices.
    addSplineDots (*this, "Star dots", count > 0 ? count - 1 : 0);
    addSplineStrip (*this, "Star", count, true);
}

} // namespace vimor
