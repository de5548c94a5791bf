// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/ControlMidiLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Control/Midi/JuceMidiControlDevice.h"
#include "Plugins/Control/Midi/MidiKeyboardFunctionShape.h"
#include "Plugins/Control/Midi/MidiLinkSources.h"

namespace vimor
{
// Registers the MIDI port classes, the time code rates, the note link sources and the keyboard
// shape as the library is constructed, giving each class as text under its C++ name and, except
// for the enumeration, with the name of its base.
ControlMidiLibrary::ControlMidiLibrary()
{
    qel::declareClass<JuceMidiControlDeviceIdentifier> (*this, "JuceMidiControlDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<JuceMidiControlDevice> (*this, "JuceMidiControlDevice", "MidiControlDevice");
    // The attribute repeats the base class name under which JuceMidiControlDevice is declared one
    // line above, so both texts change together.
    qel::declareClass<JuceMidiControlDeviceFactory> (*this, "JuceMidiControlDeviceFactory", "DeviceFactory", { .attributes = { { "deviceBaseClass", "MidiControlDevice" } } });
    qel::declareEnumeration<MidiTimeCodeTimeBase> (*this, "MidiTimeCodeTimeBase");
    // Free text keeps its own quotes inside the literal, while True and the class name above go in
    // bare.
    qel::declareClass<MidiRythmADSRDeviceLinkSource> (*this, "MidiRythmADSRDeviceLinkSource", "DeviceLinkSource", { .attributes = { { "friendlyName", "\"MIDI Rythm - Attack Decay Sustain Release\"" }, { "deprecated", "True" }, { "deprecationMessage", "\"This is still experimental, only use if you know what you doing\"" } } });
    qel::declareClass<MidiNoteASDRDeviceLinkSource> (*this, "MidiNoteASDRDeviceLinkSource", "LinkSource", { .attributes = { { "friendlyName", "\"MIDI note - Attack Decay Sustain Release\"" }, { "secret", "True" } } });
    qel::declareClass<MidiNoteRangeDeviceLinkSource> (*this, "MidiNoteRangeDeviceLinkSource", "LinkSource", { .attributes = { { "secret", "True" } } });
    qel::declareClass<MidiKeyboardFunctionShape> (*this, "MidiKeyboardFunctionShape", "BufferFunctionShape");
}

juce::String ControlMidiLibrary::getName() const
{
    // The same text stands beside this library in ControlLibrary's table, so a rename touches
    // both.
    return "Midi";
}

} // namespace vimor
