// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/3dLayers/Renderer/Lines/ThickLines3dGeometryShader.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Gives a line geometry stage its named parameters, with their types and default texts. The
// constructor then hands the object to parentDeclaredMembers.
void ThickLines3dGeometryShader::declareVariables (qel::DeclarationContext& c)
{
    // The number repeats the member's initialiser in the class, as does the 1.0 of
    // textureRepetitions; change both places together.
    c.variable (&ThickLines3dGeometryShader::size, "PositiveReal", "size", { { "default", "0.1" } });
    // The mask exists only as default text here; the constructor builds none.
    c.variable (&ThickLines3dGeometryShader::textureCoordinates, "OwnedPointer(VertexMask)", "textureCoordinates",
                { { "default", "=> 'FunctionVertexMask {mask = => 'TextureCoordinateVertexMask void}" }, { "displayInElementTree", "True" } });
    c.variable (&ThickLines3dGeometryShader::textureRepetitions, "Real", "textureRepetitions", { { "default", "1.0" } });
    c.variable (&ThickLines3dGeometryShader::textureOffset, "Percentage", "textureOffset", { { "default", "0.0" } });
}

ThickLines3dGeometryShader::ThickLines3dGeometryShader() : GeometryShader (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
