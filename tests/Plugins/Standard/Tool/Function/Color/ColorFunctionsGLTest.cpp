// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every colour function's shader twin against its processor evaluation at 256 inputs; dithering
// only in the programs of functions that dither.
#include "../FunctionGPUTestSupport.h"

#include "Libraries/Graphics/ShaderPrograms/ProgramBinaryCache.h"
#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

#include <algorithm>
#include <cmath>

namespace colorFunctionsGLTest
{
using functionGPUTestSupport::FunctionGPUTest;
using vimortest::Made;

using ColorFunctionsGLTest = FunctionGPUTest;

// One output object serves all the comparisons, since evaluate overwrites it at each of the 256
// inputs. The settings are chosen off the symmetric cases: at a mid point of 0.5 a plain bitone
// returns x unchanged, so a shader that ignored the mid point would still pass there.
TEST_F (ColorFunctionsGLTest, ShaderTwinsMatchTheProcessor)
{
    qel::ColorWithAlpha out;
    {
        Made<vimor::UniformColorFunction> uniform ("UniformColorFunction");
        uniform->color.setRGBA (0.25, 0.5, 0.75, 0.125);
        expectFunctionMatches (*uniform, out, 0.0f, 1.0f, 1e-5, "uniform");
    }
    {
        Made<vimor::BitoneColorFunction> bitone ("BitoneColorFunction");
        bitone->beginColor.setRGBA (0.1, 0.9, 0.2, 1.0);
        bitone->endColor.setRGBA (0.8, 0.3, 0.6, 0.4);
        // At 0.3 the half-way blend is reached at x = 0.3, so the curves before and after the mid
        // point differ and both are sampled.
        bitone->midPoint.setValue (0.3);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "bitone");
        bitone->quantize.setValue (true);
        bitone->steps.setValue (5);
        bitone->smoothing.setValue (0.5);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "quantized bitone");
        // Quantisation, the 5 steps and the smoothing of 0.5 are still set from above, so this
        // checks the degenerate mid point together with them.
        bitone->midPoint.setValue (1.0);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "bitone with mid point 1");
    }
    {
        Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
        tritone->intermediateColor.setRGBA (1.0, 0.0, 0.0, 1.0);
        tritone->intermediatePosition.setValue (0.4);
        // The two segments get different mid points, and below different step counts (3 and 4), so
        // a shader that mixed up the segments' settings would not match.
        tritone->midPoint1.setValue (0.7);
        tritone->midPoint2.setValue (0.2);
        expectFunctionMatches (*tritone, out, 0.0f, 1.0f, 1e-5, "tritone");
        tritone->quantize.setValue (true);
        tritone->steps1.setValue (3);
        tritone->steps2.setValue (4);
        expectFunctionMatches (*tritone, out, 0.0f, 1.0f, 1e-5, "quantized tritone");
    }
    {
        Made<vimor::QuadritoneColorFunction> quadritone ("QuadritoneColorFunction");
        quadritone->intermediateColor1.setRGBA (1.0, 0.0, 0.0, 1.0);
        quadritone->intermediateColor2.setRGBA (0.0, 0.0, 1.0, 0.5);
        // Positions 0.2 and 0.9 give segments of lengths 0.2, 0.7 and 0.1. With alpha 0.5 on the
        // second intermediate colour, the alpha channel has to be interpolated too.
        quadritone->intermediatePosition1.setValue (0.2);
        quadritone->intermediatePosition2.setValue (0.9);
        expectFunctionMatches (*quadritone, out, 0.0f, 1.0f, 1e-5, "quadritone");
    }
}

// Without dithering a function draws through a program that has no dithering step; a function
// that dithers gets its own program, and back at 0 the first one again.
TEST_F (ColorFunctionsGLTest, ADitheringStepIsInTheProgramOnlyWhileTheFunctionDithers)
{
    for (const char* name : { "BitoneColorFunction", "TritoneColorFunction", "QuadritoneColorFunction" })
    {
        SCOPED_TRACE (name);
        Made<vimor::Function> function (name);
        ASSERT_NE (function.object, nullptr);
        // The variable is looked up by name because the loop handles three classes through their
        // common base, which is all that Made holds here.
        auto* ditherize = qel::dynamicCast<qel::Percentage> (function->findVariable ("ditherize"));
        ASSERT_NE (ditherize, nullptr);
        qel::ColorWithAlpha out;
        expectFunctionMatches (*function, out, 0.0f, 1.0f, 1e-5, "not dithered");
        const auto plain = drawFunction (*function, 0.0f, 1.0f);
        // Taken after the undithered draws, so that program is already in the cache and the later
        // difference of 1 counts the dithering program alone. A fixed number would not work, as
        // the cache keeps growing over the three classes.
        const auto programs = registry->getProgramCache().size();

        ditherize->setValue (1.0);
        const auto dithered = drawFunction (*function, 0.0f, 1.0f);
        EXPECT_EQ (registry->getProgramCache().size(), programs + 1) << "a program of its own while dithering";
        // The largest change over 256 pixels and 4 channels. The lower bound fails if the new
        // program has no visible dithering, the upper one if the noise shifts colours too far.
        double largest = 0.0;
        for (size_t i = 0; i < dithered.size(); ++i)
            for (size_t j = 0; j < 4; ++j)
                largest = std::max (largest, (double) std::abs (dithered[i][j] - plain[i][j]));
        EXPECT_GT (largest, 1e-4) << "dithered";
        EXPECT_LT (largest, 0.01) << "by less than a level";

        ditherize->setValue (0.0);
        // This draws again before the size is read, so an unchanged size shows that the undithered
        // program was found in the cache and not built a second time.
        expectFunctionMatches (*function, out, 0.0f, 1.0f, 1e-5, "not dithered again");
        EXPECT_EQ (registry->getProgramCache().size(), programs + 1) << "the first program again";
    }
}
} // namespace colorFunctionsGLTest
