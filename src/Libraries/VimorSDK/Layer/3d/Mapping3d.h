// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/Element.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

namespace vimor
{
class GraphicsRenderer;

/** A mapping from positions in 3D space to texture coordinates (a frustum, for example); its
    shader interface "Mapping3d" generates the coordinates of a fragment. */
class Mapping3d : public Element
{
    QEL_OBJECT (Mapping3d, Element)

public:
    /** Declares the shader source, friendlyName "3D Mapping" and nameForFriendlyNames "3dMapping". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** Nothing to set up. */
    Mapping3d() = default;

    /** The size of the mapped area in metres; (0, 0) here. */
    virtual glm::vec2 getPhysicalSize();
    /** Draws the mapping's helper lines; nothing here. */
    virtual void renderMappingHelpers (GraphicsRenderer& renderer);
};

/** The size of a mapping's helper glyphs under matrix: 0.8 times the smaller of the distances
    from (0, 0, z) to (1, 0, z) and to (0, 1, z) taken back through the matrix's inverse (with
    division by w), z being the depth of the matrix's origin. */
float computeMappingHelperSize (const glm::mat4& matrix);

} // namespace vimor
