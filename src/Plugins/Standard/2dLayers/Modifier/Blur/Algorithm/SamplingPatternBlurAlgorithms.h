// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/LineBlurAlgorithms.h"

namespace vimor
{
/** Every look-up on the circle of the radius (at least three), weighted by the shape along the
    turn; the output pixel itself is not read. */
class RingBlurAlgorithm : public ShapeBasedPassBlurAlgorithm
{
    QEL_OBJECT (RingBlurAlgorithm, ShapeBasedPassBlurAlgorithm)

public:
    /** Makes shape an advanced box. */
    static void declareVariables (qel::DeclarationContext& c);
    /** The declared defaults once made through the class. */
    RingBlurAlgorithm() = default;

    /** max (ceil (2πr) + 1, 3). */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
};

/** A spiral of look-ups filling the disc of the radius, turning by angle between look-ups: a
    bokeh-like blur. */
class CircleBlurAlgorithm : public ShapeBasedPassBlurAlgorithm
{
    QEL_OBJECT (CircleBlurAlgorithm, ShapeBasedPassBlurAlgorithm)

public:
    /** Makes shape a box; declares randomOrientation and angle (the golden angle). */
    static void declareVariables (qel::DeclarationContext& c);
    /** Along +x, the golden angle. */
    CircleBlurAlgorithm();

    /** max (ceil (π (r + 0.5)²), 1). */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** radius × sqrt (π / budget) on both axes. */
    void getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY) override;

    /** Whether each pixel's spiral starts at a pseudo-random orientation. */
    qel::Boolean randomOrientation { false };
    /** The turn between successive look-ups, in radians. */
    qel::SingleTurnAngle angle { 2.39996323 };
};

/** Where the random blur scatters its look-ups. */
class RandomBlurAlgorithmShape : public qel::Enumeration
{
    QEL_OBJECT (RandomBlurAlgorithmShape, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        circle,
        box,
        triangle
    };
    /** Adds the values in order. */
    static void addValues (qel::EnumerationClass& cls);
    /** circle. */
    RandomBlurAlgorithmShape() noexcept : Enumeration (staticMetaClass, circle) {}
    /** The value. */
    Value get() const noexcept { return (Value) getValue(); }
};

/** budget look-ups at pseudo-random points of a disc, square or triangle of the radius, the same
    for a pixel from frame to frame. */
class RandomBlurAlgorithm : public PassBlurAlgorithm
{
    QEL_OBJECT (RandomBlurAlgorithm, PassBlurAlgorithm)

public:
    /** Declares shape and smoothing. */
    static void declareVariables (qel::DeclarationContext& c);
    /** A circle, no smoothing. */
    RandomBlurAlgorithm();

    /** 0: no budget samples the disc completely. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** False: the pattern is finer than a reduced input. */
    bool supportsDownSampledOutput() override;
    /** 1 + (4 × radius² / budget − 1) × smoothing on both axes. */
    void getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY) override;

    /** The area the look-ups fall in. */
    RandomBlurAlgorithmShape shape;
    /** Widens each look-up from one pixel (0) to its share of the area (1). */
    qel::Percentage smoothing { 0.0 };
};

/** A walk from each pixel that follows the brightness gradient, turned by direction. */
class DiffuseBlurAlgorithm : public PassBlurAlgorithm
{
    QEL_OBJECT (DiffuseBlurAlgorithm, PassBlurAlgorithm)

public:
    /** Declares direction, constantStep and randomEscape. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Uphill, constant steps, no escape. */
    DiffuseBlurAlgorithm();

    /** max (2r, 1), truncated. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;
    /** False: the walk is finer than a reduced input. */
    bool supportsDownSampledOutput() override;

    /** Turns the gradient before each step: 0 uphill, π downhill. */
    qel::Angle direction;
    /** Whether every step has the same length. */
    qel::Boolean constantStep { true };
    /** Whether a walk on a flat area goes on in a pseudo-random direction. */
    qel::Boolean randomEscape { false };
};

} // namespace vimor
