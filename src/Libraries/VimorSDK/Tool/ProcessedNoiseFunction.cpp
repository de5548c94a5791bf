// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/ProcessedNoiseFunction.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

namespace vimor
{
// Registers a noise function's shader source and its adjustable variables with the class system,
// and releases the wrapped function on destruction. Each variable ties a member to a type and a
// name given as text, so a mistake in those strings is not caught by the compiler.
void ProcessedNoiseFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("creatableInteractively", "False");
    declareFunctionShaderSource (c, "ProcessedNoiseFunction.kglsl");
}

void ProcessedNoiseFunction::declareVariables (qel::DeclarationContext& c)
{
    // The default is an expression in text form that names a PerlinNoiseFunction, so the wrapped
    // function is chosen by the declaration and not by the constructor.
    c.variable (&ProcessedNoiseFunction::function, "OwnedPointer(NoiseFunction)", "function", { { "default", "=> 'PerlinNoiseFunction void" } });
    c.variable (&ProcessedNoiseFunction::scale, "Size3d(PositiveReal)", "scale", { { "default", "{linked=True}" } });
    // The defaults put the anchor at 0.5 on all three axes.
    c.variable (&ProcessedNoiseFunction::anchor, "Anchor3d", "anchor", { { "default", "{x=0.5, y=0.5, z=0.5}" } });
    c.variable (&ProcessedNoiseFunction::seed, "Seed", "seed");
    c.variable (&ProcessedNoiseFunction::fractalize, "Percentage", "fractalize", { { "default", "1.0" } });
    c.variable (&ProcessedNoiseFunction::octaves, "StrictlyPositiveInteger", "octaves", { { "inlinedAt", "1.0" } });
    c.variable (&ProcessedNoiseFunction::frequencyMultiplier, "Percentage", "frequencyMultiplier", { { "default", "0.5" } });
    c.variable (&ProcessedNoiseFunction::absolute, "Boolean", "absolute");
    c.variable (&ProcessedNoiseFunction::brightness, "SignedPercentage", "brightness");
    c.variable (&ProcessedNoiseFunction::contrast, "SignedPercentage", "contrast");
    c.variable (&ProcessedNoiseFunction::gamma, "SignedPercentage", "gamma");
}

ProcessedNoiseFunction::ProcessedNoiseFunction()
{
    qel::parentDeclaredMembers (*this);
}

ProcessedNoiseFunction::~ProcessedNoiseFunction()
{
    // Lets go of the owned function while this object's own members still exist.
    function.set (nullptr, false);
}

} // namespace vimor
