// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"
#include "Plugins/Standard/3dLayers/Renderer/RendererFragmentShaders.h"

namespace vimor
{
/**
    Draws each point as one hardware point of size pixels, coloured by the texture of its map's
    layer generator (repeating, times the vertex colour). Unlit by default, with native blending
    only. The point size is set for the draw and back to 1 after it; a size outside the driver's
    range is clamped, with one warning.

    @code
    auto* renderer = vimor::createElement<SimplePointsNodeRenderer> ("SimplePointsNodeRenderer");
    renderer->size.setValue (4.0);
    @endcode
*/
class SimplePointsNodeRenderer : public NodeRenderer
{
    /** Declares map and size, and autoIlluminate 1 and native blending on the inherited ones. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SimplePointsNodeRenderer, NodeRenderer);
    /** No map, 2 pixels, self-illuminated. */
    SimplePointsNodeRenderer();
    /** Releases the map. */
    ~SimplePointsNodeRenderer() override;

    /** The points of size pixels, without geometry stage, both sides; the point size is 1 afterwards. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The texture shader filled for this draw; null, drawing nothing, without a map or without
        a texture from it this frame. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

    /** The layer generator colouring the points. */
    qel::OwnedPointer<LayerGenerator> map { nullptr };
    /** The points' size in pixels. */
    qel::PositiveReal size;

private:
    DiffuseTextureFragmentColorShader textureShader;
};

} // namespace vimor
