// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Reading a spline geometry back: its vertex attributes, its strips and dots by name, and
// Eigen's shortest-arc frame as the reference for the frames of space curves.
#pragma once

#include "../Mesh/MeshCheckSupport.h"

#include <Eigen/Geometry>

namespace splinetest
{
using meshcheck::indicesOf;
using meshcheck::named;

/** One vertex of a spline geometry. */
struct Vertex
{
    glm::vec3 position, normal;
    glm::vec2 texCoord;
    glm::vec3 tangent, bitangent;
};

/** The vertices of the geometry after bringing it up to date; the adjacency end copies that an
    open strip appends are left out when count is given. */
inline std::vector<Vertex> verticesOf (vimor::ParametricGeometry& geometry, std::uint64_t count = ~std::uint64_t (0))
{
    geometry.ensureGenerated();
    std::vector<Vertex> vertices;
    const auto n = std::min<std::uint64_t> (geometry.getNumVertices(), count);
    for (std::uint64_t i = 0; i < n; ++i)
        vertices.push_back ({ geometry.getPositionBuffer().getElements()[i], geometry.getNormalBuffer().getElements()[i], geometry.getTexCoordBuffer().getElements()[i],
                              geometry.getTangentBuffer().getElements()[i], geometry.getBitangentBuffer().getElements()[i] });
    return vertices;
}

/** The line strip (not its adjacency companion) named name; null when there is none. */
inline const vimor::GeometryPrimitive* stripOf (vimor::ParametricGeometry& geometry, const juce::String& name)
{
    for (auto* p : named (geometry, name))
        if (p->getType() == graphics::PrimitiveType::lineStrip)
            return p;
    return nullptr;
}

/** The adjacency companion of the strip named name; null when there is none. */
inline const vimor::GeometryPrimitive* adjacencyOf (vimor::ParametricGeometry& geometry, const juce::String& name)
{
    for (auto* p : named (geometry, name))
        if (p->getType() == graphics::PrimitiveType::lineStripAdjacency)
            return p;
    return nullptr;
}

/** Whether the strip named name was ended closed: its adjacency wraps onto its own vertices
    (an open end gets copies appended after the curve's count vertices). */
inline bool isClosed (vimor::ParametricGeometry& geometry, const juce::String& name, std::uint32_t count)
{
    const auto* adjacency = adjacencyOf (geometry, name);
    if (adjacency == nullptr || adjacency->getNumIndices() < 2)
        return false;
    const auto indices = indicesOf (*adjacency);
    return indices.front() < count && indices.back() < count;
}

/** Eigen's frame of direction d, in double: q (1, 0, 0) and q (0, 1, 0) for q taking (0, 0, 1)
    onto d. */
inline std::pair<glm::dvec3, glm::dvec3> eigenFrame (const glm::dvec3& d)
{
    Eigen::Quaterniond q;
    q.setFromTwoVectors (Eigen::Vector3d (0.0, 0.0, 1.0), Eigen::Vector3d (d.x, d.y, d.z));
    const Eigen::Vector3d b = q * Eigen::Vector3d (1.0, 0.0, 0.0), n = q * Eigen::Vector3d (0.0, 1.0, 0.0);
    return { { b.x(), b.y(), b.z() }, { n.x(), n.y(), n.z() } };
}

/** The largest component difference of two vectors. */
inline double distance (const glm::dvec3& a, const glm::dvec3& b)
{
    const auto d = glm::abs (a - b);
    return std::max ({ d.x, d.y, d.z });
}

/** Expects every vertex's bitangent and normal to be Eigen's frame of its tangent within 1e-6. */
inline void expectEigenFrames (const std::vector<Vertex>& vertices)
{
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const auto [b, n] = eigenFrame (glm::dvec3 (vertices[i].tangent));
        EXPECT_LT (distance (glm::dvec3 (vertices[i].bitangent), b), 1e-6) << i;
        EXPECT_LT (distance (glm::dvec3 (vertices[i].normal), n), 1e-6) << i;
    }
}

} // namespace splinetest
