// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"

namespace keyframeInterpolatorTest
{
using namespace functionTestClasses;

/** A stand-alone real holding v. */
struct Value : qel::Real
{
    explicit Value (double v) { setValue (v, false); }
};

// Creates a T through the class registry, which also resolves parameterised names such as
// BezierKeyframeInterpolator(Real). The result is null both when the name is not registered and
// when the created object is not a T, so callers check it before use. It is a bare pointer that
// the caller has to place in an owner.
template <class T>
T* make (const juce::String& className)
{
    auto* cls = qel::findClassByName (className);
    return cls != nullptr ? dynamic_cast<T*> (cls->createObject (nullptr)) : nullptr;
}

class KeyframeInterpolators : public testing::Test
{
protected:
    // Googletest runs this once before the first test of the suite, so the registered classes are
    // shared by the tests and must outlive each of them.
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }
};

TEST_F (KeyframeInterpolators, LinearFollowsALineUnlessTheRightSideBends)
{
    Made<vimor::LinearKeyframeInterpolator> linear ("LinearKeyframeInterpolator");
    ASSERT_NE (linear.object, nullptr);
    Value from (0), to (10);
    qel::Real out;
    // The right side is linear too, so the result is plain interpolation: 0 + 0.3 · (10 − 0) = 3.
    linear->interpolate (nullptr, from, to, linear.object, 1.0, nullptr, 0.3, out);
    EXPECT_DOUBLE_EQ (out.getValue(), 3.0);

    Made<vimor::BezierKeyframeInterpolator> flat ("BezierKeyframeInterpolator(Real)");
    ASSERT_NE (flat.object, nullptr);
    ASSERT_NE (flat->slope, nullptr);
    flat->timeProportion.setValue (1.0 / 3.0, false);
    linear->interpolate (nullptr, from, to, flat.object, 1.0, nullptr, 0.3, out);
    qel::Real expected;
    // The left side is passed as null because a linear interpolator contributes no handle; the
    // curve bends through the right side alone.
    vimor::BezierKeyframeInterpolator::computeCurve (nullptr, flat.object, from, to, 1.0, 0.3, expected);
    EXPECT_DOUBLE_EQ (out.getValue(), expected.getValue());
    // Without this check the comparison above would also pass if both paths ignored the Bezier
    // side and returned the straight line.
    EXPECT_NE (out.getValue(), 3.0);
}

TEST_F (KeyframeInterpolators, BezierWithoutHandlesIsTheStraightLine)
{
    Value from (0), to (1);
    qel::Real out;
    for (double t : { 0.1, 0.5, 0.9 })
    {
        // Both interpolators are null, so neither end has a handle. With values running from 0 to
        // 1 the expected result is t itself.
        vimor::BezierKeyframeInterpolator::computeCurve (nullptr, nullptr, from, to, 1.0, t, out);
        EXPECT_NEAR (out.getValue(), t, 1e-9) << t;
    }
}

TEST_F (KeyframeInterpolators, BezierTimeSearchConvergesOnSkewedHandles)
{
    for (double t : { 0.05, 0.3, 0.7, 0.95 })
    {
        const double c = 0.9, d = 0.05;
        // The solver returns the curve parameter s at which the time curve reaches t, not the time
        // itself. With skewed handles the two differ widely: s = 0.5 already gives a time of
        // 0.81875.
        const double s = vimor::BezierKeyframeInterpolator::solveTime (c, d, t);
        // Evaluates the cubic Bezier for time with end points 0 and 1 and inner control points c =
        // 0.9 and 1 − d = 0.95; the term for the end point 0 drops out.
        const double b = 3 * (1 - s) * (1 - s) * s * c + 3 * (1 - s) * s * s * (1 - d) + s * s * s;
        EXPECT_NEAR (b, t, 1e-3) << t;
    }
}

TEST_F (KeyframeInterpolators, ConvertingAnInputInterpolatorIntoBezierTakesTheSlopeFromThePreviousKey)
{
    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Real})");
    ASSERT_NE (f.object, nullptr);
    Value zero (0), four (4);
    f->createKeyframeAt (0.0, zero, true, true);
    auto* key = f->createKeyframeAt (2.0, four, true, true);
    ASSERT_NE (key, nullptr);
    // A newly created key has a linear input interpolator. This pointer is used before the
    // replacement below and not after it.
    auto* linear = key->inputInterpolator.get();
    ASSERT_NE (dynamic_cast<vimor::LinearKeyframeInterpolator*> (linear), nullptr);

    auto* bezier = make<vimor::BezierKeyframeInterpolator> ("BezierKeyframeInterpolator(Real)");
    ASSERT_NE (bezier, nullptr);
    // The interpolator has to sit in its key before the conversion: the source below stands alone,
    // so the positions and values for the slope can come only from the key and its predecessor.
    key->inputInterpolator.set (bezier, true);
    Made<vimor::LinearKeyframeInterpolator> source ("LinearKeyframeInterpolator");
    bezier->convertFrom (*source);
    // From value 0 at 0 s to value 4 at 2 s the slope is (4 − 0) / (2 − 0) = 2.
    EXPECT_DOUBLE_EQ (static_cast<qel::Real*> (bezier->slope)->getValue(), 2.0);
}

TEST_F (KeyframeInterpolators, SmoothIsCatmullRomThroughTheNeighbours)
{
    // An independent uniform Catmull-Rom: the cubic Hermite curve whose tangents at each inner
    // point are half the difference of its neighbours.
    auto hermite = [] (double p0, double p1, double p2, double p3, double t) {
        // For the points 1, 4, 2, 5 both tangents are 0.5, and at t = 0.5 the curve passes through
        // 3.
        const double m1 = (p2 - p0) / 2, m2 = (p3 - p1) / 2;
        const double t2 = t * t, t3 = t2 * t;
        return (2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + t) * m1 + (-2 * t3 + 3 * t2) * p2 + (t3 - t2) * m2;
    };
    Made<vimor::KeyframeFunction> f ("KeyframeFunction({input=Seconds,output=Real})");
    ASSERT_NE (f.object, nullptr);
    const double values[] = { 1.0, 4.0, 2.0, 5.0 };
    for (int i = 0; i < 4; ++i)
    {
        Value v (values[i]);
        auto* key = f->createKeyframeAt (i, v, true, true);
        // Both sides of each key are replaced so that no default interpolator takes part in a
        // segment.
        key->inputInterpolator.set (new vimor::SmoothKeyframeInterpolator(), true);
        key->outputInterpolator.set (new vimor::SmoothKeyframeInterpolator(), true);
    }
    qel::Real y;
    for (double x : { 1.25, 1.5, 1.8 })
    {
        ASSERT_TRUE (f->evaluate (x, y));
        // These positions lie between the keys at 1 and 2, the one segment with a real neighbour
        // on either side. Keys are one unit apart, so x − 1 is the segment's own parameter.
        EXPECT_NEAR (y.getValue(), hermite (1.0, 4.0, 2.0, 5.0, x - 1.0), 1e-12) << x;
    }
    // At the ends the missing neighbour is mirrored: 2·from − to before the first key.
    ASSERT_TRUE (f->evaluate (0.5, y));
    // The mirrored neighbour is 2 · 1 − 4 = −2, which gives a tangent of 3 at the first key and a
    // value of 2.8125 halfway.
    EXPECT_NEAR (y.getValue(), hermite (2 * 1.0 - 4.0, 1.0, 4.0, 2.0, 0.5), 1e-12);
}

TEST_F (KeyframeInterpolators, EasePassesItsChoiceToTheShapeWithoutChangingIt)
{
    Made<vimor::EaseKeyframeInterpolator> left ("EaseKeyframeInterpolator");
    Made<vimor::EaseKeyframeInterpolator> right ("EaseKeyframeInterpolator");
    Made<vimor::LinearKeyframeInterpolator> linear ("LinearKeyframeInterpolator");
    ASSERT_NE (left.object, nullptr);
    left->function.setValue (qel::findClassByName ("TestEaseShape"), true);
    right->function.setValue (qel::findClassByName ("TestEaseShape"), true);
    auto* shape = left->getShape();
    ASSERT_NE (shape, nullptr);
    // Taken after the shape exists and both functions are set, so that later differences can come
    // only from interpolating.
    const auto changes = shape->getNumChanges();

    Value from (0), to (10);
    qel::Real out;
    struct Case
    {
        vimor::KeyframeInterpolator* side;
        vimor::KeyframeInterpolator* next;
        double expected; // at t = 0.3 with in = t², out = 1 − (1 − t)²
    };
    // With both sides easing, the two shapes are averaged: (0.09 + 0.51) / 2 = 0.3, hence 3. With
    // a linear right side just the ease-in counts, 10 · 0.09 = 0.9; with a linear left side just
    // the ease-out, 10 · 0.51 = 5.1.
    for (auto c : { Case { left.object, right.object, 10 * (0.09 + 0.51) / 2 }, Case { left.object, linear.object, 0.9 },
                    Case { linear.object, right.object, 5.1 } })
    {
        c.side->interpolate (nullptr, from, to, c.next, 1.0, nullptr, 0.3, out);
        EXPECT_NEAR (out.getValue(), c.expected, 1e-12);
    }
    // The one-sided cases need a single direction of a shape whose two flags are both on. The
    // choice must reach the shape without being written to its variables, which would raise the
    // change count and alter the settings.
    EXPECT_EQ (shape->getNumChanges(), changes);
    EXPECT_TRUE (shape->easeIn.getValue());
    EXPECT_TRUE (shape->easeOut.getValue());
}

} // namespace keyframeInterpolatorTest
