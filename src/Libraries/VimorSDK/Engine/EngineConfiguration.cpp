// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Value/TypedEnumerationClass.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
void FlushStrategy::addValues (qel::EnumerationClass& cls)
{
    cls.addValue ("none", none);
    cls.addValue ("beforeSwap", beforeSwap);
    cls.addValue ("afterSwap", afterSwap);
    cls.addValue ("beforeGraphicsOutput", beforeGraphicsOutput);
    cls.addValue ("afterGraphicsOutput", afterGraphicsOutput);
    cls.addValue ("beforePipelineRender", beforePipelineRender);
    cls.addValue ("afterPipelineRender", afterPipelineRender);
    cls.addValue ("beforeFrameBufferRender", beforeFrameBufferRender);
    cls.addValue ("afterFrameBufferRender", afterFrameBufferRender);
}

//==============================================================================
void RenderingClockAdvancedParameters::declareVariables (qel::DeclarationContext& c)
{
    c.variable (&RenderingClockAdvancedParameters::frameTimeMesurementAfterSwap, "Boolean", "frameTimeMesurementAfterSwap");
    c.variable (&RenderingClockAdvancedParameters::updateAfterRender, "Boolean", "updateAfterRender");
    c.variable (&RenderingClockAdvancedParameters::useImperfectClock, "Boolean", "useImperfectClock");
}

RenderingClockAdvancedParameters::RenderingClockAdvancedParameters()
{
    qel::parentDeclaredMembers (*this);
}

//==============================================================================
void EngineGeneralConfiguration::declareVariables (qel::DeclarationContext& c)
{
    using G = EngineGeneralConfiguration;
    c.variable (&G::profile, "Boolean", "profile");
    c.variable (&G::wasProfiling, "Boolean", "wasProfiling");
    c.variable (&G::onAir, "Boolean", "onAir");
    c.variable (&G::disableAeroOnStartup, "Boolean", "disableAeroOnStartup");
    c.variable (&G::graphicsContextConfiguration, "GraphicsContextConfiguration", "graphicsContextConfiguration");
    c.variable (&G::requestedFrameRate, "VideoTimeBase", "requestedFrameRate", { { "default", "{p=50,q=1}" } });
    c.variable (&G::autoWindowGlobalBounds, "Boolean", "autoWindowGlobalBounds", { { "default", "True" } });
    c.variable (&G::enableAutomaticPreviews, "Boolean", "enableAutomaticPreviews", { { "default", "True" } });
    c.variable (&G::automaticPreviewsWhenOnAir, "Boolean", "automaticPreviewsWhenOnAir");
    c.variable (&G::currentCanvasUnit, "CanvasUnit", "currentCanvasUnit");
    c.variable (&G::currentUniverseUnit, "UniverseUnit", "currentUniverseUnit");
    c.variable (&G::disableEdidManagement, "Boolean", "disableEdidManagement", { { "default", "True" } });
    c.variable (&G::flushStrategy, "FlushStrategy", "flushStrategy");
    c.variable (&G::renderingClockAdvancedParameters, "RenderingClockAdvancedParameters", "renderingClockAdvancedParameters");
    c.variable (&G::enableProcessLauncher, "Boolean", "enableProcessLauncher");
}

EngineGeneralConfiguration::EngineGeneralConfiguration()
{
    qel::parentDeclaredMembers (*this);
    autoWindowGlobalBounds.setValue (true, false);
    enableAutomaticPreviews.setValue (true, false);
    disableEdidManagement.setValue (true, false);
}

bool EngineGeneralConfiguration::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &wasProfiling)
        return false;
    if (variable == &automaticPreviewsWhenOnAir)
    {
        declarator.declareDependency (const_cast<qel::Boolean*> (&enableAutomaticPreviews));
        if (! enableAutomaticPreviews.getValue())
            return false;
    }
    if (variable == &disableAeroOnStartup)
    {
        // Test the Windows bit explicitly: other systems' types are numerically below Windows 8.
        const auto os = juce::SystemStats::getOperatingSystemType();
        if ((os & juce::SystemStats::Windows) == 0 || os >= juce::SystemStats::Windows8_0)
            return false;
    }
    if (variable == &enableProcessLauncher && qel::findClassByName ("ProcessLauncher") == nullptr)
        return false;
    return qel::Object::isVariableVisible (variable, declarator);
}

bool EngineGeneralConfiguration::loadVariable (qel::ObjectImporter& importer, const juce::String& name)
{
    if (name == "visualizedFrameRefreshRate" || name == "nameInNetwork")
        return true;
    if (name == "runServer" || name == "disablePerServerLoading" || name == "networkAddress")
    {
        auto* configuration = dynamic_cast<EngineConfiguration*> (getParent());
        for (auto* ancestor = getParent(); configuration == nullptr && ancestor != nullptr; ancestor = ancestor->getParent())
            configuration = dynamic_cast<EngineConfiguration*> (ancestor);
        if (configuration != nullptr)
            return configuration->network.loadVariable (importer, name == "networkAddress" ? juce::String ("address") : name);
    }
    return qel::Object::loadVariable (importer, name);
}

void EngineGeneralConfiguration::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (child == &onAir)
    {
        auto* service = qel::getCurrentService();
        if (service == nullptr || service->getName() != "userinterface")
            return;
        const bool wasBusy = busy;
        busy = true;
        {
            qel::VolatileTransactionBuilder profileTransaction (profile);
            qel::VolatileTransactionBuilder wasProfilingTransaction (wasProfiling);
            if (onAir.getValue())
            {
                wasProfiling.setValue (profile.getValue(), true);
                profile.setValue (false, true);
            }
            else if (wasProfiling.getValue())
            {
                profile.setValue (true, true);
            }
        }
        busy = wasBusy;
    }
    else if (child == &profile && ! busy)
    {
        qel::VolatileTransactionBuilder transaction (wasProfiling);
        wasProfiling.setValue (profile.getValue(), true);
    }
}

//==============================================================================
void EngineNetworkConfiguration::declareVariables (qel::DeclarationContext& c)
{
    using N = EngineNetworkConfiguration;
    c.variable (&N::enableVimorNet, "Boolean", "enableVimorNet");
    c.variable (&N::runServer, "Boolean", "runServer", { { "default", "True" } });
    c.variable (&N::address, "LocalNetworkAddress", "address", { { "default", "{localIp = \"0.0.0.0\", localPort = 5186}" } });
    c.variable (&N::broadcastAddress, "HostIdentifier", "broadcastAddress", { { "default", "\"255.255.255.255\"" } });
    c.variable (&N::disablePerServerLoading, "Boolean", "disablePerServerLoading");
    c.variable (&N::enableNDIRemoteViewport, "Boolean", "enableNDIRemoteViewport");
    c.variable (&N::keyFile, "NativeFile", "keyFile");
}

EngineNetworkConfiguration::EngineNetworkConfiguration()
{
    qel::parentDeclaredMembers (*this);
    runServer.setValue (true, false);
    address.localIp.setValue ("0.0.0.0", false);
    address.localPort.setValue (5186, false);
    broadcastAddress.setValue ("255.255.255.255", false);
}

juce::File EngineNetworkConfiguration::getKeyFile() const
{
    const auto file = keyFile.getFile();
    if (file != juce::File())
        return file;
    auto* program = qel::getProgram();
    const auto folder = program != nullptr ? program->getUserDataDirectory() : juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return folder.getChildFile (defaultKeyFileName);
}

bool EngineNetworkConfiguration::isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &enableVimorNet)
        return qel::Object::isVariableEditable (variable, declarator);
    declarator.declareDependency (const_cast<qel::Boolean*> (&enableVimorNet));
    return qel::Object::isVariableEditable (variable, declarator) && enableVimorNet.getValue();
}

//==============================================================================
void EngineConfiguration::declareVariables (qel::DeclarationContext& c)
{
    using E = EngineConfiguration;
    const qel::AttributeText vectorEditor { "defaultEditor", "\"DeviceConfigurationVectorEditor\"" };
    c.variable (&E::general, "EngineGeneralConfiguration", "general");
    c.variable (&E::builtinVideoOutputs, "OwnedVector(VideoOutputDeviceConfiguration)", "builtinVideoOutputs", { { "editable", "False" }, vectorEditor });
    c.variable (&E::additionalVideoOutputs, "OwnedVector(VideoOutputDeviceConfiguration)", "additionalVideoOutputs", { vectorEditor });
    c.variable (&E::graphicsWindows, "OwnedVector(GraphicsWindowConfiguration)", "graphicsWindows",
                { { "default", "{=> {name=\"Window\", bounds={size={width = 1280, height = 720}}}}" },
                  { "editable", "False" },
                  vectorEditor,
                  { "friendlyName", "\"GPU Settings\"" } });
    c.variable (&E::videoInputs, "OwnedVector(VideoInputDeviceConfiguration)", "videoInputs", { vectorEditor });
    c.variable (&E::controlDevices, "OwnedVector(ControlDeviceConfiguration)", "controlDevices", { vectorEditor });
    c.variable (&E::audioInput, "AudioInputConfiguration", "audioInput");
    c.variable (&E::audioOutput, "AudioOutputConfiguration", "audioOutput");
    c.variable (&E::clockInputs, "OwnedVector(ClockInputConfiguration)", "clockInputs");
    c.variable (&E::network, "EngineNetworkConfiguration", "network", { { "visible", "False" } });
}

EngineConfiguration::EngineConfiguration()
{
    qel::parentDeclaredMembers (*this);
    for (qel::Object* vector : std::initializer_list<qel::Object*> { &builtinVideoOutputs, &additionalVideoOutputs, &graphicsWindows, &videoInputs,
                                                                     &controlDevices, &clockInputs })
        vector->setFlag (qel::Object::flagPropagateChildrenChanges);
}

qel::Object* EngineConfiguration::getVariableByName (const juce::String& name) const
{
    if (name == "controlInputs")
        return const_cast<qel::OwnedVector<ControlDeviceConfiguration>*> (&controlDevices);
    return qel::Object::getVariableByName (name);
}

bool EngineConfiguration::isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const
{
    if (variable == &builtinVideoOutputs)
    {
        declarator.declareDependency (variable);
        if (builtinVideoOutputs.size() == 0)
            return false;
    }
    return qel::Object::isVariableVisible (variable, declarator);
}

void EngineConfiguration::ensureDefaultBuiltinOutput()
{
    ensureBuiltinVideoOutput ("Pelmar Output");
}

void EngineConfiguration::ensureBuiltinVideoOutput (const juce::String& name)
{
    if (builtinVideoOutputs.size() > 1)
        builtinVideoOutputs.resize (1, true);
    if (builtinVideoOutputs.size() != 1 || hasNonStandardBuiltinVideoOutput())
        builtinVideoOutputs.clear (true);
    if (builtinVideoOutputs.size() == 0)
        createBuiltinVideoOutput (name);
}

void EngineConfiguration::createBuiltinVideoOutput (const juce::String& name)
{
    Engine* engine = nullptr;
    for (auto* ancestor = getParent(); engine == nullptr && ancestor != nullptr; ancestor = ancestor->getParent())
        engine = dynamic_cast<Engine*> (ancestor);
    if (engine == nullptr)
        return;
    for (int i = 0; i < engine->deviceFactories.size(); ++i)
        if (auto* factory = engine->deviceFactories.get (i); factory != nullptr && factory->matchesFactoryName ("Standard Video Output"))
        {
            addBuiltinVideoOutput (name, factory->createDefaultIdentifier (this));
            return;
        }
}

void EngineConfiguration::addBuiltinVideoOutput (const juce::String& name, DeviceIdentifier* identifier)
{
    auto* output = static_cast<VideoOutputDeviceConfiguration*> (qel::classOf<VideoOutputDeviceConfiguration>()->createObject (nullptr));
    output->setName (name);
    output->deviceIdentifier.set (identifier, true);
    builtinVideoOutputs.append (output, true);
}

bool EngineConfiguration::hasNonStandardBuiltinVideoOutput() const
{
    for (int i = 0; i < builtinVideoOutputs.size(); ++i)
        if (auto* output = builtinVideoOutputs.get (i); output == nullptr || ! isStandardVideoOutput (*output))
            return true;
    return false;
}

bool EngineConfiguration::isStandardVideoOutput (const VideoOutputDeviceConfiguration& configuration)
{
    auto* identifier = configuration.deviceIdentifier.get();
    return identifier != nullptr && identifier->factory.getValue() == "Standard Video Output";
}

std::vector<DeviceConfiguration*> EngineConfiguration::collectDeviceConfigurations() const
{
    std::vector<DeviceConfiguration*> result;
    const int count = getNumVariables();
    for (int i = 0; i < count; ++i)
    {
        auto* variable = getVariable (i);
        if (auto* deviceConfiguration = dynamic_cast<DeviceConfiguration*> (variable))
            result.push_back (deviceConfiguration);
        else if (auto* vector = dynamic_cast<qel::ObjectOwnedVector*> (variable))
            for (auto* element : vector->getElements())
                if (auto* elementConfiguration = dynamic_cast<DeviceConfiguration*> (element))
                    result.push_back (elementConfiguration);
    }
    return result;
}

DeviceConfiguration* EngineConfiguration::findDeviceConfiguration (const Device* device, qel::Class* cls) const
{
    // No device is no configuration's device: unopened configurations must not match.
    if (device == nullptr)
        return nullptr;
    for (auto* configuration : collectDeviceConfigurations())
        if (configuration->getDevicePointer() == device && (cls == nullptr || configuration->getClass()->inheritsFrom (cls)))
            return configuration;
    return nullptr;
}

DeviceConfiguration* EngineConfiguration::findDeviceConfigurationByName (const juce::String& name, qel::Class* cls) const
{
    for (auto* configuration : collectDeviceConfigurations())
        if (configuration->getName() == name && (cls == nullptr || configuration->getClass()->inheritsFrom (cls)))
            return configuration;
    return nullptr;
}

juce::String EngineConfiguration::getDeviceConfigurationName (const Device* device) const
{
    if (auto* configuration = findDeviceConfiguration (device))
        return configuration->getName();
    return {};
}

graphics::GraphicsWindowConfiguration* EngineConfiguration::findGraphicsWindowConfiguration (const juce::String& name) const
{
    for (int i = 0; i < graphicsWindows.size(); ++i)
        if (auto* window = graphicsWindows.get (i); window != nullptr && window->getFriendlyName() == name)
            return window;
    return nullptr;
}

Device* EngineConfiguration::getAudioInputDevice() const
{
    return const_cast<AudioInputConfiguration&> (audioInput).getDevicePointer();
}

Device* EngineConfiguration::getAudioOutputDevice() const
{
    return const_cast<AudioOutputConfiguration&> (audioOutput).getDevicePointer();
}

EngineConfiguration* findEngineConfiguration (const qel::Object* object)
{
    auto* engine = findEngine (object);
    return engine != nullptr ? &engine->configuration : nullptr;
}

} // namespace vimor
