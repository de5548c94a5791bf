// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Target/ElementLinkTarget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace vimor
{
// Maps one incoming percentage to three states of an element: loaded, active and intensity.
// setValue passes the number to applyValue, which writes all three in one volatile transaction,
// and then keeps a copy in lastSetValue. That copy serves getValue and lets childChanged replay
// the value through applyLastValue when a threshold is edited, so the element follows the edit
// without new input.
void ElementLinkTarget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementLinkTarget::target, "WeakPointer(Element)", "target");
    c.variable (&ElementLinkTarget::intensityThreshold, "Percentage", "intensityThreshold", { { "default", "0.03" }, { "advanced", "True" } });
    c.variable (&ElementLinkTarget::activationThreshold, "Percentage", "activationThreshold", { { "default", "0.02" }, { "advanced", "True" } });
    c.variable (&ElementLinkTarget::preloadThreshold, "Percentage", "preloadThreshold", { { "default", "0.01" }, { "advanced", "True" } });
    c.readOnlyVariable (&ElementLinkTarget::lastSetValue, "ObjectOwnedPointer", "lastSetValue");
}

// These initial values equal the defaults given in declareVariables; change both together.
ElementLinkTarget::ElementLinkTarget()
    : intensityThreshold (0.03), activationThreshold (0.02), preloadThreshold (0.01)
{
    qel::parentDeclaredMembers (*this);
}

ElementLinkTarget::~ElementLinkTarget()
{
    lastSetValue.set (nullptr, false);
}

qel::Class* ElementLinkTarget::getValueClass()
{
    return qel::classOf<qel::Percentage>();
}

qel::Object* ElementLinkTarget::getValue()
{
    // The received value comes first because the intensity is the result of the ramp: with the
    // default thresholds an input of 0.515 leaves an intensity of 0.5, and 0.515 is what is
    // returned here.
    if (auto* last = lastSetValue.get())
        return last;
    if (auto* element = target.get())
        return element->getIntensityVariable();
    return nullptr;
}

void ElementLinkTarget::setValue (const qel::Object& value)
{
    auto* percentage = qel::dynamicCast<qel::Percentage> (&value);
    if (percentage == nullptr || target.get() == nullptr)
        return;
    applyValue (percentage->getValue());
    assignCopy (lastSetValue, &value);
}

void ElementLinkTarget::applyValue (double value)
{
    auto* element = target.get();
    if (element == nullptr)
        return;
    // With the default thresholds, 0.015 loads the element without activating it, 0.025 also
    // activates it at intensity 0, and 0.515 gives (0.515 - 0.03) / 0.97 = 0.5.
    qel::VolatileTransactionBuilder transaction (*element);
    if (auto* intensity = element->getIntensityVariable())
    {
        const double threshold = intensityThreshold.getValue();
        // This full intensity stands when activationThreshold is 1: there is no ramp then, and the
        // element is switched by its activation alone, at a value of 1.
        double rise = 1.0;
        if (activationThreshold.getValue() < 1.0)
            // At a threshold of 1 the ramp has no width: full at 1, nothing below.
            rise = threshold < 1.0 ? (value - threshold) / (1.0 - threshold) : (value >= 1.0 ? 1.0 : 0.0);
        // Values below the threshold give a negative rise, which the clamp turns into 0.
        intensity->setValue (juce::jlimit (0.0, 1.0, rise));
    }
    element->setLoaded (value >= preloadThreshold.getValue());
    element->setActive (value >= activationThreshold.getValue());
}

void ElementLinkTarget::applyLastValue()
{
    // Before a first value there is nothing to replay, and a threshold edit leaves the element as
    // it is.
    if (auto* last = qel::dynamicCast<qel::Percentage> (lastSetValue.get()))
        applyValue (last->getValue());
}

void ElementLinkTarget::childChanged (qel::Object* child, qel::Object* origin)
{
    // The corrections below change sibling thresholds, which can lead back here; adjusting keeps
    // such nested calls from correcting and applying again, while they still reach the base class.
    if (! adjusting && (child == &intensityThreshold || child == &activationThreshold || child == &preloadThreshold))
    {
        adjusting = true;
        const double activationValue = activationThreshold.getValue();
        // activationThreshold is the reference. Moved to 0.05, it pushes an intensityThreshold of
        // 0.03 up to 0.05; moved to 0.005, it pulls a preloadThreshold of 0.01 down to 0.005. The
        // other two give way themselves: a preloadThreshold set to 0.04 against an activation of
        // 0.02 returns to 0.02.
        if (child == &intensityThreshold)
        {
            if (activationValue > intensityThreshold.getValue())
                intensityThreshold.setValue (activationValue);
        }
        else if (child == &activationThreshold)
        {
            if (preloadThreshold.getValue() > activationValue)
                preloadThreshold.setValue (activationValue);
            if (activationValue > intensityThreshold.getValue())
                intensityThreshold.setValue (activationValue);
        }
        else if (preloadThreshold.getValue() > activationValue)
            preloadThreshold.setValue (activationValue);
        // Runs after the corrections, so the value is applied with thresholds that are in order
        // again.
        applyLastValue();
        adjusting = false;
    }
    LinkTarget::childChanged (child, origin);
}

bool ElementLinkTarget::checkValidity (qel::SuccessStatus& result)
{
    if (! LinkTarget::checkValidity (result))
        return false;
    if (target.get() == nullptr)
    {
        result.setError ("Link target doesn't have a target");
        return false;
    }
    return true;
}

juce::String ElementLinkTarget::getDefaultLabel() const
{
    auto* element = const_cast<qel::WeakPointer<Element>&> (target).get();
    return element != nullptr ? element->getFriendlyName() : juce::String ("<Disconnected>");
}

void ElementLinkTarget::declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator)
{
    // A target that points at this object itself is passed over, as the call would otherwise
    // recurse without end.
    if (auto* element = target.get(); element != nullptr && element != this)
        element->declareVariableDependencies (declarator);
    declarator.declareDependency (&target);
    LinkTarget::declareVariableDependencies (declarator);
}

} // namespace vimor
