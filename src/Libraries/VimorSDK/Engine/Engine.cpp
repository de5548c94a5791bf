// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Engine.h"

#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceSelector.h"
#include "Libraries/VimorSDK/Engine/Device/VideoInputDevice.h"
#include "Libraries/VimorSDK/Engine/Device/VideoOutputDevice.h"

#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Object/CastMemo.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Graphics/Context/GraphicsContext.h"

#include <algorithm>
#include <cstring>

namespace vimor
{
void Engine::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&Engine::configuration, "EngineConfiguration", "configuration");
    c.readOnlyVariable (&Engine::systemStats, "SystemStats", "systemStats");
    c.readOnlyVariable (&Engine::graphicsCardProperties, "GraphicsCardProperties", "graphicsCardProperties");
    c.variable (&Engine::server, "VimorServer", "server");
    c.readOnlyVariable (&Engine::deviceFactories, "OwnedVector(DeviceFactory)", "deviceFactories");
    c.variable (&Engine::devices, "OwnedVector(Device)", "devices");
    c.readOnlyVariable (&Engine::graphicsWindows, "OwnedVector(GraphicsWindow)", "graphicsWindows");
    c.variable (&Engine::pipeGraphicsOutputs, "OwnedVector(GraphicsOutput)", "pipeGraphicsOutputs");
    c.variable (&Engine::renderingContext, "RenderingContext", "renderingContext");
    c.variable (&Engine::flushUnreferencedObjects, "Trigger", "flushUnreferencedObjects");
    c.variable (&Engine::shouldRestart, "Trigger", "shouldRestart");
    c.variable (&Engine::invalidateConfiguration, "Trigger", "invalidateConfiguration");
    c.readOnlyVariable (&Engine::working, "Boolean", "working");
    c.variable (&Engine::tasks, "RootGroupTask", "tasks");
    c.variable (&Engine::issues, "GroupIssue", "issues");
    c.readOnlyVariable (&Engine::memoryBlockDescription, "MemoryBlockDescription", "memoryBlockDescription");
    c.variable (&Engine::currentlyDiffusedLayerGenerator, "ObjectWeakPointer", "currentlyDiffusedLayerGenerator");
    c.variable (&Engine::mirroringTimeCurve, "SampledRealFunction", "mirroringTimeCurve");
    c.variable (&Engine::updateTimeCurve, "SampledRealFunction", "updateTimeCurve");
    c.variable (&Engine::renderTimeCurve, "SampledRealFunction", "renderTimeCurve");
}

Engine::Engine()
{
    qel::parentDeclaredMembers (*this);
    remoteDeviceIdentifiers.setParent (this);
}

Engine::~Engine()
{
    // Members go in reverse declaration order: the windows before the devices, the devices
    // before their factories and the configuration last.
    pipeGraphicsOutputs.clear (false);
    graphicsWindows.clear (false);
    devices.clear (false);
    deviceFactories.clear (false);
}

void Engine::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (child == &devices)
        sortDevices();
}

qel::Rational* Engine::getTimeBase (qel::Object*)
{
    return &configuration.general.requestedFrameRate;
}

int Engine::getDeviceFamilyRank (const Device& device)
{
    // The family is the class of the chain that derives directly from Device.
    auto* deviceClass = qel::classOf<Device>();
    const qel::Class* family = nullptr;
    for (auto* cls = device.getClass(); cls != nullptr && cls != deviceClass; cls = cls->getBaseClass())
        family = cls;
    if (family == nullptr)
        return 3;
    const auto name = family->getName();
    if (name == "VideoOutputDevice")
        return 0;
    if (name == "ControlDevice")
        return 1;
    if (name == "ClockDevice" || name == "AudioDevice")
        return 2;
    return 3;
}

bool Engine::sortDevices()
{
    auto sorted = devices.getElements();
    std::stable_sort (sorted.begin(), sorted.end(), [] (qel::Object* a, qel::Object* b) {
        auto rank = [] (qel::Object* o) { return o != nullptr ? getDeviceFamilyRank (static_cast<Device&> (*o)) : 3; };
        return rank (a) < rank (b);
    });
    if (sorted == devices.getElements())
        return false;
    devices.assign (sorted, true);
    return true;
}

graphics::GraphicsWindowConfiguration* Engine::findGraphicsWindowConfiguration (const graphics::GraphicsWindow* window) const
{
    const int index = graphicsWindows.indexOf (window);
    if (index < 0 || index >= configuration.graphicsWindows.size())
        return nullptr;
    return configuration.graphicsWindows.get (index);
}

void Engine::createDeviceFactories()
{
    auto* context = qel::getExecutionContext();
    std::vector<qel::Class*> classes;
    qel::getTopLevelLibrary().collectClasses (qel::classOf<DeviceFactory>(), true, classes);
    std::vector<qel::Object*> factories;
    for (auto* cls : classes)
        if (auto* factory = dynamic_cast<DeviceFactory*> (cls->createObject (nullptr)))
        {
            context->beginSection ("Registering device factory " + factory->getDeviceTypeName());
            juce::String error;
            if (! factory->enumerateIdentifiers (this, error))
                context->error (error);
            else if (error.isNotEmpty())
                context->warning (error);
            context->endSection();
            factories.push_back (factory);
        }
    deviceFactories.assign (factories, ! classes.empty());
}

void Engine::initializeDevices()
{
    auto* context = qel::getExecutionContext();
    context->beginSection ("Initialize Devices");
    createDeviceFactories();
    for (auto* audio : { (DeviceConfiguration*) &configuration.audioInput, (DeviceConfiguration*) &configuration.audioOutput })
        if (audio->deviceIdentifier.get() == nullptr)
            audio->deviceIdentifier.set (new StringDeviceIdentifier ("Null Audio", "Null Audio"), true);
    configuration.ensureDefaultBuiltinOutput();
    synchronizeDevices();
    context->endSection();
}

void Engine::synchronizeDevices()
{
    auto* context = qel::getExecutionContext();
    std::vector<std::pair<DeviceIdentifier*, DeviceConfiguration*>> wanted;
    for (auto* deviceConfiguration : configuration.collectDeviceConfigurations())
        if (auto* id = deviceConfiguration->deviceIdentifier.get())
            wanted.emplace_back (id, deviceConfiguration);
    for (int i = 0; i < remoteDeviceIdentifiers.size(); ++i)
    {
        auto* id = remoteDeviceIdentifiers.get (i);
        if (id == nullptr || id->machine.isLocalMachine())
            continue;
        // Only authenticated members of the session are reached.
        if (! configuration.network.isVimorNetEnabled() || ! DeviceSelector::authenticatePeer (*this, id->machine))
            continue;
        // Video inputs and outputs of other programs are reached through the session instead.
        auto* factory = findDeviceFactory (id->factory.getValue());
        auto* base = factory != nullptr ? factory->getDeviceClassAttribute ("deviceBaseClass") : nullptr;
        if (base == nullptr || (base != qel::classOf<VideoOutputDevice>() && base != qel::classOf<VideoInputDevice>()))
            wanted.emplace_back (id, nullptr);
    }

    bool changed = false;
    for (int i = 0; i < devices.size();)
    {
        auto* device = devices.get (i);
        auto* id = device != nullptr ? device->identifier.get() : nullptr;
        const bool isWanted = id != nullptr && std::any_of (wanted.begin(), wanted.end(), [id] (const auto& entry) { return qel::areEqual (entry.first, id); });
        if (isWanted)
        {
            ++i;
            continue;
        }
        context->beginSection ("Deleting device " + (device != nullptr ? device->getFriendlyName() : juce::String()));
        if (device != nullptr)
            device->deinitializeIfNeeded();
        devices.removeAt (i, false);
        context->endSection();
        changed = true;
    }

    for (const auto& [id, deviceConfiguration] : wanted)
    {
        if (findDevice (*id) != nullptr)
            continue;
        if (auto* factory = findDeviceFactory (id->factory.getValue());
            factory != nullptr && factory->getClass()->getVariableBooleanAttribute (nullptr, "producesNullDevice", false))
        {
            changed = true;
            continue;
        }
        if (createDevice (*id, deviceConfiguration) != nullptr)
            changed = true;
    }
    if (changed)
        devices.changed();
}

DeviceFactory* Engine::findDeviceFactory (const juce::String& typeName) const
{
    for (int i = 0; i < deviceFactories.size(); ++i)
        if (auto* factory = deviceFactories.get (i); factory != nullptr && factory->matchesFactoryName (typeName))
            return factory;
    return nullptr;
}

Device* Engine::findDevice (const DeviceIdentifier& id) const
{
    for (int i = 0; i < devices.size(); ++i)
        if (auto* device = devices.get (i); device != nullptr && qel::areEqual (device->identifier.get(), &id))
            return device;
    return nullptr;
}

Device* Engine::createDevice (DeviceConfiguration& deviceConfiguration)
{
    auto* id = deviceConfiguration.deviceIdentifier.get();
    return id != nullptr ? createDevice (*id, &deviceConfiguration) : nullptr;
}

Device* Engine::createDevice (const DeviceIdentifier& id, DeviceConfiguration* deviceConfiguration)
{
    auto* context = qel::getExecutionContext();
    context->beginSection ("Creating device " + id.toString());
    Device* device = nullptr;
    if (id.factory.getValue().isEmpty())
    {
        context->error ("Cannot create device " + id.toString() + ": unspecified factory");
    }
    else if (auto* factory = findDeviceFactory (id.factory.getValue()); factory == nullptr)
    {
        context->error ("Devices of type " + id.factory.getValue() + " are unavailable");
    }
    else if (device = factory->createDevice (&id); device == nullptr)
    {
        context->error ("Could not create device " + factory->getFriendlyName());
    }
    else
    {
        devices.append (device, false);
        if (deviceConfiguration != nullptr)
        {
            deviceConfiguration->updateDevicePointer();
            if (deviceConfiguration->needsDefaultDeviceVariables (*device))
                deviceConfiguration->storeDefaultDeviceVariables (*device);
            deviceConfiguration->applyDeviceVariables (*device);
        }
        device->initializeIfNeeded();
    }
    context->endSection();
    return device;
}

void Engine::createConfiguredDevices()
{
    synchronizeDevices();
}

void Engine::updateDevices (FrameInformation& frame)
{
    for (int i = 0; i < devices.size(); ++i)
        if (auto* device = devices.get (i))
            device->updateIfInitialized (frame);
}

void Engine::clearDevices()
{
    for (int i = 0; i < devices.size(); ++i)
        if (auto* device = devices.get (i))
            device->deinitializeIfNeeded();
    devices.clear (true);
    for (int i = 0; i < deviceFactories.size(); ++i)
        if (auto* factory = deviceFactories.get (i))
            factory->onDevicesCleared();
}

Engine* findEngine (const qel::Object* object)
{
    if (object == nullptr)
        return nullptr;
    // Asked on per-frame paths: the space's name is made once, not at every call.
    static const juce::String engineSpaceName ("engine");
    if (auto* space = object->getSpace(); space != nullptr && space->getName() == engineSpaceName)
        return dynamic_cast<Engine*> (space->getRootObject());
    for (auto* parent = object->getParent(); parent != nullptr; parent = parent->getParent())
        if (auto* engine = qel::castRemembered<Engine> (parent))
            return engine;
    if (auto* space = qel::findObjectSpace (const_cast<qel::Object&> (*object), engineSpaceName))
        return dynamic_cast<Engine*> (space->getRootObject());
    return nullptr;
}

bool isRenderingServiceThread()
{
    // Asked by every change notification of an element: the name is read in place (no copy of
    // the string through the virtual getName) and its bytes are compared, not decoded. A name
    // sharing the text of one found to read "rendering" reads it too: the copy kept here holds
    // that text, and a String never writes a text another String shares.
    auto* service = qel::getCurrentService();
    if (service == nullptr)
        return false;
    const auto& name = service->qel::NameableObject::getName();
    // The kept copy's text, null until one is kept: a plain pointer is read without the copy's
    // initialisation guard.
    thread_local const char* renderingText = nullptr;
    const char* text = name.getCharPointer().getAddress();
    if (text == renderingText)
        return true;
    if (std::strcmp (text, "rendering") != 0)
        return false;
    thread_local juce::String renderingName;
    renderingName = name;
    renderingText = renderingName.getCharPointer().getAddress();
    return true;
}

graphics::GraphicsContext* getCurrentGraphicsContext()
{
    if (! isRenderingServiceThread())
        return nullptr;
    auto* pointer = dynamic_cast<qel::ObjectOwnedPointer*> (qel::getCurrentService()->findVariable ("graphicsContext"));
    return pointer != nullptr ? dynamic_cast<graphics::GraphicsContext*> (pointer->get()) : nullptr;
}

} // namespace vimor
