// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Type/Position3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

namespace vimor
{
/**
    The geometry stage that draws a box around each point: six faces along the columns of the
    point's referential (its width along the first, its height along the third, its depth along
    the second), the centre moved by half the anchor along the columns. 24 vertices per point.
*/
class BoxPointsGeometryShader : public graphics::GeometryShader
{
    /** Declares referential, scale and anchor. */
    VIMOR_OBJECT_DECLARING_VARIABLES (BoxPointsGeometryShader, graphics::GeometryShader);
    /** The vertex referential, boxes of 0.1, centred. */
    BoxPointsGeometryShader();

    /** The frame the boxes follow (class ReferentialChoice). */
    qel::Enumeration referential;
    /** The box's edges (class Size3d(PositiveMeters)). */
    Size3d scale;
    /** The box centre's offset from the point, halved, along the referential's columns. */
    Position3d anchor;
};

/**
    Draws each point as a box lit by the surface renderer's components. Its properties after the
    surface renderer's are those of its box stage, held by the stage itself.

    @code
    auto* renderer = vimor::createElement<BoxPointsNodeRenderer> ("BoxPointsNodeRenderer");
    renderer->getGeometryShader().scale.setSize (0.2, 0.2, 0.2);
    @endcode
*/
class BoxPointsNodeRenderer : public SurfaceNodeRenderer
{
    /** Declares geometryRequirement "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (BoxPointsNodeRenderer, SurfaceNodeRenderer);
    /** The box stage. */
    BoxPointsNodeRenderer();

    /** The points through the box stage, both sides. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;

    /** The box stage, whose variables are the renderer's last ones. */
    BoxPointsGeometryShader& getGeometryShader() noexcept { return boxes; }
    /** The class whose variables follow the renderer's own. */
    static constexpr const char* embeddedShaderClass = "BoxPointsGeometryShader";
    /** The object whose variables the meta-class shows after the renderer's. */
    qel::Object& getEmbeddedShader() noexcept { return boxes; }

private:
    BoxPointsGeometryShader boxes;
};

} // namespace vimor
