// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Graphics/GraphicsStandardResources.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Graphics/GraphicsShaderSources.h"

namespace vimor
{
void GraphicsStandardResources::declareAttributes (qel::DeclarationContext& c)
{
    for (const char* file : { "Common.kglsl", "Random.kglsl", "NoiseCommon.kglsl", "HSL.kglsl", "HSLBlending.kglsl", "CreateReferential.kglsl",
                              "MatrixUtilities.kglsl", "QuaternionUtilities.kglsl", "PBRUtilities.kglsl", "SdfUtilities.kglsl" })
        declareGraphicsShaderInclude (c, file);
}

GraphicsStandardResources::GraphicsStandardResources (qel::Class* cls) : Object (cls)
{
}

GraphicsStandardResources::GraphicsStandardResources() : Object (staticMetaClass) {}

GraphicsStandardResources::~GraphicsStandardResources() = default;

} // namespace vimor
