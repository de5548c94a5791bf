// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Functions and shapes on Mesa: a fragment stage evaluates the shader twin at 256 inputs, one per
// pixel of a 256 by 1 float target, and the read-back is compared with the processor.
#include "../Graphics/GraphicsTestSupport.h"
#include "FunctionTestClasses.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/Graphics/Type/Vector2d.h"
#include "Libraries/Graphics/Type/Vector3d.h"

namespace functionShaderGLTest
{
using namespace functionTestClasses;

// Draws functions and shapes through small probe shaders and compares each pixel with a value
// computed in C++. A helper puts the object under test into a probe, draw assembles vertex stage,
// probe and globals into a program and reads the target back, and the caller recomputes each input
// with inputAt. The probe classes must be registered before the shader registry is initialised,
// which the suite and SetUp do in that order. This constant is also written as 256.0 in the shader
// texts, so the two have to change together.
constexpr int numInputs = 256;

// Stores the text as an attribute of the class being declared. This is how the test classes carry
// their shader source, under the attribute name shaderSourceCode.
inline void declareText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The vertex stage: positions passed through, u from 0 to 1 across the target. */
class TestFunctionVertex : public qel::Object
{
    QEL_OBJECT (TestFunctionVertex, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The records shared by the stages are declared once, on this class, and the probes
        // include them as FunctionTestRecords.kglsl. The guard keeps the structs from being
        // defined twice when a program includes the text more than once.
        declareText (c, "shaderIncludeFunctionTestRecords",
                     "#ifndef FUNCTION_TEST_RECORDS_\n"
                     "#define FUNCTION_TEST_RECORDS_\n"
                     "struct FunctionTestVertex { vec3 attribute0; };\n"
                     "struct FunctionTestVarying { vec4 position; float u; };\n"
                     "struct FunctionTestOutput { vec4 color0; };\n"
                     "#endif\n");
        // Clip space runs from -1 to 1 across the target, so x = -1 gives u = 0 and x = 1 gives u
        // = 1.
        declareText (c, "shaderSourceCode",
                     "#include \"FunctionTestRecords.kglsl\"\n"
                     "struct TestFunctionVertex\n"
                     "{\n"
                     "    FunctionTestVarying kglslMain (FunctionTestVertex vertex)\n"
                     "    {\n"
                     "        FunctionTestVarying result;\n"
                     "        result.position = vec4 (vertex.attribute0, 1.0);\n"
                     "        result.u = vertex.attribute0.x * 0.5 + 0.5;\n"
                     "        return result;\n"
                     "    }\n"
                     "};\n");
    }
    TestFunctionVertex() : Object (staticMetaClass) {}
};

/** The globals of the pass: nothing read. */
class TestFunctionGlobals : public qel::Object
{
    QEL_OBJECT (TestFunctionGlobals, qel::Object)

public:
    // GLSL doesn't allow a struct without members, so the globals hold one float that no stage
    // reads. Its name has to match the variable declared on the next line.
    static void declareAttributes (qel::DeclarationContext& c) { declareText (c, "shaderSourceCode", "struct TestFunctionGlobals { float unused; };\n"); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestFunctionGlobals::unused, "Real", "unused", { { "dynamic", "True" } }); }
    TestFunctionGlobals() : Object (staticMetaClass) { unused.setParent (this); }
    qel::Real unused;
};

/** The fragment stage: at x = from + (to − from) · (i + 0.5) / 256 for pixel i, compute (x), or (y, derivative, 0, 1). */
class TestFunctionProbe : public qel::Object
{
    QEL_OBJECT (TestFunctionProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The interpolated u carries rounding errors, so the pixel number is recovered with floor
        // and the centre is rebuilt from it. Pixel 10 has u · 256 near 10.5, floor gives 10, and
        // the input is taken at exactly 10.5 / 256 of the range. inputAt uses the same formula and
        // has to stay in step with it.
        declareText (c, "shaderSourceCode",
                     "#include \"FunctionTestRecords.kglsl\"\n"
                     "#include \"Function.kglsl\"\n"
                     "struct TestFunctionProbe\n"
                     "{\n"
                     "    Function function;\n"
                     "    float from;\n"
                     "    float to;\n"
                     "    bool derivative;\n"
                     "    FunctionTestOutput kglslMain (FunctionTestVarying v)\n"
                     "    {\n"
                     "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                     "        FunctionTestOutput o;\n"
                     "        if (derivative)\n"
                     "        {\n"
                     "            float y;\n"
                     "            float d;\n"
                     "            function.computeScalarAndDerivative (x, y, d);\n"
                     "            o.color0 = vec4 (y, d, 0.0, 1.0);\n"
                     "        }\n"
                     "        else\n"
                     "            o.color0 = function.compute (x);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names given here are those of the shader struct's members, which is how the C++
        // values find their place in the program. Renaming one side alone breaks the link.
        c.variable (&TestFunctionProbe::function, "WeakPointer(Function)", "function");
        c.variable (&TestFunctionProbe::from, "Real", "from");
        c.variable (&TestFunctionProbe::to, "Real", "to");
        c.variable (&TestFunctionProbe::derivative, "Boolean", "derivative");
    }
    TestFunctionProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &function, &from, &to, &derivative })
            member->setParent (this);
    }
    // The pointer is weak because the function belongs to the test. The same probe can show
    // different functions in turn, since the shader text names just the general Function type.
    qel::WeakPointer<vimor::Function> function;
    qel::Real from, to;
    qel::Boolean derivative;
};

/** The fragment stage of shapes: compute (x) in the first channel. */
class TestShapeProbe : public qel::Object
{
    QEL_OBJECT (TestShapeProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // A shape returns one number, so the other channels are filled with constants and there is
        // no derivative branch. The input formula is the same as in the function probe.
        declareText (c, "shaderSourceCode",
                     "#include \"FunctionTestRecords.kglsl\"\n"
                     "#include \"FunctionShape.kglsl\"\n"
                     "struct TestShapeProbe\n"
                     "{\n"
                     "    FunctionShape shape;\n"
                     "    float from;\n"
                     "    float to;\n"
                     "    FunctionTestOutput kglslMain (FunctionTestVarying v)\n"
                     "    {\n"
                     "        FunctionTestOutput o;\n"
                     "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                     "        o.color0 = vec4 (shape.compute (x), 0.0, 0.0, 1.0);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestShapeProbe::shape, "WeakPointer(FunctionShape)", "shape");
        c.variable (&TestShapeProbe::from, "Real", "from");
        c.variable (&TestShapeProbe::to, "Real", "to");
    }
    TestShapeProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &shape, &from, &to })
            member->setParent (this);
    }
    // Set for the length of one drawing by drawShape and cleared afterwards; the shape stays with
    // its test.
    qel::WeakPointer<vimor::FunctionShape> shape;
    qel::Real from, to;
};

/** The fragment stage filling the noise functions' settings struct and returning its members. */
class TestNoiseParametersProbe : public qel::Object
{
    QEL_OBJECT (TestNoiseParametersProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The struct is filled inside the shader, so no parameters object is needed on the C++
        // side. Each output channel combines members, so a missing or mistyped one shows up in the
        // result or stops the compilation. The absolute flag changes halfway across the target, so
        // that both of its values are drawn.
        declareText (c, "shaderSourceCode",
                     "#include \"FunctionTestRecords.kglsl\"\n"
                     "#include \"NoiseFunctionParameters.kglsl\"\n"
                     "struct TestNoiseParametersProbe\n"
                     "{\n"
                     "    float time;\n"
                     "    FunctionTestOutput kglslMain (FunctionTestVarying v)\n"
                     "    {\n"
                     "        NoiseFunctionParameters p;\n"
                     "        p.octaves = 3;\n"
                     "        p.fractalize = 0.5;\n"
                     "        p.scale = vec2 (0.1, 0.2);\n"
                     "        p.offset = vec2 (0.5, 0.25);\n"
                     "        p.frequencyMultiplier = 0.75;\n"
                     "        p.transport = time;\n"
                     "        p.absolute = v.u >= 0.5;\n"
                     "        p.seed = 7;\n"
                     "        FunctionTestOutput o;\n"
                     "        o.color0 = vec4 (float (p.octaves) * p.fractalize, p.scale.y + p.offset.x, p.transport * p.frequencyMultiplier, p.absolute ? float (p.seed) : -1.0);\n"
                     "        return o;\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&TestNoiseParametersProbe::time, "Real", "time"); }
    TestNoiseParametersProbe() : Object (staticMetaClass) { time.setParent (this); }
    qel::Real time;
};

/** A two-colour gradient whose shader returns computeBitoneCoefficient in every channel. */
class TestBitoneGradient : public vimor::ColorFunction
{
    QEL_OBJECT (TestBitoneGradient, vimor::ColorFunction)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The coefficient is copied into all four channels, matching evaluateColor below. The
        // struct members correspond by name to the variables declared next.
        declareText (c, "shaderSourceCode",
                     "#include \"ColorFunction.kglsl\"\n"
                     "struct TestBitoneGradient : ColorFunction\n"
                     "{\n"
                     "    float midPoint;\n"
                     "    bool quantize;\n"
                     "    int steps;\n"
                     "    float smoothing;\n"
                     "    vec4 computeColor (float x, float seed)\n"
                     "    {\n"
                     "        return vec4 (computeBitoneCoefficient (x, seed, midPoint, quantize, steps, smoothing, 0.0));\n"
                     "    }\n"
                     "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&TestBitoneGradient::midPoint, "Real", "midPoint");
        c.variable (&TestBitoneGradient::quantize, "Boolean", "quantize");
        c.variable (&TestBitoneGradient::steps, "PositiveInteger", "steps");
        c.variable (&TestBitoneGradient::smoothing, "Real", "smoothing");
    }
    TestBitoneGradient()
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &midPoint, &quantize, &steps, &smoothing })
            member->setParent (this);
    }

    /** The coefficient without dithering, computed here as the shader should. */
    double reference (double x) const
    {
        const double m = midPoint.getValue();
        // Two straight pieces that meet at 0.5 when x equals the mid point. With m = 0.3, x = 0.15
        // gives 0.25 and x = 0.65 gives 0.75.
        double k = x < m ? 0.5 * x / m : 1.0 - 0.5 * (1.0 - x) / (1.0 - m);
        const double s = quantize.getValue() ? steps.getValue() : 256.0;
        k = juce::jlimit (0.0, 1.0, k);
        if (! quantize.getValue())
            return k;
        // With quantizing, k is scaled to a step number. For k = 0.52 and four steps, index is
        // 2.08 and segment is 2.
        const double index = k * s, sm = smoothing.getValue();
        const int segment = (int) index;
        double correction = 0.0;
        // Neighbouring steps are blended over a band of width sm centred on their border. With sm
        // = 0.2, index 2.08 gives 0.08 / 0.2 - 0.5 = -0.1 and index 1.92 gives 0.1 from the other
        // side. Both corrections reach half a step at the border, so the curve has no jump there.
        // The first step has no lower neighbour and the last no upper one, hence the two segment
        // conditions.
        if (segment > 0 && index < segment + sm / 2.0)
            correction = (index - segment) / sm - 0.5;
        else if (segment < steps.getValue() - 1 && index > segment + 1 - sm / 2.0)
            correction = 0.5 - (segment + 1 - index) / sm;
        // Dividing by one less than the number of steps makes the flat parts run from 0 to 1: four
        // steps give 0, 1/3, 2/3 and 1. The index 2.08 above ends as 1.9 / 3, about 0.633.
        // Quantizing therefore needs at least two steps.
        return (segment + correction) / (s - 1.0);
    }

    std::array<float, 4> evaluateColor (double x) override
    {
        const auto k = (float) reference (x);
        return { k, k, k, k };
    }
    void fillKeyframes (vimor::Function&) override {}

    // The quantizing test changes midPoint and quantize but keeps these four steps and this
    // smoothing width, so the expected bands depend on the defaults.
    qel::Real midPoint { 0.5 };
    qel::Boolean quantize;
    qel::PositiveInteger steps { 4 };
    qel::Real smoothing { 0.2 };
};

class FunctionShaderTestLibrary : public qel::Library
{
public:
    // The gradient names ColorFunction as its base, so the function library has to be registered
    // before this library is constructed.
    FunctionShaderTestLibrary()
    {
        qel::declareClass<TestFunctionVertex> (*this, "TestFunctionVertex", "Object");
        qel::declareClass<TestFunctionGlobals> (*this, "TestFunctionGlobals", "Object");
        qel::declareClass<TestFunctionProbe> (*this, "TestFunctionProbe", "Object");
        qel::declareClass<TestShapeProbe> (*this, "TestShapeProbe", "Object");
        qel::declareClass<TestBitoneGradient> (*this, "TestBitoneGradient", "ColorFunction");
        qel::declareClass<TestNoiseParametersProbe> (*this, "TestNoiseParametersProbe", "Object");
    }
    juce::String getName() const override { return "FunctionShaderTests"; }
};

class FunctionShaderGLTest : public opengltest::OpenGLContextTest
{
protected:
    // The order matters: the context comes first, then the graphics and function libraries, and
    // last the probes that refer to their classes. The lookup by name keeps the probe library from
    // being added a second time.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        sdkgraphicstest::ensureGraphicsLibrary();
        ensureFunctionTestClasses();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("FunctionShaderTests") == nullptr)
            top.addChildLibrary (new FunctionShaderTestLibrary());
    }

    // Undoes the registration from the dependent side: the probe library with its gradient goes
    // before the function classes, and the graphics library goes last.
    static void TearDownTestSuite()
    {
        auto& top = qel::getTopLevelLibrary();
        top.removeChildLibrary ("FunctionShaderTests");
        removeFunctionTestClasses();
        top.findChildLibrary ("VimorSDK")->removeChildLibrary ("Graphics");
    }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before the context is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // Initialising again makes the registry take in the shader classes registered by now,
        // including the probes. The recorder is emptied first, so the messages shown by a failed
        // draw belong to this test.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    /** The input of pixel i, as the fragment stage computes it. */
    static float inputAt (int i, float from, float to) { return from + (to - from) * (((float) i + 0.5f) / (float) numInputs); }

    /** Draws the probe over the 256 by 1 float target and reads every pixel. */
    std::vector<std::array<float, 4>> draw (qel::Object& fragment)
    {
        // Created on the first draw and reused by later ones in the same test. Each test has a
        // fixture of its own and so starts with a null target.
        if (target == nullptr)
        {
            graphics::FrameBufferParameters parameters (numInputs, 1, 1, false);
            // Float channels of 32 bits keep negative values and values above 1, and are precise
            // enough for the tolerance of 1e-5. A normalised format would clamp and round them.
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false,
                                             false, graphics::CubeFace::positiveX);
            target = context->createManagedFrameBuffer (parameters, nullptr, "FunctionTarget");
        }
        // EXPECT is used in this function because ASSERT needs a void return type, and draw
        // returns its pixels.
        EXPECT_TRUE (target != nullptr && target->bind());
        context->clearColor (0, 0, 0, 0);
        opengltest::ReportRecorder recorder;
        bool changed = false;
        // The program is chosen from the objects passed in, including the function held by the
        // probe. On failure both recorders are printed, since the cause may lie in this call or in
        // the earlier initialisation.
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, &globals, changed))
            << recorder.lines.joinIntoString ("\n") << initialisation.lines.joinIntoString ("\n");
        EXPECT_TRUE (drawCoveringTriangle());
        std::vector<std::array<float, 4>> pixels ((size_t) numInputs);
        // readPixels takes its data from the read frame buffer, which is bound separately from the
        // one drawn to. Without this line the pixels could come from another buffer.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, numInputs, 1, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }

    /** Compares the shader's compute (x) over [from, to] with the processor's evaluation into output. */
    void expectFunctionMatches (vimor::Function& function, qel::Object& output, float from, float to, const char* what)
    {
        // The probe is a member of the fixture and outlives the function under test, so the
        // pointer is set just for the drawing and cleared right after it.
        probe.function.set (&function, false);
        probe.from.setValue (from, false);
        probe.to.setValue (to, false);
        probe.derivative.setValue (false, false);
        const auto pixels = draw (probe);
        probe.function.set (nullptr, false);
        for (int i = 0; i < numInputs; ++i)
        {
            // Kept in single precision, like the shader's own input, so that both sides evaluate
            // at the same place.
            const float x = inputAt (i, from, to);
            ASSERT_TRUE (function.evaluate (x, output)) << what << " x " << x;
            // A plain number is expected in all four channels. An output with components fills the
            // channels in order and leaves the rest at 0, so a pair (a, b) is expected as (a, b,
            // 0, 0).
            std::array<double, 4> expected {};
            if (auto* number = qel::dynamicCast<qel::Number> (&output))
                expected.fill (number->getRealValue());
            else
                for (int j = 0; j < std::min (4, output.getNumComponents()); ++j)
                    expected[(size_t) j] = static_cast<qel::Number*> (output.getComponent (j))->getRealValue();
            // The tolerance is absolute near 0 and relative for large values: 1e-5 at 0 and 5e-5
            // at 4.
            for (size_t j = 0; j < 4; ++j)
                ASSERT_NEAR (pixels[(size_t) i][j], expected[j], 1e-5 * (1.0 + std::abs (expected[j]))) << what << " x " << x << " component " << j;
        }
    }

    /** Compares the shader's derivative with a finite difference of the processor. */
    void expectDerivativeMatches (vimor::Function& function, float from, float to, double step, const char* what)
    {
        probe.function.set (&function, false);
        probe.from.setValue (from, false);
        probe.to.setValue (to, false);
        probe.derivative.setValue (true, false);
        const auto pixels = draw (probe);
        probe.function.set (nullptr, false);
        for (int i = 0; i < numInputs; ++i)
        {
            const double x = inputAt (i, from, to);
            double y0 = 0.0, y1 = 0.0;
            // The function is evaluated one step to each side, so the caller has to choose a range
            // that stays inside the domain by at least that step.
            ASSERT_TRUE (function.evaluateScalar (x - step, y0));
            ASSERT_TRUE (function.evaluateScalar (x + step, y1));
            const double slope = (y1 - y0) / (2.0 * step);
            // Where a sample boundary falls inside the difference, the two slopes differ.
            double left = 0.0, right = 0.0, centre = 0.0;
            function.evaluateScalar (x, centre);
            left = (centre - y0) / step;
            right = (y1 - centre) / step;
            // The samples are joined by straight lines, so the slope jumps at each of them. If the
            // slopes on either side are 2 and -5, the central difference is a mixture that the
            // shader has no reason to return, and the pixel is left out.
            if (std::abs (left - right) > 1e-3 * (1.0 + std::abs (slope)))
                continue;
            // The second channel holds the derivative. The tolerance is wider than for values
            // because the reference is itself a difference of close numbers divided by a small
            // step.
            EXPECT_NEAR (pixels[(size_t) i][1], slope, 1e-3 * (1.0 + std::abs (slope))) << what << " x " << x;
        }
    }

    // Returns the pixels instead of comparing them, because shapes are evaluated through an
    // interface of their own and the tests use different tolerances.
    std::vector<std::array<float, 4>> drawShape (vimor::FunctionShape& shape, float from, float to)
    {
        shapeProbe.shape.set (&shape, false);
        shapeProbe.from.setValue (from, false);
        shapeProbe.to.setValue (to, false);
        auto pixels = draw (shapeProbe);
        shapeProbe.shape.set (nullptr, false);
        return pixels;
    }

    // Both pointers come from the context, and the fixture doesn't delete them.
    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    // These objects are built together with the fixture, which googletest creates after
    // SetUpTestSuite, so their classes are registered by then.
    TestFunctionVertex vertex;
    TestFunctionGlobals globals;
    TestFunctionProbe probe;
    TestShapeProbe shapeProbe;
};

TEST_F (FunctionShaderGLTest, BakesOfOneToFourComponentsReadAsOnTheProcessor)
{
    struct Case
    {
        const char* cls;
    };
    for (auto c : { Case { "TestBakedFunction" }, Case { "TestBakedPair" }, Case { "TestBakedTriple" }, Case { "TestBakedColour" } })
    {
        // One C++ type serves for all four names, because just the baking and the buffer fields
        // are used.
        Made<TestBakedFunction> function (c.cls);
        ASSERT_NE (function.object, nullptr) << c.cls;
        function->bake();
        // The processor's reference is the baked curve itself: linear between the samples.
        probe.function.set (function.object, false);
        // The bake covers 2 to 4, so the range from 1 to 5 also draws the held values on both
        // sides.
        probe.from.setValue (1.0, false);
        probe.to.setValue (5.0, false);
        probe.derivative.setValue (false, false);
        const auto pixels = draw (probe);
        probe.function.set (nullptr, false);
        const auto n = (int) function->bufferComponents.getValue();
        const auto data = getFloats (function->bufferData);
        for (int i = 0; i < numInputs; ++i)
        {
            const double x = inputAt (i, 1.0f, 5.0f);
            // 1024 samples with one on each end of the bake leave 1023 intervals. x = 3 gives t =
            // 511.5, halfway between samples 511 and 512, and x = 1 is clamped to t = 0.
            const double t = juce::jlimit (0.0, 1.0, (x - 2.0) / 2.0) * 1023.0;
            // At the upper end t is 1023. Limiting k to 1022 keeps k + 1 inside the data, and the
            // fraction of 1 then yields the last sample.
            const auto k = std::min ((int) t, 1022);
            for (int j = 0; j < 4; ++j)
            {
                double expected = 0.0;
                // A single component is repeated in all four channels. Otherwise the components
                // lie interleaved, so with three of them component 1 of sample 2 is at index 7,
                // and channels without a component stay 0.
                if (n == 1)
                    expected = data[(size_t) k] + (data[(size_t) k + 1] - data[(size_t) k]) * (t - k);
                else if (j < n)
                    expected = data[(size_t) (k * n + j)] + (data[(size_t) ((k + 1) * n + j)] - data[(size_t) (k * n + j)]) * (t - k);
                ASSERT_NEAR (pixels[(size_t) i][(size_t) j], expected, 1e-5 * (1.0 + std::abs (expected))) << c.cls << " x " << x << " component " << j;
            }
        }
    }
}

TEST_F (FunctionShaderGLTest, ABakedScalarGivesItsSlopePerUnitOfInput)
{
    Made<TestBakedFunction> function ("TestBakedFunction");
    function->bake();
    // The range stays inside the baked span of 2 to 4, away from the flat ends. One sample step is
    // 2 / 1023 of an input unit, so a shader that gave the slope per sample would be far off.
    expectDerivativeMatches (*function, 2.1f, 3.4f, 1e-3, "baked derivative"); // y = x: slope 1
}

TEST_F (FunctionShaderGLTest, BufferScalarAndSampledFunctionsMatchTheProcessorInsideAndBeyondTheirSpans)
{
    Made<vimor::OwnedBufferScalarFunction> custom ("OwnedBufferScalarFunction({input=Real,output=Real})");
    std::vector<float> raw (128); // 16 samples per unit of x: the sample positions are exact
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = (float) std::sin ((double) i * 0.2) * 4.0f + (i % 13 == 0 ? 3.0f : 0.0f);
    setFloats (custom->values, raw);
    custom->setSpan (-2.0, 6.0);
    qel::Real output;
    for (double smoothing : { 0.0, 0.1 })
    {
        // The amount 0.1 gives 13 taps for 128 samples. The smoothed values are brought up to date
        // explicitly before the shader reads them.
        custom->smoothing.setValue (smoothing, true);
        custom->updateSmoothing();
        // The span is -2 to 6, so two units on each side test the held ends. The derivative check
        // stays inside the span, where the curve isn't held.
        expectFunctionMatches (*custom, output, -4.0f, 8.0f, smoothing == 0.0 ? "buffer scalar" : "smoothed buffer scalar");
        expectDerivativeMatches (*custom, -1.5f, 5.5f, 1e-4, "buffer scalar derivative");
    }
    // A span without length would mean a division by zero when scaling the input, so both sides
    // have to treat it as a case of its own.
    custom->setSpan (3.0, 3.0);
    expectFunctionMatches (*custom, output, -1.0f, 5.0f, "one-point span");

    vimor::SampledRealFunction sampled;
    for (float v : { 1.0f, 3.0f, -2.0f, 5.5f, 0.25f })
        sampled.appendValue (v, false);
    // Five samples cover the indices 0 to 4, so the range up to 7 includes the held last value. It
    // starts at 0 because evaluation fails below that.
    expectFunctionMatches (sampled, output, 0.0f, 7.0f, "sampled real");
    expectDerivativeMatches (sampled, 0.1f, 3.9f, 1e-4, "sampled real derivative");

    // Below 0 the processor has no value; the shader holds the first one.
    probe.function.set (&sampled, false);
    probe.from.setValue (-2.0, false);
    probe.to.setValue (-1.0, false);
    probe.derivative.setValue (false, false);
    // Pixel 10 lies well below index 0, and the first of the appended values is 1.
    EXPECT_EQ (draw (probe)[10][0], 1.0f);
    probe.function.set (nullptr, false);
}

TEST_F (FunctionShaderGLTest, BufferShapesAndEasingShapesMatchTheProcessor)
{
    Made<TestRampShape> ramp ("TestRampShape");
    for (bool convolved : { false, true })
    {
        // The spike gives the convolution something sharp to spread out. Without convolution it is
        // switched off and the ramp alone is compared.
        ramp->spikeIndex = convolved ? 300 : -1;
        ramp->convolution.windowWidth.setValue (convolved ? 0.05 : 0.0, true);
        // The settings above take effect through these three steps in order: the old samples are
        // dropped, new ones are computed, and the texture is made from them. Drawing after a
        // change without them could show the previous round's data.
        ramp->invalidateSamples();
        ramp->updateSamples();
        ramp->createTexture (*context);
        // The range goes a quarter beyond 0 and 1 on both sides, so the shader's treatment of
        // outside inputs is compared too.
        const auto pixels = drawShape (*ramp, -0.25f, 1.25f);
        for (int i = 0; i < numInputs; ++i)
        {
            const double x = inputAt (i, -0.25f, 1.25f);
            const double expected = ramp->evaluate (x);
            ASSERT_NEAR (pixels[(size_t) i][0], expected, 1e-5 * (1.0 + std::abs (expected))) << "convolved " << convolved << " x " << x;
        }
        // Releases the texture before the next round builds one from different samples.
        ramp->unload();
    }

    Made<TestEaseShape> ease ("TestEaseShape");
    // The two low bits cover the four combinations: 0 is neither, 1 eases in, 2 eases out and 3
    // does both.
    for (int flags = 0; flags < 4; ++flags)
    {
        ease->easeIn.setValue ((flags & 1) != 0, true);
        ease->easeOut.setValue ((flags & 2) != 0, true);
        const auto pixels = drawShape (*ease, 0.0f, 1.0f);
        for (int i = 0; i < numInputs; ++i)
        {
            const double x = inputAt (i, 0.0f, 1.0f);
            ASSERT_NEAR (pixels[(size_t) i][0], ease->evaluate (x), 1e-5) << "flags " << flags << " x " << x;
        }
    }
}

TEST_F (FunctionShaderGLTest, TheBitoneCoefficientMatchesItsReferenceWithoutDithering)
{
    Made<TestBitoneGradient> gradient ("TestBitoneGradient");
    ASSERT_NE (gradient.object, nullptr);
    qel::ColorWithAlpha output;
    for (bool quantize : { false, true })
    {
        gradient->quantize.setValue (quantize, true);
        // Each branch is tested apart: without quantizing, 0.3 bends the curve at the mid point;
        // with quantizing, 0.5 leaves k equal to x, so just the steps and their blending shape the
        // result.
        gradient->midPoint.setValue (quantize ? 0.5 : 0.3, true);
        probe.function.set (gradient.object, false);
        probe.from.setValue (0.0, false);
        probe.to.setValue (1.0, false);
        probe.derivative.setValue (false, false);
        const auto pixels = draw (probe);
        probe.function.set (nullptr, false);
        for (int i = 0; i < numInputs; ++i)
        {
            const double x = inputAt (i, 0.0f, 1.0f);
            const double expected = gradient->reference (x);
            // One channel is enough, because the shader writes the same coefficient into all four.
            ASSERT_NEAR (pixels[(size_t) i][0], expected, 1e-5 * (1.0 + std::abs (expected))) << "quantize " << quantize << " x " << x;
        }
    }
}

TEST_F (FunctionShaderGLTest, TheNoiseSettingsStructCompilesAndCarriesItsMembers)
{
    TestNoiseParametersProbe noise;
    noise.time.setValue (2.0, false);
    const auto pixels = draw (noise);
    // The first and last pixel lie on either side of u = 0.5, where the shader's absolute flag
    // changes.
    for (int i : { 0, numInputs - 1 })
    {
        const bool absolute = (i + 0.5) / numInputs >= 0.5;
        // Follows the shader's formulas: 3 · 0.5 = 1.5, then 0.2 + 0.5 = 0.7, then the time 2 ·
        // 0.75 = 1.5. The last channel is the seed 7 where absolute is set, and -1 elsewhere.
        const std::array<float, 4> expected { 1.5f, 0.7f, 1.5f, absolute ? 7.0f : -1.0f };
        for (size_t j = 0; j < 4; ++j)
            EXPECT_NEAR (pixels[(size_t) i][j], expected[j], 1e-6) << i << " component " << j;
    }
}

} // namespace functionShaderGLTest
