// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceIdentifier.h"
#include "Libraries/VimorSDK/Engine/Device/DeviceServer.h"

#include <juce_core/juce_core.h>

namespace vimor
{
class FrameInformation;

/**
    The engine's handle on something outside the composition that produces or consumes data in
    real time. The engine creates devices from its configurations, initialises them, updates the
    initialised ones once per frame on the main thread and deinitialises them before removing
    them.

    Device threads report through setStatusFromDeviceThread; update publishes that status on the
    main thread, and a warning or error published on the rendering thread goes to its log.

    @code
    if (device.initializeIfNeeded())
        device.update (frame);   // every frame
    device.deinitializeIfNeeded();
    @endcode
*/
class Device : public qel::Object
{
    QEL_OBJECT (Device, qel::Object)

public:
    /** Declares identifier, initialized and status (read-only) and mute. */
    static void declareVariables (qel::DeclarationContext& c);

    /** A device without identifier, status success "Inactive". */
    Device();
    /** A device holding a clone of id (none when null). */
    explicit Device (const DeviceIdentifier* id);
    ~Device() override;

    /** Opens the device; true on success. The default sets the status "Initialized". */
    virtual bool initialize();
    /** Closes the device. The default sets the status "Deinitialized". */
    virtual void deinitialize();
    /** The per-frame work on the main thread; the default updates the server, then publishes the
        pending status. */
    virtual void update (FrameInformation& frame);

    /** initialize when not initialised; initialized follows the result. Whether it is initialised. */
    bool initializeIfNeeded();
    /** deinitialize when initialised, then clears initialized. */
    void deinitializeIfNeeded();
    /** deinitializeIfNeeded, then initializeIfNeeded. */
    bool reinitialize();
    /** update when initialised. */
    void updateIfInitialized (FrameInformation& frame);
    /** Whether variable is one of identifier, initialized, status and mute. */
    bool isDeviceVariable (const qel::Object* variable) const noexcept;
    /** Whether initialize succeeded and deinitialize has not run since. */
    bool isDeviceInitialized() const noexcept { return initialized.getValue(); }

    /** Main thread: sets the status and the pending status. */
    void setStatus (qel::SuccessStatus::Level level, const juce::String& message);
    /** Any thread: sets the pending status, published by the next update. */
    void setStatusFromDeviceThread (qel::SuccessStatus::Level level, const juce::String& message);

    /** The identifier's text, else the default friendly name. */
    juce::String getFriendlyName() const override;
    /** Reports a published warning or error with a message to the rendering thread's log. */
    void childChanged (qel::Object* child, qel::Object* origin) override;
    /** The views' handling, then the server's forwardEvent. */
    void notifyViews (qel::Object* event) override;

    /** Makes server an instance of the companion class "<class>Server" of this class or its
        nearest base that has one, when that class is concrete; true when a server was made. */
    bool createServer();

    /** What this device is. */
    qel::OwnedPointer<DeviceIdentifier> identifier;
    /** True between a successful initialize and deinitialize. */
    qel::Boolean initialized;
    /** The published state of the device. */
    qel::SuccessStatus status;
    /** When true the device runs but delivers nothing. */
    qel::Boolean mute;
    /** Shares the device's events with remote consumers; empty unless createServer made one. */
    qel::OwnedPointer<DeviceServer> server;

private:
    juce::CriticalSection statusLock;
    qel::SuccessStatus::Level pendingLevel = qel::SuccessStatus::success;
    juce::String pendingMessage;
};

} // namespace vimor
