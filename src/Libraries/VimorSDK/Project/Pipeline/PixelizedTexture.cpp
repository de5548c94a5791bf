// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Project/Pipeline/PixelizedTexture.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Project/Pipeline/PipelineShaderSources.h"

namespace vimor
{
// Describes the pixel grid texture to the object framework: shader source and lookup cost as class
// attributes, the two settings as variables bound to members. The default declared for
// displayPixelEdges has to agree with the member's initializer in the class.
void PixelizedTexture::declareAttributes (qel::DeclarationContext& c)
{
    declarePipelineShaderSource (c, "PixelizedTexture.kglsl");
    c.attribute ("baseLookupCost", "0.9");
}

void PixelizedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PixelizedTexture::resolution, "PixelSize", "resolution");
    c.variable (&PixelizedTexture::displayPixelEdges, "Boolean", "displayPixelEdges", { { "default", "True" } });
}

PixelizedTexture::PixelizedTexture() : DecoratorTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
