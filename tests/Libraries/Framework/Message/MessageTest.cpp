// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Space/SpaceTestSupport.h"

#include "Libraries/Framework/Message/Message.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MessageQueue.h"
#include "Libraries/Framework/Message/RemoteCall.h"
#include "Libraries/Framework/Object/ClassExpression.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"
#include "Libraries/Framework/Value/Integer.h"

namespace messageTest
{
using qel::State;
using StatePtr = std::shared_ptr<State>;

/** A message with one integer, left at its default in the tests. */
class CountMessage : public qel::Message
{
    QEL_OBJECT (CountMessage, qel::Message)

public:
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The tests never assign count, so the value 3 they later read from a posted message can
        // only come from this declared default.
        c.variable (&CountMessage::count, "Integer", "count", { { "default", "3" } });
    }
    qel::Integer count;
};

class MessageTestLibrary : public qel::Library
{
public:
    MessageTestLibrary() { qel::declareClass<CountMessage> (*this, "CountMessage", "Message"); }
    juce::String getName() const override { return "MessageTests"; }
};

// Stands in for a real sender. Every instance returns the same name and no scope, so two origins
// in these tests differ only by address.
struct NamedOrigin : qel::MessageOrigin
{
    qel::ObjectSpaceScope* getObjectSpaceScope (qel::Service&) override { return nullptr; }
    juce::String getName() override { return "origin"; }
};

// Plain string States are enough for the batch and queue tests, since neither path needs a State
// to carry a message class.
StatePtr text (const char* value)
{
    return std::make_shared<State> (value);
}

class MessageTest : public spacetest::LibrarySuite<MessageTestLibrary>
{
};

//==============================================================================
TEST_F (MessageTest, BatchEntriesFollowTheHeaderInOrder)
{
    const std::vector<StatePtr> messages { text ("a"), text ("b"), text ("c") };
    juce::MemoryBlock bytes;
    qel::encodeMessageBatch (messages, "data", "rendering", bytes);

    // Reading the bytes as an ordinary State, not through decodeMessageBatch, pins the layout
    // itself: both header names first, then the messages. The first entry is called "message" and
    // later ones "m" plus their index, so three messages give message, m1, m2.
    State batch;
    juce::String error;
    juce::MemoryInputStream input (bytes, false);
    ASSERT_TRUE (qel::readBinary (batch, input, error)) << error;
    EXPECT_EQ (qel::toValueText (batch, 3),
               "{sourceService = \"data\", targetService = \"rendering\", message = \"a\", m1 = \"b\", m2 = \"c\"}");

    std::vector<StatePtr> decoded;
    juce::String source, target;
    ASSERT_TRUE (qel::decodeMessageBatch (bytes, decoded, source, target));
    EXPECT_EQ (source, "data");
    EXPECT_EQ (target, "rendering");
    ASSERT_EQ (decoded.size(), 3u);
    // Decoding builds new States, so they are compared by value and not by pointer.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ (*decoded[i], *messages[i]);
}

TEST_F (MessageTest, EmptyBatchCarriesOnlyTheNamesAndAppendsToTheBlock)
{
    // The two bytes already in the block show that encoding appends and does not overwrite.
    juce::MemoryBlock bytes ("xy", 2);
    qel::encodeMessageBatch ({}, "data", "engine", bytes);
    ASSERT_GT (bytes.getSize(), 2u);
    EXPECT_EQ (static_cast<const char*> (bytes.getData())[0], 'x');

    // The batch starts at offset 2, and decoding reads from the start of its block, so the prefix
    // has to be cut off first.
    juce::MemoryBlock batchOnly (static_cast<const char*> (bytes.getData()) + 2, bytes.getSize() - 2);
    std::vector<StatePtr> decoded;
    juce::String source, target;
    ASSERT_TRUE (qel::decodeMessageBatch (batchOnly, decoded, source, target));
    EXPECT_TRUE (decoded.empty());
    EXPECT_EQ (source, "data");
    EXPECT_EQ (target, "engine");
}

TEST_F (MessageTest, DecodingTakesEveryNonHeaderEntryAsAMessage)
{
    // Built by hand in an order the encoder does not produce: a message comes before the header
    // names, and no entry is called "message".
    State batch;
    batch.addVariable ("m5", text ("first"));
    batch.addVariable ("sourceService", std::make_shared<State> (std::int64_t (7))); // not a string: a message
    batch.addVariable ("sourceService", text ("one"));
    batch.addVariable ("sourceService", text ("two")); // a later name overrides
    juce::MemoryBlock bytes;
    {
        // The stream may allocate more than it has written and sets the block's final size when
        // destroyed, so this scope must end before the bytes are decoded.
        juce::MemoryOutputStream out (bytes, false);
        ASSERT_TRUE (qel::writeBinary (batch, out));
    }

    std::vector<StatePtr> decoded;
    // The batch has no targetService, and decoding still succeeds. The preset text shows that a
    // missing header leaves its output alone.
    juce::String source, target ("kept");
    ASSERT_TRUE (qel::decodeMessageBatch (bytes, decoded, source, target));
    EXPECT_EQ (source, "two");
    EXPECT_EQ (target, "kept");
    // Of the four entries, the two string sourceService ones are taken as headers. The "m5" entry
    // and the integer remain, in batch order, whatever their names.
    ASSERT_EQ (decoded.size(), 2u);
    EXPECT_EQ (decoded[0]->getString(), "first");
    EXPECT_EQ (decoded[1]->getInteger(), 7);
}

TEST_F (MessageTest, InvalidBytesAreReportedAndLeaveTheOutputs)
{
    const unsigned char garbage[] = { 0xff, 0xff, 0x01 };
    juce::MemoryBlock bytes (garbage, sizeof (garbage));
    // All outputs are filled beforehand, so a failed decode that cleared or partly replaced them
    // would show.
    std::vector<StatePtr> decoded { text ("old") };
    juce::String source ("s"), target ("t");
    EXPECT_FALSE (qel::decodeMessageBatch (bytes, decoded, source, target));
    EXPECT_EQ (decoded.size(), 1u);
    EXPECT_EQ (source, "s");
    EXPECT_EQ (target, "t");
}

TEST_F (MessageTest, BatchWithNativePointerIsRefused)
{
    State batch;
    // An address means nothing outside its own process. Writing it succeeds below, so the refusal
    // under test happens when the batch is decoded.
    batch.addVariable ("message", std::make_shared<State> (State::nativePointer (this)));
    juce::MemoryBlock bytes;
    {
        juce::MemoryOutputStream out (bytes, false);
        ASSERT_TRUE (qel::writeBinary (batch, out));
    }
    std::vector<StatePtr> decoded;
    juce::String source, target;
    EXPECT_FALSE (qel::decodeMessageBatch (bytes, decoded, source, target));
    EXPECT_TRUE (decoded.empty());
}

//==============================================================================
TEST_F (MessageTest, QueueKeepsArrivalOrderAndIsTakenWhole)
{
    qel::MessageQueue queue;
    // An empty queue gives nullptr, not an empty list, so callers must test the result before
    // using it.
    EXPECT_EQ (queue.takeAll(), nullptr);

    NamedOrigin a, b;
    queue.append (text ("1"), &a);
    // Posting a list gives its one origin to each entry, hence b appears twice in the expected
    // origins below.
    queue.append ({ text ("2"), text ("3") }, &b);
    queue.append (text ("4"), nullptr);
    EXPECT_EQ (queue.size(), 4);

    auto taken = queue.takeAll();
    ASSERT_NE (taken, nullptr);
    EXPECT_EQ (queue.size(), 0);
    ASSERT_EQ (taken->size(), 4u);
    const char* expected[] = { "1", "2", "3", "4" };
    const qel::MessageOrigin* origins[] = { &a, &b, &b, nullptr };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ ((*taken)[i].state->getString(), expected[i]);
        EXPECT_EQ ((*taken)[i].origin, origins[i]);
    }

    // Posting after takeAll must start a new list: the next take holds just this entry, while the
    // list taken earlier keeps its four.
    queue.append (text ("5"), &a);
    auto next = queue.takeAll();
    ASSERT_NE (next, nullptr);
    ASSERT_EQ (next->size(), 1u);
    EXPECT_EQ (taken->size(), 4u);
}

TEST_F (MessageTest, RemoveFromDropsOnlyThatOriginsEntries)
{
    qel::MessageQueue queue;
    NamedOrigin a, b, unused;
    queue.append (text ("1"), &a);
    queue.append (text ("2"), &b);
    queue.append (text ("3"), &a);
    queue.append (text ("4"), &b);

    // Removing an origin that posted nothing must leave the queue as it was.
    queue.removeFrom (&unused);
    EXPECT_EQ (queue.size(), 4);
    // Entries are matched by address, as a and b have the same name. The survivors, 2 and 4, keep
    // their order.
    queue.removeFrom (&a);
    auto taken = queue.takeAll();
    ASSERT_NE (taken, nullptr);
    ASSERT_EQ (taken->size(), 2u);
    EXPECT_EQ ((*taken)[0].state->getString(), "2");
    EXPECT_EQ ((*taken)[1].state->getString(), "4");
}

TEST_F (MessageTest, QueueTakesPostsFromManyThreads)
{
    qel::MessageQueue queue;
    // Each value encodes its sender and sequence number: index 2 at n = 37 posts 2037. With n
    // below 500, the ranges of different threads never overlap.
    struct Poster : juce::Thread
    {
        Poster (qel::MessageQueue& q, int i)
            : juce::Thread ("poster"), queue (q), index (i) {}
        void run() override
        {
            for (int n = 0; n < 500; ++n)
                queue.append (std::make_shared<State> (std::int64_t (index * 1000 + n)), nullptr);
        }
        qel::MessageQueue& queue;
        int index;
    };
    std::vector<std::unique_ptr<Poster>> posters;
    for (int i = 0; i < 4; ++i)
        posters.push_back (std::make_unique<Poster> (queue, i));
    for (auto& p : posters)
        p->startThread();

    std::vector<std::int64_t> seen;
    // Taking runs while the threads are still posting, so append and takeAll really compete. The
    // loop ends once four times 500 entries have been seen.
    while (seen.size() < 2000)
        if (auto taken = queue.takeAll())
            for (auto& entry : *taken)
                seen.push_back (entry.state->getInteger());
    for (auto& p : posters)
        p->stopThread (5000);

    // Each thread's posts arrive in its own order.
    std::vector<std::int64_t> last (4, -1);
    for (auto value : seen)
    {
        // For 2037, the division picks slot 2 and the remainder 37 must exceed that slot's last
        // number. Starting at -1 lets 0 pass, and the strict comparison also catches duplicates.
        // The order between threads is left open.
        auto& previous = last[(size_t) (value / 1000)];
        EXPECT_GT (value % 1000, previous);
        previous = value % 1000;
    }
}

//==============================================================================
TEST_F (MessageTest, StoreProcessorKeepsEveryListInOrder)
{
    qel::StoreMessageProcessor store;
    EXPECT_EQ (store.getName(), "store");
    EXPECT_EQ (store.getClassName(), "StoreMessageProcessor");
    EXPECT_TRUE (store.getClass()->inheritsFrom (qel::findClassByName ("MessageProcessor")));

    NamedOrigin origin;
    auto shared = text ("b");
    store.postMessages ({ text ("a"), shared }, &origin);
    store.postState (text ("c"), nullptr);
    ASSERT_EQ (store.getMessages().size(), 3u);
    EXPECT_EQ (store.getMessages()[0]->getString(), "a");
    EXPECT_EQ (store.getMessages()[1], shared); // shared, not copied
    EXPECT_EQ (store.getMessages()[2]->getString(), "c");
}

TEST_F (MessageTest, PostedMessageCarriesItsClassAndEveryVariable)
{
    qel::StoreMessageProcessor store;
    {
        auto* message = qel::findClassByName ("CountMessage")->createObject (nullptr);
        // This reference keeps the message alive during the post. It is released before the stored
        // State is examined, so all later checks rest on the State alone.
        message->addReference();
        store.postMessage (*message, nullptr);
        message->releaseReference(); // the State does not need it
    }
    ASSERT_EQ (store.getMessages().size(), 1u);
    ASSERT_NE (store.getMessages()[0]->getClassExpression(), nullptr);
    EXPECT_EQ (store.getMessages()[0]->getClassExpression()->toString(), "CountMessage");
    EXPECT_EQ (qel::toValueText (*store.getMessages()[0], 3), "{count = 3}"); // the default is written too

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Goes the other way, from stored State to object, to show that the class expression and
    // variables suffice to rebuild the message.
    auto* made = qel::createObjectFromState (context, store.getMessages()[0], 1, nullptr);
    ASSERT_NE (made, nullptr) << errors;
    made->addReference();
    auto* count = dynamic_cast<CountMessage*> (made);
    ASSERT_NE (count, nullptr);
    // The object was made directly from a State and given no origin, so looking up the origin's
    // scope must cope with null.
    EXPECT_EQ (count->getOrigin(), nullptr);
    EXPECT_EQ (count->findOriginScope(), nullptr);
    made->releaseReference();
}

TEST_F (MessageTest, MessageClassesAreRegisteredWithTheirBases)
{
    auto* message = qel::findClassByName ("Message");
    auto* processor = qel::findClassByName ("MessageProcessor");
    ASSERT_NE (message, nullptr);
    ASSERT_NE (processor, nullptr);
    EXPECT_TRUE (message->isAbstract());
    EXPECT_TRUE (processor->isAbstract());
    EXPECT_EQ (processor->getBaseClass(), qel::findClassByName ("NameableObject"));
    EXPECT_FALSE (qel::findClassByName ("StoreMessageProcessor")->isAbstract());
}

TEST_F (MessageTest, DestroyingAProcessorDestroysUnclaimedResults)
{
    // Counts into an outside variable, because the probe itself is gone when the count is checked.
    struct Probe : qel::RemoteCallResultMessage
    {
        explicit Probe (int& d)
            : destroyed (d) {}
        ~Probe() override { ++destroyed; }
        int& destroyed;
    };
    int destroyed = 0;
    {
        qel::StoreMessageProcessor store;
        // Declared after the store, so it is released first at the end of the scope. The lock
        // belongs to the store and must not be held when the store is destroyed.
        const juce::ScopedLock sl (store.getCallLock());
        store.pendingResults[1] = std::make_unique<Probe> (destroyed);
        // A null entry marks a call whose result has not arrived. Destroying the store must cope
        // with it, and only the entry holding a probe adds to the count.
        store.pendingResults[2] = nullptr; // still awaited
    }
    EXPECT_EQ (destroyed, 1);
}
} // namespace messageTest
