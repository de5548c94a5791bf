// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/Mapper/MapperExtractedTexture.h"

#include "Libraries/Framework/Object/ClassRegistry.h"

namespace vimor
{
// Exposes the settings of the mapper's sampling pass as named variables, on top of those of the
// base texture.
void MapperExtractedTexture::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MapperExtractedTexture::opacity, "Percentage", "opacity", { { "default", "1.0" } });
    c.variable (&MapperExtractedTexture::discardHalfTriangle, "Boolean", "discardHalfTriangle", { { "default", "False" } });
    c.variable (&MapperExtractedTexture::depth, "WeakPointer(DepthMap)", "depth");
}

MapperExtractedTexture::MapperExtractedTexture() : ExtractedTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // Repeats the declared default of 1.0, so a texture built directly in code also starts at full
    // coverage.
    opacity.setValue (1.0, false);
}

} // namespace vimor
