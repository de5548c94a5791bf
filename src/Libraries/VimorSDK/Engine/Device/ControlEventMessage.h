// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"

namespace vimor
{
/**
    One controller value from a control device to its views: the device posts it to the rendering
    service, which processes it at the start of its next step by handing it to the device's views.
*/
class ControlEventMessage : public qel::Message
{
    QEL_OBJECT (ControlEventMessage, qel::Message)

public:
    /** Declares device, controllerIdentifier, value and timestamp. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No device, controller or value. */
    ControlEventMessage();

    /** Gives the message to the device's views when the device still exists. */
    void process (qel::ExecutionContext& context) override;

    /** The device's friendly name and a blank, the identifier's text, "=" and the value's text
        (each part only when present). */
    juce::String toString() const override;

    /** The device that received the event. */
    qel::WeakPointer<ControlDevice> device;
    /** Which controller. */
    qel::OwnedPointer<ControllerIdentifier> controllerIdentifier;
    /** The controller's value. */
    qel::ObjectOwnedPointer value;
    /** The arrival time; not set by the devices. */
    qel::Seconds timestamp;
};

/** A view of a control device that receives its control-event messages. */
class ControlDeviceView : public qel::View
{
public:
    /** Passes control-event messages to messageReceived. */
    void objectEvent (qel::Object* event) override;

    /** One message from the viewed device; empty by default. */
    virtual void messageReceived (ControlEventMessage& message);
};

} // namespace vimor
