// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Element/DeclaringObject.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Tool/LinkSource.h"

namespace vimor
{
/** Moves the device choice that older states keep inside the controller identifier's State into
    the device selector, before the normal load; false when it is there and does not load. */
bool loadLegacyDeviceChoice (qel::ObjectImporter& importer, DeviceSelector& device);

/**
    A source taking the values of one controller of a control device (a MIDI controller, an OSC
    argument, a key): a matching control-event message leaves a copy of its value in lastSetValue
    and flags the link, which reads that copy in the frame's update. It can send a value back to
    the controller.

    @code
    source->device.selectDevice (midi);
    source->controllerIdentifier.set (new MidiControllerIdentifier (...), true);
    @endcode
*/
class SinglePrecisionDeviceLinkSource : public DeviceLinkSource
{
    /** Declares device, controllerIdentifier and lastSetValue (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (SinglePrecisionDeviceLinkSource, DeviceLinkSource);

    /** No device, no controller. */
    SinglePrecisionDeviceLinkSource();
    /** Releases the identifier and the last value. */
    ~SinglePrecisionDeviceLinkSource() override;

    /** The controller's value class; null without a controller. */
    qel::Class* getValueClass() override;
    /** The last value received or sent; null before any. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** With a device and a controller: keeps a copy of value, then sends it to the controller. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Whether the message comes from the selected device and names this controller. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** A matching message's value is kept by copy and flags the link. */
    void processMessage (ControlEventMessage& message) override;
    /** "Device rule source without controller identifier"; the device's check; the controller's
        compatibility with the device; then the link source's check. */
    bool checkValidity (qel::SuccessStatus& result) override;
    /** The controller's text, else "<null>". */
    juce::String getDefaultLabel() const override;
    /** Older states hold the device choice inside the controller identifier. */
    bool load (qel::ObjectImporter& importer) override;
    /** controllerIdentifier and, when set, the identifier and its variables; then the element's. */
    void declareVariableDependencies (qel::VariableDependenciesDeclarator& declarator) override;

    /** The control device listened to. */
    ControlDeviceSelector device;
    /** Which controller of that device. */
    qel::OwnedPointer<ControllerIdentifier> controllerIdentifier;
    /** A copy of the last value received or sent. Not saved. */
    qel::ObjectOwnedPointer lastSetValue;

protected:
    /** Whether the message comes from the selected device and names identifier. */
    bool matchesIdentifier (ControlEventMessage& message, const ControllerIdentifier* identifier);
    /** The checks of checkValidity before the link source's own. */
    bool checkDeviceAndController (qel::SuccessStatus& result);
};

/**
    Two controllers of one device combined into one integer: the first gives the high part and the
    second the low byte ((high << 8) | (low & 0xFF)), swapped with switchHighAndLowParts. Until the
    second has sent anything the first value alone is answered; a first value that is not an
    Integer answers nothing. It sends nothing back.
*/
class DoublePrecisionDeviceLinkSource : public SinglePrecisionDeviceLinkSource
{
    /** Declares switchHighAndLowParts, secondControllerIdentifier and lastSetValueSecond (read-only). */
    VIMOR_OBJECT_DECLARING_VARIABLES (DoublePrecisionDeviceLinkSource, SinglePrecisionDeviceLinkSource);

    /** No second controller. */
    DoublePrecisionDeviceLinkSource();
    /** Releases the second identifier and the values. */
    ~DoublePrecisionDeviceLinkSource() override;

    /** The combined value (see the class description), or null. */
    const qel::Object* getValue (FrameInformation& frame) override;
    /** Nothing. */
    void sendValueToDevice (const qel::Object& value) override;
    /** Whether either controller matches. */
    bool matchesMessage (ControlEventMessage& message) override;
    /** Each matching controller's value is kept by copy and flags the link. */
    void processMessage (ControlEventMessage& message) override;
    /** The single-precision checks, then the second controller's compatibility. */
    bool checkValidity (qel::SuccessStatus& result) override;

    /** Whether the second controller gives the high part. */
    qel::Boolean switchHighAndLowParts;
    /** The second controller of the same device. */
    qel::OwnedPointer<ControllerIdentifier> secondControllerIdentifier;
    /** A copy of the second controller's last value. Not saved. */
    qel::ObjectOwnedPointer lastSetValueSecond;

private:
    qel::ObjectOwnedPointer combined;
};

} // namespace vimor
