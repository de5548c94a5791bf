// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Integer.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Function/Function.h"
#include "Libraries/VimorSDK/Function/FunctionShape.h"
#include "Libraries/VimorSDK/Type/Interval.h"
#include "Plugins/Standard/Tool/Function/FunctionWrapMode.h"

namespace vimor
{
/**
    A function of constant value, held as an object of the output class; deprecated in favour of
    keyframe functions, into which it converts as one keyframe. The generated classes
    ConstantFunction({input=X,output=Y}) declare value.
*/
class ConstantFunction : public ScalarFunction
{
    /** Declares deprecated and the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ConstantFunction, ScalarFunction);
    /** Declares deprecated, friendlyName "Constant" and the shader source. */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares value, of the output class. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index: value. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** No value until the class is applied. */
    ConstantFunction() = default;
    /** Destroys the value. */
    ~ConstantFunction() override;

    /** Applies the class, then creates the value of the output class when missing. */
    void setClass (qel::Class* cls) override;
    /** The value converted into output; true. */
    bool evaluate (double x, qel::Object& output) override;
    /** The value as a real; false without a number value. */
    bool evaluateScalar (double x, double& result) override;
    /** The value, twice. */
    bool computeValueRange (double& min, double& max) override;
    /** A keyframe function of the same value classes, or the general rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a keyframe function: one keyframe (0, value). */
    void convertTo (qel::Object& target) const override;
    /** A function of the same value classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** value := the source at 0. */
    void convertFrom (const qel::Object& source) override;

    /** Object of the output class. */
    qel::Object* value = nullptr;
};

/**
    The settings of a parametric function: output minimum and maximum (objects of the output class),
    inversion, the period (an object of the input class), offset, phase, wrap mode and repetitions.
    The generated classes ParametricScalarFunctionParameters({input=X,output=Y}) declare them.
*/
class ParametricScalarFunctionParameters : public qel::Object
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ParametricScalarFunctionParameters, qel::Object);
    /** Declares minimum, maximum, inverse, period, offset, phase, wrapMode, repetitions. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);
    /** The generated classes' own variable at index, in declaration order. */
    static qel::Object* getGeneratedVariable (qel::Object& object, int ownIndex);

    /** Phase 0.5, repeat, one repetition. */
    ParametricScalarFunctionParameters();
    /** Destroys the held values. */
    ~ParametricScalarFunctionParameters() override;

    /** Applies the class, then creates minimum and maximum (class attribute "output") and period
        ("input") when missing. */
    void setClass (qel::Class* cls) override;

    /** The input u := repetitions · x / period + offset, wrapped and moved by the phase; false for a zero period. */
    bool computeShapeInput (double x, double& u) const noexcept;
    /** minimum + (maximum − minimum) · s, or from maximum to minimum when inverse. */
    double rescaleShapeOutput (double s) const noexcept;
    /** The real value of minimum. */
    double getMinimum() const noexcept;
    /** The real value of maximum. */
    double getMaximum() const noexcept;
    /** The real value of period. */
    double getPeriod() const noexcept;

    /** Output at shape value 0. */
    qel::Object* minimum = nullptr;
    /** Output at shape value 1. */
    qel::Object* maximum = nullptr;
    /** Swaps minimum and maximum. */
    qel::Boolean inverse;
    /** Input length of one repetition. */
    qel::Object* period = nullptr;
    /** Added to the shape input, in periods. */
    qel::UnboundedPercentage offset;
    /** Input fraction at which the shape input reaches 0.5. */
    qel::Percentage phase;
    /** Folding of the shape input. */
    FunctionWrapMode wrapMode;
    /** Repetitions per period. */
    qel::StrictlyPositiveInteger repetitions;
};

/**
    A function shape stretched over a period of the input and scaled into [minimum, maximum] of the
    output; the generated classes ParametricScalarFunction({input=X,output=Y}) declare shape (a
    linear ramp by default) and the embedded parameters.

    @code
    auto* cls = qel::findClassByName ("ParametricScalarFunction({input=Seconds,output=Percentage})");
    @endcode
*/
class ParametricScalarFunction : public ScalarFunction
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (ParametricScalarFunction, ScalarFunction);
    /** Declares friendlyName "Parametric", mainParameterObject "parameters" and the shader source. */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares shape and parameters. */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** No shape until the default is applied. */
    ParametricScalarFunction();

    /** The shape at the parameters' shape input, rescaled; false without shape or with a zero period. */
    bool evaluateScalar (double x, double& result) override;
    /** [0, period] when clamping, else the input class's bounds. */
    bool getInputBounds (double& min, double& max) override;
    /** [0, period]. */
    bool getDefinitionBounds (double& min, double& max) override;
    /** The period. */
    qel::Object* getLengthVariable() override;
    /** The shape's value range through the output scaling; minimum and maximum without shape. */
    bool computeValueRange (double& min, double& max) override;
    /** A keyframe function of the same input class, or the general rule. */
    bool canConvertTo (const qel::Object& target) const override;
    /** Into a keyframe function: keyframes (0, minimum) and (period, maximum). */
    void convertTo (qel::Object& target) const override;
    /** A function of the same value classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** Period from the source's span, minimum and maximum from its value range, wrap mode repeat. */
    void convertFrom (const qel::Object& source) override;
    /** The shape. */
    Element* getMainSubElement() override;
    /** The shape pointer, then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;
    /** The shape's friendly name, else the element's label. */
    juce::String getDefaultLabel() const override;

    /** The curve over one period. */
    qel::OwnedPointer<FunctionShape> shape;
    /** The scaling of input and output. */
    ParametricScalarFunctionParameters parameters;
};

/**
    1 before an interval's end, falling to 0 at its end as ((end − x) / size)^exponent, or a step
    at the end for a zero exponent. The generated classes FalloffFunction({input=X}) declare
    exponent and interval; the output is a Percentage.
*/
class FalloffFunction : public ScalarFunction
{
    /** Declares the shader source. */
    VIMOR_OBJECT_DECLARING_ATTRIBUTES (FalloffFunction, ScalarFunction);
    /** Declares friendlyName "Falloff" and the shader source. */
    static void declareGeneratedAttributes (qel::DeclarationContext& c);
    /** Declares exponent, interval, and startsAtZero and inverseEnd (internal). */
    static void declareGeneratedVariables (qel::DeclarationContext& c);

    /** Exponent 2. */
    FalloffFunction();

    /** Applies the class, then gives the interval the class Interval(input) from 0 to 10. */
    void setClass (qel::Class* cls) override;
    /** Keeps startsAtZero and inverseEnd on the interval (edits and loads alike notify). */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The falloff at x; true. */
    bool evaluateScalar (double x, double& result) override;
    /** [0, interval end]. */
    bool getInputBounds (double& min, double& max) override;
    /** The interval's end. */
    qel::Object* getLengthVariable() override;
    /** [0, 1]. */
    bool computeValueRange (double& min, double& max) override;
    /** A function of the same value classes. */
    bool canConvertFrom (const qel::Object& source) const override;
    /** The interval from the source's span. */
    void convertFrom (const qel::Object& source) override;

    /** Steepness of the fall. */
    qel::PositiveReal exponent;
    /** Where the fall happens. */
    Interval interval;
    /** Whether the interval begins at 0 with a positive end: a choice written into the program,
        whose level then reads inverseEnd alone. */
    qel::Boolean startsAtZero;
    /** 1 / the interval's end where startsAtZero, else 0: a uniform, and a literal at 0.1 (the
        default end of 10). */
    qel::Real inverseEnd;

private:
    void updateShaderForm();
};

/** The object as a function, or null. */
Function* asFunctionObject (const qel::Object& object);

/** Whether source is a function with these input and output classes. */
bool isFunctionOfSameClasses (const Function& function, const qel::Object& source);

} // namespace vimor
