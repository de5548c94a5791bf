// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/LineMapShading.h"

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

#include <algorithm>

namespace vimor
{
// Readies a texture shader for one draw from the picture of a layer generator, looking for the
// texture before writing anything, so a null return leaves the shader as it was.
FragmentColorShader* prepareLineMapShader (NodeRenderer& renderer, qel::ObjectOwnedPointer& map, DiffuseTextureFragmentColorShader& shader, double opacity)
{
    auto* generator = qel::dynamicCast<LayerGenerator> (map.get());
    auto* texture = generator != nullptr ? generator->getTexture() : nullptr;
    if (texture == nullptr)
        return nullptr;
    // Draw state rewritten on every draw: written silently, so drawing is not an edit.
    shader.autoIlluminate.setValue (std::clamp (renderer.autoIlluminate.getValue(), 0.0, 1.0), false);
    // Clamped after multiplying: 1.5 times 0.5 gives 0.75, where clamping the first factor alone
    // would give 0.5.
    shader.opacity.setValue (std::clamp (opacity * renderer.opacity.getValue(), 0.0, 1.0), false);
    // A texture that is already in place is not set again.
    if (shader.texture.get() != texture)
        shader.texture.set (texture, true);
    return &shader;
}

} // namespace vimor
