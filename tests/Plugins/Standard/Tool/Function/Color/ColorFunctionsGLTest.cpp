// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Every colour function's shader twin against its processor evaluation at 256 inputs.
#include "../FunctionGPUTestSupport.h"

#include "Plugins/Standard/Tool/Function/Color/ColorFunctions.h"

namespace colorFunctionsGLTest
{
using functionGPUTestSupport::FunctionGPUTest;
using vimortest::Made;

using ColorFunctionsGLTest = FunctionGPUTest;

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
        bitone->midPoint.setValue (0.3);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "bitone");
        bitone->quantize.setValue (true);
        bitone->steps.setValue (5);
        bitone->smoothing.setValue (0.5);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "quantized bitone");
        bitone->midPoint.setValue (1.0);
        expectFunctionMatches (*bitone, out, 0.0f, 1.0f, 1e-5, "bitone with mid point 1");
    }
    {
        Made<vimor::TritoneColorFunction> tritone ("TritoneColorFunction");
        tritone->intermediateColor.setRGBA (1.0, 0.0, 0.0, 1.0);
        tritone->intermediatePosition.setValue (0.4);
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
        quadritone->intermediatePosition1.setValue (0.2);
        quadritone->intermediatePosition2.setValue (0.9);
        expectFunctionMatches (*quadritone, out, 0.0f, 1.0f, 1e-5, "quadritone");
    }
}
} // namespace colorFunctionsGLTest
