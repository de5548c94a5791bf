// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/Attachable.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/RemoteDeviceIdentifier.h"

#include <functional>

namespace qel
{
class SuccessStatus;
}

namespace vimor
{
class Engine;

/**
    How an element names a device: on the local machine by the name of a device configuration of
    the engine configuration, on another machine by that machine and the device's name there. The
    selector finds the engine's current device again, caches the answer until something it read
    changes, and explains in checkDevice why a selection cannot be satisfied. Typed selectors
    accept one family of devices.

    A selection naming another machine is honoured only for an authenticated peer: while the
    engine's network is on and the peer authenticator accepts the machine. Otherwise getDevice is
    null, checkDevice reports machine text + " is not an authenticated peer", and the selection is
    kept as it is.

    @code
    ClockDeviceSelector clock;
    clock.deviceName.setValue ("MTC", true);
    if (auto* device = clock.getDevice())
        follow (*device);
    @endcode
*/
class DeviceSelector : public RemoteDeviceIdentifier
{
    QEL_OBJECT (DeviceSelector, RemoteDeviceIdentifier)

public:
    /** Whether a machine is an authenticated member of the engine's current session; when none
        is set, the session of the engine's data root answers. */
    using PeerAuthenticator = std::function<bool (Engine& engine, const RemoteMachineSelector& machine)>;

    /** The local machine, no name, both caches stale. */
    DeviceSelector();
    /** Stops observing. */
    ~DeviceSelector() override;

    //==============================================================================
    // Device selector operations, in slot order

    /** The class of device the selector is for. */
    virtual qel::Class* getDeviceBaseClass() const;
    /** Whether cls inherits getDeviceBaseClass. */
    virtual bool acceptsDeviceClass (const qel::Class* cls) const;
    /** acceptsDeviceClass of the device's class. */
    virtual bool acceptsDevice (const Device& device) const;

    //==============================================================================
    /** The selected device, or null. */
    Device* getDevice();
    /** The configuration named by deviceName in the engine's configuration, or null; cached. */
    DeviceConfiguration* getConfiguration (Engine& engine);
    /** Whether the selection is usable; otherwise status holds the reason. engine may be null
        (the selector's own engine is used). */
    bool checkDevice (Engine* engine, qel::SuccessStatus& status, bool reportEmpty);
    /** The local machine and no name. */
    void clearSelection();
    /** selectIdentifier with the device's identifier, or null. */
    void selectDevice (Device* device);
    /** Selects what the identifier names (null clears). */
    void selectIdentifier (const DeviceIdentifier* identifier);
    /** Selects the first configuration, in the engine configuration's order, whose device exists
        and is accepted; nothing when none is. */
    void selectFirstAcceptedDevice();
    /** factory := "Remote " + the base device class's friendly name before " Device". */
    void updateFactoryName();

    /** Whether the selection names another machine that is an authenticated peer of engine. */
    bool isAuthenticatedPeer (Engine& engine) const;
    /** The authenticator every selector asks instead of the session; none by default. */
    static PeerAuthenticator& getPeerAuthenticator();
    /** Whether machine is an authenticated peer of engine: the authenticator's verdict when one
        is set, else whether the program has a network key and machine is a member of the
        session of engine's data root. */
    static bool authenticatePeer (Engine& engine, const RemoteMachineSelector& machine);

    //==============================================================================
    /** The device name, or machine text + " - " + name for another machine. */
    juce::String toString() const override;
    /** The ordinary object rule. */
    juce::String getFriendlyName() const override;
    /** A plain string is the name of a local configuration; other States load as objects do. */
    bool load (qel::ObjectImporter& importer) override;
    /** Makes both caches stale; a remote machine's factory name follows its kind. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** Sets the factory name before the ordinary initialisation. */
    void initializeVariables() override;
    /** factory is never visible. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

private:
    /** Observes what a lookup read; any change of it makes the lookup stale. */
    class Invalidator : public qel::ViewVariableDependenciesDeclarator
    {
    public:
        void objectChanged (qel::Object*, qel::Object*) override { stale = true; }
        void objectDeleted (qel::Object* object) override
        {
            stale = true;
            ViewVariableDependenciesDeclarator::objectDeleted (object);
        }
        bool stale = true;
    };

    qel::WeakPointer<DeviceConfiguration> configurationCache;
    Invalidator configurationInvalidator;
    qel::WeakPointer<Device> deviceCache;
    Invalidator deviceInvalidator;
};

/** A selector of devices of class T; each concrete selector answers T's meta-class as its base
    device class. */
template <class T>
class TypedDeviceSelector : public DeviceSelector
{
public:
    /** The device class. */
    using DeviceClass = T;
};

class ClockDevice;
class ControlDevice;
class MidiControlDevice;
class VideoInputDevice;
class VideoOutputDevice;

/** A selector of clock devices. */
class ClockDeviceSelector : public TypedDeviceSelector<ClockDevice>
{
    QEL_OBJECT (ClockDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    ClockDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
};

/** A selector of control devices; inside a controller identifier it accepts only devices whose
    controller identifiers that identifier's class inherits. */
class ControlDeviceSelector : public TypedDeviceSelector<ControlDevice>
{
    QEL_OBJECT (ControlDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    ControlDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
    /** The class test, then the controller test. */
    bool acceptsDevice (const Device& device) const override;
};

/** A selector of MIDI control devices. */
class MidiControlDeviceSelector : public ControlDeviceSelector
{
    QEL_OBJECT (MidiControlDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    MidiControlDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
};

/** A selector of DMX devices: classes inheriting "DmxControlDevice", else "RemoteControlDevice". */
class DmxControlDeviceSelector : public TypedDeviceSelector<ControlDevice>
{
    QEL_OBJECT (DmxControlDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    DmxControlDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
    /** Whether cls inherits the class named "DmxControlDevice" or "RemoteControlDevice". */
    bool acceptsDeviceClass (const qel::Class* cls) const override;
};

/** A selector of video input devices. */
class VideoInputDeviceSelector : public TypedDeviceSelector<VideoInputDevice>
{
    QEL_OBJECT (VideoInputDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    VideoInputDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
};

/** A selector of video output devices. */
class VideoOutputDeviceSelector : public TypedDeviceSelector<VideoOutputDevice>
{
    QEL_OBJECT (VideoOutputDeviceSelector, DeviceSelector)

public:
    /** No selection. */
    VideoOutputDeviceSelector() = default;
    qel::Class* getDeviceBaseClass() const override;
};

} // namespace vimor
