// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Geometry/VertexModifier.h"
#include "Libraries/VimorSDK/Graphics/Geometry/GeometryShaderSources.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Ties the vertex record and each modifier class to its .kglsl source, which is where the vertex
// work is done; nothing here touches a vertex on the CPU. The two kinds that take a parameter also
// declare it as a variable, and their constructors then pass the object to parentDeclaredMembers.
void VertexAttributes::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "VertexAttributes.kglsl");
}

void VertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "VertexModifier.kglsl");
}

void HomogeneousVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "HomogeneousVertexModifier.kglsl");
}

void HomogeneousVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // The type is given as text beside the member pointer, so changing the member's type means
    // changing this string as well.
    c.variable (&HomogeneousVertexModifier::matrix, "Matrix4d", "matrix");
}

HomogeneousVertexModifier::HomogeneousVertexModifier() : VertexModifier (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void Transform2dVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "Transform2dVertexModifier.kglsl");
}

void Transform2dVertexModifier::declareVariables (qel::DeclarationContext& c)
{
    // The modifier refers to the transform without owning it, so whoever sets it must keep it
    // alive while the modifier is drawn with.
    c.variable (&Transform2dVertexModifier::transform, "WeakPointer(Transform2d)", "transform", { { "internal", "True" } });
}

Transform2dVertexModifier::Transform2dVertexModifier() : VertexModifier (staticMetaClass)
{
    // Needed in the kinds that declare variables; those without any have only an inline
    // constructor in the header.
    qel::parentDeclaredMembers (*this);
}

void SphericalToCartesianVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "SphericalToCartesianVertexModifier.kglsl");
}

void RenderToUVVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "RenderToUVVertexModifier.kglsl");
}

void StoreInstanceIdVertexModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareGeometryShaderSource (c, "StoreInstanceIdVertexModifier.kglsl");
}

} // namespace vimor
