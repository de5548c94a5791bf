// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/VimorSDK/Engine/Device/DeviceFactory.h"
#include "Libraries/VimorSDK/Engine/EngineConfiguration.h"
#include "Libraries/VimorSDK/Engine/RenderingContext.h"

namespace graphics
{
class GraphicsContext;
}

namespace vimor
{
/**
    The root object of the rendering service's "engine" object space: the engine's settings and
    its main rendering context, whose frame every element of the engine's spaces renders in.

    @code
    if (auto* engine = vimor::findEngine (&layer); engine != nullptr && engine->isProfilingFrames())
        ...
    @endcode
*/
class Engine : public qel::Object
{
    QEL_OBJECT (Engine, qel::Object)

public:
    /** Declares configuration, renderingContext, deviceFactories and devices. */
    static void declareVariables (qel::DeclarationContext& c);

    /** An engine with the configuration's construction values and a context at frame 0. */
    Engine();

    /** One instance of every concrete device factory class registered under the top-level
        library, in registration order, replacing the current factories. */
    void createDeviceFactories();
    /** The first factory whose type name is typeName, or null. */
    DeviceFactory* findDeviceFactory (const juce::String& typeName) const;
    /** The first device whose identifier equals id, or null. */
    Device* findDeviceByIdentifier (const DeviceIdentifier& id) const;
    /** Creates the device of a configuration through the factory its identifier names, appends
        it to devices, resolves the configuration's device, gives the device its stored settings
        and initialises it. Null when no factory makes it. */
    Device* createDevice (DeviceConfiguration& configuration);
    /** createDevice for every configuration of the engine configuration that names a device. */
    void createConfiguredDevices();
    /** Updates every initialised device, in order. */
    void updateDevices (FrameInformation& frame);
    /** Deinitialises and removes every device, then tells every factory. */
    void clearDevices();

    /** The frame-profiling switch (the general configuration's profile). */
    bool isProfilingFrames() const noexcept { return configuration.general.profile.getValue(); }

    /** The engine settings. */
    EngineConfiguration configuration;
    /** The main rendering context; its frame is the engine's frame. */
    RenderingContext renderingContext;
    /** One factory of every device type. */
    qel::OwnedVector<DeviceFactory> deviceFactories;
    /** The open devices, made from the configuration's device configurations. */
    qel::OwnedVector<Device> devices;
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
