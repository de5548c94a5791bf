// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <utility>

namespace vimor
{
class BufferArrayGeometry;

/** The grid builder of the mesh geometries: appends nu by nv vertices spanning uAxis and vAxis
    around centre, row by row, with texture coordinates from uvMin to uvMax, tangent du uAxis,
    bitangent dv vAxis and the normal normalize (bitangent x tangent); returns the first index. */
std::uint32_t addMeshGridVertices (BufferArrayGeometry& geometry, const glm::vec3& uAxis, const glm::vec3& vAxis, const glm::vec2& uvMin, const glm::vec2& uvMax,
                                   std::uint32_t nu, std::uint32_t nv, const glm::vec3& centre);

/** Appends the "Plane" strip (row r before row r + 1, a restart after each row pair), the
    wireframe's "Horizontal Lines" and "Vertical Lines" and the "Points" of such a grid, restricted
    to the columns in uRange and the rows in vRange (fractions, truncated towards zero). */
void addMeshGridPrimitives (BufferArrayGeometry& geometry, std::uint32_t nu, std::uint32_t nv, std::uint32_t first, int wireframeValue,
                            std::pair<float, float> uRange, std::pair<float, float> vRange);

/** The part of a lathe's vertex grid (rows of stride vertices from index 0, the seam column last)
    that a sliced capsule or cylinder draws: rows r0 .. r1 - 1 and columns c0 .. c1 - 1. */
struct LatheGridWindow
{
    std::int64_t stride, r0, r1, c0, c1;
};

/** Appends to the last primitive a strip per row pair of the window, row r + 1 before row r, each
    followed by a restart. */
void appendLatheStripIndices (BufferArrayGeometry& geometry, const LatheGridWindow& window);

/** Appends the wireframe's "Horizontal Lines" (a loop per row over the window's columns) and
    "Vertical Lines" (a strip per column but the last, over the rows), as wireframeValue asks, each
    strip sized for n indices. */
void addLatheGridLines (BufferArrayGeometry& geometry, int wireframeValue, std::uint32_t n, const LatheGridWindow& window);

} // namespace vimor
