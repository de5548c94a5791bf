// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "../Container/GraphTestLibrary.h"

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Startup/Program.h"
#include "Libraries/Framework/State/BinaryState.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextReader.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace objectWeakPointerTest
{
using namespace graphtest;

/** Addresses resolve only while a program exists. */
struct GraphTestProgram : qel::Program
{
    GraphTestProgram()
        : qel::Program ("Graph Test", "master") {}
    // This program has no services, so both lookups answer null.
    qel::Service* findServiceByThreadId (juce::Thread::ThreadID) override { return nullptr; }
    qel::Service* findServiceByName (const juce::String&) override { return nullptr; }
};

/** A space "data" whose root holds three nodes a, b, c. */
struct Document
{
    // The nodes are appended silently while the root is still outside the space. Handing over the
    // root then brings the whole tree in at once, and the tests can rely on the nodes having UIDs.
    Document()
    {
        root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
        for (auto* name : { "a", "b", "c" })
            root->nodes.append (GraphTest::makeNode (name), false);
        space.setRootObject (*root, true);
    }
    GraphNode* node (int index) const { return root->nodes.get (index); }

    // The space is built by its initialiser before the constructor's body runs, so it is ready
    // when the body hands it the root.
    qel::ObjectSpace space { "data" };
    // Document never releases this pointer, since the root is handed to the space.
    GraphRoot* root = nullptr;
};

// The program is a member of the fixture, so it is there before a test's body starts and outlives
// the body's locals, including any Document.
struct WeakPointerTest : GraphTest
{
    GraphTestProgram program;
};

TEST_F (WeakPointerTest, TypedPointerHasTheGeneratedClass)
{
    qel::WeakPointer<GraphNode> pointer;
    auto* cls = pointer.getClass();
    ASSERT_EQ (cls, qel::findClassByName ("WeakPointer(GraphNode)"));
    EXPECT_TRUE (cls->inheritsFrom (qel::ObjectWeakPointer::staticMetaClass));
    EXPECT_TRUE (cls->inheritsFrom (qel::ObjectWeakPointerBase::staticMetaClass));
    EXPECT_EQ (pointer.getTargetClass(), GraphNode::staticMetaClass);
    EXPECT_EQ (cls->getFriendlyName(), GraphNode::staticMetaClass->getFriendlyName() + " Selector");
    EXPECT_EQ (pointer.toString(), "nil");
}

TEST_F (WeakPointerTest, SetNotifiesOnlyOnChangeAndAcceptsAnyClass)
{
    auto* node = makeNode ("n");
    // A weak pointer does not keep its target alive, so this reference does.
    qel::ObjectReference keep (node);
    // The node is a plain GraphNode while the pointer is typed for SpecialNode. Setting it
    // directly makes no class check, unlike finding a target through an address.
    qel::WeakPointer<SpecialNode> pointer;
    CountingView counter;
    counter.attachTo (&pointer, false);
    pointer.set (nullptr, true);
    pointer.set (node, true);
    pointer.set (node, true);
    // Of the three sets just the middle one counts: the first puts null into an empty pointer, and
    // the last repeats the target.
    EXPECT_EQ (counter.changes, 1);
    // The qualified call reads the target through the base class, without treating it as a
    // SpecialNode, which it is not.
    EXPECT_EQ (pointer.ObjectWeakPointer::get(), node);
}

TEST_F (WeakPointerTest, SetsWatchOnlyTheCurrentTargetAndTellBothTargetsWhenNotifying)
{
    // Views of two nodes of a space hear the pointers that turn to or from them.
    struct PointerEvents : qel::View
    {
        void referencingPointerChanged (qel::ObjectWeakPointerBase* pointer) override { heard.push_back (pointer); }
        std::vector<qel::ObjectWeakPointerBase*> heard;
    };
    Document document;
    auto *a = document.node (1), *b = document.node (2);
    auto& link = document.node (0)->link;
    PointerEvents aEvents, bEvents;
    aEvents.attachTo (a, false);
    bEvents.attachTo (b, false);
    // The counts are taken after the event views are attached, so the one view more or less seen
    // in the steps is the link itself.
    const int aViews = a->getNumViews(), bViews = b->getNumViews();

    // One row is a call to set with its expected effects. The numbers are increases caused by that
    // step alone, not running totals, but the link's target carries over from row to row, so the
    // order of the rows matters.
    struct Step
    {
        GraphNode* target;
        bool notify;
        int changes, aHears, bHears;
    };
    // The silent third row moves the link from a to b: no change is counted and neither node hears
    // of it, yet the link stops watching a and starts watching b. The fourth row then repeats b
    // with notification on and still sends nothing, so a silent set is not made up for later.
    const Step steps[] = {
        { a, true, 1, 1, 0 },       // from none
        { a, true, 0, 0, 0 },       // the same
        { b, false, 0, 0, 0 },      // silent
        { b, true, 0, 0, 0 },       // the same, silent before
        { a, true, 1, 1, 1 },       // from one to the other
        { nullptr, true, 1, 1, 0 }, // to none
        { nullptr, true, 0, 0, 0 }, // none again
        { b, true, 1, 0, 1 },
    };
    for (size_t i = 0; i < std::size (steps); ++i)
    {
        const auto& step = steps[i];
        const auto changes = link.getNumChanges();
        // What was heard is cleared before each set, so that a row's numbers need not include
        // earlier rows.
        aEvents.heard.clear();
        bEvents.heard.clear();
        link.set (step.target, step.notify);
        EXPECT_EQ (link.getStoredTarget(), step.target) << "step " << i;
        EXPECT_EQ (link.getNumChanges(), changes + (std::uint64_t) step.changes) << "step " << i;
        // The expected vector holds the link's address as many times as the row says: 0 gives an
        // empty vector, 1 a vector with just the link. The comparison thus checks both how often a
        // node heard and from which pointer.
        EXPECT_EQ (aEvents.heard, std::vector<qel::ObjectWeakPointerBase*> ((size_t) step.aHears, &link)) << "step " << i;
        EXPECT_EQ (bEvents.heard, std::vector<qel::ObjectWeakPointerBase*> ((size_t) step.bHears, &link)) << "step " << i;
        // The watching must follow the target in silent steps too, or the link would miss the
        // deletion of its new target.
        EXPECT_EQ (link.isAttachedTo (a), step.target == a) << "step " << i;
        EXPECT_EQ (link.isAttachedTo (b), step.target == b) << "step " << i;
        EXPECT_EQ (a->getNumViews(), aViews + (step.target == a ? 1 : 0)) << "step " << i;
        EXPECT_EQ (b->getNumViews(), bViews + (step.target == b ? 1 : 0)) << "step " << i;
    }
}

TEST_F (WeakPointerTest, DeletingTheTargetResetsEveryPointerToIt)
{
    auto* node = makeNode ("n");
    // The count goes to 1 here, and the weak pointers add nothing to it. The single release below
    // therefore brings it to 0 and destroys the node.
    node->addReference();
    qel::WeakPointer<GraphNode> first (node), second (node);
    CountingView counter;
    counter.attachTo (&first, false);
    node->releaseReference();
    EXPECT_EQ (first.get(), nullptr);
    EXPECT_EQ (second.get(), nullptr);
    // The counter watches the first pointer, which reports its reset by deletion as one change.
    EXPECT_EQ (counter.changes, 1);
    EXPECT_TRUE (first.isNull());
}

// For a target in a space the link also keeps an address, made of the space's name and the UID.
// The address outlives the object, so a later object with the same UID is found again.
TEST_F (WeakPointerTest, AddressFindsAnObjectRecreatedWithTheSameUid)
{
    Document document;
    auto* target = document.node (2);
    const auto uid = target->getUid();
    ASSERT_NE (uid, 0u);
    auto& link = document.node (0)->link;
    link.set (target, true);
    EXPECT_EQ (link.toString(), "data " + qel::uidToText (uid));

    document.root->nodes.removeAt (2, true);
    EXPECT_EQ (link.get(), nullptr);
    // The target is gone but the address is not, and that is what lets the link recover below.
    EXPECT_FALSE (link.hasEmptyAddress());

    auto* again = makeNode ("again");
    // The UID must be set before the node is appended, because joining the space is when it
    // becomes findable under that number.
    again->setUid (uid);
    document.root->nodes.append (again, true);
    EXPECT_EQ (link.get(), again);
}

TEST_F (WeakPointerTest, WrongClassFoundThroughTheAddressResetsThePointer)
{
    Document document;
    auto* special = static_cast<SpecialNode*> (makeNode ("s", "SpecialNode"));
    document.root->nodes.append (special, true);
    // The address leads to a plain GraphNode, which suits the node's general link but not its
    // pointer for SpecialNode.
    const qel::VariableAddress address ("data", document.node (1)->getUid());

    ReportRecorder reports;
    special->special.setVariableAddress (address, true);
    // An address may name an object of another class, so the class is checked once the object is
    // found. On a mismatch the pointer gives up its address as well as the target, and the
    // comparison below allows exactly one warning although the pointer is read twice.
    EXPECT_EQ (special->special.get(), nullptr);
    EXPECT_TRUE (special->special.isNull());
    EXPECT_EQ (reports.warnings, juce::StringArray ({ "Warning: wrong type in weak pointer, expected SpecialNode, found GraphNode => reseting pointer" }));

    // The same address works in a pointer whose class admits the node, so the refusal above was
    // about the class and not the address.
    special->link.setVariableAddress (address, true);
    EXPECT_EQ (special->link.get(), document.node (1));
}

TEST_F (WeakPointerTest, TargetOutsideAnySpaceIsNotSaved)
{
    auto* node = makeNode ("loose");
    qel::ObjectReference keep (node);
    qel::WeakPointer<GraphNode> pointer (node);
    auto state = qel::saveObjectToState (pointer, false);
    // What gets saved is the address, not the object. A node in no space has no address, so the
    // state is void although the pointer has a live target.
    EXPECT_EQ (state->getType(), qel::State::Type::voidType);
}

TEST_F (WeakPointerTest, PointersWithoutTargetCompareByAddress)
{
    qel::WeakPointer<GraphNode> a, b, c;
    EXPECT_TRUE (a.equals (b));
    // No space is created in this test, so these addresses find nothing and equality falls back on
    // the address itself: 2a equals 2a and differs from 2b. The text form shows the UID in
    // hexadecimal after an @.
    a.setVariableAddress (qel::VariableAddress ("data", 0x2a), false);
    b.setVariableAddress (qel::VariableAddress ("data", 0x2a), false);
    c.setVariableAddress (qel::VariableAddress ("data", 0x2b), false);
    EXPECT_TRUE (a.equals (b));
    EXPECT_FALSE (a.equals (c));
    EXPECT_EQ (a.toString(), "data @2a");
}

// The document goes from objects to a state, to text, to a state again and into new objects. Two
// links share one target, so the copy must end with both of them on one new node.
TEST_F (WeakPointerTest, DocumentSurvivesObjectTextIntoAFreshSpace)
{
    Document original;
    original.node (1)->link.set (original.node (2), true);
    original.node (0)->link.set (original.node (2), true);

    const auto text = qel::toText (*qel::saveObjectToState (*original.root, false));
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    qel::StateTextReader reader (text, "document", context);
    auto parsed = reader.readValue (true);
    ASSERT_NE (parsed, nullptr) << output;

    // The new space has the same name as the original, because the saved links name the space
    // "data". Both spaces exist at once, so the checks below make sure that the copied links lead
    // to the copy's node and not to the original's.
    qel::ObjectSpace fresh ("data");
    auto* copy = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    // The root joins the space before the load, so the loaded nodes enter that space and their
    // links can be resolved in it.
    fresh.setRootObject (*copy, true);
    ASSERT_TRUE (qel::loadObjectFromState (*copy, context, parsed, qel::importEveryState)) << output;
    EXPECT_TRUE (output.isEmpty()) << output;

    // This comparison runs before the test has read the copied links, and it is repeated after
    // they have been read. Equality must hold both times.
    EXPECT_TRUE (copy->equals (*original.root));
    ASSERT_EQ (copy->nodes.size(), 3);
    auto* newTarget = copy->nodes.get (2);
    EXPECT_NE (newTarget, original.node (2));
    EXPECT_EQ (newTarget->getSpace(), &fresh);
    EXPECT_EQ (copy->nodes.get (1)->link.get(), newTarget);
    EXPECT_EQ (copy->nodes.get (0)->link.get(), newTarget);
    EXPECT_TRUE (copy->equals (*original.root));

    // Removing the target from the copy empties the copy's two links and leaves the original's
    // alone, which shows that the documents share no nodes.
    copy->nodes.removeAt (2, true);
    EXPECT_EQ (copy->nodes.get (1)->link.get(), nullptr);
    EXPECT_EQ (copy->nodes.get (0)->link.get(), nullptr);
    EXPECT_EQ (original.node (1)->link.get(), original.node (2));
}

TEST_F (WeakPointerTest, RawAddressesAreTakenOnlyFromStatesOfThisProcess)
{
    auto* node = makeNode ("n");
    qel::ObjectReference keep (node);
    // The state carries the node's bare memory address, which has a meaning just within this
    // process and while keep holds the node.
    auto inProcess = std::make_shared<qel::State> (qel::State::nativePointer (node));
    qel::WeakPointer<GraphNode> pointer;
    qel::ExecutionContext context;
    ASSERT_TRUE (qel::loadObjectFromState (pointer, context, inProcess, qel::importEveryState));
    EXPECT_EQ (pointer.get(), node);

    // The same bytes from a file or a packet: the reader refuses them before any pointer sees them.
    juce::MemoryOutputStream bytes;
    // Writing the native pointer succeeds; it is the binary reader that refuses it.
    ASSERT_TRUE (qel::writeBinary (*inProcess, bytes));
    juce::MemoryInputStream input (bytes.getData(), bytes.getDataSize(), false);
    qel::State fromOutside;
    juce::String error;
    EXPECT_FALSE (qel::readBinary (fromOutside, input, error));
    EXPECT_EQ (error, "Refused a native pointer in data from outside the process");

    // The text form has no native pointers: they read back as void, which empties the pointer.
    qel::StateTextReader reader (qel::toText (*inProcess), "text", context);
    auto fromText = reader.readValue (true);
    ASSERT_NE (fromText, nullptr);
    EXPECT_EQ (fromText->getType(), qel::State::Type::voidType);
    // Loading void counts as success, so the pointer loses the node it took from the first state.
    ASSERT_TRUE (qel::loadObjectFromState (pointer, context, fromText, qel::importEveryState));
    EXPECT_EQ (pointer.get(), nullptr);
}
} // namespace objectWeakPointerTest
