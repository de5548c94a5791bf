// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Miscellaneous/Setup/LedScreen/LedPixelLocators.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace vimor
{
// Registers the grid measures of two kinds of pixel locator by name and type, and makes each
// locator the parent of its declared members. Both classes hold plain values and compute no
// positions here. Nothing compares the values with each other, so whoever fills in a tiled wall
// has to keep its totals consistent with tiles and margins.
void PlanePixelLocator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PlanePixelLocator::resolution, "IVector2d", "resolution");
    c.variable (&PlanePixelLocator::sizeInMeters, "Vector2d", "sizeInMeters");
}

PlanePixelLocator::PlanePixelLocator() : PixelLocator (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

void TilesPixelLocator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TilesPixelLocator::totalResolution, "IVector2d", "totalResolution");
    c.variable (&TilesPixelLocator::tileResolution, "IVector2d", "tileResolution");
    c.variable (&TilesPixelLocator::tileSize, "Vector2d", "tileSize");
    c.variable (&TilesPixelLocator::marginSize, "Vector2d", "marginSize");
    c.variable (&TilesPixelLocator::totalSize, "Vector2d", "totalSize");
}

TilesPixelLocator::TilesPixelLocator() : PixelLocator (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
