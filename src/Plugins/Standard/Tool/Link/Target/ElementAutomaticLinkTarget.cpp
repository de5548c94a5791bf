// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Standard/Tool/Link/Target/ElementAutomaticLinkTarget.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/VimorSDK/Engine/FrameInformation.h"
#include "Libraries/VimorSDK/Tool/LinkHost.h"
#include "Plugins/Standard/Tool/Function/Shape/BasicFunctionShapes.h"

namespace vimor
{
// Spreads an on/off request over several frames. setValue stores the request and switches an
// inactive element on; postUpdate compares the request with that of the previous update, moves the
// start time of the fade when they differ and writes the intensity, with shapeAt bending the
// linear progress. Switching off happens in postUpdate alone, once the intensity has run down.
// childChanged puts a linear ramp in place of a removed shape.
void ElementAutomaticLinkTarget::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ElementAutomaticLinkTarget::speed, "Seconds", "speed", { { "default", "1.0" } });
    c.variable (&ElementAutomaticLinkTarget::unloadTargetElement, "Boolean", "unloadTargetElement");
    c.variable (&ElementAutomaticLinkTarget::interpolationShape, "OwnedPointer(FunctionShape)", "interpolationShape",
                { { "default", "=> 'SineFunctionShape void" }, { "increasingFunction", "True" } });
}

ElementAutomaticLinkTarget::ElementAutomaticLinkTarget()
{
    speed.setValue (1.0, false);
    qel::parentDeclaredMembers (*this);
}

ElementAutomaticLinkTarget::~ElementAutomaticLinkTarget()
{
    // With the flag set, childChanged does not answer the emptied pointer with a new ramp while
    // the object is being destroyed.
    replacingShape = true;
    interpolationShape.set (nullptr, false);
}

qel::Class* ElementAutomaticLinkTarget::getValueClass()
{
    return qel::classOf<qel::Boolean>();
}

void ElementAutomaticLinkTarget::setValue (const qel::Object& value)
{
    auto* boolean = qel::dynamicCast<qel::Boolean> (&value);
    auto* element = qel::dynamicCast<Element> (target.get());
    if (boolean == nullptr || element == nullptr)
        return;
    // Stored before the activation test: True on an element that is still fading out, and so still
    // active, turns the fade round in postUpdate without resetting the intensity to 0.
    requested = boolean->getValue();
    if (requested && element->activation.getValue() != qel::ActivationState::active)
    {
        qel::VolatileTransactionBuilder transaction (*element);
        // The intensity drops to 0 before the activation, so the element does not come on at its
        // former intensity ahead of the first step of the fade.
        if (auto* intensity = element->getIntensityVariable())
            intensity->setValue (0.0);
        element->setLoaded (true);
        element->setActive (true);
    }
}

double ElementAutomaticLinkTarget::shapeAt (double progress)
{
    auto* shape = interpolationShape.get();
    return shape != nullptr ? shape->evaluate (progress) : progress;
}

void ElementAutomaticLinkTarget::postUpdate (FrameInformation& frame)
{
    const double now = frame.getTime();
    const double duration = speed.getValue();
    // A duration of 0 counts as finished, which also avoids the division. transitionStart is
    // captured by reference, so the second call below sees the moved start.
    auto progressNow = [&] { return duration == 0.0 ? 1.0 : juce::jlimit (0.0, 1.0, (now - transitionStart) / duration); };
    // With a speed of 2 s and a fade in begun at 10, False at 10.5 finds progress 0.25 and moves
    // the start to 10.5 - 2 * 0.75 = 9. Progress is then 0.75, and the fade out evaluates the
    // shape at 1 - 0.75 = 0.25, where the fade in had arrived.
    if (requested != previousRequested)
        // A fade that reverses continues from the mirrored point.
        transitionStart = now - duration * (1.0 - progressNow());
    const double progress = progressNow();

    if (auto* element = qel::dynamicCast<Element> (target.get()))
    {
        auto* intensity = element->getIntensityVariable();
        const double current = intensity != nullptr ? intensity->getValue() : 0.0;
        if (requested)
        {
            // Once the intensity is exactly 1, no further transaction is opened.
            if (intensity != nullptr && current != 1.0)
            {
                qel::VolatileTransactionBuilder transaction (*intensity);
                intensity->setValue (shapeAt (progress));
            }
        }
        else if (element->activation.getValue() == qel::ActivationState::active)
        {
            qel::VolatileTransactionBuilder transaction (*element);
            if (intensity != nullptr)
            {
                intensity->setValue (shapeAt (1.0 - progress));
                // current was read before the write above, so the element goes off in the update
                // after the one that brought the intensity to 0.001 or less.
                if (current <= 0.001)
                {
                    intensity->setValue (0.0);
                    element->setActive (false);
                    if (unloadTargetElement.getValue())
                        element->setLoaded (false);
                }
            }
        }
    }
    ParameterLinkTarget::postUpdate (frame);
    // Updated last, so that a changed request moves the start time in one update only.
    previousRequested = requested;
}

bool ElementAutomaticLinkTarget::preload()
{
    flagLinkHost (*this);
    return true;
}

void ElementAutomaticLinkTarget::childChanged (qel::Object* child, qel::Object* origin)
{
    if (child == &interpolationShape && interpolationShape.get() == nullptr && ! replacingShape)
    {
        replacingShape = true;
        interpolationShape.set (static_cast<FunctionShape*> (qel::classOf<LinearRampFunctionShape>()->createObject (nullptr)), true);
        replacingShape = false;
    }
    ParameterLinkTarget::childChanged (child, origin);
}

bool ElementAutomaticLinkTarget::checkValidity (qel::SuccessStatus& result)
{
    // This goes straight to LinkTarget's check, past ParameterLinkTarget's, so the missing target
    // is tested again below.
    if (! LinkTarget::checkValidity (result))
        return false;
    auto* object = target.get();
    if (object == nullptr)
    {
        result.setError ("Link target doesn't have a target");
        return false;
    }
    auto* element = qel::dynamicCast<Element> (object);
    if (element == nullptr)
    {
        result.setError ("Target is not an element");
        return false;
    }
    if (element->getIntensityVariable() == nullptr)
    {
        result.setWarning ("Target has no intensity, you can just expose its activation instead");
        return false;
    }
    return true;
}

} // namespace vimor
