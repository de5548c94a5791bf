// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector3d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/FragmentColorShader.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture3d.h"
#include "Libraries/VimorSDK/Graphics/WrapMode/FrameWrapModes.h"
#include "Libraries/VimorSDK/Layer/3d/Placement3d.h"
#include "Libraries/VimorSDK/Type/Size3d.h"
#include "Plugins/Standard/3dLayers/Colorizer/TriplanarTextures.h"

namespace vimor
{
/** A colorizer reading the fragment's volume coordinate moved by uvwTransform (the identity
    when empty). */
class UVWColorizer : public FragmentColorShader
{
    /** Declares uvwTransform. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UVWColorizer, FragmentColorShader);
    /** No transform until the declared default applies. */
    UVWColorizer();

    /** Moves the volume coordinate. */
    qel::OwnedPointer<Placement3d> uvwTransform;
};

/** "3D Texture": a solid 3D texture read at the moved volume coordinate. */
class Texture3dColorizer : public UVWColorizer
{
    /** Declares texture. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Texture3dColorizer, UVWColorizer);
    /** No texture until the declared default applies. */
    Texture3dColorizer();

    /** The texture read. */
    qel::OwnedPointer<Texture3d> texture;
};

/**
    Pictures projected along the three axes of the moved volume, blended by the surface normal in
    that volume's frame: each normal component's absolute value raised to blendExponent, divided
    by their sum (equal weights for a zero normal).
*/
class TriplanarColorizer : public UVWColorizer
{
    /** Declares textures, wrapModes and blendExponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (TriplanarColorizer, UVWColorizer);
    /** Exponent 2, repeat on every side, no pictures until the declared default applies. */
    TriplanarColorizer();

    /** The pictures. */
    qel::OwnedPointer<TriplanarTextures> textures;
    /** How the pictures repeat outside the unit square. */
    FrameWrapModes wrapModes;
    /** Sharpens the blend between the projections. */
    qel::PositiveReal blendExponent { 2.0 };
};

/**
    Cells of two colours filling the unit cube: count cells per unit along each axis, shifted by
    offset. Along each axis a cell splits at (balance + 1) / 2 of its half; evenColor shows where an
    odd number of axes lie below their split, oddColor elsewhere (so balance -1 is oddColor
    everywhere).
*/
class CheckerBoard3dTexture : public Texture3d
{
    /** Declares oddColor, evenColor, count, offset and balance. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CheckerBoard3dTexture, Texture3d);
    /** Black and white, 2 cells per unit, no offset, balanced. */
    CheckerBoard3dTexture();

    /** The colours. */
    qel::ColorWithAlpha oddColor, evenColor;
    /** Cells per unit (class Size3d(PositiveReal)). */
    Size3d count;
    /** Shift of the cells (class Vector3d(Percentage)). */
    graphics::Vector3d offset;
    /** Split of each cell per axis (class Vector3d(SignedPercentage)). */
    graphics::Vector3d balance;
};

/** Pictures projected along the three axes of the unit cube, each weighted by the point's nearness
    to the faces it is projected on (0 on the centre plane, 0.5 on the faces) raised to
    blendExponent; equal weights at the very centre. */
class Triplanar3dTexture : public Texture3d
{
    /** Declares textures, wrapModes and blendExponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Triplanar3dTexture, Texture3d);
    /** Exponent 2, repeat on every side, no pictures until the declared default applies. */
    Triplanar3dTexture();

    /** The pictures. */
    qel::OwnedPointer<TriplanarTextures> textures;
    /** How the pictures repeat outside the unit square. */
    FrameWrapModes wrapModes;
    /** Sharpens the blend between the projections. */
    qel::PositiveReal blendExponent { 2.0 };
};

} // namespace vimor
