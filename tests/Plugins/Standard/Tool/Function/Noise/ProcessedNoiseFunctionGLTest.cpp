// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The noise interface's fractal operations and the processed noise on Mesa, over a test noise
// whose value is its x coordinate, against references computed here from the formulas.
#include "../FunctionGPUTestSupport.h"

#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/VimorSDK/Function/NoiseFunction.h"
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"

#include <cmath>

namespace processedNoiseFunctionGLTest
{
using functionGPUTestSupport::declareGPUProbeText;
using functionGPUTestSupport::numInputs;

/** A noise whose value is the x coordinate of its point; compute4D is the interface's. */
class TestXNoiseFunction : public vimor::NoiseFunction
{
    QEL_OBJECT (TestXNoiseFunction, vimor::NoiseFunction)

public:
    // Returning x makes each octave a linear function of the input, so the references below can
    // state the expected sum exactly. y and z are ignored, and whatever the operations do to those
    // coordinates cannot show in the result.
    static void declareAttributes (qel::DeclarationContext& c)
    {
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"NoiseFunction.kglsl\"\n"
                             "struct TestXNoiseFunction : NoiseFunction\n"
                             "{\n"
                             "    float compute3D (vec3 position)\n"
                             "    {\n"
                             "        return position.x;\n"
                             "    }\n"
                             "};\n");
    }
    TestXNoiseFunction() = default;
};

/** Per pixel: (processed.compute3D (x, 0.3, 0.7), plain.computeNormalized2dValue ((x, 0.25), the
    parameters below), plain.compute2D ((x, 0.25), 1, 2, 0.5), plain.compute4DWithOffset ((x, 0.3, 0.7, 2), 3)). */
class GPUProcessedNoiseProbe : public qel::Object
{
    QEL_OBJECT (GPUProcessedNoiseProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader rebuilds x from the pixel centre: with from 0.1 and to 0.9, the first of the
        // 256 pixels gets 0.1 + 0.8 * 0.5 / 256 = 0.1015625. This must stay the same mapping as
        // inputAt, which gives the test its x for the same pixel. The four results share one draw,
        // one per colour channel, and the test reads them back in this order.
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"GPUProbeRecords.kglsl\"\n"
                             "#include \"NoiseFunction.kglsl\"\n"
                             "struct GPUProcessedNoiseProbe\n"
                             "{\n"
                             "    NoiseFunction processed;\n"
                             "    NoiseFunction plain;\n"
                             "    float from;\n"
                             "    float to;\n"
                             "    int octaves;\n"
                             "    float fractalize;\n"
                             "    float scaleX;\n"
                             "    float offsetX;\n"
                             "    float frequencyMultiplier;\n"
                             "    float transport;\n"
                             "    bool absolute;\n"
                             "    int seed;\n"
                             "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                             "    {\n"
                             "        GPUProbeOutput o;\n"
                             "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                             "        NoiseFunctionParameters p;\n"
                             "        p.octaves = octaves;\n"
                             "        p.fractalize = fractalize;\n"
                             "        p.scale = vec2 (scaleX, 1.0);\n"
                             "        p.offset = vec2 (offsetX, 0.0);\n"
                             "        p.frequencyMultiplier = frequencyMultiplier;\n"
                             "        p.transport = transport;\n"
                             "        p.absolute = absolute;\n"
                             "        p.seed = seed;\n"
                             "        o.color0 = vec4 (processed.compute3D (vec3 (x, 0.3, 0.7)), plain.computeNormalized2dValue (vec2 (x, 0.25), p),\n"
                             "                         plain.compute2D (vec2 (x, 0.25), 1, 2, 0.5), plain.compute4DWithOffset (vec4 (x, 0.3, 0.7, 2.0), 3.0));\n"
                             "        return o;\n"
                             "    }\n"
                             "};\n");
    }
    // Each name repeats a member of the shader struct above, and the types correspond: Real to
    // float, Integer to int, Boolean to bool. A new setting needs a member there, a declaration
    // here and an entry in the constructor's list.
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&GPUProcessedNoiseProbe::processed, "WeakPointer(NoiseFunction)", "processed");
        c.variable (&GPUProcessedNoiseProbe::plain, "WeakPointer(NoiseFunction)", "plain");
        c.variable (&GPUProcessedNoiseProbe::from, "Real", "from");
        c.variable (&GPUProcessedNoiseProbe::to, "Real", "to");
        c.variable (&GPUProcessedNoiseProbe::octaves, "Integer", "octaves");
        c.variable (&GPUProcessedNoiseProbe::fractalize, "Real", "fractalize");
        c.variable (&GPUProcessedNoiseProbe::scaleX, "Real", "scaleX");
        c.variable (&GPUProcessedNoiseProbe::offsetX, "Real", "offsetX");
        c.variable (&GPUProcessedNoiseProbe::frequencyMultiplier, "Real", "frequencyMultiplier");
        c.variable (&GPUProcessedNoiseProbe::transport, "Real", "transport");
        c.variable (&GPUProcessedNoiseProbe::absolute, "Boolean", "absolute");
        c.variable (&GPUProcessedNoiseProbe::seed, "Integer", "seed");
    }
    // All twelve declared variables are parented to the probe here, in the order of their
    // declarations.
    GPUProcessedNoiseProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &processed, &plain, &from, &to, &octaves, &fractalize, &scaleX, &offsetX, &frequencyMultiplier,
                                                                         &transport, &absolute, &seed })
            member->setParent (this);
    }
    // The probe points at the two noises without owning them; the test sets both before a draw and
    // clears them afterwards.
    qel::WeakPointer<vimor::NoiseFunction> processed, plain;
    qel::Real from, to, fractalize, scaleX, offsetX, frequencyMultiplier, transport;
    qel::Integer octaves, seed;
    qel::Boolean absolute;
};

// Holds the two test classes so that they can be found by name, as the test does for
// TestXNoiseFunction, while the suite runs.
class ProcessedNoiseProbeLibrary : public qel::Library
{
public:
    ProcessedNoiseProbeLibrary()
    {
        qel::declareClass<TestXNoiseFunction> (*this, "TestXNoiseFunction", "NoiseFunction");
        qel::declareClass<GPUProcessedNoiseProbe> (*this, "GPUProcessedNoiseProbe", "Object");
    }
    // The classes are taken out in the reverse of the order in which they were declared.
    ~ProcessedNoiseProbeLibrary() override
    {
        removeClass (qel::classOf<GPUProcessedNoiseProbe>());
        removeClass (qel::classOf<TestXNoiseFunction>());
    }
    // The suite's setup and teardown look the library up by this exact name, so the three strings
    // must change together.
    juce::String getName() const override { return "ProcessedNoiseProbeTests"; }
};

/** The settings of one case, shared by the processed noise and the parameters struct. */
struct Settings
{
    // The defaults describe a plain single octave, and each case overrides just the fields it is
    // about.
    int octaves = 1;
    double fractalize = 1.0;
    double frequencyMultiplier = 0.5;
    bool absolute = false;
    double scaleX = 1.0; // the processed noise's x scale and the parameters' x scale
    // Neither reference reads the seed, so a seeded case expects the same values as an unseeded
    // one.
    int seed = 0;
    // These three shape the processed noise alone. At 0 they change nothing: gamma and contrast
    // pass through exp, which gives 1, and brightness is added.
    double brightness = 0.0, contrast = 0.0, gamma = 0.0;
};

/** The fractal sum over octaves of base (i, frequency), as both shader operations compute it. */
template <class Base>
double fractalSum (const Settings& s, Base base)
{
    // Maps fractalize to an exponent on a logarithmic scale: 1 gives 10^2 = 100, which keeps all
    // octaves near full weight, while 0.4 gives 10^-1.6, about 0.025, which leaves the later
    // octaves almost nothing.
    const double power = std::pow (10.0, s.fractalize * 6.0 - 4.0);
    // The frequency ratio between octaves: 0.5 doubles it each time, 0.3 multiplies it by 2^0.6,
    // about 1.52.
    const double factor = std::pow (2.0, 2.0 * s.frequencyMultiplier);
    double frequency = 1.0, sum = 0.0, weights = 0.0;
    for (int i = 0; i < s.octaves; ++i)
    {
        // Octave 0 weighs 1 and later ones less, but never 0 because i / octaves stays below 1.
        // With four octaves and fractalize 0.6, octave 1 weighs 1 - 0.25^0.398, about 0.42.
        const double weight = s.octaves == 1 ? 1.0 : 1.0 - std::pow ((double) i / s.octaves, power);
        // The weight enters twice, here and in the sum, while the final division uses the plain
        // weights. Weights 1 and 0.5 over a base of 1 therefore give (1 + 0.25) / 1.5, about 0.83,
        // and not 1.
        const double c = base (i, frequency) * weight;
        sum += (s.absolute ? std::abs (c) : c) * weight;
        weights += weight;
        frequency *= factor;
    }
    // Needs at least one octave; with none, both sums would be 0 and the quotient undefined.
    return sum / weights;
}

/** ProcessedNoiseFunction::compute3D at (x, …) over the x noise, anchor 0.5. */
double processedReference (const Settings& s, double x)
{
    // A scale of 0 becomes 0.001, which avoids the division by zero and magnifies the distance
    // from the anchor a thousand times.
    const double scale = s.scaleX <= 0.0 ? s.scaleX + 0.001 : s.scaleX;
    // Scaling and octave frequencies work around the anchor, so x = 0.5 gives 0 in each octave,
    // whatever the settings.
    const double n = fractalSum (s, [&] (int, double frequency) { return (x - 0.5) * frequency / scale; });
    // Moves the sum from -1..1 to 0..1 for the shaping. The sum must not fall below -1, since pow
    // of a negative base with a fractional exponent is NaN; the input ranges of the cases respect
    // that.
    double v = (n + 1.0) * 0.5;
    // Gamma, brightness and contrast must come in this order, as they do not commute. Gamma -0.4
    // raises v to e^-0.4, about 0.67, and contrast 0.15 then stretches the distance from 0.5 by
    // e^0.75, about 2.12. Nothing is clamped on the way.
    v = std::pow (v, std::exp (s.gamma));
    v += s.brightness;
    v = (v - 0.5) * std::exp (s.contrast * 5.0) + 0.5;
    // Back to the signed range. Without shaping this undoes the first mapping: one octave at x =
    // 0.1 gives n = -0.4, v = 0.3 and again -0.4.
    return v * 2.0 - 1.0;
}

/** computeNormalized2dValue at (x, …) over the x noise, offset 0.4 in x. */
double normalizedReference (const Settings& s, double x)
{
    const double offset = 0.4;
    // The offset is added back within each octave, before fractalSum takes the absolute value, so
    // the sign that counts is that of the shifted value.
    const double result = fractalSum (s, [&] (int, double frequency) { return (x - offset) * frequency / s.scaleX + offset; });
    // An absolute sum is returned as it is; a signed one is mapped from -1..1 to 0..1. One octave
    // at x = 0.1 sums to 0.1, which gives 0.1 when absolute and 0.55 otherwise.
    return s.absolute ? result : (result + 1.0) / 2.0;
}

class ProcessedNoiseFunctionGLTest : public functionGPUTestSupport::FunctionGPUTest
{
protected:
    // This hides the base's static function, so the base setup has to be called explicitly. The
    // probe library is added afterwards, unless one of that name is already there.
    static void SetUpTestSuite()
    {
        FunctionGPUTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("ProcessedNoiseProbeTests") == nullptr)
            top.addChildLibrary (new ProcessedNoiseProbeLibrary());
    }
    // Undoes the setup in reverse: the probe classes go before the base tears down what it set up.
    static void TearDownTestSuite()
    {
        qel::getTopLevelLibrary().removeChildLibrary ("ProcessedNoiseProbeTests");
        FunctionGPUTest::TearDownTestSuite();
    }
};

TEST_F (ProcessedNoiseFunctionGLTest, FractalSumsAndShapingMatchTheFormulas)
{
    struct Case
    {
        const char* name;
        Settings settings;
        float from, to;
    };
    // The ranges are chosen with the settings. At x scale 0 the divisor is 0.001, so the narrow
    // range 0.4996 to 0.5004 already spans sums from about -0.4 to 0.4.
    const Case cases[] = {
        { "one octave", { .octaves = 1 }, 0.1f, 0.9f },
        { "four octaves", { .octaves = 4, .fractalize = 0.6, .frequencyMultiplier = 0.3 }, 0.35f, 0.65f },
        { "four octaves, absolute", { .octaves = 4, .fractalize = 0.4, .absolute = true }, 0.3f, 0.7f },
        { "one octave, absolute", { .octaves = 1, .absolute = true }, 0.1f, 0.9f },
        { "x scale 0", { .octaves = 1, .scaleX = 0.0 }, 0.4996f, 0.5004f },
        { "brightness, contrast and gamma", { .octaves = 2, .brightness = 0.1, .contrast = 0.15, .gamma = -0.4 }, 0.2f, 0.8f },
        { "seeded", { .octaves = 3, .seed = 5, .gamma = 0.3 }, 0.3f, 0.7f },
    };

    vimortest::Made<vimor::ProcessedNoiseFunction> processed ("ProcessedNoiseFunction");
    vimortest::Made<vimor::NoiseFunction> plain ("TestXNoiseFunction");
    ASSERT_NE (processed.object, nullptr);
    ASSERT_NE (plain.object, nullptr);
    // The processed noise wraps an x noise of its own, separate from the plain one that the probe
    // calls directly.
    processed->function.set (qel::findClassByName ("TestXNoiseFunction")->createObject (nullptr), false);

    for (const auto& c : cases)
    {
        const auto& s = c.settings;
        processed->scale.setSize (s.scaleX, 1.0, 1.0);
        processed->octaves.setValue (s.octaves, false);
        processed->fractalize.setValue (s.fractalize, false);
        processed->frequencyMultiplier.setValue (s.frequencyMultiplier, false);
        processed->absolute.setValue (s.absolute, false);
        processed->seed.setValue (s.seed);
        processed->brightness.setValue (s.brightness, false);
        processed->contrast.setValue (s.contrast, false);
        processed->gamma.setValue (s.gamma, false);

        GPUProcessedNoiseProbe probe;
        probe.processed.set (processed.object, false);
        probe.plain.set (plain.object, false);
        probe.from.setValue (c.from, false);
        probe.to.setValue (c.to, false);
        probe.octaves.setValue (s.octaves, false);
        probe.fractalize.setValue (s.fractalize, false);
        // normalizedReference divides by the scale with no replacement for 0, so the x scale 0
        // case uses 1 for the parameters and tests 0 on the processed noise alone.
        probe.scaleX.setValue (s.scaleX == 0.0 ? 1.0 : s.scaleX, false);
        // Must equal the offset written into normalizedReference.
        probe.offsetX.setValue (0.4, false);
        probe.frequencyMultiplier.setValue (s.frequencyMultiplier, false);
        // The reference has no term for transport, as the x noise ignores the other coordinates.
        probe.transport.setValue (0.5, false);
        probe.absolute.setValue (s.absolute, false);
        probe.seed.setValue (s.seed, false);
        const auto pixels = draw (probe);
        // The noises live on through all cases while the probe ends with this one, so its pointers
        // are cleared once the pixels are read.
        probe.processed.set (nullptr, false);
        probe.plain.set (nullptr, false);

        // Makes the same replacement of scale 0 as the probe's parameters, so shader and reference
        // divide by the same number.
        Settings normalized = s;
        normalized.scaleX = s.scaleX == 0.0 ? 1.0 : s.scaleX;
        for (int i = 0; i < numInputs; ++i)
        {
            const float x = inputAt (i, c.from, c.to);
            const auto& pixel = pixels[(size_t) i];
            EXPECT_NEAR (pixel[0], processedReference (s, x), 1e-4) << c.name << ", processed at " << x;
            EXPECT_NEAR (pixel[1], normalizedReference (normalized, x), 1e-4) << c.name << ", normalized 2D at " << x;
            // The plain noise returns x untouched here, so the tolerance can be a hundred times
            // tighter than for the results that go through pow and exp.
            EXPECT_NEAR (pixel[2], x, 1e-6) << c.name << ", compute2D at " << x;
            EXPECT_NEAR (pixel[3], x, 1e-6) << c.name << ", compute4DWithOffset at " << x;
            // Stops the whole test at the first bad pixel, as a wrong formula would otherwise
            // report nearly every pixel of every case.
            if (HasFailure())
                return;
        }
    }
}

} // namespace processedNoiseFunctionGLTest
