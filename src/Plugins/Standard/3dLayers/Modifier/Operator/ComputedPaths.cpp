// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Operator/ComputedPaths.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void BaseComputedPathGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Operator/BaseComputedPathGeometryShader.kglsl");
}

void BaseComputedPathGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BaseComputedPathGeometryShader::endPrimitive, "PositiveInteger", "endPrimitive");
}

BaseComputedPathGeometryShader::BaseComputedPathGeometryShader (qel::Class* cls) : GeometryShader (cls)
{
    qel::parentDeclaredMembers (*this);
}

void ComputedPathLinesGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Operator/ComputedPathLinesGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"lines\"");
    c.attribute ("outputGeometryType", "\"lines\"");
}

void ComputedPathPointsGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Operator/ComputedPathPointsGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"points\"");
    c.attribute ("outputGeometryType", "\"points\"");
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
