// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeColorizers.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/Texture/Texture.h"

namespace vimor
{
// Declares the properties of the shape colorizers and stroke colour sources under the names and
// type strings they are known by, and gives some of them starting values. For each class,
// declareVariables binds members to names, and the constructor then parents the declared members.
// SimpleShapeColorizer also derives five read-only flags from its two colours, so updateChoices
// has to follow a change of either colour. Several defaults stand both as declared text and as a
// C++ value, and the two must stay equal.
void SimpleShapeColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleShapeColorizer::fillColor, "ColorWithAlpha", "fillColor");
    c.variable (&SimpleShapeColorizer::strokeColor, "ColorWithAlpha", "strokeColor");
    // A literal at the simple renderer's default stroke of 10 pixels.
    c.variable (&SimpleShapeColorizer::thickness, "PositivePixels", "thickness", { { "inlinedAt", "10.0" } });
    // Read-only because these five are results: updateChoices overwrites them from the colours, so
    // a value set from elsewhere would not last.
    c.readOnlyVariable (&SimpleShapeColorizer::stroked, "Boolean", "stroked", { { "internal", "True" } });
    c.readOnlyVariable (&SimpleShapeColorizer::filled, "Boolean", "filled", { { "internal", "True" } });
    c.readOnlyVariable (&SimpleShapeColorizer::opaqueFill, "Boolean", "opaqueFill", { { "internal", "True" } });
    c.readOnlyVariable (&SimpleShapeColorizer::defaultFillColor, "Boolean", "defaultFillColor", { { "internal", "True" } });
    c.readOnlyVariable (&SimpleShapeColorizer::defaultStrokeColor, "Boolean", "defaultStrokeColor", { { "internal", "True" } });
}

SimpleShapeColorizer::SimpleShapeColorizer()
{
    qel::parentDeclaredMembers (*this);
    // Replaces the flags' in-class initial values with ones worked out from the colours as
    // constructed, so the two agree before a renderer first writes to them.
    updateChoices();
}

namespace
{
// Compares exactly, without a tolerance. This works for 0.5 and 1.0, which binary floating point
// holds exactly; a red of 0.501 already counts as another colour.
bool holdsColour (const qel::ColorWithAlpha& colour, double red, double green, double blue, double alpha)
{
    return colour.getRed() == red && colour.getGreen() == green && colour.getBlue() == blue && colour.getAlpha() == alpha;
}
} // namespace

// A fill of grey 0.5 with alpha 1 sets filled, opaqueFill and defaultFillColor together; the same
// grey with alpha 0.5 leaves filled alone set.
void SimpleShapeColorizer::updateChoices()
{
    stroked.setValue (strokeColor.getAlpha() > 0.0);
    filled.setValue (fillColor.getAlpha() > 0.0);
    opaqueFill.setValue (fillColor.getAlpha() == 1.0);
    // The literals of SimpleShapeColorizer.kglsl.
    defaultFillColor.setValue (holdsColour (fillColor, 0.5, 0.5, 0.5, 1.0));
    defaultStrokeColor.setValue (holdsColour (strokeColor, 1.0, 1.0, 1.0, 1.0));
}

//==============================================================================
void FillShapeColorizer::declareVariables (qel::DeclarationContext& c)
{
    // A weak pointer: the texture belongs to the fill renderer's generator, and
    // FillShapeRenderer::prepareColorizer points this at it again on each call.
    c.variable (&FillShapeColorizer::texture, "WeakPointer(Texture)", "texture");
    c.variable (&FillShapeColorizer::featherWidth, "PositiveReal", "featherWidth");
    c.variable (&FillShapeColorizer::featherExponent, "PositiveReal", "featherExponent");
}

FillShapeColorizer::FillShapeColorizer()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void UniformStrokeColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&UniformStrokeColorizer::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
}

UniformStrokeColorizer::UniformStrokeColorizer()
{
    qel::parentDeclaredMembers (*this);
    // Repeats the declared default of opaque white; change both together.
    color.setRGBA (1.0, 1.0, 1.0, 1.0);
}

void GradientStrokeMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("overPath", overPath);
    cls.addValue ("followsInterval", followsInterval);
    cls.addValue ("xAxis", xAxis);
    cls.addValue ("yAxis", yAxis);
}

void GradientStrokeColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&GradientStrokeColorizer::mode, "GradientStrokeMode", "mode");
    // Owned here, unlike the functions of StrokeShapeColorizer, which are weak pointers to objects
    // the stroke renderer holds.
    c.variable (&GradientStrokeColorizer::gradient, "OwnedPointer(Function({input=Percentage,output=ColorWithAlpha}))", "gradient",
                { { "default", "=> 'TritoneColorFunction void" }, { "propagateChildrenChanges", "True" } });
}

GradientStrokeColorizer::GradientStrokeColorizer()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void StrokeShapeColorizer::declareVariables (qel::DeclarationContext& c)
{
    using K = StrokeShapeColorizer;
    // The colour source, caps and functions are weak pointers: StrokeShapeRenderer holds the
    // objects and sets these again in prepareColorizer, so they say nothing reliable before that
    // call.
    c.variable (&K::color, "WeakPointer(StrokeColorizer)", "color");
    c.variable (&K::thickness, "PositivePixels", "thickness", { { "default", "5.0" } });
    c.variable (&K::centering, "SignedPercentage", "centering");
    c.variable (&K::featherWidth, "PositiveReal", "featherWidth");
    c.variable (&K::featherExponent, "PositiveReal", "featherExponent");
    // Holds a start and an extent as fractions of the outline, not a start and an end: (0.25, 0.5)
    // covers 0.25 to 0.75.
    c.variable (&K::traceInterval, "Vector2d", "traceInterval", { { "dynamic", "True" } });
    c.variable (&K::traceLoop, "Boolean", "traceLoop");
    // Written while traceLoop is on; otherwise it keeps its last value, so read it together with
    // traceLoop.
    c.variable (&K::traceLoopLength, "PositivePixels", "traceLoopLength");
    c.variable (&K::startCap, "WeakPointer(Shape)", "startCap");
    c.variable (&K::endCap, "WeakPointer(Shape)", "endCap");
    c.variable (&K::dash1, "PositivePixels", "dash1");
    c.variable (&K::gap1, "PositivePixels", "gap1");
    c.variable (&K::dash2, "PositivePixels", "dash2");
    c.variable (&K::gap2, "PositivePixels", "gap2");
    c.variable (&K::dash3, "PositivePixels", "dash3");
    c.variable (&K::gap3, "PositivePixels", "gap3");
    c.variable (&K::dashesFollowTrace, "Boolean", "dashesFollowTrace");
    c.variable (&K::thicknessFunction, "WeakPointer(Function({input=Percentage,output=PositiveReal}))", "thicknessFunction");
    c.variable (&K::centeringFunction, "WeakPointer(Function({input=Percentage,output=Pixels}))", "centeringFunction");
}

StrokeShapeColorizer::StrokeShapeColorizer()
{
    qel::parentDeclaredMembers (*this);
    thickness.setValue (5.0, false);
    // Start 0 and extent 1, the whole outline.
    traceInterval.setValue (0.0, 1.0, false);
}

//==============================================================================
void DebugShapeColorizerMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("signedDistance", signedDistance);
    cls.addValue ("edgePosition", edgePosition);
    cls.addValue ("signedDistanceAndEdgePosition", signedDistanceAndEdgePosition);
    cls.addValue ("edgeGradient", edgeGradient);
    cls.addValue ("boundingBox", boundingBox);
}

void DebugShapeColorizer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DebugShapeColorizer::mode, "DebugShapeColorizerMode", "mode");
    // Both corners are in the shape's own coordinates, before its placement is applied.
    c.variable (&DebugShapeColorizer::boundingBoxMin, "Vector2d", "boundingBoxMin");
    c.variable (&DebugShapeColorizer::boundingBoxMax, "Vector2d", "boundingBoxMax");
}

DebugShapeColorizer::DebugShapeColorizer()
{
    qel::parentDeclaredMembers (*this);
}

} // namespace vimor
