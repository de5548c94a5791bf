// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Library/ControlLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Plugins/Control/Clock/ControlClockLibrary.h"
#include "Plugins/Control/ControlPJLinkLibrary.h"
#include "Plugins/Control/Keyboard/ControlKeyboardLibrary.h"
#include "Plugins/Control/Midi/ControlMidiLibrary.h"
#include "Plugins/Control/Osc/ControlOscLibrary.h"
#include "Plugins/Control/SocketDeviceIdentifier.h"
#include "Plugins/Control/VideoOutput/ControlVideoOutputLibrary.h"

namespace vimor
{
// Fills the control plugin's root library while it is constructed, first with two device
// identifier classes and then with the child libraries from a table of names and creating
// functions, and answers for its name and description.
ControlLibrary::ControlLibrary()
{
    qel::declareClass<LocalNetworkAddressDeviceIdentifier> (*this, "LocalNetworkAddressDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<SocketDeviceIdentifier> (*this, "SocketDeviceIdentifier", "DeviceIdentifier");
    // The table holds pointers to creating functions, not libraries, so it can be a compile-time
    // constant.
    static constexpr ChildLibrary children[] = { { "Keyboard", &create<ControlKeyboardLibrary> }, { "Midi", &create<ControlMidiLibrary> }, { "Osc", &create<ControlOscLibrary> }, { "PJLink", &create<ControlPJLinkLibrary> }, { "Clock", &create<ControlClockLibrary> }, { "VideoOutput", &create<ControlVideoOutputLibrary> } };
    addChildLibraries (children);
}

juce::String ControlLibrary::getName() const
{
    return "Control";
}

juce::String ControlLibrary::getDescription() const
{
    // Goes through the static lookup, so the description text is held in one place.
    return getDescriptionFor ("us-en");
}

juce::String ControlLibrary::getDescriptionFor (const juce::String& languageKey)
{
    // The comparison is exact and case-sensitive: "us-en" finds the text, "en-US" does not.
    return languageKey == "us-en" ? "Control devices" : juce::String();
}

} // namespace vimor
