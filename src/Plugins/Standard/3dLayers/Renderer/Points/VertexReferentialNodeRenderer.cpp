// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/VertexReferentialNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
// Feeds each point of a geometry to a geometry stage that turns it into axis segments. The stage's
// settings are declared first and given starting values by its constructor; the renderer holds
// that stage and a colour shader as members. At draw time prepareFragmentShader supplies the
// colour shader and renderGeometry pairs the shader it is passed with the axis stage.
void VertexReferentialGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&VertexReferentialGeometryShader::referential, "ReferentialChoice", "referential", { { "default", "\"vertex\"" } });
    c.variable (&VertexReferentialGeometryShader::useCrossNormal, "Boolean", "useCrossNormal", { { "default", "False" } });
    c.variable (&VertexReferentialGeometryShader::length, "PositiveReal", "length", { { "default", "0.01" } });
    c.variable (&VertexReferentialGeometryShader::tangent, "Boolean", "tangent", { { "default", "True" } });
    c.variable (&VertexReferentialGeometryShader::normal, "Boolean", "normal", { { "default", "True" } });
    c.variable (&VertexReferentialGeometryShader::bitangent, "Boolean", "bitangent", { { "default", "True" } });
}

VertexReferentialGeometryShader::VertexReferentialGeometryShader()
    : GeometryShader (staticMetaClass), referential (qel::findClassByName ("ReferentialChoice"), 0)
{
    qel::parentDeclaredMembers (*this);
    // The class gives length no initialiser, unlike the four flags, so it is set here to the same
    // 0.01 as the declared default; change both together.
    length.setValue (0.01, false);
}

//==============================================================================
void VertexReferentialNodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("geometryRequirement", "\"points\"");
}

VertexReferentialNodeRenderer::VertexReferentialNodeRenderer()
{
    colors.setParent (this);
    axes.setParent (this);
}

void VertexReferentialNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    // With no axis to draw there is nothing to build a program for.
    if (axes.tangent.getValue() || axes.normal.getValue() || axes.bitangent.getValue())
        interpreter.renderPoints (renderer, geometry, shader, &axes);
}

FragmentColorShader* VertexReferentialNodeRenderer::prepareFragmentShader (GraphicsRenderer&, Geometry&, double)
{
    // The address of a member, so it is never null and stays valid only as long as this renderer.
    return &colors;
}

} // namespace vimor
