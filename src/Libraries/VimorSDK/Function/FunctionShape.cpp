// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Function/FunctionShape.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Function/FunctionShaderSources.h"

namespace vimor
{
// Gives shapes their default value range and shader attributes, and lets easing shapes choose
// their curve from two switches. A concrete easing shape supplies the three curve computations,
// and evaluate calls one of them, or none, on each request.
void FunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    declareFunctionShaderSource (c, "FunctionShape.kglsl");
    c.attribute ("defaultKglslImpl", "\"WaveformAudioFunctionShape\"");
}

void FunctionShape::getValueRange (double& min, double& max)
{
    min = 0.0;
    max = 1.0;
}

bool FunctionShape::isIncreasingFunction() const
{
    auto* cls = getClass();
    return cls != nullptr && cls->getBoolean ("increasingFunction", false);
}

//==============================================================================
void EasingFunctionShape::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("increasingFunction", "True");
    declareFunctionShaderSource (c, "EasingFunctionShape.kglsl");
}

void EasingFunctionShape::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&EasingFunctionShape::easeIn, "Boolean", "easeIn", { { "default", "True" } });
    c.variable (&EasingFunctionShape::easeOut, "Boolean", "easeOut", { { "default", "True" } });
}

EasingFunctionShape::EasingFunctionShape()
{
    qel::parentDeclaredMembers (*this);
}

double EasingFunctionShape::evaluate (double x)
{
    // Both switches are read once, up front. With only easeOut on, the first two tests fail and
    // computeEaseOut gives the result; with both off, x = 0.3 returns 0.3.
    const bool in = easeIn.getValue(), out = easeOut.getValue();
    if (in && out)
        return computeEaseInOut (x);
    if (in)
        return computeEaseIn (x);
    if (out)
        return computeEaseOut (x);
    return x;
}

bool EasingFunctionShape::canConvertFrom (const qel::Object& source) const
{
    auto* cls = source.getClass();
    return cls != nullptr && cls->inheritsFrom (qel::classOf<EasingFunctionShape>());
}

void EasingFunctionShape::convertFrom (const qel::Object& source)
{
    // A source of another type leaves both switches as they were. Only the switches are copied, so
    // converting between two kinds of easing keeps the direction and changes the curve.
    auto* other = dynamic_cast<const EasingFunctionShape*> (&source);
    if (other == nullptr)
        return;
    easeIn.setValue (other->easeIn.getValue(), true);
    easeOut.setValue (other->easeOut.getValue(), true);
}

} // namespace vimor
