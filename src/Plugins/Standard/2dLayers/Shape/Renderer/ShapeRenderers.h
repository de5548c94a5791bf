// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The renderers that draw shapes through a colorizer: simple (fill and stroke in one pass), fill
// (any layer generator's texture), stroke (colour source, functions, dashes, trace and caps) and
// debug (the distance field over the target), with their option groups.
#pragma once

#include "Libraries/Framework/Container/ObjectOption.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeColorizers.h"
#include "Plugins/Standard/2dLayers/Shape/Shape.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeGenerator.h"
#include "Plugins/Standard/2dLayers/Shape/Modifier/ShapeStrokeGroupBehavior.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeModifier.h"

#include <optional>

namespace vimor
{
class LayerGenerator;

/** The simple renderer's flat fill, grey by default. */
class SimpleShapeRendererFill : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleShapeRendererFill, qel::Optional);
    SimpleShapeRendererFill();

    qel::ColorWithAlpha color;
};

/** The simple renderer's stroke, white and 10 pixels by default. */
class SimpleShapeRendererStroke : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleShapeRendererStroke, qel::Optional);
    SimpleShapeRendererStroke();

    qel::ColorWithAlpha color;
    qel::PositivePixels thickness;
};

/** Fill and stroke centred on the outline, in one pass; the default renderer of a shape layer. */
class SimpleShapeRenderer : public ShaderBasedShapeRenderer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleShapeRenderer, ShaderBasedShapeRenderer);
    SimpleShapeRenderer();

    ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override;
    glm::mat4 computeQuadMatrix (Shape& shape) override;
    /** Into a group, or into a fill or stroke renderer when that part is enabled. */
    bool canConvertTo (const qel::Object& target) const override;
    /** A group receives a fill then a stroke renderer; a fill renderer's uniform generator the
        fill colour; a stroke renderer the stroke colour and thickness. */
    void convertTo (qel::Object& target) const override;

    SimpleShapeRendererFill fill;
    SimpleShapeRendererStroke stroke;
};

/** An inner soft edge: width pixels, rising with exponent. */
class SimpleFeatherParameters : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (SimpleFeatherParameters, qel::Optional);
    SimpleFeatherParameters();

    qel::PositivePixels width;
    qel::PositiveReal exponent;
};

/** Fills each shape with a layer generator's texture, stretched over its quad. */
class FillShapeRenderer : public ShaderBasedShapeRenderer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (FillShapeRenderer, ShaderBasedShapeRenderer);
    FillShapeRenderer();

    /** Null without generator or without a texture this frame. */
    ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override;
    glm::mat4 computeQuadMatrix (Shape& shape) override;

    qel::OwnedPointer<LayerGenerator> texture;
    SimpleFeatherParameters feather;
};

/** The part of the outline a stroke draws, as fractions of its length. */
class ShapeStrokeTrace : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeStrokeTrace, qel::Optional);
    ShapeStrokeTrace();

    qel::Percentage begin;
    qel::Percentage end;
    qel::SignedPercentage offset;
    qel::Boolean loop;
};

/** How a stroke ends. */
class ShapeStrokeCapStyle : public qel::Enumeration
{
    QEL_OBJECT (ShapeStrokeCapStyle, qel::Enumeration)

public:
    enum Value
    {
        butt,
        square,
        round,
        triangle,
        squareAnchor,
        roundAnchor,
        diamondAnchor,
        starAnchor,
        arrowAnchor,
        custom
    };
    ShapeStrokeCapStyle() noexcept : Enumeration (staticMetaClass, butt) {}
    static void addValues (qel::EnumerationClass& cls);
};

/** The styles and sizes of the caps at the trace's two ends. */
class ShapeStrokeCaps : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeStrokeCaps, qel::Optional);
    ShapeStrokeCaps();

    ShapeStrokeCapStyle startStyle;
    qel::UnboundedPercentage startSize;
    ShapeStrokeCapStyle endStyle;
    qel::UnboundedPercentage endSize;
};

/** A dash pattern of up to three dashes and gaps, in pixels along the outline. */
class ShapeStrokeDashes : public qel::Optional
{
    VIMOR_OBJECT_DECLARING_VARIABLES (ShapeStrokeDashes, qel::Optional);
    ShapeStrokeDashes();

    qel::PositivePixels dash1, gap1, dash2, gap2, dash3, gap3;
    qel::Boolean followTrace;
};

/** What the trace gives one shape of a list: its interval as fractions of its own outline
    (start, length), the loop, and the edge positions of its caps when they fall on it. */
struct StrokeTraceValues
{
    glm::vec2 interval { 0.0f, 1.0f };
    bool loop = false;
    float loopLength = 0.0f;
    std::optional<float> startCapPosition;
    std::optional<float> endCapPosition;
};

/** The trace of one shape of edge length e at edgeOffset in a list of totalLength, or nothing
    when the trace does not reach it (a loop-less trace beyond its ends). A zero-length outline is
    never cut: it gets (0, 1) without loop or caps. */
std::optional<StrokeTraceValues> computeStrokeTrace (bool traceEnabled, double begin, double end, double offset, bool loop, bool sequential,
                                                     bool capsEnabled, float e, float edgeOffset, float totalLength);

/** quad grown by margin pixels on every side of its bounding rectangle, keeping its orientation. */
glm::mat4 growQuadMatrix (const glm::mat4& quad, float margin);
/** The matrix mapping the unit square onto shape's placed bounding box. */
glm::mat4 getShapeQuadMatrix (Shape& shape);

/** A stroke with a colour source, thickness and centring functions, feather, dashes, trace
    (per shape or across the list) and caps. thickness and centering live in the colorizer. */
class StrokeShapeRenderer : public ShaderBasedShapeRenderer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (StrokeShapeRenderer, ShaderBasedShapeRenderer);
    StrokeShapeRenderer();
    ~StrokeShapeRenderer() override;

    ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override;
    glm::mat4 computeQuadMatrix (Shape& shape) override;
    /** The stroke under blendingMode, then the caps that are not empty. */
    void renderShape (GraphicsRenderer& renderer, Shape& shape, ShapeColorizer& colorizer) override;

    /** The colorizer, typed; created when missing. */
    StrokeShapeColorizer* getStrokeColorizer();
    /** A new generator for style, sized from the thickness, or null ("butt", "custom"). */
    ShapeGenerator* createCapGenerator (int style);
    /** The first shape of the generator in cap, framed on stroked at edge position x and scaled
        by size; the empty cap shape when there is none. */
    Shape& placeCap (qel::OwnedPointer<ShapeGenerator>& cap, Shape& stroked, float size, float x, const glm::vec2& resolution);

    /** Rebuilds the cap generators of the styles that are not "custom" when a style or the
        thickness changes. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Sequential traces need an interleaving parent group. */
    bool checkValidity (qel::SuccessStatus& result) override;
    bool recordsChangesAsWhole() const override { return true; }

    /** The warning of a sequential trace under a group that hands out one shape at a time. */
    static constexpr const char* sequentialWarning =
        "Sequential group behavior requires the parent renderer to have option \"Interleave Renderers\" enabled";

    qel::OwnedPointer<StrokeColorizer> color;
    SimpleFeatherParameters feather;
    ShapeStrokeDashes dashes;
    ShapeStrokeTrace trace;
    ShapeStrokeGroupBehavior groupBehavior;
    ShapeStrokeCaps caps;
    qel::OwnedPointer<ShapeGenerator> customStartCap;
    qel::OwnedPointer<ShapeGenerator> customEndCap;
    qel::OwnedPointer<Function> thicknessFunction;
    qel::OwnedPointer<Function> centeringFunction;
    /** Handed to the colorizer for an absent cap. */
    EmptyShape emptyCap;

private:
    void assignCapGenerator (qel::OwnedPointer<ShapeGenerator>& cap, ShapeGenerator* created);
    Function* getFunctionOrFallback (qel::OwnedPointer<Function>& function, qel::OwnedPointer<Function>& fallback, const char* name);

    bool rebuildingCaps = false;
    qel::OwnedPointer<Function> fallbackThickness;
    qel::OwnedPointer<Function> fallbackCentering;
};

/** The distance field, edge positions or box of every shape, over the whole target. */
class DebugShapeRenderer : public ShaderBasedShapeRenderer
{
    VIMOR_OBJECT_DECLARING_VARIABLES (DebugShapeRenderer, ShaderBasedShapeRenderer);

    ShapeColorizer* prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution) override;
    /** The zero matrix: the whole target. */
    glm::mat4 computeQuadMatrix (Shape& shape) override;
};

} // namespace vimor
