// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/VimorSDK/Engine/Device/DeviceServer.h"

#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/VimorSDK/Engine/Device/Device.h"
#include "Libraries/VimorSDK/Engine/Engine.h"

namespace vimor
{
// Tells a server when it gains its first client and loses its last. The constructor makes the
// server the parent of clients, and childChanged picks out that child's changes, compares the
// client count with started and calls the matching hook. The hooks here are empty, so a subclass
// supplies what happens.
DeviceServer::DeviceServer()
{
    clients.setParent (this);
}

DeviceServer::~DeviceServer() = default;

qel::Object* DeviceServer::createFlag()
{
    return new qel::Boolean (true);
}

void DeviceServer::onFirstClient (Device*) {}
void DeviceServer::onLastClientGone (Device*) {}
void DeviceServer::updateServer (Device*, FrameInformation&) {}
void DeviceServer::forwardEvent (Device*, qel::Object*) {}

void DeviceServer::postToClients (const qel::Object& message)
{
    for (int i = 0; i < clients.size(); ++i)
        if (auto* client = clients.get (i))
            client->postMessage (message, nullptr);
}

Device* DeviceServer::findDevice() const
{
    auto* parent = getParent();
    if (auto* device = qel::dynamicCast<Device> (parent))
        return device;
    return parent != nullptr ? qel::dynamicCast<Device> (parent->getParent()) : nullptr;
}

void DeviceServer::childChanged (qel::Object* child, qel::Object* origin)
{
    qel::Object::childChanged (child, origin);
    if (child != &clients || ! isRenderingServiceThread())
        return;
    // Both branches also test started, so going from one client to two, or from two to one, calls
    // neither hook.
    if (clients.size() > 0 && ! started)
    {
        // Set before the hook runs, so a change of clients made inside onFirstClient does not
        // start the server twice.
        started = true;
        onFirstClient (findDevice());
    }
    else if (clients.size() == 0 && started)
    {
        started = false;
        onLastClientGone (findDevice());
    }
}

} // namespace vimor
