// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Network/NetworkDiscoverer.h"

#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServerInformation.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Polls a UDP socket and turns at most one datagram per call into a server information object.
// start needs a security with a key before it binds the socket, sizes the buffer and marks the
// object started; receive then reads into that buffer and passes the bytes to the static
// readDatagram, which does the checking and decoding without touching any member. Warnings after
// start go through a weak pointer to the context start was given.
NetworkDiscoverer::NetworkDiscoverer (int bytes) : bufferBytes (bytes) {}

NetworkDiscoverer::~NetworkDiscoverer()
{
    stop();
}

bool NetworkDiscoverer::start (ExecutionContext& startContext, const juce::String& address, int portNumber)
{
    bindAddress = address;
    port = portNumber;
    if (security == nullptr || ! security->hasKey())
    {
        startContext.warning ("Network discoverer not started: no network key");
        return false;
    }
    socket = std::make_unique<juce::DatagramSocket> (false);
    if (! socket->bindToPort (portNumber, address))
    {
        socket.reset();
        return false;
    }
    buffer.setSize ((size_t) bufferBytes);
    context.set (&startContext, false);
    started = true;
    return true;
}

void NetworkDiscoverer::stop()
{
    // The null test lets this run before start, after a failed bind or twice in a row, which the
    // destructor relies on.
    if (socket != nullptr)
        socket->shutdown();
    socket.reset();
    started = false;
}

int NetworkDiscoverer::getBoundPort() const
{
    return socket != nullptr ? socket->getBoundPort() : -1;
}

void NetworkDiscoverer::warn (const juce::String& text)
{
    // The context is held weakly, so once it is gone the text is dropped.
    if (auto* target = context.get())
        target->warning (text);
}

NetworkServerInformation* NetworkDiscoverer::receive (Object* parent)
{
    if (! started)
        return nullptr;

    // A time-out of 0 makes this a poll: negative is an error, 0 means nothing waits.
    const int ready = socket->waitUntilReady (true, 0);
    if (ready < 0)
    {
        warn ("Error waiting socket reading in NetworkDiscoverer");
        return nullptr;
    }
    if (ready == 0)
        return nullptr;

    juce::String senderIp;
    int senderPort = 0;
    const int received = socket->read (buffer.getData(), bufferBytes, false, senderIp, senderPort);
    if (received < 0)
    {
        warn ("Error reading socket in NetworkDiscoverer");
        return nullptr;
    }
    if (received == 0)
        return nullptr;
    // With the default buffer, a read of 65535 bytes passes quietly and one of 65536 warns, as its
    // end may have been cut off. The bytes are still decoded, and the code check decides.
    if (received == bufferBytes)
        warn ("Flooded / too large packet in NetworkDiscoverer");

    // The security is dereferenced untested because start refuses a null one, so it must not be
    // cleared while started.
    return readDatagram (*security, buffer.getData(), (size_t) received, senderIp, senderPort, parent, context.get());
}

NetworkServerInformation* NetworkDiscoverer::readDatagram (const NetworkSecurity& security, const void* data, size_t size,
                                                           const juce::String& senderIp, int senderPort, Object* parent,
                                                           ExecutionContext* warnings)
{
    if (! hasValidDatagramCode (security, data, size))
        return nullptr;

    // The code sits at the end and is left out of decoding. The unsigned subtraction relies on the
    // check above refusing anything shorter than the code.
    juce::MemoryInputStream input (data, size - HmacSha256::codeBytes, false);
    auto state = std::make_shared<State>();
    juce::String error;
    if (! readBinary (*state, input, error))
        return nullptr;

    // The class is judged before anything is made from the State.
    auto* expression = state->getClassExpression();
    // Only a plain class name is resolved; any other form of expression gives null and is refused
    // below.
    auto* cls = expression != nullptr && expression->getForm() == ClassExpression::className
                    ? ClassRegistry::getInstance().resolveClassExpression (expression)
                    : nullptr;
    if (cls == nullptr || cls->getName() != expression->getName() || ! cls->inheritsFrom (classOf<NetworkServerInformation>()))
    {
        if (warnings != nullptr)
            warnings->warning ("Discovered object is not a network server information");
        return nullptr;
    }

    // Creation problems are not reported: a context without views takes them.
    ExecutionContext quiet;
    auto* object = createObjectFromState (quiet, state, importEveryState, parent);
    auto* information = dynamic_cast<NetworkServerInformation*> (object);
    if (information == nullptr)
    {
        if (object != nullptr)
        {
            // The unwanted object has count 0, so a reference is taken first for the release to
            // bring it from 1 back to 0.
            object->addReference();
            object->releaseReference (true);
        }
        return nullptr;
    }
    // Set after creation, so the sender's address replaces any the State carried.
    information->address.host.setValue (senderIp, true);
    information->address.port.setValue (senderPort, true);
    return information;
}

} // namespace qel
