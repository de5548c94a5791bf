// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"

namespace vimor
{
/**
    A scalar 2D gradient: a GPU element that turns a position, whose nominal extent is [-1, 1] on
    both axes, into a value in [0, 1]. Each kind carries a shader struct implementing the interface
    Gradient2d (computeGradient); users call its computeClampAndSmooth. An element holding one
    through OwnedPointer(Gradient2d) composes the held kind's struct into its own shader.
*/
class Gradient2d : public Element
{
    QEL_OBJECT (Gradient2d, Element)

protected:
    /** Only the kinds are made. */
    Gradient2d() = default;
};

/** (y + 1) / 2: a ramp along y, constant along x. */
class Linear2dGradient : public Gradient2d
{
    QEL_OBJECT (Linear2dGradient, Gradient2d)

public:
    Linear2dGradient() = default;
};

/** The distance from the centre: 1 on the unit circle. */
class Circular2dGradient : public Gradient2d
{
    QEL_OBJECT (Circular2dGradient, Gradient2d)

public:
    Circular2dGradient() = default;
};

/** The angle counter-clockwise from the positive x axis as a fraction of a turn. */
class Radial2dGradient : public Gradient2d
{
    QEL_OBJECT (Radial2dGradient, Gradient2d)

public:
    Radial2dGradient() = default;
};

/** A repeating star pattern inside radius 0.5, fading to 1 at radius 1 and beyond. */
class Star2dGradient : public Gradient2d
{
    QEL_OBJECT (Star2dGradient, Gradient2d)

public:
    Star2dGradient() = default;
};

/** max(|x|, |y|): 1 on the square of half-side 1. */
class Box2dGradient : public Gradient2d
{
    QEL_OBJECT (Box2dGradient, Gradient2d)

public:
    Box2dGradient() = default;
};

} // namespace vimor
