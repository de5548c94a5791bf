// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/Issue.h"
#include "Libraries/Framework/Runtime/MemoryBlockDescription.h"
#include "Libraries/Framework/Startup/SystemStats.h"
#include "Libraries/Framework/Value/Seconds.h"
#include "Libraries/Framework/Value/Trigger.h"
#include "Libraries/Graphics/Context/GraphicsCardProperties.h"
#include "Libraries/Graphics/Output/GraphicsWindow.h"
#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/Device/RemoteDeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"
#include "Libraries/VimorSDK/Engine/VimorServer.h"
#include "Libraries/VimorSDK/File/DataRootDirectory.h"
#include "Libraries/VimorSDK/Function/SampledRealFunction.h"

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
/**
    The root object of the rendering service's "engine" object space: the engine's settings, its
    device factories and devices, its graphics windows, its main rendering context (whose frame
    every element of the engine's spaces renders in), its task group and its collected issues.

    The devices are kept ordered by family: video outputs, then control devices, then clock and
    audio devices, then any other; devices of one rank keep their order.

    @code
    if (auto* engine = vimor::findEngine (&layer); engine != nullptr && engine->isProfilingFrames())
        ...
    @endcode
*/
class Engine : public qel::Object, public qel::TimeBaseProvider
{
    QEL_OBJECT (Engine, qel::Object)

public:
    /** Declares the engine's members, in construction order. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An engine with the configuration's construction values and a context at frame 0. */
    Engine();
    /** Destroys the members in reverse order. */
    ~Engine() override;

    /** Re-sorts devices when it changed (the assignment is skipped when the order holds). */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The configuration's requested frame rate. */
    qel::Rational* getTimeBase (qel::Object* object) override;

    /** The first device whose identifier equals id (by value), or null. */
    Device* findDevice (const DeviceIdentifier& id) const;
    /** The configuration's graphics window at window's index in graphicsWindows; null when the
        window is not there or the configuration has fewer entries. */
    graphics::GraphicsWindowConfiguration* findGraphicsWindowConfiguration (const graphics::GraphicsWindow* window) const;
    /** Sorts devices stably on the family ranks; true when the order changed. */
    bool sortDevices();
    /** The rank of a device's family: 0 video output, 1 control, 2 clock and audio, 3 any other. */
    static int getDeviceFamilyRank (const Device& device);

    /** One instance of every concrete device factory class registered under the top-level
        library, in registration order, replacing the current factories; each factory's
        enumeration reports in the section "Registering device factory " + its type name. */
    void createDeviceFactories();
    /** The first factory that matches the factory name, or null. */
    DeviceFactory* findDeviceFactory (const juce::String& typeName) const;
    /** findDevice. */
    Device* findDeviceByIdentifier (const DeviceIdentifier& id) const { return findDevice (id); }
    /** Creates the device of a configuration through the factory its identifier names, appends
        it to devices, resolves the configuration's device, gives the device its stored settings
        and initialises it. Null when no factory makes it. */
    Device* createDevice (DeviceConfiguration& configuration);
    /** Creates the device of an identifier through the factory it names, in the section
        "Creating device " + the identifier, appends it to devices without notification, links the
        configuration (when given) to it and gives it its stored settings, and initialises it.
        Null, with the error reported, when no factory makes it. */
    Device* createDevice (const DeviceIdentifier& id, DeviceConfiguration* configuration);
    /** synchronizeDevices. */
    void createConfiguredDevices();
    /** In the section "Initialize Devices": registers the factories, gives the audio settings
        without identifier the "Null Audio" one, ensures the built-in output and synchronises. */
    void initializeDevices();
    /** Deletes the devices no configuration or remote selection wants (each in the section
        "Deleting device " + its name) and opens the wanted ones that are missing; a factory that
        produces the null device opens nothing. Notifies devices when it changed. The remote
        selections wanted are those of remoteDeviceIdentifiers on another machine whose factory is
        unknown or makes neither video outputs nor video inputs, while networking is on and the
        machine is an authenticated peer. */
    void synchronizeDevices();
    /** Updates every initialised device, in order. */
    void updateDevices (FrameInformation& frame);
    /** Deinitialises and removes every device, then tells every factory. */
    void clearDevices();

    /** The frame-profiling switch (the general configuration's profile). */
    bool isProfilingFrames() const noexcept { return configuration.general.profile.getValue(); }

    /** The engine settings, loaded from and saved to the configuration "Engine". */
    EngineConfiguration configuration;
    /** The operating system and machine figures, filled when the rendering service starts. */
    qel::SystemStats systemStats;
    /** The graphics card's description, copied from the graphics context. */
    graphics::GraphicsCardProperties graphicsCardProperties;
    /** The engine's network server and its broadcasters, started and updated by the frame step. */
    VimorServer server;
    /** One factory of every device type. */
    qel::OwnedVector<DeviceFactory> deviceFactories;
    /** The open devices, made from the configuration's device configurations. */
    qel::OwnedVector<Device> devices;
    /** The open graphics windows. */
    qel::OwnedVector<graphics::GraphicsWindow> graphicsWindows;
    /** The pipe graphics outputs, rendered by the frame step unless on air. Held as graphics
        outputs, the base of the pipe outputs, which belong to the codecs component. */
    qel::OwnedVector<graphics::GraphicsOutput> pipeGraphicsOutputs;
    /** The main rendering context; its frame is the engine's frame. */
    RenderingContext renderingContext;
    /** Makes the graphics context release its unreferenced objects. */
    qel::Trigger flushUnreferencedObjects;
    /** Declared; nothing reacts to it. */
    qel::Trigger shouldRestart;
    /** Re-applies the video output configuration. */
    qel::Trigger invalidateConfiguration;
    /** Whether a task of tasks runs and is not paused. */
    qel::Boolean working;
    /** The engine's task group, stepped once per frame. */
    RootGroupTask tasks;
    /** The reports of the rendering service's execution context. */
    qel::GroupIssue issues;
    /** The graphics memory statistics. */
    qel::MemoryBlockDescription memoryBlockDescription;
    /** What the windows show when no project is open (a layer generator); set by the program. */
    qel::ObjectWeakPointer currentlyDiffusedLayerGenerator;
    /** The last 256 durations of the message and mirror processing, in milliseconds, when profiling. */
    SampledRealFunction mirroringTimeCurve;
    /** The last 256 durations of the rendering engine's update, in milliseconds, when profiling. */
    SampledRealFunction updateTimeCurve;
    /** The last 256 durations of the pipe outputs and windows, in milliseconds, when profiling. */
    SampledRealFunction renderTimeCurve;
    /** The remote device identifiers device selectors point at (not saved; weak). A change asks
        for a new synchronisation of the devices. */
    qel::Selection<RemoteDeviceIdentifier> remoteDeviceIdentifiers;
};

/** The engine of an object: the root of its space when that space is named "engine", else its
    nearest ancestor that is an engine, else the root of the space named "engine" that the object's
    scope reaches; null when none. */
Engine* findEngine (const qel::Object* object);

/** Whether the calling thread is the rendering service's: its current service is named "rendering". */
bool isRenderingServiceThread();

/** The graphics context of the rendering service whose thread is the calling thread (the target
    of the service's variable graphicsContext); null on any other thread or without one. */
graphics::GraphicsContext* getCurrentGraphicsContext();

} // namespace vimor
