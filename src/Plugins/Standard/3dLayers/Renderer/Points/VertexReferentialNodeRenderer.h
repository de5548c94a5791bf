// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Shader/ShaderStages.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Layer/3d/NodeRenderer.h"

namespace vimor
{
/**
    The geometry stage that draws, at each point, the three axes of its referential as coloured
    segments: red for the first column, green for the second, blue for the third. The first and
    third segments are scaled by the lengths of the point's own tangent and bitangent, so a point
    without a tangent shows no red segment.
*/
class VertexReferentialGeometryShader : public graphics::GeometryShader
{
    /** Declares referential, useCrossNormal, length, tangent, normal and bitangent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (VertexReferentialGeometryShader, graphics::GeometryShader);
    /** The vertex referential, segments of 0.01, the three axes drawn. */
    VertexReferentialGeometryShader();

    /** The frame shown (class ReferentialChoice). */
    qel::Enumeration referential;
    /** Whether the second axis is the cross product of the third and the first. */
    qel::Boolean useCrossNormal { false };
    /** The segments' length in object units. */
    qel::PositiveReal length;
    /** Whether the first axis is drawn. */
    qel::Boolean tangent { true };
    /** Whether the second axis is drawn. */
    qel::Boolean normal { true };
    /** Whether the third axis is drawn. */
    qel::Boolean bitangent { true };
};

/**
    Shows the frames of a geometry's points as red, green and blue axis segments. Its properties
    after the node renderer's are those of its geometry stage, held by the stage itself. The
    segments take their colours whatever the node user's opacity or auto-illumination.

    @code
    auto* renderer = vimor::createElement<VertexReferentialNodeRenderer> ("VertexReferentialNodeRenderer");
    renderer->getGeometryShader().length.setValue (0.1);
    @endcode
*/
class VertexReferentialNodeRenderer : public NodeRenderer
{
    /** Declares geometryRequirement "points". */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (VertexReferentialNodeRenderer, NodeRenderer);
    /** The embedded shaders. */
    VertexReferentialNodeRenderer();

    /** The points through the axis stage, both sides. */
    void renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader) override;
    /** The vertex colour shader, untouched: opacity and auto-illumination do not apply. */
    FragmentColorShader* prepareFragmentShader (GraphicsRenderer& renderer, Geometry& geometry, double opacity) override;

    /** The axis stage, whose variables are the renderer's last ones. */
    VertexReferentialGeometryShader& getGeometryShader() noexcept { return axes; }
    /** The class whose variables follow the renderer's own. */
    static constexpr const char* embeddedShaderClass = "VertexReferentialGeometryShader";
    /** The object whose variables the meta-class shows after the renderer's. */
    qel::Object& getEmbeddedShader() noexcept { return axes; }

private:
    ColorAttributesFragmentColorShader colors;
    VertexReferentialGeometryShader axes;
};

} // namespace vimor
