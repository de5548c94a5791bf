// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkMessageProcessor.h"

#include "Libraries/Framework/Message/MessageQueue.h"
#include "Libraries/Framework/Network/NetworkConnection.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"

namespace qel
{
// Turns messages posted for a peer's service into one encoded packet on the connection, and tells
// a receiving service which object-space scope applies. The connection is held weakly, so each
// post looks it up anew and drops its messages when it has gone.
NetworkMessageProcessor::NetworkMessageProcessor() : MessageProcessor (staticMetaClass, {})
{
    connection.setParent (this);
}

NetworkMessageProcessor::NetworkMessageProcessor (const juce::String& local, const juce::String& remote, NetworkConnection* target)
    : MessageProcessor (staticMetaClass, remote), localServiceName (local), remoteServiceName (remote)
{
    connection.setParent (this);
    connection.set (target, false);
}

NetworkMessageProcessor::~NetworkMessageProcessor()
{
    if (auto* service = getCurrentService())
        service->discardMessagesFrom (this);
}

void NetworkMessageProcessor::postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin*)
{
    auto* target = getConnection();
    if (target == nullptr)
        return;
    // Both service names travel inside the packet, the local one as source; an empty batch is
    // encoded and queued like any other.
    juce::MemoryBlock packet;
    encodeMessageBatch (messages, localServiceName, remoteServiceName, packet);
    target->queuePacket (std::move (packet));
}

ObjectSpaceScope* NetworkMessageProcessor::getObjectSpaceScope (Service& receiver)
{
    // A processor outside the receiver's tree has parents that say nothing about the receiver, so
    // walking up from here would not find its scope.
    if (! isDescendantOf (this, &receiver, true))
        return receiver.getObjectSpaceScope (&receiver);
    return findObjectSpaceScope (*this, true);
}

juce::String NetworkMessageProcessor::getName()
{
    return remoteServiceName;
}

NetworkConnection* NetworkMessageProcessor::getConnection()
{
    return connection.get();
}

} // namespace qel
