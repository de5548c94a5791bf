// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Network/NetworkAddress.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/Enumeration.h"
#include "Libraries/Framework/Value/NativeFile.h"
#include "Libraries/Graphics/Type/GraphicsContextConfiguration.h"
#include "Libraries/Graphics/Type/GraphicsWindowConfiguration.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceConfiguration.h"
#include "Libraries/VimorSDK/Type/CanvasValue.h"
#include "Libraries/VimorSDK/Type/VideoTimeBase.h"
#include "Libraries/VimorSDK/Type/VimorSDKEnumerations.h"

#include <vector>

namespace vimor
{
class Device;

/** The point of the frame at which the engine issues an explicit graphics flush. */
class FlushStrategy : public qel::Enumeration
{
    QEL_OBJECT (FlushStrategy, qel::Enumeration)

public:
    /** The values. */
    enum Value
    {
        none,
        beforeSwap,
        afterSwap,
        beforeGraphicsOutput,
        afterGraphicsOutput,
        beforePipelineRender,
        afterPipelineRender,
        beforeFrameBufferRender,
        afterFrameBufferRender
    };
    /** Adds the nine values, "none" to "afterFrameBufferRender". */
    static void addValues (qel::EnumerationClass& cls);
    /** none. */
    FlushStrategy() noexcept : Enumeration (staticMetaClass, none) {}
};

/** Three options of the frame clock, all off by default. */
class RenderingClockAdvancedParameters : public qel::Object
{
    QEL_OBJECT (RenderingClockAdvancedParameters, qel::Object)

public:
    /** Declares frameTimeMesurementAfterSwap, updateAfterRender and useImperfectClock. */
    static void declareVariables (qel::DeclarationContext& c);
    /** All three off. */
    RenderingClockAdvancedParameters();

    /** The frame clock is updated after the first window's swap rather than before it. */
    qel::Boolean frameTimeMesurementAfterSwap;
    /** The rendering engine's update runs after the windows' render rather than before it. */
    qel::Boolean updateAfterRender;
    /** Handed to the frame clock's update. */
    qel::Boolean useImperfectClock;
};

/**
    The engine's general settings: profiling, on-air mode, the requested frame rate, the graphics
    context configuration, previews, display units, the flush strategy and the frame-clock options.

    In the "userinterface" service, switching onAir on turns profiling off and remembers it in
    wasProfiling; switching it off restores it. A change of profile is remembered in every service.
*/
class EngineGeneralConfiguration : public qel::Object
{
    QEL_OBJECT (EngineGeneralConfiguration, qel::Object)

public:
    /** Declares the fifteen settings. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The construction values: 50/1 frames per second, automatic window bounds, previews and
        EDID management off, everything else off or first. */
    EngineGeneralConfiguration();

    /** wasProfiling is never shown; automaticPreviewsWhenOnAir only with enableAutomaticPreviews;
        disableAeroOnStartup only on Windows older than 8; enableProcessLauncher only when a class
        "ProcessLauncher" is registered. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;
    /** Accepts "visualizedFrameRefreshRate" and "nameInNetwork" without reading them, and hands
        "runServer", "disablePerServerLoading" and "networkAddress" (as "address") to the enclosing
        configuration's network settings. */
    bool loadVariable (qel::ObjectImporter& importer, const juce::String& name) override;
    /** Keeps on-air mode and profiling apart (see the class description). */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** Whether the frame step records its durations. */
    qel::Boolean profile;
    /** The value of profile before on-air mode switched it off. */
    qel::Boolean wasProfiling;
    /** On-air mode: the pipe graphics outputs are not rendered. */
    qel::Boolean onAir;
    /** Turns desktop composition off at rendering-service start (Windows only). */
    qel::Boolean disableAeroOnStartup;
    /** The settings of the graphics context. */
    graphics::GraphicsContextConfiguration graphicsContextConfiguration;
    /** The rate the frame clock synchronises to. */
    VideoTimeBase requestedFrameRate { 50, 1 };
    /** The windows' bounds follow the video outputs. */
    qel::Boolean autoWindowGlobalBounds;
    /** The rendering engine computes file previews on its own. */
    qel::Boolean enableAutomaticPreviews;
    /** ... also in on-air mode. */
    qel::Boolean automaticPreviewsWhenOnAir;
    /** The unit canvas values are shown in. */
    CanvasUnit currentCanvasUnit;
    /** How controller universes are numbered and written. */
    UniverseUnit currentUniverseUnit;
    /** The outputs configuration of the display environment is left alone. */
    qel::Boolean disableEdidManagement;
    /** Where an explicit flush happens. */
    FlushStrategy flushStrategy;
    /** The frame-clock options. */
    RenderingClockAdvancedParameters renderingClockAdvancedParameters;
    /** Stored and shown only. */
    qel::Boolean enableProcessLauncher;

private:
    bool busy = false;
};

/** The engine's network settings: the network switch, the engine server and its addresses, and
    the file holding the network key every peer must know. */
class EngineNetworkConfiguration : public qel::Object
{
    QEL_OBJECT (EngineNetworkConfiguration, qel::Object)

public:
    /** The key file's name in the program's data folder when keyFile is empty. */
    static constexpr const char* defaultKeyFileName = "network.key";

    /** Declares enableVimorNet, runServer, address, broadcastAddress, disablePerServerLoading,
        enableNDIRemoteViewport and keyFile. */
    static void declareVariables (qel::DeclarationContext& c);
    /** Network off, server on, listening on "0.0.0.0":5186, announcing to "255.255.255.255". */
    EngineNetworkConfiguration();

    /** Every setting but enableVimorNet is editable only while enableVimorNet is on. */
    bool isVariableEditable (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** The value of enableVimorNet. */
    bool isVimorNetEnabled() const noexcept { return enableVimorNet.getValue(); }
    /** enableVimorNet and runServer. */
    bool shouldRunServer() const noexcept { return enableVimorNet.getValue() && runServer.getValue(); }
    /** The file of keyFile; "network.key" in the program's data folder when keyFile is empty or
        not an absolute path. */
    juce::File getKeyFile() const;

    /** The network switch. */
    qel::Boolean enableVimorNet;
    /** Whether the engine server runs when the network is on. */
    qel::Boolean runServer;
    /** Where the server listens. */
    qel::LocalNetworkAddress address;
    /** Where the server announces itself. */
    qel::HostIdentifier broadcastAddress;
    /** Renderables load without asking the server. */
    qel::Boolean disablePerServerLoading;
    /** Stored and shown only. */
    qel::Boolean enableNDIRemoteViewport;
    /** The file holding the network key (only its path is stored; the file must be readable by
        its owner only); empty for the default file. */
    qel::NativeFile keyFile;
};

/**
    The engine's settings, loaded from and saved to the program configuration named "Engine": the
    general settings, the device configurations the engine opens its devices from, the graphics
    windows and the network settings.

    builtinVideoOutputs holds exactly one standard video output, made by ensureDefaultBuiltinOutput
    from the engine's "Standard Video Output" factory.
*/
class EngineConfiguration : public qel::Object
{
    QEL_OBJECT (EngineConfiguration, qel::Object)

public:
    /** Declares the ten members. */
    static void declareVariables (qel::DeclarationContext& c);

    /** The construction values of every part; the audio configurations are named "Audio Input"
        and "Audio Output". */
    EngineConfiguration();

    /** "controlInputs" (an older name) gives controlDevices. */
    qel::Object* getVariableByName (const juce::String& name) const override;
    /** builtinVideoOutputs is shown only while it is not empty. */
    bool isVariableVisible (qel::Object* variable, qel::VariableDependenciesDeclarator& declarator) const override;

    /** ensureBuiltinVideoOutput ("Pelmar Output"). */
    void ensureDefaultBuiltinOutput();
    /** Leaves one standard video output named name in builtinVideoOutputs: the first of several
        is kept; a non-standard one is replaced; a new one is made by the engine's "Standard Video
        Output" factory (none without engine or factory). */
    void ensureBuiltinVideoOutput (const juce::String& name);
    /** Appends a new built-in output made by the engine's "Standard Video Output" factory;
        nothing without engine or factory. */
    void createBuiltinVideoOutput (const juce::String& name);
    /** Appends a new video output configuration named name with the identifier (now owned). */
    void addBuiltinVideoOutput (const juce::String& name, DeviceIdentifier* identifier);
    /** Whether some built-in output is not a standard video output. */
    bool hasNonStandardBuiltinVideoOutput() const;
    /** Whether the configuration's identifier names the factory "Standard Video Output". */
    static bool isStandardVideoOutput (const VideoOutputDeviceConfiguration& configuration);

    /** Every device configuration, in declaration order (vectors in their order). */
    std::vector<DeviceConfiguration*> collectDeviceConfigurations() const;
    /** collectDeviceConfigurations. */
    std::vector<DeviceConfiguration*> getDeviceConfigurations() const { return collectDeviceConfigurations(); }
    /** The first configuration of device (of a class inheriting cls, when given), or null. */
    DeviceConfiguration* findDeviceConfiguration (const Device* device, qel::Class* cls = nullptr) const;
    /** The first configuration named name (of a class inheriting cls, when given), or null. */
    DeviceConfiguration* findDeviceConfigurationByName (const juce::String& name, qel::Class* cls = nullptr) const;
    /** The name of device's configuration, or an empty string. */
    juce::String getDeviceConfigurationName (const Device* device) const;
    /** The first graphics window whose friendly name is name, or null. */
    graphics::GraphicsWindowConfiguration* findGraphicsWindowConfiguration (const juce::String& name) const;
    /** The device opened for audioInput, or null. */
    Device* getAudioInputDevice() const;
    /** The device opened for audioOutput, or null. */
    Device* getAudioOutputDevice() const;

    /** The general settings. */
    EngineGeneralConfiguration general;
    /** The one standard video output every installation has. */
    qel::OwnedVector<VideoOutputDeviceConfiguration> builtinVideoOutputs;
    /** Further video outputs. */
    qel::OwnedVector<VideoOutputDeviceConfiguration> additionalVideoOutputs;
    /** The graphics windows; one "Window" of 1280 by 720 by default. */
    qel::OwnedVector<graphics::GraphicsWindowConfiguration> graphicsWindows;
    /** Video inputs. */
    qel::OwnedVector<VideoInputDeviceConfiguration> videoInputs;
    /** Control devices. */
    qel::OwnedVector<ControlDeviceConfiguration> controlDevices;
    /** The audio input. */
    AudioInputConfiguration audioInput;
    /** The audio output. */
    AudioOutputConfiguration audioOutput;
    /** Clock inputs. */
    qel::OwnedVector<ClockInputConfiguration> clockInputs;
    /** The network settings (hidden). */
    EngineNetworkConfiguration network;
};

/** The configuration of the engine findEngine finds for object; null without engine. */
EngineConfiguration* findEngineConfiguration (const qel::Object* object);

} // namespace vimor
