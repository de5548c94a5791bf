// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Points/BoxPointsNodeRenderer.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Layer/LayerInterpreter.h"

namespace vimor
{
// Draws points as boxes by giving the interpreter's point drawing a geometry stage that the
// renderer holds as a member. The stage carries the referential, scale and anchor itself, so a
// value written to them is the value the next draw uses. The renderer adds no state of its own: it
// parents the stage to itself at construction and passes on the fragment shader it receives.
void BoxPointsGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BoxPointsGeometryShader::referential, "ReferentialChoice", "referential", { { "default", "\"vertex\"" } });
    c.variable (&BoxPointsGeometryShader::scale, "Size3d(PositiveMeters)", "scale", { { "default", "{linked=True,x=0.1,y=0.1,z=0.1}" }, { "oftenAnimated", "True" } });
    c.variable (&BoxPointsGeometryShader::anchor, "Position3d", "anchor", { { "default", "{x=0.0, y=0.0, z=0.0}" } });
}

BoxPointsGeometryShader::BoxPointsGeometryShader()
    : GeometryShader (staticMetaClass), referential (qel::findClassByName ("ReferentialChoice"), 0)
{
    qel::parentDeclaredMembers (*this);
    // The class lookup can come back empty, and scale then keeps the class it was built with. The
    // size is set in both cases and equals the declared default.
    if (auto* sizeClass = qel::findClassByName ("Size3d(PositiveMeters)"))
        scale.setClass (sizeClass);
    scale.setSize (0.1, 0.1, 0.1);
}

//==============================================================================
void BoxPointsNodeRenderer::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("geometryRequirement", "\"points\"");
}

BoxPointsNodeRenderer::BoxPointsNodeRenderer()
{
    boxes.setParent (this);
}

void BoxPointsNodeRenderer::renderGeometry (GraphicsRenderer& renderer, const LayerInterpreter& interpreter, Geometry& geometry, FragmentColorShader* shader)
{
    interpreter.renderPoints (renderer, geometry, shader, &boxes);
}

} // namespace vimor
