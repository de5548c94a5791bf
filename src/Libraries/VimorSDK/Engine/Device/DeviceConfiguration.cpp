// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
void DeviceNetworkSharingMode::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("none", none);
    cls.addValue ("currentSession", currentSession);
    cls.addValue ("fullNetwork", fullNetwork);
}

//==============================================================================
void DeviceConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&DeviceConfiguration::deviceIdentifier, "OwnedPointer(DeviceIdentifier)", "deviceIdentifier");
    c.readOnlyVariable (&DeviceConfiguration::devicePointer, "WeakPointer(Device)", "devicePointer");
    c.variable (&DeviceConfiguration::networkSharing, "DeviceNetworkSharingMode", "networkSharing");
    c.variable (&DeviceConfiguration::deviceVariables, "State", "deviceVariables");
}

DeviceConfiguration::DeviceConfiguration()
{
    qel::parentDeclaredMembers (*this);
}

DeviceConfiguration::DeviceConfiguration (const juce::String& defaultName)
    : DeviceConfiguration()
{
    name.setValue (defaultName, false);
}

DeviceConfiguration::~DeviceConfiguration()
{
    detachFromAll();
}

qel::Object* DeviceConfiguration::findEngineDevices() const
{
    auto* engine = findEngine (this);
    return engine != nullptr ? &engine->devices : nullptr;
}

Device* DeviceConfiguration::updateDevicePointer()
{
    Device* device = nullptr;
    if (auto* engine = findEngine (this); engine != nullptr && deviceIdentifier.get() != nullptr)
        device = engine->findDeviceByIdentifier (*deviceIdentifier.get());
    devicePointer.set (device, true);
    return device;
}

Device* DeviceConfiguration::getDevicePointer()
{
    if (auto* device = devicePointer.get())
        return device;
    return updateDevicePointer();
}

static int numDeviceVariables()
{
    auto* cls = qel::classOf<Device>();
    return cls != nullptr ? cls->getNumVariableSignatures() : 4;
}

bool DeviceConfiguration::needsDefaultDeviceVariables (const Device& device) const
{
    return device.getNumVariables() > numDeviceVariables() && deviceVariables.getState() == nullptr;
}

void DeviceConfiguration::storeDefaultDeviceVariables (const Device& device)
{
    storeVariables (device, true);
}

void DeviceConfiguration::storeDeviceVariables (const Device& device)
{
    storeVariables (device, false);
}

void DeviceConfiguration::storeVariables (const Device& device, bool defaults)
{
    auto* cls = device.getClass();
    if (cls == nullptr)
        return;
    const int first = numDeviceVariables();
    std::vector<int> indexes { cls->findVariableIndex ("mute") };
    for (int i = first; i < device.getNumVariables(); ++i)
        indexes.push_back (i);

    qel::StateObjectExporter exporter (0);
    exporter.reserveVariables ((int) indexes.size());
    for (int index : indexes)
    {
        auto* variable = device.getVariable (index);
        auto* signature = cls->getVariableSignature (index);
        if (variable == nullptr || signature == nullptr)
            continue;
        if (defaults)
        {
            if (auto* counterpart = variable->findDefaultCounterpart())
                variable = counterpart;
        }
        else if (index >= first && variable->isReadOnly())
            continue;
        exporter.exportDeclaredVariable (*signature, *variable);
    }
    deviceVariables.setState (exporter.getState(), true);
}

bool DeviceConfiguration::applyDeviceVariables (Device& device)
{
    if (device.getNumVariables() <= numDeviceVariables())
        return true;
    auto state = deviceVariables.getState();
    if (state == nullptr)
        return false;
    qel::ObjectImporter importer (*qel::getExecutionContext(), state);
    auto* own = getClass();
    const auto context = own != nullptr && own->getExpression() != nullptr ? own->getName() : getClassName();
    bool result = true;
    for (int i = 0; i < state->getNumVariables(); ++i)
    {
        const auto& variableName = state->getVariableName (i);
        auto* variable = device.getVariableByName (variableName);
        if (variable == nullptr)
        {
            importer.sendUnknownVariableWarning (context, variableName);
            continue;
        }
        importer.pushState (state->getVariable (i));
        if (! importer.importObject (*variable))
            result = false;
        importer.popState();
    }
    return result;
}

void DeviceConfiguration::initializeVariables()
{
    qel::NameableObject::initializeVariables();
    if (auto* devices = findEngineDevices())
        attachTo (devices, false);
    if (auto* device = devicePointer.get())
        attachTo (device, false);
    else
        updateDevicePointer();
}

void DeviceConfiguration::deinitializeVariables()
{
    if (auto* devices = findEngineDevices())
        detachFrom (devices);
    qel::NameableObject::deinitializeVariables();
}

void DeviceConfiguration::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::NameableObject::childChanged (child, origin);
    if (child == &deviceIdentifier)
    {
        if (auto* parent = getParent())
            parent->changed();
        auto* device = devicePointer.get();
        if (device != nullptr && qel::areEqual (deviceIdentifier.get(), device->identifier.get()))
            return;
        updateDevicePointer();
    }
    else if (child == &devicePointer)
    {
        if (auto* devices = findEngineDevices())
            detachFromAllExcept (devices);
        else
            detachFromAll();
        if (auto* device = devicePointer.get())
            attachTo (device, false);
    }
}

bool DeviceConfiguration::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &deviceVariables)
        return false;
    return qel::NameableObject::isVariableEditable (variable, declarator);
}

void DeviceConfiguration::objectChanged (qel::Object* viewed, qel::Object* changed)
{
    auto* device = devicePointer.get();
    if (device != nullptr && viewed == device && changed != nullptr && ! changed->isReadOnly())
        storeDeviceVariables (*device);
    if (changed != nullptr && changed == findEngineDevices())
        updateDevicePointer();
}

//==============================================================================
void AudioInputConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Audio Input\"");
}

void AudioOutputConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Audio Output\"");
}

void ClockInputConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Clock Input\"");
}

void ControlDeviceConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Control Device\"");
}

void VideoInputDeviceConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Video Input\"");
}

void VideoOutputDeviceConfiguration::declareVariables (qel::DeclarationContext& c)
{
    c.variableAttribute ("name", "default", "\"Video Output\"");
    c.variableAttribute ("networkSharing", "default", "\"currentSession\"");
}

VideoOutputDeviceConfiguration::VideoOutputDeviceConfiguration()
    : DeviceConfiguration ("Video Output")
{
    networkSharing.setValue (DeviceNetworkSharingMode::currentSession);
}

bool VideoOutputDeviceConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& variableName)
{
    if (getVariableByName (variableName) == nullptr)
        return true;
    return DeviceConfiguration::loadVariable (importer, variableName);
}

} // namespace vimor
