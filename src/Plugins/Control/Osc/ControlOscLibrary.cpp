// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/ControlOscLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Control/Osc/JuceOscControlDevice.h"
#include "Plugins/Control/Osc/OscControllerIdentifier.h"

namespace vimor
{
// Registers the OSC value type, controller identifier, device and device factory with the
// framework under their text names. The factory's attributes refer to its device and identifier
// classes by such names, so renaming a class means changing those strings too. The friendly names
// carry their own quotation marks inside the literal.
ControlOscLibrary::ControlOscLibrary()
{
    qel::declareEnumeration<OscValueType> (*this, "OscValueType");
    qel::declareClass<OscControllerIdentifier> (*this, "OscControllerIdentifier", "ControllerIdentifier");
    qel::declareClass<JuceOscControlDevice> (*this, "JuceOscControlDevice", "ControlDevice", { .attributes = { { "friendlyName", "\"Osc Control\"" } } });
    qel::declareClass<JuceOscControlDeviceFactory> (*this, "JuceOscControlDeviceFactory", "DeviceFactory", { .attributes = { { "friendlyName", "\"OSC Controller\"" }, { "deviceBaseClass", "JuceOscControlDevice" }, { "deviceIdentifierClass", "SocketDeviceIdentifier" } } });
}

juce::String ControlOscLibrary::getName() const
{
    return "Osc";
}

} // namespace vimor
