// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The colorizers of the shape renderers and the stroke colour sources: each is a shader struct
// whose members are these properties; the renderers write them before each shape.
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Element/Element.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeRenderer.h"

namespace vimor
{
class Function;
class Texture;

/** A flat fill and a stroke centred on the outline. */
class SimpleShapeColorizer : public ShapeColorizer
{
    /** Declares fillColor, strokeColor and thickness, and the choices stroked, filled and
        opaqueFill. */
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleShapeColorizer, ShapeColorizer);
    SimpleShapeColorizer();

    /** Sets the choices from the colours: a program per kind of fill and stroke, whose branches
        on them are decided when it is made, and whose colours are literals while they hold the
        simple renderer's defaults. */
    void updateChoices();

    qel::ColorWithAlpha fillColor;
    qel::ColorWithAlpha strokeColor;
    qel::PositivePixels thickness;
    /** Whether the stroke shows (its alpha above 0). */
    qel::Boolean stroked { true };
    /** Whether the fill shows (its alpha above 0). */
    qel::Boolean filled { true };
    /** Whether the fill is opaque: the anti-aliased stroke's inner edge then mixes the two colours
        without the division of a general blend. */
    qel::Boolean opaqueFill { false };
    /** Whether the fill is the simple renderer's default, opaque grey 0.5. */
    qel::Boolean defaultFillColor { false };
    /** Whether the stroke is the simple renderer's default, opaque white. */
    qel::Boolean defaultStrokeColor { false };
};

/** A texture stretched over each shape's quad, with an inner feather. */
class FillShapeColorizer : public ShapeColorizer
{
    /** Declares texture, featherWidth and featherExponent. */
    VIMOR_OBJECT_DECLARING_VARIABLES (FillShapeColorizer, ShapeColorizer);
    FillShapeColorizer();

    qel::WeakPointer<Texture> texture;
    qel::PositiveReal featherWidth;
    qel::PositiveReal featherExponent;
};

/** The colour source of a stroke: contributes a shader struct only. */
class StrokeColorizer : public Element
{
    QEL_OBJECT (StrokeColorizer, Element)

protected:
    StrokeColorizer() = default;
};

/** One colour, white by default. */
class UniformStrokeColorizer : public StrokeColorizer
{
    /** Declares color. */
    VIMOR_OBJECT_DECLARING_VARIABLES (UniformStrokeColorizer, StrokeColorizer);
    UniformStrokeColorizer();

    qel::ColorWithAlpha color;
};

/** Where a gradient stroke reads its colour function. */
class GradientStrokeMode : public qel::Enumeration
{
    QEL_OBJECT (GradientStrokeMode, qel::Enumeration)

public:
    enum Value
    {
        overPath,
        followsInterval,
        xAxis,
        yAxis
    };
    GradientStrokeMode() noexcept : Enumeration (staticMetaClass, overPath) {}
    static void addValues (qel::EnumerationClass& cls);
};

/** A colour function evaluated along the outline, the trace or across the quad. */
class GradientStrokeColorizer : public StrokeColorizer
{
    /** Declares mode and gradient. */
    VIMOR_OBJECT_DECLARING_VARIABLES (GradientStrokeColorizer, StrokeColorizer);
    GradientStrokeColorizer();

    GradientStrokeMode mode;
    qel::OwnedPointer<Function> gradient;
};

/** A stroke with thickness and centring along the outline, dashes, a trace and caps. */
class StrokeShapeColorizer : public ShapeColorizer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (StrokeShapeColorizer, ShapeColorizer);
    StrokeShapeColorizer();

    qel::WeakPointer<StrokeColorizer> color;
    qel::PositivePixels thickness;
    qel::SignedPercentage centering;
    qel::PositiveReal featherWidth;
    qel::PositiveReal featherExponent;
    graphics::Vector2d traceInterval;
    qel::Boolean traceLoop;
    qel::PositivePixels traceLoopLength;
    qel::WeakPointer<Shape> startCap;
    qel::WeakPointer<Shape> endCap;
    qel::PositivePixels dash1, gap1, dash2, gap2, dash3, gap3;
    qel::Boolean dashesFollowTrace;
    qel::WeakPointer<Function> thicknessFunction;
    qel::WeakPointer<Function> centeringFunction;
};

/** What the debug colorizer shows. */
class DebugShapeColorizerMode : public qel::Enumeration
{
    QEL_OBJECT (DebugShapeColorizerMode, qel::Enumeration)

public:
    enum Value
    {
        signedDistance,
        edgePosition,
        signedDistanceAndEdgePosition,
        edgeGradient,
        boundingBox
    };
    DebugShapeColorizerMode() noexcept : Enumeration (staticMetaClass, signedDistance) {}
    static void addValues (qel::EnumerationClass& cls);
};

/** The distance field, edge positions or box of a shape, over the whole target. */
class DebugShapeColorizer : public ShapeColorizer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (DebugShapeColorizer, ShapeColorizer);
    DebugShapeColorizer();

    DebugShapeColorizerMode mode;
    graphics::Vector2d boundingBoxMin;
    graphics::Vector2d boundingBoxMax;
};

} // namespace vimor
