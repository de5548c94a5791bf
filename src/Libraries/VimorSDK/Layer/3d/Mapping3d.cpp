// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/3d/Layer3dShaderSources.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include <algorithm>

namespace vimor
{
// Gives 3D mappings neutral defaults, a zero size and no helper lines, for derived classes to
// override, and offers a free function that sizes helper glyphs from a matrix.
void Mapping3d::declareAttributes (qel::DeclarationContext& c)
{
    declareLayer3dShaderSource (c, "Mapping3d.kglsl");
    c.attribute ("friendlyName", "\"3D Mapping\"");
    c.attribute ("nameForFriendlyNames", "\"3dMapping\"");
}

glm::vec2 Mapping3d::getPhysicalSize()
{
    return glm::vec2 (0.0f);
}

void Mapping3d::renderMappingHelpers (GraphicsRenderer&)
{
}

// Needs an invertible matrix. A uniform scale by 2 has its origin at depth 0 and takes (1, 0, 0)
// back to (0.5, 0, 0), so the result is 0.8 * 0.5 = 0.4.
float computeMappingHelperSize (const glm::mat4& matrix)
{
    const auto origin = matrix * glm::vec4 (0.0f, 0.0f, 0.0f, 1.0f);
    const float z = origin.z / origin.w;
    const auto inverse = glm::inverse (matrix);
    const auto back = [&inverse] (float x, float y, float depth) {
        const auto p = inverse * glm::vec4 (x, y, depth, 1.0f);
        return glm::vec3 (p) / p.w;
    };
    const auto a = back (0.0f, 0.0f, z), b = back (1.0f, 0.0f, z), c = back (0.0f, 1.0f, z);
    return 0.8f * std::min (glm::distance (a, b), glm::distance (a, c));
}

} // namespace vimor
