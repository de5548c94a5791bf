// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Function/ScalarFunctions.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/VimorSDK/Function/KeyframeFunction.h"
#include "Libraries/VimorSDK/Type/Implementation/NumberComponents.h"
#include "Plugins/Standard/Tool/ToolShaderSources.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vimor
{
namespace
{
// Implements a constant, a periodic function built from a shape, and a falloff over an interval,
// together with their conversions to and from other functions. Values whose type depends on the
// generated class are created in setClass, so until a concrete class is applied those pointers
// stay null and evaluation may report false. The parametric function sends x through its
// parameters to get a shape input, evaluates the shape there and rescales the result to the output
// range. The falloff computes directly from its interval and keeps two derived values in step with
// it for the shader. Conversions into a keyframe function replace its keys, while conversions from
// a function sample it or read its bounds.
KeyframeFunction* asKeyframeFunction (const qel::Object& object)
{
    return qel::dynamicCast<KeyframeFunction> (const_cast<qel::Object*> (&object));
}

/** The number's default large (or small) value, read from a new object of its class. */
double defaultOfNumberClass (qel::Class* cls, bool large, double fallback)
{
    // There is nothing to instantiate for a missing or abstract class, so the caller's fallback
    // stands in for the default.
    if (cls == nullptr || cls->isAbstract())
        return fallback;
    auto* object = cls->createObject (nullptr);
    // The fallback also survives when the created object is not a number.
    double result = fallback;
    if (auto* number = qel::dynamicCast<qel::Number> (object))
        result = large ? number->getDefaultLargeValue() : number->getDefaultSmallValue();
    if (object != nullptr)
    {
        // The object was created without an owner, so taking one reference and dropping it again
        // disposes of it. The default has to be read before this point.
        object->addReference();
        object->releaseReference();
    }
    return result;
}
} // namespace

// The const is cast away because evaluation and the class getters are not const. Conversions use
// this to evaluate a source they receive as const.
Function* asFunctionObject (const qel::Object& object)
{
    return qel::dynamicCast<Function> (const_cast<qel::Object*> (&object));
}

bool isFunctionOfSameClasses (const Function& function, const qel::Object& source)
{
    auto* other = asFunctionObject (source);
    auto& self = const_cast<Function&> (function);
    // Classes are compared by address, so a source whose output class merely derives from this
    // one's does not match.
    return other != nullptr && other->getInputClass() == self.getInputClass() && other->getOutputClass() == self.getOutputClass();
}

//==============================================================================
void ConstantFunction::declareAttributes (qel::DeclarationContext& c)
{
    c.attribute ("deprecated", "True");
    declareToolShaderSource (c, "Function/ConstantFunction.kglsl");
}

void ConstantFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    // The generated class takes over the plain class's attributes first, which is how it also
    // becomes deprecated and gets the shader source.
    declareAttributes (c);
    c.attribute ("friendlyName", "\"Constant\"");
}

void ConstantFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    // The variable is declared by name and not through a member pointer because its type follows
    // the output class. getGeneratedVariable supplies the object that belongs to it.
    c.getClass().declareVariable (c.getContext(), "output", "value", false, {});
}

qel::Object* ConstantFunction::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    // Index 0 is the single variable declared above. The result can still be null when no value
    // has been created.
    return ownIndex == 0 ? static_cast<ConstantFunction&> (object).value : nullptr;
}

ConstantFunction::~ConstantFunction()
{
    destroyHeldObject (value);
}

void ConstantFunction::setClass (qel::Class* cls)
{
    // The base class goes first because getOutputClass is read right after it.
    ScalarFunction::setClass (cls);
    // An existing value is kept when the class is applied again. An abstract output class leaves
    // value null, and evaluate then returns false.
    if (value == nullptr)
        if (auto* outputClass = getOutputClass(); outputClass != nullptr && ! outputClass->isAbstract())
            holdObject (value, outputClass->createObject (this));
}

bool ConstantFunction::evaluate (double, qel::Object& output)
{
    // On failure output is left as it was.
    if (value == nullptr)
        return false;
    value->convertTo (output);
    return true;
}

bool ConstantFunction::evaluateScalar (double, double& result)
{
    // Output classes that are not numbers have no scalar form. They still work through evaluate,
    // while this method returns false and leaves result alone.
    auto* number = qel::dynamicCast<qel::Number> (value);
    if (number == nullptr)
        return false;
    result = number->getRealValue();
    return true;
}

bool ConstantFunction::computeValueRange (double& min, double& max)
{
    // The argument 0.0 is arbitrary because the input is ignored. A constant of 3 gives the
    // empty-width range 3 to 3.
    if (! evaluateScalar (0.0, min))
        return false;
    max = min;
    return true;
}

bool ConstantFunction::canConvertTo (const qel::Object& target) const
{
    // Both classes must be identical, since the value object itself is handed over as the
    // keyframe's value.
    if (auto* keys = asKeyframeFunction (target))
        return keys->getInputClass() == const_cast<ConstantFunction*> (this)->getInputClass() && keys->getOutputClass() == const_cast<ConstantFunction*> (this)->getOutputClass();
    return ScalarFunction::canConvertTo (target);
}

void ConstantFunction::convertTo (qel::Object& target) const
{
    auto* keys = asKeyframeFunction (target);
    if (keys == nullptr)
    {
        ScalarFunction::convertTo (target);
        return;
    }
    // Old keys go first so that the constant's keyframe ends up alone. Without a value the target
    // is left with no keys.
    keys->getKeys().clear (false);
    if (value != nullptr)
        keys->createKeyframeAt (0.0, *value, true, true);
}

bool ConstantFunction::canConvertFrom (const qel::Object& source) const
{
    return isFunctionOfSameClasses (*this, source);
}

void ConstantFunction::convertFrom (const qel::Object& source)
{
    // A varying source is reduced to what it yields at 0. The value must already exist, so the
    // class has to be applied before converting.
    if (auto* function = asFunctionObject (source); function != nullptr && value != nullptr)
        function->evaluate (0.0, *value);
}

//==============================================================================
void ParametricScalarFunctionParameters::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/ParametricScalarFunctionParameters.kglsl");
}

void ParametricScalarFunctionParameters::declareGeneratedVariables (qel::DeclarationContext& c)
{
    auto& cls = c.getClass();
    auto& context = c.getContext();
    // The declaration order here is a contract with the indices in getGeneratedVariable. Inserting
    // or moving a variable means renumbering the cases there. Minimum, maximum and period are
    // declared by name because their types come from the class attributes.
    cls.declareVariable (context, "output", "minimum", false, {});
    cls.declareVariable (context, "output", "maximum", false, {});
    c.variable (&ParametricScalarFunctionParameters::inverse, "Boolean", "inverse");
    cls.declareVariable (context, "input", "period", false, {});
    c.variable (&ParametricScalarFunctionParameters::offset, "UnboundedPercentage", "offset");
    c.variable (&ParametricScalarFunctionParameters::phase, "Percentage", "phase", { { "default", "0.5" } });
    c.variable (&ParametricScalarFunctionParameters::wrapMode, "FunctionWrapMode", "wrapMode", { { "default", "\"repeat\"" } });
    c.variable (&ParametricScalarFunctionParameters::repetitions, "StrictlyPositiveInteger", "repetitions", { { "default", "1" } });
}

qel::Object* ParametricScalarFunctionParameters::getGeneratedVariable (qel::Object& object, int ownIndex)
{
    auto& p = static_cast<ParametricScalarFunctionParameters&> (object);
    switch (ownIndex)
    {
        // Minimum, maximum and period are pointers and may be null before setClass, whereas the
        // other cases return the address of an embedded member.
        case 0: return p.minimum;
        case 1: return p.maximum;
        case 2: return &p.inverse;
        case 3: return p.period;
        case 4: return &p.offset;
        case 5: return &p.phase;
        case 6: return &p.wrapMode;
        case 7: return &p.repetitions;
        default: return nullptr;
    }
}

ParametricScalarFunctionParameters::ParametricScalarFunctionParameters()
{
    // These repeat the defaults declared above, so an object built directly starts with the same
    // phase and repetitions.
    phase.setValue (0.5, false);
    repetitions.setValue (1, false);
    qel::parentDeclaredMembers (*this);
}

ParametricScalarFunctionParameters::~ParametricScalarFunctionParameters()
{
    destroyHeldObject (period);
    destroyHeldObject (maximum);
    destroyHeldObject (minimum);
}

void ParametricScalarFunctionParameters::setClass (qel::Class* cls)
{
    qel::Object::setClass (cls);
    if (cls == nullptr)
        return;
    auto* outputClass = cls->getClassAttribute ("output", nullptr);
    // Both ends of the output range share the output class, while the period is measured in the
    // input class.
    numberComponents::createComponent (minimum, outputClass, this);
    numberComponents::createComponent (maximum, outputClass, this);
    numberComponents::createComponent (period, cls->getClassAttribute ("input", nullptr), this);
}

double ParametricScalarFunctionParameters::getMinimum() const noexcept
{
    return numberComponents::getReal (minimum);
}

double ParametricScalarFunctionParameters::getMaximum() const noexcept
{
    return numberComponents::getReal (maximum);
}

double ParametricScalarFunctionParameters::getPeriod() const noexcept
{
    return numberComponents::getReal (period);
}

bool ParametricScalarFunctionParameters::computeShapeInput (double x, double& u) const noexcept
{
    const double p = getPeriod();
    // A zero period would divide by zero below. The caller must not read u after a false result.
    if (p == 0.0)
        return false;
    // The offset is added after scaling, so it shifts the shape input and not x. With 2
    // repetitions, period 4, offset 0.25 and x = 1 the sum is 2 * 1 / 4 + 0.25 = 0.75, which the
    // wrap mode then folds.
    u = FunctionWrapMode::apply (wrapMode.get(), (double) repetitions.getValue() * x / p + offset.getValue());
    const double phi = phase.getValue();
    // The phase bends the input in two straight pieces that meet at u = phi, where the result is
    // 0.5. With phi = 0.25, u = 0.1 becomes 0.2, u = 0.25 becomes 0.5 and u = 1 stays 1. A phase
    // of 0.5 would change nothing and is skipped.
    if (phi != 0.5)
    {
        if (phi > u)
            u = u * 0.5 / phi;
        else if (phi != 1.0)
            u = 1.0 - (1.0 - u) * 0.5 / (1.0 - phi);
    }
    return true;
}

double ParametricScalarFunctionParameters::rescaleShapeOutput (double s) const noexcept
{
    const double a = getMinimum();
    const double b = getMaximum();
    // With minimum 10, maximum 30 and s = 0.25 the result is 15, or 25 when inverse. Values of s
    // outside 0 to 1 are not clamped and land outside the two ends.
    return inverse.getValue() ? (a - b) * s + b : (b - a) * s + a;
}

//==============================================================================
void ParametricScalarFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/ParametricScalarFunction.kglsl");
}

void ParametricScalarFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    declareAttributes (c);
    c.attribute ("friendlyName", "\"Parametric\"");
    c.attribute ("mainParameterObject", "\"parameters\"");
}

void ParametricScalarFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.variable (&ParametricScalarFunction::shape, "OwnedPointer(FunctionShape)", "shape",
                { { "default", "=> 'LinearRampFunctionShape void" }, { "propagateChildrenChanges", "True" }, { "displayValueInParameters", "False" } });
    c.variable (&ParametricScalarFunction::parameters, "ParametricScalarFunctionParameters({input=input,output=output})", "parameters");
}

ParametricScalarFunction::ParametricScalarFunction()
{
    qel::parentDeclaredMembers (*this);
    parameters.setFlag (flagPropagateChildrenChanges);
}

bool ParametricScalarFunction::evaluateScalar (double x, double& result)
{
    auto* curve = shape.get();
    double u;
    // The order of the two tests matters little, but u is uninitialised until computeShapeInput
    // returns true, so it may be read only after both have passed.
    if (curve == nullptr || ! parameters.computeShapeInput (x, u))
        return false;
    result = parameters.rescaleShapeOutput (curve->evaluate (u));
    return true;
}

bool ParametricScalarFunction::getInputBounds (double& min, double& max)
{
    // Clamping holds the shape input beyond one period, so the period is the whole range of
    // interest. The other modes go on past it and take the input class's bounds instead.
    if (parameters.wrapMode.get() == FunctionWrapMode::clamp)
        return getDefinitionBounds (min, max);
    if (ScalarFunction::getInputBounds (min, max))
        return true;
    // Without bounds from the base class the range is that of double. lowest() is the most
    // negative value, whereas min() would be the smallest positive one.
    min = std::numeric_limits<double>::lowest();
    max = std::numeric_limits<double>::max();
    return true;
}

bool ParametricScalarFunction::getDefinitionBounds (double& min, double& max)
{
    min = 0.0;
    max = parameters.getPeriod();
    return true;
}

qel::Object* ParametricScalarFunction::getLengthVariable()
{
    return parameters.period;
}

bool ParametricScalarFunction::computeValueRange (double& min, double& max)
{
    double s0 = 0.0, s1 = 1.0;
    // The shape may cover less or more than 0 to 1, so its own range is scaled and not simply
    // replaced by minimum and maximum.
    if (auto* curve = shape.get())
        curve->getValueRange (s0, s1);
    else
    {
        min = std::min (parameters.getMinimum(), parameters.getMaximum());
        max = std::max (parameters.getMinimum(), parameters.getMaximum());
        return true;
    }
    // Rescaling is linear, so mapping the two ends is enough. It can reverse them: minimum 10,
    // maximum 30 and inverse turn 0 and 1 into 30 and 10, hence the sorting that follows.
    const double a = parameters.rescaleShapeOutput (s0);
    const double b = parameters.rescaleShapeOutput (s1);
    min = std::min (a, b);
    max = std::max (a, b);
    return true;
}

bool ParametricScalarFunction::canConvertTo (const qel::Object& target) const
{
    // The input class alone decides here; the output classes are not compared.
    if (auto* keys = asKeyframeFunction (target))
        return keys->getInputClass() == const_cast<ParametricScalarFunction*> (this)->getInputClass();
    return ScalarFunction::canConvertTo (target);
}

void ParametricScalarFunction::convertTo (qel::Object& target) const
{
    auto* keys = asKeyframeFunction (target);
    if (keys == nullptr)
    {
        ScalarFunction::convertTo (target);
        return;
    }
    // The target's keys are removed even when minimum or maximum is missing, in which case it
    // stays empty.
    keys->getKeys().clear (false);
    if (parameters.minimum != nullptr && parameters.maximum != nullptr)
    {
        keys->createKeyframeAt (0.0, *parameters.minimum, false, true);
        keys->createKeyframeAt (parameters.getPeriod(), *parameters.maximum, true, true);
    }
}

bool ParametricScalarFunction::canConvertFrom (const qel::Object& source) const
{
    return isFunctionOfSameClasses (*this, source);
}

void ParametricScalarFunction::convertFrom (const qel::Object& source)
{
    auto* function = asFunctionObject (source);
    if (function == nullptr)
        return;
    double lo, hi;
    // The bounds are read only after getDefinitionBounds has returned true. A source defined from
    // 2 to 7 gives a period of 5, and its start is not kept. An empty or reversed span falls back
    // to the input class's default large value, or to 1 when that class is no number.
    const double period = function->getDefinitionBounds (lo, hi) && hi > lo ? hi - lo : defaultOfNumberClass (getInputClass(), true, 1.0);
    numberComponents::setReal (parameters.period, period, true);
    // The strict comparison rejects a constant source, whose lo equals hi. Minimum and maximum
    // then come from the output class's defaults and do not collapse onto one value.
    if (function->computeValueRange (lo, hi) && lo < hi)
    {
        numberComponents::setReal (parameters.minimum, lo, true);
        numberComponents::setReal (parameters.maximum, hi, true);
    }
    else
    {
        numberComponents::setReal (parameters.minimum, defaultOfNumberClass (getOutputClass(), false, 0.0), true);
        numberComponents::setReal (parameters.maximum, defaultOfNumberClass (getOutputClass(), true, 1.0), true);
    }
    parameters.wrapMode.setValue (FunctionWrapMode::repeat);
}

Element* ParametricScalarFunction::getMainSubElement()
{
    return shape.get();
}

void ParametricScalarFunction::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // The shape pointer is declared ahead of the base class's dependencies.
    declarator.declareDependency (&shape);
    ScalarFunction::declareVariableDependencies (declarator);
}

juce::String ParametricScalarFunction::getDefaultLabel() const
{
    if (auto* curve = shape.get())
        return curve->getFriendlyName();
    return ScalarFunction::getDefaultLabel();
}

//==============================================================================
void FalloffFunction::declareAttributes (qel::DeclarationContext& c)
{
    declareToolShaderSource (c, "Function/FalloffFunction.kglsl");
}

void FalloffFunction::declareGeneratedAttributes (qel::DeclarationContext& c)
{
    declareAttributes (c);
    c.attribute ("friendlyName", "\"Falloff\"");
}

void FalloffFunction::declareGeneratedVariables (qel::DeclarationContext& c)
{
    c.variable (&FalloffFunction::exponent, "PositiveReal", "exponent", { { "default", "2.0" }, { "inlinedAt", "2.0" } });
    c.variable (&FalloffFunction::interval, "Interval(input)", "interval", { { "default", "{center=5.0,size=10.0,begin=0.0,end=10.0}" } });
    c.readOnlyVariable (&FalloffFunction::startsAtZero, "Boolean", "startsAtZero", { { "internal", "True" }, { "default", "True" } });
    c.readOnlyVariable (&FalloffFunction::inverseEnd, "Real", "inverseEnd", { { "internal", "True" }, { "dynamic", "True" }, { "default", "0.1" }, { "inlinedAt", "0.1" } });
}

FalloffFunction::FalloffFunction()
{
    // These values must agree with the declared defaults and with the 0 to 10 interval given in
    // setClass: inverseEnd is 1 / 10 = 0.1.
    exponent.setValue (2.0, false);
    startsAtZero.setValue (true, false);
    inverseEnd.setValue (0.1, false);
    qel::parentDeclaredMembers (*this);
}

void FalloffFunction::setClass (qel::Class* cls)
{
    ScalarFunction::setClass (cls);
    auto* inputClass = getInputClass();
    // An existing first component means the interval already has its class. Returning here keeps
    // an edited interval from being reset to 0 to 10 when the class is applied again.
    if (inputClass == nullptr || interval.getComponentObject (0) != nullptr)
        return;
    // The interval's class depends on the input class, so it is looked up by name, and it has to
    // be set before the range is written.
    interval.setClass (qel::findClassByName ("Interval(" + inputClass->getName() + ")"));
    interval.setBeginEnd (0.0, 10.0); // the declared default: center 5, size 10
    // The derived values are refreshed explicitly, without counting on a change notification from
    // the interval.
    updateShaderForm();
}

void FalloffFunction::childChanged (qel::Object* child, qel::Object* origin)
{
    // Changes to startsAtZero and inverseEnd do not pass this test, so updateShaderForm cannot
    // call itself again through the values it sets.
    if (child == &interval)
        updateShaderForm();
    ScalarFunction::childChanged (child, origin);
}

void FalloffFunction::updateShaderForm()
{
    const double end = interval.getEnd();
    // Requiring a positive end also keeps the division below away from zero. An interval from 0 to
    // 4 gives true and 0.25, and one from 1 to 4 gives false and 0.
    const bool fromZero = interval.getBegin() == 0.0 && end > 0.0;
    startsAtZero.setValue (fromZero, true);
    inverseEnd.setValue (fromZero ? 1.0 / end : 0.0, true);
}

bool FalloffFunction::evaluateScalar (double x, double& result)
{
    const double e = exponent.getValue();
    const double w = interval.getSize();
    const double end = interval.getEnd();
    // On the interval 0 to 10 with exponent 2, x = 5 gives 0.5 squared = 0.25. Clamping keeps
    // inputs before the interval at 1 and those past its end at 0. A zero size would divide by
    // zero, and a zero exponent would give 1 past the end because pow (0, 0) is 1, so both use the
    // step.
    if (e != 0.0 && w != 0.0)
        result = std::pow (std::clamp ((end - x) / w, 0.0, 1.0), e);
    else
        result = x < end ? 1.0 : 0.0;
    return true;
}

bool FalloffFunction::getInputBounds (double& min, double& max)
{
    min = 0.0;
    max = interval.getEnd();
    return true;
}

qel::Object* FalloffFunction::getLengthVariable()
{
    // The declared default lists center, size, begin and end in that order, which makes index 3
    // the end.
    return interval.getComponentObject (3);
}

bool FalloffFunction::computeValueRange (double& min, double& max)
{
    // The range is fixed because the base of the power is clamped to 0 to 1, whatever the
    // interval.
    min = 0.0;
    max = 1.0;
    return true;
}

bool FalloffFunction::canConvertFrom (const qel::Object& source) const
{
    return isFunctionOfSameClasses (*this, source);
}

void FalloffFunction::convertFrom (const qel::Object& source)
{
    double lo, hi;
    // A source without definition bounds leaves the interval unchanged. The derived shader values
    // are not set here and rely on childChanged.
    if (auto* function = asFunctionObject (source); function != nullptr && function->getDefinitionBounds (lo, hi))
        interval.setBeginEnd (lo, hi);
}

} // namespace vimor
