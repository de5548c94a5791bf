// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Value/Real.h"

namespace vimor
{
class EasingFunctionShape;

/**
    Shapes the segment between two keys of a keyframe function. The left key's output interpolator
    evaluates the segment and is handed the right key's input interpolator, so both ends contribute.
    Values are interpolated component by component; owned vectors element by element.

    Evaluation writes only into the result and allocates nothing (an Ease interpolator creates its
    easing shape once, on first use).
*/
class KeyframeInterpolator : public qel::Object
{
    QEL_OBJECT (KeyframeInterpolator, qel::Object)

public:
    /** An interpolator. */
    KeyframeInterpolator() = default;

    /** Writes the value at t (0 at from, 1 at to) into result. previous and nextValue are the keys
        beyond the segment (null at the ends); next is the right key's input interpolator (or null);
        duration is the input distance between the keys. */
    virtual void interpolate (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                              double duration, const qel::Object* nextValue, double t, qel::Object& result) = 0;
    /** A new interpolator for one component of the values: a plain copy by default. */
    virtual KeyframeInterpolator* cloneForValueClass (int componentIndex, qel::Class* valueClass);

    /** True for any interpolator. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Copies nothing: changing an interpolator's class keeps only the class. */
    void convertFrom (const qel::Object& source) override;

    /** The number of real components of a value: 1 for a number, else its components. */
    static int getNumValueComponents (const qel::Object& value);
    /** The real value of component i of a value (0 when it is not a number). */
    static double getValueComponent (const qel::Object& value, int index);
    /** Sets component i of a value through its real-value setter. */
    static void setValueComponent (qel::Object& value, int index, double x);
    /** result[i] = (b[i] - a[i]) * x + a[i] for every component the three share. */
    static void lerp (const qel::Object& a, const qel::Object& b, double x, qel::Object& result);
    /** Converts source into result, directly for single numbers. */
    static void assign (const qel::Object& source, qel::Object& result);
};

/** Holds the from value until t reaches 1, then the to value. */
class StepKeyframeInterpolator : public KeyframeInterpolator
{
    QEL_OBJECT (StepKeyframeInterpolator, KeyframeInterpolator)

public:
    /** From for t < 1, else to. */
    void interpolate (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                      const qel::Object* nextValue, double t, qel::Object& result) override;
};

/** Interpolates numeric values; owned vectors element by element (stepping when their sizes differ). */
class NumberKeyframeInterpolator : public KeyframeInterpolator
{
    QEL_OBJECT (NumberKeyframeInterpolator, KeyframeInterpolator)

public:
    /** Owned vectors element by element, other values through interpolateNumbers. */
    void interpolate (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                      const qel::Object* nextValue, double t, qel::Object& result) override;
    /** The curve for values that are not owned vectors. */
    virtual void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next,
                                     double duration, const qel::Object* nextValue, double t, qel::Object& result) = 0;
};

class BezierKeyframeInterpolator;
class EaseKeyframeInterpolator;

/** A straight line, bending towards a Bezier, Ease or Smooth right side. */
class LinearKeyframeInterpolator : public NumberKeyframeInterpolator
{
    QEL_OBJECT (LinearKeyframeInterpolator, NumberKeyframeInterpolator)

public:
    /** By the right side's class: Bezier curve, ease, Smooth's own curve, else a straight line. */
    void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                             const qel::Object* nextValue, double t, qel::Object& result) override;
};

/** Catmull-Rom through the neighbouring keys, blended with a different right side. */
class SmoothKeyframeInterpolator : public NumberKeyframeInterpolator
{
    QEL_OBJECT (SmoothKeyframeInterpolator, NumberKeyframeInterpolator)

public:
    /** Catmull-Rom (missing neighbours mirrored), then the right side's blend. */
    void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                             const qel::Object* nextValue, double t, qel::Object& result) override;
};

/**
    Eases through an easing function shape of the selected class. The shape is created once from
    the class and evaluated with the ease-in and ease-out choice passed as arguments, so evaluation
    never changes (or notifies) the shape.
*/
class EaseKeyframeInterpolator : public NumberKeyframeInterpolator
{
    QEL_OBJECT (EaseKeyframeInterpolator, NumberKeyframeInterpolator)

public:
    /** Declares function. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The class named by function's default. */
    EaseKeyframeInterpolator();
    /** Releases the shape. */
    ~EaseKeyframeInterpolator() override;

    /** The ease of this side and of an Ease right side. */
    void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                             const qel::Object* nextValue, double t, qel::Object& result) override;

    /** The easing parameter at t with left (or null) easing in and right (or null) easing out. */
    static double computeEase (EaseKeyframeInterpolator* left, EaseKeyframeInterpolator* right, double t);
    /** The shape of the selected class, created on first use and when the class changed; null
        when the class is missing or cannot be instantiated. */
    EasingFunctionShape* getShape();
    /** shape's curve at x easing in, out, both or neither, without touching its flags. */
    static double evaluateShape (EasingFunctionShape& shape, double x, bool easeIn, bool easeOut);

    /** The easing function shape class. */
    qel::ClassObject function;

private:
    qel::Object* shape = nullptr;
    qel::Class* shapeClass = nullptr;
};

/** A cubic Bezier segment whose handles come from each side's slope and time proportion. */
class BezierKeyframeInterpolator : public NumberKeyframeInterpolator
{
    QEL_OBJECT (BezierKeyframeInterpolator, NumberKeyframeInterpolator)

public:
    /** Declares timeProportion. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Declares slope (generated classes). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** Declares friendlyName (generated classes). */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** The generated classes' own variable: slope. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** Time proportion 0.333, no slope until a class is applied. */
    BezierKeyframeInterpolator();
    /** Destroys the slope. */
    ~BezierKeyframeInterpolator() override;

    /** Applies the class, then creates the slope of the class attribute value when missing. */
    void setClass (qel::Class* cls) override;
    /** The Bezier curve with this left handle and a Bezier right side's handle. */
    void interpolateNumbers (const qel::Object* previous, const qel::Object& from, const qel::Object& to, KeyframeInterpolator* next, double duration,
                             const qel::Object* nextValue, double t, qel::Object& result) override;
    /** From another interpolator of a key in a keyframe function: the slope towards the adjacent
        key (the previous one for an input interpolator, the next for an output one). */
    void convertFrom (const qel::Object& source) override;
    /** A Bezier of valueClass whose slope is component i of this slope. */
    KeyframeInterpolator* cloneForValueClass (int componentIndex, qel::Class* valueClass) override;

    /** The Bezier curve between from and to with the given handles (each may be null). */
    static void computeCurve (BezierKeyframeInterpolator* left, BezierKeyframeInterpolator* right, const qel::Object& from, const qel::Object& to,
                              double duration, double t, qel::Object& result);
    /** The curve's time parameter s at which the time curve with proportions c and d reaches t. */
    static double solveTime (double c, double d, double t);

    /** Share of the segment's duration covered by this handle. */
    qel::PositiveReal timeProportion;
    /** Value change per unit of input at the key, an object of the value class; null without class. */
    qel::Object* slope = nullptr;
};

} // namespace vimor
