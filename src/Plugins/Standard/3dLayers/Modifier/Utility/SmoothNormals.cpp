// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Modifier/Utility/SmoothNormals.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the inputs of the two GPU steps behind smooth normals and looks after their references.
// The accumulating stage must have filled its target before the vertex modifier reads it as
// normals, and both need the same geometry so that their position numbers agree.
void RecomputeNormalsGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RecomputeNormalsGeometryShader::outputResolution, "PixelSize", "outputResolution");
    c.variable (&RecomputeNormalsGeometryShader::geometry, "WeakPointer(Geometry)", "geometry");
}

RecomputeNormalsGeometryShader::RecomputeNormalsGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

RecomputeNormalsGeometryShader::~RecomputeNormalsGeometryShader()
{
    geometry.set (nullptr, false);
}

void ApplyNormalsVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ApplyNormalsVertexModifier::geometry, "WeakPointer(Geometry)", "geometry");
    c.variable (&ApplyNormalsVertexModifier::normals, "WeakPointer(Sampler2d)", "normals");
}

ApplyNormalsVertexModifier::ApplyNormalsVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

ApplyNormalsVertexModifier::~ApplyNormalsVertexModifier()
{
    geometry.set (nullptr, false);
    // Both references are weak, so this detaches the modifier without destroying the mesh or the
    // texture.
    normals.set (nullptr, false);
}

} // namespace vimor
