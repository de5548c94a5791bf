// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// The scalar and percentage functions' shader twins against their processor evaluation.
#include "FunctionGPUTestSupport.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Libraries/Framework/Value/Color.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"
#include "Plugins/Standard/Tool/Function/ComponentFunction.h"
#include "Plugins/Standard/Tool/Function/PercentageFunctions.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

namespace scalarFunctionsGLTest
{
using functionGPUTestSupport::FunctionGPUTest;
using vimortest::Made;

using ScalarFunctionsGLTest = FunctionGPUTest;

// The inputs from -2 to 3 cover more than three periods of 1.5 and lie on both sides of the first
// one, so the wrap modes really differ. An offset and two repetitions are set as well, so that the
// shader must combine them in the processor's order.
TEST_F (ScalarFunctionsGLTest, ParametricFunctionsMatchTheProcessorInEveryWrapMode)
{
    Made<vimor::ParametricScalarFunction> f ("ParametricScalarFunction({input=Real,output=Real})");
    ASSERT_NE (f.object, nullptr);
    vimor::numberComponents::setReal (f->parameters.minimum, -1.5, true);
    vimor::numberComponents::setReal (f->parameters.maximum, 2.0, true);
    vimor::numberComponents::setReal (f->parameters.period, 1.5, true);
    f->parameters.offset.setValue (0.1);
    f->parameters.repetitions.setValue (2);
    qel::Real out;
    for (int mode : { vimor::FunctionWrapMode::clamp, vimor::FunctionWrapMode::repeat, vimor::FunctionWrapMode::mirroredRepeat })
    {
        f->parameters.wrapMode.setValue (mode);
        // Repeat gets a phase away from 0.5, the value that leaves the shape input unbent, and
        // mirrored repeat gets the inversion. Clamp runs with neither, so a mismatch there points
        // at the wrapping or the common settings.
        f->parameters.phase.setValue (mode == vimor::FunctionWrapMode::repeat ? 0.3 : 0.5);
        f->parameters.inverse.setValue (mode == vimor::FunctionWrapMode::mirroredRepeat);
        expectFunctionMatches (*f, out, -2.0f, 3.0f, 1e-4, "parametric, wrap mode " + juce::String (mode), 1);
    }
}

// The derivative is the shape's, with respect to the shape input, times the output range.
TEST_F (ScalarFunctionsGLTest, ParametricDerivativesAreTheShapeDerivativeTimesTheRange)
{
    const double pi = 3.14159265358979323846;
    Made<vimor::ParametricScalarFunction> f ("ParametricScalarFunction({input=Real,output=Real})");
    ASSERT_NE (f.object, nullptr);
    auto* sinus = qel::findClassByName ("SinusFunctionShape")->createObject (nullptr);
    // The cast is unchecked and relies on the named class being a FunctionShape.
    f->shape.set (static_cast<vimor::FunctionShape*> (sinus), true);
    vimor::numberComponents::setReal (f->parameters.minimum, -1.5, true);
    vimor::numberComponents::setReal (f->parameters.maximum, 2.0, true);
    vimor::numberComponents::setReal (f->parameters.period, 1.5, true);
    f->parameters.offset.setValue (0.1);
    f->parameters.repetitions.setValue (2);
    for (int mode : { vimor::FunctionWrapMode::clamp, vimor::FunctionWrapMode::repeat, vimor::FunctionWrapMode::mirroredRepeat })
    {
        f->parameters.wrapMode.setValue (mode);
        f->parameters.phase.setValue (mode == vimor::FunctionWrapMode::repeat ? 0.3 : 0.5);
        f->parameters.inverse.setValue (mode == vimor::FunctionWrapMode::mirroredRepeat);
        // Channel 0 of each pixel holds the function's value and channel 1 its derivative.
        const auto pixels = drawFunctionDerivative (*f, -2.0f, 3.0f);
        for (int i = 0; i < functionGPUTestSupport::numInputs; ++i)
        {
            const double x = inputAt (i, -2.0f, 3.0f);
            double y = 0.0, k = 0.0;
            ASSERT_TRUE (f->evaluateScalar (x, y));
            // k is the input after wrapping, phase, offset and repetitions. Taking it from the
            // processor keeps those steps out of the formula below.
            ASSERT_TRUE (f->parameters.computeShapeInput (x, k));
            // 3.5 is the output range, 2.0 - (-1.5), and pi * sin (2 pi k) is the slope of the
            // shape (1 - cos (2 pi k)) / 2. No factor for the period or the repetitions appears
            // because the slope is taken with respect to k and not x.
            const double derivative = 3.5 * pi * std::sin (2.0 * pi * k);
            ASSERT_NEAR (pixels[(size_t) i][0], y, 1e-4) << "wrap mode " << mode << " at x " << x;
            // The tolerance grows with the slope, which reaches 3.5 * pi, about 11: there it is
            // about 1.2e-3, and 1e-4 where the slope is 0.
            ASSERT_NEAR (pixels[(size_t) i][1], derivative, 1e-4 * (1.0 + std::abs (derivative))) << "wrap mode " << mode << " at x " << x;
        }
    }
}

TEST_F (ScalarFunctionsGLTest, ComponentFunctionsMatchTheProcessor)
{
    Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
    // Three different channel values, so that reading the wrong channel changes the result.
    bitone->beginColor.setRGBA (0.1, 0.2, 0.3, 1.0);
    Made<vimor::ComponentFunction> component ("ComponentFunction({input=Percentage,output=Real})");
    component->function.set (bitone.object, true);
    qel::Real out;
    for (int index : { 0, 2 })
    {
        component->index.setValue (index);
        expectFunctionMatches (*component, out, 0.0f, 1.0f, 1e-5, "component " + juce::String (index), 1);
    }
}

TEST_F (ScalarFunctionsGLTest, ConstantFalloffLevelsAndToneBalanceMatchTheProcessor)
{
    // The type of the output value follows the function: a Real for the constant, a Percentage for
    // the falloff, levels and tone balance.
    qel::Real out;
    {
        Made<vimor::ConstantFunction> constant ("ConstantFunction({input=Real,output=Real})");
        vimor::numberComponents::setReal (constant->value, 0.625, true);
        expectFunctionMatches (*constant, out, 0.0f, 1.0f, 1e-5, "constant", 1);
    }
    {
        Made<vimor::FalloffFunction> falloff ("FalloffFunction(Real)");
        // The drawn inputs run from 0 to 10, so they include points before the interval, inside it
        // and past its end.
        falloff->interval.setBeginEnd (2.0, 8.0);
        qel::Percentage percentage;
        // 2 (the default) is written into the program; the others go through its uniform.
        for (double exponent : { 2.0, 2.5, 2.0, 1.0 })
        {
            falloff->exponent.setValue (exponent);
            expectFunctionMatches (*falloff, percentage, 0.0f, 10.0f, 1e-4, "falloff, exponent " + juce::String (exponent), 1);
        }
        // Exponent 0 turns the falloff into a step: 1 up to the end of the interval and 0 from
        // there on.
        falloff->exponent.setValue (0.0);
        expectFunctionMatches (*falloff, percentage, 0.0f, 10.0f, 1e-5, "falloff step", 1);
    }
    qel::Percentage percentage;
    {
        Made<vimor::ColorLevelFunction> levels ("ColorLevelFunction");
        levels->inputBlack.setValue (0.1);
        levels->inputWhite.setValue (0.8);
        levels->outputBlack.setValue (0.2);
        levels->outputWhite.setValue (0.9);
        // The values lie on both sides of 1 because the curve's exponent follows a different
        // formula there: gamma 0.5 squares the input, while gamma 2 raises it to 1 - 2 / 10.99,
        // about 0.82.
        for (double gamma : { 0.5, 1.0, 2.0, 7.0 })
        {
            levels->inputGamma.setValue (gamma);
            expectFunctionMatches (*levels, percentage, 0.0f, 1.0f, 1e-4, "levels, gamma " + juce::String (gamma), 1);
        }
    }
    {
        Made<vimor::ToneBalanceFunction> tone ("ToneBalanceFunction");
        tone->shadows.setValue (0.3);
        tone->highlights.setValue (0.7);
        tone->midtones.setValue (0.4);
        expectFunctionMatches (*tone, percentage, 0.0f, 1.0f, 1e-4, "tone balance", 1);
    }
}
TEST_F (ScalarFunctionsGLTest, FalloffsFollowTheirIntervalIntoAndOutOfTheFormFromZero)
{
    // An interval from 0 makes a program that reads 1 / end alone; any other begin, or no span,
    // the general form. Each edit, and a load, must reach the program.
    Made<vimor::FalloffFunction> falloff ("FalloffFunction(Real)");
    ASSERT_NE (falloff.object, nullptr);
    qel::Percentage percentage;
    // The order matters, as one object goes through all of them. 0 to 3 changes the end within the
    // form from zero, 2 to 8 leaves that form and 0 to 5 returns to it. The two empty intervals
    // then precede a last return to 0 to 8.
    const std::array<double, 2> intervals[] = { { 0.0, 8.0 }, { 0.0, 3.0 }, { 2.0, 8.0 }, { 0.0, 5.0 }, { 0.0, 0.0 }, { 1.0, 1.0 }, { 0.0, 8.0 } };
    for (const auto& [begin, end] : intervals)
    {
        falloff->interval.setBeginEnd (begin, end);
        // Beginning at 0 is not enough: 0 to 0 has no span and no finite 1 / end, so the flag must
        // be false there too.
        EXPECT_EQ (falloff->startsAtZero.getValue(), begin == 0.0 && end > 0.0) << begin << " to " << end;
        for (double exponent : { 2.0, 0.5 })
        {
            falloff->exponent.setValue (exponent);
            // No span: a step at the end where the shader divides 0 by 0; only the other points count.
            if (end > begin)
                expectFunctionMatches (*falloff, percentage, 0.0f, 10.0f, 1e-4, "falloff from " + juce::String (begin) + " to " + juce::String (end) + ", exponent " + juce::String (exponent), 1);
        }
    }

    // A load must reach the program as an edit does.
    Made<vimor::FalloffFunction> saved ("FalloffFunction(Real)");
    saved->interval.setBeginEnd (0.0, 4.0);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The state goes through text and back, so the check covers writing and parsing as well as the
    // load itself.
    auto state = qel::State::parse (context, qel::toText (*qel::saveObjectToState (*saved.object, false)), "falloff");
    ASSERT_NE (state, nullptr) << errors;
    Made<vimor::FalloffFunction> loaded ("FalloffFunction(Real)");
    // Starts the target in the general form, so the load has to switch startsAtZero on and cannot
    // pass on a value that was already right.
    loaded->interval.setBeginEnd (2.0, 9.0);
    ASSERT_TRUE (qel::loadObjectFromState (*loaded.object, context, state, 0)) << errors;
    ASSERT_EQ (loaded->interval.getEnd(), 4.0);
    EXPECT_TRUE (loaded->startsAtZero.getValue());
    expectFunctionMatches (*loaded, percentage, 0.0f, 10.0f, 1e-4, "loaded falloff from 0 to 4", 1);
}

TEST_F (ScalarFunctionsGLTest, AFalloffEndLeavingTheDefaultDrawsThroughItsUniformAndReturningReusesTheFirstProgram)
{
    // The default end's reciprocal is a literal of the first program; any other end is a uniform of
    // a second one, which must follow every change between draws.
    Made<vimor::FalloffFunction> falloff ("FalloffFunction(Real)");
    ASSERT_NE (falloff.object, nullptr);
    qel::Percentage percentage;
    // programs is the number of cached programs added since the start. Going from 4 to 7 adds none
    // because the end is a uniform by then, and the return to 10 finds the first program still
    // cached.
    const struct
    {
        double end;
        size_t programs;
    } steps[] = { { 10.0, 1 }, { 4.0, 2 }, { 7.0, 2 }, { 10.0, 2 }, { 2.5, 2 } };
    // Counting from here keeps programs that were cached earlier out of the comparison.
    const size_t before = registry->getProgramCache().size();
    GLuint atDefault = 0;
    for (const auto& step : steps)
    {
        falloff->interval.setBeginEnd (0.0, step.end);
        expectFunctionMatches (*falloff, percentage, 0.0f, 12.0f, 1e-4, "falloff from 0 to " + juce::String (step.end), 1);
        EXPECT_EQ (registry->getProgramCache().size() - before, step.programs) << step.end;
        // 0 is never the name of a linked GL program, so it can stand for "not taken yet". The
        // first step has the default end, which makes this the program to recognise later. It
        // relies on the draw leaving its program current.
        if (atDefault == 0)
            atDefault = functions->getCurrentProgram();
        EXPECT_EQ (functions->getCurrentProgram() == atDefault, step.end == 10.0) << step.end;
    }
}
} // namespace scalarFunctionsGLTest
