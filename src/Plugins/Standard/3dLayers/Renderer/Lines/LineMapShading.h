// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

namespace qel
{
class ObjectOwnedPointer;
}

namespace vimor
{
class DiffuseTextureFragmentColorShader;
class FragmentColorShader;
class NodeRenderer;

/**
    Fills shader for one draw of a line renderer coloured by the layer generator in map: this
    frame's texture, the renderer's auto-illumination clamped to [0, 1] and the opacity given
    (the node user's opacity times the pass's, so the renderer's own acts twice) times the
    renderer's, clamped. Null, and the node is not drawn, when map holds no generator or the
    generator has no texture this frame.
*/
FragmentColorShader* prepareLineMapShader (NodeRenderer& renderer, qel::ObjectOwnedPointer& map, DiffuseTextureFragmentColorShader& shader, double opacity);

} // namespace vimor
