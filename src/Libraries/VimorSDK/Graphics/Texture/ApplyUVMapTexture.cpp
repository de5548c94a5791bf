// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/Texture/ApplyUVMapTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
// Declares the UV-mapping node to the object system: its shader source, its lookup cost, four
// texture inputs and the filtering switch. The resampling itself is in the shader source; the C++
// side only holds the inputs, weakly, so their owner must keep them alive.
void ApplyUVMapTexture::declareAttributes (qel::DeclarationContext& c)
{
    declareGraphicsShaderSource (c, "ApplyUVMapTexture.kglsl");
    c.attribute ("baseLookupCost", "2.0");
}

void ApplyUVMapTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ApplyUVMapTexture::backgroundTexture, "WeakPointer(Texture)", "backgroundTexture");
    c.variable (&ApplyUVMapTexture::inputTexture, "WeakPointer(Texture)", "inputTexture");
    c.variable (&ApplyUVMapTexture::uvMapTexture, "WeakPointer(Texture)", "uvMapTexture");
    c.variable (&ApplyUVMapTexture::maskTexture, "WeakPointer(Texture)", "maskTexture");
    // The default is stated in this declaration; the member has no initialiser in the class.
    c.variable (&ApplyUVMapTexture::disableFiltering, "Boolean", "disableFiltering", { { "default", "False" } });
}

ApplyUVMapTexture::ApplyUVMapTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
