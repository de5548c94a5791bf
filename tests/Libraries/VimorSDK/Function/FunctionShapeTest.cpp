// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "FunctionTestClasses.h"

#include "Libraries/VimorSDK/Function/SyncSpeed.h"

namespace functionShapeTest
{
using namespace functionTestClasses;

// Checks how function shapes turn a position into a value, by formula or from a buffer of samples,
// and how the sync speed enumeration is laid out. The suite registers its test classes once before
// the first test and removes them after the last, because the tests create objects by class name.
// Buffer samples are cached, so a test that changes a plain field has to invalidate them before
// the change shows.
class FunctionShapes : public testing::Test
{
protected:
    static void SetUpTestSuite() { ensureFunctionTestClasses(); }
    static void TearDownTestSuite() { removeFunctionTestClasses(); }
};

TEST_F (FunctionShapes, EasingFlagsChooseTheCurve)
{
    Made<TestEaseShape> shape ("TestEaseShape");
    ASSERT_NE (shape.object, nullptr);
    EXPECT_TRUE (shape->easeIn.getValue());
    EXPECT_TRUE (shape->easeOut.getValue());
    EXPECT_TRUE (shape->isIncreasingFunction());

    struct Case
    {
        bool in, out;
        double expected;
    };
    // At 0.3 the ease-in curve gives 0.3² = 0.09 and the ease-out curve 1 - 0.7² = 0.51. With both
    // flags the result is their mean; with neither, the input passes through.
    for (auto c : { Case { true, true, (0.09 + 0.51) / 2.0 }, Case { true, false, 0.09 }, Case { false, true, 0.51 }, Case { false, false, 0.3 } })
    {
        shape->easeIn.setValue (c.in, true);
        shape->easeOut.setValue (c.out, true);
        EXPECT_DOUBLE_EQ (shape->evaluate (0.3), c.expected) << c.in << c.out;
    }

    Made<TestEaseShape> other ("TestEaseShape");
    // The loop ended with both flags off while a new shape starts with both on, so the false
    // values below come from the conversion.
    ASSERT_TRUE (other->canConvertFrom (*shape));
    other->convertFrom (*shape);
    EXPECT_FALSE (other->easeIn.getValue());
    EXPECT_FALSE (other->easeOut.getValue());
    Made<TestRampShape> ramp ("TestRampShape");
    EXPECT_FALSE (other->canConvertFrom (*ramp));
    EXPECT_FALSE (ramp->isIncreasingFunction());
    double min = -1.0, max = -1.0;
    ramp->getValueRange (min, max);
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);
}

TEST_F (FunctionShapes, ABufferShapeInterpolatesItsSamplesAndRecomputesThemOnlyWhenInvalidated)
{
    Made<TestRampShape> shape ("TestRampShape");
    ASSERT_NE (shape.object, nullptr);
    // A position is scaled by 1024 and held within the buffer: 0.5 lands on sample 512, 1.0 and
    // 2.0 on sample 1023, and 256.5 / 1024 halfway between samples 256 and 257.
    EXPECT_EQ (shape->evaluate (0.5), (double) (512.0f / 1023.0f)); // s[512] exactly
    EXPECT_EQ (shape->evaluate (1.0), 1.0);
    EXPECT_EQ (shape->evaluate (2.0), 1.0);
    EXPECT_EQ (shape->evaluate (-1.0), 0.0);
    EXPECT_NEAR (shape->evaluate (0.25 + 0.5 / 1024), 256.5 / 1023.0, 1e-7);
    EXPECT_EQ (shape->fills, 1);

    // A direct write to the field goes unnoticed: sample 100 keeps its ramp value until
    // invalidateSamples, and the next evaluation then refills the buffer.
    shape->spikeIndex = 100;
    EXPECT_EQ (shape->evaluate (100.0 / 1024), (double) (100.0f / 1023.0f)); // still the ramp
    EXPECT_EQ (shape->fills, 1);
    shape->invalidateSamples();
    EXPECT_EQ (shape->evaluate (100.0 / 1024), 1.0);
    EXPECT_EQ (shape->fills, 2);
    EXPECT_EQ (shape->shapeSampler.samplingParameters.getHorizontalWrapMode(), graphics::TextureWrapMode::repeat);
    EXPECT_EQ (shape->findVariable ("samplingParameters"), &shape->shapeSampler.samplingParameters);
}

TEST_F (FunctionShapes, AConvolutionSpreadsEachSampleOverTheWindow)
{
    Made<TestRampShape> shape ("TestRampShape");
    shape->spikeIndex = 100;
    shape->spikeValue = 3.0f;
    shape->convolution.windowWidth.setValue (0.01, true);
    ASSERT_TRUE (shape->convolution.shape.hasPointedObject()); // the quadratic window was installed
    EXPECT_EQ (shape->convolution.shape.get()->getClass()->getName(), "QuadFunctionShape");
    shape->invalidateSamples();
    shape->updateSamples();

    const auto samples = getFloats (shape->getSamples());
    // The reach is trunc(11.23) = 11 samples to either side. The weight (1 - k / h)² falls to 0 at
    // k = 11; k = 1 expects (10 / 11)² * 3 / 2, about 1.24.
    const int h = 11; // trunc(1023 * 0.01 + 1)
    const float q = 2.0f;
    EXPECT_FLOAT_EQ (samples[100], 3.0f / q);
    for (int k = 1; k <= h; ++k)
    {
        const double f = (1.0 - (double) k / h) * (1.0 - (double) k / h);
        EXPECT_FLOAT_EQ (samples[(size_t) (100 - k)], (float) (f * 3.0) / q) << k;
        EXPECT_FLOAT_EQ (samples[(size_t) (100 + k)], (float) (f * 3.0) / q) << k;
    }
    EXPECT_EQ (samples[100 - h - 1], 0.0f);
    EXPECT_EQ (samples[100 + h + 1], 0.0f);

    qel::IgnoreVariableDependenciesDeclarator ignore;
    EXPECT_TRUE (shape->convolution.isVariableEditable (&shape->convolution.divisionFactor, ignore));
    // A zero width switches the convolution off and locks these two settings, but the installed
    // window object stays.
    shape->convolution.windowWidth.setValue (0.0, true);
    EXPECT_TRUE (shape->convolution.shape.hasPointedObject());
    EXPECT_FALSE (shape->convolution.isVariableEditable (&shape->convolution.divisionFactor, ignore));
    EXPECT_FALSE (shape->convolution.isVariableEditable (&shape->convolution.shape, ignore));
    EXPECT_FALSE (shape->convolution.isActive());
}

TEST_F (FunctionShapes, SyncSpeedsKeepTheirIdentifiersAndLabels)
{
    Made<vimor::SyncSpeed> speed ("SyncSpeed");
    ASSERT_NE (speed.object, nullptr);
    EXPECT_EQ (speed->getValue(), 0);
    auto* cls = static_cast<qel::EnumerationClass*> (qel::findClassByName ("SyncSpeed"));
    ASSERT_EQ (cls->getNumElements(), 13);
    EXPECT_EQ (cls->getElementName (12), "infinite");
    EXPECT_EQ (cls->getElementValue (12), 12);
    EXPECT_EQ (cls->getElementLabel (12, "us-en"), "+oo");
    // Identifier and label are separate strings. The identifier is compared letter for letter, so
    // respelling it breaks this check.
    EXPECT_EQ (cls->getElementName (1), "oneOverThiryTwo");
    EXPECT_EQ (cls->getElementLabel (1, "us-en"), "1 / 32");
}

} // namespace functionShapeTest
