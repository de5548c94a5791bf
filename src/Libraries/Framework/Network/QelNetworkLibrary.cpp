// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/QelNetworkLibrary.h"

#include "Libraries/Framework/Network/NetworkBroadcaster.h"
#include "Libraries/Framework/Network/NetworkClient.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
QelNetworkLibrary::QelNetworkLibrary()
{
    // The registration order is fixed: the removal order depends on it.
    qel::declareClass<HostIdentifier> (*this, "HostIdentifier", "String");
    // The last string names the base class. None of the bases named in this list is itself
    // declared here, so they have to come from elsewhere.
    qel::declareClass<NetworkPort> (*this, "NetworkPort", "StrictlyPositiveInteger");
    qel::declareClass<NetworkAddress> (*this, "NetworkAddress", "Object");
    qel::declareClass<LocalIp> (*this, "LocalIp", "ConfigurableString");
    qel::declareClass<LocalNetworkPort> (*this, "LocalNetworkPort", "PositiveInteger");
    qel::declareClass<LocalNetworkAddress> (*this, "LocalNetworkAddress", "Object");
    qel::declareClass<NetworkMessageProcessor> (*this, "NetworkMessageProcessor", "MessageProcessor");
    qel::declareClass<NetworkConnection> (*this, "NetworkConnection", "Object");
    qel::declareClass<NetworkClientHelloMessage> (*this, "NetworkClientHelloMessage", "Message");
    qel::declareClass<NetworkClient> (*this, "NetworkClient", "Object");
    // Marked abstract because reportStatus, getListeningAddress and getPort are pure virtual, so
    // only a subclass can be created.
    qel::declareClass<NetworkServer> (*this, "NetworkServer", "Object", { .isAbstract = true });
    qel::declareClass<NetworkServerInformation> (*this, "NetworkServerInformation", "Object");
    qel::declareClass<NetworkBroadcaster> (*this, "NetworkBroadcaster", "Object");
}

QelNetworkLibrary::~QelNetworkLibrary()
{
    // A local object rather than a reference, so removeClass does not alter the sequence being
    // walked.
    const auto classes = getClasses();
    // Walks backwards, so the class declared last goes first: NetworkBroadcaster is removed at the
    // start and HostIdentifier at the end.
    for (auto it = classes.rbegin(); it != classes.rend(); ++it)
        removeClass (*it);
}

juce::String QelNetworkLibrary::getName() const
{
    return "Network";
}

Library* createQelNetworkLibrary()
{
    // Each call makes a new library and keeps no pointer to it, so the caller takes over its
    // lifetime.
    return new QelNetworkLibrary();
}

} // namespace qel
