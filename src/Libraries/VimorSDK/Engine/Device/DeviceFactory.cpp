// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"

#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
void DeviceFactory::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DeviceFactory::identifiers, "OwnedVector(DeviceIdentifier)", "identifiers");
    c.variable (&DeviceFactory::defaultIdentifier, "OwnedPointer(DeviceIdentifier)", "defaultIdentifier");
}

DeviceFactory::DeviceFactory()
{
    qel::parentDeclaredMembers (*this);
}

juce::String DeviceFactory::getDeviceTypeName() const
{
    auto* cls = getClass();
    auto name = cls != nullptr ? cls->getName() : getClassName();
    const int end = name.indexOf ("DeviceFactory");
    if (end >= 0)
        name = name.substring (0, end);
    return qel::makeFriendlyName (name);
}

bool DeviceFactory::matchesFactoryName (const juce::String& name) const
{
    return name == getDeviceTypeName();
}

bool DeviceFactory::canEnumerateIdentifiers() const
{
    return false;
}

DeviceIdentifier* DeviceFactory::createDefaultIdentifier (qel::Object* parent) const
{
    if (auto* id = defaultIdentifier.get())
        return static_cast<DeviceIdentifier*> (id->clone (parent));
    if (auto* cls = getDeviceClassAttribute ("deviceIdentifierClass"))
        return dynamic_cast<DeviceIdentifier*> (cls->createObject (parent));
    return nullptr;
}

bool DeviceFactory::enumerateIdentifiers (Engine* engine, juce::String& error)
{
    if (! canEnumerateIdentifiers())
        return true;
    std::vector<DeviceIdentifier*> found;
    const bool ok = collectIdentifiers (engine, found, error);
    if (ok)
    {
        std::vector<qel::Object*> objects (found.begin(), found.end());
        identifiers.assign (objects, true);
    }
    // Identifiers the list did not take are released.
    for (auto* id : found)
        if (id->getParent() == nullptr)
        {
            id->addReference();
            id->releaseReference (true);
        }
    return ok;
}

void DeviceFactory::applyConfiguration() {}

void DeviceFactory::onDevicesCleared() {}

bool DeviceFactory::collectIdentifiers (Engine*, std::vector<DeviceIdentifier*>&, juce::String& error)
{
    error = "Not implemented";
    return false;
}

void DeviceFactory::refreshIdentifiers (Engine* engine)
{
    std::vector<DeviceIdentifier*> found;
    juce::String error;
    if (! collectIdentifiers (engine, found, error))
        qel::getExecutionContext()->error (error);
    std::vector<qel::Object*> objects (found.begin(), found.end());
    bool same = (int) objects.size() == identifiers.size();
    for (size_t i = 0; same && i < objects.size(); ++i)
        same = identifiers.getElement ((int) i) == objects[i];
    if (! same)
        identifiers.assign (objects, true);
    for (auto* id : found)
        if (id->getParent() == nullptr)
        {
            id->addReference();
            id->releaseReference (true);
        }
}

//==============================================================================
void RefreshDeviceEnumerationMessage::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RefreshDeviceEnumerationMessage::deviceBaseClass, "ClassObject", "deviceBaseClass");
}

RefreshDeviceEnumerationMessage::RefreshDeviceEnumerationMessage()
{
    qel::parentDeclaredMembers (*this);
}

void RefreshDeviceEnumerationMessage::process (qel::ExecutionContext&)
{
    auto* engine = findEngine (this);
    auto* base = deviceBaseClass.getValue();
    if (engine == nullptr || base == nullptr)
        return;
    for (int i = 0; i < engine->deviceFactories.size(); ++i)
    {
        auto* factory = engine->deviceFactories.get (i);
        auto* produced = factory != nullptr ? factory->getDeviceClassAttribute ("deviceBaseClass") : nullptr;
        if (produced != nullptr && produced->inheritsFrom (base) && factory->canEnumerateIdentifiers())
            factory->refreshIdentifiers (engine);
    }
}

qel::Class* DeviceFactory::getDeviceClassAttribute (const juce::String& name) const
{
    auto* cls = getClass();
    return cls != nullptr ? cls->getClassAttribute (name, nullptr) : nullptr;
}

//==============================================================================
bool SingleDeviceFactory::canEnumerateIdentifiers() const
{
    return true;
}

bool SingleDeviceFactory::collectIdentifiers (Engine*, std::vector<DeviceIdentifier*>& result, juce::String&)
{
    const auto typeName = getDeviceTypeName();
    auto* cls = getClass();
    auto value = cls != nullptr ? cls->getVariableStringAttribute (nullptr, "deviceIdentifier", {}) : juce::String();
    auto* id = static_cast<StringDeviceIdentifier*> (qel::classOf<StringDeviceIdentifier>()->createObject (nullptr));
    id->factory.setValue (typeName, false);
    id->value.setValue (value.isEmpty() ? typeName : value, false);
    result.push_back (id);
    return true;
}

Device* SingleDeviceFactory::createDevice (const DeviceIdentifier* id)
{
    if (dynamic_cast<const StringDeviceIdentifier*> (id) == nullptr)
        return nullptr;
    auto* cls = getDeviceClassAttribute ("deviceClass");
    if (cls == nullptr || cls->isAbstract())
        return nullptr;
    auto* device = dynamic_cast<Device*> (cls->createObject (nullptr));
    if (device != nullptr)
        device->identifier.set (static_cast<DeviceIdentifier*> (id->clone (nullptr)), true);
    return device;
}

} // namespace vimor
