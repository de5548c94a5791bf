// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/RectangleSplineGeometry.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
namespace
{
/** The length of a corner's tangent along each axis: the bisector of length 4. */
const float cornerComponent = std::sqrt (2.0f) * 0.5f * 4.0f;
} // namespace

void RectangleSplineGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RectangleSplineGeometry::precision, "StrictlyPositiveInteger", "precision", { { "default", "5" } });
}

RectangleSplineGeometry::RectangleSplineGeometry() : ParametricGeometry (staticMetaClass), precision (5)
{
    qel::parentDeclaredMembers (*this);
}

RectangleSplineGeometry::~RectangleSplineGeometry() = default;

void RectangleSplineGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    ParametricGeometry::childChanged (child, origin);
    if (child == &precision)
        invalidate();
}

void RectangleSplineGeometry::addRectangleSide (const glm::vec3& from, const glm::vec3& to, std::uint32_t count, float textureOffset, const glm::vec3& cornerTangent)
{
    const auto side = to - from;
    // from and to must differ, since a zero side cannot be normalised.
    const auto sideTangent = glm::normalize (side) * 4.0f;
    const auto range = appendVerticesWithTangents (count);
    if (range.positions == nullptr)
        return;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // Stays below 1, so the end corner is left to the next side: 5 steps give 0, 0.2, 0.4, 0.6
        // and 0.8.
        const float u = (float) i / (float) count;
        const auto tangent = i == 0 ? cornerTangent : sideTangent;
        // Each side covers a quarter of the texture range: step 2 of 5 on the third side gives
        // 0.25 * 0.4 + 0.5 = 0.6.
        const float v = 0.25f * u + textureOffset;
        range.positions[i] = from + side * u;
        range.normals[i] = splinePlaneNormal;
        range.texCoords[i] = { v, v };
        range.tangents[i] = tangent;
        range.bitangents[i] = computePlanarBitangent (tangent);
    }
}

void RectangleSplineGeometry::generateVertices()
{
    const auto n = atLeast (precision.getValue(), 1);
    // Computed in double and tested before the count is narrowed to 32 bits.
    if (! isWithinMeshVertexBound (4.0 * (double) n + 1.0))
        return;
    const float c = cornerComponent;
    const glm::vec3 corners[] = { { 0.5f, 0.5f, 0.0f }, { 0.5f, -0.5f, 0.0f }, { -0.5f, -0.5f, 0.0f }, { -0.5f, 0.5f, 0.0f } };
    // Each is the sum of the directions of the sides meeting there: at corner 0 the outline
    // arrives along +x and leaves along -y, giving (c, -c) with c about 2.83 and a length of 4.
    const glm::vec3 cornerTangents[] = { { c, -c, 0.0f }, { -c, -c, 0.0f }, { -c, c, 0.0f }, { c, c, 0.0f } };
    reserveSplineVertices (*this, (std::uint32_t) (4 * n + 1));
    // The modulo leads the fourth side back to corner 0.
    for (int side = 0; side < 4; ++side)
        addRectangleSide (corners[side], corners[(side + 1) % 4], (std::uint32_t) n, 0.25f * (float) side, cornerTangents[side]);
    // Repeats the first vertex but with texture coordinate 1, so the last step runs on from 0.95
    // (at 5 steps) instead of jumping back to 0.
    addVertexWithTangents (corners[0], splinePlaneNormal, { 1.0f, 1.0f }, cornerTangents[0], computePlanarBitangent (cornerTangents[0]));
}

void RectangleSplineGeometry::generatePrimitives()
{
    const auto count = getNumVertices();
    addSplineStrip (*this, "Rectangle", count, true);
    // The closing vertex gets no dot of its own, as it lies on the first: 21 vertices give 20
    // dots.
    addSplineDots (*this, "Rectangle dots", count > 0 ? count - 1 : 0);
}

} // namespace vimor
