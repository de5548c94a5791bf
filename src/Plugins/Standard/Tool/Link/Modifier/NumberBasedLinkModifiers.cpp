// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/NumberBasedLinkModifiers.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Percentage.h"
#include "Libraries/Framework/Value/Real.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/VimorSDK/Tool/LinkChain.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"

#include <cmath>

namespace vimor
{
namespace
{
void setParents (qel::Object& owner, std::initializer_list<qel::Object*> members)
{
    for (auto* member : members)
        member->setParent (&owner);
}

void declareMainValues (qel::DeclarationContext& c, const char* main, const char* second = nullptr)
{
    c.attribute ("mainValue", "\"" + juce::String (main) + "\"");
    if (second != nullptr)
        c.attribute ("secondValue", "\"" + juce::String (second) + "\"");
}

bool checkDivisor (Element& element, const qel::Real& divisor, qel::SuccessStatus& result)
{
    if (! element.Element::checkValidity (result))
        return false;
    if (divisor.getValue() == 0.0)
    {
        result.setError ("Cannot divide by 0");
        return false;
    }
    return true;
}
} // namespace

//==============================================================================
bool NumberBasedLinkModifier::acceptsInputClass (qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    if (cls->inheritsFrom (qel::classOf<qel::Number>()))
        return true;
    auto* prototype = cls->getDefaultObject();
    if (prototype == nullptr)
        return false;
    const qel::Real real;
    return qel::canConvertToClass (*prototype, qel::classOf<qel::Real>()) && qel::canConvertToClass (real, cls);
}

qel::Class* NumberBasedLinkModifier::getOutputClass (qel::Class* inputClass)
{
    return inputClass;
}

bool NumberBasedLinkModifier::transformNonNumber (const qel::Object&, qel::Object&)
{
    return false;
}

bool NumberBasedLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    if (transformNonNumber (input, output))
        return true;
    if (auto* number = qel::dynamicCast<qel::Number> (&input))
    {
        auto* target = qel::dynamicCast<qel::Number> (&output);
        if (target == nullptr)
            return false;
        double y = target->getRealValue();
        // A result that is not finite stops the value: the target keeps its own.
        if (! transformNumber (number->getRealValue(), y) || ! std::isfinite (y))
            return false;
        target->setRealValue (constrainOutput (*target, y));
        return true;
    }
    qel::Real converted;
    if (! convertQuietly (input, converted))
        return false;
    double y = converted.getValue();
    if (! transformNumber (converted.getValue(), y) || ! std::isfinite (y))
        return false;
    converted.setValue (converted.constrainValue (y), false);
    return convertQuietly (converted, output);
}

bool NumberBasedLinkModifier::hasRealStep() const
{
    return true;
}

bool NumberBasedLinkModifier::applyToReal (double input, qel::Real& output)
{
    double y = output.getValue();
    if (! transformNumber (input, y) || ! std::isfinite (y))
        return false;
    writeReal (output, constrainOutput (output, y));
    return true;
}

double NumberBasedLinkModifier::constrainOutputSlow (const qel::Number& output, double y)
{
    // A Real's bounds come from its declaration, else from its class: they are read once per
    // output instead of by name at every value. The declaration follows from the output's own
    // signature, else from its place in its parent, so those (with the object and its class) are
    // the key: finding the place again scans the parent's variables.
    auto* cls = knownClassOf (output);
    if (cls != qel::classOf<qel::Real>() && ! qel::isKindOf<qel::Real> (&output))
        return output.constrainValue (y);
    auto* parent = output.getParent();
    const qel::VariableSignature* own = output.getSignature();
    if (&output != boundsOutput || cls != boundsClass || parent != boundsParent || own != boundsSignature)
    {
        lowestValue = output.getMinimum();
        highestValue = output.getMaximum();
        boundsOutput = &output;
        boundsClass = cls;
        boundsParent = parent;
        boundsSignature = own;
    }
    return y < lowestValue ? lowestValue : (y > highestValue ? highestValue : y);
}

void NumberBasedLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    // Every declared property of a number-based modifier lies after the element's own.
    if (child != nullptr && child->getParent() == this && getVariableIndex (child) >= qel::classOf<LinkModifier>()->getNumVariableSignatures())
        flagLinkHost (*this);
    LinkModifier::childChanged (child, origin);
}

//==============================================================================
void OffsetLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "offset", "complement");
}

void OffsetLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&OffsetLinkModifier::offset, "Real", "offset");
    c.variable (&OffsetLinkModifier::complement, "Trigger", "complement");
}

OffsetLinkModifier::OffsetLinkModifier()
{
    setParents (*this, { &offset, &complement });
}

bool OffsetLinkModifier::transformNumber (double x, double& result)
{
    lastInput = x;
    result = x + offset.getValue();
    return true;
}

void OffsetLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &complement)
    {
        // The current input maps to 0; a change made elsewhere than the rendering thread is ignored.
        if (isRenderingServiceThread())
        {
            qel::VolatileTransactionBuilder transaction (*this);
            offset.setValue (-lastInput);
        }
        return;
    }
    NumberBasedLinkModifier::childChanged (child, origin);
}

//==============================================================================
void MultiplyLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "factor");
}

void MultiplyLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MultiplyLinkModifier::factor, "Real", "factor", { { "default", "1.0" } });
}

MultiplyLinkModifier::MultiplyLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool MultiplyLinkModifier::transformNumber (double x, double& result)
{
    result = x * factor.getValue();
    return true;
}

//==============================================================================
void DivideLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "divisor");
}

void DivideLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DivideLinkModifier::divisor, "Real", "divisor", { { "default", "1.0" } });
}

DivideLinkModifier::DivideLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool DivideLinkModifier::transformNumber (double x, double& result)
{
    if (divisor.getValue() != 0.0)
        result = x / divisor.getValue();
    return true;
}

bool DivideLinkModifier::checkValidity (qel::SuccessStatus& result)
{
    return checkDivisor (*this, divisor, result);
}

//==============================================================================
void ModuloLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "divisor");
}

void ModuloLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ModuloLinkModifier::divisor, "Real", "divisor", { { "default", "1.0" } });
}

ModuloLinkModifier::ModuloLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool ModuloLinkModifier::transformNumber (double x, double& result)
{
    if (divisor.getValue() != 0.0)
        result = std::fmod (x, divisor.getValue());
    return true;
}

bool ModuloLinkModifier::checkValidity (qel::SuccessStatus& result)
{
    return checkDivisor (*this, divisor, result);
}

//==============================================================================
bool InvertLinkModifier::acceptsInputClass (qel::Class* cls)
{
    if (cls == qel::classOf<qel::Boolean>() || cls == qel::classOf<qel::ActivationState>())
        return true;
    return NumberBasedLinkModifier::acceptsInputClass (cls);
}

bool InvertLinkModifier::transformNumber (double x, double& result)
{
    result = x == 0.0 ? 0.0 : 1.0 / x;
    return true;
}

bool InvertLinkModifier::transformNonNumber (const qel::Object& input, qel::Object& output)
{
    if (auto* percentage = qel::dynamicCast<qel::Percentage> (&input))
    {
        auto* number = qel::dynamicCast<qel::Number> (&output);
        if (number == nullptr)
            return false;
        number->setRealValue (juce::jlimit (0.0, 1.0, 1.0 - percentage->getValue()));
        return true;
    }
    if (auto* boolean = qel::dynamicCast<qel::Boolean> (&input))
    {
        auto* result = qel::dynamicCast<qel::Boolean> (&output);
        if (result == nullptr)
            return false;
        result->setValue (! boolean->getValue());
        return true;
    }
    if (auto* state = qel::dynamicCast<qel::ActivationState> (&input))
    {
        auto* result = qel::dynamicCast<qel::ActivationState> (&output);
        if (result == nullptr)
            return false;
        result->setValue (state->getValue() == qel::ActivationState::inactive ? qel::ActivationState::active : qel::ActivationState::inactive);
        return true;
    }
    return false;
}

bool InvertLinkModifier::activate()
{
    flagLinkHost (*this);
    return true;
}

void InvertLinkModifier::deactivate()
{
    flagLinkHost (*this);
}

//==============================================================================
void FloorLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "radix");
}

void FloorLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&FloorLinkModifier::radix, "PositiveReal", "radix", { { "default", "1.0" } });
}

FloorLinkModifier::FloorLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool FloorLinkModifier::transformNumber (double x, double& result)
{
    // Truncated in double precision: a quotient beyond 32 bits keeps its size.
    if (radix.getValue() != 0.0)
        result = std::trunc (x / radix.getValue()) * radix.getValue();
    return true;
}

//==============================================================================
void PowerLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "power");
}

void PowerLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&PowerLinkModifier::power, "PositiveReal", "power", { { "default", "1.0" } });
}

PowerLinkModifier::PowerLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool PowerLinkModifier::transformNumber (double x, double& result)
{
    result = std::pow (x, power.getValue());
    return true;
}

//==============================================================================
bool AbsoluteLinkModifier::transformNumber (double x, double& result)
{
    result = std::fabs (x);
    return true;
}

bool AbsoluteLinkModifier::activate()
{
    flagLinkHost (*this);
    return true;
}

void AbsoluteLinkModifier::deactivate()
{
    flagLinkHost (*this);
}

//==============================================================================
void MinimumLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "value");
}

void MinimumLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MinimumLinkModifier::value, "Real", "value");
}

MinimumLinkModifier::MinimumLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool MinimumLinkModifier::transformNumber (double x, double& result)
{
    result = value.getValue() < x ? value.getValue() : x;
    return true;
}

//==============================================================================
void MaximumLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "value");
}

void MaximumLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&MaximumLinkModifier::value, "Real", "value");
}

MaximumLinkModifier::MaximumLinkModifier()
{
    qel::parentDeclaredMembers (*this);
}

bool MaximumLinkModifier::transformNumber (double x, double& result)
{
    result = value.getValue() > x ? value.getValue() : x;
    return true;
}

//==============================================================================
void ClampLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "min", "max");
}

void ClampLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ClampLinkModifier::min, "Real", "min");
    c.variable (&ClampLinkModifier::max, "Real", "max", { { "default", "1.0" } });
}

ClampLinkModifier::ClampLinkModifier()
{
    setParents (*this, { &min, &max });
}

bool ClampLinkModifier::transformNumber (double x, double& result)
{
    if (x < min.getValue())
        result = min.getValue();
    else if (x > max.getValue())
        result = max.getValue();
    else
        result = x;
    return true;
}

//==============================================================================
void RemapLinkModifier::declareAttributes (qel::DeclarationContext& c)
{
    declareMainValues (c, "inputRange", "outputRange");
}

void RemapLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RemapLinkModifier::inputRange, "Interval(Real)", "inputRange", { { "default", "{center=0.5,size=1.0,begin=0.0,end=1.0}" } });
    c.variable (&RemapLinkModifier::outputRange, "Interval(Real)", "outputRange", { { "default", "{center=0.5,size=1.0,begin=0.0,end=1.0}" } });
    c.variable (&RemapLinkModifier::inverse, "Boolean", "inverse");
}

RemapLinkModifier::RemapLinkModifier()
{
    setParents (*this, { &inputRange, &outputRange, &inverse });
    // The declared default gives the ranges their class but not their values.
    if (auto* cls = qel::findClassByName ("Interval(Real)"))
        for (auto* range : { &inputRange, &outputRange })
        {
            range->setClass (cls);
            range->setBeginEnd (0.0, 1.0);
        }
}

qel::Class* RemapLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Real>();
}

bool RemapLinkModifier::transformNumber (double x, double& result)
{
    double t = (x - inputRange.getBegin()) / inputRange.getSize();
    if (inverse.getValue())
        t = 1.0 - t;
    result = t * outputRange.getSize() + outputRange.getBegin();
    return true;
}

bool RemapLinkModifier::checkValidity (qel::SuccessStatus& result)
{
    if (! Element::checkValidity (result))
        return false;
    if (inputRange.getSize() == 0.0)
    {
        result.setError ("Input range has no size");
        return false;
    }
    return true;
}

void RemapLinkModifier::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &inverse)
    {
        LinkModifier::childChanged (child, origin);
        return;
    }
    NumberBasedLinkModifier::childChanged (child, origin);
}

} // namespace vimor
