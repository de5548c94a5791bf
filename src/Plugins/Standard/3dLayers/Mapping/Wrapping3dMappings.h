// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The mappings that wrap an image around a shape standing on the mapping's origin.
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Layer/3d/Mapping3d.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/**
    Wraps an image around a vertical cylinder: u around the axis (the image's centre facing −x,
    covering the fraction width of a turn), v from 1 at the base (y = 0) to 0 at y = height.
    Fragments beyond the covered part, below the base or above the top are discarded.
*/
class Cylindrical3dMapping : public Mapping3d
{
    /** Declares width and height (both 1). */
    VIMOR_OBJECT_DECLARING_VARIABLES (Cylindrical3dMapping, Mapping3d);
    /** A full turn, one metre high. */
    Cylindrical3dMapping();

    /** In the standard helper colour, at radius a (half the helper size): full circles at the base
        and the top when width covers a turn; otherwise the covered arcs and the vertical segments
        at their ends. Nothing when the renderer refuses the uniform colour. */
    void renderMappingHelpers (GraphicsRenderer& renderer) override;

    /** The fraction of a turn the image covers. */
    qel::Percentage width;
    /** The height in metres, upwards from the origin. */
    qel::PositiveMeters height;
};

/**
    Wraps an image around a sphere: u around the vertical axis as on the cylinder (scale's width
    is the fraction of a turn), v the angle from the upward pole over π, divided by scale's
    height.
*/
class Spherical3dMapping : public Mapping3d
{
    /** Declares scale (1 by 1, linked). */
    VIMOR_OBJECT_DECLARING_VARIABLES (Spherical3dMapping, Mapping3d);
    /** Nothing to set up: scale takes its class from the declaration. */
    Spherical3dMapping();

    /** The standard sphere helper in the standard helper colour, at radius a (half the helper
        size). Nothing when the renderer refuses the uniform colour. */
    void renderMappingHelpers (GraphicsRenderer& renderer) override;

    /** The fraction of a turn (width) and of the half-turn from pole to pole (height) covered. */
    Size2d scale;
};

} // namespace vimor
