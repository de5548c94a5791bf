// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Plugins/Control/Osc/OscAsyncSender.h"

#include "Libraries/Framework/Reporting/ExecutionContext.h"

namespace vimor
{
// Queues messages from other threads for one sending step: enqueue appends under queueLock and
// wakes run, which calls takeAndSend until it returns false and then waits. When not threaded, the
// callers of takeAndSend drain the same queue.
OscAsyncSender::OscAsyncSender()
    : juce::Thread ("OscAsyncSender")
{
}

OscAsyncSender::~OscAsyncSender()
{
    stop();
    const juce::ScopedLock lock (queueLock);
    queue.clear();
}

void OscAsyncSender::enqueue (const juce::OSCMessage& message)
{
    {
        const juce::ScopedLock lock (queueLock);
        queue.push_back (message);
    }
    notify();
}

int OscAsyncSender::getNumQueued() const
{
    const juce::ScopedLock lock (queueLock);
    return (int) queue.size();
}

bool OscAsyncSender::takeAndSend()
{
    juce::OSCMessage message ("/");
    {
        const juce::ScopedLock lock (queueLock);
        if (queue.empty())
            return false;
        // Moved out and popped under the lock, then sent after it is released, so a slow send does
        // not hold up enqueue. A message whose send fails is not put back.
        message = std::move (queue.front());
        queue.pop_front();
    }
    return send (message);
}

void OscAsyncSender::run()
{
    // A notify that arrives before the wait stays pending, so a message queued just after the
    // empty check still wakes the thread.
    while (! threadShouldExit())
        if (! takeAndSend())
            wait (getNumQueued() > 0 ? 10 : -1); // a failed send retries the rest shortly
}

bool OscAsyncSender::stop()
{
    if (threaded.load())
    {
        signalThreadShouldExit();
        notify();
        if (! stopThread (5000))
            if (auto* context = qel::getExecutionContext())
                context->error ("OscAsyncSender thread killed by force");
    }
    disconnect();
    return true;
}

} // namespace vimor
