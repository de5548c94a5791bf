// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/VimorSDKDeviceLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/VimorSDK/Engine/Device/AudioInputChannelChoice.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlEventMessage.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerUniverse.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/DmxControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/MidiNote.h"
#include "Libraries/VimorSDK/Engine/Device/RasterizedVideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/StandardAudioDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

namespace vimor
{
VimorSDKDeviceLibrary::VimorSDKDeviceLibrary()
{
    const qel::ClassOptions abstract { 0, true, {} };
    // Arrival statistics, until the tool library registers them.
    qel::declareClass<FramePerSecond> (*this, "FramePerSecond", "PositiveReal");
    qel::declareClass<CountAndRate> (*this, "CountAndRate", "Object");
    // Device model.
    qel::declareClass<DeviceIdentifier> (*this, "DeviceIdentifier", "Object");
    qel::declareClass<StringDeviceIdentifier> (*this, "StringDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<NetworkAddressDeviceIdentifier> (*this, "NetworkAddressDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<PositiveIntegerDeviceIdentifier> (*this, "PositiveIntegerDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<BoardAndChannelDeviceIdentifier> (*this, "BoardAndChannelDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<AudioDeviceIdentifier> (*this, "AudioDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<RemoteMachineSelector> (*this, "RemoteMachineSelector", "Object");
    qel::declareClass<RemoteDeviceIdentifier> (*this, "RemoteDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<DeviceSelector> (*this, "DeviceSelector", "RemoteDeviceIdentifier");
    qel::declareClass<DeviceServer> (*this, "DeviceServer", "Object", abstract);
    qel::declareClass<Device> (*this, "Device", "Object", abstract);
    qel::declareClass<DeviceFactory> (*this, "DeviceFactory", "Object", abstract);
    qel::declareClass<SingleDeviceFactory> (*this, "SingleDeviceFactory", "DeviceFactory", abstract);
    qel::declareClass<RefreshDeviceEnumerationMessage> (*this, "RefreshDeviceEnumerationMessage", "Message");
    // Control devices and controller events.
    qel::declareClass<ControlDevice> (*this, "ControlDevice", "Device", abstract);
    qel::declareClass<ControlDeviceSelector> (*this, "ControlDeviceSelector", "DeviceSelector");
    qel::declareClass<DmxControlDeviceSelector> (*this, "DmxControlDeviceSelector", "DeviceSelector");
    qel::declareClass<DmxControlDevice> (*this, "DmxControlDevice", "ControlDevice", abstract);
    qel::declareClass<ControlEventMessage> (*this, "ControlEventMessage", "Message");
    qel::declareClass<ControllerIdentifier> (*this, "ControllerIdentifier", "Object", abstract);
    qel::declareClass<ControllerUniverse> (*this, "ControllerUniverse", "PositiveInteger");
    qel::declareClass<ControllerVectorIdentifier> (*this, "ControllerVectorIdentifier", "ControllerIdentifier");
    qel::declareClass<DmxControllerIdentifier> (*this, "DmxControllerIdentifier", "ControllerIdentifier");
    // Clock devices.
    qel::declareClass<ClockDeviceSelector> (*this, "ClockDeviceSelector", "DeviceSelector");
    qel::declareClass<ClockDevice> (*this, "ClockDevice", "Device", abstract);
    // Video output devices.
    qel::declareEnumeration<VideoSignalMode> (*this, "VideoSignalMode");
    qel::declareClass<VideoSignalMonitor> (*this, "VideoSignalMonitor", "Object");
    qel::declareClass<VideoInputDevice> (*this, "VideoInputDevice", "Device", abstract);
    qel::declareClass<VideoInputDeviceSelector> (*this, "VideoInputDeviceSelector", "DeviceSelector");
    qel::declareClass<VideoOutputDevice> (*this, "VideoOutputDevice", "Device", abstract);
    qel::declareClass<VideoOutputDeviceSelector> (*this, "VideoOutputDeviceSelector", "DeviceSelector");
    qel::declareClass<RasterizedVideoOutputDevice> (*this, "RasterizedVideoOutputDevice", "VideoOutputDevice", abstract);
    // MIDI control devices.
    qel::declareEnumeration<MidiMessageKind> (*this, "MidiMessageKind");
    qel::declareEnumeration<MidiRealTimeMessageKind> (*this, "MidiRealTimeMessageKind");
    qel::declareEnumeration<MidiMachineControlCommand> (*this, "MidiMachineControlCommand");
    qel::declareClass<MidiControllerIdentifier> (*this, "MidiControllerIdentifier", "ControllerIdentifier");
    qel::declareClass<MidiControlDevice> (*this, "MidiControlDevice", "ControlDevice", abstract);
    qel::declareClass<MidiControlDeviceSelector> (*this, "MidiControlDeviceSelector", "DeviceSelector");
    qel::declareClass<MidiFilesControlDevice> (*this, "MidiFilesControlDevice", "MidiControlDevice");
    qel::declareClass<MidiFilesControlDeviceFactory> (*this, "MidiFilesControlDeviceFactory", "SingleDeviceFactory");
    qel::declareClass<MidiNote> (*this, "MidiNote", "StringWithChoices");
    qel::declareClass<MidiNoteRange> (*this, "MidiNoteRange", "Object");
    qel::declareEnumeration<ADSRState> (*this, "ADSRState");
    qel::declareClass<ADSREnvelope> (*this, "ADSREnvelope", "Object");
    // Audio device.
    qel::declareClass<PPMVuMeter> (*this, "PPMVuMeter", "Object");
    qel::declareClass<AudioDeviceChannel> (*this, "AudioDeviceChannel", "NameableObject");
    qel::declareClass<AudioDeviceInformation> (*this, "AudioDeviceInformation", "Object");
    qel::declareClass<AudioDeviceBufferSize> (*this, "AudioDeviceBufferSize", "ConfigurableString");
    qel::declareClass<AudioDeviceSampleRate> (*this, "AudioDeviceSampleRate", "ConfigurableString");
    qel::declareEnumeration<AudioSpectrumWindow> (*this, "AudioSpectrumWindow");
    qel::declareClass<AudioDevice> (*this, "AudioDevice", "Device", abstract);
    qel::declareClass<StandardAudioDevice> (*this, "StandardAudioDevice", "AudioDevice", abstract);
    // Device configurations.
    qel::declareEnumeration<DeviceNetworkSharingMode> (*this, "DeviceNetworkSharingMode");
    qel::declareClass<DeviceConfiguration> (*this, "DeviceConfiguration", "NameableObject", abstract);
    qel::declareClass<AudioDeviceConfiguration> (*this, "AudioDeviceConfiguration", "DeviceConfiguration", abstract);
    qel::declareClass<AudioInputConfiguration> (*this, "AudioInputConfiguration", "AudioDeviceConfiguration");
    qel::declareClass<AudioOutputConfiguration> (*this, "AudioOutputConfiguration", "AudioDeviceConfiguration");
    qel::declareClass<ClockInputConfiguration> (*this, "ClockInputConfiguration", "DeviceConfiguration");
    qel::declareClass<ControlDeviceConfiguration> (*this, "ControlDeviceConfiguration", "DeviceConfiguration");
    qel::declareClass<VideoInputDeviceConfiguration> (*this, "VideoInputDeviceConfiguration", "DeviceConfiguration");
    qel::declareClass<VideoOutputDeviceConfiguration> (*this, "VideoOutputDeviceConfiguration", "DeviceConfiguration");
    qel::declareClass<AudioInputChannelChoice> (*this, "AudioInputChannelChoice", "ConfigurableString");
    qel::declareClass<GraphicsWindowChoice> (*this, "GraphicsWindowChoice", "ConfigurableString");
}

VimorSDKDeviceLibrary::~VimorSDKDeviceLibrary()
{
    const auto classes = getClasses();
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKDeviceLibrary::getName() const
{
    return "Device";
}

} // namespace vimor
