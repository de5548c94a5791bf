// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperDebugTexture.h"

#include "Libraries/VimorSDK/Graphics/Texture/DepthMap.h"

namespace vimor
{
// Binds the render stamp and the three weakly held sources to named variables; the constructor
// assigns no values, so a new texture has no map until its owner sets one.
void MapperDebugTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperDebugTexture::renderableVersion, "PositiveReal", "renderableVersion");
    c.variable (&MapperDebugTexture::uvMapTexture, "WeakPointer(Texture)", "uvMapTexture");
    c.variable (&MapperDebugTexture::auxTexture, "WeakPointer(Texture)", "auxTexture");
    c.variable (&MapperDebugTexture::auxDepthMap, "WeakPointer(DepthMap)", "auxDepthMap");
}

MapperDebugTexture::MapperDebugTexture() : Texture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
