// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Independent checks of a mesh geometry's buffers: its primitives by name, its surface triangles
// by GL's rules (strips alternate their winding, fans turn around their first index), the volume
// they enclose by the divergence theorem, their facing, and the tangent frames of a vertex grid
// against central differences of its positions.
#pragma once

#include "../../_3dLayersTestSupport.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Graphics/Geometry/ParametricGeometry.h"

#include <glm/geometric.hpp>
#include <glm/glm.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace meshcheck
{
// The solids' signed distances, in single precision as their shaders compute them.
inline float cylinderDistance (glm::vec3 p, glm::vec2 radius, float height)
{
    const glm::vec2 h ((radius.x + radius.y) / 2.0f, height / 2.0f);
    const glm::vec2 d = glm::abs (glm::vec2 (glm::length (glm::vec2 (p.x, p.z)), p.y - height / 2.0f)) - h;
    return std::min (std::max (d.x, d.y), 0.0f) + glm::length (glm::max (d, glm::vec2 (0.0f)));
}

inline float capsuleDistance (glm::vec3 p, float radius, float height)
{
    constexpr float epsilon = 0.001f;
    const glm::vec3 a (0.0f, radius + epsilon, 0.0f), b (0.0f, std::max (height - radius - epsilon, radius - epsilon), 0.0f);
    const auto pa = p - a, ba = b - a;
    const float k = std::clamp (glm::dot (pa, ba) / glm::dot (ba, ba), 0.0f, 1.0f);
    return glm::length (pa - ba * k) - radius;
}

inline float torusDistance (glm::vec3 p, float ring, float thickness)
{
    return glm::length (glm::vec2 (glm::length (glm::vec2 (p.x, p.y)) - ring, p.z)) - thickness;
}

/** The primitives named name, in order, after bringing the geometry up to date. */
inline std::vector<const vimor::GeometryPrimitive*> named (vimor::ParametricGeometry& geometry, const juce::String& name)
{
    geometry.ensureGenerated();
    std::vector<const vimor::GeometryPrimitive*> found;
    for (int i = 0; i < geometry.getPrimitives().size(); ++i)
        if (auto* p = geometry.getPrimitives().get (i); p->getName() == name)
            found.push_back (p);
    return found;
}

/** The indices of a primitive, restarts included. */
inline std::vector<std::uint32_t> indicesOf (const vimor::GeometryPrimitive& primitive)
{
    return std::vector<std::uint32_t> (primitive.getIndices(), primitive.getIndices() + primitive.getNumIndices());
}

/** The triangles of the surface primitives, each wound as GL draws it. */
inline std::vector<glm::uvec3> surfaceTriangles (vimor::ParametricGeometry& geometry)
{
    geometry.ensureGenerated();
    using Type = graphics::PrimitiveType;
    std::vector<glm::uvec3> triangles;
    for (int p = 0; p < geometry.getPrimitives().size(); ++p)
    {
        const auto* primitive = geometry.getPrimitives().get (p);
        const auto* indices = primitive->getIndices();
        const auto n = primitive->getNumIndices();
        const auto type = primitive->getType();
        if (type == Type::triangles)
            for (std::uint64_t i = 0; i + 2 < n; i += 3)
                triangles.emplace_back (indices[i], indices[i + 1], indices[i + 2]);
        if (type != Type::triangleStrip && type != Type::triangleFan)
            continue;
        std::uint64_t start = 0;
        for (std::uint64_t i = 0; i < n; ++i)
        {
            if (indices[i] == vimor::restartIndex)
            {
                start = i + 1;
                continue;
            }
            if (i < start + 2)
                continue;
            if (type == Type::triangleFan)
                triangles.emplace_back (indices[start], indices[i - 1], indices[i]);
            else if (((i - start) % 2) == 1)
                triangles.emplace_back (indices[i - 1], indices[i - 2], indices[i]);
            else
                triangles.emplace_back (indices[i - 2], indices[i - 1], indices[i]);
        }
    }
    return triangles;
}

/** The buffers of a generated geometry. */
struct Buffers
{
    const glm::vec3 *positions, *normals, *tangents, *bitangents;
    const glm::vec2* texCoords;
    std::uint32_t count;
};

inline Buffers buffersOf (vimor::ParametricGeometry& geometry)
{
    geometry.ensureGenerated();
    return { geometry.findPositionBuffer()->getElements(), geometry.getNormalBuffer().getElements(), geometry.findTangentBuffer()->getElements(),
             geometry.findBitangentBuffer()->getElements(), geometry.findTexCoordBuffer()->getElements(), geometry.getNumVertices() };
}

/** The volume enclosed by the triangles (divergence theorem), in double precision. */
inline double enclosedVolume (vimor::ParametricGeometry& geometry)
{
    const auto b = buffersOf (geometry);
    double volume = 0.0;
    for (const auto& t : surfaceTriangles (geometry))
        volume += glm::dot (glm::dvec3 (b.positions[t.x]), glm::cross (glm::dvec3 (b.positions[t.y]), glm::dvec3 (b.positions[t.z]))) / 6.0;
    return volume;
}

/** Expects every triangle that is not degenerate to face along its vertex normals; returns how
    many were checked. */
inline int expectTrianglesFaceAlongTheirNormals (vimor::ParametricGeometry& geometry)
{
    const auto b = buffersOf (geometry);
    int checked = 0, wrong = 0;
    for (const auto& t : surfaceTriangles (geometry))
    {
        const auto n = glm::cross (glm::dvec3 (b.positions[t.y] - b.positions[t.x]), glm::dvec3 (b.positions[t.z] - b.positions[t.x]));
        if (glm::length (n) < 1e-10)
            continue;
        ++checked;
        if (! (glm::dot (n, glm::dvec3 (b.normals[t.x] + b.normals[t.y] + b.normals[t.z])) > 0.0) && ++wrong <= 5)
            ADD_FAILURE() << "triangle " << t.x << ", " << t.y << ", " << t.z << " faces against its normals";
    }
    EXPECT_EQ (wrong, 0);
    return checked;
}

/** Expects every vertex of [first, end) on the surface (|distance| within 1e-5) with a unit normal
    equal to the analytic outward normal within 1e-4. */
inline void expectOnTheSurfaceWithOutwardNormals (vimor::ParametricGeometry& geometry, std::uint32_t first, std::uint32_t end,
                                                  const std::function<double (glm::dvec3)>& distance, const std::function<glm::dvec3 (glm::dvec3)>& outward)
{
    const auto b = buffersOf (geometry);
    ASSERT_LE (end, b.count);
    int wrong = 0;
    for (auto i = first; i < end && wrong < 5; ++i)
    {
        const glm::dvec3 p (b.positions[i]), n (b.normals[i]);
        const bool ok = std::abs (distance (p)) <= 1e-5 && std::abs (glm::length (n) - 1.0) <= 1e-5 && glm::length (n - outward (p)) <= 1e-4;
        if (! ok)
        {
            ++wrong;
            const auto o = outward (p);
            ADD_FAILURE() << "vertex " << i << " at " << p.x << ", " << p.y << ", " << p.z << ": distance " << distance (p) << ", normal " << n.x << ", " << n.y << ", "
                          << n.z << " against " << o.x << ", " << o.y << ", " << o.z;
        }
    }
}

/** Expects, at the inner vertices of the grid of rows x columns vertices starting at first, the
    tangent to equal the central difference of the neighbouring positions per unit of u, and the
    bitangent per unit of v, within 1e-3 of the larger of its length and floor. Rows in skipped
    (where two parts of a profile of different curvature meet, so that the difference spans both)
    are left out. */
inline void expectTangentsAreCentralDifferences (vimor::ParametricGeometry& geometry, std::uint32_t first, std::uint32_t rows, std::uint32_t columns, double floor,
                                                 const std::vector<std::uint32_t>& skipped = {})
{
    const auto b = buffersOf (geometry);
    int wrong = 0;
    auto check = [&] (std::uint32_t i, std::uint32_t before, std::uint32_t after, int axis, const glm::vec3* frame, const char* what) {
        const double delta = (double) b.texCoords[after][axis] - (double) b.texCoords[before][axis];
        const auto difference = (glm::dvec3 (b.positions[after]) - glm::dvec3 (b.positions[before])) / delta;
        const glm::dvec3 expected (frame[i]);
        if (glm::length (difference - expected) > 1e-3 * std::max (glm::length (expected), floor) && ++wrong <= 5)
            ADD_FAILURE() << what << " of vertex " << i << ": " << expected.x << ", " << expected.y << ", " << expected.z << " against the difference "
                          << difference.x << ", " << difference.y << ", " << difference.z;
    };
    for (std::uint32_t r = 1; r + 1 < rows; ++r)
        if (std::find (skipped.begin(), skipped.end(), r) == skipped.end())
            for (std::uint32_t c = 1; c + 1 < columns; ++c)
            {
                const auto i = first + r * columns + c;
                check (i, i - 1, i + 1, 0, b.tangents, "tangent");
                check (i, i - columns, i + columns, 1, b.bitangents, "bitangent");
            }
    EXPECT_EQ (wrong, 0);
}

} // namespace meshcheck
