// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/VertexMask.h"
#include "Plugins/Standard/3dLayers/Renderer/Surface/SurfaceNodeRenderer.h"

namespace vimor
{
/** The geometry stage of the tubes (lines with adjacency in, strips of up to 50 vertices out):
    each segment as a tube of segments sides around it, elliptic by the vertex scale. At most 24
    sides are drawn: more would not fit the declared output. */
class TubeLinesGeometryShader : public graphics::GeometryShader
{
    /** Declares radius, segments and the texture coordinates. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TubeLinesGeometryShader, graphics::GeometryShader);
    /** Radius 0.1, 10 sides, no mask. */
    TubeLinesGeometryShader();

    /** The most sides a tube has. */
    static constexpr int maximumSegments = 24;

    /** The tube's radius (times the vertex scale's x and y). */
    qel::PositiveMeters radius { 0.1 };
    /** The number of sides. */
    qel::StrictlyPositiveInteger segments { 10 };
    /** The along-line coordinate of each vertex, from its first component. */
    qel::OwnedPointer<VertexMask> textureCoordinates;
    /** How often the textures repeat along the line. */
    qel::Real textureRepetitions { 1.0 };
    /** Where the textures start along the line. */
    qel::Percentage textureOffset;
};

/**
    Draws a node's lines, each segment with its neighbours, as lit tubes: a surface renderer whose
    triangles come from its geometry stage, whose properties are its own after the surface
    renderer's. More than 24 sides are drawn as 24, with a warning on the status.

    @code
    auto* tubes = vimor::createElement<TubeLinesNodeRenderer> ("TubeLinesNodeRenderer");
    tubes->getGeometryShader().radius.setValue (0.02);
    @endcode
*/
class TubeLinesNodeRenderer : public SurfaceNodeRenderer
{
    QEL_OBJECT (TubeLinesNodeRenderer, SurfaceNodeRenderer)

public:
    /** The class whose variables follow the renderer's own. */
    static constexpr const char* embeddedShaderClass = "TubeLinesGeometryShader";

    /** Declares geometryRequirement "linesAdjacency". */
    static void declareAttributes (qel::DeclarationContext& c);
    /** An embedded geometry stage. */
    TubeLinesNodeRenderer();

    /** The lines with adjacency through the geometry stage, both sides. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The surface renderer's check, then "Tube segments limited to 24" as a warning when more
        sides are asked for. */
    bool checkValidity (qel::SuccessStatus& status) override;

    /** The geometry stage, whose variables the renderer shows. */
    TubeLinesGeometryShader& getGeometryShader() noexcept { return geometryShader; }
    /** The same, for the meta-class. */
    qel::Object& getEmbeddedShader() noexcept { return geometryShader; }

private:
    TubeLinesGeometryShader geometryShader;
};

} // namespace vimor
