// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Tool/Animation/TimelineClockBinding.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/VimorSDK/Tool/Animation/CueTransport.h"

namespace vimor
{
void TimelineClockBinding::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&TimelineClockBinding::enabled, "Boolean", "enabled");
    c.variable (&TimelineClockBinding::clock, "ClockDeviceSelector", "clock");
    c.variable (&TimelineClockBinding::startTime, "Seconds", "startTime");
    c.readOnlyVariable (&TimelineClockBinding::endTime, "Seconds", "endTime");
}

TimelineClockBinding::TimelineClockBinding()
{
    // lookAhead is not among the declared variables, so it is given its parent by hand after the
    // declared members get theirs.
    qel::parentDeclaredMembers (*this);
    lookAhead.setParent (this);
}

// Each look-ahead field is written only when it differs from its source, so the call followClock
// makes in each update changes nothing while the clock and the times stay the same.
CueTransportLookAhead& TimelineClockBinding::updateLookAhead()
{
    qel::Object* source = nullptr;
    // With no device, or a device without a CueTransport under "transport", source stays null and
    // replaces a look-ahead left by an earlier clock.
    if (auto* device = clock.getDevice())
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
    // A muted clock counts as no clock at all: followClock then returns before it touches the
    // transport.
    auto* device = dynamic_cast<ClockDevice*> (clock.getDevice());
    return device != nullptr && ! device->mute.getValue() ? device : nullptr;
}

bool TimelineClockBinding::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (! qel::Object::isVariableEditable (variable, declarator))
        return false;
    // enabled is answered before the test of its own value below; otherwise a disabled binding
    // could not be switched on again.
    if (variable == &enabled)
        return true;
    if (variable == &endTime)
        return false;
    // The dependency is declared before the value is read, so the answer for clock and startTime
    // stays tied to enabled whichever way it goes.
    declarator.declareDependency (const_cast<qel::Boolean*> (&enabled));
    return enabled.getValue();
}

namespace
{
/** Whether the importer holds what a weak pointer saves: a UID, nothing, a native pointer, or
    an address (unnamed entries, one of them a UID). */
bool holdsWeakPointer (qel::ObjectImporter& importer)
{
    switch (importer.getCurrentKind())
    {
        case qel::State::Type::weakPointerType:
        case qel::State::Type::voidType:
        case qel::State::Type::nativePointerType:
            return true;
        case qel::State::Type::variablesType:
            // Only the first two entries are looked at, and the first weak pointer among them
            // decides: unnamed gives true, named gives false. A state whose only weak pointer is
            // its third entry gives false.
            for (int i = 0; i < std::min (2, importer.getNumVariables()); ++i)
                if (auto* entry = importer.getVariablePointer (i); entry != nullptr && entry->getType() == qel::State::Type::weakPointerType)
                    return importer.getVariableName (i).isEmpty();
            return false;
        default:
            return false;
    }
}
} // namespace

bool TimelineClockBinding::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    // Every other variable, and a clock saved in any other form, takes the normal loading path.
    if (name != "clock" || ! holdsWeakPointer (importer))
        return qel::Object::loadVariable (importer, name);
    qel::WeakPointer<ClockDevice> device;
    // A failed read returns before selectDevice, so the current selection is kept.
    if (! device.load (importer))
        return false;
    clock.selectDevice (device.get());
    return true;
}

} // namespace vimor
