// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Runtime/Service.h"

#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/FriendlyName.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Startup/LoggerExecutionContextView.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/Runtime/ThreadIdentity.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Transaction/Accessor.h"

#include <algorithm>

namespace qel
{
namespace
{
/** Threads of services destroyed while the thread still ran: never deleted, since they may still
    use what they hold. */
struct AbandonedThreads
{
    juce::CriticalSection lock;
    std::vector<std::unique_ptr<ServiceThread>> threads;

    static AbandonedThreads& get()
    {
        static AbandonedThreads instance;
        return instance;
    }
};

/** Whether the space has its root: what a mirror waits for. */
class SpaceRootIsSet : public ObjectPredicate
{
public:
    bool evaluate (const Object* object) override
    {
        auto* space = dynamic_cast<const ObjectSpace*> (object);
        return space != nullptr && space->getRootObject() != nullptr;
    }
};

// Gives the hook table a plain function to point at, without the watched argument of waitUntil: a
// wait through the hook ends by the predicate, the time-out or a step that returns false.
bool waitForServiceHook (Service& service, const juce::String& label, ObjectPredicate& predicate, Object* target,
                         int timeoutMs, ExecutionContext* errors)
{
    return service.waitUntil (label, predicate, target, timeoutMs, nullptr, errors);
}

// Runs during static initialisation, so it only stores functions: the program and its services are
// looked up when a hook is called, by which time they may exist, and getCurrentService answers
// null if they do not.
void installServiceHooks()
{
    ServiceHooks hooks;
    hooks.getCurrentService = &getCurrentService;
    hooks.getServiceScope = [] (Service& s) -> ObjectSpaceScope* { return s.getObjectSpaceScope (&s); };
    hooks.getServiceName = [] (Service& s) { return juce::String (s.getName()); };
    hooks.getUidGenerator = [] (Service& s) { return &s.getRandomGenerator(); };
    hooks.asService = [] (Object* object) { return dynamicCast<Service> (object); };
    hooks.waitUntil = &waitForServiceHook;
    setServiceHooks (hooks);

    setServiceExecutionContextFinder ([]() -> ExecutionContext* {
        auto* service = getCurrentService();
        return service != nullptr ? &service->getExecutionContext() : nullptr;
    });
}

// Every program that makes services links this file: the framework then reaches the services
// without a set-up step anyone could forget.
[[maybe_unused]] const bool serviceHooksInstalled = (installServiceHooks(), true);
} // namespace

Service* getCurrentService()
{
    auto* program = getProgram();
    return program != nullptr ? program->findServiceByThreadId (juce::Thread::getCurrentThreadId()) : nullptr;
}

//==============================================================================
Service::Service()
    : MessageProcessor (nullptr, {}),
      serviceThreadId (getNoThreadId()),
      creatorThreadId (getNoThreadId()),
      randomGenerator (std::uint64_t (0)),
      accessor (std::make_unique<Accessor>())
{
    parentDeclaredMembers (*this);
    // parentDeclaredMembers covers what declareVariables lists, and that is insideModalLoop alone
    // at this level; status and accessor are not declared variables, so their parent is set by
    // hand in both constructors.
    status.setParent (this);
    accessor->setParent (this);
}

Service::Service (const juce::String& serviceName)
    : MessageProcessor (nullptr, serviceName),
      serviceThreadId (getNoThreadId()),
      creatorThreadId (juce::Thread::getCurrentThreadId()),
      randomGenerator (static_cast<std::uint64_t> (juce::Time::getHighResolutionTicks())),
      accessor (std::make_unique<Accessor>())
{
    parentDeclaredMembers (*this);
    status.setParent (this);
    accessor->setParent (this);
    setFlag (flagPrototype);
}

Service::~Service()
{
    if (thread != nullptr && thread->isThreadRunning())
    {
        // Stop the service (and wait for a thread it gave up on) before destroying it.
        jassertfalse;
        auto& abandoned = AbandonedThreads::get();
        const juce::ScopedLock sl (abandoned.lock);
        abandoned.threads.push_back (std::move (thread));
    }
    thread.reset();

    // A service stepped by its caller's loop may not have gone through finalizeThread. Without
    // this reset the thread's current trigger queue would go on pointing at pendingTriggers after
    // its destruction.
    if (AsyncTriggerQueue::getCurrent() == &pendingTriggers)
        AsyncTriggerQueue::setCurrent (nullptr);
}

void Service::declareVariables (DeclarationContext& c)
{
    c.variable (&Service::insideModalLoop, "Boolean", "insideModalLoop");
}

//==============================================================================
void Service::postMessages (const std::vector<std::shared_ptr<State>>& messages, MessageOrigin* origin)
{
    // The origin has to be settled here, on the sender's thread: the queue is processed on the
    // receiver's thread, where getCurrentService would name the receiver instead.
    if (origin == nullptr)
        origin = getCurrentService();
    // Append first, then signal: a loop woken by the signal finds the messages already in the
    // queue.
    queue.append (messages, origin);
    wakeUp();
}

bool Service::start()
{
    auto newThread = std::make_unique<ServiceThread> (*this);
    // The move below empties newThread, so the pointer is kept for startThread. The member is set
    // before the thread starts because threadShouldExit reads it, and the first steps could
    // otherwise take the service for one without a thread.
    auto* started = newThread.get();
    {
        const juce::ScopedLock sl (threadLock);
        thread = std::move (newThread);
    }
    started->startThread();
    return true;
}

void Service::stop (int timeoutMs)
{
    if (thread == nullptr || threadAbandoned)
        return;

    // The exit request comes before the wake-up. A loop sleeping in waitForNextStep then sees the
    // request as soon as it wakes; in the other order it could find nothing to do and go back to
    // sleep.
    thread->signalThreadShouldExit();
    wakeUp();
    if (! thread->waitForThreadToExit (timeoutMs))
    {
        // Cancelling a thread leaves its locks held and its memory half-written: it is left to
        // run, and nothing it may still use is freed. It leaves its loop once it is free again.
        getExecutionContext().error ("Service: " + getName() + " killed by force");
        threadAbandoned = true;
        return;
    }
    // The lock covers only the reset, not the wait above, so isThreadRunning on another thread is
    // not held up for as long as timeoutMs.
    const juce::ScopedLock sl (threadLock);
    thread.reset();
}

bool Service::waitForAbandonedThread (int timeoutMs)
{
    if (! threadAbandoned || thread == nullptr)
        return true;
    if (! thread->waitForThreadToExit (timeoutMs))
        return false;
    const juce::ScopedLock sl (threadLock);
    thread.reset();
    threadAbandoned = false;
    return true;
}

bool Service::isThreadRunning()
{
    const juce::ScopedLock sl (threadLock);
    return thread != nullptr && thread->isThreadRunning();
}

ObjectSpaceScope* Service::getObjectSpaceScope (Service*)
{
    return this;
}

History* Service::createTransactionRecord (Object&, ObjectSpace&)
{
    return nullptr;
}

Service* Service::findService (const juce::String& serviceName)
{
    auto* program = getProgram();
    return program != nullptr ? program->findServiceByName (serviceName) : nullptr;
}

bool Service::initializeThread()
{
    // Must come first: the finder installed at start-up reaches a service's context through the
    // calling thread's id, so the section below would otherwise be opened in a different context.
    recordThreadId();
    // COM has no counterpart on this platform: nothing to initialise for the thread.
    if (! sectionOpened)
    {
        // sectionOpened keeps a repeated call from nesting a second section; finalizeThread ends
        // the section and clears the flag, so a restarted service opens it anew.
        qel::getExecutionContext()->beginSection ("[" + getName() + "]");
        sectionOpened = true;
    }
    return true;
}

bool Service::step()
{
    processQueuedMessages (getExecutionContext());
    stepSpaceMirrorers();
    if (! isInsideModalLoop())
        deliverPendingTriggers();
    return true;
}

void Service::waitForNextStep()
{
    const auto waitMs = computeIdleWaitMs();
    // A negative wait lasts until wakeEvent is signalled. The event stays signalled until a wait
    // consumes it, so a message posted between computing waitMs and this line ends the wait at
    // once instead of being missed.
    if (waitMs != 0)
        wakeEvent.wait (waitMs);
}

int Service::computeIdleWaitMs()
{
    if (queue.size() > 0 || threadShouldExit())
        return 0;
    // Inside a modal loop step leaves the triggers pending, so they must not count as work here:
    // returning 0 for them would make the loop spin until the modal loop ends.
    if (! isInsideModalLoop() && pendingTriggers.getNumPendingTriggers() > 0)
        return 0;

    // Stays at -1 while no space has a send due; a space answering with a negative value is passed
    // over. Dues of 0.2, -1 and 0.0123 seconds leave 0.0123.
    double seconds = -1.0;
    const auto now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    for (auto* space : getObjectSpaces())
        if (const auto due = space->getSecondsUntilMirroringDue (now); due >= 0.0)
            seconds = seconds < 0.0 ? due : std::min (seconds, due);

    // Rounding up keeps the loop from waking just before a send is due: 0.0123 seconds become 13
    // ms, not 12. With an idle limit of 5 the result is then 5; with no due and no limit it stays
    // -1, a wait without end.
    int waitMs = seconds < 0.0 ? -1 : static_cast<int> (std::ceil (seconds * 1000.0));
    if (idleWaitLimitMs >= 0)
        waitMs = waitMs < 0 ? idleWaitLimitMs : std::min (waitMs, idleWaitLimitMs);
    return waitMs;
}

void Service::wakeUp()
{
    wakeEvent.signal();
}

void Service::finalizeThread()
{
    // The spaces close first, so that triggers fired by closing them are still delivered below,
    // before pendingTriggers itself is closed. Unlike step, this last delivery does not depend on
    // the modal-loop flag.
    for (auto* space : getObjectSpaces())
        space->close();

    deliverPendingTriggers();
    pendingTriggers.close();

    auto* context = qel::getExecutionContext();
    if (sectionOpened)
    {
        context->endSection();
        sectionOpened = false;
    }
    context->removeAllViews();

    if (AsyncTriggerQueue::getCurrent() == &pendingTriggers)
        AsyncTriggerQueue::setCurrent (nullptr);
}

void Service::onMessagesProcessed (std::vector<Message*>&) {}

//==============================================================================
ObjectSpace* Service::findObjectSpace (const juce::String& spaceName)
{
    const int count = getNumVariables();
    for (int i = 0; i < count; ++i)
        if (auto* space = dynamic_cast<ObjectSpace*> (getVariable (i)); space != nullptr && space->getName() == spaceName)
            return space;
    return nullptr;
}

// Turns the question round and lets the receiver answer. When service A has sent to service B, B
// asks A for its scope, A calls B's pointer overload with itself as the asker, and B by default
// returns itself, so the message's objects are created under B.
ObjectSpaceScope* Service::getObjectSpaceScope (Service& receiver)
{
    return receiver.getObjectSpaceScope (this);
}

juce::String Service::getName()
{
    return name.getValue();
}

juce::String Service::getFriendlyName() const
{
    return makeFriendlyName (name.getValue(), true);
}

//==============================================================================
void Service::addLogFileView()
{
    getExecutionContext().addView (new LoggerExecutionContextView (getName()));
}

void Service::processQueuedMessages (ExecutionContext& context)
{
    // Held until the whole batch is done, so discardMessagesFrom on another thread waits for it.
    // The lock is re-entrant: a message whose processing calls waitUntil can step this service
    // again on the same thread.
    const juce::ScopedLock sl (processingLock);

    // Takes everything queued so far; messages posted while this batch runs wait for the next
    // call.
    auto entries = queue.takeAll();
    if (entries == nullptr)
        return;

    // The messages of the batch, each holding one reference, destroyed with the batch.
    std::vector<Message*> batch;
    batch.reserve (entries->size());
    // The diffs waiting, one per target space, in the order their spaces first appeared.
    std::vector<std::pair<ObjectSpace*, DiffObjectSpaceMessage*>> diffs;

    auto processDiffs = [&diffs, &context] {
        for (auto& [space, diff] : diffs)
        {
            diff->process (context);
            diff->releaseReference (false); // the batch still holds it
        }
        diffs.clear();
    };

    for (auto& entry : *entries)
    {
        auto* scope = entry.origin != nullptr ? entry.origin->getObjectSpaceScope (*this) : nullptr;
        // A cross-cast, since a scope need not be an Object. Without an origin, or with a scope
        // that is no Object, parent is null and the message is created without one.
        auto* parent = dynamic_cast<Object*> (scope);

        auto* object = createObjectFromState (context, entry.state, importDiscardsOutdated, parent);
        if (object == nullptr)
            continue;
        auto* message = dynamicCast<Message> (object);
        if (message == nullptr)
        {
            context.error ("Not a message: " + object->getClassName());
            // Taking a reference and giving it back is what disposes of the new object, which has
            // not been added to the batch.
            object->addReference();
            object->releaseReference (true);
            continue;
        }
        message->addReference();
        batch.push_back (message);
        message->setOrigin (entry.origin);
        message->setParent (parent);

        if (auto* diff = dynamicCast<DiffObjectSpaceMessage> (message))
        {
            auto* space = diff->getTargetSpace();
            // Diffs for the same space collapse into the first one. In the sequence diff for A,
            // diff for B, diff for A, other message, the third is merged into the first, then A's
            // and B's diffs are processed, then the other message.
            auto kept = std::find_if (diffs.begin(), diffs.end(), [space] (auto& d) { return d.first == space; });
            if (kept != diffs.end())
            {
                kept->second->merge (*diff);
            }
            else
            {
                diff->addReference();
                diffs.emplace_back (space, diff);
            }
            continue;
        }

        // Waiting diffs go first, so that a message of another kind finds the spaces with the
        // changes that were queued ahead of it.
        processDiffs();
        message->process (context);
        if (message->getClass() != classOf<MirroringMessage>())
            stepSpaceMirrorers();
    }
    processDiffs();

    // The batch's references are released right after this call, so an override that wants to keep
    // a message beyond it needs a reference of its own.
    onMessagesProcessed (batch);
    for (auto* message : batch)
        message->releaseReference (true);
}

const std::vector<ObjectSpace*>& Service::getObjectSpaces()
{
    // Collected once, even when the result is empty: a space that becomes a variable after the
    // first call is not picked up, and the raw pointers rely on the spaces staying alive as long
    // as they are used here.
    if (! mirroredSpacesCollected)
    {
        mirroredSpacesCollected = true;
        const int count = getNumVariables();
        for (int i = 0; i < count; ++i)
        {
            auto* variable = getVariable (i);
            if (variable == nullptr)
                continue;
            if (auto* signature = getVariableSignature (i); signature != nullptr && signature->getVariableClass() != nullptr)
                variable->setClass (signature->getVariableClass());
            if (auto* space = dynamic_cast<ObjectSpace*> (variable))
                mirroredSpaces.push_back (space);
        }
    }
    return mirroredSpaces;
}

void Service::stepSpaceMirrorers()
{
    const auto& spaces = getObjectSpaces();
    if (spaces.empty())
        return;
    const auto now = juce::Time::getMillisecondCounterHiRes() / 1000.0;
    for (auto* space : spaces)
        space->stepMirroring (now);
}

void Service::deliverPendingTriggers()
{
    pendingTriggers.deliverPendingTriggers();
}

void Service::discardMessagesFrom (MessageOrigin* origin)
{
    const juce::ScopedLock sl (processingLock);
    queue.removeFrom (origin);
}

bool Service::threadShouldExit() const
{
    return thread != nullptr && thread->threadShouldExit();
}

void Service::recordThreadId()
{
    serviceThreadId = juce::Thread::getCurrentThreadId();
    AsyncTriggerQueue::setCurrent (&pendingTriggers);
}

//==============================================================================
bool Service::waitUntil (const juce::String& label, ObjectPredicate& predicate, Object* target, int timeoutMs,
                         Service* watched, ExecutionContext* errors)
{
    auto& context = errors != nullptr ? *errors : getExecutionContext();
    // Tested before any step, so a condition that already holds succeeds without processing
    // messages, even with a time-out of 0.
    if (predicate.evaluate (target))
        return true;

    const auto start = juce::Time::getMillisecondCounter();
    // The unsigned subtraction survives the wrap of the 32-bit counter: started at 4294967290 and
    // read at 10, it gives 16 ms.
    auto elapsed = [start] { return static_cast<juce::int64> (juce::Time::getMillisecondCounter() - start); };

    // The loop below lowers the idle limit for its own waits. The destructor of restore puts the
    // old value back on each return, so a wait nested in a step hands the outer wait its limit
    // unchanged.
    const auto previousLimit = idleWaitLimitMs;
    struct RestoreLimit
    {
        int& limit;
        int value;
        ~RestoreLimit() { limit = value; }
    } restore { idleWaitLimitMs, previousLimit };

    while (elapsed() < timeoutMs)
    {
        if (! step())
        {
            context.error (label + " interupted by service stop");
            return false;
        }
        if (predicate.evaluate (target))
            return true;

        // The wait ends with the time-out; a watched service is looked at every few milliseconds,
        // since its end posts nothing here.
        auto limit = static_cast<int> (std::max<juce::int64> (0, timeoutMs - elapsed()));
        // With a time-out of 100 ms and 40 elapsed the limit is 60, or 5 when a service is
        // watched; at 98 elapsed it is 2 either way. A tighter limit already in force, from
        // setIdleWaitLimit or an outer wait, still holds.
        if (watched != nullptr)
            limit = std::min (limit, 5);
        if (previousLimit >= 0)
            limit = std::min (limit, previousLimit);
        idleWaitLimitMs = limit;
        waitForNextStep();

        if (watched != nullptr && ! watched->isThreadRunning())
        {
            context.error (watched->getName() + " has exited prematurely - " + watched->getStatus().toString());
            return false;
        }
    }
    context.error ("Time-out while waiting for " + label);
    return false;
}

bool Service::waitUntilRootIsSet (const juce::String& label, ObjectOwnedPointer& pointer, int timeoutMs, Service* watched)
{
    OwnedPointerIsSet predicate;
    return waitUntil (label, predicate, &pointer, timeoutMs, watched, &getExecutionContext());
}

bool Service::waitForSpaceMirroring (ObjectSpace& space, int timeoutMs, Service* watched)
{
    SpaceRootIsSet predicate;
    // A space named "data" gives the label "Data mirroring", so a failed wait reports "Time-out
    // while waiting for Data mirroring".
    return waitUntil (capitalizeFirstLetter (space.getName()) + " mirroring", predicate, &space, timeoutMs, watched,
                      &getExecutionContext());
}

//==============================================================================
ServiceThread::ServiceThread (Service& s)
    : juce::Thread (s.getFriendlyName()), service (s)
{
}

// A failed initializeThread ends the thread without finalizeThread, so an override that returns
// false has to undo its own set-up. A step that returns false still leads to finalizeThread.
void ServiceThread::run()
{
    if (! service.initializeThread())
        return;
    while (! threadShouldExit())
    {
        if (! service.step())
            break;
        service.waitForNextStep();
    }
    service.finalizeThread();
}

//==============================================================================
ModalLoopGuard::ModalLoopGuard()
{
    if (auto* current = getCurrentService(); current != nullptr && ! current->isInsideModalLoop())
    {
        service = current;
        // Only spaces whose suspendTransactions returned true are remembered, so the destructor
        // leaves exactly the transactions this guard entered. A nested guard finds the flag set,
        // keeps service null and does nothing on destruction.
        for (auto* space : service->getObjectSpaces())
            if (space->suspendTransactions())
                suspendedSpaces.push_back (space);
        service->setInsideModalLoop (true);
    }
}

ModalLoopGuard::~ModalLoopGuard()
{
    if (service == nullptr)
        return;
    for (auto* space : suspendedSpaces)
        space->leaveTransaction (nullptr);
    service->setInsideModalLoop (false);
}

//==============================================================================
bool OwnedPointerIsSet::evaluate (const Object* object)
{
    auto* pointer = dynamicCast<ObjectOwnedPointer> (object);
    return pointer != nullptr && pointer->get() != nullptr;
}

// Not the plain negation of OwnedPointerIsSet: for null, or for an object that is no
// ObjectOwnedPointer, both answer false, so a wait on the wrong kind of target runs into its
// time-out.
bool OwnedPointerIsReset::evaluate (const Object* object)
{
    auto* pointer = dynamicCast<ObjectOwnedPointer> (object);
    return pointer != nullptr && pointer->get() == nullptr;
}

} // namespace qel
