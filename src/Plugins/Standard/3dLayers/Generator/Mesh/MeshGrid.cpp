// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Generator/Mesh/MeshGrid.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"
#include "Libraries/VimorSDK/Graphics/Geometry/Wireframe.h"

#include <glm/geometric.hpp>

namespace vimor
{
std::uint32_t addMeshGridVertices (BufferArrayGeometry& geometry, const glm::vec3& uAxis, const glm::vec3& vAxis, const glm::vec2& uvMin, const glm::vec2& uvMax,
                                   std::uint32_t nu, std::uint32_t nv, const glm::vec3& centre)
{
    const float du = uvMax.x - uvMin.x, dv = uvMax.y - uvMin.y;
    const auto tangent = du * uAxis, bitangent = dv * vAxis;
    const auto normal = glm::normalize (glm::cross (bitangent, tangent));
    const auto first = geometry.getNumVertices();
    for (std::uint32_t i = 0; i < nv; ++i)
        for (std::uint32_t j = 0; j < nu; ++j)
        {
            const float s = nu > 1 ? (float) j / (float) (nu - 1) : 0.0f;
            const float t = nv > 1 ? (float) i / (float) (nv - 1) : 0.0f;
            geometry.addVertexWithTangents (centre + (s - 0.5f) * uAxis + (t - 0.5f) * vAxis, normal, { uvMin.x + du * s, uvMin.y + dv * t }, tangent, bitangent);
        }
    return first;
}

void addMeshGridPrimitives (BufferArrayGeometry& geometry, std::uint32_t nu, std::uint32_t nv, std::uint32_t first, int wireframeValue,
                            std::pair<float, float> uRange, std::pair<float, float> vRange)
{
    const auto c0 = (std::int64_t) ((float) nu * uRange.first), c1 = (std::int64_t) ((float) nu * uRange.second);
    const auto r0 = (std::int64_t) ((float) nv * vRange.first), r1 = (std::int64_t) ((float) nv * vRange.second);
    auto index = [first, nu] (std::int64_t r, std::int64_t c) { return first + (std::uint32_t) r * nu + (std::uint32_t) c; };

    geometry.addPrimitive ("Plane", graphics::PrimitiveType::triangleStrip, nu * nv);
    for (auto r = r0; r < r1 - 1; ++r)
    {
        for (auto c = c0; c < c1; ++c)
        {
            geometry.addIndex (index (r, c));
            geometry.addIndex (index (r + 1, c));
        }
        geometry.restartPrimitive();
    }

    if (Wireframe::hasULines (wireframeValue))
    {
        geometry.beginLineStrip ("Horizontal Lines", nu * nv);
        for (auto r = r0; r < r1; ++r)
        {
            for (auto c = c0; c < c1; ++c)
                geometry.addIndex (index (r, c));
            geometry.restartPrimitive();
        }
        geometry.endLineStrip();
    }
    if (Wireframe::hasVLines (wireframeValue))
    {
        geometry.beginLineStrip ("Vertical Lines", nu * nv);
        for (auto c = c0; c < c1; ++c)
        {
            for (auto r = r0; r < r1; ++r)
                geometry.addIndex (index (r, c));
            geometry.restartPrimitive();
        }
        geometry.endLineStrip();
    }

    geometry.addPrimitive ("Points", graphics::PrimitiveType::points, nu * nv);
    for (auto r = r0; r < r1; ++r)
        for (auto c = c0; c < c1; ++c)
            geometry.addIndex (index (r, c));
}

} // namespace vimor
