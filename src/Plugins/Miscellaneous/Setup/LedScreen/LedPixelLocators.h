// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Graphics/Type/IntegerVectors.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Project/Stage/PixelLocator.h"

namespace vimor
{
/** The pixels of a regular grid of resolution spanning sizeInMeters in the local XZ plane,
    centred on the origin. */
class PlanePixelLocator : public PixelLocator
{
    /** Declares resolution and sizeInMeters. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PlanePixelLocator, PixelLocator);
    /** An empty grid. */
    PlanePixelLocator();

    /** LED pixels along X and Z. */
    graphics::IVector2d resolution;
    /** The grid's extent in metres. */
    graphics::Vector2d sizeInMeters;
};

/** The pixels of identical tiles separated by margins, in the local XZ plane centred on the
    origin (lengths in metres). */
class TilesPixelLocator : public PixelLocator
{
    /** Declares totalResolution, tileResolution, tileSize, marginSize and totalSize. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TilesPixelLocator, PixelLocator);
    /** An empty wall. */
    TilesPixelLocator();

    /** LED pixels of the whole wall. */
    graphics::IVector2d totalResolution;
    /** LED pixels of one tile. */
    graphics::IVector2d tileResolution;
    /** The extent of one tile. */
    graphics::Vector2d tileSize;
    /** The gap between two tiles. */
    graphics::Vector2d marginSize;
    /** The extent of the wall. */
    graphics::Vector2d totalSize;
};

} // namespace vimor
