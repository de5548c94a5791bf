// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Graphics/Texture/SingleComponentTexture.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Libraries/VimorSDK/Layer/2d/Placement2d.h"
#include "Libraries/VimorSDK/Type/Segment.h"
#include "Plugins/Standard/2dLayers/Generator/SingleComponentLayerGenerator.h"

namespace vimor
{
/** A 2D gradient kind (type) placed on an ellipse (position), its value shaped by smoothness. */
class GradientTexture : public SingleComponentTexture
{
    /** Declares position, type and smoothness. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientTexture, SingleComponentTexture);
    GradientTexture();
    /** Releases the gradient kind. */
    ~GradientTexture() override;

    /** The frame of the gradient's [-1, 1] extent. */
    Ellipse position;
    /** The gradient kind, of class Gradient2d. */
    qel::ObjectOwnedPointer type { nullptr };
    /** 1 keeps the kind's value; above 1 flattens it near 0 and 1. */
    qel::PositiveReal smoothness;
};

/** The general gradient generator: shows type, position, smoothness and gradient of its node
    under its own declarations; its label follows the gradient kind. */
class GradientLayerGenerator : public SingleComponentLayerGenerator
{
    /** Declares type, position, smoothness (2.0) and gradient, views of the node's properties. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientLayerGenerator, ShaderBasedLayerGenerator);
    /** Makes the node at once and lets changes inside its gradient kind count as changes of type. */
    static void onCreated (GradientLayerGenerator& generator);

    /** The node's type, then the base's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The held kind's friendly name followed by " Gradient"; the base's without a kind. */
    juce::String getDefaultLabel() const override;
    /** Records the held kind as a helper of the node, then the base's raw texture. */
    Texture* getRawTexture() override;
};

/** The position of each pixel's projection on segment: 0 at its begin, 1 at its end. */
class LinearGradientTexture : public SingleComponentTexture
{
    /** Declares segment. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinearGradientTexture, SingleComponentTexture);
    LinearGradientTexture();

    /** The ramp's begin (0) and end (1), in canvas fractions. */
    Segment2d segment;
};

/** The linear gradient generator; loads the earlier "beginPosition" and "endPosition". */
class LinearGradientLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (LinearGradientLayerGenerator, ShaderBasedLayerGenerator);
    /** "beginPosition" and "endPosition" go to the segment's begin and end. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

/** The distance from an ellipse's centre in the ellipse's frame: 0 at the centre, 1 on it. */
class CircularGradientTexture : public SingleComponentTexture
{
    /** Declares ellipse. */
    VIMOR_OBJECT_DECLARING_VARIABLES (CircularGradientTexture, SingleComponentTexture);
    CircularGradientTexture();

    /** The ellipse's bounds, where the gradient is transparent at 1 (the value outside the
        ellipse) for every seed; false for a flat or projective ellipse. */
    bool getShownBox (BoundingBox2d& box) override;

    /** The ellipse on which the value is 1. */
    Ellipse ellipse;
};

/** The radial gradient generator, over a circular gradient node. */
class RadialGradientLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (RadialGradientLayerGenerator, ShaderBasedLayerGenerator);
};

/** A ramp from one side of the layer over an interval, shaped around its middle by power and
    centralBrightness and raised by 1 / gamma; opaque black to transparent black by default. */
class SoftEdgeTexture : public SingleComponentTexture
{
    /** Declares orientation, interval, power, centralBrightness and gamma, and the default of gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SoftEdgeTexture, SingleComponentTexture);
    SoftEdgeTexture();

    /** The side the ramp starts from. */
    Placement2dOrientation orientation;
    /** The part of the layer the ramp spans. */
    Interval interval;
    /** The steepness of the ramp around its middle. */
    qel::PositiveReal power;
    /** The value at the middle of the interval. */
    qel::Percentage centralBrightness;
    /** The gamma the value is raised by (1 / gamma). */
    qel::PositiveReal gamma;
};

/** The soft edge generator. */
class SoftEdgeLayerGenerator : public SingleComponentLayerGenerator
{
    /** Shows the node's properties after resolution. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SoftEdgeLayerGenerator, ShaderBasedLayerGenerator);
};

} // namespace vimor
