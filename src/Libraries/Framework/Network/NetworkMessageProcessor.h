// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

namespace qel
{
class NetworkConnection;

/**
    One service of the peer as seen from one local service, over one connection: messages posted
    to it go to the peer as one packet (source: the local service, target: the peer's service), and
    messages from that peer's service arrive with it as their origin, so that answers go back the
    same way.

    Processors are made by NetworkConnection::getOrCreateProcessor and live as long as their
    connection. Any thread may post to one.

    @code
    auto* remote = client.getConnection().getOrCreateProcessor ("session", "data");
    remote->postMessage (request, nullptr);
    @endcode
*/
class NetworkMessageProcessor : public MessageProcessor, public MessageOrigin
{
    QEL_OBJECT (NetworkMessageProcessor, MessageProcessor)

public:
    /** An unattached processor with empty names: what the class makes. */
    NetworkMessageProcessor();
    /** A processor of the local service for the peer's service, sending through connection. */
    NetworkMessageProcessor (const juce::String& localServiceName, const juce::String& remoteServiceName, NetworkConnection* connection);
    /** Makes the calling thread's service forget the processor as an origin. */
    ~NetworkMessageProcessor() override;

    /** Encodes the States as one packet and queues it on the connection; nothing when the
        connection is gone. The origin is not used. Any thread. */
    void postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin* origin) override;

    /** The receiver's own scope when the processor is outside the receiver's object tree, else the
        nearest enclosing object-space scope (null when none). */
    ObjectSpaceScope* getObjectSpaceScope (Service& receiver) override;
    /** The peer's service name. */
    juce::String getName() override;
    using NameableObject::getName;

    /** The local service this processor serves. */
    const juce::String& getLocalServiceName() const noexcept { return localServiceName; }
    /** The peer's service at the other end. */
    const juce::String& getRemoteServiceName() const noexcept { return remoteServiceName; }
    /** The connection the processor sends through, or null when it is gone. */
    NetworkConnection* getConnection();

private:
    juce::String localServiceName, remoteServiceName;
    WeakPointer<NetworkConnection> connection;
};

} // namespace qel
