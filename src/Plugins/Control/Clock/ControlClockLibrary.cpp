// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Clock/ControlClockLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Control/Clock/CurrentTimeClockDevice.h"
#include "Plugins/Control/Clock/ManualClockDevice.h"
#include "Plugins/Control/Clock/MidiClockDevice.h"
#include "Plugins/Control/Clock/StreamClockDevice.h"

namespace vimor
{
// Registers the clock classes under the names by which the object system and the factories'
// attributes refer to them. Shared layers come before the classes built on them, and the
// factories' attributes tie each factory to its device and identifier classes by name. These
// strings must match the registered names, so renaming a class means changing its uses as base
// class and attribute too.
ControlClockLibrary::ControlClockLibrary()
{
    // Used for the three layers that leave work to subclasses or serve only as a base.
    const qel::ClassOptions abstract { 0, true, {} };
    qel::declareClass<ClockDeviceWithPlayableTransport> (*this, "ClockDeviceWithPlayableTransport", "ClockDevice", abstract);
    qel::declareClass<ClockDeviceWithManualOverride> (*this, "ClockDeviceWithManualOverride", "ClockDeviceWithPlayableTransport", abstract);
    qel::declareClass<CurrentTimeClockDevice> (*this, "CurrentTimeClockDevice", "ClockDeviceWithManualOverride");
    // This factory overrides no creation method, so the device class is named here in the
    // attributes.
    qel::declareClass<CurrentTimeClockDeviceFactory> (*this, "CurrentTimeClockDeviceFactory", "SingleDeviceFactory", { .attributes = { { "deviceBaseClass", "ClockDevice" }, { "deviceClass", "CurrentTimeClockDevice" } } });
    qel::declareClass<ManualClockDevice> (*this, "ManualClockDevice", "ClockDeviceWithPlayableTransport");
    qel::declareClass<ManualClockDeviceFactory> (*this, "ManualClockDeviceFactory", "DeviceFactory", { .attributes = { { "deviceBaseClass", "ClockDevice" }, { "deviceClass", "ManualClockDevice" }, { "deviceIdentifierClass", "StringDeviceIdentifier" } } });
    qel::declareClass<ManualClockTrigger> (*this, "ManualClockTrigger", "Tool");
    qel::declareClass<StreamClockDevice> (*this, "StreamClockDevice", "ClockDeviceWithManualOverride", abstract);
    qel::declareClass<MidiClockDeviceIdentifier> (*this, "MidiClockDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<MidiClockDevice> (*this, "MidiClockDevice", "StreamClockDevice");
    // Gives no deviceClass; the factory's createDevice builds the MidiClockDevice itself.
    qel::declareClass<MidiClockDeviceFactory> (*this, "MidiClockDeviceFactory", "DeviceFactory", { .attributes = { { "deviceBaseClass", "MidiClockDevice" }, { "deviceIdentifierClass", "MidiClockDeviceIdentifier" } } });
}

juce::String ControlClockLibrary::getName() const
{
    return "Clock";
}

} // namespace vimor
