// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkBroadcaster.h"

#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Sends a server information object as an authenticated UDP datagram, at most once per period. The
// key has to be set before start, which stores the settings, binds the socket and notes the time;
// from then on send asks isDue, lets sendPacket build and write the datagram, and reports the text
// it returns when that is not empty. The started flag ties these together: it is true only while a
// socket object exists, which is why sendPacket and stop use the socket without a check.
NetworkBroadcaster::NetworkBroadcaster() : Object (staticMetaClass), broadcastAddress (broadcastIpAddress), periodInSeconds (1.0)
{
    parentDeclaredMembers (*this);
    context.setParent (this);
}

NetworkBroadcaster::~NetworkBroadcaster()
{
    stop();
}

void NetworkBroadcaster::declareVariables (DeclarationContext& c)
{
    // Inside this class the name means the member, which hides the type of the same name; the type
    // has to be written qel::LocalNetworkAddress here.
    c.variable (&NetworkBroadcaster::LocalNetworkAddress, "LocalNetworkAddress", "LocalNetworkAddress");
    // This default and the one of periodInSeconds repeat the constructor's values and have to
    // change with them.
    c.variable (&NetworkBroadcaster::broadcastAddress, "HostIdentifier", "broadcastAddress", { { "default", "\"255.255.255.255\"" } });
    c.variable (&NetworkBroadcaster::remotePort, "NetworkPort", "remotePort");
    c.variable (&NetworkBroadcaster::periodInSeconds, "Seconds", "periodInSeconds", { { "default", "1.0" } });
}

bool NetworkBroadcaster::start (ExecutionContext& startContext, const juce::String& localIp, int localPort,
                                const juce::String& broadcastTo, int remotePortNumber, double period)
{
    // New arguments are ignored while started: changing a setting this way takes a stop first.
    if (started)
        return true;
    // Checked before anything is stored, so a missing key leaves the old settings in place. A
    // failed bind, further down, leaves the new ones.
    if (security == nullptr || ! security->hasKey())
    {
        startContext.error ("Network broadcaster not started: no network key");
        return false;
    }

    LocalNetworkAddress.localIp.setValue (localIp, true);
    LocalNetworkAddress.localPort.setValue (localPort, true);
    broadcastAddress.setValue (broadcastTo, true);
    remotePort.setValue (remotePortNumber, true);
    periodInSeconds.setValue (period, true);

    // The true allows broadcasting; without it the system refuses to send to a broadcast address.
    socket = std::make_unique<juce::DatagramSocket> (true);
    if (! socket->bindToPort (localPort, localIp))
    {
        // Dropping the socket makes getBoundPort give -1 again.
        socket.reset();
        startContext.error ("Could not bind port to broadcast " + localIp + ":" + juce::String (localPort));
        return false;
    }
    lastSendTime = juce::Time::getMillisecondCounterHiRes();
    context.set (&startContext, false);
    started = true;
    return true;
}

bool NetworkBroadcaster::isDue() const
{
    // The counter is in milliseconds and the period in seconds: a last time of 5000 and a period
    // of 1.0 make it due once the counter is past 6000.
    return started && (lastSendTime == 0.0 || juce::Time::getMillisecondCounterHiRes() > lastSendTime + periodInSeconds.getValue() * 1000.0);
}

void NetworkBroadcaster::send (const NetworkServerInformation& information)
{
    if (! isDue())
        return;
    const auto error = sendPacket (information);
    if (error.isNotEmpty())
        if (auto* target = context.get())
            target->error (error);
    // Set after a failure too, so that a lasting fault gives one error per period and not one per
    // call.
    lastSendTime = juce::Time::getMillisecondCounterHiRes();
}

juce::String NetworkBroadcaster::sendPacket (const NetworkServerInformation& information)
{
    // A socket without a bound port reports -1; it is then bound again from the stored settings.
    if (socket->getBoundPort() < 0 && ! socket->bindToPort (LocalNetworkAddress.localPort.getValue(), LocalNetworkAddress.localIp.getValue()))
        return "Could not bind port to broadcast";

    const auto state = saveObjectToState (information, false);
    if (state == nullptr)
        return "Error when creating Alife packet state";

    juce::MemoryOutputStream stream;
    writeBinary (*state, stream);
    juce::MemoryBlock datagram (stream.getData(), stream.getDataSize());
    if (! appendDatagramCode (*security, datagram))
        return "Error when creating Alife packet state";

    // The size is read only now because appendDatagramCode lengthens the block.
    const int size = (int) datagram.getSize();
    const int sent = socket->write (broadcastAddress.getValue(), remotePort.getValue(), datagram.getData(), size);
    if (sent < 0)
        return "Error when sending on socket";
    if (sent == 0)
        return "Could not send on socket";
    if (sent < size)
        return "Could only send " + juce::String (sent) + " / " + juce::String (size) + " bytes";
    return {};
}

int NetworkBroadcaster::getBoundPort() const
{
    return socket != nullptr ? socket->getBoundPort() : -1;
}

void NetworkBroadcaster::stop()
{
    // Makes a second stop, or the destructor after one, do nothing.
    if (! started)
        return;
    socket->shutdown();
    socket.reset();
    started = false;
}

} // namespace qel
