// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Stage/Surface3dMappingFragmentColorShader.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Stage/StageShaderSources.h"

namespace vimor
{
// Registers a shader that colours a surface through a 3D mapping, binding its compiled-in text and
// the three variables it works with.
void Surface3dMappingFragmentColorShader::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    declareStageShaderSource (c, "Surface3dMappingFragmentColorShader.kglsl");
}

void Surface3dMappingFragmentColorShader::declareVariables (qel::DeclarationContext& c)
{
    // Both pointers are weak, so the caller keeps the mapping and the texture alive;
    // Surface::renderWithMapping sets them before drawing.
    c.variable (&Surface3dMappingFragmentColorShader::mapping, "WeakPointer(Mapping3d)", "mapping");
    c.variable (&Surface3dMappingFragmentColorShader::texture, "WeakPointer(Texture)", "texture");
    c.variable (&Surface3dMappingFragmentColorShader::mappingInverseModelMatrix, "Matrix4d", "mappingInverseModelMatrix");
}

Surface3dMappingFragmentColorShader::Surface3dMappingFragmentColorShader()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
