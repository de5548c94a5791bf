// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineClockBinding.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace vimor
{
void TimelineClockBinding::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TimelineClockBinding::enabled, "Boolean", "enabled");
    c.variable (&TimelineClockBinding::clock, "WeakPointer(ClockDevice)", "clock");
    c.variable (&TimelineClockBinding::startTime, "Seconds", "startTime");
    c.readOnlyVariable (&TimelineClockBinding::endTime, "Seconds", "endTime");
}

TimelineClockBinding::TimelineClockBinding()
{
    for (qel::Object* member : std::initializer_list<qel::Object*> { &enabled, &clock, &startTime, &endTime, &lookAhead })
        member->setParent (this);
}

CueTransportLookAhead& TimelineClockBinding::updateLookAhead()
{
    qel::Object* source = nullptr;
    if (auto* device = clock.get())
        if (auto* transport = dynamic_cast<CueTransport*> (device->findVariable ("transport")))
            source = transport->getLookAhead();
    if (lookAhead.sourceLookAhead.get() != source)
        lookAhead.sourceLookAhead.set (source, true);
    if (lookAhead.startTime.getValue() != startTime.getValue())
        lookAhead.startTime.setValue (startTime.getValue(), true);
    if (lookAhead.endTime.getValue() != endTime.getValue())
        lookAhead.endTime.setValue (endTime.getValue(), true);
    return lookAhead;
}

ClockDevice* TimelineClockBinding::findUsableClock()
{
    auto* device = clock.get();
    return device != nullptr && ! device->mute.getValue() ? device : nullptr;
}

bool TimelineClockBinding::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    if (variable == &enabled)
        return true;
    if (variable == &endTime)
        return false;
    declarator.declareDependency (const_cast<qel::Boolean*> (&enabled));
    return enabled.getValue();
}

} // namespace vimor
