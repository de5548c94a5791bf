// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include <juce_osc/juce_osc.h>

#include <atomic>
#include <deque>

namespace vimor
{
/**
    An OSC sender with a queue of messages to send. The queue is drained either by the sender's
    own thread ("OscAsyncSender", while threaded) or by whoever calls takeAndSend, one message a
    call.

    @code
    sender.connectToSocket (socket, "127.0.0.1", 9000);
    sender.setThreaded (true);
    sender.startThread();
    sender.enqueue (juce::OSCMessage ("/fader", 0.5f));
    @endcode

    Threads: enqueue and takeAndSend may run on any thread; the queue lock is never held while
    sending. setThreaded, startThread and stop run on the owner's thread.
*/
class OscAsyncSender : public juce::Thread, public juce::OSCSender
{
public:
    /** Not threaded, an empty queue, not connected. */
    OscAsyncSender();
    /** Stops and empties the queue. */
    ~OscAsyncSender() override;

    /** Appends a message and wakes the sender's thread. */
    void enqueue (const juce::OSCMessage& message);
    /** Sends the oldest queued message; false when the queue was empty or sending failed. */
    bool takeAndSend();
    /** Whether the sender's own thread drains the queue. */
    void setThreaded (bool shouldBeThreaded) noexcept { threaded.exchange (shouldBeThreaded); }
    bool isThreaded() const noexcept { return threaded.load(); }
    /** Messages waiting. */
    int getNumQueued() const;

    /** When threaded, stops the thread within 5000 ms (reporting "OscAsyncSender thread killed
        by force" to the current execution context when it does not end); then disconnects.
        Always true. */
    bool stop();

    /** Drains the queue, waiting for enqueue when it is empty. */
    void run() override;

private:
    juce::CriticalSection queueLock;
    std::deque<juce::OSCMessage> queue;
    std::atomic<bool> threaded { false };
};

} // namespace vimor
