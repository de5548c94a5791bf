// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/VirtualScreen/Mapping3dToUVFragmentColorShader.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Declares the mapping and the inverse matrix as variables of the colorizer class. The constructor
// parents these members to each new object, and the UV renderer sets both before it draws with the
// colorizer.
void Mapping3dToUVFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Mapping3dToUVFragmentColorShader::mapping, "WeakPointer(Mapping3d)", "mapping");
    c.variable (&Mapping3dToUVFragmentColorShader::mappingInverseMatrix, "Matrix4d", "mappingInverseMatrix");
}

Mapping3dToUVFragmentColorShader::Mapping3dToUVFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
