// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Object.h"

#include <atomic>
#include <vector>

namespace qel
{
class AsyncTrigger;

/**
    Where asynchronous triggers wait for delivery: the pending list of a service. A service binds
    its queue to its thread with setCurrent; triggers fired on that thread join it.

    addPendingTrigger is called on the queue's own thread; removePendingTrigger may be called from
    any thread (a trigger destroyed elsewhere leaves the list it waits in), so implementations
    guard their list with a lock.
*/
class AsyncTriggerQueue
{
public:
    virtual ~AsyncTriggerQueue() = default;
    /** Appends a trigger that has just become pending. */
    virtual void addPendingTrigger (AsyncTrigger& trigger) = 0;
    /** Removes the trigger when it is in the list; safe from any thread. */
    virtual void removePendingTrigger (AsyncTrigger& trigger) = 0;

    /** The queue bound to the calling thread, or null when the thread belongs to no service. */
    static AsyncTriggerQueue* getCurrent() noexcept;
    /** Binds a queue to the calling thread (null unbinds it). */
    static void setCurrent (AsyncTriggerQueue* queue) noexcept;
};

/**
    An event delivered later: firing it marks it pending in the queue of the calling thread's
    service, which flushes it, with one change notification, at its next step however often it
    fired in between.

    @code
    purgeTrigger.trig();   // several times during a step...
    // ...one changed() on purgeTrigger at the service's next step
    @endcode
*/
class AsyncTrigger : public Object
{
    QEL_OBJECT (AsyncTrigger, Object)

public:
    /** An idle trigger. */
    AsyncTrigger() noexcept : Object (staticMetaClass) {}
    /** Leaves the queue it waits in, whatever thread destroys it. */
    ~AsyncTrigger() override;

    /** Marks the trigger pending and queues it on the calling thread's service; repeated firings
        before delivery count once. Reports an error when called on a deleted object. */
    void trig();
    /** Cancels a pending firing without notification. */
    void untrig();
    /** When pending: clears it, leaves its queue and, when asked, notifies now. */
    void flush (bool notify);
    /** Whether a firing waits for delivery. */
    bool isPending() const noexcept { return pending; }
    /** The queue the trigger waits in, or null. */
    AsyncTriggerQueue* getQueue() const noexcept { return queue.load(); }

private:
    friend class AsyncTriggerList;

    void leaveQueue();

    bool pending = false;
    std::atomic<AsyncTriggerQueue*> queue { nullptr };
};

/**
    A lock-guarded list of pending asynchronous triggers, for services: deliverPendingTriggers
    flushes them in firing order; triggers fired during a delivery wait for the next one.
*/
class AsyncTriggerList : public AsyncTriggerQueue
{
public:
    AsyncTriggerList() = default;
    /** Detaches the triggers still waiting (they stay pending, undelivered). */
    ~AsyncTriggerList() override;
    AsyncTriggerList (const AsyncTriggerList&) = delete;
    AsyncTriggerList& operator= (const AsyncTriggerList&) = delete;

    void addPendingTrigger (AsyncTrigger& trigger) override;
    void removePendingTrigger (AsyncTrigger& trigger) override;

    /** Flushes, with notification, every trigger pending when the call began. */
    void deliverPendingTriggers();
    /** The number of triggers waiting. */
    int getNumPendingTriggers() const;
    /** Ignores additions from now on (a trigger fired later stays pending, undelivered). */
    void close();
    /** Whether the list was closed. */
    bool isClosed() const;

private:
    mutable juce::CriticalSection lock;
    bool closed = false;
    std::vector<AsyncTrigger*> pending;
    std::vector<AsyncTrigger*> delivering;
};

/** The contact that error reports ask users to write to. */
extern const char* const supportContactAddress;

} // namespace qel
