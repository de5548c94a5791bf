// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Spline/SplineOutput.h"

#include "Libraries/Framework/Value/Number.h"

#include <Eigen/Geometry>
#include <glm/geometric.hpp>

#include <cmath>

namespace vimor
{
// Supplies the spline geometries with vertex frames and with the calls that turn a run of vertices
// into strips and dots. Space curves get their frame from a rotation of the Z axis onto the
// tangent, planar curves from a quarter turn in the XY plane; both answer a zero direction with
// fixed values instead of dividing by zero. Vertices must be reserved and written before the strip
// and dots that index them are of use.
SplineFrame computeTangentFrame (const glm::vec3& direction)
{
    const float length = std::sqrt (direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // The negated test also catches NaN. Squares that overflow float, as with a component of 1e20,
    // make the length infinite and take this branch too.
    if (! (length > 0.0f) || ! std::isfinite (length))
        return { { 0.0f, 1.0f, 0.0f }, { 1.0f, 0.0f, 0.0f } };
    // In double, as Eigen's own frames are compared; the fallback for the opposite of (0, 0, 1)
    // then picks the same axis whatever the caller's precision.
    Eigen::Quaterniond q;
    // Eigen normalises both vectors, so direction may have any length.
    q.setFromTwoVectors (Eigen::Vector3d (0.0, 0.0, 1.0), Eigen::Vector3d (direction.x, direction.y, direction.z));
    // q (1, 0, 0) and q (0, 1, 0) are the first two columns of q's rotation matrix.
    const double x = q.x(), y = q.y(), z = q.z(), w = q.w();
    // For direction (1, 0, 0), w and y are both about 0.707, which gives bitangent (0, 0, -1) and
    // normal (0, 1, 0).
    const glm::vec3 bitangent ((float) (1.0 - 2.0 * (y * y + z * z)), (float) (2.0 * (x * y + w * z)), (float) (2.0 * (x * z - w * y)));
    const glm::vec3 normal ((float) (2.0 * (x * y - w * z)), (float) (1.0 - 2.0 * (x * x + z * z)), (float) (2.0 * (y * z + w * x)));
    return { normal, bitangent };
}

glm::vec3 computePlanarBitangent (const glm::vec3& tangent)
{
    const float length = std::sqrt (tangent.x * tangent.x + tangent.y * tangent.y);
    if (! (length > 0.0f))
        return glm::vec3 (0.0f);
    // A quarter turn anticlockwise that ignores z: (3, 4, 0) gives (-0.8, 0.6, 0).
    return glm::vec3 (-tangent.y / length, tangent.x / length, 0.0f);
}

glm::dvec3 readVector (const graphics::Vector3d& vector)
{
    auto read = [] (const qel::Object* component) {
        // The cast also yields nullptr for a null component, which then reads as 0.
        const auto* number = dynamic_cast<const qel::Number*> (component);
        return number != nullptr ? number->getRealValue() : 0.0;
    };
    return { read (vector.getX()), read (vector.getY()), read (vector.getZ()) };
}

void reserveSplineVertices (BufferArrayGeometry& geometry, std::uint32_t count)
{
    geometry.reserveVertices (count, true, true, true);
}

void addSplineStrip (BufferArrayGeometry& geometry, const juce::String& name, std::uint32_t count, bool closed)
{
    geometry.beginLineStrip (name, count);
    geometry.addIndexSequence (0, count, 1);
    // No extra index is added for closing; the caller's last vertex must already repeat the first.
    if (closed)
        geometry.endClosedLineStrip();
    else
        geometry.endLineStrip();
}

void addSplineDots (BufferArrayGeometry& geometry, const juce::String& name, std::uint32_t count)
{
    geometry.addPrimitive (name, graphics::PrimitiveType::points, count);
    geometry.addIndexSequence (0, count, 1);
    geometry.endLineStrip();
}

void writeSpaceCurveVertex (const BufferArrayGeometry::VertexRange& range, std::int64_t i, const glm::vec3& position, const glm::vec3& chord, float u)
{
    // Only the chord's direction is kept: (0, 3, 4) becomes the tangent (0, 0.6, 0.8). Neither i
    // nor the range's pointers are checked, so the caller must have tested the range.
    const float length = glm::length (chord);
    // Coinciding neighbours (a curve collapsed to a point) run along (0, 0, 1).
    const auto tangent = length > 0.0f ? chord / length : glm::vec3 (0.0f, 0.0f, 1.0f);
    const auto frame = computeTangentFrame (tangent);
    range.positions[i] = position;
    range.normals[i] = frame.normal;
    range.texCoords[i] = { u, u };
    range.tangents[i] = tangent;
    range.bitangents[i] = frame.bitangent;
}

} // namespace vimor
