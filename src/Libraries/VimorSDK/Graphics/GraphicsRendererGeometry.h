// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Graphics/Geometry/GeometryProperty.h"
#include "Libraries/VimorSDK/Graphics/Geometry/SurfaceSide.h"

namespace graphics
{
class GeometryShader;
} // namespace graphics

namespace vimor
{
class FragmentColorShader;
class Geometry;
class GraphicsRenderer;

/** Draws geometry's property (points, lines, adjacent lines or triangles) coloured by shader,
    through the geometry stage extra when not null, triangles with the faces of side: the
    geometry's renderWithShader. Nothing is drawn when the geometry is not ready for that property
    or the renderer refuses the shader.

    @code
    vimor::renderGeometryWithShader (renderer, resources->getUniformColorizer (glm::vec4 (1.0f)), outline,
                                     vimor::GeometryProperty::lines, nullptr, vimor::SurfaceSide::front);
    @endcode
*/
void renderGeometryWithShader (GraphicsRenderer& renderer, FragmentColorShader* shader, Geometry& geometry, GeometryProperty::Value property,
                               graphics::GeometryShader* extra, SurfaceSide::Value side);

} // namespace vimor
