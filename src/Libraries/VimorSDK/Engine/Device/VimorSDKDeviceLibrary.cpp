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
// Registers the device classes and enumerations of the SDK under the names by which declarations
// refer to them, and takes them out again on destruction. The constructor gives each class its C++
// type, its name, the name of its base and, where needed, the abstract option. Order matters to
// the reader and to the teardown: a base that is declared here stands above the classes derived
// from it, while bases such as Object, Message or ConfigurableString are not declared in this
// constructor. A new class belongs below its base, and the destructor then walks the list from its
// end.
VimorSDKDeviceLibrary::VimorSDKDeviceLibrary()
{
    // Shared by the declarations of base classes that are not to be created themselves; a
    // declaration without it uses the default options.
    const qel::ClassOptions abstract { .isAbstract = true };
    qel::declareClass<DeviceIdentifier> (*this, "DeviceIdentifier", "Object", abstract);
    qel::declareClass<StringDeviceIdentifier> (*this, "StringDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<NetworkAddressDeviceIdentifier> (*this, "NetworkAddressDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<PositiveIntegerDeviceIdentifier> (*this, "PositiveIntegerDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<BoardAndChannelDeviceIdentifier> (*this, "BoardAndChannelDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<RemoteMachineSelector> (*this, "RemoteMachineSelector", "Object");
    qel::declareClass<RemoteDeviceIdentifier> (*this, "RemoteDeviceIdentifier", "DeviceIdentifier");
    // The device selectors further down name this class as their base, which makes them remote
    // device identifiers and, through that, device identifiers as well.
    qel::declareClass<DeviceSelector> (*this, "DeviceSelector", "RemoteDeviceIdentifier");
    qel::declareClass<DeviceServer> (*this, "DeviceServer", "Object", abstract);
    qel::declareClass<Device> (*this, "Device", "Object", abstract);

    qel::declareClass<DeviceFactory> (*this, "DeviceFactory", "Object", abstract);
    // Still abstract: it narrows DeviceFactory, and MidiFilesControlDeviceFactory below is the
    // concrete class built on it.
    qel::declareClass<SingleDeviceFactory> (*this, "SingleDeviceFactory", "DeviceFactory", abstract);
    qel::declareClass<RefreshDeviceEnumerationMessage> (*this, "RefreshDeviceEnumerationMessage", "Message");
    qel::declareClass<PPMVuMeter> (*this, "PPMVuMeter", "Object");
    qel::declareClass<AudioDeviceIdentifier> (*this, "AudioDeviceIdentifier", "DeviceIdentifier");
    qel::declareClass<AudioDeviceInformation> (*this, "AudioDeviceInformation", "Object");
    qel::declareClass<AudioDeviceChannel> (*this, "AudioDeviceChannel", "NameableObject");
    // Buffer size and sample rate are registered as configurable strings, not as numbers, so they
    // have the string class as their base.
    qel::declareClass<AudioDeviceBufferSize> (*this, "AudioDeviceBufferSize", "ConfigurableString");
    qel::declareClass<AudioDeviceSampleRate> (*this, "AudioDeviceSampleRate", "ConfigurableString");
    qel::declareClass<AudioDevice> (*this, "AudioDevice", "Device", abstract);

    qel::declareEnumeration<AudioSpectrumWindow> (*this, "AudioSpectrumWindow");
    qel::declareClass<StandardAudioDevice> (*this, "StandardAudioDevice", "AudioDevice", abstract);
    // Declared ahead of VideoSignalMonitor, whose signalMode variable refers to this enumeration
    // by the name given here; renaming it means changing declareVariables too.
    qel::declareEnumeration<VideoSignalMode> (*this, "VideoSignalMode");
    qel::declareClass<VideoSignalMonitor> (*this, "VideoSignalMonitor", "Object");
    qel::declareClass<VideoInputDevice> (*this, "VideoInputDevice", "Device", abstract);
    qel::declareClass<VideoInputDeviceSelector> (*this, "VideoInputDeviceSelector", "DeviceSelector");
    qel::declareClass<Pixel2dBufferVideoInputDevice> (*this, "Pixel2dBufferVideoInputDevice", "VideoInputDevice", abstract);
    // Has to be abstract, since outputTexture is pure virtual and the C++ class cannot be
    // instantiated.
    qel::declareClass<VideoOutputDevice> (*this, "VideoOutputDevice", "Device", abstract);
    qel::declareClass<VideoOutputDeviceSelector> (*this, "VideoOutputDeviceSelector", "DeviceSelector");
    // Abstract as well, so an output device that can be created has to come from a class derived
    // further.
    qel::declareClass<RasterizedVideoOutputDevice> (*this, "RasterizedVideoOutputDevice", "VideoOutputDevice", abstract);

    qel::declareClass<ControllerIdentifier> (*this, "ControllerIdentifier", "Object", abstract);
    // Based on a number class, unlike the controller identifiers around it, so it does not count
    // as a ControllerIdentifier.
    qel::declareClass<ControllerUniverse> (*this, "ControllerUniverse", "PositiveInteger");
    qel::declareClass<DmxControllerIdentifier> (*this, "DmxControllerIdentifier", "ControllerIdentifier");
    qel::declareClass<ControllerVectorIdentifier> (*this, "ControllerVectorIdentifier", "ControllerIdentifier");
    qel::declareClass<ControlDevice> (*this, "ControlDevice", "Device", abstract);
    qel::declareClass<ControlDeviceSelector> (*this, "ControlDeviceSelector", "DeviceSelector");
    // Derives from DeviceSelector directly and is a sibling of ControlDeviceSelector, so code that
    // looks for the latter by class does not find it. MidiControlDeviceSelector follows the same
    // pattern.
    qel::declareClass<DmxControlDeviceSelector> (*this, "DmxControlDeviceSelector", "DeviceSelector");
    qel::declareClass<ControlEventMessage> (*this, "ControlEventMessage", "Message");
    qel::declareClass<DmxControlDevice> (*this, "DmxControlDevice", "ControlDevice", abstract);
    // Third level of the chain Device, ControlDevice, DmxControlDevice, each of which is declared
    // above it.
    qel::declareClass<ArtNetControlDevice> (*this, "ArtNetControlDevice", "DmxControlDevice", abstract);

    qel::declareClass<ClockDeviceSelector> (*this, "ClockDeviceSelector", "DeviceSelector");
    qel::declareClass<ClockDevice> (*this, "ClockDevice", "Device", abstract);
    qel::declareClass<ADSREnvelope> (*this, "ADSREnvelope", "Object");
    qel::declareEnumeration<ADSRState> (*this, "ADSRState");
    // A note is a string with choices, while MidiNoteRange below is a plain object and not a kind
    // of note.
    qel::declareClass<MidiNote> (*this, "MidiNote", "StringWithChoices");
    qel::declareClass<MidiNoteRange> (*this, "MidiNoteRange", "Object");
    qel::declareClass<MidiControlDevice> (*this, "MidiControlDevice", "ControlDevice", abstract);
    qel::declareClass<MidiControlDeviceSelector> (*this, "MidiControlDeviceSelector", "DeviceSelector");
    qel::declareEnumeration<MidiRealTimeMessageKind> (*this, "MidiRealTimeMessageKind");
    qel::declareEnumeration<MidiMachineControlCommand> (*this, "MidiMachineControlCommand");

    qel::declareEnumeration<MidiMessageKind> (*this, "MidiMessageKind");
    qel::declareClass<MidiControllerIdentifier> (*this, "MidiControllerIdentifier", "ControllerIdentifier");
    // Declared without the abstract option, unlike its base MidiControlDevice, so this device can
    // be created by its class.
    qel::declareClass<MidiFilesControlDevice> (*this, "MidiFilesControlDevice", "MidiControlDevice");
    qel::declareClass<MidiFilesControlDeviceFactory> (*this, "MidiFilesControlDeviceFactory", "SingleDeviceFactory");
    qel::declareEnumeration<DeviceNetworkSharingMode> (*this, "DeviceNetworkSharingMode");
    qel::declareClass<DeviceConfiguration> (*this, "DeviceConfiguration", "NameableObject", abstract);
    // An abstract layer that only the audio input and output configurations use; the control,
    // video and clock configurations derive from DeviceConfiguration directly.
    qel::declareClass<AudioDeviceConfiguration> (*this, "AudioDeviceConfiguration", "DeviceConfiguration", abstract);
    qel::declareClass<AudioInputConfiguration> (*this, "AudioInputConfiguration", "AudioDeviceConfiguration");
    // A configurable string, not a configuration, although it stands between the two audio
    // configurations.
    qel::declareClass<AudioInputChannelChoice> (*this, "AudioInputChannelChoice", "ConfigurableString");
    qel::declareClass<AudioOutputConfiguration> (*this, "AudioOutputConfiguration", "AudioDeviceConfiguration");

    qel::declareClass<ControlDeviceConfiguration> (*this, "ControlDeviceConfiguration", "DeviceConfiguration");
    qel::declareClass<VideoInputDeviceConfiguration> (*this, "VideoInputDeviceConfiguration", "DeviceConfiguration");
    qel::declareClass<VideoOutputDeviceConfiguration> (*this, "VideoOutputDeviceConfiguration", "DeviceConfiguration");
    // Like AudioInputChannelChoice, a configurable string placed among the configurations.
    qel::declareClass<GraphicsWindowChoice> (*this, "GraphicsWindowChoice", "ConfigurableString");
    qel::declareClass<ClockInputConfiguration> (*this, "ClockInputConfiguration", "DeviceConfiguration");
}

// Removes the classes one by one from the last to the first, so that a derived class goes before
// its base.
VimorSDKDeviceLibrary::~VimorSDKDeviceLibrary()
{
    // Held in a variable of its own because removeClass is called during the loop, which should
    // not walk the library's list while it shrinks.
    const auto classes = getClasses();
    // With the list in order of declaration, DeviceSelector goes before RemoteDeviceIdentifier,
    // and that before DeviceIdentifier.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String VimorSDKDeviceLibrary::getName() const
{
    return "Device";
}

} // namespace vimor
