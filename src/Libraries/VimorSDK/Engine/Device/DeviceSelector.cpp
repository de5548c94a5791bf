// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/VimorSDK/Engine/Device/ClockDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/ControllerIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/MidiControlDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"
#include "Libraries/VimorSDK/Engine/Engine.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/File/Session/Session.h"

namespace vimor
{
// Turns a stored machine and device name into a live device, and keeps the answer until an
// invalidator marks it stale. For the local machine getDevice goes through getConfiguration; for
// another machine it asks the engine, and only once isAuthenticatedPeer agrees. Changes to the
// selector's own fields arrive in childChanged, which marks both lookups stale and, on the
// rendering service thread, keeps the engine's list of remote selections up to date. checkDevice
// repeats the path step by step to find a reason for a failure. The typed selectors at the end
// narrow all this by overriding the base class or the acceptance tests.
DeviceSelector::DeviceSelector() = default;

// Detaches both invalidators while the whole selector still exists, so that no observed object
// calls back into one that is partly destroyed.
DeviceSelector::~DeviceSelector()
{
    configurationInvalidator.detachFromAll();
    deviceInvalidator.detachFromAll();
}

// The answer drives the acceptance test, the factory name and the wording of checkDevice's errors,
// so most typed selectors override nothing else.
qel::Class* DeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<Device>();
}

bool DeviceSelector::acceptsDeviceClass (const qel::Class* cls) const
{
    return cls != nullptr && cls->inheritsFrom (getDeviceBaseClass());
}

bool DeviceSelector::acceptsDevice (const Device& device) const
{
    return acceptsDeviceClass (device.getClass());
}

DeviceConfiguration* DeviceSelector::getConfiguration (Engine& engine)
{
    if (configurationInvalidator.stale)
    {
        // Drops what the previous lookup observed; otherwise changes to a configuration that is no
        // longer selected would keep making this one stale.
        configurationInvalidator.detachFromAll();
        auto& engineConfiguration = engine.configuration;
        auto* found = engineConfiguration.findDeviceConfigurationByName (deviceName.getValue());
        if (found != nullptr)
        {
            // The configuration is observed for its own changes, and its parent for changes to the
            // collection that holds it.
            configurationInvalidator.declareDependency (found);
            configurationInvalidator.declareDependency (found->getParent() != nullptr ? found->getParent() : &engineConfiguration);
        }
        else
        {
            // With no match there is no single object to watch, so the whole engine configuration
            // is observed: a configuration added or renamed later must trigger a new search.
            configurationInvalidator.declareDependency (&engineConfiguration);
        }
        // A failed search is cached too, so a missing name is not looked up again on each call.
        configurationCache.set (found, false);
        configurationInvalidator.stale = false;
    }
    return configurationCache.get();
}

Device* DeviceSelector::getDevice()
{
    // Both flags must be clear, since a local answer depends on the configuration lookup. The
    // cached answer may be null.
    if (! configurationInvalidator.stale && ! deviceInvalidator.stale)
        return deviceCache.get();
    auto* engine = findEngine (this);
    // Returns without touching the flags, so a selector that is not yet below an engine tries
    // again on the next call.
    if (engine == nullptr)
        return nullptr;

    Device* device = nullptr;
    if (machine.isLocalMachine())
    {
        auto* configuration = getConfiguration (*engine);
        // A configuration can exist without a device, in which case the selection resolves to
        // null.
        device = configuration != nullptr ? configuration->getDevicePointer() : nullptr;
    }
    else
    {
        // A remote answer depends on the device list and on the network settings only.
        deviceInvalidator.detachFromAll();
        deviceInvalidator.declareDependency (&engine->devices);
        deviceInvalidator.declareDependency (&engine->configuration.network);
        device = isAuthenticatedPeer (*engine) ? engine->findDeviceByIdentifier (*this) : nullptr;
        configurationInvalidator.detachFromAll();
        // The configuration plays no part in a remote answer, but the early return above tests its
        // flag as well. Left stale, it would force a full lookup on each call.
        configurationInvalidator.stale = false;
    }
    deviceCache.set (device, false);
    deviceInvalidator.stale = false;
    return device;
}

// The tests run from the general to the specific, and the first that fails sets the message. A
// true result does not promise that getDevice returns a device: an empty name passes when
// reportEmpty is false, and so does a local configuration whose device is not created yet.
bool DeviceSelector::checkDevice (Engine* engine, qel::SuccessStatus& status, bool reportEmpty)
{
    auto* kind = getDeviceBaseClass();
    const auto kindText = kind != nullptr ? kind->getFriendlyName() : juce::String ("Device");
    const auto& name = deviceName.getValue();
    if (name.isEmpty() && reportEmpty)
    {
        status.setError ("No selected " + kindText);
        return false;
    }
    if (engine == nullptr)
        engine = findEngine (this);
    if (engine == nullptr)
    {
        status.setError ("No Engine");
        return false;
    }
    if (name.isEmpty() || getDevice() != nullptr)
        return true;

    if (machine.isLocalMachine())
    {
        // Separates a machine with no device of this kind, where the preferences need attention,
        // from a wrong name among existing devices.
        bool anyOfKind = false;
        for (auto* device : engine->devices.getElements())
            anyOfKind = anyOfKind || (device != nullptr && device->getClass() != nullptr && device->getClass()->inheritsFrom (kind));
        if (! anyOfKind)
        {
            status.setError ("No " + kindText + " configured. Check your preferences");
            return false;
        }
        if (getConfiguration (*engine) != nullptr)
            return true; // configured, not created yet
        status.setError ("Could not find device " + name);
        return false;
    }

    // The members of the session announce the devices they share.
    auto* root = findDataRootDirectory (this);
    // Without a session nothing is announced, and the decision falls to the peer and device tests
    // at the end.
    if (auto* session = root != nullptr ? root->getSession() : nullptr)
    {
        const auto host = machine.hostName.getValue();
        const int port = machine.port.getValue();
        if (auto* server = session->findServer (host, port))
        {
            qel::Class* announcedClass = nullptr;
            bool announced = false;
            if (auto* device = server->findDevice (name))
            {
                announced = true;
                announcedClass = device->deviceClass.getValue();
            }
            else if (server->isLocal())
            {
                // The local server's entry may not list the device, so a temporary description is
                // filled from the engine and searched instead. The reference taken here keeps it
                // alive during the search. It is detached from the engine before that reference is
                // released, and only the class pointer and the flag are used afterwards.
                auto* information = static_cast<VimorServerInformation*> (qel::classOf<VimorServerInformation>()->createObject (nullptr));
                information->addReference();
                information->setParent (engine);
                information->fillFromEngine (root, *engine);
                for (int i = 0; i < information->devices.size() && ! announced; ++i)
                    if (auto* device = information->devices.get (i); device != nullptr && device->getName() == name)
                    {
                        announced = true;
                        announcedClass = device->deviceClass.getValue();
                    }
                information->setParent (nullptr);
                information->releaseReference();
            }
            if (! announced)
            {
                status.setError (machine.toString() + " has no device called " + name);
                return false;
            }
            if (announcedClass != nullptr && announcedClass->inheritsFrom (qel::classOf<VideoOutputDevice>()))
                return true;
        }
        else if (kind == qel::classOf<VideoOutputDevice>())
        {
            status.setError (machine.toString() + " is not part of session " + session->getFriendlyName());
            return false;
        }
    }

    if (! isAuthenticatedPeer (*engine))
    {
        status.setError (machine.toString() + " is not an authenticated peer");
        return false;
    }
    // Asks the given engine directly, whereas getDevice above used the selector's own engine and
    // its cache.
    if (engine->findDeviceByIdentifier (*this) != nullptr)
        return true;
    status.setError ("Remote device not created");
    return false;
}

void DeviceSelector::clearSelection()
{
    machine.resetToLocalMachine();
    deviceName.setValue ({}, true);
}

void DeviceSelector::selectDevice (Device* device)
{
    selectIdentifier (device != nullptr ? device->identifier.get() : nullptr);
}

void DeviceSelector::selectIdentifier (const DeviceIdentifier* identifier)
{
    if (identifier == nullptr)
    {
        clearSelection();
        return;
    }
    // A DeviceSelector is itself a RemoteDeviceIdentifier, so passing another selector copies its
    // machine and name.
    if (auto* remote = dynamic_cast<const RemoteDeviceIdentifier*> (identifier))
    {
        // Skips copying the machine onto itself when the selector is given its own identifier.
        if (&remote->machine != &machine)
            machine.setMachine (remote->machine.hostName, remote->machine.port);
        deviceName.setValue (remote->deviceName.getValue(), true);
        return;
    }
    auto* engine = findEngine (this);
    // Any other identifier describes a device of this engine. It is resolved to the live device
    // first, because the selector stores the configuration's name and not the identifier. An
    // identifier without a device clears the selection.
    auto* device = engine != nullptr ? engine->findDeviceByIdentifier (*identifier) : nullptr;
    if (device == nullptr)
    {
        clearSelection();
        return;
    }
    machine.setLocalMachine();
    deviceName.setValue (engine->configuration.getDeviceConfigurationName (device), true);
}

void DeviceSelector::selectFirstAcceptedDevice()
{
    updateFactoryName();
    auto* engine = findEngine (this);
    if (engine == nullptr)
        return;
    for (auto* configuration : engine->configuration.collectDeviceConfigurations())
    {
        auto* device = configuration->getDevicePointer();
        // Configurations whose device is not created are passed over, and if none fits the earlier
        // selection stays.
        if (device != nullptr && acceptsDevice (*device))
        {
            machine.setLocalMachine();
            deviceName.setValue (configuration->getName(), true);
            return;
        }
    }
}

void DeviceSelector::updateFactoryName()
{
    auto* kind = getDeviceBaseClass();
    const auto friendly = kind != nullptr ? kind->getFriendlyName() : juce::String();
    const int cut = friendly.indexOf (" Device");
    // With the friendly name "Clock Device", cut is 5 and the result is "Remote Clock". The search
    // includes the leading space, so plain "Device" has no match and gives "Remote Device".
    factory.setValue ("Remote " + (cut >= 0 ? friendly.substring (0, cut) : friendly), true);
}

bool DeviceSelector::isAuthenticatedPeer (Engine& engine) const
{
    // The local machine is never a peer, and with the network off no machine is. Both are settled
    // before the authenticator is consulted.
    if (machine.isLocalMachine() || ! engine.configuration.network.isVimorNetEnabled())
        return false;
    return authenticatePeer (engine, machine);
}

bool DeviceSelector::authenticatePeer (Engine& engine, const RemoteMachineSelector& machine)
{
    // An authenticator that is set decides alone: when it refuses, session membership is not
    // tried. The network switch is not tested here but in isAuthenticatedPeer.
    if (auto& authenticator = getPeerAuthenticator())
        return authenticator (engine, machine);
    // Members join through links whose peers proved they know the network key.
    auto security = getSessionSecurity();
    auto* root = findDataRootDirectory (&engine);
    auto* session = root != nullptr ? root->getSession() : nullptr;
    return security != nullptr && security->hasKey() && session != nullptr && session->findServer (machine.hostName.getValue(), machine.port.getValue()) != nullptr;
}

DeviceSelector::PeerAuthenticator& DeviceSelector::getPeerAuthenticator()
{
    // One instance is shared by all selectors and created on first use. It is returned by
    // reference, so assigning to the result installs an authenticator.
    static PeerAuthenticator authenticator;
    return authenticator;
}

juce::String DeviceSelector::toString() const
{
    if (machine.isLocalMachine())
        return deviceName.getValue();
    return machine.toString() + " - " + deviceName.getValue();
}

juce::String DeviceSelector::getFriendlyName() const
{
    // Names Object explicitly to pass over DeviceIdentifier's override, which would return
    // toString().
    return Object::getFriendlyName();
}

bool DeviceSelector::load (qel::ObjectImporter& importer)
{
    if (importer.getCurrentKind() == qel::State::Type::stringType)
    {
        juce::String text;
        // A failed read returns before anything is set, so the current selection survives.
        if (! importer.readString (text))
            return false;
        machine.setLocalMachine();
        deviceName.setValue (text, true);
        return true;
    }
    return RemoteDeviceIdentifier::load (importer);
}

void DeviceSelector::childChanged (qel::Object* child, qel::Object* origin)
{
    // The flags are set before the base class is told, so code that reacts to the change and calls
    // getDevice gets a new lookup. This happens on whichever thread made the change; the
    // registration below runs on the rendering service thread only.
    configurationInvalidator.stale = true;
    deviceInvalidator.stale = true;
    RemoteDeviceIdentifier::childChanged (child, origin);
    if (! isRenderingServiceThread())
        return;
    if (child == &deviceName)
    {
        if (auto* engine = findEngine (this))
            engine->remoteDeviceIdentifiers.changed();
        return;
    }
    if (origin != &machine.hostName)
        return;
    // Selectors inside devices are not registered.
    auto* parent = getParent();
    // A selector without a parent is not part of a document yet and is not registered either.
    if (parent == nullptr || dynamic_cast<Device*> (parent) != nullptr || dynamic_cast<Device*> (parent->getParent()) != nullptr)
        return;
    if (auto* engine = findEngine (this))
    {
        if (! machine.isLocalMachine())
            updateFactoryName();
        auto& selection = engine->remoteDeviceIdentifiers;
        // Only authenticated peers get a device: a document cannot make the engine connect anywhere.
        if (! isAuthenticatedPeer (*engine))
        {
            selection.remove (this, true);
            return;
        }
        // If the selector was already listed, say 2 entries before and 2 after, add changed
        // nothing, so the notification is sent explicitly.
        const int before = selection.size();
        selection.add (this, true, true);
        if (selection.size() == before)
            selection.changed(); // the engine looks at its remote devices again
    }
}

void DeviceSelector::initializeVariables()
{
    updateFactoryName();
    RemoteDeviceIdentifier::initializeVariables();
}

bool DeviceSelector::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    // The factory name is derived by updateFactoryName, not chosen by the user.
    if (variable == &factory)
        return false;
    return RemoteDeviceIdentifier::isVariableVisible (variable, declarator);
}

//==============================================================================
qel::Class* ClockDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<ClockDevice>();
}

qel::Class* ControlDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<ControlDevice>();
}

// Inherited by the MIDI selector, where the first test uses that selector's narrower base class.
bool ControlDeviceSelector::acceptsDevice (const Device& device) const
{
    if (! acceptsDeviceClass (device.getClass()))
        return false;
    ControllerIdentifier* holder = nullptr;
    // Walks up the parents and stops at the nearest controller identifier. A selector outside any
    // such identifier has nothing more to match.
    for (auto* p = getParent(); p != nullptr && holder == nullptr; p = p->getParent())
        holder = dynamic_cast<ControllerIdentifier*> (p);
    if (holder == nullptr)
        return true;
    auto* control = dynamic_cast<const ControlDevice*> (&device);
    auto* identifierClass = control != nullptr ? control->getControllerIdentifierClass() : nullptr;
    // The direction matters: the surrounding identifier must be of the device's identifier class
    // or a subclass of it. A device that reports no identifier class is refused here.
    return identifierClass != nullptr && holder->getClass() != nullptr && holder->getClass()->inheritsFrom (identifierClass);
}

qel::Class* MidiControlDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<MidiControlDevice>();
}

// Names the wider control device class; the narrowing to DMX happens in acceptsDeviceClass.
qel::Class* DmxControlDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<ControlDevice>();
}

bool DmxControlDeviceSelector::acceptsDeviceClass (const qel::Class* cls) const
{
    if (cls == nullptr)
        return false;
    // The classes are looked up by name, and a name that is not found simply matches nothing. If
    // neither is found, no device is accepted.
    auto* dmx = qel::findClassByName ("DmxControlDevice");
    if (dmx != nullptr && cls->inheritsFrom (dmx))
        return true;
    auto* remote = qel::findClassByName ("RemoteControlDevice");
    return remote != nullptr && cls->inheritsFrom (remote);
}

qel::Class* VideoInputDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<VideoInputDevice>();
}

// checkDevice compares against this exact class, so a selector of this type gets the "is not part
// of session" error when its machine is missing from the current session.
qel::Class* VideoOutputDeviceSelector::getDeviceBaseClass() const
{
    return qel::classOf<VideoOutputDevice>();
}

} // namespace vimor
