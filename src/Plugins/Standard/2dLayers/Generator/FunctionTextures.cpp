// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/2dLayers/Generator/FunctionTextures.h"

#include "Plugins/Standard/2dLayers/MissingDefaultClass.h"

namespace vimor
{
// Declares two textures drawn from an owned function, one as a curve over the canvas and one as an
// edge radius around a centre, with the generators that show their properties. Both follow the
// same path: the default text creates a ParametricScalarFunction, the constructor reports when
// that class is missing, and the destructor releases the function. The pointer can therefore be
// null, and code that uses it must allow for that.
void FunctionCurveTexture::declareVariables (qel::DeclarationContext& c)
{
    // Input and output are both percentages, so a period of 1.0 spans the whole input range once.
    // Changes inside the function propagate to the texture through propagateChildrenChanges.
    c.variable (&FunctionCurveTexture::function, "OwnedPointer(Function({input=Percentage,output=Percentage}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=Percentage,output=Percentage}) {parameters={period=1.0, maximum=1.0}}" },
                  { "propagateChildrenChanges", "True" } });
    c.variable (&FunctionCurveTexture::zero, "Percentage", "zero", { { "advanced", "True" } });
    // The multiplier stretches the curve about zero: with zero at 0.5 and multiplier 2, a function
    // value of 0.6 is drawn at 0.7.
    c.variable (&FunctionCurveTexture::multiplier, "Real", "multiplier", { { "default", "1.0" }, { "advanced", "True" } });
}

FunctionCurveTexture::FunctionCurveTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    // The class named here must stay the one in the default of function, or the report would speak
    // of another class than the one needed.
    reportMissingDefaultClassOnce ("ParametricScalarFunction", "ParametricScalarFunction({input=Percentage,output=Percentage})", "function curves start without function");
}

FunctionCurveTexture::~FunctionCurveTexture()
{
    // Members are destroyed in reverse order, which would leave function until after zero and
    // multiplier; releasing it here lets it go while they still exist.
    function.set (nullptr, false);
}

void FunctionCurveLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

//==============================================================================
void RadialFunctionTexture::declareVariables (qel::DeclarationContext& c)
{
    // The input is an angle, so the period is written with its unit, in escaped quotes. A period
    // of one full turn makes the radius at 360 degrees meet the radius at 0.
    c.variable (&RadialFunctionTexture::function, "OwnedPointer(Function({input=SingleTurnAngle,output=PositiveReal}))", "function",
                { { "default", "=> 'ParametricScalarFunction({input=SingleTurnAngle,output=PositiveReal}) {parameters={period=\"360 deg\", maximum=1.0}}" },
                  { "propagateChildrenChanges", "True" } });
    c.variable (&RadialFunctionTexture::ellipse, "Ellipse", "ellipse");
    c.variable (&RadialFunctionTexture::center, "Canvas2dPosition", "center", { { "default", "{x=0.5, y=0.5}" } });
}

RadialFunctionTexture::RadialFunctionTexture() : SingleComponentTexture (staticMetaClass)
{
    qel::parentDeclaredMembers (*this);
    reportMissingDefaultClassOnce ("ParametricScalarFunction", "ParametricScalarFunction({input=SingleTurnAngle,output=PositiveReal})",
                                   "radial functions start without function");
}

RadialFunctionTexture::~RadialFunctionTexture()
{
    function.set (nullptr, false);
}

void RadialFunctionLayerGenerator::declareVariables (qel::DeclarationContext& c)
{
    declareHostedShaderVariables (c, 1);
}

} // namespace vimor
