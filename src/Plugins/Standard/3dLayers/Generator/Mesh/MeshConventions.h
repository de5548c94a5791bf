// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once
// What the mesh geometries share: their pi, their vertex bound and how a slice selects rows.

#include <cstdint>
#include <utility>

namespace vimor
{
class Interval;

/** pi in single precision, as the mesh geometries compute their angles. */
constexpr float meshPi = 3.14159265358979f;

/** The most vertices a mesh geometry generates: beyond it nothing is generated. */
constexpr std::uint64_t maxMeshVertices = std::uint64_t (1) << 24;

/** Whether a generation of count vertices (computed in double, since stored counts are unbounded)
    stays within maxMeshVertices; otherwise reports "Too many vertices: " with the count on the
    current execution context and returns false. */
bool isWithinMeshVertexBound (double count);

/** The range [trunc (n begin), trunc (n end)) a slice selects of n rows or columns, computed in
    double, kept within [0, n] so that a stored slice beyond 0 % to 100 % indexes no vertex that
    does not exist. */
std::pair<std::int64_t, std::int64_t> sliceRange (std::int64_t n, const Interval& slice);

} // namespace vimor
