// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/TubeLinesNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
// Turns a node's lines into tubes by sending them, with their neighbours, through a geometry
// shader that is a member of the renderer. The shader object carries the settings declared here,
// and the renderer passes its address on at each draw. The validity check reads the same object,
// so the side limit is tested against the value the draw uses.
void TubeLinesGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TubeLinesGeometryShader::radius, "PositiveMeters", "radius", { { "default", "0.1" } });
    c.variable (&TubeLinesGeometryShader::segments, "StrictlyPositiveInteger", "segments", { { "default", "10" } });
    c.variable (&TubeLinesGeometryShader::textureCoordinates, "OwnedPointer(VertexMask)", "textureCoordinates",
                { { "default", "=> 'FunctionVertexMask {mask = => 'TextureCoordinateVertexMask void}" }, { "displayInElementTree", "True" } });
    c.variable (&TubeLinesGeometryShader::textureRepetitions, "Real", "textureRepetitions", { { "default", "1.0" } });
    c.variable (&TubeLinesGeometryShader::textureOffset, "Percentage", "textureOffset", { { "default", "0.0" } });
}

TubeLinesGeometryShader::TubeLinesGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void TubeLinesNodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("geometryRequirement", "\"linesAdjacency\"");
}

TubeLinesNodeRenderer::TubeLinesNodeRenderer()
{
    // The shader is a direct member, so it is parented by hand and its owner chain leads to this
    // renderer.
    geometryShader.setParent (this);
}

void TubeLinesNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    interpreter.renderLinesWithAdjacency (renderer, geometry, shader, &geometryShader);
}

bool TubeLinesNodeRenderer::checkValidity (qel::SuccessStatus& status)
{
    // The base check runs first and its failure ends the check, so the segment warning cannot
    // replace what it reported.
    if (! SurfaceNodeRenderer::checkValidity (status))
        return false;
    // The limit itself passes: 24 segments are valid, 25 give the warning and false.
    if (geometryShader.segments.getValue() > TubeLinesGeometryShader::maximumSegments)
    {
        status.setWarning ("Tube segments limited to 24");
        return false;
    }
    return true;
}

} // namespace vimor
