// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"

namespace vimor
{
// The device is bound as a weak pointer while identifier and value are owned, so a waiting message
// keeps its contents without keeping the device.
void ControlEventMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&ControlEventMessage::device, "WeakPointer(ControlDevice)", "device");
    c.variable (&ControlEventMessage::controllerIdentifier, "OwnedPointer(ControllerIdentifier)", "controllerIdentifier");
    c.variable (&ControlEventMessage::value, "ObjectOwnedPointer", "value");
    c.variable (&ControlEventMessage::timestamp, "Seconds", "timestamp");
}

ControlEventMessage::ControlEventMessage()
{
    qel::parentDeclaredMembers (*this);
}

void ControlEventMessage::process (qel::ExecutionContext&)
{
    // The device can be gone by the time the message is processed; the weak pointer then gives
    // null and the event reaches no view.
    if (auto* target = device.get())
        target->notifyViews (this);
}

juce::String ControlEventMessage::toString() const
{
    juce::String text;
    if (auto* target = const_cast<qel::WeakPointer<ControlDevice>&> (device).get())
        text << target->getFriendlyName() << " ";
    if (auto* id = controllerIdentifier.get())
        text << id->toString();
    // The "=" depends on any text before it, not on an identifier: a device named Desk with value
    // 64 and no identifier gives "Desk =64", a value alone "64". An empty value text adds no "=".
    if (auto* v = value.get())
        if (const auto valueText = v->toString(); valueText.isNotEmpty())
            text << (text.isNotEmpty() ? "=" : "") << valueText;
    return text;
}

//==============================================================================
void ControlDeviceView::objectEvent (qel::Object* event)
{
    // Other kinds of event fail the cast and are ignored.
    if (auto* message = dynamic_cast<ControlEventMessage*> (event))
        messageReceived (*message);
}

void ControlDeviceView::messageReceived (ControlEventMessage&) {}

} // namespace vimor
