// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Keyboard/ControlKeyboardLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Control/Keyboard/KeyboardControlDevices.h"

namespace vimor
{
// Registers the keyboard and mouse classes under the names by which the framework refers to them,
// with base classes from this library ahead of the classes derived from them.
ControlKeyboardLibrary::ControlKeyboardLibrary()
{
    qel::declareClass<KeyboardControllerIdentifier> (*this, "KeyboardControllerIdentifier", "ControllerIdentifier");
    qel::declareClass<KeyboardControlDevice> (*this, "KeyboardControlDevice", "ControlDevice");
    qel::declareClass<JuceKeyboardControlDevice> (*this, "JuceKeyboardControlDevice", "KeyboardControlDevice");
    // The attributes name classes as text, so the compiler does not notice a renamed class; they
    // have to be changed along with the declarations above. The identifier carries its own inner
    // quotes because it is a string value, not a class name.
    qel::declareClass<JuceKeyboardControlDeviceFactory> (*this, "JuceKeyboardControlDeviceFactory", "SingleDeviceFactory", { .attributes = { { "deviceBaseClass", "KeyboardControlDevice" }, { "deviceClass", "JuceKeyboardControlDevice" }, { "deviceIdentifier", "\"Keyboard\"" } } });
    // Declared ahead of MouseControllerIdentifier, whose variable type refers to this enumeration
    // by name.
    qel::declareEnumeration<MouseValueType> (*this, "MouseValueType");
    qel::declareClass<MouseControllerIdentifier> (*this, "MouseControllerIdentifier", "ControllerIdentifier");
    qel::declareClass<MouseControlDevice> (*this, "MouseControlDevice", "ControlDevice");
    qel::declareClass<JuceMouseControlDevice> (*this, "JuceMouseControlDevice", "MouseControlDevice");
    qel::declareClass<MouseControlDeviceFactory> (*this, "MouseControlDeviceFactory", "SingleDeviceFactory", { .attributes = { { "deviceBaseClass", "MouseControlDevice" }, { "deviceClass", "JuceMouseControlDevice" }, { "deviceIdentifier", "\"Mouse\"" } } });
}

juce::String ControlKeyboardLibrary::getName() const
{
    return "Keyboard";
}

} // namespace vimor
