// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Message/MessageProcessor.h"

namespace vimor
{
class Device;
class FrameInformation;

/**
    Where a device shares its events with remote consumers: the message processors selected in
    clients receive what postToClients posts. A concrete server is the device class's companion
    named with the suffix "Server"; the base does nothing with the device's frames and events.

    Changes of clients are acted on only on the rendering thread: the first client starts the
    server (onFirstClient), the last one gone stops it (onLastClientGone).
*/
class DeviceServer : public qel::Object
{
    QEL_OBJECT (DeviceServer, qel::Object)

public:
    /** No clients, not started. */
    DeviceServer();
    ~DeviceServer() override;

    /** A new Boolean holding true. */
    virtual qel::Object* createFlag();
    /** clients became non-empty while not started (started is set first); nothing here. */
    virtual void onFirstClient (Device* device);
    /** clients became empty while started (started is cleared first); nothing here. */
    virtual void onLastClientGone (Device* device);
    /** Every frame, from the device's update; nothing here. */
    virtual void updateServer (Device* device, FrameInformation& frame);
    /** Every event the device's views receive; nothing here. */
    virtual void forwardEvent (Device* device, qel::Object* event);

    /** Posts message to every selected client, in selection order. */
    void postToClients (const qel::Object& message);
    /** The device that owns this server: the parent when it is a device, else the parent's parent
        when that is one; null otherwise. */
    Device* findDevice() const;
    /** Whether a first client started the server and the last has not gone since. */
    bool isStarted() const noexcept { return started; }

    /** Starts or stops the server when clients changes on the rendering thread. */
    void childChanged (qel::Object* child, qel::Object* origin) override;

    /** The message processors that receive the device's messages. */
    qel::Selection<qel::MessageProcessor> clients;

private:
    bool started = false;
};

} // namespace vimor
