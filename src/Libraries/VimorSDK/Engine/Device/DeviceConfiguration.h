// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"

namespace vimor
{
/** How a device is offered to other programs: none, currentSession or fullNetwork. */
class DeviceNetworkSharingMode : public qel::Enumeration
{
    QEL_OBJECT (DeviceNetworkSharingMode, qel::Enumeration)

public:
    /** The modes, in order. */
    enum Value
    {
        none = 0,
        currentSession,
        fullNetwork
    };
    /** Adds the values to the enumeration's meta-class. */
    static void addValues (qel::EnumerationClass& cls);
    /** none. */
    DeviceNetworkSharingMode() noexcept : qel::Enumeration (staticMetaClass, 0) {}
};

/**
    One device slot of the engine configuration: which device is meant, the device's own settings
    (kept as a State, so they survive the device) and the engine's device that matches. It watches
    the engine's device list and its device, and copies every change of a writable device variable
    into deviceVariables.

    @code
    engine.devices.append (device, true);
    configuration.updateDevicePointer();
    if (configuration.needsDefaultDeviceVariables (*device))
        configuration.storeDefaultDeviceVariables (*device);
    configuration.applyDeviceVariables (*device);   // before the first initialize
    @endcode
*/
class DeviceConfiguration : public qel::NameableObject, public qel::View
{
    QEL_OBJECT (DeviceConfiguration, qel::NameableObject)

public:
    /** Declares deviceIdentifier, devicePointer (read-only), networkSharing and deviceVariables. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No identifier, no device, no settings. */
    DeviceConfiguration();
    ~DeviceConfiguration() override;

    /** Finds the engine's device whose identifier equals deviceIdentifier, stores it in
        devicePointer (notifying) and returns it; null without engine, identifier or match. */
    Device* updateDevicePointer();
    /** The stored device, resolved first when none is stored. */
    Device* getDevicePointer();
    /** Whether the device's class adds variables and no settings are stored yet. */
    bool needsDefaultDeviceVariables (const Device& device) const;
    /** Stores the defaults of mute and of the device class's own variables. */
    void storeDefaultDeviceVariables (const Device& device);
    /** Stores the current values of mute and of the device class's own writable variables. */
    void storeDeviceVariables (const Device& device);
    /** Loads the stored settings into the device, warning about names it lacks; true when the
        device adds no variables, false without settings or when a load fails. */
    bool applyDeviceVariables (Device& device);

    void initializeVariables() override;
    void deinitializeVariables() override;
    void childChanged (qel::Object* child, qel::Object* origin) override;
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    bool recordsChangesAsWhole() const override { return true; }
    void objectChanged (qel::Object* viewed, qel::Object* changed) override;

    /** Which device this slot means; its factory names the device factory. */
    qel::OwnedPointer<DeviceIdentifier> deviceIdentifier;
    /** The engine's matching device, or none. */
    qel::WeakPointer<Device> devicePointer;
    /** How the device is offered to other programs. */
    DeviceNetworkSharingMode networkSharing;
    /** The device's own settings: name = value pairs. */
    qel::StateObject deviceVariables;

protected:
    /** A configuration of the given default name. */
    explicit DeviceConfiguration (const juce::String& defaultName);

private:
    void storeVariables (const Device& device, bool defaults);
    qel::Object* findEngineDevices() const;
};

/** The base of the audio input and output configurations. */
class AudioDeviceConfiguration : public DeviceConfiguration
{
    QEL_OBJECT (AudioDeviceConfiguration, DeviceConfiguration)

public:
    /** No name. */
    AudioDeviceConfiguration() = default;

protected:
    /** The given default name. */
    explicit AudioDeviceConfiguration (const juce::String& defaultName) : DeviceConfiguration (defaultName) {}
};

/** The engine's audio input slot, "Audio Input". */
class AudioInputConfiguration : public AudioDeviceConfiguration
{
    QEL_OBJECT (AudioInputConfiguration, AudioDeviceConfiguration)

public:
    /** Declares the default name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Audio Input". */
    AudioInputConfiguration() : AudioDeviceConfiguration ("Audio Input") {}
};

/** The engine's audio output slot, "Audio Output". */
class AudioOutputConfiguration : public AudioDeviceConfiguration
{
    QEL_OBJECT (AudioOutputConfiguration, AudioDeviceConfiguration)

public:
    /** Declares the default name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Audio Output". */
    AudioOutputConfiguration() : AudioDeviceConfiguration ("Audio Output") {}
};

/** A clock input slot, "Clock Input". */
class ClockInputConfiguration : public DeviceConfiguration
{
    QEL_OBJECT (ClockInputConfiguration, DeviceConfiguration)

public:
    /** Declares the default name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Clock Input". */
    ClockInputConfiguration() : DeviceConfiguration ("Clock Input") {}
};

/** A control device slot, "Control Device". */
class ControlDeviceConfiguration : public DeviceConfiguration
{
    QEL_OBJECT (ControlDeviceConfiguration, DeviceConfiguration)

public:
    /** Declares the default name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Control Device". */
    ControlDeviceConfiguration() : DeviceConfiguration ("Control Device") {}
};

/** A video input slot, "Video Input". */
class VideoInputDeviceConfiguration : public DeviceConfiguration
{
    QEL_OBJECT (VideoInputDeviceConfiguration, DeviceConfiguration)

public:
    /** Declares the default name. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Video Input". */
    VideoInputDeviceConfiguration() : DeviceConfiguration ("Video Input") {}
};

/** A video output slot, "Video Output", shared with the current session by default; variables it
    does not declare load silently. */
class VideoOutputDeviceConfiguration : public DeviceConfiguration
{
    QEL_OBJECT (VideoOutputDeviceConfiguration, DeviceConfiguration)

public:
    /** Declares the default name and the default of networkSharing. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Named "Video Output", shared with the current session. */
    VideoOutputDeviceConfiguration();
    /** Unknown names load as nothing, without warning. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
};

} // namespace vimor
