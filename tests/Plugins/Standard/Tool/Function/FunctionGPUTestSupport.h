// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shapes and functions on Mesa: a fragment stage evaluates a shader twin at 256 inputs, one per
// pixel of a 256 by 1 RGBA32F target, and the read-back is compared with the processor.
#pragma once

#include "../ToolTestSupport.h"

#include "Libraries/Graphics/OpenGL/DrawTestSupport.h"
#include "Libraries/Graphics/OpenGL/OpenGLTestSupport.h"

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"
#include "Libraries/Graphics/OpenGL/GLFrameBuffer.h"
#include "Libraries/Graphics/OpenGL/ShaderProgramRegistry.h"
#include "Libraries/VimorSDK/Function/BufferFunctionShape.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"

#include <array>
#include <cmath>
#include <vector>

namespace functionGPUTestSupport
{
/** The number of inputs, one per pixel. */
constexpr int numInputs = 256;

/** Sets a class attribute to a string, unparsed. */
inline void declareGPUProbeText (qel::DeclarationContext& c, const juce::String& name, const char* text)
{
    c.getClass().setState (name, std::make_shared<qel::State> (juce::String (text)));
}

/** The vertex stage: positions passed through, u from 0 to 1 across the target. */
class GPUProbeVertex : public qel::Object
{
    // The class carries no variables; its shader source is a class attribute, from which the
    // program is put together along with those of the fragment probe and the globals.
    QEL_OBJECT (GPUProbeVertex, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // The records that the stages exchange, kept under the name used in their #include lines.
        // The guard is needed because the vertex and the fragment source both include them, and a
        // struct defined twice in one program would not compile.
        declareGPUProbeText (c, "shaderIncludeGPUProbeRecords",
                             "#ifndef GPU_PROBE_RECORDS_\n"
                             "#define GPU_PROBE_RECORDS_\n"
                             "struct GPUProbeVertexInput { vec3 attribute0; };\n"
                             "struct GPUProbeVarying { vec4 position; float u; };\n"
                             "struct GPUProbeOutput { vec4 color0; };\n"
                             "#endif\n");
        // The mapping x * 0.5 + 0.5 takes clip space from -1 to 1 into u from 0 to 1, so the
        // centre of pixel i gets u = (i + 0.5) / 256. Parts of the covering triangle outside clip
        // space are cut off and do not matter.
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"GPUProbeRecords.kglsl\"\n"
                             "struct GPUProbeVertex\n"
                             "{\n"
                             "    GPUProbeVarying kglslMain (GPUProbeVertexInput vertex)\n"
                             "    {\n"
                             "        GPUProbeVarying result;\n"
                             "        result.position = vec4 (vertex.attribute0, 1.0);\n"
                             "        result.u = vertex.attribute0.x * 0.5 + 0.5;\n"
                             "        return result;\n"
                             "    }\n"
                             "};\n");
    }
    GPUProbeVertex() : Object (staticMetaClass) {}
};

/** The globals of the pass: nothing read. */
class GPUProbeGlobals : public qel::Object
{
    QEL_OBJECT (GPUProbeGlobals, qel::Object)

public:
    // GLSL does not allow a struct without members, so one float is declared although the probes
    // do not read it.
    static void declareAttributes (qel::DeclarationContext& c) { declareGPUProbeText (c, "shaderSourceCode", "struct GPUProbeGlobals { float unused; };\n"); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&GPUProbeGlobals::unused, "Real", "unused", { { "dynamic", "True" } }); }
    GPUProbeGlobals() : Object (staticMetaClass) { unused.setParent (this); }
    qel::Real unused;
};

/** The fragment stage of shapes: at x = from + (to − from) · (i + 0.5) / 256 for pixel i,
    (compute (x), derivative, 0, 1) with the derivative from computeValueAndDerivative. */
class GPUShapeProbe : public qel::Object
{
    QEL_OBJECT (GPUShapeProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Rounding u * 256 down and adding 0.5 removes the small error of interpolation, so that
        // the shader arrives at the input which inputAt computes. Over 0 to 1, pixel 64 gives 64.5
        // / 256 = 0.251953125. Value and derivative go to red and green, and the float target
        // keeps their sign and range.
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"GPUProbeRecords.kglsl\"\n"
                             "#include \"FunctionShape.kglsl\"\n"
                             "struct GPUShapeProbe\n"
                             "{\n"
                             "    FunctionShape shape;\n"
                             "    float from;\n"
                             "    float to;\n"
                             "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                             "    {\n"
                             "        GPUProbeOutput o;\n"
                             "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                             "        float y;\n"
                             "        float d;\n"
                             "        shape.computeValueAndDerivative (x, y, d);\n"
                             "        o.color0 = vec4 (y, d, 0.0, 1.0);\n"
                             "        return o;\n"
                             "    }\n"
                             "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The names must be those of the members in the shader's struct above, which is how the
        // variables and the source belong together. The weak pointer refers to the shape under
        // test without owning it.
        c.variable (&GPUShapeProbe::shape, "WeakPointer(FunctionShape)", "shape");
        c.variable (&GPUShapeProbe::from, "Real", "from");
        c.variable (&GPUShapeProbe::to, "Real", "to");
    }
    GPUShapeProbe() : Object (staticMetaClass)
    {
        // The members are plain fields, so the constructor has to make the probe their parent; a
        // variable added to the class belongs in this list too.
        for (qel::Object* member : std::initializer_list<qel::Object*> { &shape, &from, &to })
            member->setParent (this);
    }
    qel::WeakPointer<vimor::FunctionShape> shape;
    qel::Real from, to;
};

/** The fragment stage of functions: compute (x) at the same inputs. */
class GPUFunctionProbe : public qel::Object
{
    QEL_OBJECT (GPUFunctionProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // compute gives four channels, and they are written out as they are. A number function
        // therefore has its value compared in each channel, which expectFunctionMatches allows
        // for.
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"GPUProbeRecords.kglsl\"\n"
                             "#include \"Function.kglsl\"\n"
                             "struct GPUFunctionProbe\n"
                             "{\n"
                             "    Function function;\n"
                             "    float from;\n"
                             "    float to;\n"
                             "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                             "    {\n"
                             "        GPUProbeOutput o;\n"
                             "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                             "        o.color0 = function.compute (x);\n"
                             "        return o;\n"
                             "    }\n"
                             "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&GPUFunctionProbe::function, "WeakPointer(Function)", "function");
        c.variable (&GPUFunctionProbe::from, "Real", "from");
        c.variable (&GPUFunctionProbe::to, "Real", "to");
    }
    GPUFunctionProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &function, &from, &to })
            member->setParent (this);
    }
    // Set for the length of one draw and cleared again by drawFunction.
    qel::WeakPointer<vimor::Function> function;
    qel::Real from, to;
};

/** The fragment stage of function derivatives: (y, derivative, 0, 1) from computeScalarAndDerivative
    at the same inputs. */
class GPUFunctionDerivativeProbe : public qel::Object
{
    QEL_OBJECT (GPUFunctionDerivativeProbe, qel::Object)

public:
    static void declareAttributes (qel::DeclarationContext& c)
    {
        // Same layout as the shape probe, with the scalar value in red and its derivative in
        // green, so a test reads both from one draw.
        declareGPUProbeText (c, "shaderSourceCode",
                             "#include \"GPUProbeRecords.kglsl\"\n"
                             "#include \"Function.kglsl\"\n"
                             "struct GPUFunctionDerivativeProbe\n"
                             "{\n"
                             "    Function function;\n"
                             "    float from;\n"
                             "    float to;\n"
                             "    GPUProbeOutput kglslMain (GPUProbeVarying v)\n"
                             "    {\n"
                             "        GPUProbeOutput o;\n"
                             "        float x = from + (to - from) * (floor (v.u * 256.0) + 0.5) / 256.0;\n"
                             "        float y;\n"
                             "        float d;\n"
                             "        function.computeScalarAndDerivative (x, y, d);\n"
                             "        o.color0 = vec4 (y, d, 0.0, 1.0);\n"
                             "        return o;\n"
                             "    }\n"
                             "};\n");
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&GPUFunctionDerivativeProbe::function, "WeakPointer(Function)", "function");
        c.variable (&GPUFunctionDerivativeProbe::from, "Real", "from");
        c.variable (&GPUFunctionDerivativeProbe::to, "Real", "to");
    }
    GPUFunctionDerivativeProbe() : Object (staticMetaClass)
    {
        for (qel::Object* member : std::initializer_list<qel::Object*> { &function, &from, &to })
            member->setParent (this);
    }
    // Set and cleared by drawFunctionDerivative around its draw.
    qel::WeakPointer<vimor::Function> function;
    qel::Real from, to;
};

/** The probe classes. */
class GPUProbeLibrary : public qel::Library
{
public:
    GPUProbeLibrary()
    {
        // The class names given here are those that the struct names in the shader sources repeat,
        // so a rename has to be made in both places.
        qel::declareClass<GPUProbeVertex> (*this, "GPUProbeVertex", "Object");
        qel::declareClass<GPUProbeGlobals> (*this, "GPUProbeGlobals", "Object");
        qel::declareClass<GPUShapeProbe> (*this, "GPUShapeProbe", "Object");
        qel::declareClass<GPUFunctionProbe> (*this, "GPUFunctionProbe", "Object");
        qel::declareClass<GPUFunctionDerivativeProbe> (*this, "GPUFunctionDerivativeProbe", "Object");
    }
    ~GPUProbeLibrary() override
    {
        // A copy of the list is walked, since removeClass changes the library's own list during
        // the loop. Going backwards takes the classes out in the reverse order of their
        // declaration.
        const auto classes = getClasses();
        for (auto it = classes.rbegin(); it != classes.rend(); ++it)
            removeClass (*it);
    }
    juce::String getName() const override { return "FunctionGPUProbes"; }
};

/**
    A suite drawing shader twins: the tool plugin and the probe classes are loaded before the
    context is made. Skipped where no headless EGL display exists.

    @code
    TEST_F (FunctionGPUTest, SinusMatches)
    {
        Made<vimor::SinusFunctionShape> shape ("SinusFunctionShape");
        expectShapeMatches (*shape, 0.0f, 1.0f, 1e-5, "sinus");
    }
    @endcode
*/
class FunctionGPUTest : public opengltest::OpenGLContextTest
{
protected:
    // Runs once per suite and before any fixture object exists, so the probe classes are declared
    // by the time the fixture's probe members are constructed. A suite made through an alias of
    // this fixture runs it again, hence the check for a library that is already there.
    static void SetUpTestSuite()
    {
        opengltest::OpenGLContextTest::SetUpTestSuite();
        toolTestSupport::ensureToolLibrary();
        auto& top = qel::getTopLevelLibrary();
        if (top.findChildLibrary ("FunctionGPUProbes") == nullptr)
            top.addChildLibrary (new GPUProbeLibrary());
    }

    // Takes the probe library out again, so the next suite on this fixture starts by adding a
    // fresh one.
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary ("FunctionGPUProbes"); }

    void SetUp() override
    {
        opengltest::OpenGLContextTest::SetUp();
        // The base may have skipped the test or failed to make a context, and the lines below use
        // the context.
        if (IsSkipped() || HasFatalFailure())
            return;
        registry = &context->getShaderPrograms();
        // The registry's GLSL set-up is done afresh for each test. The reports go into
        // initialisation, whose earlier lines are cleared first, and draw prints them when a
        // program cannot be used.
        registry->deinitializeGlsl();
        initialisation.lines.clear();
        registry->initializeGlsl (initialisation);
    }

    void TearDown() override
    {
        // The frame buffer was made through the context, so the pointer is dropped before the base
        // class takes the context down.
        target = nullptr;
        opengltest::OpenGLContextTest::TearDown();
    }

    /** The input of pixel i over [from, to], as the fragment stage computes it. */
    static float inputAt (int i, float from, float to) { return from + (to - from) * (((float) i + 0.5f) / (float) numInputs); }

    /** Draws the fragment probe over the 256 by 1 float target and reads every pixel. */
    std::vector<std::array<float, 4>> draw (qel::Object& fragment)
    {
        // Made at the first draw of a test and used again by the later ones.
        if (target == nullptr)
        {
            graphics::FrameBufferParameters parameters (numInputs, 1, 1, false);
            // The 32-bit float channels keep values outside 0 to 1 and small differences. An 8-bit
            // target would round to steps of about 0.004, far coarser than a tolerance such as
            // 1e-5.
            parameters.addColorRenderTarget (graphics::RenderTargetType::pixel2dBuffer, graphics::PixelComponents::colorWithAlpha, graphics::PixelType::hdr32Bits, false,
                                             false, graphics::CubeFace::positiveX);
            target = context->createManagedFrameBuffer (parameters, nullptr, "FunctionGPUTarget");
        }
        // Non-fatal checks are used here because the function returns a value, which the fatal
        // ASSERT macros do not permit. After a failure the draw goes on and the pixels mean
        // nothing.
        EXPECT_TRUE (target != nullptr && target->bind());
        // Clearing to 0 with alpha 0 makes an undrawn pixel stand out, for example against the
        // alpha of 1 that the shape probe writes.
        context->clearColor (0, 0, 0, 0);
        opengltest::ReportRecorder recorder;
        bool changed = false;
        // The fragment probe must already point at its shape or function, since the program
        // depends on what it refers to. That is why the draw methods set their probe before they
        // call this one.
        EXPECT_TRUE (registry->useProgram (&vertex, nullptr, &fragment, nullptr, &globals, changed))
            << recorder.lines.joinIntoString ("\n") << initialisation.lines.joinIntoString ("\n");
        EXPECT_TRUE (drawCoveringTriangle());
        std::vector<std::array<float, 4>> pixels ((size_t) numInputs);
        // Reading has its own binding in OpenGL, so it is pointed at the buffer just drawn to.
        // With a single row, element i of the result is pixel i, at 4 floats or 16 bytes per
        // pixel.
        functions->bindReadFrameBuffer (functions->getDrawFrameBuffer());
        functions->gl.readPixels (0, 0, numInputs, 1, GL_RGBA, GL_FLOAT, pixels.data());
        return pixels;
    }

    /** The shape's shader twin over [from, to]: per pixel (value, derivative, 0, 1). A buffer
        shape's samples are brought up to date and uploaded first. */
    std::vector<std::array<float, 4>> drawShape (vimor::FunctionShape& shape, float from, float to)
    {
        // Null for the other kinds of shape, which need no texture.
        auto* buffer = dynamic_cast<vimor::BufferFunctionShape*> (&shape);
        if (buffer != nullptr)
        {
            // The samples come first, because the texture is made from them, and both must be
            // ready before the draw reads them.
            buffer->updateSamples();
            buffer->createTexture (*context);
        }
        shapeProbe.shape.set (&shape, false);
        shapeProbe.from.setValue (from, false);
        shapeProbe.to.setValue (to, false);
        auto pixels = draw (shapeProbe);
        // The probe outlives the shape, which a test usually holds in a narrower scope, so the
        // pointer is not left set. The texture is unloaded after the draw for the same reason that
        // it was made: it serves this one draw.
        shapeProbe.shape.set (nullptr, false);
        if (buffer != nullptr)
            buffer->unload();
        return pixels;
    }

    /** The function's shader twin over [from, to]: compute (x) per pixel. */
    std::vector<std::array<float, 4>> drawFunction (vimor::Function& function, float from, float to)
    {
        // Nothing of the function is kept from one draw to the next, so a test may change its
        // variables in between and draw again, as the dithering test does.
        functionProbe.function.set (&function, false);
        functionProbe.from.setValue (from, false);
        functionProbe.to.setValue (to, false);
        auto pixels = draw (functionProbe);
        // Cleared after the draw, as tests often create the function in an inner block that ends
        // before the fixture does.
        functionProbe.function.set (nullptr, false);
        return pixels;
    }

    /** The function's shader computeScalarAndDerivative over [from, to]: (y, derivative, 0, 1) per pixel. */
    std::vector<std::array<float, 4>> drawFunctionDerivative (vimor::Function& function, float from, float to)
    {
        derivativeProbe.function.set (&function, false);
        derivativeProbe.from.setValue (from, false);
        derivativeProbe.to.setValue (to, false);
        auto pixels = draw (derivativeProbe);
        derivativeProbe.function.set (nullptr, false);
        return pixels;
    }

    /** The largest difference between the shape's shader value and its evaluate over [from, to],
        at the 256 inputs; it must stay below tolerance. */
    double expectShapeMatches (vimor::FunctionShape& shape, float from, float to, double tolerance, const juce::String& what)
    {
        const auto pixels = drawShape (shape, from, to);
        double largest = 0.0;
        for (int i = 0; i < numInputs; ++i)
        {
            const float x = inputAt (i, from, to);
            // The processor gets the same float input as the shader, so the difference measured
            // comes from the two evaluations and not from x.
            const double expected = shape.evaluate (x);
            const double difference = std::abs ((double) pixels[(size_t) i][0] - expected);
            EXPECT_LT (difference, tolerance) << what << " at x " << x << ": shader " << pixels[(size_t) i][0] << ", processor " << expected;
            // Written as a negation so that a NaN, which compares false with any number, counts as
            // a failure too. Returning at the first bad input avoids up to 256 messages for one
            // fault.
            if (! (difference < tolerance))
                return difference;
            largest = std::max (largest, difference);
        }
        return largest;
    }

    /** The largest difference between the function's shader compute (x) and its evaluate into
        output over [from, to], over the first components components; it must stay below tolerance.
        A number output is expected in every channel. */
    double expectFunctionMatches (vimor::Function& function, qel::Object& output, float from, float to, double tolerance, const juce::String& what,
                                  int components = 4)
    {
        const auto pixels = drawFunction (function, from, to);
        double largest = 0.0;
        for (int i = 0; i < numInputs; ++i)
        {
            const float x = inputAt (i, from, to);
            // Output is overwritten at each input and holds the value of the last one evaluated
            // when the method returns.
            EXPECT_TRUE (function.evaluate (x, output)) << what << " at x " << x;
            // Starts at 0, so a channel beyond the output's own components is expected to be 0. A
            // test whose shader writes something else there passes a smaller components value.
            std::array<double, 4> expected {};
            if (auto* number = qel::dynamicCast<qel::Number> (&output))
                expected.fill (number->getRealValue());
            else
                for (int j = 0; j < std::min (4, output.getNumComponents()); ++j)
                    expected[(size_t) j] = static_cast<qel::Number*> (output.getComponent (j))->getRealValue();
            // Limited to the four channels of a pixel, whatever number the caller passes.
            for (int j = 0; j < std::min (components, 4); ++j)
            {
                const double difference = std::abs ((double) pixels[(size_t) i][(size_t) j] - expected[(size_t) j]);
                EXPECT_LT (difference, tolerance) << what << " at x " << x << " component " << j << ": shader " << pixels[(size_t) i][(size_t) j]
                                                  << ", processor " << expected[(size_t) j];
                // As for shapes, a NaN also ends the comparison here, and the returned value is
                // then the offending difference and not the largest one.
                if (! (difference < tolerance))
                    return difference;
                largest = std::max (largest, difference);
            }
        }
        return largest;
    }

    // Borrowed from the context in SetUp, and still null in a test that was skipped.
    graphics::ShaderProgramRegistry* registry = nullptr;
    graphics::GLFrameBuffer* target = nullptr;
    // The stage objects live as long as the fixture, one set per test, and draw passes them by
    // address. They must therefore stay in place while a program uses them.
    GPUProbeVertex vertex;
    GPUProbeGlobals globals;
    GPUShapeProbe shapeProbe;
    GPUFunctionProbe functionProbe;
    GPUFunctionDerivativeProbe derivativeProbe;
};

} // namespace functionGPUTestSupport
