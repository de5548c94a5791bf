// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/IdentityRenderedGeometries.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Standard/3dLayers/_3dLayersShaderSources.h"

namespace vimor
{
void IdentityPointsRenderedGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Utility/IdentityPointsRenderedGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"points\"");
    c.attribute ("outputGeometryType", "\"points\"");
}

void IdentityLinesRenderedGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Utility/IdentityLinesRenderedGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"lines\"");
    c.attribute ("outputGeometryType", "\"lines\"");
}

void IdentityTrianglesRenderedGeometryShader::declareAttributes (qel::DeclarationContext& c)
{
    declare3dLayersShaderSource (c, "Modifier/Utility/IdentityTrianglesRenderedGeometryShader.kglsl");
    c.attribute ("inputGeometryType", "\"triangles\"");
    c.attribute ("outputGeometryType", "\"triangles\"");
}

IdentityPointsRenderedGeometry::IdentityPointsRenderedGeometry() : PointsRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityPointsRenderedGeometry::isReady (bool) const
{
    return ready;
}

IdentityLinesRenderedGeometry::IdentityLinesRenderedGeometry() : LinesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityLinesRenderedGeometry::isReady (bool) const
{
    return ready;
}

IdentityTrianglesRenderedGeometry::IdentityTrianglesRenderedGeometry() : TrianglesRenderedGeometry (staticMetaClass)
{
    shader.setParent (this);
}

bool IdentityTrianglesRenderedGeometry::isReady (bool) const
{
    return ready;
}

} // namespace vimor
