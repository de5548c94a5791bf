// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Modifier/ConversionLinkModifiers.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Number.h"
#include "Libraries/Framework/Value/Percentage.h"

namespace vimor
{
// Converts link values to a percentage or to a Real. For each modifier acceptsInputClass decides
// by class which inputs may be linked, getOutputClass names the result's class whatever the input,
// and apply converts the value itself. apply reports failure by returning false.
void ToPercentageLinkModifier::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ToPercentageLinkModifier::minimum, "Real", "minimum");
    c.variable (&ToPercentageLinkModifier::maximum, "Real", "maximum", { { "default", "1.0" } });
}

// Sets maximum to the declared default itself, so a modifier built directly also has the range 0
// to 1.
ToPercentageLinkModifier::ToPercentageLinkModifier()
    : maximum (1.0)
{
    qel::parentDeclaredMembers (*this);
}

bool ToPercentageLinkModifier::acceptsInputClass (qel::Class* cls)
{
    return cls != nullptr && (cls->inheritsFrom (qel::classOf<qel::Number>()) || cls->inheritsFrom (qel::classOf<qel::Boolean>()) || cls->inheritsFrom (qel::classOf<qel::ActivationState>()));
}

qel::Class* ToPercentageLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Percentage>();
}

// Any Number will do as output. An input of none of the three kinds counts as 0 and is still
// mapped, so with the range [-1, 1] it gives 0.5.
bool ToPercentageLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    auto* percentage = qel::dynamicCast<qel::Number> (&output);
    if (percentage == nullptr)
        return false;
    double c = 0.0;
    if (auto* number = qel::dynamicCast<qel::Number> (&input))
        c = number->getRealValue();
    else if (auto* boolean = qel::dynamicCast<qel::Boolean> (&input))
        c = boolean->getValue() ? 1.0 : 0.0;
    else if (auto* state = qel::dynamicCast<qel::ActivationState> (&input))
        c = state->getValue() == qel::ActivationState::active ? 1.0 : 0.0;
    const double lo = minimum.getValue(), hi = maximum.getValue();
    double result = 0.0;
    // With minimum 2, maximum 10 and input 4, (4 - 10) / (2 - 10) is 0.75 and the result 0.25.
    // With the bounds swapped, minimum 10 and maximum 2, the same input gives (4 - 10) / (2 - 10)
    // = 0.75. Equal bounds enter neither branch, which avoids a division by zero.
    if (lo < hi)
        result = 1.0 - juce::jlimit (0.0, 1.0, (c - hi) / (lo - hi));
    else if (lo > hi)
        result = juce::jlimit (0.0, 1.0, (c - lo) / (hi - lo));
    percentage->setRealValue (juce::jlimit (0.0, 1.0, result));
    return true;
}

juce::String ToPercentageLinkModifier::getDefaultLabel() const
{
    return LinkModifier::getDefaultLabel() + " [" + minimum.toString() + ", " + maximum.toString() + "]";
}

void ToPercentageLinkModifier::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // apply and the default label both read the two bounds.
    declarator.declareDependency (&minimum);
    declarator.declareDependency (&maximum);
    LinkModifier::declareVariableDependencies (declarator);
}

//==============================================================================
bool ToRealLinkModifier::acceptsInputClass (qel::Class* cls)
{
    if (cls == nullptr)
        return false;
    // Answered before the prototype is asked for, so a number class needs no default object to be
    // accepted.
    if (cls->inheritsFrom (qel::classOf<qel::Number>()))
        return true;
    // Other classes are judged by their default object, and one that has none is refused.
    auto* prototype = cls->getDefaultObject();
    return prototype != nullptr && qel::canConvertToClass (*prototype, qel::classOf<qel::Real>());
}

qel::Class* ToRealLinkModifier::getOutputClass (qel::Class*)
{
    return qel::classOf<qel::Real>();
}

bool ToRealLinkModifier::apply (const qel::Object& input, const qel::Object*, qel::Object& output)
{
    // Two numbers are copied directly. If either side is not a Number, control falls through to
    // the general conversion, whose success is the return value.
    if (auto* number = qel::dynamicCast<qel::Number> (&input))
        if (auto* real = qel::dynamicCast<qel::Number> (&output))
        {
            real->setRealValue (number->getRealValue());
            return true;
        }
    return convertQuietly (input, output);
}

} // namespace vimor
