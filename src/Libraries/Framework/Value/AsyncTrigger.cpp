// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"

#include <algorithm>

namespace qel
{
// No support mailbox exists yet; the reports name who to tell instead of an address nobody reads.
const char* const supportContactAddress = "the Vimor developers";

namespace AsyncTriggerHelpers
{
// Delays notifications: a trigger fired on a thread joins the queue bound to that thread and tells
// its change when the list delivers it. The pending flag says that a firing waits, and the queue
// pointer says where; a trigger can be pending with no queue. Trigger and list refer to each
// other, so whichever is destroyed first detaches itself from the other. The thread's queue has to
// be bound with setCurrent before trig is called for the firing to be queued.
thread_local AsyncTriggerQueue* currentQueue = nullptr;

bool removeFrom (std::vector<AsyncTrigger*>& list, AsyncTrigger* trigger)
{
    // Erasing keeps the order of the others, and the result lets the caller go on to a second
    // list.
    const auto found = std::find (list.begin(), list.end(), trigger);
    if (found == list.end())
        return false;

    list.erase (found);
    return true;
}
} // namespace AsyncTriggerHelpers

AsyncTriggerQueue* AsyncTriggerQueue::getCurrent() noexcept
{
    return AsyncTriggerHelpers::currentQueue;
}

void AsyncTriggerQueue::setCurrent (AsyncTriggerQueue* queue) noexcept
{
    AsyncTriggerHelpers::currentQueue = queue;
}

//==============================================================================
AsyncTrigger::~AsyncTrigger()
{
    leaveQueue();
}

void AsyncTrigger::leaveQueue()
{
    // Takes and clears the pointer in one atomic step, so a repeated call finds null and does
    // nothing.
    if (auto* waitingIn = queue.exchange (nullptr))
        waitingIn->removePendingTrigger (*this);
}

void AsyncTrigger::trig()
{
    if (Object::isDeletedObject (this))
    {
        getExecutionContext()->error ("AsyncTrigger::trig() called on a deleted object. Please report how this happened to " + juce::String (supportContactAddress));
        return;
    }

    if (pending)
        return;

    pending = true;

    // With no queue bound, the trigger just stays pending until flush or untrig is called on it.
    if (auto* current = AsyncTriggerQueue::getCurrent())
    {
        // Set before the call, because a closed list resets it to null; setting it afterwards
        // would bring back a reference the list refused.
        queue = current;
        current->addPendingTrigger (*this);
    }
}

void AsyncTrigger::untrig()
{
    if (Object::isDeletedObject (this))
    {
        getExecutionContext()->error ("AsyncTrigger::untrig() called on a deleted object. Please report how this happened to " + juce::String (supportContactAddress));
        return;
    }

    if (! pending)
        return;

    pending = false;
    leaveQueue();
}

void AsyncTrigger::flush (bool notify)
{
    if (! pending)
        return;

    // Cleared before changed(), so that a handler which fires the trigger again queues a new
    // delivery instead of being ignored.
    pending = false;
    leaveQueue();

    if (notify)
        changed();
}

//==============================================================================
AsyncTriggerList::~AsyncTriggerList()
{
    const juce::ScopedLock scope (lock);

    // Both lists are walked, since a trigger keeping this pointer would later call into a
    // destroyed list.
    for (auto* list : { &pending, &delivering })
        for (auto* trigger : *list)
            trigger->queue = nullptr;
}

void AsyncTriggerList::addPendingTrigger (AsyncTrigger& trigger)
{
    const juce::ScopedLock scope (lock);
    if (closed)
    {
        // Not kept: the trigger must not refer to a list that may be gone before it.
        trigger.queue = nullptr;
        return;
    }
    pending.push_back (&trigger);
}

void AsyncTriggerList::removePendingTrigger (AsyncTrigger& trigger)
{
    const juce::ScopedLock scope (lock);

    if (! AsyncTriggerHelpers::removeFrom (pending, &trigger))
        AsyncTriggerHelpers::removeFrom (delivering, &trigger);
}

void AsyncTriggerList::deliverPendingTriggers()
{
    {
        const juce::ScopedLock scope (lock);
        // Appended, not swapped in: when a handler starts a nested delivery, the triggers left
        // from the outer one keep their place in front.
        delivering.insert (delivering.end(), pending.begin(), pending.end());
        pending.clear();
    }

    for (;;)
    {
        AsyncTrigger* next = nullptr;
        {
            // One at a time: a handler may destroy or cancel triggers still waiting here.
            const juce::ScopedLock scope (lock);
            if (delivering.empty())
                break;

            next = delivering.front();
            delivering.erase (delivering.begin());
            // Already off the list, so flush finds no queue to leave.
            next->queue = nullptr;
        }

        // Runs without the lock. With A and B waiting, if A's handler cancels B and fires C on
        // this queue, B is never told and C stays in pending for the next call.
        next->flush (true);
    }
}

int AsyncTriggerList::getNumPendingTriggers() const
{
    const juce::ScopedLock scope (lock);
    // During a delivery the triggers not yet reached sit in the second list, so both are counted.
    return (int) (pending.size() + delivering.size());
}

void AsyncTriggerList::close()
{
    const juce::ScopedLock scope (lock);
    // Triggers already waiting are kept and can still be delivered.
    closed = true;
}

bool AsyncTriggerList::isClosed() const
{
    const juce::ScopedLock scope (lock);
    return closed;
}

} // namespace qel
