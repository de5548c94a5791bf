// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ShapeTestSupport.h"

#include "Libraries/Framework/Object/View.h"

#include <glm/gtc/noise.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace parametricFunctionShapesTest
{
using namespace shapeTestSupport;
using ParametricFunctionShapes = ShapeSuite;

TEST_F (ParametricFunctionShapes, TheToneCurveAppliesGammaThenBrightnessAndContrastAroundTheMiddle)
{
    Made<vimor::BrightnessContrastGammaFunctionShape> tone ("BrightnessContrastGammaFunctionShape");
    for (double x : { 0.0, 0.2, 0.5, 1.0 })
        EXPECT_NEAR (tone->evaluate (x), x, 1e-15);
    tone->contrast.setValue (1.0, true);
    EXPECT_NEAR (tone->scaledContrast.getValue(), std::exp (5.0), 1e-12);
    EXPECT_NEAR (tone->evaluate (0.5), 0.5, 1e-12);
    EXPECT_NEAR (tone->evaluate (0.51), 0.5 + 0.01 * std::exp (5.0), 1e-12);
    tone->contrast.setValue (0.0, true);
    tone->brightness.setValue (1.0, true);
    EXPECT_NEAR (tone->evaluate (0.3), 1.3, 1e-12);
    double min = -1.0, max = -1.0;
    tone->getValueRange (min, max);
    EXPECT_EQ (min, 0.0);
    EXPECT_EQ (max, 1.0);
    tone->brightness.setValue (0.0, true);
    tone->gamma.setValue (-0.2, true);
    EXPECT_NEAR (tone->scaledGamma.getValue(), std::exp (-1.0), 1e-12);
    EXPECT_NEAR (tone->evaluate (0.25), std::pow (0.25, std::exp (-1.0)), 1e-12);
}

TEST_F (ParametricFunctionShapes, TheSuperformulaSweepsHalfATurn)
{
    Made<vimor::SuperFormulaFunctionShape> formula ("SuperFormulaFunctionShape");
    for (auto* value : { &formula->a, &formula->b, &formula->n1, &formula->n2, &formula->n3 })
        EXPECT_EQ (value->getValue(), 1.0);
    for (double x : { 0.0, 0.5, 1.0 })
        EXPECT_NEAR (formula->evaluate (x), 1.0, 1e-12) << x;
    for (double x : { 0.25, 0.75 })
        EXPECT_NEAR (formula->evaluate (x), 1.0 / std::sqrt (2.0), 1e-12) << x;
    formula->a.setValue (2.0, true);
    formula->n1.setValue (3.0, true);
    formula->n2.setValue (0.5, true);
    formula->n3.setValue (4.0, true);
    const double theta = 0.3 * 3.14159265358979323846;
    EXPECT_NEAR (formula->evaluate (0.3), std::pow (std::pow (std::abs (std::cos (theta) / 2.0), 0.5) + std::pow (std::abs (std::sin (theta)), 4.0), -1.0 / 3.0),
                 1e-12);
}

/** The one-at-a-time step written as multiplications, for comparison with hashFloatToUnit. */
float referenceHash (float v)
{
    std::uint32_t u;
    std::memcpy (&u, &v, 4);
    u *= 1025u;
    u ^= u >> 6;
    u *= 9u;
    u ^= u >> 11;
    u *= 32769u;
    return (float) (u & 0x7FFFFFu) / 8388608.0f;
}

TEST_F (ParametricFunctionShapes, WhiteNoiseHashesTheSeedPlusTheSampleIndex)
{
    Made<vimor::WhiteNoiseFunctionShape> noise ("WhiteNoiseFunctionShape");
    auto samples = samplesOf (*noise);
    ASSERT_EQ (samples.size(), (size_t) 1024);
    EXPECT_EQ (samples[0], 0.0f);
    for (int i = 0; i < 1024; ++i)
    {
        ASSERT_EQ (samples[(size_t) i], referenceHash ((float) i)) << i;
        ASSERT_EQ (samples[(size_t) i], vimor::hashFloatToUnit ((float) i));
    }
    Made<vimor::WhiteNoiseFunctionShape> twin ("WhiteNoiseFunctionShape");
    twin->seed.setValue (7);
    noise->seed.setValue (7);
    samples = samplesOf (*noise);
    EXPECT_EQ (samplesOf (*twin), samples);
    EXPECT_EQ (samples[3], referenceHash (10.0f));
    EXPECT_EQ (noise->evaluate (3.0 / 1024.0), samples[3]);

    noise->seed.setValue (1 << 24); // float (seed) + float (i) loses the low bits
    samples = samplesOf (*noise);
    EXPECT_EQ (samples[0], samples[1]);
}

TEST_F (ParametricFunctionShapes, NoiseSamplesARowOfGlmNoiseThatTheSeedTheTransportAndTheSettingsMove)
{
    Made<vimor::NoiseFunctionShape> noise ("NoiseFunctionShape");
    EXPECT_EQ (noise->frequency.getValue(), 10.0);
    EXPECT_EQ (noise->type.get(), vimor::NoiseFunctionShapeType::simplexNoise);
    auto expectRow = [&] (bool perlin, float row, float contrast, const char* what) {
        const auto samples = samplesOf (*noise);
        ASSERT_EQ (samples.size(), (size_t) 1024);
        const auto cells = (float) noise->frequency.getValue();
        for (int i = 0; i < 1024; ++i)
        {
            const glm::vec2 p (cells * ((float) i / 1024.0f), row);
            const float n = perlin ? glm::perlin (p) : glm::simplex (p);
            const float expected = std::clamp ((std::exp (5.0f * contrast) * n + 1.0f) * 0.5f, 0.0f, 1.0f);
            ASSERT_NEAR (samples[(size_t) i], expected, 1e-6f) << what << " sample " << i;
        }
    };
    expectRow (false, 0.0f, 0.0f, "simplex");
    noise->seed.setValue (1);
    expectRow (false, 1664.51f, 0.0f, "seed 1");
    noise->transport.position.setValue (0.25, true);
    expectRow (false, 1664.51f + 0.25f, 0.0f, "scrolled");
    noise->type.setValue (vimor::NoiseFunctionShapeType::perlinNoise);
    expectRow (true, 1664.51f + 0.25f, 0.0f, "perlin");
    noise->contrast.setValue (0.3, true);
    expectRow (true, 1664.51f + 0.25f, 0.3f, "contrast");
    noise->frequency.setValue (3.0, true);
    expectRow (true, 1664.51f + 0.25f, 0.3f, "frequency");
}

TEST_F (ParametricFunctionShapes, PerlinNoiseIsZeroAtLatticePoints)
{
    Made<vimor::NoiseFunctionShape> noise ("NoiseFunctionShape");
    noise->type.setValue (vimor::NoiseFunctionShapeType::perlinNoise);
    noise->frequency.setValue (1024.0, true); // every sample on an integer x, row 0
    for (float sample : samplesOf (*noise))
        ASSERT_EQ (sample, 0.5f);
}

TEST_F (ParametricFunctionShapes, NoiseShapesHideTheirConvolution)
{
    Made<vimor::NoiseFunctionShape> noise ("NoiseFunctionShape");
    Made<vimor::WhiteNoiseFunctionShape> white ("WhiteNoiseFunctionShape");
    qel::IgnoreVariableDependenciesDeclarator declarator;
    EXPECT_FALSE (noise->isVariableVisible (&noise->convolution, declarator));
    EXPECT_TRUE (noise->isVariableVisible (&noise->frequency, declarator));
    EXPECT_FALSE (white->isVariableVisible (&white->convolution, declarator));
    EXPECT_TRUE (white->isVariableVisible (&white->seed, declarator));
}

} // namespace parametricFunctionShapesTest
