// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Plugins/Standard/Tool/Function/Shape/NoiseFunctionShapes.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
namespace
{
// Maps a position, normally between 0 and 1, to an RGBA color by blending between one to four
// chosen colors. The two- and three-color functions first turn the position into a blend factor
// with computeBitoneCoefficient, which handles the mid point, dithering and quantizing, and then
// pass it to mixColors. fillKeyframes hands a function's colors over to a keyframe function, and
// convertFrom goes the other way by sampling any color function at a few positions. The color
// texts defined first serve as declared defaults and match the values set in the constructors, so
// the two must be changed together.
constexpr const char* black = "{red=0., green=0., blue=0., alpha=1.}";
constexpr const char* white = "{red=1., green=1., blue=1., alpha=1.}";
constexpr const char* grey = "{red=0.5, green=0.5, blue=0.5, alpha=1.}";

// Blends the four channels linearly, alpha like the others, without premultiplying. k = 0 gives a
// and k = 1 gives b; k is not clamped here, so callers must supply a factor in range.
std::array<float, 4> mixColors (const qel::ColorWithAlpha& a, const qel::ColorWithAlpha& b, double k)
{
    const auto from = a.getRgba();
    const auto to = b.getRgba();
    std::array<float, 4> result;
    for (size_t i = 0; i < 4; ++i)
        result[i] = (float) (from[i] + (to[i] - from[i]) * k);
    return result;
}

void setColor (qel::ColorWithAlpha& color, const std::array<float, 4>& rgba)
{
    color.setRGBA (rgba[0], rgba[1], rgba[2], rgba[3]);
}

// Returns null when source is not a color function, which the canConvertFrom and convertFrom
// methods test. The const is cast away because evaluateColor is not a const method.
ColorFunction* asColorFunction (const qel::Object& source)
{
    return qel::dynamicCast<ColorFunction> (const_cast<qel::Object*> (&source));
}

/** Appends the keys, notifying with the last one only. */
void appendKeys (Function& target, std::initializer_list<std::pair<double, const qel::ColorWithAlpha*>> keys)
{
    // A target that is not a keyframe function is left untouched.
    auto* keyframes = qel::dynamicCast<KeyframeFunction> (&target);
    if (keyframes == nullptr)
        return;
    size_t i = 0;
    for (auto& [position, color] : keys)
        keyframes->createKeyframeAt (position, *color, ++i == keys.size(), true);
}

// Shared rule for settings that matter just while quantizing. The dependency is declared even when
// the answer is already no, and quantize can narrow the base answer but not widen it.
bool isEditableWhileQuantizing (const qel::Boolean& quantize, bool baseAnswer, qel::VariableDependenciesDeclarator& declarator)
{
    declarator.declareDependency (const_cast<qel::Boolean*> (&quantize));
    return baseAnswer && quantize.getValue();
}

} // namespace

// Turns position x into a blend factor from 0 to 1, in this order: bend around the mid point,
// dither, clamp, then quantize with optional smoothing. Dithering before quantizing lets the noise
// move a position into a neighbouring band.
double computeBitoneCoefficient (double x, double midPoint, bool quantize, int steps, double smoothing, double ditherize) noexcept
{
    // Fewer than two steps would make steps - 1 zero or negative, and it is a divisor below.
    steps = std::max (steps, 2);
    double k;
    // Two straight lines meet at factor 0.5 when x equals midPoint. With midPoint 0.25, x = 0.125
    // gives 0.25, x = 0.25 gives 0.5 and x = 0.625 gives 0.75. For x of 0 or more, this branch
    // implies midPoint > 0, so the division is defined.
    if (x < midPoint)
        k = 0.5 * x / midPoint;
    else if (midPoint >= 1.0)
        k = 1.0; // the curve's continuation at x = 1
    else
        k = 1.0 - 0.5 * (1.0 - x) / (1.0 - midPoint);

    if (ditherize != 0.0)
    {
        // The noise amplitude is ditherize times the distance between two output levels. With 5
        // steps and ditherize 0.5 it is 0.5 / 4 = 0.125; without quantizing, 256 levels are
        // assumed.
        const double levels = quantize ? steps - 1.0 : 256.0;
        k += ditherize * (1.0 / levels) * (2.0 * hashFloatToUnit ((float) x) - 1.0);
    }
    // Dithering can push k outside the range near either end.
    k = std::clamp (k, 0.0, 1.0);
    if (! quantize)
        return k;

    // Divides the range into equal bands, one per step, while the output levels lie 1 / (steps -
    // 1) apart so that the first is 0 and the last is 1. With 4 steps and no smoothing, k = 0.6
    // falls in band 2 and gives 2 / 3.
    const double index = k * steps;
    const double segment = std::floor (index);
    double correction = 0.0;
    // Around each inner band edge, a ramp of width smoothing replaces the jump. With 2 steps and
    // smoothing 0.2, index 0.95 gives 0.25, index 1 gives 0.5 and index 1.1 gives 1. With
    // smoothing 0 neither condition can hold, so the divisions by it are not reached. The first
    // band has no ramp at its start and the last none at its end.
    if (segment > 0.0 && index < segment + smoothing / 2.0)
        correction = (index - segment) / smoothing - 0.5;
    else if (segment < steps - 1.0 && index > segment + 1.0 - smoothing / 2.0)
        correction = 0.5 - (segment + 1.0 - index) / smoothing;
    // k = 1 lands in a band one past the last: with 4 steps and no smoothing, 4 / 3 is brought
    // back to 1.
    return std::clamp ((segment + correction) / (steps - 1.0), 0.0, 1.0);
}

//==============================================================================
void UniformColorFunction::declareVariables (qel::DeclarationContext& c)
{
    // The default repeats the white set by the constructor.
    c.variable (&UniformColorFunction::color, "ColorWithAlpha", "color", { { "default", white }, { "oftenAnimated", "True" } });
}

UniformColorFunction::UniformColorFunction() : color (1.0, 1.0, 1.0, 1.0)
{
    qel::parentDeclaredMembers (*this);
}

// The position is ignored: the color is the same everywhere.
std::array<float, 4> UniformColorFunction::evaluateColor (double)
{
    return color.getRgba();
}

void UniformColorFunction::fillKeyframes (Function& keyframeFunction)
{
    // One key at 0 is enough for a constant color.
    appendKeys (keyframeFunction, { { 0.0, &color } });
}

bool UniformColorFunction::canConvertFrom (const qel::Object& source) const
{
    return asColorFunction (source) != nullptr;
}

void UniformColorFunction::convertFrom (const qel::Object& source)
{
    // A single color has to stand for the whole source, so it is sampled in the middle; a source
    // of another class leaves the color unchanged.
    if (auto* function = asColorFunction (source))
        setColor (color, function->evaluateColor (0.5));
}

//==============================================================================
bool QuantizedColorFunction::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    const bool base = ColorFunction::isVariableEditable (variable, declarator);
    return (variable == &smoothing || isStepCount (variable)) ? isEditableWhileQuantizing (quantize, base, declarator) : base;
}

bool QuantizedColorFunction::canConvertFrom (const qel::Object& source) const
{
    return asColorFunction (source) != nullptr;
}

//==============================================================================
void BitoneColorFunction::declareVariables (qel::DeclarationContext& c)
{
    // The defaults here and the values in the constructor describe the same initial state: black
    // to white, mid point 0.5 and 2 steps.
    c.variable (&BitoneColorFunction::beginColor, "ColorWithAlpha", "beginColor", { { "default", black }, { "oftenAnimated", "True" } });
    c.variable (&BitoneColorFunction::endColor, "ColorWithAlpha", "endColor", { { "default", white }, { "oftenAnimated", "True" } });
    c.variable (&BitoneColorFunction::midPoint, "Percentage", "midPoint", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&BitoneColorFunction::quantize, "Boolean", "quantize", { { "advanced", "True" } });
    c.variable (&BitoneColorFunction::steps, "StrictlyPositiveInteger", "steps", { { "default", "2" }, { "advanced", "True" }, { "minimum", "2" } });
    c.variable (&BitoneColorFunction::smoothing, "Percentage", "smoothing", { { "advanced", "True" } });
    c.variable (&BitoneColorFunction::ditherize, "Percentage", "ditherize", { { "advanced", "True" }, { "inlinedAtZero", "True" } });
}

BitoneColorFunction::BitoneColorFunction() : beginColor (0.0, 0.0, 0.0, 1.0), endColor (1.0, 1.0, 1.0, 1.0)
{
    midPoint.setValue (0.5, false);
    steps.setValue (2, false);
    qel::parentDeclaredMembers (*this);
}

std::array<float, 4> BitoneColorFunction::evaluateColor (double x)
{
    return mixColors (beginColor, endColor,
                      computeBitoneCoefficient (x, midPoint.getValue(), quantize.getValue(), (int) steps.getValue(), smoothing.getValue(), ditherize.getValue()));
}

// Tells whether the color at x is known to be fully transparent. A false answer is not proof of
// the contrary: with quantizing or dithering it is returned even if both colors are clear.
bool BitoneColorFunction::isTransparentAt (double x)
{
    if (quantize.getValue() || ditherize.getValue() != 0.0)
        return false;
    const bool beginClear = beginColor.getAlpha() == 0.0, endClear = endColor.getAlpha() == 0.0;
    // Quantizing and dithering are off at this point, so neutral values are passed for them.
    const double k = computeBitoneCoefficient (x, midPoint.getValue(), false, 2, 0.0, 0.0);
    // Between the ends both colors contribute, so both must be clear; at a factor of exactly 0 or
    // 1 a single color decides. With midPoint 0.5, x = 0 gives 0 and x = 1 gives 1.
    return (beginClear && endClear) || (k == 1.0 && endClear) || (k == 0.0 && beginClear);
}

void BitoneColorFunction::fillKeyframes (Function& keyframeFunction)
{
    // The keys carry the two colors alone; the mid point, quantizing and dithering have no key.
    appendKeys (keyframeFunction, { { 0.0, &beginColor }, { 1.0, &endColor } });
}

// Lets the shared editability rule recognise this class's step count.
bool BitoneColorFunction::isStepCount (const qel::Object* variable) const
{
    return variable == &steps;
}

void BitoneColorFunction::convertFrom (const qel::Object& source)
{
    if (auto* function = asColorFunction (source))
    {
        // Sampling both ends keeps the source's end colors; what lies between them is not copied,
        // and midPoint and the other settings keep their values.
        setColor (beginColor, function->evaluateColor (0.0));
        setColor (endColor, function->evaluateColor (1.0));
    }
}

//==============================================================================
void TritoneColorFunction::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TritoneColorFunction::beginColor, "ColorWithAlpha", "beginColor", { { "default", black }, { "oftenAnimated", "True" } });
    c.variable (&TritoneColorFunction::intermediateColor, "ColorWithAlpha", "intermediateColor", { { "default", grey }, { "oftenAnimated", "True" } });
    c.variable (&TritoneColorFunction::endColor, "ColorWithAlpha", "endColor", { { "default", white }, { "oftenAnimated", "True" } });
    c.variable (&TritoneColorFunction::intermediatePosition, "Percentage", "intermediatePosition", { { "default", "0.5" } });
    c.variable (&TritoneColorFunction::midPoint1, "Percentage", "midPoint1", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&TritoneColorFunction::midPoint2, "Percentage", "midPoint2", { { "default", "0.5" }, { "oftenAnimated", "True" } });
    c.variable (&TritoneColorFunction::quantize, "Boolean", "quantize", { { "advanced", "True" } });
    c.variable (&TritoneColorFunction::steps1, "StrictlyPositiveInteger", "steps1", { { "default", "2" }, { "advanced", "True" }, { "minimum", "2" } });
    c.variable (&TritoneColorFunction::steps2, "StrictlyPositiveInteger", "steps2", { { "default", "2" }, { "advanced", "True" }, { "minimum", "2" } });
    c.variable (&TritoneColorFunction::smoothing, "Percentage", "smoothing", { { "advanced", "True" } });
    c.variable (&TritoneColorFunction::ditherize, "Percentage", "ditherize", { { "advanced", "True" }, { "inlinedAtZero", "True" } });
}

TritoneColorFunction::TritoneColorFunction()
    : beginColor (0.0, 0.0, 0.0, 1.0), intermediateColor (0.5, 0.5, 0.5, 1.0), endColor (1.0, 1.0, 1.0, 1.0)
{
    // These values match the declared defaults, which put the intermediate color halfway and both
    // mid points at the center of their parts.
    for (auto* percentage : { &intermediatePosition, &midPoint1, &midPoint2 })
        percentage->setValue (0.5, false);
    steps1.setValue (2, false);
    steps2.setValue (2, false);
    qel::parentDeclaredMembers (*this);
}

// Splits the range at intermediatePosition and treats each part as a two-color blend over its own
// 0 to 1, with its own mid point and step count. Smoothing, dithering and the quantize switch are
// shared by both parts.
std::array<float, 4> TritoneColorFunction::evaluateColor (double x)
{
    const double p = intermediatePosition.getValue();
    // The split position belongs to the first part, which ends there on the intermediate color
    // when the split is above 0.
    if (x <= p)
    {
        // Rescales the position within the part. With the split at 0.4, x = 0.1 gives u = 0.25
        // here, and x = 0.7 gives u = 0.5 in the second part. A split at 0 would divide by zero at
        // x = 0, so u is 0 and the begin color is returned.
        const double u = p == 0.0 ? 0.0 : x / p;
        return mixColors (beginColor, intermediateColor,
                          computeBitoneCoefficient (u, midPoint1.getValue(), quantize.getValue(), (int) steps1.getValue(), smoothing.getValue(), ditherize.getValue()));
    }
    const double u = p == 1.0 ? 0.0 : (x - p) / (1.0 - p);
    return mixColors (intermediateColor, endColor,
                      computeBitoneCoefficient (u, midPoint2.getValue(), quantize.getValue(), (int) steps2.getValue(), smoothing.getValue(), ditherize.getValue()));
}

void TritoneColorFunction::fillKeyframes (Function& keyframeFunction)
{
    // The middle key sits at the current intermediatePosition; the two mid points are not
    // represented by keys.
    appendKeys (keyframeFunction, { { 0.0, &beginColor }, { intermediatePosition.getValue(), &intermediateColor }, { 1.0, &endColor } });
}

// Either part's step count follows the shared rule that it is editable just while quantizing.
bool TritoneColorFunction::isStepCount (const qel::Object* variable) const
{
    return variable == &steps1 || variable == &steps2;
}

void TritoneColorFunction::convertFrom (const qel::Object& source)
{
    if (auto* function = asColorFunction (source))
    {
        setColor (beginColor, function->evaluateColor (0.0));
        setColor (intermediateColor, function->evaluateColor (0.5));
        setColor (endColor, function->evaluateColor (1.0));
    }
}

//==============================================================================
void QuadritoneColorFunction::declareVariables (qel::DeclarationContext& c)
{
    using Q = QuadritoneColorFunction;
    c.variable (&Q::beginColor, "ColorWithAlpha", "beginColor", { { "default", black }, { "oftenAnimated", "True" } });
    c.variable (&Q::intermediateColor1, "ColorWithAlpha", "intermediateColor1", { { "default", grey }, { "oftenAnimated", "True" } });
    // The two positions start at about one third and two thirds, giving three parts of nearly
    // equal width; the constructor sets the same numbers.
    c.variable (&Q::intermediatePosition1, "Percentage", "intermediatePosition1", { { "default", "0.333333" }, { "oftenAnimated", "True" } });
    c.variable (&Q::intermediateColor2, "ColorWithAlpha", "intermediateColor2", { { "default", grey }, { "oftenAnimated", "True" } });
    c.variable (&Q::intermediatePosition2, "Percentage", "intermediatePosition2", { { "default", "0.666666" }, { "oftenAnimated", "True" } });
    c.variable (&Q::endColor, "ColorWithAlpha", "endColor", { { "default", white }, { "oftenAnimated", "True" } });
    c.variable (&Q::quantize, "Boolean", "quantize", { { "advanced", "True" } });
    for (auto [member, name] : { std::pair { &Q::steps1, "steps1" }, std::pair { &Q::steps2, "steps2" }, std::pair { &Q::steps3, "steps3" } })
        c.variable (member, "StrictlyPositiveInteger", name, { { "default", "2" }, { "advanced", "True" }, { "minimum", "2" } });
    c.variable (&Q::smoothing, "Percentage", "smoothing", { { "advanced", "True" } });
    c.variable (&Q::ditherize, "Percentage", "ditherize", { { "advanced", "True" }, { "inlinedAtZero", "True" } });
}

QuadritoneColorFunction::QuadritoneColorFunction()
    : beginColor (0.0, 0.0, 0.0, 1.0), intermediateColor1 (0.5, 0.5, 0.5, 1.0), intermediateColor2 (0.5, 0.5, 0.5, 1.0), endColor (1.0, 1.0, 1.0, 1.0)
{
    intermediatePosition1.setValue (0.333333, false);
    intermediatePosition2.setValue (0.666666, false);
    for (auto* count : { &steps1, &steps2, &steps3 })
        count->setValue (2, false);
    qel::parentDeclaredMembers (*this);
    for (qel::Object* member : std::initializer_list<qel::Object*> { &steps1, &steps2, &steps3 })
        member->setParent (this);
}

// Finds the part that holds x and blends its two colors by the position within it. With the
// default positions, x = 0.5 lies halfway through the middle part and gives an equal mix of the
// two intermediate colors.
std::array<float, 4> QuadritoneColorFunction::evaluateColor (double x)
{
    const double p1 = intermediatePosition1.getValue();
    const double p2 = intermediatePosition2.getValue();
    // The tests run in ascending order and rely on p1 <= p2, which childChanged maintains. They
    // are strict, so x = p1 starts the next part; if both positions are equal, the middle part is
    // empty.
    if (x < p1)
        return mixColors (beginColor, intermediateColor1, p1 == 0.0 ? 0.0 : x / p1);
    if (x < p2)
        return mixColors (intermediateColor1, intermediateColor2, p1 == p2 ? 0.0 : (x - p1) / (p2 - p1));
    // With p2 at 1 the last part has no width, so the factor is 0 and x = 1 returns the second
    // intermediate color.
    return mixColors (intermediateColor2, endColor, p2 == 1.0 ? 0.0 : (x - p2) / (1.0 - p2));
}

void QuadritoneColorFunction::fillKeyframes (Function& keyframeFunction)
{
    // The keys are listed in ascending order as long as the first position does not exceed the
    // second.
    appendKeys (keyframeFunction, { { 0.0, &beginColor },
                                    { intermediatePosition1.getValue(), &intermediateColor1 },
                                    { intermediatePosition2.getValue(), &intermediateColor2 },
                                    { 1.0, &endColor } });
}

bool QuadritoneColorFunction::isStepCount (const qel::Object* variable) const
{
    return variable == &steps1 || variable == &steps2 || variable == &steps3;
}

void QuadritoneColorFunction::convertFrom (const qel::Object& source)
{
    if (auto* function = asColorFunction (source))
    {
        setColor (beginColor, function->evaluateColor (0.0));
        // The intermediate colors are sampled at this function's current positions, which are
        // kept, so both functions have the same colors there.
        setColor (intermediateColor1, function->evaluateColor (intermediatePosition1.getValue()));
        setColor (intermediateColor2, function->evaluateColor (intermediatePosition2.getValue()));
        setColor (endColor, function->evaluateColor (1.0));
    }
}

// Keeps the two intermediate positions in order when one is moved past the other: the position
// that was not edited follows. Changes of other children go to the base class.
void QuadritoneColorFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child != &intermediatePosition1 && child != &intermediatePosition2)
    {
        ColorFunction::childChanged (child, origin);
        return;
    }
    // Adjusting the other position below can bring control back here; the flag ends that nested
    // call at once.
    if (hasFlag (flagVisited))
        return;
    setFlag (flagVisited);
    const double p1 = intermediatePosition1.getValue();
    const double p2 = intermediatePosition2.getValue();
    // Raising the first position to 0.8 while the second is at 0.666666 moves the second to 0.8.
    // Lowering the second to 0.2 while the first is at 0.333333 moves the first to 0.2 in the
    // other branch.
    if (child == &intermediatePosition1 && p1 > p2)
        intermediatePosition2.setValue (std::clamp (p1, 0.0, 1.0), true);
    else if (child == &intermediatePosition2 && p1 > p2)
        intermediatePosition1.setValue (p2, true);
    // Must be reached after each adjustment, otherwise later position changes would be ignored by
    // the test above.
    clearFlag (flagVisited);
}

// One edit can alter two variables here, since childChanged may move the other position along with
// the edited one.
bool QuadritoneColorFunction::recordsChangesAsWhole() const
{
    return true;
}

} // namespace vimor
