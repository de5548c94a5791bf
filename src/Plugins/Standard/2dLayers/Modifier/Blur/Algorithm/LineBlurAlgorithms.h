// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Type/Canvas2dPosition.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

namespace vimor
{
/** A pass whose look-ups are weighted by a function shape (Gauss by default). */
class ShapeBasedPassBlurAlgorithm : public PassBlurAlgorithm
{
    QEL_OBJECT (ShapeBasedPassBlurAlgorithm, PassBlurAlgorithm)

public:
    /** Declares shape. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No shape until the declared default is applied. */
    ShapeBasedPassBlurAlgorithm();
    /** Releases the shape. */
    ~ShapeBasedPassBlurAlgorithm() override;

    /** The weight curve on [0, 1]. */
    qel::ObjectOwnedPointer shape { nullptr };
};

/**
    A pass sampling along a line through each output pixel: ceil (2 × radius) + 1 pixels, at most
    budget look-ups spread evenly over it.
*/
class LineBasedPassBlurAlgorithm : public ShapeBasedPassBlurAlgorithm
{
    QEL_OBJECT (LineBasedPassBlurAlgorithm, ShapeBasedPassBlurAlgorithm)

public:
    /** Declares centering, mirror, shift and excludeInputPixel. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Centred, mirrored, no shift. */
    LineBasedPassBlurAlgorithm();

    /** ceil (2 × radius) + 1: one look-up per pixel across the diameter. */
    std::uint64_t computePerfectBudget (const BlurRequest& request) override;

    /** Slides the line by that fraction of the radius; 0 centres it on the pixel. */
    qel::SignedPercentage centering { 0.0 };
    /** Whether the shape runs from the middle outwards both ways. */
    qel::Boolean mirror { true };
    /** Added to every look-up's weight. */
    qel::SignedPercentage shift { 0.0 };
    /** Whether the look-up on the output pixel itself is left out. */
    qel::Boolean excludeInputPixel { false };
};

/** A line blur along one direction; two at right angles make the separable blur. */
class DirectionalBlurAlgorithm : public LineBasedPassBlurAlgorithm
{
    QEL_OBJECT (DirectionalBlurAlgorithm, LineBasedPassBlurAlgorithm)

public:
    /** Declares direction, scale and step. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Horizontal, scale 1. */
    DirectionalBlurAlgorithm();

    /** The footprint of one look-up: m steps along the line plus one pixel across it, with
        m = coveredSize / min (budget, coveredSize). */
    void getSampleSpacing (double& minimumX, double& maximumX, double& minimumY, double& maximumY) override;
    /** Sets step from direction and scale, then the pass's binding. */
    void configurePassTexture (const BlurRequest& request, Texture* sampledInput) override;

    /** The line's direction. */
    qel::Angle direction;
    /** The line's stretch. */
    qel::PositiveReal scale { 1.0 };
    /** (cos, sin) of direction × scale. */
    graphics::Vector2d step;
};

/** A line blur along the ray from a centre (a zoom), or turned away from it by angle (a spin); the
    radius grows with the distance from the centre through scaleFunction. */
class RadialBlurAlgorithm : public LineBasedPassBlurAlgorithm
{
    QEL_OBJECT (RadialBlurAlgorithm, LineBasedPassBlurAlgorithm)

public:
    /** Declares center, scaleFunction and angle. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Centred on the canvas, along the ray. */
    RadialBlurAlgorithm();
    /** Releases the scale function. */
    ~RadialBlurAlgorithm() override;

    /** The centre, in fractions of the canvas. */
    Canvas2dPosition center { glm::vec2 (0.5f, 0.5f) };
    /** The radius multiplier for a distance from the centre in full-resolution pixels. */
    qel::ObjectOwnedPointer scaleFunction { nullptr };
    /** Turns the line away from the ray. */
    qel::Angle angle;
};

/** A line blur whose direction is read per pixel from a mask (a full turn over 0..1), plus
    angleOffset. Without a map every line runs along angleOffset. */
class MapBlurAlgorithm : public LineBasedPassBlurAlgorithm
{
    QEL_OBJECT (MapBlurAlgorithm, LineBasedPassBlurAlgorithm)

public:
    /** Declares directionMap, directionTexture and angleOffset. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No map until the declared default is applied. */
    MapBlurAlgorithm();
    /** Releases the map. */
    ~MapBlurAlgorithm() override;

    /** Updates the map's texture over the rendered input and points directionTexture at it, then
        the pass's binding. */
    void configurePassTexture (const BlurRequest& request, Texture* sampledInput) override;
    /** The map's helpers, then the algorithm's. */
    void collectUsedElements (HelpersHost& helpers) override;

    /** The direction map (a Mask). */
    qel::ObjectOwnedPointer directionMap { nullptr };
    /** The map's texture for the current pass; a black one when there is no map. */
    qel::WeakPointer<Texture> directionTexture;
    /** Added to the map's direction. */
    qel::Angle angleOffset;

private:
    UniformTexture noMap; // black: every line along angleOffset
};

} // namespace vimor
