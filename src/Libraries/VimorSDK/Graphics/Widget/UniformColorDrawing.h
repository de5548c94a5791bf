// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <glm/vec4.hpp>

namespace qel
{
class Color;
}

namespace vimor
{
class GraphicsRenderer;

/*  Uniform-colour drawing, used by widgets and by helper drawings throughout:

    @code
    if (vimor::beginUniformColor (renderer, area.colorLabel))
    {
        renderer.renderLine ({ 0, 0, 0 }, { 1, 1, 0 });
        vimor::endUniformColor (renderer);
    }
    @endcode
*/

/** Pushes the blending mode normal and binds the standard uniform-colour shader with colour;
    whether it was bound. When it was not, the blending mode is popped again. */
bool beginUniformColor (GraphicsRenderer& renderer, const glm::vec4& colour);
/** beginUniformColor with (red, green, blue, 1), or white when colour is black. */
bool beginUniformColor (GraphicsRenderer& renderer, const qel::Color& colour);
/** Ends the colour shader and pops the blending mode; only after a successful beginUniformColor. */
void endUniformColor (GraphicsRenderer& renderer);

} // namespace vimor
