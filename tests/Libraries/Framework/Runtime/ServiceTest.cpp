// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ServiceTestSupport.h"

#include "Libraries/Framework/Message/DiffObjectSpaceMessage.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Runtime/ThreadIdentity.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"
#include "Libraries/Framework/Value/Integer.h"

#include <thread>

namespace serviceTest
{
using namespace serviceTestSupport;
using qel::State;

/** Where the test messages record what ran, in order: a text and the thread it ran on. */
struct Journal
{
    juce::CriticalSection lock;
    juce::StringArray entries;
    std::vector<juce::Thread::ThreadID> threads;

    void add (const juce::String& entry)
    {
        const juce::ScopedLock sl (lock);
        entries.add (entry);
        threads.push_back (juce::Thread::getCurrentThreadId());
    }
    int size()
    {
        const juce::ScopedLock sl (lock);
        return entries.size();
    }
    static Journal& get()
    {
        static Journal journal;
        return journal;
    }
    void clear()
    {
        const juce::ScopedLock sl (lock);
        entries.clear();
        threads.clear();
    }
};

/** Writes its sequence number into the journal. */
class RecordMessage : public qel::Message
{
    QEL_OBJECT (RecordMessage, qel::Message)

public:
    static void declareVariables (qel::DeclarationContext& c) { c.variable (&RecordMessage::sequence, "Integer", "sequence"); }
    void process (qel::ExecutionContext&) override { Journal::get().add ("message " + juce::String (sequence.getValue())); }
    qel::Integer sequence;
};

/** A diff that writes its target space and creations into the journal instead of applying them. */
class RecordingDiff : public qel::DiffObjectSpaceMessage
{
    QEL_OBJECT (RecordingDiff, qel::DiffObjectSpaceMessage)

public:
    void process (qel::ExecutionContext&) override
    {
        juce::StringArray uids;
        for (auto& [uid, state] : getCreations())
            uids.add (juce::String ((juce::int64) uid));
        uids.sort (false);
        auto* space = getTargetSpace();
        Journal::get().add ("diff " + (space != nullptr ? space->getName() : juce::String ("?")) + " " + uids.joinIntoString (","));
    }
};

class ServiceTestLibrary : public qel::Library
{
public:
    ServiceTestLibrary()
    {
        qel::declareClass<RecordMessage> (*this, "RecordMessage", "Message");
        qel::declareClass<RecordingDiff> (*this, "RecordingDiff", "DiffObjectSpaceMessage");
    }
    juce::String getName() const override { return "ServiceTests"; }
};

std::shared_ptr<State> recordState (int sequence)
{
    RecordMessage message;
    message.sequence.setValue (sequence, false);
    return qel::saveObjectToState (message, false);
}

std::shared_ptr<State> diffState (const char* space, std::initializer_list<std::int64_t> uids)
{
    auto state = std::make_shared<State>();
    state->setClassExpression (qel::ClassRegistry::getInstance().internClassName ("RecordingDiff"));
    state->addVariable ("targetSpace", std::make_shared<State> (space));
    state->addVariable ("discardBasedOnNumChanges", std::make_shared<State> (true));
    auto creations = std::make_shared<State>();
    for (auto uid : uids)
    {
        auto object = std::make_shared<State>();
        object->setUid (uid);
        auto entry = std::make_shared<State>();
        entry->setOwnedPointer (object);
        creations->addUnnamedVariable (entry);
    }
    state->addVariable ("creations", creations);
    return state;
}

/** Counts the change notifications of the objects it watches. */
struct NotificationCounter : qel::View
{
    void objectChanged (qel::Object*, qel::Object*) override { ++count; }
    int count = 0;
};

/** Fires another trigger when it is notified. */
struct Chain : qel::View
{
    explicit Chain (qel::AsyncTrigger& next) : next (next) {}
    void objectChanged (qel::Object*, qel::Object*) override { next.trig(); }
    qel::AsyncTrigger& next;
};

/** Never holds. */
struct Never : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override { return false; }
};

/** Always holds, and counts how often it was asked. */
struct Always : qel::ObjectPredicate
{
    bool evaluate (const qel::Object*) override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

/** Waits (stepping nothing) until the condition holds or a second has passed. */
template <class Condition>
bool eventually (Condition&& condition)
{
    for (int i = 0; i < 1000; ++i)
    {
        if (condition())
            return true;
        juce::Thread::sleep (1);
    }
    return condition();
}

class ServiceTest : public ServiceSuite<ServiceTestLibrary>
{
protected:
    void SetUp() override { Journal::get().clear(); }
    void TearDown() override
    {
        receiver.stop (5000);
        sender.stop (5000);
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    TestService receiver { "receiver" };
    TestService sender { "sender" };
    ServiceProgram program { { &receiver, &sender } };
};

//==============================================================================
TEST_F (ServiceTest, MessagesPostedFromSeveralThreadsRunOnTheReceiversThreadInQueueOrder)
{
    ASSERT_TRUE (receiver.start());
    ASSERT_TRUE (eventually ([this] { return receiver.getServiceThreadId() != qel::getNoThreadId(); }));

    // Each post takes the next number under one lock, so the numbers give the queue's order.
    std::mutex postLock;
    int next = 0;
    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back ([&] {
            for (int i = 0; i < 50; ++i)
            {
                const std::lock_guard<std::mutex> guard (postLock);
                receiver.postMessages ({ recordState (next++) }, nullptr);
            }
        });
    for (auto& poster : posters)
        poster.join();

    ASSERT_TRUE (eventually ([] { return Journal::get().size() == 200; }));
    auto& journal = Journal::get();
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ (journal.entries[i], "message " + juce::String (i));
        EXPECT_EQ (journal.threads[(size_t) i], receiver.getServiceThreadId());
    }
}

TEST_F (ServiceTest, DiffsOfOneSpaceMergeAndRunBeforeTheNextMessage)
{
    receiver.recordThreadId();
    receiver.postMessages ({ diffState ("first", { 2 }), diffState ("second", { 3 }), diffState ("first", { 4 }), recordState (7), diffState ("second", { 5 }) },
                           &sender);
    receiver.processQueuedMessages (receiver.getExecutionContext());

    EXPECT_EQ (Journal::get().entries, juce::StringArray ({ "diff first 2,4", "diff second 3", "message 7", "diff second 5" }));
}

TEST_F (ServiceTest, OnlyMessagesOtherThanMirroringMessagesStepTheMirrorers)
{
    receiver.recordThreadId();
    qel::StoreMessageProcessor store;
    auto& space = receiver.first;
    space.enableMirroring (true, 1000000); // every step may send
    space.addMirrorTarget (&store);
    auto* root = new qel::ObjectOwnedPointer();
    space.setRootObject (*root, true);
    space.stepMirroring (0.0);
    ASSERT_EQ (store.getMessages().size(), 1u);

    root->changed();
    qel::MirroringMessage mirroring;
    receiver.postMessages ({ qel::saveObjectToState (mirroring, false) }, &sender);
    receiver.processQueuedMessages (receiver.getExecutionContext());
    EXPECT_EQ (store.getMessages().size(), 1u);

    receiver.postMessages ({ recordState (1) }, &sender);
    receiver.processQueuedMessages (receiver.getExecutionContext());
    EXPECT_EQ (store.getMessages().size(), 2u);
    space.disableMirroring();
}

TEST_F (ServiceTest, TriggersFiredDuringDeliveryWaitForTheNextStepAndNoneIsDeliveredInAModalLoop)
{
    receiver.recordThreadId();
    qel::AsyncTrigger first, second, third;
    NotificationCounter firstCount, secondCount, thirdCount;
    firstCount.attachTo (&first, false);
    secondCount.attachTo (&second, false);
    thirdCount.attachTo (&third, false);
    Chain chain (second);
    chain.attachTo (&first, false);

    first.trig();
    EXPECT_TRUE (receiver.step());
    EXPECT_EQ (firstCount.count, 1);
    EXPECT_EQ (secondCount.count, 0);
    EXPECT_TRUE (second.isPending());
    receiver.step();
    EXPECT_EQ (secondCount.count, 1);

    {
        const qel::ModalLoopGuard outer;
        EXPECT_TRUE (receiver.isInsideModalLoop());
        {
            const qel::ModalLoopGuard inner;
        }
        EXPECT_TRUE (receiver.isInsideModalLoop()); // the outermost guard owns the flag
        third.trig();
        receiver.step();
        EXPECT_EQ (thirdCount.count, 0);
    }
    EXPECT_FALSE (receiver.isInsideModalLoop());
    receiver.step();
    EXPECT_EQ (thirdCount.count, 1);
}

TEST_F (ServiceTest, WaitsReportTheirFailuresExactly)
{
    receiver.recordThreadId();
    Always always;
    receiver.failSteps = true;
    EXPECT_TRUE (receiver.waitUntil ("nothing", always, nullptr, 100));
    EXPECT_EQ (always.asked, 1); // held at once: no step
    EXPECT_EQ (receiver.numSteps.load(), 0);

    Never never;
    EXPECT_FALSE (receiver.waitUntil ("the answer", never, nullptr, 100));
    receiver.failSteps = false;
    EXPECT_FALSE (receiver.waitUntil ("the answer", never, nullptr, 30));

    sender.failSteps = true;
    sender.getStatus().setError ("disk full");
    ASSERT_TRUE (sender.start());
    ASSERT_TRUE (eventually ([this] { return ! sender.isThreadRunning(); }));
    EXPECT_FALSE (receiver.waitUntil ("the answer", never, nullptr, 5000, &sender));

    EXPECT_EQ (receiver.getErrors(), juce::StringArray ({ "the answer interupted by service stop", "Time-out while waiting for the answer",
                                                          "sender has exited prematurely - error: disk full" }));
}

TEST_F (ServiceTest, WaitingForMirroringNamesTheSpace)
{
    receiver.recordThreadId();
    EXPECT_FALSE (receiver.waitForSpaceMirroring (receiver.first, 10));
    EXPECT_EQ (receiver.getErrors(), juce::StringArray ({ "Time-out while waiting for First mirroring" }));

    receiver.first.setRootObject (*new qel::ObjectOwnedPointer(), true);
    EXPECT_TRUE (receiver.waitForSpaceMirroring (receiver.first, 10));
}

TEST_F (ServiceTest, AnIdleThreadWaitsInsteadOfSpinningAndWakesForAMessage)
{
    ASSERT_TRUE (receiver.start());
    juce::Thread::sleep (200);
    EXPECT_LE (receiver.numSteps.load(), 3);

    receiver.postMessages ({ recordState (1) }, nullptr);
    EXPECT_TRUE (eventually ([] { return Journal::get().size() == 1; }));
}

TEST_F (ServiceTest, AThreadThatDoesNotStopIsReportedAndLeftRunning)
{
    receiver.blockSteps = true;
    ASSERT_TRUE (receiver.start());
    ASSERT_TRUE (eventually ([this] { return receiver.numSteps.load() > 0; }));

    receiver.stop (50);
    EXPECT_TRUE (receiver.isThreadAbandoned());
    EXPECT_TRUE (receiver.getErrors().contains ("Service: receiver killed by force"));

    // The thread was not cancelled: released, it ends its loop and finishes by itself.
    receiver.blockSteps = false;
    receiver.release.signal();
    EXPECT_TRUE (receiver.waitForAbandonedThread (10000));
    EXPECT_TRUE (receiver.getPendingTriggers().isClosed());
}

TEST_F (ServiceTest, CodeRunOnAServiceThatTimesOutNeverRunsLater)
{
    receiver.blockSteps = true;
    ASSERT_TRUE (receiver.start());
    ASSERT_TRUE (eventually ([this] { return receiver.numSteps.load() > 0; }));

    // Run late, the first function would write into a caller that has moved on.
    std::atomic<int> runs { 0 };
    EXPECT_FALSE (runOn (
        receiver, [&runs] { runs += 1; }, 20));
    receiver.blockSteps = false;
    receiver.release.signal();
    EXPECT_TRUE (runOn (receiver, [&runs] { runs += 10; }));
    EXPECT_EQ (runs.load(), 10);
}

TEST_F (ServiceTest, ServicesAreFoundByThreadAndSpacesByName)
{
    EXPECT_EQ (qel::getCurrentService(), nullptr);
    receiver.recordThreadId();
    EXPECT_EQ (qel::getCurrentService(), &receiver);
    EXPECT_EQ (qel::getExecutionContext(), &receiver.getExecutionContext());
    EXPECT_EQ (receiver.findObjectSpace ("second"), &receiver.second);
    EXPECT_EQ (receiver.findObjectSpace ("third"), nullptr);
    EXPECT_EQ (receiver.findService ("sender"), &sender);
    EXPECT_EQ (receiver.getFriendlyName(), "Receiver");
    EXPECT_EQ (receiver.getObjectSpaces().size(), 2u);

    // A message posted without origin from a service's thread comes from that service.
    sender.postMessages ({ recordState (1), recordState (2) }, nullptr);
    sender.postMessages ({ recordState (3) }, &sender);
    sender.discardMessagesFrom (&receiver);
    EXPECT_EQ (sender.getNumQueuedMessages(), 1);
}

TEST_F (ServiceTest, AnUnknownUidNamesTheServiceThatLookedForIt)
{
    receiver.recordThreadId();
    auto pointer = std::make_shared<State> (State::weakPointer (0x2a));
    qel::ObjectImporter importer (receiver.getExecutionContext(), pointer);
    qel::Object* result = nullptr;
    EXPECT_FALSE (importer.readObject (nullptr, result, nullptr));
    EXPECT_EQ (receiver.getErrors(), juce::StringArray ({ "Could not find object with uid @2a [Service: receiver] (in StateObjectImporter::readObject)" }));
}

} // namespace serviceTest
