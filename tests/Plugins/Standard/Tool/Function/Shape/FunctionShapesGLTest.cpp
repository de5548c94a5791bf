// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every shape's shader twin against its processor evaluation at 256 inputs over [0, 1].
#include "../FunctionGPUTestSupport.h"
#include "ShapeTestSupport.h"

#include <functional>

namespace functionShapesGLTest
{
using namespace shapeTestSupport;
/** random (x) of the shader include against hashFloatToUnit on the processor. */
class RandomIncludeShape : public vimor::FunctionShape
{
    QEL_OBJECT (RandomIncludeShape, vimor::FunctionShape)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        functionGPUTestSupport::declareGPUProbeText (c, "shaderSourceCode",
                                                     "#include \"FunctionShape.kglsl\"\n"
                                                     "#include \"Random.kglsl\"\n"
                                                     "struct RandomIncludeShape : FunctionShape\n"
                                                     "{\n"
                                                     "    float compute (float x) { return random (x); }\n"
                                                     "};\n");
    }
    double evaluate (double x) override { return vimor::hashFloatToUnit ((float) x); }
};

class RandomIncludeLibrary : public qel::Library
{
public:
    RandomIncludeLibrary() { qel::declareClass<RandomIncludeShape> (*this, "RandomIncludeShape", "FunctionShape"); }
    ~RandomIncludeLibrary() override { removeClass (qel::classOf<RandomIncludeShape>()); }
    juce::String getName() const override { return "RandomIncludeTests"; }
};

/** The GPU suite with the random probe shape, loaded before the shader registry reads its classes. */
class FunctionShapesGLTest : public functionGPUTestSupport::FunctionGPUTest
{
protected:
    static void SetUpTestSuite()
    {
        FunctionGPUTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("RandomIncludeTests") == nullptr)
            top.addChildLibrary (new RandomIncludeLibrary());
    }
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("RandomIncludeTests");
        FunctionGPUTest::TearDownTestSuite();
    }
};

TEST_F (FunctionShapesGLTest, BasicShapesMatchTheProcessor)
{
    struct Case
    {
        const char* cls;
        double tolerance;
    };
    for (auto c : { Case { "LinearRampFunctionShape", 1e-5 }, Case { "SinusFunctionShape", 1e-5 }, Case { "SquareFunctionShape", 1e-5 },
                    Case { "TriangleFunctionShape", 1e-5 }, Case { "GaussFunctionShape", 1e-4 }, Case { "BoxFunctionShape", 1e-5 } })
    {
        Made<vimor::FunctionShape> shape (c.cls);
        ASSERT_NE (shape.object, nullptr) << c.cls;
        expectShapeMatches (*shape, 0.0f, 1.0f, c.tolerance, c.cls);
        expectShapeMatches (*shape, -0.5f, 2.5f, c.tolerance, juce::String (c.cls) + " beyond [0, 1]");
    }
    Made<vimor::SigmoidFunctionShape> sigmoid ("SigmoidFunctionShape");
    for (double smoothing : { 0.0, 0.5, 0.8 })
    {
        sigmoid->smoothing.setValue (smoothing, true);
        expectShapeMatches (*sigmoid, 0.0f, 1.0f, 1e-4, "sigmoid " + juce::String (smoothing));
    }
}

TEST_F (FunctionShapesGLTest, TheToneCurveAndTheSuperformulaMatchTheProcessor)
{
    Made<vimor::BrightnessContrastGammaFunctionShape> tone ("BrightnessContrastGammaFunctionShape");
    struct Tone
    {
        double brightness, contrast, gamma;
    };
    for (auto t : { Tone { 0.0, 0.0, 0.0 }, Tone { 0.2, 0.3, -0.4 }, Tone { -0.1, -0.5, 0.6 } })
    {
        tone->brightness.setValue (t.brightness, true);
        tone->contrast.setValue (t.contrast, true);
        tone->gamma.setValue (t.gamma, true);
        expectShapeMatches (*tone, 0.0f, 1.0f, 1e-4, "tone " + juce::String (t.brightness) + " " + juce::String (t.contrast) + " " + juce::String (t.gamma));
    }
    Made<vimor::SuperFormulaFunctionShape> formula ("SuperFormulaFunctionShape");
    expectShapeMatches (*formula, 0.0f, 1.0f, 1e-4, "superformula");
    formula->a.setValue (1.5, true);
    formula->n1.setValue (2.0, true);
    formula->n2.setValue (3.0, true);
    formula->n3.setValue (0.5, true);
    expectShapeMatches (*formula, 0.0f, 1.0f, 1e-4, "superformula 1.5, 1, 2, 3, 0.5");
}

TEST_F (FunctionShapesGLTest, TheDerivativesFollowTheirFormulas)
{
    const double pi = 3.14159265358979323846;
    auto expectDerivative = [this] (vimor::FunctionShape& shape, const char* what, const std::function<double (double x, double y)>& formula) {
        const auto pixels = drawShape (shape, 0.0f, 1.0f);
        for (int i = 0; i < functionGPUTestSupport::numInputs; ++i)
        {
            const double x = inputAt (i, 0.0f, 1.0f);
            const double expected = formula (x, shape.evaluate (x));
            ASSERT_NEAR (pixels[(size_t) i][1], expected, 1e-4 * (1.0 + std::abs (expected))) << what << " at x " << x;
        }
    };
    Made<vimor::FunctionShape> ramp ("LinearRampFunctionShape"), sinus ("SinusFunctionShape"), square ("SquareFunctionShape"),
        triangle ("TriangleFunctionShape"), gauss ("GaussFunctionShape"), box ("BoxFunctionShape");
    expectDerivative (*ramp, "ramp", [] (double, double) { return 1.0; });
    expectDerivative (*sinus, "sinus", [pi] (double x, double) { return pi * std::sin (2.0 * pi * x); });
    expectDerivative (*square, "square", [] (double, double) { return 0.0; });
    expectDerivative (*triangle, "triangle", [] (double x, double) { return x < 0.5 ? 2.0 : -2.0; });
    expectDerivative (*gauss, "gauss", [] (double x, double y) { return 4.0 * 4.0 * (1.0 - x) * y; });
    expectDerivative (*box, "box", [] (double, double) { return 0.0; });

    // The sigmoid's slope is written with the normalised value.
    Made<vimor::SigmoidFunctionShape> sigmoid ("SigmoidFunctionShape");
    expectDerivative (*sigmoid, "sigmoid", [&] (double, double y) { return sigmoid->scaledSmoothing.getValue() * y * (1.0 - y) / sigmoid->valueRange.getValue(); });

    Made<vimor::BrightnessContrastGammaFunctionShape> tone ("BrightnessContrastGammaFunctionShape");
    tone->contrast.setValue (0.2, true);
    tone->gamma.setValue (-0.1, true);
    expectDerivative (*tone, "tone", [&] (double x, double) {
        const double g = tone->scaledGamma.getValue();
        return tone->scaledContrast.getValue() * g * std::pow (x, g - 1.0);
    });

    Made<vimor::SuperFormulaFunctionShape> formula ("SuperFormulaFunctionShape");
    formula->n1.setValue (2.0, true);
    formula->n2.setValue (3.0, true);
    formula->n3.setValue (2.5, true);
    expectDerivative (*formula, "superformula", [pi] (double x, double) {
        // The radius r = S^(−1/2) with S = |cos πx|³ + |sin πx|^2.5, so r' = −S^(−3/2) · S' / 2.
        const double c = std::cos (pi * x), s = std::sin (pi * x);
        const double S = std::pow (std::abs (c), 3.0) + std::pow (std::abs (s), 2.5);
        const double dS = 3.0 * std::pow (std::abs (c), 2.0) * (-s * pi) + 2.5 * std::pow (std::abs (s), 1.5) * (c * pi);
        return -std::pow (S, -1.5) * dS / 2.0;
    });
}

TEST_F (FunctionShapesGLTest, EasingShapesMatchTheProcessorForEachChoiceOfFlags)
{
    struct Case
    {
        const char* cls;
        double tolerance;
    };
    for (auto c : { Case { "SineFunctionShape", 1e-5 }, Case { "QuadFunctionShape", 1e-5 }, Case { "CubicFunctionShape", 1e-5 },
                    Case { "QuartFunctionShape", 1e-5 }, Case { "QuintFunctionShape", 1e-5 }, Case { "ExpoFunctionShape", 1e-4 },
                    Case { "CircFunctionShape", 1e-5 }, Case { "BackFunctionShape", 1e-5 }, Case { "ElasticFunctionShape", 1e-4 },
                    Case { "BounceFunctionShape", 1e-5 } })
    {
        Made<vimor::EasingFunctionShape> shape (c.cls);
        ASSERT_NE (shape.object, nullptr) << c.cls;
        for (int flags = 0; flags < 4; ++flags)
        {
            shape->easeIn.setValue ((flags & 1) != 0, true);
            shape->easeOut.setValue ((flags & 2) != 0, true);
            expectShapeMatches (*shape, 0.0f, 1.0f, c.tolerance, juce::String (c.cls) + " flags " + juce::String (flags));
        }
    }
}

TEST_F (FunctionShapesGLTest, TheUnitHashEqualsTheShaderIncludesRandom)
{
    Made<RandomIncludeShape> shape ("RandomIncludeShape");
    for (float from : { 0.0f, 1000.0f, -3.5f })
        expectShapeMatches (*shape, from, from + 256.0f, 1e-7, "random from " + juce::String (from)); // bit for bit
}

TEST_F (FunctionShapesGLTest, NoiseShapesMatchTheProcessorThroughTheirSamples)
{
    Made<vimor::WhiteNoiseFunctionShape> white ("WhiteNoiseFunctionShape");
    white->seed.setValue (3);
    expectShapeMatches (*white, 0.0f, 1.0f, 1e-4, "white noise");
    Made<vimor::NoiseFunctionShape> noise ("NoiseFunctionShape");
    expectShapeMatches (*noise, 0.0f, 1.0f, 1e-4, "simplex noise");
    noise->type.setValue (vimor::NoiseFunctionShapeType::perlinNoise);
    noise->contrast.setValue (0.2, true);
    expectShapeMatches (*noise, 0.0f, 1.0f, 1e-4, "perlin noise");
}

} // namespace functionShapesGLTest
