// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Angle.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Plugins/Standard/2dLayers/Modifier/Blur/Algorithm/BlurAlgorithm.h"

namespace vimor
{
/** A pass whose look-ups are weighted by a function shape (Gauss by default). */
class ShapeBasedPassBlurAlgorithm : public PassBlurAlgorithm
{
    QEL_OBJECT (ShapeBasedPassBlurAlgorithm, PassBlurAlgorithm)

public:
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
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
    /** Declares the shader interface. */
    static void declareAttributes (qel::DeclarationContext& c);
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
    /** Declares the shader and mainValue "direction". */
    static void declareAttributes (qel::DeclarationContext& c);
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

} // namespace vimor
