// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// A separate function's baked samples, read by its shader, against its processor evaluation.
#include "FunctionGPUTestSupport.h"

#include "Libraries/Framework/Value/Color.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"
#include "Plugins/Standard/Tool/Function/SeparateFunction.h"

namespace separateFunctionGLTest
{
using functionGPUTestSupport::FunctionGPUTest;
using vimortest::Made;

using SeparateFunctionGLTest = FunctionGPUTest;

/** A percentage function of the parametric class over [0, 1] with the named shape. */
vimor::Function* newParametric (const char* shapeClass, double minimum, double maximum)
{
    // The static casts assume the class names resolve to the expected types, so shapeClass has to
    // name a FunctionShape class.
    auto* f = static_cast<vimor::ParametricScalarFunction*> (qel::findClassByName ("ParametricScalarFunction({input=Percentage,output=Percentage})")->createObject (nullptr));
    f->shape.set (static_cast<vimor::FunctionShape*> (qel::findClassByName (shapeClass)->createObject (nullptr)), true);
    vimor::numberComponents::setReal (f->parameters.period, 1.0, true);
    vimor::numberComponents::setReal (f->parameters.minimum, minimum, true);
    vimor::numberComponents::setReal (f->parameters.maximum, maximum, true);
    return f;
}

// Each of the four components gets a different kind of function, so a component read from the
// wrong place in the samples would show as a wrong value.
TEST_F (SeparateFunctionGLTest, TheBakedSamplesMatchTheProcessor)
{
    Made<vimor::SeparateFunction> f ("SeparateFunction({input=Percentage,output=ColorWithAlpha})");
    ASSERT_EQ (f->getNumEntries(), 4);
    auto* constant = static_cast<vimor::ConstantFunction*> (qel::findClassByName ("ConstantFunction({input=Percentage,output=Percentage})")->createObject (nullptr));
    vimor::numberComponents::setReal (constant->value, 0.25, true);
    f->setEntryFunction (0, constant);
    f->setEntryFunction (1, newParametric ("LinearRampFunctionShape", 0.2, 0.9));
    auto* keys = static_cast<vimor::KeyframeFunction*> (qel::findClassByName ("KeyframeFunction({input=Percentage,output=Percentage})")->createObject (nullptr));
    // The keys fall from 0.8 to 0.3 and rise to 0.6, so the slope jumps from -1.5 to 0.45 at the
    // middle key. With 1024 samples including both ends, 341 / 1023 is one third.
    keys->createKeyframeAt (0.0, qel::Percentage (0.8), false, true);
    keys->createKeyframeAt (1.0 / 3.0, qel::Percentage (0.3), false, true); // on sample 341: a kink between samples is cut
    keys->createKeyframeAt (1.0, qel::Percentage (0.6), false, true);
    f->setEntryFunction (2, keys);
    // Linear interpolation errs by at most h² / 8 times the largest second derivative: with h = 1
    // / 1023 and 2π² for this curve, about 2.4e-6.
    f->setEntryFunction (3, newParametric ("SinusFunctionShape", 0.0, 1.0)); // curved: the samples interpolate it within 3e-6
    // Baking comes after the last entry is set, because the samples are taken from the entries.
    f->bake();
    EXPECT_EQ (f->bufferComponents.getValue(), 4);
    EXPECT_EQ (f->bufferBegin.getValue(), 0.0);
    EXPECT_EQ (f->bufferEnd.getValue(), 1.0);
    qel::ColorWithAlpha out;
    // The tolerance of 1e-5 stays above the 2.4e-6 that interpolating the sine costs.
    expectFunctionMatches (*f, out, 0.0f, 1.0f, 1e-5, "separate");
}
} // namespace separateFunctionGLTest
