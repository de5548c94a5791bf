// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Shape/Renderer/ShapeRenderers.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Graphics/GraphicsRenderer.h"
#include "Libraries/VimorSDK/Layer/2d/LayerGenerator.h"
#include "Libraries/VimorSDK/Type/Ellipse.h"
#include "Plugins/Standard/2dLayers/Shape/ShapeList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
// Turns the settings of the simple, fill, stroke and debug shape renderers into values on their
// colorizers, and works out the quad that each shape is drawn on. A prepareColorizer writes the
// settings for one shape and returns null when something it needs is absent or the trace misses
// the outline; the simple and stroke computeQuadMatrix then read sizes back from that same
// colorizer. For strokes, computeStrokeTrace cuts the outline, placeCap sets shapes at the cut
// ends, and renderShape draws them after the stroke. Cap generators are rebuilt in childChanged,
// when a cap style or the thickness changes.
void setRendererParents (qel::Object& owner, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParent (&owner);
}

// Looks the class up by name, so the caller needs no C++ type for it. Derived classes match too; a
// null object or an unregistered name gives false.
bool isOfClass (const qel::Object* object, const char* className)
{
    auto* cls = qel::findClassByName (className);
    return object != nullptr && cls != nullptr && object->getClass() != nullptr && object->getClass()->inheritsFrom (cls);
}

// Gives null for a name that is not registered, so callers have to test the result, which their
// dynamic_cast does along the way.
qel::Object* createOfClass (const char* className, qel::Object* parent)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? cls->createObject (parent) : nullptr;
}

// Copies the four components rather than the object, so the target stays the same variable with
// the same parent.
void copyColour (const qel::ColorWithAlpha& source, qel::ColorWithAlpha& target)
{
    target.setRGBA (source.getRed(), source.getGreen(), source.getBlue(), source.getAlpha());
}

// A ramp whose minimum and maximum are both 1, so a constant multiplier. The text serves both as
// the declared default and as what getFunctionOrFallback parses.
constexpr const char* thicknessFunctionDefault = "=> 'ParametricScalarFunction({input=Percentage,output=PositiveReal}) {\n"
                                                 "shape = => 'LinearRampFunctionShape void,\n"
                                                 "parameters = {period = 1.0, minimum = 1.0, maximum = 1.0}\n"
                                                 "}";
// The same constant ramp at 0, which shifts the stroke by nothing.
constexpr const char* centeringFunctionDefault = "=> 'ParametricScalarFunction({input=Percentage,output=Pixels}) {\n"
                                                 "shape = => 'LinearRampFunctionShape void,\n"
                                                 "parameters = {period = 1.0, minimum = 0.0, maximum = 0.0}\n"
                                                 "}";
} // namespace

//==============================================================================
glm::mat4 growQuadMatrix (const glm::mat4& quad, float margin)
{
    // Starts with the bounds inverted so that the first corner replaces both. lowest() is needed
    // for hi because min() of a float is the smallest positive value, not the most negative.
    glm::vec3 lo (std::numeric_limits<float>::max());
    glm::vec3 hi (std::numeric_limits<float>::lowest());
    for (auto corner : { glm::vec2 (0, 0), glm::vec2 (1, 0), glm::vec2 (1, 1), glm::vec2 (0, 1) })
    {
        const auto p = quad * glm::vec4 (corner, 0.0f, 1.0f);
        // Divides by w so that a placement with perspective is measured where its corners really
        // land.
        const glm::vec3 q = glm::vec3 (p) / p.w;
        lo = glm::min (lo, q);
        hi = glm::max (hi, q);
    }
    const float w = hi.x - lo.x;
    const float h = hi.y - lo.y;
    // Scales about the centre of the bounds, which keeps the quad's rotation and skew. A 100 by 50
    // quad with margin 10 is scaled by 1.2 and 1.4 and becomes 120 by 70.
    if (w > 0.0f && h > 0.0f)
    {
        const glm::vec3 c = (lo + hi) * 0.5f;
        return glm::translate (glm::mat4 (1.0f), c) * glm::scale (glm::mat4 (1.0f), glm::vec3 ((w + 2.0f * margin) / w, (h + 2.0f * margin) / h, 1.0f)) * glm::translate (glm::mat4 (1.0f), -c) * quad;
    }
    return glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (lo.x - margin, lo.y - margin, 0.0f)),
                       glm::vec3 (w + 2.0f * margin, h + 2.0f * margin, 1.0f));
}

glm::mat4 getShapeQuadMatrix (Shape& shape)
{
    const auto box = shape.getBoundingBox();
    // Maps the unit square onto the bounding box: with min (10, 20) and max (40, 60), corner (0,
    // 0) goes to (10, 20) and (1, 1) to (40, 60). The placement is applied after this.
    const auto b = glm::scale (glm::translate (glm::mat4 (1.0f), glm::vec3 (box.min, 0.0f)), glm::vec3 (box.max - box.min, 1.0f));
    return shape.placement.getMatrix() * b;
}

// Gives the part of one outline that the trace covers, or nullopt when the trace misses it. When
// sequential, the outlines count as one line of totalLength on which this one starts at
// edgeOffset. With e = 100, edgeOffset = 100, totalLength = 400, begin 0.25 and end 0.5, the trace
// runs from 100 to 200, so the start is 0 and the extent 1: this outline is drawn whole.
std::optional<StrokeTraceValues> computeStrokeTrace (bool traceEnabled, double begin, double end, double offset, bool loop, bool sequential,
                                                     bool capsEnabled, float e, float edgeOffset, float totalLength)
{
    StrokeTraceValues values;
    // An outline without length has nothing to cut: it is drawn whole, as a dot for a point.
    if (! traceEnabled || ! (e > 0.0f))
        return values;
    const float length = sequential ? totalLength : e;
    float tb = (float) (offset + begin) * length;
    float te = (float) (offset + end) * length;
    // Taking the smaller end and the absolute distance lets begin lie after end; the same stretch
    // is covered either way. Both are divided by e, so they are fractions of this outline even
    // when the trace spans several.
    const float f = (std::min (tb, te) - (sequential ? edgeOffset : 0.0f)) / e;
    const float g = std::abs (tb - te) / e;
    // A looping trace is kept even when it lies outside 0 to 1, since it can wrap round into the
    // outline.
    if (! loop && (f > 1.0f || f + g < 0.0f))
        return std::nullopt;
    values.interval = { f, g };
    values.loop = loop;
    if (loop)
        values.loopLength = length;
    if (capsEnabled)
    {
        // Changes tb and te in place, which is why it comes after the interval has been taken from
        // their unwrapped values. With length 100, a loop takes -20 to 80 and 120 to 20; without a
        // loop they are clamped to 0 and 100.
        for (float* t : { &tb, &te })
            *t = loop ? *t - std::floor (*t / length) * length : std::clamp (*t, 0.0f, length);
        if (sequential)
        {
            // Moves the ends from the joint line to this outline's own distances. An end that
            // falls outside 0 to e lies on another outline, and this one gets no cap for it.
            tb -= edgeOffset;
            te -= edgeOffset;
            if (tb >= 0.0f && tb <= e)
                values.startCapPosition = tb;
            if (te >= 0.0f && te <= e)
                values.endCapPosition = te;
        }
        else
        {
            // Here length equals e, so wrapping or clamping has already put both ends on this
            // outline.
            values.startCapPosition = tb;
            values.endCapPosition = te;
        }
    }
    return values;
}

//==============================================================================
void SimpleShapeRendererFill::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleShapeRendererFill::color, "ColorWithAlpha", "color", { { "default", "{red=0.5, green=0.5, blue=0.5, alpha=1.}" } });
}

SimpleShapeRendererFill::SimpleShapeRendererFill() : Optional (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The same grey that SimpleShapeColorizer::updateChoices tests for. If one of the two changes
    // alone, a default fill no longer sets defaultFillColor.
    color.setRGBA (0.5, 0.5, 0.5, 1.0);
}

void SimpleShapeRendererStroke::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleShapeRendererStroke::color, "ColorWithAlpha", "color", { { "default", "{red=1., green=1., blue=1., alpha=1.}" } });
    c.variable (&SimpleShapeRendererStroke::thickness, "PositivePixels", "thickness", { { "default", "10.0" } });
}

SimpleShapeRendererStroke::SimpleShapeRendererStroke() : Optional (staticMetaClass)
{
    // The members are listed by hand, so a new one has to be added here as well as in
    // declareVariables.
    setRendererParents (*this, { &color, &thickness });
    color.setRGBA (1.0, 1.0, 1.0, 1.0);
    thickness.setValue (10.0, false);
}

void SimpleShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleShapeRenderer::fill, "SimpleShapeRendererFill", "fill", { { "default", "{enabled=True}" } });
    c.variable (&SimpleShapeRenderer::stroke, "SimpleShapeRendererStroke", "stroke", { { "default", "{enabled=True}" } });
}

SimpleShapeRenderer::SimpleShapeRenderer()
{
    setRendererParents (*this, { &fill, &stroke });
    fill.enabled.setValue (true, false);
    stroke.enabled.setValue (true, false);
}

// A part that is switched off is passed on as a fully transparent colour, from which updateChoices
// clears its stroked or filled flag.
ShapeColorizer* SimpleShapeRenderer::prepareColorizer (Shape&, float, float, const glm::vec2&)
{
    auto* k = dynamic_cast<SimpleShapeColorizer*> (getColorizer());
    if (k == nullptr)
        return nullptr;
    if (fill.enabled.getValue())
        copyColour (fill.color, k->fillColor);
    else
        k->fillColor.setRGBA (0.0, 0.0, 0.0, 0.0);
    if (stroke.enabled.getValue())
    {
        copyColour (stroke.color, k->strokeColor);
        k->thickness.setValue (stroke.thickness.getValue());
    }
    else
        k->strokeColor.setRGBA (0.0, 0.0, 0.0, 0.0);
    // Has to come after both colours are written; earlier, the flags would describe the shape
    // prepared before this one.
    k->updateChoices();
    return k;
}

// The stroke is centred on the outline, so half its thickness lies outside. Thickness 10 with
// anti-aliasing grows each side by 5 + 1 + 1 = 7. The thickness is the one prepareColorizer last
// wrote.
glm::mat4 SimpleShapeRenderer::computeQuadMatrix (Shape& shape)
{
    auto* k = dynamic_cast<SimpleShapeColorizer*> (getColorizer());
    const float t = k != nullptr ? (float) k->thickness.getValue() : 0.0f;
    const float aa = enableAntiAliasing.getValue() ? 1.0f : 0.0f;
    return growQuadMatrix (getShapeQuadMatrix (shape), t / 2.0f + 1.0f + aa);
}

bool SimpleShapeRenderer::canConvertTo (const qel::Object& target) const
{
    // A group can take both parts, so it is accepted whatever is enabled; a single stroke or fill
    // renderer is accepted only while the matching part is on.
    if (isOfClass (&target, "GroupShapeRenderer") || (stroke.enabled.getValue() && isOfClass (&target, "StrokeShapeRenderer")) || (fill.enabled.getValue() && isOfClass (&target, "FillShapeRenderer")))
        return true;
    return ShaderBasedShapeRenderer::canConvertTo (target);
}

void SimpleShapeRenderer::convertTo (qel::Object& target) const
{
    if (auto* group = dynamic_cast<GroupShapeRenderer*> (&target))
    {
        // Appends one renderer for each enabled part, the fill ahead of the stroke. With both off,
        // the group gets nothing.
        for (const bool isFill : { true, false })
        {
            if (! (isFill ? fill.enabled : stroke.enabled).getValue())
                continue;
            if (auto* created = dynamic_cast<ShapeRenderer*> (createOfClass (isFill ? "FillShapeRenderer" : "StrokeShapeRenderer", nullptr)))
            {
                // Calls this method again with the new renderer as target, which lands in the fill
                // or stroke branch below, so the renderer is filled in before the group receives
                // it.
                convertTo (*created);
                group->renderers.append (created, true);
            }
        }
        return;
    }
    if (auto* fillRenderer = dynamic_cast<FillShapeRenderer*> (&target))
    {
        // The colour goes across only when the target's texture is a uniform generator; another
        // kind of texture is left as it is.
        if (auto* generator = fillRenderer->texture.get(); isOfClass (generator, "UniformLayerGenerator"))
            if (auto* colour = dynamic_cast<qel::ColorWithAlpha*> (generator->findVariable ("color")))
                copyColour (fill.color, *colour);
        return;
    }
    if (auto* strokeRenderer = dynamic_cast<StrokeShapeRenderer*> (&target))
    {
        if (auto* source = strokeRenderer->color.get())
            if (auto* colour = dynamic_cast<qel::ColorWithAlpha*> (source->findVariable ("color")))
                copyColour (stroke.color, *colour);
        // The stroke renderer's thickness is its colorizer's own variable, so it is written there.
        if (auto* k = strokeRenderer->getStrokeColorizer())
            k->thickness.setValue (stroke.thickness.getValue());
        return;
    }
    ShaderBasedShapeRenderer::convertTo (target);
}

//==============================================================================
void SimpleFeatherParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&SimpleFeatherParameters::width, "PositivePixels", "width", { { "default", "10.0" } });
    c.variable (&SimpleFeatherParameters::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "minimum", "1.0" } });
}

SimpleFeatherParameters::SimpleFeatherParameters() : Optional (staticMetaClass)
{
    setRendererParents (*this, { &width, &exponent });
    // Width and exponent repeat the declared defaults and have to change with them.
    width.setValue (10.0, false);
    exponent.setValue (2.0, false);
}

void FillShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FillShapeRenderer::texture, "OwnedPointer(LayerGenerator)", "texture",
                { { "default", "=> 'UniformLayerGenerator {color={red=1., green=1., blue=1., alpha=1.}}" } });
    c.variable (&FillShapeRenderer::feather, "SimpleFeatherParameters", "feather");
}

FillShapeRenderer::FillShapeRenderer()
{
    setRendererParents (*this, { &texture, &feather });
}

// Gives null without a generator, a texture or a colorizer of the right class, and checks all
// three before writing anything.
ShapeColorizer* FillShapeRenderer::prepareColorizer (Shape&, float, float, const glm::vec2&)
{
    auto* generator = texture.get();
    if (generator == nullptr)
        return nullptr;
    auto* frameTexture = generator->getTexture();
    auto* k = dynamic_cast<FillShapeColorizer*> (getColorizer());
    if (frameTexture == nullptr || k == nullptr)
        return nullptr;
    k->texture.set (frameTexture, true);
    // Width 0 stands for a feather that is off. The exponent is written in both cases, as it has
    // its own setting.
    k->featherWidth.setValue (feather.enabled.getValue() ? (double) (float) feather.width.getValue() : 0.0);
    k->featherExponent.setValue (feather.exponent.getValue());
    return k;
}

// The feather runs inwards and needs no room; anti-aliasing alone adds a margin of one pixel.
glm::mat4 FillShapeRenderer::computeQuadMatrix (Shape& shape)
{
    const auto q = getShapeQuadMatrix (shape);
    return enableAntiAliasing.getValue() ? growQuadMatrix (q, 1.0f) : q;
}

//==============================================================================
void ShapeStrokeTrace::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeStrokeTrace::begin, "Percentage", "begin", { { "default", "0.0" } });
    c.variable (&ShapeStrokeTrace::end, "Percentage", "end", { { "default", "1.0" } });
    c.variable (&ShapeStrokeTrace::offset, "SignedPercentage", "offset", { { "default", "0.0" } });
    c.variable (&ShapeStrokeTrace::loop, "Boolean", "loop", { { "default", "True" } });
}

ShapeStrokeTrace::ShapeStrokeTrace() : Optional (staticMetaClass)
{
    setRendererParents (*this, { &begin, &end, &offset, &loop });
    // With begin and offset at 0, an end of 1 makes a newly enabled trace cover the whole outline.
    end.setValue (1.0, false);
    loop.setValue (true, false);
}

// Numbers the names by their position, butt 0 to arrowAnchor 8. createCapGenerator uses the same
// numbers as indices into its table, so a new style has to go at the same place in both lists.
void ShapeStrokeCapStyle::addValues (qel::EnumerationClass& cls)
{
    static const char* const names[] = { "butt", "square", "round", "triangle", "squareAnchor", "roundAnchor", "diamondAnchor", "starAnchor", "arrowAnchor" };
    int value = 0;
    for (const char* name : names)
        cls.addValue (name, value++);
    cls.addValueWithLabels ({ "custom", custom, { { "us-en", "Custom..." } } });
}

void ShapeStrokeCaps::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ShapeStrokeCaps::startStyle, "ShapeStrokeCapStyle", "startStyle", { { "default", "\"round\"" } });
    // Multiplies the finished cap when placeCap sets it on the outline: 1 keeps the size its
    // generator gave it, 2 doubles it.
    c.variable (&ShapeStrokeCaps::startSize, "UnboundedPercentage", "startSize", { { "default", "1.0" }, { "minimum", "0.0" } });
    c.variable (&ShapeStrokeCaps::endStyle, "ShapeStrokeCapStyle", "endStyle", { { "default", "\"round\"" } });
    c.variable (&ShapeStrokeCaps::endSize, "UnboundedPercentage", "endSize", { { "default", "1.0" }, { "minimum", "0.0" } });
}

ShapeStrokeCaps::ShapeStrokeCaps() : Optional (staticMetaClass)
{
    setRendererParents (*this, { &startStyle, &startSize, &endStyle, &endSize });
    startStyle.setValue (ShapeStrokeCapStyle::round);
    endStyle.setValue (ShapeStrokeCapStyle::round);
    startSize.setValue (1.0, false);
    endSize.setValue (1.0, false);
}

void ShapeStrokeDashes::declareVariables (qel::DeclarationContext& c)
{
    using D = ShapeStrokeDashes;
    c.variable (&D::dash1, "PositivePixels", "dash1", { { "default", "10" } });
    c.variable (&D::gap1, "PositivePixels", "gap1", { { "default", "10" } });
    c.variable (&D::dash2, "PositivePixels", "dash2", { { "default", "0" } });
    c.variable (&D::gap2, "PositivePixels", "gap2", { { "default", "0" } });
    c.variable (&D::dash3, "PositivePixels", "dash3", { { "default", "0" } });
    c.variable (&D::gap3, "PositivePixels", "gap3", { { "default", "0" } });
    c.variable (&D::followTrace, "Boolean", "followTrace");
}

ShapeStrokeDashes::ShapeStrokeDashes() : Optional (staticMetaClass)
{
    setRendererParents (*this, { &dash1, &gap1, &dash2, &gap2, &dash3, &gap3, &followTrace });
    // Only the first dash and gap start above 0, which gives an even pattern of 10 on and 10 off.
    dash1.setValue (10.0, false);
    gap1.setValue (10.0, false);
}

//==============================================================================
void StrokeShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    using R = StrokeShapeRenderer;
    // thickness and centering are the colorizer's own variables.
    const auto colorizerVariable = [] (const char* name) -> qel::VariableAccessor {
        // Finds the variable anew from the object passed in, so one declaration serves each
        // instance. The lambda keeps just the name pointer, which is valid because the names
        // passed are string literals.
        return [name] (qel::Object& object) -> qel::Object* {
            auto* k = static_cast<R&> (object).getStrokeColorizer();
            return k != nullptr ? k->findVariable (name) : nullptr;
        };
    };
    c.variable (&R::color, "OwnedPointer(StrokeColorizer)", "color", { { "default", "=> 'UniformStrokeColorizer void" } });
    // Since these two are the colorizer's members, prepareColorizer has no need to copy them, and
    // computeQuadMatrix reads them from the colorizer.
    c.variableThrough (colorizerVariable ("thickness"), "PositivePixels", "thickness", { { "default", "5.0" } });
    c.variableThrough (colorizerVariable ("centering"), "SignedPercentage", "centering");
    c.variable (&R::feather, "SimpleFeatherParameters", "feather");
    c.variable (&R::dashes, "ShapeStrokeDashes", "dashes");
    c.variable (&R::trace, "ShapeStrokeTrace", "trace");
    c.variable (&R::groupBehavior, "ShapeStrokeGroupBehavior", "groupBehavior");
    c.variable (&R::caps, "ShapeStrokeCaps", "caps");
    c.variable (&R::customStartCap, "OwnedPointer(ShapeGenerator)", "customStartCap",
                { { "default", "=> 'GroupShapeGenerator void" }, { "displayInElementTree", "True" } });
    c.variable (&R::customEndCap, "OwnedPointer(ShapeGenerator)", "customEndCap",
                { { "default", "=> 'GroupShapeGenerator void" }, { "displayInElementTree", "True" } });
    c.variable (&R::thicknessFunction, "OwnedPointer(Function({input=Percentage,output=PositiveReal}))", "thicknessFunction",
                { { "default", thicknessFunctionDefault } });
    c.variable (&R::centeringFunction, "OwnedPointer(Function({input=Percentage,output=Pixels}))", "centeringFunction",
                { { "default", centeringFunctionDefault } });
}

StrokeShapeRenderer::StrokeShapeRenderer()
{
    // Also parents emptyCap and the two fallbacks, which are not declared as variables. Thickness
    // and centering are absent because their parent is the colorizer.
    setRendererParents (*this, { &color, &feather, &dashes, &trace, &groupBehavior, &caps, &customStartCap, &customEndCap, &thicknessFunction, &centeringFunction,
                                 &emptyCap, &fallbackThickness, &fallbackCentering });
    // The colorizer's thickness reaches childChanged through the colorizer.
    setFlag (flagPropagateChildrenChanges);
}

StrokeShapeRenderer::~StrokeShapeRenderer() = default;

// Also restores the parent of thickness and centering, so it is more than a getter. The variable
// accessors go through it for that reason.
StrokeShapeColorizer* StrokeShapeRenderer::getStrokeColorizer()
{
    auto* k = dynamic_cast<StrokeShapeColorizer*> (getColorizer());
    if (k != nullptr)
    {
        // Declaring them as this renderer's variables hands them to it: they stay the colorizer's.
        k->thickness.setParent (k);
        k->centering.setParent (k);
    }
    return k;
}

// Prefers the function that is set. The fallback is parsed on first need and then kept; if parsing
// fails it stays null and the next call tries again.
Function* StrokeShapeRenderer::getFunctionOrFallback (qel::OwnedPointer<Function>& function, qel::OwnedPointer<Function>& fallback, const char* text)
{
    if (auto* f = function.get())
        return f;
    // Without a function the multiplier is 1 and the offset 0: the declared default stands in.
    if (fallback.get() == nullptr)
    {
        // Takes the messages of the parse, which are not looked at; failure shows as a null
        // fallback.
        juce::String ignored;
        qel::ToStringExecutionContext context (&ignored);
        if (auto state = qel::State::parse (context, text, "fallback"))
            qel::loadObjectFromState (fallback, context, state, 0);
    }
    return fallback.get();
}

// The colorizer is shared by the shapes drawn through this renderer, so what one shape sets has to
// be written again for the next, including the zeros for parts that are off.
ShapeColorizer* StrokeShapeRenderer::prepareColorizer (Shape& shape, float edgeOffset, float totalLength, const glm::vec2& resolution)
{
    auto* source = color.get();
    auto* k = getStrokeColorizer();
    if (source == nullptr || k == nullptr)
        return nullptr;
    const bool sequential = groupBehavior.getValue() == ShapeStrokeGroupBehavior::sequential;
    const auto values = computeStrokeTrace (trace.enabled.getValue(), trace.begin.getValue(), trace.end.getValue(), trace.offset.getValue(),
                                            trace.loop.getValue(), sequential, caps.enabled.getValue(), (float) shape.edgeLength.getValue(), edgeOffset,
                                            totalLength);
    // The trace does not touch this outline, so no cap is generated or placed for it.
    if (! values)
        return nullptr;
    auto* thicknessF = getFunctionOrFallback (thicknessFunction, fallbackThickness, thicknessFunctionDefault);
    auto* centeringF = getFunctionOrFallback (centeringFunction, fallbackCentering, centeringFunctionDefault);
    if (thicknessF == nullptr || centeringF == nullptr)
        return nullptr;

    // Both ends start as the empty cap, so the colorizer's cap pointers are set even when caps are
    // off or an end lies on another outline.
    Shape* start = &emptyCap;
    Shape* end = &emptyCap;
    if (values->startCapPosition)
        start = &placeCap (customStartCap, shape, (float) caps.startSize.getValue(), *values->startCapPosition, resolution);
    if (values->endCapPosition)
        end = &placeCap (customEndCap, shape, (float) caps.endSize.getValue(), *values->endCapPosition, resolution);
    k->startCap.set (start, true);
    k->endCap.set (end, true);
    k->color.set (source, true);
    k->featherWidth.setValue (feather.enabled.getValue() ? feather.width.getValue() : 0.0);
    k->featherExponent.setValue (feather.exponent.getValue());
    k->traceInterval.setValue (values->interval);
    k->traceLoop.setValue (values->loop);
    // The length has a meaning only for a loop, so otherwise the old value stays and traceLoop
    // tells the reader to ignore it.
    if (values->loop)
        k->traceLoopLength.setValue (values->loopLength);
    const bool withDashes = dashes.enabled.getValue();
    // Zeros in all six lengths stand for no dashes; leaving them out would keep the pattern of an
    // earlier call.
    k->dash1.setValue (withDashes ? dashes.dash1.getValue() : 0.0);
    k->gap1.setValue (withDashes ? dashes.gap1.getValue() : 0.0);
    k->dash2.setValue (withDashes ? dashes.dash2.getValue() : 0.0);
    k->gap2.setValue (withDashes ? dashes.gap2.getValue() : 0.0);
    k->dash3.setValue (withDashes ? dashes.dash3.getValue() : 0.0);
    k->gap3.setValue (withDashes ? dashes.gap3.getValue() : 0.0);
    // Following the trace needs a trace, so the setting is dropped while either dashes or trace is
    // off.
    k->dashesFollowTrace.setValue (withDashes && trace.enabled.getValue() && dashes.followTrace.getValue());
    k->thicknessFunction.set (thicknessF, true);
    k->centeringFunction.set (centeringF, true);
    return k;
}

// The room needed depends on centering. With thickness 10 and anti-aliasing, centering 0 gives 5 +
// 10 + 1 + 1 = 17 on each side, 1 gives 22 and -1 gives 12.
glm::mat4 StrokeShapeRenderer::computeQuadMatrix (Shape& shape)
{
    auto* k = getStrokeColorizer();
    const float t = k != nullptr ? (float) k->thickness.getValue() : 0.0f;
    const float c = k != nullptr ? (float) k->centering.getValue() : 0.0f;
    const float aa = enableAntiAliasing.getValue() ? 1.0f : 0.0f;
    return growQuadMatrix (getShapeQuadMatrix (shape), t * (c + 1.0f) / 2.0f + t + 1.0f + aa);
}

void StrokeShapeRenderer::renderShape (GraphicsRenderer& renderer, Shape& shape, ShapeColorizer& colorizer)
{
    ShaderBasedShapeRenderer::renderShape (renderer, shape, colorizer);
    auto* k = dynamic_cast<StrokeShapeColorizer*> (&colorizer);
    if (k == nullptr)
        return;
    // Caps can reach beyond the stroke's quad, so each gets one of its own, drawn with the same
    // colorizer. Their placements were set by placeCap during prepareColorizer, which therefore
    // has to come first.
    for (auto* cap : { k->startCap.get(), k->endCap.get() })
        if (cap != nullptr && ! isOfClass (cap, "EmptyShape"))
            drawShapeQuad (renderer, computeQuadMatrix (*cap), colorizer);
}

// Builds the generator for a numbered style, parented to this renderer; assignCapGenerator then
// takes it over. Null means no cap.
ShapeGenerator* StrokeShapeRenderer::createCapGenerator (int style)
{
    // size and centreY are multiples of the stroke thickness. At thickness 10, a triangle is 11.5
    // wide with its centre at y = -2.8.
    struct Row
    {
        const char* generator;
        int sides;
        float size;
        float centreY;
    };
    static const Row rows[] = {
        { nullptr, 0, 0.0f, 0.0f },                    // butt
        { "RectangleShapeGenerator", 0, 1.0f, 0.0f },  // square
        { "CircleShapeGenerator", 0, 1.0f, 0.0f },     // round
        { "NSidesShapeGenerator", 3, 1.15f, -0.28f },  // triangle
        { "RectangleShapeGenerator", 0, 2.0f, -1.0f }, // squareAnchor
        { "CircleShapeGenerator", 0, 2.0f, -0.86f },   // roundAnchor
        { "NSidesShapeGenerator", 4, 2.0f, -0.5f },    // diamondAnchor
        { "StarShapeGenerator", 0, 3.0f, -0.55f },     // starAnchor
        { "NSidesShapeGenerator", 3, 3.0f, -0.65f },   // arrowAnchor
    };
    // Covers butt, whose row has no generator, as well as numbers outside the table such as one
    // for custom.
    if (style < 0 || style >= (int) std::size (rows) || rows[style].generator == nullptr)
        return nullptr;
    const auto& row = rows[style];
    auto* generator = dynamic_cast<ShapeGenerator*> (createOfClass (row.generator, this));
    if (generator == nullptr)
        return nullptr;
    auto* k = getStrokeColorizer();
    const float t = k != nullptr ? (float) k->thickness.getValue() : 0.0f;
    if (auto* ellipse = dynamic_cast<Ellipse*> (generator->findVariable ("position")))
    {
        ellipse->center.setVector (glm::vec2 (0.0f));
        ellipse->size.linked.setValue (true);
        ellipse->size.setSize (row.size * t, row.size * t);
        // A negative y moves the cap against the frame's second axis, which placeCap lays along
        // the tangent at the start and against it at the end.
        if (row.centreY != 0.0f)
            ellipse->center.y.setPixelValue (row.centreY * t);
    }
    if (row.sides > 0)
        if (auto* sides = dynamic_cast<qel::Integer*> (generator->findVariable ("sides")))
            sides->setValue (row.sides);
    return generator;
}

// Takes over created in each case: it is either copied and destroyed, or stored in the pointer.
// Passing null empties the cap, and placeCap then falls back to emptyCap.
void StrokeShapeRenderer::assignCapGenerator (qel::OwnedPointer<ShapeGenerator>& cap, ShapeGenerator* created)
{
    auto* existing = cap.get();
    if (created != nullptr && existing != nullptr && existing->getClass() == created->getClass())
    {
        // The existing generator, and whatever is attached to it, survives.
        created->copyTo (*existing);
        created->destroy();
        return;
    }
    cap.set (created, true);
}

// x is a distance along the stroked outline, from 0 to its edge length. Without a generator, a
// first shape or a point at x, the result is emptyCap, so callers get a usable reference.
Shape& StrokeShapeRenderer::placeCap (qel::OwnedPointer<ShapeGenerator>& cap, Shape& stroked, float size, float x, const glm::vec2& resolution)
{
    auto* generator = cap.get();
    if (generator == nullptr)
        return emptyCap;
    auto* shape = generator->generateShapes (resolution, true).getFirstShape (resolution);
    if (shape == nullptr)
        return emptyCap;
    glm::vec2 p, t, normal;
    if (! stroked.getEdgePoint (x, p, t, normal))
        return emptyCap;
    // A quarter turn of the tangent, taken before the tangent is reversed for the end cap. For a
    // tangent of (1, 0), n is (0, -1) for both caps while the second axis is (1, 0) at the start
    // and (-1, 0) at the end, so the end cap is a mirror image of the start.
    const glm::vec2 n (t.y, -t.x);
    if (&cap == &customEndCap)
        t = -t;
    // z passes through: a zero column would make the placement singular, and a rasterised cap,
    // which maps pixels back into its texture through the placement's inverse, would draw nothing.
    const glm::mat4 frame (glm::vec4 (size * n, 0.0f, 0.0f), glm::vec4 (size * t, 0.0f, 0.0f), glm::vec4 (0.0f, 0.0f, 1.0f, 0.0f), glm::vec4 (p, 0.0f, 1.0f));
    // The shape's own placement applies first and the frame after it, so an offset from the
    // generator is scaled by size and turned with the outline.
    shape->placeShape (frame * shape->placement.getMatrix(), resolution);
    return *shape;
}

// Rebuilds the built-in caps when their style changes, or both when the thickness changes, since
// their sizes are multiples of it. A custom cap is left alone.
void StrokeShapeRenderer::childChanged (qel::Object* child, qel::Object* origin)
{
    auto* k = dynamic_cast<StrokeShapeColorizer*> (getColorizer());
    const qel::Object* thickness = k != nullptr ? &k->thickness : nullptr;
    // The null test matters: without a colorizer thickness is null as well, and a change with no
    // origin would pass for a thickness change.
    const bool isThickness = origin != nullptr && origin == thickness;
    if (! rebuildingCaps && (child == &caps || isThickness))
    {
        // Replacing or copying into a cap generator can report a change back to this method; the
        // flag keeps that from starting another rebuild.
        rebuildingCaps = true;
        if ((origin == &caps.startStyle || isThickness) && caps.startStyle.getValue() != ShapeStrokeCapStyle::custom)
            assignCapGenerator (customStartCap, createCapGenerator ((int) caps.startStyle.getValue()));
        if ((origin == &caps.endStyle || isThickness) && caps.endStyle.getValue() != ShapeStrokeCapStyle::custom)
            assignCapGenerator (customEndCap, createCapGenerator ((int) caps.endStyle.getValue()));
        rebuildingCaps = false;
    }
    // Comes last and runs in each case, so the base class handles the change with the new caps
    // already in place.
    ShaderBasedShapeRenderer::childChanged (child, origin);
}

bool StrokeShapeRenderer::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &caps || variable == &customStartCap || variable == &customEndCap || variable == &groupBehavior)
    {
        // Declared before the test, so the dependency is known even when the answer is false and
        // can be asked again once the trace is switched on.
        declarator.declareDependency (const_cast<qel::Boolean*> (&trace.enabled));
        if (! trace.enabled.getValue())
            return false;
    }
    return ShaderBasedShapeRenderer::isVariableEditable (variable, declarator);
}

bool StrokeShapeRenderer::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &customStartCap || variable == &customEndCap)
    {
        // Each custom cap depends on the style of its own end, so choosing custom for the start
        // does not reveal the end's generator.
        const auto& style = variable == &customStartCap ? caps.startStyle : caps.endStyle;
        declarator.declareDependency (const_cast<ShapeStrokeCapStyle*> (&style));
        return style.getValue() == ShapeStrokeCapStyle::custom;
    }
    return ShaderBasedShapeRenderer::isVariableVisible (variable, declarator);
}

// Sequential strokes inside a group need that group to interleave its renderers. The break makes
// the nearest enclosing group decide; groups further out are not looked at, and without a group
// the base check applies.
bool StrokeShapeRenderer::checkValidity (qel::SuccessStatus& result)
{
    if (groupBehavior.getValue() == ShapeStrokeGroupBehavior::sequential)
        for (auto* owner = getParent(); owner != nullptr; owner = owner->getParent())
            if (auto* group = dynamic_cast<GroupShapeRenderer*> (owner))
            {
                if (! group->interleaveRenderers.getValue())
                {
                    result.setWarning (sequentialWarning);
                    return false;
                }
                break;
            }
    return ShaderBasedShapeRenderer::checkValidity (result);
}

//==============================================================================
void DebugShapeRenderer::declareVariables (qel::DeclarationContext& c)
{
    c.variableThrough (
        [] (qel::Object& object) -> qel::Object* {
            auto* k = static_cast<DebugShapeRenderer&> (object).getColorizer();
            auto* mode = k != nullptr ? k->findVariable ("mode") : nullptr;
            // Declaring the variable gives it this renderer as parent; this hands it back to the
            // colorizer that holds it, as getStrokeColorizer does for the stroke.
            if (mode != nullptr)
                mode->setParent (k);
            return mode;
        },
        "DebugShapeColorizerMode", "mode");
}

ShapeColorizer* DebugShapeRenderer::prepareColorizer (Shape& shape, float, float, const glm::vec2&)
{
    auto* k = dynamic_cast<DebugShapeColorizer*> (getColorizer());
    if (k == nullptr)
        return nullptr;
    // The box is passed without the shape's placement, unlike the quad from getShapeQuadMatrix.
    const auto box = shape.getBoundingBox();
    k->boundingBoxMin.setValue (box.min);
    k->boundingBoxMax.setValue (box.max);
    return k;
}

glm::mat4 DebugShapeRenderer::computeQuadMatrix (Shape&)
{
    // A zero matrix encloses no area and has no inverse. It must not be passed to growQuadMatrix,
    // where w would be 0 for each corner and the division would fail.
    return glm::mat4 (0.0f);
}

} // namespace vimor
