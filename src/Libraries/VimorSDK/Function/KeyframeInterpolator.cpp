// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/KeyframeInterpolator.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Libraries/VimorSDK/Function/Keyframe.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

#include <algorithm>
#include <cmath>

namespace vimor
{
//==============================================================================
KeyframeInterpolator* KeyframeInterpolator::cloneForValueClass (int, qel::Class*)
{
    // Both arguments are ignored: without values tied to components, a plain copy of the same
    // class fits any value class. The result has no parent and belongs to the caller; it is null
    // when the class cannot create one.
    auto* cls = getClass();
    auto* copy = cls != nullptr ? qel::dynamicCast<KeyframeInterpolator> (cls->createObject (nullptr)) : nullptr;
    if (copy != nullptr)
        copyTo (*copy);
    return copy;
}

// Any interpolator can turn into any other, since convertFrom has nothing it must take over.
bool KeyframeInterpolator::canConvertFrom (const qel::Object& source) const
{
    return qel::dynamicCast<KeyframeInterpolator> (const_cast<qel::Object*> (&source)) != nullptr;
}

// Deliberately empty here, so a converted interpolator keeps its own settings.
// BezierKeyframeInterpolator overrides it to derive a slope.
void KeyframeInterpolator::convertFrom (const qel::Object&)
{
}

// A number counts as one component, so the component loops treat numbers and composite values
// alike.
int KeyframeInterpolator::getNumValueComponents (const qel::Object& value)
{
    return qel::dynamicCast<qel::Number> (const_cast<qel::Object*> (&value)) != nullptr ? 1 : value.getNumComponents();
}

// A number ignores the index and returns itself. A component that is not a number reads as 0, and
// setValueComponent leaves such a component untouched.
double KeyframeInterpolator::getValueComponent (const qel::Object& value, int index)
{
    auto* number = qel::dynamicCast<qel::Number> (const_cast<qel::Object*> (&value));
    if (number == nullptr)
        number = qel::dynamicCast<qel::Number> (value.getComponent (index));
    return number != nullptr ? number->getRealValue() : 0.0;
}

void KeyframeInterpolator::setValueComponent (qel::Object& value, int index, double x)
{
    auto* number = qel::dynamicCast<qel::Number> (&value);
    if (number == nullptr)
        number = qel::dynamicCast<qel::Number> (value.getComponent (index));
    if (number != nullptr)
        number->setRealValue (x);
}

// Works on the components that all three values have; further ones in result keep their content.
// The factor x is not limited to 0 to 1, so an easing that overshoots carries through. Going from
// 2 to 6 with x = 0.25 gives (6 - 2) * 0.25 + 2 = 3.
void KeyframeInterpolator::lerp (const qel::Object& a, const qel::Object& b, double x, qel::Object& result)
{
    const int n = std::min ({ getNumValueComponents (a), getNumValueComponents (b), getNumValueComponents (result) });
    for (int i = 0; i < n; ++i)
    {
        const double ai = getValueComponent (a, i);
        setValueComponent (result, i, (getValueComponent (b, i) - ai) * x + ai);
    }
}

// Numbers are copied by their real value, which also works between different number classes. Other
// objects go through the converter, except when source and result are the same object.
void KeyframeInterpolator::assign (const qel::Object& source, qel::Object& result)
{
    auto* from = qel::dynamicCast<qel::Number> (const_cast<qel::Object*> (&source));
    auto* to = qel::dynamicCast<qel::Number> (&result);
    if (from != nullptr && to != nullptr)
        to->setRealValue (from->getRealValue());
    else if (&source != &result)
        qel::convertObject (source, result);
}

//==============================================================================
void StepKeyframeInterpolator::interpolate (const qel::Object*, const qel::Object& from, const qel::Object& to, KeyframeInterpolator*, double,
                                            const qel::Object*, double t, qel::Object& result)
{
    // KeyframeFunction::evaluate copies the key itself for a step on the left side, so this serves
    // other callers. The value changes only once t reaches 1.
    assign (t < 1.0 ? from : to, result);
}

//==============================================================================
void NumberKeyframeInterpolator::interpolate (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                              double duration, const qel::Object* nextValue, double t, qel::Object& result)
{
    // A vector value is blended element by element, each element passing through this method
    // again, so nested vectors work too. Anything else goes to the subclass's interpolateNumbers.
    auto* fromVector = qel::dynamicCast<qel::ObjectOwnedVector> (const_cast<qel::Object*> (&from));
    if (fromVector == nullptr)
    {
        interpolateNumbers (previous, from, to, next, duration, nextValue, t, result);
        return;
    }

    auto* toVector = qel::dynamicCast<qel::ObjectOwnedVector> (const_cast<qel::Object*> (&to));
    auto* resultVector = qel::dynamicCast<qel::ObjectOwnedVector> (&result);
    const int n = fromVector->size();
    // Elements pair up by index, so differing counts leave nothing to blend and the value steps at
    // t = 1.
    if (toVector == nullptr || resultVector == nullptr || toVector->size() != n)
    {
        assign (t < 1.0 ? from : to, result);
        return;
    }
    auto* previousVector = previous != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (const_cast<qel::Object*> (previous)) : nullptr;
    auto* nextVector = nextValue != nullptr ? qel::dynamicCast<qel::ObjectOwnedVector> (const_cast<qel::Object*> (nextValue)) : nullptr;
    // A neighbour with another element count cannot be paired either, so it is treated as absent
    // while the segment itself is still blended.
    if (previousVector != nullptr && previousVector->size() != n)
        previousVector = nullptr;
    if (nextVector != nullptr && nextVector->size() != n)
        nextVector = nullptr;
    // The caller's result may still have the size of an earlier value. The loop below checks the
    // size again, so it stays within the elements that exist.
    if (resultVector->size() != n)
        resultVector->resize (n, true);
    for (int i = 0; i < n && i < resultVector->size(); ++i)
        interpolate (previousVector != nullptr ? previousVector->getElement (i) : nullptr, *fromVector->getElement (i), *toVector->getElement (i), next,
                     duration, nextVector != nullptr ? nextVector->getElement (i) : nullptr, t, *resultVector->getElement (i));
}

//==============================================================================
void LinearKeyframeInterpolator::interpolateNumbers (const qel::Object*, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                                     double duration, const qel::Object* nextValue, double t, qel::Object& result)
{
    // A straight start adapts to the kind of interpolator at the far end: a Bezier handle or an
    // easing there still shapes the arrival, with null standing for the missing left side.
    if (auto* bezier = qel::dynamicCast<BezierKeyframeInterpolator> (next))
        BezierKeyframeInterpolator::computeCurve (nullptr, bezier, from, to, duration, t, result);
    else if (auto* ease = qel::dynamicCast<EaseKeyframeInterpolator> (next))
        lerp (from, to, EaseKeyframeInterpolator::computeEase (nullptr, ease, t), result);
    else if (auto* smooth = qel::dynamicCast<SmoothKeyframeInterpolator> (next))
        smooth->interpolateNumbers (nullptr, from, to, this, duration, nextValue, t, result);
    else
        lerp (from, to, t, result);
}

//==============================================================================
void SmoothKeyframeInterpolator::interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to,
                                                     KeyframeInterpolator* next, double duration, const qel::Object* nextValue, double t,
                                                     qel::Object& result)
{
    // A Bezier handle at the far end takes over the whole segment, and the neighbouring values
    // play no part.
    if (auto* bezier = qel::dynamicCast<BezierKeyframeInterpolator> (next))
    {
        BezierKeyframeInterpolator::computeCurve (nullptr, bezier, from, to, duration, t, result);
        return;
    }

    // With no neighbour on either side there is nothing to bend towards, and value stays on the
    // straight line.
    const bool hasNeighbour = previous != nullptr || nextValue != nullptr;
    auto* ease = qel::dynamicCast<EaseKeyframeInterpolator> (next);
    const bool blendLinear = hasNeighbour && qel::dynamicCast<LinearKeyframeInterpolator> (next) != nullptr;
    // The eased time is the same for all components, so it is computed once before the loop.
    const double u = ease != nullptr ? EaseKeyframeInterpolator::computeEase (nullptr, ease, t) : 0.0;
    const int n = getNumValueComponents (result);
    const int shared = std::min ({ n, getNumValueComponents (from), getNumValueComponents (to) });
    for (int i = 0; i < shared; ++i)
    {
        const double p1 = getValueComponent (from, i), p2 = getValueComponent (to, i);
        double value = (p2 - p1) * t + p1;
        if (hasNeighbour)
        {
            // This is a Catmull-Rom spline through p1 and p2. A missing neighbour is mirrored
            // through the nearer key, which makes the curve leave or arrive along the straight
            // line. It treats the keys as evenly spaced, so duration has no influence. With no
            // previous value, p1 = 0, p2 = 4 and p3 = 0, p0 becomes -4 and t = 0.5 gives 0.5 * (4
            // + 2 - 1) = 2.5, where the line would give 2.
            const double p0 = previous != nullptr ? getValueComponent (*previous, i) : 2.0 * p1 - p2;
            const double p3 = nextValue != nullptr ? getValueComponent (*nextValue, i) : 2.0 * p2 - p1;
            value = 0.5 * (2.0 * p1 + (p2 - p0) * t + (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3) * t * t + (3.0 * p1 - p0 - 3.0 * p2 + p3) * t * t * t);
        }
        // The weight of the far side's style grows with t, so the segment starts as the spline and
        // ends as the eased or straight line. In the example above a linear far side turns 2.5
        // into (2 - 2.5) * 0.5 + 2.5 = 2.25.
        if (ease != nullptr)
            value = ((p2 - p1) * u + p1 - value) * t + value;
        else if (blendLinear)
            value = ((p2 - p1) * t + p1 - value) * t + value;
        setValueComponent (result, i, value);
    }
}

//==============================================================================
void EaseKeyframeInterpolator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EaseKeyframeInterpolator::function, "ClassObject", "function",
                { { "default", "SineFunctionShape" }, { "baseClass", "EasingFunctionShape" }, { "acceptAbstractClasses", "False" } });
}

EaseKeyframeInterpolator::EaseKeyframeInterpolator()
{
    qel::parentDeclaredMembers (*this);
    function.setValue (qel::findClassByName ("SineFunctionShape"), false);
}

EaseKeyframeInterpolator::~EaseKeyframeInterpolator()
{
    // The shape is a helper created on demand by getShape, not a declared variable, so it has to
    // be released here.
    destroyHeldObject (shape);
}

// Creates the shape lazily and keeps it until function names another class, so repeated evaluation
// does not allocate. The cache is compared on each call, so a change of function needs no
// notification to take effect.
EasingFunctionShape* EaseKeyframeInterpolator::getShape()
{
    auto* cls = function.getValue();
    if (cls != shapeClass || shape == nullptr)
    {
        destroyHeldObject (shape);
        shapeClass = cls;
        // An abstract or missing class creates nothing, and computeEase then treats that side as
        // having no shape.
        if (cls != nullptr && ! cls->isAbstract())
            holdObject (shape, cls->createObject (nullptr));
    }
    return qel::dynamicCast<EasingFunctionShape> (shape);
}

// With neither flag set, x comes back unchanged, which is linear timing.
double EaseKeyframeInterpolator::evaluateShape (EasingFunctionShape& shape, double x, bool easeIn, bool easeOut)
{
    if (easeIn && easeOut)
        return shape.computeEaseInOut (x);
    if (easeIn)
        return shape.computeEaseIn (x);
    if (easeOut)
        return shape.computeEaseOut (x);
    return x;
}

// The left interpolator eases the departure and the right one the arrival. A side without a shape
// drops out, and with none at all the time stays linear.
double EaseKeyframeInterpolator::computeEase (EaseKeyframeInterpolator* left, EaseKeyframeInterpolator* right, double t)
{
    auto* leftShape = left != nullptr ? left->getShape() : nullptr;
    auto* rightShape = right != nullptr ? right->getShape() : nullptr;
    if (leftShape != nullptr && rightShape != nullptr)
    {
        // Two sides of the same class use that shape's joint in-out form instead of a blend. Only
        // the left instance is evaluated.
        if (left->function.getValue() == right->function.getValue())
            return evaluateShape (*leftShape, t, true, true);
        const double l = evaluateShape (*leftShape, t, true, false);
        const double r = evaluateShape (*rightShape, t, false, true);
        // Different shapes are cross-faded over the segment: with l = 0.1, r = 0.5 and t = 0.25
        // the result is (0.5 - 0.1) * 0.25 + 0.1 = 0.2.
        return (r - l) * t + l;
    }
    if (leftShape != nullptr)
        return evaluateShape (*leftShape, t, true, false);
    if (rightShape != nullptr)
        return evaluateShape (*rightShape, t, false, true);
    return t;
}

void EaseKeyframeInterpolator::interpolateNumbers (const qel::Object*, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                                   double, const qel::Object*, double t, qel::Object& result)
{
    // If the far side is not an easing, only the departure is eased. Neighbouring values and the
    // duration do not matter, because easing changes the timing and not the path.
    lerp (from, to, computeEase (this, qel::dynamicCast<EaseKeyframeInterpolator> (next), t), result);
}

//==============================================================================
void BezierKeyframeInterpolator::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&BezierKeyframeInterpolator::timeProportion, "PositiveReal", "timeProportion", { { "default", "0.333" } });
}

void BezierKeyframeInterpolator::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.getClass().declareVariable (c.getContext(), "value", "slope", false, {});
}

void BezierKeyframeInterpolator::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    c.attribute ("friendlyName", "\"Bezier\"");
}

qel::Object* BezierKeyframeInterpolator::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    // Index 0 is the slope, the only variable generated classes add. The cast is unchecked, so
    // object must be a BezierKeyframeInterpolator.
    return ownIndex == 0 ? static_cast<BezierKeyframeInterpolator&> (object).slope : nullptr;
}

BezierKeyframeInterpolator::BezierKeyframeInterpolator()
{
    qel::parentDeclaredMembers (*this);
    timeProportion.setValue (0.333, false);
}

BezierKeyframeInterpolator::~BezierKeyframeInterpolator()
{
    // The slope was created by setClass and is held through a raw pointer, so it is released here.
    destroyHeldObject (slope);
}

// The slope's class depends on the value class, which is known only once the class is set; the
// constructor therefore leaves slope null. A slope that already exists is kept on later calls.
void BezierKeyframeInterpolator::setClass (qel::Class* cls)
{
    NumberKeyframeInterpolator::setClass (cls);
    if (slope != nullptr || cls == nullptr)
        return;
    if (auto* valueClass = cls->getClassAttribute ("value", nullptr))
    {
        // A value class can name a separate class for its differences; otherwise the slope uses
        // the value class itself.
        auto* diff = valueClass->getClassAttribute ("diff", valueClass);
        if (diff != nullptr && ! diff->isAbstract())
            holdObject (slope, diff->createObject (this));
    }
}

// Finds the curve parameter s at which the time part of the cubic equals t. Its control points are
// 0, c, 1 - d and 1, and a1 to a3 are the coefficients of the expanded polynomial. With c = d =
// 1/3 they become 1, 0 and 0, so s equals t.
double BezierKeyframeInterpolator::solveTime (double c, double d, double t)
{
    const double a1 = 3.0 * c, a2 = 3.0 * (1.0 - d - 2.0 * c), a3 = 1.0 + 3.0 * c - 3.0 * (1.0 - d);
    auto curve = [=] (double s) { return ((a3 * s + a2) * s + a1) * s; };
    double lowS = 0.0, lowB = 0.0, highS = 1.0, highB = curve (1.0);
    for (int iterations = 0; lowS <= highS - 0.001 && iterations < 20;)
    {
        // Guesses s by a straight line between the bracket's ends. The clamp makes each step cut
        // at least a tenth of the bracket, so the search cannot stall beside one end: t = 0.02
        // first tries s = 0.1.
        const double f = std::clamp ((t - lowB) / (highB - lowB), 0.1, 0.9);
        const double s = lowS + f * (highS - lowS);
        const double v = curve (s);
        if (std::abs (v - t) < 1e-9)
            return s;
        ++iterations;
        if (v > t)
        {
            highS = s;
            highB = v;
        }
        else
        {
            lowS = s;
            lowB = v;
        }
    }
    // Once the bracket is narrow or the steps are used up, a last straight-line estimate inside it
    // gives the result.
    return lowS + (t - lowB) / (highB - lowB) * (highS - lowS);
}

// Solves the time for s once, then evaluates a cubic for each component at that s. A null side
// stands for a neighbour that is not a Bezier: its handle lies a third of the way towards the
// other key, so with both sides null the curve is a straight line. From 0 to 6 the inner points
// are then 2 and 4, and t = 0.5 gives 3.
void BezierKeyframeInterpolator::computeCurve (BezierKeyframeInterpolator* left, BezierKeyframeInterpolator* right, const qel::Object& from,
                                               const qel::Object& to, double duration, double t, qel::Object& result)
{
    const double c = left != nullptr ? left->timeProportion.getValue() : 1.0 / 3.0;
    const double d = right != nullptr ? right->timeProportion.getValue() : 1.0 / 3.0;
    const double s = solveTime (c, d, t), u = 1.0 - s;
    auto tangentOf = [] (BezierKeyframeInterpolator& handle, int i, double scale) {
        // Without a usable slope the handle is flat, unlike a null interpolator, whose handle
        // points at the other key.
        if (handle.slope == nullptr || qel::dynamicCast<qel::ObjectOwnedVector> (handle.slope) != nullptr)
            return 0.0;
        return getValueComponent (*handle.slope, i) * scale;
    };
    const int n = std::min ({ getNumValueComponents (from), getNumValueComponents (to), getNumValueComponents (result) });
    for (int i = 0; i < n; ++i)
    {
        const double p0 = getValueComponent (from, i), p3 = getValueComponent (to, i);
        // A slope is value per unit of input, so it is multiplied by the handle's length in input
        // units. A slope of 2 with c = 0.5 and duration 3 lifts p1 by 3 above p0.
        const double p1 = p0 + (left != nullptr ? tangentOf (*left, i, c * duration) : (p3 - p0) / 3.0);
        // The right handle reaches back from its key, hence the negative duration.
        const double p2 = p3 + (right != nullptr ? tangentOf (*right, i, d * -duration) : (p0 - p3) / 3.0);
        setValueComponent (result, i, u * u * u * p0 + 3.0 * u * u * s * p1 + 3.0 * u * s * s * p2 + s * s * s * p3);
    }
}

void BezierKeyframeInterpolator::interpolateNumbers (const qel::Object*, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                                     double duration, const qel::Object*, double t, qel::Object& result)
{
    computeCurve (this, qel::dynamicCast<BezierKeyframeInterpolator> (next), from, to, duration, t, result);
}

// Keeps the segment's direction when another interpolator becomes a Bezier: the slope is set to
// that of the straight line to the adjacent key. It needs to know its surroundings, so the
// interpolator must already sit in a key of a KeyframeFunction; otherwise slope stays as it is.
void BezierKeyframeInterpolator::convertFrom (const qel::Object& source)
{
    if (qel::dynamicCast<KeyframeInterpolator> (const_cast<qel::Object*> (&source)) == nullptr || slope == nullptr)
        return;
    auto* key = findParentOfClass<Keyframe>();
    auto* function = key != nullptr ? key->findParentOfClass<KeyframeFunction>() : nullptr;
    if (function == nullptr)
        return;
    const int index = function->getSortedKeyIndex (key);
    // The input side looks at the key before and the output side at the key after, both in sorted
    // order.
    const bool input = key->inputInterpolator.get() == this;
    const int adjacentIndex = input ? index - 1 : index + 1;
    // An index equal to the key count means that the key was not found. The first key has no input
    // neighbour and the last no output neighbour.
    if (index >= function->getNumKeys() || adjacentIndex < 0 || adjacentIndex >= function->getNumKeys())
        return;
    auto* adjacent = static_cast<Keyframe*> (function->getSortedKey (adjacentIndex));
    const double delta = adjacent->getPositionValue() - key->getPositionValue();
    const int n = getNumValueComponents (*slope);
    // Two keys at the same position have no finite slope between them.
    if (delta == 0.0 || n == 0 || key->key == nullptr || adjacent->key == nullptr)
        return;
    // Both differences run from this key to the adjacent one, so the sign is right on either side:
    // a key at 2 with value 5 and a previous key at 1 with value 2 give (2 - 5) / (1 - 2) = 3.
    for (int i = 0; i < n; ++i)
        setValueComponent (*slope, i, (getValueComponent (*adjacent->key, i) - getValueComponent (*key->key, i)) / delta);
}

// Unlike the base version, this one needs another class, because the slope has to match the
// component's value class. The chosen slope component becomes component 0 of the clone, and the
// time proportion is shared by all components. Null when no such class exists.
KeyframeInterpolator* BezierKeyframeInterpolator::cloneForValueClass (int componentIndex, qel::Class* valueClass)
{
    auto* cls = qel::findTemplateClass ("BezierKeyframeInterpolator", valueClass);
    auto* clone = cls != nullptr ? qel::dynamicCast<BezierKeyframeInterpolator> (cls->createObject (nullptr)) : nullptr;
    if (clone == nullptr)
        return nullptr;
    if (clone->slope != nullptr && slope != nullptr)
        setValueComponent (*clone->slope, 0, getValueComponent (*slope, componentIndex));
    clone->timeProportion.setValue (timeProportion.getValue(), false);
    return clone;
}

} // namespace vimor
