// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"

#include <vector>

namespace vimor
{
class Engine;

/**
    The maker of devices of one type: it lists the identifiers it can open and creates devices
    from them. Its meta-class configures it through class attributes: deviceBaseClass,
    deviceClass, deviceIdentifier, deviceIdentifierClass, producesNullDevice, deviceInformation.

    @code
    juce::String error;
    if (factory.enumerateIdentifiers (engine, error))
        for (int i = 0; i < factory.identifiers.size(); ++i)
            devices.append (factory.createDevice (factory.identifiers.get (i)), true);
    @endcode
*/
class DeviceFactory : public qel::Object
{
    QEL_OBJECT (DeviceFactory, qel::Object)

public:
    /** Declares identifiers and defaultIdentifier. */
    static void declareVariables (qel::DeclarationContext& c);

    /** No identifiers. */
    DeviceFactory();

    /** The class name up to "DeviceFactory", made readable: JuceMidiControlDeviceFactory gives
        "Juce Midi Control". */
    virtual juce::String getDeviceTypeName() const;
    /** The device type name. */
    juce::String getFriendlyName() const override { return getDeviceTypeName(); }
    /** Whether name is the type name. */
    virtual bool matchesFactoryName (const juce::String& name) const;
    /** Whether the factory lists identifiers; false by default. */
    virtual bool canEnumerateIdentifiers() const;
    /** A clone of defaultIdentifier, else a new instance of the class attribute
        deviceIdentifierClass under parent; null when neither exists. */
    virtual DeviceIdentifier* createDefaultIdentifier (qel::Object* parent) const;
    /** Lists the identifiers again into identifiers; true and nothing changed when the factory
        cannot list them; false with error and identifiers unchanged on failure. */
    virtual bool enumerateIdentifiers (Engine* engine, juce::String& error);
    /** Called by the engine after output configurations change; empty by default. */
    virtual void applyConfiguration();
    /** Called after the engine removed all devices; empty by default. */
    virtual void onDevicesCleared();
    /** Appends new identifiers (owned by the caller); the default fails with "Not implemented". */
    virtual bool collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String& error);
    /** A new counted device without parent for id, or null when this factory cannot open it. */
    virtual Device* createDevice (const DeviceIdentifier* id) = 0;

    /** Lists the identifiers again (a failure is reported as an error, the list used all the
        same) and replaces identifiers with them, notifying, unless both lists hold the very same
        objects. */
    void refreshIdentifiers (Engine* engine);

    /** The class attribute name, or null. */
    qel::Class* getDeviceClassAttribute (const juce::String& name) const;

    /** The identifiers last enumerated. */
    qel::OwnedVector<DeviceIdentifier> identifiers;
    /** The identifier used when none is chosen; empty by default. */
    qel::OwnedPointer<DeviceIdentifier> defaultIdentifier;
};

/** Asks the engine's factories of a device base class to list their identifiers again. */
class RefreshDeviceEnumerationMessage : public qel::Message
{
    QEL_OBJECT (RefreshDeviceEnumerationMessage, qel::Message)

public:
    /** Declares deviceBaseClass. */
    static void declareVariables (qel::DeclarationContext& c);
    /** No class. */
    RefreshDeviceEnumerationMessage();

    /** refreshIdentifiers on every enumerating factory of the engine whose deviceBaseClass
        inherits from deviceBaseClass. */
    void process (qel::ExecutionContext& context) override;

    /** The device base class whose factories refresh. */
    qel::ClassObject deviceBaseClass;
};

/**
    A factory of a type with exactly one device: its single identifier is a string identifier
    whose value is the class attribute deviceIdentifier (the type name when absent), and its
    devices are instances of the class attribute deviceClass.
*/
class SingleDeviceFactory : public DeviceFactory
{
    QEL_OBJECT (SingleDeviceFactory, DeviceFactory)

public:
    /** True. */
    bool canEnumerateIdentifiers() const override;
    /** Appends the one identifier. */
    bool collectIdentifiers (Engine* engine, std::vector<DeviceIdentifier*>& result, juce::String& error) override;
    /** An instance of deviceClass holding a clone of id, when id is a string identifier. */
    Device* createDevice (const DeviceIdentifier* id) override;
};

} // namespace vimor
