// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Rational.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"
#include "Libraries/VimorSDK/Graphics/Transform2d.h"
#include "Libraries/VimorSDK/Tool/Animation/StandalonePlayableCueTransport.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/Precision.h"
#include "Libraries/VimorSDK/Type/Size2d.h"

namespace vimor
{
/**
    A transform that exists only as shader code: its properties are fields of its shader structure
    of the same names. It has no form on the processor: applyInverse answers false, and it has no
    shader class of its own to compose into (the object itself is bound to shaders).
*/
class ShaderOnly2dTransform : public Transform2d
{
public:
    /** False: these transforms are evaluated on the GPU only. */
    bool applyInverse (const glm::vec2&, glm::vec2&) override { return false; }

protected:
    /** A transform of the given class. */
    explicit ShaderOnly2dTransform (qel::Class* cls) : Transform2d (cls) {}
};

/** Mirrors the picture horizontally, vertically or both. */
class Flip2dTransform : public ShaderOnly2dTransform
{
    /** Declares horizontalFlip and verticalFlip. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Flip2dTransform, Transform2d);
    /** Neither flip. */
    Flip2dTransform();

    /** Reads x at 1 − x. */
    qel::Boolean horizontalFlip;
    /** Reads y at 1 − y. */
    qel::Boolean verticalFlip;
};

/** Folds each axis into nbRepeat mirrored strips (scaled by scale), then offsets by center. */
class Kaleidoscope2dTransform : public ShaderOnly2dTransform
{
    /** Declares nbRepeat, scale and center. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Kaleidoscope2dTransform, Transform2d);
    /** Two by two, scale 1. */
    Kaleidoscope2dTransform();

    /** The strips along x and y. */
    Precision2d nbRepeat { 2, 2 };
    /** Scales the folding per axis (class Size2d(Real)). */
    Size2d scale;
    /** Added to the folded coordinate. */
    Canvas2dPosition center;
};

/** Turns the picture about anchor and scrolls it, in a frame of square pixels. */
class Scroll2dTransform : public ShaderOnly2dTransform
{
    /** Declares displayAspectRatio (read-only, internal), anchor, rotation, scrollX and scrollY. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Scroll2dTransform, Transform2d);
    /** Anchor at the centre. */
    Scroll2dTransform();

    /** The canvas's width over height, set by the modifier before each use. */
    qel::Real displayAspectRatio { 1.0 };
    /** The centre of the rotation. */
    Canvas2dPosition anchor;
    /** The rotation. */
    qel::Angle rotation;
    /** The horizontal scroll, in widths. */
    qel::Percentage scrollX;
    /** The vertical scroll, in heights. */
    qel::Percentage scrollY;
};

/** Turns each point about the ellipse's centre by strength × function (its distance in the
    ellipse's frame). */
class Swirl2dTransform : public ShaderOnly2dTransform
{
    /** Declares ellipse, function and strength. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Swirl2dTransform, Transform2d);
    /** Members parented; warns once when the default function's class is missing. */
    Swirl2dTransform();
    /** Releases the function. */
    ~Swirl2dTransform() override;

    /** The frame distances are measured in. */
    Ellipse ellipse;
    /** The turn per distance, of class Function({input=PositiveReal,output=SignedPercentage}). */
    qel::ObjectOwnedPointer function { nullptr };
    /** The turn at a function value of 1. */
    qel::Angle strength;
};

/** "heightMap" (0) or "normalMap" (1): how a displacement map gives its directions. */
class DisplacementMapType : public qel::Enumeration
{
    QEL_OBJECT (DisplacementMapType, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        heightMap,
        normalMap
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** heightMap. */
    DisplacementMapType() noexcept : Enumeration (staticMetaClass, heightMap) {}
};

/** Moves every point by distance pixels along a direction read from displacementMap. */
class Displace2dTransform : public ShaderOnly2dTransform
{
    /** Declares resolution, displacementMap, mapType, mapScale, distance and rotation. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Displace2dTransform, Transform2d);
    /** Members parented. */
    Displace2dTransform();

    /** The output's resolution: pixels of the distance and of the height map's slopes. */
    qel::PixelSize resolution;
    /** The map's node. */
    qel::WeakPointer<Texture> displacementMap;
    /** How the map gives directions. */
    DisplacementMapType mapType;
    /** How many times the map repeats across the picture (class Size2d(Real)). */
    Size2d mapScale;
    /** The move of a full direction, in pixels. */
    qel::Pixels distance { 10.0 };
    /** Turns the directions. */
    qel::Angle rotation;
};

/** Radial coordinates about the centre: the angle along x, the distance along y. */
class PolarCoordinates2dTransform : public ShaderOnly2dTransform
{
    /** Declares circularRepetitions, angle, angleDelta, radiusRepetitions and radiusOffset. */
    VIMOR_OBJECT_DECLARING_VARIABLES (PolarCoordinates2dTransform, Transform2d);
    /** One repetition each way. */
    PolarCoordinates2dTransform();

    /** How many times x runs around the centre. */
    qel::PositiveReal circularRepetitions { 1.0 };
    /** Turns the angle. */
    qel::Angle angle;
    /** Added to the angle per unit of distance. */
    qel::Angle angleDelta;
    /** How many times y runs outward. */
    qel::PositiveReal radiusRepetitions { 1.0 };
    /** Added to the distance. */
    qel::Percentage radiusOffset;
};

/** The Droste spiral in the ellipse's frame, zoomed along by transport. */
class Droste2dTransform : public ShaderOnly2dTransform
{
    /** Declares ellipse, transport, rectangular, branches and scale. */
    VIMOR_OBJECT_DECLARING_VARIABLES (Droste2dTransform, Transform2d);
    /** One branch, scale 0.25. */
    Droste2dTransform();

    /** The spiral's frame. */
    Ellipse ellipse;
    /** One zoom step per second. */
    StandalonePlayableCueTransport transport;
    /** Square rings (the larger component) instead of round ones. */
    qel::Boolean rectangular;
    /** The spiral's arms. */
    qel::Integer branches { 1 };
    /** The size of one ring relative to the next. */
    qel::PositiveReal scale { 0.25 };
};

/** Barrel (amount > 0) or pincushion distortion about the centre, or its inverse. */
class RadialDistortion2dTransform : public ShaderOnly2dTransform
{
    /** Declares amount and inverse. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialDistortion2dTransform, Transform2d);
    /** Amount 1. */
    RadialDistortion2dTransform();

    /** The distortion's strength. */
    qel::Real amount { 1.0 };
    /** Divides by 1 − amount r² instead of multiplying by 1 + amount r²; where that divisor is
        not positive the pixel has no source and reads transparent black. */
    qel::Boolean inverse;
};

} // namespace vimor
