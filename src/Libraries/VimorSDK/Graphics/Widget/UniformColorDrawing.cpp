// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Widget/UniformColorDrawing.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"

namespace vimor
{
bool beginUniformColor (GraphicsRenderer& renderer, const glm::vec4& colour)
{
    renderer.pushBlendingMode (BlendingMode::normal);
    if (renderer.setUniformColorShader (colour, nullptr))
        return true;
    // Undoes the push, so after false the caller must not call endUniformColor.
    renderer.popBlendingMode();
    return false;
}

bool beginUniformColor (GraphicsRenderer& renderer, const qel::Color& colour)
{
    // Black is replaced by opaque white. Other colours keep their components with alpha 1: (0.2,
    // 0.5, 0) becomes (0.2, 0.5, 0, 1).
    if (colour.isBlack())
        return beginUniformColor (renderer, glm::vec4 (1.0f));
    return beginUniformColor (renderer, glm::vec4 ((float) colour.getRed(), (float) colour.getGreen(), (float) colour.getBlue(), 1.0f));
}

// Undoes the two steps of beginUniformColor in reverse order.
void endUniformColor (GraphicsRenderer& renderer)
{
    renderer.endFragmentColorShader();
    renderer.popBlendingMode();
}

} // namespace vimor
