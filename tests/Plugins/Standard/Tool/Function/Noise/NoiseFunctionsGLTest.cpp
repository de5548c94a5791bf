// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The noise functions' shader twins against glm's noise (the same formulas) on the processor.
#include "../FunctionGPUTestSupport.h"

#include "Plugins/Standard/Tool/Function/Noise/NoiseFunctions.h"

#include <glm/gtc/noise.hpp>

namespace noiseFunctionsGLTest
{
using vimortest::Made;

/** The 3D point and 4D point of pixel x, as the probe computes them. */
glm::vec3 point3 (float x)
{
    // The constants are repeated in both probe shaders and must change together with them. For x =
    // 0.5 the point is (0.55, 2.7, -1.95). As x runs from 0 to 1, the first coordinate goes from
    // -4.1 to 5.2 and so crosses several lattice cells, on both sides of zero.
    return { x * 9.3f - 4.1f, 1.7f + x * 2.0f, -2.2f + x * 0.5f };
}

glm::vec4 point4 (float x)
{
    // The first three coordinates equal those of point3. The fourth falls from 0.8 to -2.2 and is
    // -0.7 at x = 0.5.
    return { x * 9.3f - 4.1f, 1.7f + x * 2.0f, -2.2f + x * 0.5f, 0.8f - x * 3.0f };
}

/** (compute3D, compute4D, compute3D at the lattice point nearest to the 3D point, compute3D at the centre of the point's cell). */
class GPUNoiseProbe : public qel::Object
{
    QEL_OBJECT (GPUNoiseProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The shader snaps v.u to the middle of one of 256 steps, so u = 0.3 gives x = 76.5 / 256;
        // this x has to agree with inputAt, which the reference values use. For p = (0.55, 2.7,
        // -1.95) the third channel samples the lattice point (1, 3, -2) and the fourth the cell
        // centre (0.5, 2.5, -1.5).
        functionGPUTestSupport::declareGPUProbeText (c, "shaderSourceCode",
                                                     "#include \"GPUProbeRecords.kglsl\"\n"
                                                     "#include \"NoiseFunction.kglsl\"\n"
                                                     "struct GPUNoiseProbe\n"
                                                     "{\n"
                                                     "    NoiseFunction noise;\n"
                                                     "    float from;\n"
                                                     "    float to;\n"
                                                     "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                                                     "    {\n"
                                                     "        GPUProbeOutput o;\n"
                                                     "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                                                     "        vec3 p = vec3 (x * 9.3 - 4.1, 1.7 + x * 2.0, -2.2 + x * 0.5);\n"
                                                     "        vec4 q = vec4 (p, 0.8 - x * 3.0);\n"
                                                     "        o.color0 = vec4 (noise.compute3D (p), noise.compute4D (q), noise.compute3D (floor (p + 0.5)), noise.compute3D (floor (p) + 0.5));\n"
                                                     "        return o;\n"
                                                     "    }\n"
                                                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names match the members of the shader's struct. The noise is only referred to
        // weakly: it belongs to the test, which must keep it alive while the probe draws.
        c.variable (&GPUNoiseProbe::noise, "WeakPointer(NoiseFunction)", "noise");
        c.variable (&GPUNoiseProbe::from, "Real", "from");
        c.variable (&GPUNoiseProbe::to, "Real", "to");
    }
    GPUNoiseProbe() : Object (staticMetaClass)
    {
        // The list needs its explicit type because the members have different classes and are
        // reached through their common base. A further member has to be added here to get its
        // parent.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &noise, &from, &to })
            member->setParent (this);
    }
    qel::WeakPointer<vimor::NoiseFunction> noise;
    qel::Real from, to;
};

/** (compute4D (q), compute3D (q.xyz + q.w · (0, 1, 0)), 0, 1): a 3D pattern moved along +Y. */
class GPUNoiseMotionProbe : public GPUNoiseProbe
{
    QEL_OBJECT (GPUNoiseMotionProbe, GPUNoiseProbe)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // At x = 0.5, q is (0.55, 2.7, -1.95, -0.7), so the second channel samples the 3D noise at
        // (0.55, 2.0, -1.95). Both channels are equal when the fourth coordinate does nothing but
        // shift the pattern along Y.
        functionGPUTestSupport::declareGPUProbeText (c, "shaderSourceCode",
                                                     "#include \"GPUProbeRecords.kglsl\"\n"
                                                     "#include \"NoiseFunction.kglsl\"\n"
                                                     "struct GPUNoiseMotionProbe\n"
                                                     "{\n"
                                                     "    NoiseFunction noise;\n"
                                                     "    float from;\n"
                                                     "    float to;\n"
                                                     "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                                                     "    {\n"
                                                     "        GPUProbeOutput o;\n"
                                                     "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                                                     "        vec4 q = vec4 (x * 9.3 - 4.1, 1.7 + x * 2.0, -2.2 + x * 0.5, 0.8 - x * 3.0);\n"
                                                     "        o.color0 = vec4 (noise.compute4D (q), noise.compute3D (q.xyz + q.w * vec3 (0.0, 1.0, 0.0)), 0.0, 1.0);\n"
                                                     "        return o;\n"
                                                     "    }\n"
                                                     "};\n");
    }
    // The base constructor has already set the class of GPUNoiseProbe. Without this call the
    // object would keep that class, whose attribute holds the other shader.
    GPUNoiseMotionProbe() { setClass (staticMetaClass); }
};

class NoiseProbeLibrary : public qel::Library
{
public:
    NoiseProbeLibrary()
    {
        // The base class comes first because the second declaration refers to it by name. The
        // destructor removes them in the reverse order, so the derived class does not outlive its
        // base.
        qel::declareClass<GPUNoiseProbe> (*this, "GPUNoiseProbe", "Object");
        qel::declareClass<GPUNoiseMotionProbe> (*this, "GPUNoiseMotionProbe", "GPUNoiseProbe");
    }
    ~NoiseProbeLibrary() override
    {
        removeClass (qel::classOf<GPUNoiseMotionProbe>());
        removeClass (qel::classOf<GPUNoiseProbe>());
    }
    // The fixture finds and removes the library by this string, so the three places must agree.
    juce::String getName() const override { return "NoiseProbeTests"; }
};

class NoiseFunctionsGLTest : public functionGPUTestSupport::FunctionGPUTest
{
protected:
    static void SetUpTestSuite()
    {
        FunctionGPUTest::SetUpTestSuite();
        auto& top = qel::getTopLevelLibrary();
        // Added only when absent, so that setting up the suite again does not register the probe
        // classes twice.
        if (top.findChildLibrary ("NoiseProbeTests") == nullptr)
            top.addChildLibrary (new NoiseProbeLibrary());
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse: the probe library goes before the base fixture is torn
        // down.
        qel::getTopLevelLibrary().removeChildLibrary ("NoiseProbeTests");
        FunctionGPUTest::TearDownTestSuite();
    }

    // Draws the noise through a temporary probe and returns four floats per pixel, whose meaning
    // depends on the probe's shader. Probe must have the members noise, from and to.
    template <class Probe = GPUNoiseProbe>
    std::vector<std::array<float, 4>> drawNoise (vimor::NoiseFunction& noise)
    {
        Probe probe;
        probe.noise.set (&noise, false);
        // The range from 0 to 1 is also what expectNoiseMatches passes to inputAt; changing one
        // without the other compares different points.
        probe.from.setValue (0.0, false);
        probe.to.setValue (1.0, false);
        auto pixels = draw (probe);
        // Detaches the caller's noise before the probe is destroyed, since the noise lives on and
        // may be drawn again.
        probe.noise.set (nullptr, false);
        return pixels;
    }

    // Draws once and compares each pixel with the two reference callables, which take a vec3 and a
    // vec4. Set zeroAtLattice only for a noise that vanishes at integer points.
    template <class Noise3, class Noise4>
    void expectNoiseMatches (const char* className, Noise3 reference3, Noise4 reference4, bool zeroAtLattice)
    {
        Made<vimor::NoiseFunction> noise (className);
        ASSERT_NE (noise.object, nullptr) << className;
        const auto pixels = drawNoise (*noise);
        // The extremes start at the opposite ends of the range, so the first samples replace them.
        float smallest = 1.0f, largest = -1.0f;
        for (int i = 0; i < functionGPUTestSupport::numInputs; ++i)
        {
            const float x = inputAt (i, 0.0f, 1.0f);
            const auto& pixel = pixels[(size_t) i];
            EXPECT_NEAR (pixel[0], reference3 (point3 (x)), 1e-4) << className << " 3D at " << x;
            EXPECT_NEAR (pixel[1], reference4 (point4 (x)), 1e-4) << className << " 4D at " << x;
            if (zeroAtLattice)
            {
                // Gradient noise is zero here by construction, as the offset to the nearest corner
                // is zero; hence the tighter tolerance than for the comparisons with the
                // reference.
                EXPECT_NEAR (pixel[2], 0.0f, 1e-6) << className << " at a lattice point near " << x;
            }
            smallest = std::min (smallest, pixel[0]);
            largest = std::max (largest, pixel[0]);
            // Stops at the first bad pixel, since a wrong shader would otherwise report a failure
            // for nearly every input.
            if (HasFailure())
                return;
        }
        EXPECT_LT (smallest, -0.2f) << className; // a real noise, not a constant
        EXPECT_GT (largest, 0.2f) << className;
    }
};

TEST_F (NoiseFunctionsGLTest, PerlinNoiseIsGlmsPerlinAndZeroAtLatticePoints)
{
    // The lambdas select the overload by argument type; the name glm::perlin alone is an
    // overloaded template and cannot be passed as a callable.
    expectNoiseMatches (
        "PerlinNoiseFunction", [] (glm::vec3 p) { return glm::perlin (p); }, [] (glm::vec4 p) { return glm::perlin (p); }, true);
}

TEST_F (NoiseFunctionsGLTest, SimplexNoiseIsGlmsSimplex)
{
    // No zero is expected at integer points because the simplex grid is skewed: (1, 0, 0) maps to
    // (4/3, 1/3, 1/3), which is not a corner of it.
    expectNoiseMatches (
        "SimplexNoiseFunction", [] (glm::vec3 p) { return glm::simplex (p); }, [] (glm::vec4 p) { return glm::simplex (p); }, false);
}
// There is no reference for these noises here, so the test checks properties instead: the range,
// some variation, the role of the fourth coordinate and the value at cell centres.
TEST_F (NoiseFunctionsGLTest, CellularNoisesStayInRangeAndCellsPeakAtTheirCentresWithoutJitter)
{
    for (const char* className : { "CobblestoneVoronoiNoiseFunction", "ChiseledVoronoiNoiseFunction", "CellVoronoiNoiseFunction", "FracturedCellVoronoiNoiseFunction" })
    {
        Made<vimor::VoronoiNoiseFunction> noise (className);
        ASSERT_NE (noise.object, nullptr) << className;
        for (int quality : { vimor::VoronoiNoiseQuality::noise3DFast, vimor::VoronoiNoiseQuality::noise3DHQ, vimor::VoronoiNoiseQuality::noise4D })
        {
            noise->quality.setValue (quality);
            const auto pixels = drawNoise (*noise);
            float smallest = 1.0f, largest = -1.0f;
            for (auto& pixel : pixels)
            {
                // Channels 0 and 1 hold the 3D and the 4D result at the pixel's own point. The
                // other two sample lattice points and centres and are not checked in this loop.
                for (int channel : { 0, 1 })
                {
                    EXPECT_GE (pixel[(size_t) channel], -1.0f) << className << " quality " << quality;
                    EXPECT_LE (pixel[(size_t) channel], 1.0f) << className << " quality " << quality;
                }
                smallest = std::min (smallest, pixel[1]);
                largest = std::max (largest, pixel[1]);
            }
            // A constant output would leave both extremes at the same value and fail here.
            EXPECT_LT (smallest, largest) << className << " quality " << quality;
        }
    }
    Made<vimor::VoronoiNoiseFunction> cells ("CellVoronoiNoiseFunction");
    // Only the two 3D qualities are asked to treat the fourth coordinate as motion; noise4D is
    // left out.
    for (int quality : { vimor::VoronoiNoiseQuality::noise3DFast, vimor::VoronoiNoiseQuality::noise3DHQ })
    {
        cells->quality.setValue (quality);
        for (auto& pixel : drawNoise<GPUNoiseMotionProbe> (*cells))
            EXPECT_NEAR (pixel[0], pixel[1], 1e-5) << "the fourth coordinate moves the pattern, quality " << quality;
    }
    cells->quality.setValue (vimor::VoronoiNoiseQuality::noise3DHQ);
    // Without jitter the pattern is expected to peak in the middle of each cell, so the fourth
    // channel, sampled at floor (p) + 0.5, must be 1 for every pixel. The noise has to be drawn
    // again after this change.
    cells->jitter.setValue (0.0);
    const auto pixels = drawNoise (*cells);
    for (auto& pixel : pixels)
        EXPECT_NEAR (pixel[3], 1.0f, 1e-5);
}
} // namespace noiseFunctionsGLTest
