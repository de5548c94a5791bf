// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Shared by the network tests: message classes that record where they ran, a server that listens
// where it is told, the security every test end uses, and a raw peer that speaks the protocol (or
// breaks it) over a real socket.
#pragma once

#include "../Runtime/ServiceTestSupport.h"

#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Network/NetworkClient.h"
#include "Libraries/Framework/Network/NetworkProtocol.h"
#include "Libraries/Framework/Network/NetworkSecurity.h"
#include "Libraries/Framework/Network/NetworkServer.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/StringObject.h"
#include "Platform/NetworkSockets.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace networkTestSupport
{
/** The pre-shared key of the tests' ends. */
inline const char* const testKey = "network test key: 0123456789abcdef";

/** What the test messages saw, safe from any thread. */
struct Records
{
    juce::CriticalSection lock;
    juce::StringArray texts;
    std::vector<juce::Thread::ThreadID> threads;
    std::vector<bool> fromNetwork;

    static Records& get()
    {
        static Records records;
        return records;
    }

    void clear()
    {
        const juce::ScopedLock sl (lock);
        texts.clear();
        threads.clear();
        fromNetwork.clear();
    }

    int size()
    {
        const juce::ScopedLock sl (lock);
        return texts.size();
    }
};

/** Records its text, its thread and whether it came through a connection; answers through its
    origin when asked to. */
class NetPingMessage : public qel::Message
{
    QEL_OBJECT (NetPingMessage, qel::Message)

public:
    NetPingMessage()
    {
        text.setParent (this);
        answer.setParent (this);
    }
    NetPingMessage (const juce::String& t, bool a) : NetPingMessage()
    {
        text.setValue (t, false);
        answer.setValue (a, false);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&NetPingMessage::text, "String", "text");
        c.variable (&NetPingMessage::answer, "Boolean", "answer");
    }
    void process (qel::ExecutionContext&) override
    {
        auto* processor = dynamic_cast<qel::NetworkMessageProcessor*> (getOrigin());
        {
            auto& records = Records::get();
            const juce::ScopedLock sl (records.lock);
            records.texts.add (text.getValue());
            records.threads.push_back (juce::Thread::getCurrentThreadId());
            records.fromNetwork.push_back (processor != nullptr);
        }
        if (answer.getValue() && processor != nullptr)
            processor->postMessage (NetPingMessage (text.getValue() + " back", false), nullptr);
    }
    qel::StringObject text;
    qel::Boolean answer;
};

/** Counts every instance ever made: a class no service accepts, so none should be. */
class NetCanaryMessage : public qel::Message
{
    QEL_OBJECT (NetCanaryMessage, qel::Message)

public:
    NetCanaryMessage() { ++made; }
    static inline std::atomic<int> made { 0 };
};

/** Answers its text with "!" appended. */
class NetEchoCall : public qel::RemoteCall
{
    QEL_OBJECT (NetEchoCall, qel::RemoteCall)

public:
    NetEchoCall() { text.setParent (this); }
    explicit NetEchoCall (const juce::String& t) : NetEchoCall() { text.setValue (t, false); }
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&NetEchoCall::text, "String", "text"); }
    qel::Object* perform (qel::ExecutionContext&, qel::MessageProcessor&) override { return new qel::StringObject (text.getValue() + "!"); }
    qel::StringObject text;
};

class NetworkTestClasses : public qel::Library
{
public:
    NetworkTestClasses()
    {
        qel::declareClass<NetPingMessage> (*this, "NetPingMessage", "Message");
        qel::declareClass<NetCanaryMessage> (*this, "NetCanaryMessage", "Message");
        qel::declareClass<NetEchoCall> (*this, "NetEchoCall", "RemoteCall");
    }
    juce::String getName() const override { return "NetworkTestClasses"; }
};

/** A security with the test key, limits lowered where a test needs it, and the data service
    accepting pings and echo calls, the session service pings and call results. */
inline std::shared_ptr<qel::NetworkSecurity> makeSecurity (const juce::String& key = testKey)
{
    auto security = std::make_shared<qel::NetworkSecurity>();
    if (key.isNotEmpty())
        security->setKey (key.toRawUTF8(), key.getNumBytesAsUTF8());
    security->acceptMessages ("data", { "NetPingMessage", "NetEchoCall" });
    security->acceptMessages ("session", { "NetPingMessage", "RemoteCallResultMessage" });
    return security;
}

/** A server that listens where the test says and keeps every status it is given. */
class TestServer : public qel::NetworkServer
{
public:
    explicit TestServer (const juce::String& address = "127.0.0.1", int port = 0) : address (address), port (port) {}
    ~TestServer() override
    {
        qel::ExecutionContext context;
        stop (context);
    }

    void reportStatus (const qel::SuccessStatus& status) override { statuses.add (status.toString()); }
    juce::String getListeningAddress() override { return address; }
    int getPort() override { return port; }

    juce::String address;
    int port;
    juce::StringArray statuses;
};

/** Runs f until it holds or the time-out passes; whether it held. */
inline bool eventually (const std::function<bool()>& f, int timeoutMs = 10000)
{
    const auto start = juce::Time::getMillisecondCounter();
    while (! f())
    {
        if ((int) (juce::Time::getMillisecondCounter() - start) > timeoutMs)
            return false;
        juce::Thread::sleep (5);
    }
    return true;
}

/** One end of a link driven by the test: it speaks the protocol (or breaks it) byte by byte. */
class RawPeer
{
public:
    bool connect (int port) { return socket.connect ("127.0.0.1", port, 2000); }

    /** Writes every byte (without the broken-pipe signal); false when the link broke. */
    bool send (const void* data, size_t size)
    {
        auto* bytes = static_cast<const char*> (data);
        const auto start = juce::Time::getMillisecondCounter();
        while (size > 0)
        {
            const int written = platform::sendWithoutWaiting (socket.getRawSocketHandle(), bytes, (int) std::min<size_t> (size, 1 << 20));
            if (written < 0 || juce::Time::getMillisecondCounter() - start > 10000)
                return false;
            if (written == 0)
                platform::waitForSocket (socket.getRawSocketHandle(), true, 10);
            bytes += written;
            size -= (size_t) written;
        }
        return true;
    }
    bool send (const std::vector<char>& bytes) { return send (bytes.data(), bytes.size()); }

    /** A frame with exactly that header and payload. */
    bool sendFrame (std::uint32_t magic, std::uint32_t length, const std::vector<char>& payload = {})
    {
        std::vector<char> frame (8);
        for (int i = 0; i < 4; ++i)
        {
            frame[(size_t) i] = (char) (magic >> (8 * i));
            frame[(size_t) (4 + i)] = (char) (length >> (8 * i));
        }
        frame.insert (frame.end(), payload.begin(), payload.end());
        return send (frame);
    }

    /** What arrives within timeoutMs, appended to received; false once the peer closed the link. */
    bool receive (int timeoutMs)
    {
        char buffer[65536];
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < timeoutMs)
        {
            const int n = platform::receiveWithoutWaiting (socket.getRawSocketHandle(), buffer, (int) sizeof (buffer));
            if (n > 0)
                received.insert (received.end(), buffer, buffer + n);
            else if (n == 0 || n == -2)
                return false;
            else
                platform::waitForSocket (socket.getRawSocketHandle(), false, 5);
        }
        return true;
    }

    /** Whether the peer closes the link within timeoutMs. */
    bool isClosedWithin (int timeoutMs)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while ((int) (juce::Time::getMillisecondCounter() - start) < timeoutMs)
            if (! receive (20))
                return true;
        return false;
    }

    /** Runs the connecting end's handshake with that security; whether it completed. */
    bool handshake (std::shared_ptr<const qel::NetworkSecurity> security)
    {
        protocol = std::make_unique<qel::NetworkProtocol> (qel::NetworkProtocol::Role::connecting, std::move (security),
                                                           juce::Time::getMillisecondCounterHiRes());
        std::vector<char> out;
        protocol->start (out);
        if (! send (out))
            return false;
        out.clear();
        std::vector<juce::MemoryBlock> packets;
        const auto start = juce::Time::getMillisecondCounter();
        while (! protocol->isAuthenticated() && ! protocol->isRefused() && juce::Time::getMillisecondCounter() - start < 5000)
        {
            if (! receive (10))
                return false;
            if (! received.empty())
            {
                protocol->receive (received.data(), received.size(), juce::Time::getMillisecondCounterHiRes(), packets, out);
                received.clear();
            }
        }
        return protocol->isAuthenticated() && send (out);
    }

    /** One authenticated frame carrying a batch of those messages from "session" to target. */
    std::vector<char> seal (const std::vector<std::shared_ptr<qel::State>>& messages, const juce::String& target = "data")
    {
        juce::MemoryBlock packet;
        qel::encodeMessageBatch (messages, "session", target, packet);
        std::vector<char> frame;
        protocol->seal (packet.getData(), packet.getSize(), frame);
        return frame;
    }

    juce::StreamingSocket socket;
    std::unique_ptr<qel::NetworkProtocol> protocol;
    std::vector<char> received;
};

/** A message's State as services post it. */
inline std::shared_ptr<qel::State> stateOf (const qel::Object& message)
{
    return qel::saveObjectToState (message, false);
}

} // namespace networkTestSupport
