// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/FileFormat/LedObjFileFormat.h"

#include "Libraries/VimorSDK/Graphics/Geometry/BufferArrayGeometry.h"

#include <tiny_obj_loader.h>

#include <glm/geometric.hpp>

namespace vimor
{
// Overrides the shape step of the inherited OBJ reader, which parses the text, cuts larger faces
// into triangles and then calls buildShapeGeometry once per shape. A quad therefore arrives as two
// triangles and gives two LEDs.
const char* const* LedObjFileFormat::getFileExtensions() const
{
    static const char* const extensions[] = { "ledobj", nullptr };
    return extensions;
}

void LedObjFileFormat::buildShapeGeometry (const tinyobj::attrib_t& attributes, const tinyobj::shape_t& shape, BufferArrayGeometry& geometry) const
{
    const auto& indices = shape.mesh.indices;
    const auto& faces = shape.mesh.num_face_vertices;
    // Each LED uses up at least one corner, so neither list can be exceeded.
    const auto numLeds = (std::uint32_t) std::min (faces.size(), indices.size());

    geometry.reserveVertices (numLeds, true, true, true);
    geometry.addPrimitive ("Leds", graphics::PrimitiveType::points, numLeds);
    std::size_t c = 0;
    for (const auto n : faces)
    {
        // Keeps the corner reads below in range and the divisions by n away from zero.
        if (n == 0 || c + n > indices.size())
            break;
        glm::vec3 position (0.0f), normal (0.0f);
        glm::vec2 texCoord (0.0f);
        for (unsigned int k = 0; k < n; ++k)
        {
            // A missing index still counts in the mean, through readCorner's defaults: a missing
            // position pulls the centre towards the origin.
            const auto corner = readCorner (attributes, indices[c++]);
            position += corner.position;
            normal += corner.normal;
            texCoord += corner.texCoord;
        }
        const float length = glm::length (normal);
        // Corner normals that cancel out leave the default up direction.
        normal = length > 0.0f ? normal / length : glm::vec3 (0.0f, 1.0f, 0.0f);
        // Corners (0, 0, 0), (3, 0, 0) and (0, 3, 0) give an LED at (1, 1, 0).
        geometry.addIndexedVertex (position / (float) n, normal, texCoord / (float) n);
    }
    geometry.endLineStrip();
}

} // namespace vimor
