// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/GeosphereGeometry.h"
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshConventions.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace vimor
{
// Builds the unit sphere by splitting the 20 faces of an icosahedron into four per level. Points,
// triangles and staged vertex attributes are gathered in member lists, triangles crossing the
// texture seam then get vertices of their own, and the attributes go to the buffer in one append.
// The primitive pass reads the lists the vertex pass leaves behind, so it must run after it. Entry
// i of points and entry i of the staged lists describe the same vertex; seam copies exist only in
// the staged lists, behind the last point.
void GeosphereGeometry::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GeosphereGeometry::subdivision, "PositiveInteger", "subdivision", { { "default", "3" } });
    c.variable (&GeosphereGeometry::sliceTriangles, "Interval(Percentage)", "sliceTriangles", { { "advanced", "True" } });
}

GeosphereGeometry::GeosphereGeometry() : BaseSphereGeometry (staticMetaClass), subdivision (3)
{
    qel::parentDeclaredMembers (*this);
    sliceTriangles.setClass (qel::findClassByName ("Interval(Percentage)"));
    sliceTriangles.reset();
}

GeosphereGeometry::~GeosphereGeometry() = default;

void GeosphereGeometry::childChanged (qel::Object* child, qel::Object* origin)
{
    BaseSphereGeometry::childChanged (child, origin);
    if (child == &subdivision)
    {
        if (subdivision.getValue() > maxSubdivision)
        {
            qel::VolatileTransactionBuilder transaction (*this);
            subdivision.setValue (maxSubdivision, true);
        }
        invalidate();
    }
    else if (child == &sliceTriangles)
    {
        invalidate();
    }
}

// p may have any length but zero, as it is divided by its length. The point and its staged
// attributes are pushed together, which keeps the returned index valid in both.
std::uint32_t GeosphereGeometry::addSpherePoint (const glm::vec3& p)
{
    // In single precision, the squares summed in this order, one reciprocal for the three.
    const float s = std::sqrt (p.y * p.y + p.x * p.x + p.z * p.z), r = 1.0f / s;
    const glm::vec3 n (p.x * r, p.y * r, p.z * r);
    points.push_back (n);
    // u follows the longitude, 0.5 at +Z with the seam at -Z; v runs from 0 at the top to 1 at the
    // bottom. For (1, 0, 0) both angles are pi / 2, giving (0.75, 0.5). At a pole atan2 (0, 0)
    // yields 0, so u is 0.5 and T stays finite.
    const float phi = std::atan2 (n.x, n.z), theta = std::acos (n.y);
    const glm::vec3 T (std::cos (phi), 0.0f, -std::sin (phi));
    staged.positions.push_back (n);
    staged.texCoords.push_back ({ phi / (2.0f * meshPi) + 0.5f, theta / meshPi });
    staged.tangents.push_back (2.0f * meshPi * std::sin (theta) * T);
    staged.bitangents.push_back (meshPi * glm::cross (T, n));
    return (std::uint32_t) staged.positions.size() - 1;
}

std::uint32_t GeosphereGeometry::getMidpoint (std::uint32_t i, std::uint32_t j)
{
    // The smaller index goes in the high half, so (3, 7) and (7, 3) share a key. The two triangles
    // on an edge therefore get the same midpoint vertex.
    const auto key = ((std::uint64_t) std::min (i, j) << 32) + std::max (i, j);
    const auto found = midpoints.lower_bound (key);
    if (found != midpoints.end() && found->first == key)
        return found->second;
    const auto index = addSpherePoint ((points[i] + points[j]) * 0.5f);
    midpoints.emplace_hint (found, key, index);
    return index;
}

void GeosphereGeometry::generateVertices()
{
    points.clear();
    triangles.clear();
    midpoints.clear();
    staged.clear();
    // A stored count loaded without the change reaction still gets the cap.
    const int levels = std::clamp (subdivision.getValue(), 0, maxSubdivision);
    // Sharing the midpoints gives 10 * 4^levels + 2 points: 12 for the bare icosahedron, 42 after
    // one level, 642 after three.
    const std::uint64_t numPoints = 10u * ((std::uint64_t) 1 << (2 * levels)) + 2u;
    points.reserve (numPoints);
    staged.reserve (numPoints + 8u * ((std::uint64_t) 1 << levels) + 16u); // the seam copies on top

    const float g = (float) ((1.0 + std::sqrt (5.0)) / 2.0);
    // The order fixes the indices 0 to 11 used by the triangle table below, which requires the
    // lists to have been cleared. The corners are not of unit length; addSpherePoint normalises
    // them.
    const glm::vec3 corners[] = { { -1, g, 0 }, { 1, g, 0 }, { -1, -g, 0 }, { 1, -g, 0 }, { 0, -1, g }, { 0, 1, g }, { 0, -1, -g }, { 0, 1, -g }, { g, 0, -1 }, { g, 0, 1 }, { -g, 0, -1 }, { -g, 0, 1 } };
    for (const auto& corner : corners)
        addSpherePoint (corner);
    triangles = { { 0, 11, 5 }, { 0, 5, 1 }, { 0, 1, 7 }, { 0, 7, 10 }, { 0, 10, 11 }, { 1, 5, 9 }, { 5, 11, 4 }, { 11, 10, 2 }, { 10, 7, 6 }, { 7, 1, 8 }, { 3, 9, 4 }, { 3, 4, 2 }, { 3, 2, 6 }, { 3, 6, 8 }, { 3, 8, 9 }, { 4, 9, 5 }, { 2, 4, 11 }, { 6, 2, 10 }, { 8, 6, 7 }, { 9, 8, 1 } };

    for (int level = 0; level < levels; ++level)
    {
        nextTriangles.clear();
        nextTriangles.reserve (triangles.size() * 4);
        for (const auto& [i0, i1, i2] : triangles)
        {
            // The midpoints of the three edges. The four children list their corners in the
            // parent's direction of turn, so the faces keep facing outwards.
            const auto a = getMidpoint (i0, i1), b = getMidpoint (i1, i2), c = getMidpoint (i2, i0);
            nextTriangles.push_back ({ i0, a, c });
            nextTriangles.push_back ({ i1, b, a });
            nextTriangles.push_back ({ i2, c, b });
            nextTriangles.push_back ({ a, b, c });
        }
        std::swap (triangles, nextTriangles);
    }
    // Runs only after the last level: the copies go to the staged lists alone, and a later
    // addSpherePoint would return indices that no longer match points.
    splitSeamTriangles();

    // The vertices in one append: per-vertex calls cost more than the copies.
    const auto count = (std::uint32_t) staged.positions.size();
    const auto range = appendVerticesWithTangents (count);
    if (range.positions == nullptr)
        return;
    std::copy (staged.positions.begin(), staged.positions.end(), range.positions);
    std::copy (staged.positions.begin(), staged.positions.end(), range.normals);
    std::copy (staged.texCoords.begin(), staged.texCoords.end(), range.texCoords);
    std::copy (staged.tangents.begin(), staged.tangents.end(), range.tangents);
    std::copy (staged.bitangents.begin(), staged.bitangents.end(), range.bitangents);
}

void GeosphereGeometry::splitSeamTriangles()
{
    for (auto& triangle : triangles)
    {
        const float u[] = { staged.texCoords[triangle[0]].x, staged.texCoords[triangle[1]].x, staged.texCoords[triangle[2]].x };
        // A spread of u above one half is taken as a crossing of the seam. Corners at 0.98, 0.02
        // and 0.95 become -0.02, 0.02 and -0.05, so the texture takes the short way across instead
        // of running back through the whole image.
        if (std::max ({ u[0], u[1], u[2] }) - std::min ({ u[0], u[1], u[2] }) <= 0.5f)
            continue;
        for (int corner = 0; corner < 3; ++corner)
            if (u[corner] > 0.5f)
            {
                // The vertex again with u - 1: one copy per triangle that needs it.
                const auto original = triangle[(size_t) corner];
                staged.positions.push_back (glm::vec3 (staged.positions[original]));
                staged.texCoords.push_back ({ u[corner] - 1.0f, staged.texCoords[original].y });
                staged.tangents.push_back (glm::vec3 (staged.tangents[original]));
                staged.bitangents.push_back (glm::vec3 (staged.bitangents[original]));
                triangle[(size_t) corner] = (std::uint32_t) staged.positions.size() - 1;
            }
    }
}

void GeosphereGeometry::generatePrimitives()
{
    static const juce::String pointsName ("Points"), trianglesName ("geosphere triangle"), wireframeName ("geosphere wireframe");
    if (points.empty())
        return;
    addPrimitive (pointsName, graphics::PrimitiveType::points, (std::uint32_t) points.size());
    if (auto* out = appendIndices (points.size()))
        for (std::uint32_t i = 0; i < (std::uint32_t) points.size(); ++i)
            *out++ = i;

    const auto n = (double) triangles.size();
    // Clamped as double before the cast, then truncated: 1280 triangles sliced from 0.25 to 0.5
    // give 320 to 640, the end excluded. A begin at or past the end selects no triangles.
    const auto k0 = (std::size_t) std::clamp (n * sliceTriangles.getBegin(), 0.0, n), k1 = (std::size_t) std::clamp (n * sliceTriangles.getEnd(), 0.0, n);
    addPrimitive (trianglesName, graphics::PrimitiveType::triangles, (std::uint32_t) (3 * (k1 > k0 ? k1 - k0 : 0)));
    if (k1 > k0)
        if (auto* out = appendIndices (3 * (k1 - k0)))
            for (auto k = k0; k < k1; ++k)
                for (const auto index : triangles[k])
                    *out++ = index;

    // The closed loops of every triangle, filled directly: the same two primitives as the line
    // strip builder's beginLineStrip, restartLineLoop and endLineStrip make, a lineStripAdjacency
    // one whose loops wrap around (the vertex before the last, the loop, then its second vertex)
    // and a lineStrip one, without a builder call per index.
    const auto loops = k1 > k0 ? k1 - k0 : 0;
    addPrimitive (wireframeName, graphics::PrimitiveType::lineStripAdjacency, (std::uint32_t) (4 * loops + 2));
    if (auto* out = loops > 0 ? appendIndices (7 * loops) : nullptr)
        for (auto k = k0; k < k1; ++k)
        {
            const auto& [i0, i1, i2] = triangles[k];
            // An adjacency strip does not draw its first and last segments, so the six indices
            // give the edges i0-i1, i1-i2 and i2-i0, each with a neighbour at both ends.
            for (const auto index : { i2, i0, i1, i2, i0, i1, restartIndex })
                *out++ = index;
        }
    addPrimitive (wireframeName, graphics::PrimitiveType::lineStrip, (std::uint32_t) (4 * loops));
    if (auto* out = loops > 0 ? appendIndices (5 * loops) : nullptr)
        for (auto k = k0; k < k1; ++k)
        {
            const auto& [i0, i1, i2] = triangles[k];
            for (const auto index : { i0, i1, i2, i0, restartIndex })
                *out++ = index;
        }
}

} // namespace vimor
