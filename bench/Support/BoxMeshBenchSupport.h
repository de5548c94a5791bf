// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The box mesh the 3D benchmarks draw: one owned 12-triangle cube with flat faces and tangents.
#pragma once

#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Graphics/Type/GraphicsEnumerations.h"
#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/glm.hpp>
#include <vector>

namespace boxMeshBench
{
/** The owned mesh: a unit cube of 24 vertices (flat faces, with tangents) and one primitive of
    12 triangles. */
inline vimor::OwnedBufferArrayGeometry* makeBox()
{
    auto* box = static_cast<vimor::OwnedBufferArrayGeometry*> (qel::findClassByName ("OwnedBufferArrayGeometry")->createObject (nullptr));
    const glm::vec3 normals[] = { { 1, 0, 0 }, { -1, 0, 0 }, { 0, 1, 0 }, { 0, -1, 0 }, { 0, 0, 1 }, { 0, 0, -1 } };
    std::vector<std::uint32_t> indices;
    for (const auto& n : normals)
    {
        // Two axes across the face, so that u × v = n and the corners run counter-clockwise.
        const glm::vec3 u = std::abs (n.y) > 0.5f ? glm::vec3 (n.y, 0, 0) : glm::normalize (glm::cross (glm::vec3 (0, 1, 0), n));
        const glm::vec3 v = glm::cross (n, u);
        std::uint32_t first = 0;
        for (int corner = 0; corner < 4; ++corner)
        {
            const float a = corner == 1 || corner == 2 ? 0.5f : -0.5f, b = corner >= 2 ? 0.5f : -0.5f;
            const auto index = box->addVertex (0.5f * n + a * u + b * v, n, { a + 0.5f, b + 0.5f });
            if (corner == 0)
                first = index;
        }
        for (std::uint32_t k : { 0u, 1u, 2u, 0u, 2u, 3u })
            indices.push_back (first + k);
    }
    box->addPrimitive ("faces", graphics::PrimitiveType::triangles, (std::uint32_t) indices.size());
    for (auto index : indices)
        box->addIndex (index);
    std::vector<std::uint32_t> positions (24);
    for (std::uint32_t i = 0; i < 24; ++i)
        positions[i] = i;
    box->setVertexToPositionIndices (positions, 24);
    juce::String message;
    if (! box->generateTangents (message))
        std::fprintf (stderr, "Tangents: %s\n", message.toRawUTF8());
    return box;
}
} // namespace boxMeshBench
