// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshGrid.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryPrimitive.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace vimor
{
// Fills a BufferArrayGeometry with regular vertex grids and the indices that draw them.
// addMeshGridVertices writes the vertices row by row and returns the first index, which
// addMeshGridPrimitives needs, with the same nu and nv, to address that grid. The two lathe
// functions write no vertices: they index rows that start at index 0 and take their stride and
// limits from a LatheGridWindow. Filled index blocks are sized beforehand and written through a
// raw pointer, so a size formula and its loops have to change together.
std::uint32_t addMeshGridVertices (BufferArrayGeometry& geometry, const glm::vec3& uAxis, const glm::vec3& vAxis, const glm::vec2& uvMin, const glm::vec2& uvMax,
                                   std::uint32_t nu, std::uint32_t nv, const glm::vec3& centre)
{
    const float du = uvMax.x - uvMin.x, dv = uvMax.y - uvMin.y;
    // The vectors are scaled by the texture span, so a negative du or dv turns its vector round
    // and with it the normal. With uAxis +X, vAxis +Y and both spans 1, bitangent x tangent gives
    // a normal of -Z.
    const auto tangent = du * uAxis, bitangent = dv * vAxis;
    const auto normal = glm::normalize (glm::cross (bitangent, tangent));
    // One append for the whole grid: per-vertex calls cost more than filling the attributes.
    const auto range = geometry.appendVerticesWithTangents (nu * nv);
    // No storage was handed out, so there is nothing to fill and the index is returned as it is.
    if (range.positions == nullptr)
        return range.first;
    std::uint32_t k = 0;
    for (std::uint32_t i = 0; i < nv; ++i)
    {
        // A single row has no span to divide by, so t stays 0 and the row lies at -0.5 vAxis from
        // the centre, not on it. With nv = 3 the rows get t = 0, 0.5 and 1, which are offsets of
        // -0.5, 0 and 0.5 vAxis.
        const float t = nv > 1 ? (float) i / (float) (nv - 1) : 0.0f;
        for (std::uint32_t j = 0; j < nu; ++j, ++k)
        {
            const float s = nu > 1 ? (float) j / (float) (nu - 1) : 0.0f;
            range.positions[k] = centre + (s - 0.5f) * uAxis + (t - 0.5f) * vAxis;
            range.normals[k] = normal;
            range.texCoords[k] = { uvMin.x + du * s, uvMin.y + dv * t };
            range.tangents[k] = tangent;
            range.bitangents[k] = bitangent;
        }
    }
    return range.first;
}

void addMeshGridPrimitives (BufferArrayGeometry& geometry, std::uint32_t nu, std::uint32_t nv, std::uint32_t first, int wireframeValue,
                            std::pair<float, float> uRange, std::pair<float, float> vRange)
{
    // Made once: a rebuild then neither allocates the names nor compares their characters.
    static const juce::String plane ("Plane"), horizontal ("Horizontal Lines"), vertical ("Vertical Lines"), points ("Points");
    // The end is exclusive: nu = 10 with the range 0.25 to 0.75 gives c0 = 2 and c1 = 7, so
    // columns 2 to 6 are used.
    const auto c0 = (std::int64_t) ((float) nu * uRange.first), c1 = (std::int64_t) ((float) nu * uRange.second);
    const auto r0 = (std::int64_t) ((float) nv * vRange.first), r1 = (std::int64_t) ((float) nv * vRange.second);
    auto index = [first, nu] (std::int64_t r, std::int64_t c) { return first + (std::uint32_t) r * nu + (std::uint32_t) c; };

    // An empty or reversed range counts as 0; the plain difference would wrap to a huge unsigned
    // number.
    const auto rows = r1 > r0 ? (std::uint64_t) (r1 - r0) : 0u, columns = c1 > c0 ? (std::uint64_t) (c1 - c0) : 0u;

    // Each row pair, then a restart; the index arrays are sized once and filled in place.
    geometry.addPrimitive (plane, graphics::PrimitiveType::triangleStrip, nu * nv);
    // A strip needs two rows. Three rows of four columns give 2 * (2 * 4 + 1) = 18 indices: eight
    // vertices and one restart for each pair of rows.
    if (rows > 1 && columns > 0)
        if (auto* out = geometry.appendIndices ((rows - 1) * (2 * columns + 1)))
            for (auto r = r0; r < r1 - 1; ++r)
            {
                for (auto c = c0; c < c1; ++c)
                {
                    *out++ = index (r, c);
                    *out++ = index (r + 1, c);
                }
                *out++ = restartIndex;
            }

    if (Wireframe::hasULines (wireframeValue))
    {
        geometry.beginLineStrip (horizontal, nu * nv);
        for (auto r = r0; r < r1; ++r)
        {
            geometry.addIndexSequence (index (r, c0), (std::uint32_t) columns, 1);
            geometry.restartPrimitive();
        }
        geometry.endLineStrip();
    }
    if (Wireframe::hasVLines (wireframeValue))
    {
        geometry.beginLineStrip (vertical, nu * nv);
        for (auto c = c0; c < c1; ++c)
        {
            // Vertices of one column lie nu indices apart, so the sequence steps by nu where a row
            // steps by 1.
            geometry.addIndexSequence (index (r0, c), (std::uint32_t) rows, nu);
            geometry.restartPrimitive();
        }
        geometry.endLineStrip();
    }

    geometry.addPrimitive (points, graphics::PrimitiveType::points, nu * nv);
    // The points need just one row and one column, so a grid too thin for the plane still shows
    // them.
    if (rows > 0 && columns > 0)
        if (auto* out = geometry.appendIndices (rows * columns))
            for (auto r = r0; r < r1; ++r)
                for (auto c = c0; c < c1; ++c)
                    *out++ = index (r, c);
}

// Takes no primitive name and adds none, so the caller has to add the strip's primitive first. A
// window with fewer than two rows or no columns leaves that primitive without new indices.
void appendLatheStripIndices (BufferArrayGeometry& geometry, const LatheGridWindow& window)
{
    const auto [stride, r0, r1, c0, c1] = window;
    const std::int64_t columns = std::max<std::int64_t> (0, c1 - c0), rows = std::max<std::int64_t> (0, r1 - r0);
    auto index = [stride] (std::int64_t r, std::int64_t c) { return (std::uint32_t) (r * stride + c); };
    if (rows > 1 && columns > 0)
        if (auto* out = geometry.appendIndices ((std::uint64_t) ((rows - 1) * (2 * columns + 1))))
            for (auto r = r0; r < r1 - 1; ++r)
            {
                // Row r + 1 comes first, the reverse of the order in addMeshGridPrimitives, so the
                // triangles wind the other way. Swapping the two writes would turn the faces
                // round.
                for (auto c = c0; c < c1; ++c)
                {
                    *out++ = index (r + 1, c);
                    *out++ = index (r, c);
                }
                *out++ = restartIndex;
            }
}

void addLatheGridLines (BufferArrayGeometry& geometry, int wireframeValue, std::uint32_t n, const LatheGridWindow& window)
{
    static const juce::String horizontal ("Horizontal Lines"), vertical ("Vertical Lines");
    const auto [stride, r0, r1, c0, c1] = window;
    const std::int64_t columns = std::max<std::int64_t> (0, c1 - c0), rows = std::max<std::int64_t> (0, r1 - r0);
    if (Wireframe::hasULines (wireframeValue))
    {
        geometry.beginLineStrip (horizontal, n);
        for (auto r = r0; r < r1; ++r)
        {
            // The first index is row r at column c0: with a stride of 9, row 2 and c0 = 3 start at
            // 21.
            if (columns > 0)
                geometry.addIndexSequence ((std::uint32_t) (r * stride + c0), (std::uint32_t) columns, 1);
            geometry.restartLineLoop();
        }
        geometry.endLineStrip();
    }
    if (Wireframe::hasVLines (wireframeValue))
    {
        geometry.beginLineStrip (vertical, n);
        // Stops one column early: c0 = 0 and c1 = 5 draw columns 0 to 3, and column 4, the seam of
        // a grid of stride 5, gets no line of its own.
        for (auto c = c0; c < c1 - 1; ++c)
        {
            if (rows > 0)
                geometry.addIndexSequence ((std::uint32_t) (r0 * stride + c), (std::uint32_t) rows, (std::uint32_t) stride);
            geometry.restartPrimitive();
        }
        geometry.endLineStrip();
    }
}

} // namespace vimor
