// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MessageQueue.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Reporting/SuccessStatus.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/Boolean.h"
#include "Libraries/Framework/Value/RandomGenerator.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <vector>

namespace qel
{
class Accessor;
class History;
class ObjectOwnedPointer;
class ServiceThread;

/**
    A long-lived worker of the program: it owns object spaces (declared as its variables),
    receives messages from other services and peers, and runs a loop of steps, normally on a
    thread of its own. Each step processes the queued messages, lets the object spaces send their
    changes to their mirrors, then delivers the asynchronous triggers that fired meanwhile.

    A concrete service supplies its execution context, its spaces and the work of its steps:

    @code
    class DataService : public qel::Service
    {
        QEL_OBJECT (DataService, qel::Service)
    public:
        DataService() : qel::Service ("data") { qel::parentDeclaredMembers (*this); }
        qel::ExecutionContext& getExecutionContext() override { return context; }
        static void declareVariables (qel::DeclarationContext& c) { c.variable (&DataService::space, "ObjectSpace", "data"); }
        qel::ObjectSpace space { "data" };
        qel::ExecutionContext context;
    };

    dataService.start();                  // steps on its own thread until stop
    renderingService.recordThreadId();    // or steps driven by the caller's loop
    renderingService.step();
    @endcode

    A thread with nothing to do waits until a message is posted, a trigger is pending, a mirror is
    due or wakeUp is called: it never spins. A service is stopped before it is destroyed.

    Threads: any thread may post, wake the service up and read its thread identifiers; start and
    stop belong to the thread that owns the service; the steps, the object spaces and the queued
    messages once taken belong to the service's thread (the queue is under the processing lock).

    @see getCurrentService, ModalLoopGuard
*/
class Service : public MessageProcessor, public ObjectSpaceScope, public MessageOrigin
{
    QEL_OBJECT (Service, MessageProcessor)

public:
    /** A service without name; its generator starts from 0. */
    Service();
    /** A named service, created on the calling thread; its generator is seeded from the
        high-resolution tick counter. */
    explicit Service (const juce::String& name);
    /** Releases the queue, the pending triggers and the locks. The thread must be stopped. */
    ~Service() override;

    /** Declares insideModalLoop. */
    static void declareVariables (DeclarationContext& c);

    //==============================================================================
    /** Queues message States for the next step; a null origin becomes the calling thread's
        service (null when the thread belongs to none). Any thread. */
    void postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin* origin) override;

    /** Creates and starts the service thread; true. */
    virtual bool start();
    /** Asks the thread to exit and waits up to timeoutMs. A thread still running then is never
        killed: "Service: <name> killed by force" is reported and the thread is left to end by
        itself (isThreadAbandoned, waitForAbandonedThread). Nothing without a thread. */
    virtual void stop (int timeoutMs);
    /** Whether a thread exists and runs. */
    virtual bool isThreadRunning();
    /** The scope of the messages that the asking service sends here: this service. */
    virtual ObjectSpaceScope* getObjectSpaceScope (Service* askingService);
    /** The service's own execution context. */
    virtual ExecutionContext& getExecutionContext() = 0;
    /** The history that the outermost transaction on object goes to; null here. */
    virtual History* createTransactionRecord (Object& object, ObjectSpace& space);
    /** The program's service of that name. */
    virtual Service* findService (const juce::String& name);
    /** Records the thread, and opens the section "[<name>]" the first time; true. */
    virtual bool initializeThread();
    /** Processes the queued messages, steps the mirrorers, delivers the pending triggers unless
        inside a modal loop; true (false ends the thread's loop). */
    virtual bool step();
    /** Waits until there is something to do: a message, a trigger, a mirror send that is due,
        a wakeUp or a stop request. */
    virtual void waitForNextStep();
    /** Closes the service's spaces, delivers the triggers a last time, closes the section and
        removes the context's views. */
    virtual void finalizeThread();
    /** Called with the messages of a batch once they are processed; nothing here. */
    virtual void onMessagesProcessed (std::vector<Message*>& messages);

    //==============================================================================
    /** The first variable of the service that is an object space of that name, or null. */
    ObjectSpace* findObjectSpace (const juce::String& name) override;
    /** The receiver's scope for messages from this service. */
    ObjectSpaceScope* getObjectSpaceScope (Service& receiver) override;
    /** The service's name. */
    juce::String getName() override;
    using NameableObject::getName;
    /** The name as display text ("data" gives "Data"). */
    juce::String getFriendlyName() const override;

    //==============================================================================
    /** Attaches a log-file view named after the service to its context. */
    void addLogFileView();
    /** Processes the queued messages with context (diffs of one space merged), under the
        processing lock. */
    void processQueuedMessages (ExecutionContext& context);
    /** Lets each object space of the service send its pending changes when its period has elapsed. */
    void stepSpaceMirrorers();
    /** Removes the queued messages of that origin (under the processing lock). */
    void discardMessagesFrom (MessageOrigin* origin);
    /** False without a thread, else whether the thread was asked to exit. */
    bool threadShouldExit() const;
    /** Makes the calling thread the service's thread: its id is recorded and the triggers fired
        on it wait in this service. */
    void recordThreadId();
    /** Wakes a waiting step loop (for example on a file-system event). Any thread. */
    void wakeUp();

    /**
        Steps the service until the predicate holds for target, at most timeoutMs. False, with
        the error label + " interupted by service stop", "<watched name> has exited prematurely - "
        + its status, or "Time-out while waiting for " + label, reported to errors (the service's
        context when null).
    */
    bool waitUntil (const juce::String& label, ObjectPredicate& predicate, Object* target, int timeoutMs,
                    Service* watched = nullptr, ExecutionContext* errors = nullptr);
    /** waitUntil the owning pointer has a target. */
    bool waitUntilRootIsSet (const juce::String& label, ObjectOwnedPointer& pointer, int timeoutMs, Service* watched = nullptr);
    /** waitUntil the space has its root, labelled "<Space name> mirroring". */
    bool waitForSpaceMirroring (ObjectSpace& space, int timeoutMs, Service* watched = nullptr);

    //==============================================================================
    /** The identifier of the thread that runs the steps; getNoThreadId() before recordThreadId. */
    juce::Thread::ThreadID getServiceThreadId() const noexcept { return serviceThreadId.load(); }
    /** The identifier of the thread that constructed the service. */
    juce::Thread::ThreadID getCreatorThreadId() const noexcept { return creatorThreadId; }
    /** The generator new object identifiers are drawn from. */
    RandomGenerator& getRandomGenerator() noexcept { return randomGenerator; }
    /** The outcome reported to services that wait for this one. */
    SuccessStatus& getStatus() noexcept { return status; }
    /** Whether a modal loop runs on the service's thread. */
    bool isInsideModalLoop() const noexcept { return insideModalLoop.getValue(); }
    /** Sets the modal-loop flag, notifying when it changes. */
    void setInsideModalLoop (bool inside) { insideModalLoop.setValue (inside, true); }
    /** The object spaces among the variables, collected on first use. */
    const std::vector<ObjectSpace*>& getObjectSpaces();
    /** The triggers waiting for delivery. */
    AsyncTriggerList& getPendingTriggers() noexcept { return pendingTriggers; }
    /** The number of messages waiting. */
    int getNumQueuedMessages() const { return queue.size(); }
    /** True after stop gave up on a thread that did not end. Such a service must not be destroyed
        while that thread still runs: see waitForAbandonedThread. */
    bool isThreadAbandoned() const noexcept { return threadAbandoned; }
    /** Waits up to timeoutMs for a thread that stop gave up on to end, and then lets it go; true
        when it has ended (or when there is none). */
    bool waitForAbandonedThread (int timeoutMs);
    /** The accessor that editing on this service's thread uses when the edited object carries none. */
    Accessor& getAccessor() noexcept { return *accessor; }

protected:
    /** Caps the waits of waitForNextStep at limitMs (-1: no cap), for services with periodic work. */
    void setIdleWaitLimit (int limitMs) noexcept { idleWaitLimitMs = limitMs; }

private:
    friend class ServiceThread;

    Boolean insideModalLoop;
    std::atomic<juce::Thread::ThreadID> serviceThreadId;
    juce::Thread::ThreadID creatorThreadId;
    RandomGenerator randomGenerator;
    SuccessStatus status;
    MessageQueue queue;
    AsyncTriggerList pendingTriggers;
    std::unique_ptr<ServiceThread> thread;
    juce::CriticalSection threadLock; // guards thread for isThreadRunning on other threads
    std::unique_ptr<Accessor> accessor;
    std::vector<ObjectSpace*> mirroredSpaces;
    bool mirroredSpacesCollected = false;
    bool sectionOpened = false;
    bool threadAbandoned = false;
    int idleWaitLimitMs = -1;
    juce::CriticalSection processingLock;
    juce::WaitableEvent wakeEvent;

    void deliverPendingTriggers();
    int computeIdleWaitMs();
};

/** Runs a service's steps: initializeThread, then step and waitForNextStep until asked to exit or
    a step returns false, then finalizeThread. Named after the service's friendly name. */
class ServiceThread : public juce::Thread
{
public:
    /** A thread for service (not owned). */
    explicit ServiceThread (Service& service);
    /** The loop of steps. */
    void run() override;

private:
    Service& service;
};

/** Marks the calling thread's service as inside a modal loop for the guard's lifetime, with the
    recording of transactions suspended on each of its object spaces; nested guards leave both to
    the outermost one. */
class ModalLoopGuard
{
public:
    /** Suspends the recording on the current service's spaces and sets insideModalLoop, when it
        is not set yet. */
    ModalLoopGuard();
    /** Resumes the recording and clears the flag again when this guard set it. */
    ~ModalLoopGuard();
    ModalLoopGuard (const ModalLoopGuard&) = delete;
    ModalLoopGuard& operator= (const ModalLoopGuard&) = delete;

private:
    Service* service = nullptr;
    std::vector<ObjectSpace*> suspendedSpaces;
};

/** Whether an owning pointer has a target. */
class OwnedPointerIsSet : public ObjectPredicate
{
public:
    /** True for an ObjectOwnedPointer with a target. */
    bool evaluate (const Object* object) override;
};

/** Whether an owning pointer is empty. */
class OwnedPointerIsReset : public ObjectPredicate
{
public:
    /** True for an ObjectOwnedPointer without target. */
    bool evaluate (const Object* object) override;
};

/** The service of the calling thread: the program's findServiceByThreadId; null without program. */
Service* getCurrentService();

} // namespace qel
