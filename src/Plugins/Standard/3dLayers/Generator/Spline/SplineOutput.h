// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once
// What the spline geometries share: the tangent frame of space curves, the frame of planar
// curves, the strip and dots they emit, and how stored counts are bounded.

#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <glm/vec3.hpp>

#include <cstdint>

namespace vimor
{
/** The normal of the planar curves (circle, rectangle, star). */
constexpr glm::vec3 splinePlaneNormal (0.0f, 0.0f, 1.0f);

/** The normal and bitangent of a space curve's vertex. */
struct SplineFrame
{
    glm::vec3 normal;
    glm::vec3 bitangent;
};

/**
    The frame of a space curve running along direction: with q the shortest-arc rotation taking
    (0, 0, 1) onto the normalised direction (Eigen's Quaternion::setFromTwoVectors, which handles
    the opposite direction through its singular-value fallback), the bitangent is q (1, 0, 0) and
    the normal q (0, 1, 0). A zero or non-finite direction takes the frame of (0, 0, 1): normal
    (0, 1, 0), bitangent (1, 0, 0).
*/
SplineFrame computeTangentFrame (const glm::vec3& direction);

/** The bitangent of a planar curve (normal (0, 0, 1)) with tangent t: normalize (N x t), that is
    (-t.y, t.x, 0) / |t|; (0, 0, 0) for a zero tangent. */
glm::vec3 computePlanarBitangent (const glm::vec3& tangent);

/** Writes vertex i of a space curve (knot, function): the position, the unit tangent along chord
    (the difference of its neighbours; (0, 0, 1) when they coincide) with its tangent frame, and
    texCoord (u, u). */
void writeSpaceCurveVertex (const BufferArrayGeometry::VertexRange& range, std::int64_t i, const glm::vec3& position, const glm::vec3& chord, float u);

/** Reserves count vertices in the position, normal and texture-coordinate buffers and in every
    tangent, bitangent or colour buffer already present. */
void reserveSplineVertices (BufferArrayGeometry& geometry, std::uint32_t count);

/** A line strip named name over the vertices 0 .. count - 1, ended closed (the last vertex
    repeats the first) or open. */
void addSplineStrip (BufferArrayGeometry& geometry, const juce::String& name, std::uint32_t count, bool closed);

/** A points primitive named name holding the vertices 0 .. count - 1; then ends any open strip. */
void addSplineDots (BufferArrayGeometry& geometry, const juce::String& name, std::uint32_t count);

/** The three components of a 3D vector, as doubles (0 for a component that is not a number). */
glm::dvec3 readVector (const graphics::Vector3d& vector);

/** A stored count used no lower than minimum: declared minimums do not clamp what a file stores. */
inline std::int64_t atLeast (std::int64_t value, std::int64_t minimum)
{
    return value < minimum ? minimum : value;
}

} // namespace vimor
