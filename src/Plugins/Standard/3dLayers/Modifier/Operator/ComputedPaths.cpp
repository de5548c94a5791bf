// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/ComputedPaths.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the primitive limit shared by the line and point stages, and makes each geometry the
// parent of the stage it holds by value. The stage therefore lives exactly as long as its
// geometry.
void BaseComputedPathGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BaseComputedPathGeometryShader::endPrimitive, "PositiveInteger", "endPrimitive");
}

BaseComputedPathGeometryShader::BaseComputedPathGeometryShader (qel::Class* cls) : GeometryShader (cls)
{
    // Runs once endPrimitive is constructed, and serves both derived stages, which add no
    // variables of their own.
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
ComputedPathLinesGeometry::ComputedPathLinesGeometry() : LinesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool ComputedPathLinesGeometry::isReady (bool) const
{
    return true;
}

ComputedPathPointsGeometry::ComputedPathPointsGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool ComputedPathPointsGeometry::isReady (bool) const
{
    return true;
}

} // namespace vimor
