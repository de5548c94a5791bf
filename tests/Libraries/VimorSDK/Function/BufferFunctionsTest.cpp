// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

namespace bufferFunctionsTest
{
using namespace functionTestClasses;

// Checks functions whose values come from stored samples: the buffer curve with its smoothing, the
// indexed sample list and the colour gradient. Each test creates an object by class name, fills
// it, evaluates it on the processor and compares the result with numbers worked out by hand or by
// smoothReference, a direct convolution kept here as an independent reference. The classes used
// must be registered before an object can be made by name, so the suite registers them once at its
// start and removes them at its end.
class BufferFunctions : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }

    static constexpr const char* customClass = "OwnedBufferScalarFunction({input=Real,output=Real})";

    /** The Gaussian smoothing computed here: w taps over ±3 standard deviations, edges clamped. */
    static std::vector<double> smoothReference (const std::vector<float>& raw, double smoothing)
    {
        const auto n = (int) raw.size();
        // The window grows with the data: 100 samples at 0.1 give 11 taps, 20000 at 0.05 give
        // 1001. The caller has to pass values that give at least two taps, because with w = 1 the
        // division by w - 1 below is 0/0 and the result is NaN.
        const int w = (int) (n * smoothing) + 1;
        std::vector<double> taps ((size_t) w);
        double sum = 0.0;
        for (int j = 0; j < w; ++j)
        {
            // Maps the first tap to -3 and the last to 3. With 11 taps, j = 0 weighs exp (-4.5),
            // about 0.011, and the middle tap j = 5 weighs 1.
            const double c = ((double) j / (w - 1) - 0.5) * 6.0;
            taps[(size_t) j] = std::exp (-c * c / 2.0);
            sum += taps[(size_t) j];
        }
        std::vector<double> result ((size_t) n, 0.0);
        // Dividing by the sum keeps the overall level, and the clamped index repeats the end
        // samples. For i = 0 and w = 11, the taps j = 0 to 5 all read raw[0].
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < w; ++j)
                result[(size_t) i] += taps[(size_t) j] / sum * raw[(size_t) juce::jlimit (0, n - 1, i + j - w / 2)];
        return result;
    }
};

TEST_F (BufferFunctions, ABufferScalarFunctionInterpolatesItsSamplesAndHoldsItsEnds)
{
    Made<vimor::OwnedBufferScalarFunction> f (customClass);
    ASSERT_NE (f.object, nullptr);
    ASSERT_NE (f->begin, nullptr);
    ASSERT_NE (f->end, nullptr);
    // Ten samples over a span of 10 lie one unit apart, so sample i sits at x = i and the last one
    // at 9, not at 10.
    f->setSpan (0.0, 10.0);
    setFloats (f->values, { 0, 10, 20, 30, 40, 50, 60, 70, 80, 95 });

    struct Case
    {
        double x;
        double expected;
    };
    // 5.25 lies a quarter of the way from 50 to 60 and gives 52.5. From 9 onwards no later sample
    // is left to blend with, so 9.5 holds 95 just as 100 does, and -1 holds the first sample.
    for (auto c : { Case { 5.0, 50.0 }, Case { 5.25, 52.5 }, Case { 9.5, 95.0 }, Case { 9.0, 95.0 }, Case { -1.0, 0.0 }, Case { 100.0, 95.0 } })
    {
        // No expected value is -1, so a call that returns true without writing y fails the
        // comparison.
        double y = -1.0;
        ASSERT_TRUE (f->evaluateScalar (c.x, y)) << c.x;
        EXPECT_DOUBLE_EQ (y, c.expected) << c.x;
    }
    double min = 0.0, max = 0.0;
    ASSERT_TRUE (f->getInputBounds (min, max));
    EXPECT_EQ (max, 10.0);
    EXPECT_EQ (f->getLengthVariable(), f->end);
    ASSERT_TRUE (f->computeValueRange (min, max));
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 95.0);
    // The limits fall between samples, so the range has to use interpolated end values: 25 at 2.5
    // and 45 at 4.5. Looking at whole samples alone would give 30 and 40.
    ASSERT_TRUE (f->computeValueRangeBetween (2.5, 4.5, min, max));
    EXPECT_DOUBLE_EQ (min, 25.0);
    EXPECT_DOUBLE_EQ (max, 45.0);
    EXPECT_FALSE (f->computeValueRangeBetween (3.0, 3.0, min, max));

    f->setSpan (4.0, 4.0); // a one-point span reads the first sample
    double y = -1.0;
    ASSERT_TRUE (f->evaluateScalar (7.0, y));
    EXPECT_EQ (y, 0.0);

    // Without samples there is nothing to hold at the ends, so evaluation and range both report
    // failure instead of a default value.
    setFloats (f->values, {});
    EXPECT_FALSE (f->evaluateScalar (1.0, y));
    EXPECT_FALSE (f->computeValueRange (min, max));
}

TEST_F (BufferFunctions, SmoothingIsAGaussianWindowRecomputedAfterAChange)
{
    Made<vimor::OwnedBufferScalarFunction> f (customClass);
    // A slow ramp with a spike at each seventh sample. Index 14 is a spike of 6.4, where smoothed
    // and raw values differ clearly.
    std::vector<float> raw (100);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = (i % 7 == 0 ? 5.0f : 0.0f) + (float) i * 0.1f;
    f->setSpan (0.0, 100.0);
    setFloats (f->values, raw);
    double y = 0.0;
    ASSERT_TRUE (f->evaluateScalar (14.0, y));
    EXPECT_FLOAT_EQ ((float) y, raw[14]); // no smoothing: the raw values

    f->smoothing.setValue (0.1, true);
    // updateSmoothing isn't called here: changing the amount and then evaluating has to be enough
    // to bring smoothedValues up to date. The array is therefore read after this call, not before
    // it.
    ASSERT_TRUE (f->evaluateScalar (14.0, y));
    const auto expected = smoothReference (raw, 0.1);
    const auto smoothed = getFloats (f->smoothedValues);
    ASSERT_EQ (smoothed.size(), raw.size());
    for (size_t i = 0; i < raw.size(); ++i)
        EXPECT_NEAR (smoothed[i], expected[i], 1e-5) << i;
    EXPECT_FLOAT_EQ ((float) y, smoothed[14]);

    // The 11 taps sum to 1: a constant stays constant.
    setFloats (f->values, std::vector<float> (100, 2.5f));
    // The samples were replaced and nothing is evaluated before the read, so the smoothing is
    // brought up to date explicitly.
    f->updateSmoothing();
    for (float s : getFloats (f->smoothedValues))
        EXPECT_NEAR (s, 2.5f, 1e-6);
}

TEST_F (BufferFunctions, LargeSmoothingsGoThroughTheTransformWithTheSameResult)
{
    Made<vimor::OwnedBufferScalarFunction> f (customClass);
    // 20000 samples times 1001 taps make about 2·10^7 multiply-adds. The test compares results and
    // doesn't observe which route produced them, so keep the product this large when changing
    // either number.
    std::vector<float> raw (20000);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = (float) std::sin ((double) i * 0.01) + (i % 97 == 0 ? 1.0f : 0.0f);
    setFloats (f->values, raw);
    f->smoothing.setValue (0.05, true); // 1001 taps: over 10^7 multiply-adds
    f->updateSmoothing();
    const auto expected = smoothReference (raw, 0.05);
    const auto smoothed = getFloats (f->smoothedValues);
    ASSERT_EQ (smoothed.size(), raw.size());
    double worst = 0.0;
    for (size_t i = 0; i < raw.size(); ++i)
        worst = std::max (worst, std::abs (smoothed[i] - expected[i]));
    EXPECT_LT (worst, 1e-5);
}

TEST_F (BufferFunctions, ConversionSamplesOverTheCueOfAParameterTrackOrTheDefinitionBounds)
{
    // The casts below rely on these names creating this suite's own test types. If another library
    // owns the names, the objects would have a different type.
    if (qel::findClassByName ("TimelineCue") != qel::classOf<TestTimelineCue>() || qel::findClassByName ("ParameterTrack") != qel::classOf<TestParameterTrack>())
        GTEST_SKIP() << "another library of this process declares the timeline classes";
    struct Case
    {
        int framesPerSecond;
        size_t expectedCount;
    };
    // At 60 frames per second, ten seconds hold 600 frames and the count stays at 1024. At 200
    // they hold 2000, which exceeds 1024 and is used as it is.
    for (auto c : { Case { 60, 1024 }, Case { 200, 2000 } })
    {
        Made<TestTimelineCue> cue ("TimelineCue");
        ASSERT_NE (cue.object, nullptr);
        cue->transport.length.setValue (10.0, false);
        cue->transport.timeBase.get()->setValue (c.framesPerSecond, 1);
        auto* track = static_cast<TestParameterTrack*> (qel::findClassByName ("ParameterTrack")->createObject (nullptr));
        cue->track.set (track, false);
        auto* source = static_cast<TestUnboundedFunction*> (qel::findClassByName ("TestUnboundedFunction")->createObject (nullptr));
        // convertFrom receives the function alone, so the cue, track and function have to be
        // linked before the call for the length of 10 to be found.
        track->function.set (source, false);

        Made<vimor::OwnedBufferScalarFunction> custom (customClass);
        ASSERT_TRUE (custom->canConvertFrom (*source));
        custom->convertFrom (*source);
        ASSERT_EQ (custom->values.getNumElements(), c.expectedCount);
        EXPECT_EQ (custom->getBegin(), 0.0);
        EXPECT_EQ (custom->getEnd(), 10.0);
        const auto data = getFloats (custom->values);
        // The samples are spaced by length / count, so the last lies one step before the end. With
        // 2000 samples, x = 0.005 gives 1.01 and x = 9.995 gives 20.99.
        EXPECT_FLOAT_EQ (data[1], (float) (2.0 * 10.0 / (double) c.expectedCount + 1.0));
        EXPECT_FLOAT_EQ (data.back(), (float) (2.0 * 10.0 * (double) (c.expectedCount - 1) / (double) c.expectedCount + 1.0));
    }

    Made<TestUnboundedFunction> unbounded ("TestUnboundedFunction");
    // This function belongs to no track, so its own bounds of 0 to 1 apply. Sample 256 is x = 0.25
    // and has a value; sample 1023 lies above 0.5, where evaluation fails, and is stored as 0.
    unbounded->failAbove = 0.5;
    Made<vimor::OwnedBufferScalarFunction> custom (customClass);
    custom->convertFrom (*unbounded);
    ASSERT_EQ (custom->values.getNumElements(), 1024u);
    EXPECT_EQ (custom->getBegin(), 0.0);
    EXPECT_EQ (custom->getEnd(), 1.0);
    const auto data = getFloats (custom->values);
    EXPECT_FLOAT_EQ (data[256], 1.5f);
    EXPECT_EQ (data[1023], 0.0f); // no value there

    Made<vimor::Function> percentage ("TestLinearFunction");
    EXPECT_FALSE (custom->canConvertFrom (*percentage));
}

TEST_F (BufferFunctions, TheCustomCurveIsNamedCustomAndSavesItsValues)
{
    auto* cls = qel::findClassByName (customClass);
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (cls->getFriendlyName(), "Custom");
    EXPECT_FALSE (cls->isAbstract());
    Made<vimor::OwnedBufferScalarFunction> f (customClass);
    EXPECT_NE (f->findVariable ("values"), nullptr);
    // begin is held by pointer and smoothing by value, hence the address taken in one comparison
    // and not in the other. Both lookups must return the member itself.
    EXPECT_EQ (f->findVariable ("begin"), f->begin);
    EXPECT_EQ (f->findVariable ("smoothing"), &f->smoothing);
    EXPECT_EQ (qel::findClassByName ("Function({input=Seconds,output=Real})")->getFriendlyName(), "Floating point number Function");
}

//==============================================================================
TEST_F (BufferFunctions, ASampledRealFunctionInterpolatesByIndex)
{
    vimor::SampledRealFunction f;
    f.appendValue (1.0f, false);
    double min = -1.0, max = -1.0;
    // A single sample still gives an upper bound of 1. With two samples the bound is the last
    // index, which is 1 as well.
    ASSERT_TRUE (f.getInputBounds (min, max));
    EXPECT_EQ (max, 1.0);
    f.appendValue (3.0f, true);
    ASSERT_TRUE (f.getInputBounds (min, max));
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);

    struct Case
    {
        double x;
        bool found;
        double expected;
    };
    // The input is a fractional index: 0.5 lies halfway between 1 and 3. Beyond the last index the
    // last value holds, but below 0 there is no value, unlike the buffer curve, which holds its
    // first sample.
    for (auto c : { Case { 0.5, true, 2.0 }, Case { 1.0, true, 3.0 }, Case { 7.0, true, 3.0 }, Case { 0.0, true, 1.0 }, Case { -0.1, false, 0.0 } })
    {
        double y = 0.0;
        EXPECT_EQ (f.evaluateScalar (c.x, y), c.found) << c.x;
        if (c.found)
        {
            EXPECT_DOUBLE_EQ (y, c.expected) << c.x;
        }
    }
    ASSERT_TRUE (f.computeValueRange (min, max));
    EXPECT_EQ (min, 1.0);
    EXPECT_EQ (max, 3.0);
    // The index lookup clamps at both ends, even below 0, where evaluateScalar fails.
    EXPECT_EQ (f.getSampleIndex (5.7), 1);
    EXPECT_EQ (f.getSampleIndex (-2.0), 0);
    f.clearValues();
    double y = 0.0;
    EXPECT_FALSE (f.evaluateScalar (0.0, y));
    EXPECT_FALSE (f.computeValueRange (min, max));
}

TEST_F (BufferFunctions, AColourFunctionClampsItsInputAndComponents)
{
    Made<TestGradient> gradient ("TestGradient");
    ASSERT_NE (gradient.object, nullptr);
    EXPECT_EQ (gradient->getInputClass(), qel::findClassByName ("Percentage"));
    qel::ColorWithAlpha colour;
    ASSERT_TRUE (gradient->evaluate (1.5, colour));
    // lastX shows the input that reached the gradient, so the clamping is seen before the colour
    // is computed.
    EXPECT_EQ (gradient->lastX, 1.0);
    EXPECT_EQ (colour.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 0.0f }));
    ASSERT_TRUE (gradient->evaluate (-3.0, colour));
    EXPECT_EQ (gradient->lastX, 0.0);
    EXPECT_EQ (colour.getRgba(), (std::array<float, 4> { 0.0f, 0.0f, 1.0f, 0.0f }));
    EXPECT_EQ (qel::findClassByName ("ColorFunction")->getFriendlyName(), "Color Gradient");
    // An output object of the wrong class has to be refused, even though the input is valid.
    qel::Real notAColour;
    EXPECT_FALSE (gradient->evaluate (0.5, notAColour));
}

TEST_F (BufferFunctions, AColourFunctionConvertedIntoKeyframesReplacesTheirKeys)
{
    Made<TestGradient> gradient ("TestGradient");
    Made<vimor::KeyframeFunction> keys ("KeyframeFunction({input=Percentage,output=ColorWithAlpha})");
    Made<vimor::KeyframeFunction> otherInput ("KeyframeFunction({input=Seconds,output=ColorWithAlpha})");
    ASSERT_NE (keys.object, nullptr);
    qel::ColorWithAlpha grey;
    grey.setRGBA (0.5f, 0.5f, 0.5f, 1.0f);
    // The grey keys lie away from both ends, and one sits exactly at 0.5. If it survived the
    // conversion, the last check would read grey instead of the gradient.
    for (double x : { 0.25, 0.5, 0.75 })
        keys->createKeyframeAt (x, grey, true, true);

    EXPECT_TRUE (gradient->canConvertTo (*keys));
    // The output classes agree here, but Seconds is not the gradient's Percentage input, and that
    // alone rules the conversion out.
    EXPECT_FALSE (gradient->canConvertTo (*otherInput));
    gradient->convertTo (*keys);
    ASSERT_EQ (keys->getNumKeys(), 2);
    qel::ColorWithAlpha colour;
    ASSERT_TRUE (keys->evaluate (1.0, colour));
    EXPECT_EQ (colour.getRgba(), (std::array<float, 4> { 1.0f, 1.0f, 1.0f, 0.0f }));
    // Halfway between the two end keys the colour is the mean of (0, 0, 1, 0) and (1, 1, 1, 0).
    ASSERT_TRUE (keys->evaluate (0.5, colour));
    EXPECT_EQ (colour.getRgba(), (std::array<float, 4> { 0.5f, 0.5f, 1.0f, 0.0f }));
}

} // namespace bufferFunctionsTest
