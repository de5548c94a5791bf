// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Tool/LinkTarget.h"

namespace vimor
{
/**
    A target sending the values it receives to one controller of a control device (a MIDI
    controller, an OSC address). It keeps a copy of the last value sent, or of the last value a
    matching message brought, in lastSetValue; it never flags a link.
*/
class SinglePrecisionDeviceLinkTarget : public DeviceLinkTarget
{
    /** Declares device, controllerIdentifier and lastSetValue (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SinglePrecisionDeviceLinkTarget, DeviceLinkTarget);

    /** No device, no controller. */
    SinglePrecisionDeviceLinkTarget();
    /** Releases the identifier and the last value. */
    ~SinglePrecisionDeviceLinkTarget() override;

    /** The controller's value class; null without a controller. */
    qel::Class* getValueClass() override;
    /** Whether the message comes from the selected device and names this controller. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** A matching message's value is kept by copy. */
    void processMessage (ControlEventMessage& message) override;
    /** The last value sent or received; null before any. */
    qel::Object* getValue() override;
    /** With a device and a controller, sends value to the controller; keeps a copy in any case. */
    void setValue (const qel::Object& value) override;
    /** "Device rule target without controller identifier"; the device's check; the controller's
        compatibility with the device; then the link target's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The controller's text, else "<null>". */
    juce::String getDefaultLabel() const override;
    /** Older states hold the device choice inside the controller identifier. */
    bool load (qel::ObjectImporter& importer) override;
    /** controllerIdentifier and, when set, the identifier; then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The control device written. */
    ControlDeviceSelector device;
    /** Which controller of that device. */
    qel::OwnedPointer<ControllerIdentifier> controllerIdentifier;
    /** A copy of the last value sent or received. Not saved. */
    qel::ObjectOwnedPointer lastSetValue;
};

} // namespace vimor
