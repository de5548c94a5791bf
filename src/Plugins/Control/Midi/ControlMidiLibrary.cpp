// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Midi/ControlMidiLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Plugins/Control/Midi/JuceMidiControlDevice.h"
#include "Plugins/Control/Midi/MidiKeyboardFunctionShape.h"
#include "Plugins/Control/Midi/MidiLinkSources.h"

namespace vimor
{
ControlMidiLibrary::ControlMidiLibrary()
{
    qel::declareClass<JuceMidiControlDeviceIdentifier> (*this, "JuceMidiControlDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<JuceMidiControlDevice> (*this, "JuceMidiControlDevice", "MidiControlDevice");
    qel::declareClass<JuceMidiControlDeviceFactory> (*this, "JuceMidiControlDeviceFactory", "DeviceFactory");
    qel::declareEnumeration<MidiTimeCodeTimeBase> (*this, "MidiTimeCodeTimeBase");
    qel::declareClass<MidiRythmADSRDeviceLinkSource> (*this, "MidiRythmADSRDeviceLinkSource", "DeviceLinkSource");
    qel::declareClass<MidiNoteASDRDeviceLinkSource> (*this, "MidiNoteASDRDeviceLinkSource", "LinkSource");
    qel::declareClass<MidiNoteRangeDeviceLinkSource> (*this, "MidiNoteRangeDeviceLinkSource", "LinkSource");
    qel::declareClass<MidiKeyboardFunctionShape> (*this, "MidiKeyboardFunctionShape", "BufferFunctionShape");
}

juce::String ControlMidiLibrary::getName() const
{
    return "Midi";
}

} // namespace vimor
