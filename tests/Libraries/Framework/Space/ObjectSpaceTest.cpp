// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "SpaceTestClasses.h"

#include "Libraries/Framework/Space/ObjectSpace.h"

namespace objectSpaceTest
{
using namespace spacetest;
using ObjectSpaceTest = SpaceSuite;

/** Records the space events as lines "created name", "changed name", ... */
struct EventView : qel::ObjectSpaceView
{
    explicit EventView (juce::StringArray& l)
        : lines (l) {}
    // The name is read when the event arrives, not when the node was made, so a node renamed in
    // between is listed under its new name.
    void add (const char* what, qel::Object* o)
    {
        if (auto* node = dynamic_cast<SpaceNode*> (o)) // members are left out
            lines.add (juce::String (what) + " " + node->name.getValue());
    }
    void objectCreated (qel::Object* o) override { add ("created", o); }
    void objectChanged (qel::Object* o) override { add ("changed", o); }
    void objectDestroyed (qel::Object* o) override { add ("destroyed", o); }
    void objectDeinitialized (qel::Object* o) override { add ("left", o); }
    juce::StringArray& lines;
};

TEST_F (ObjectSpaceTest, RootByUidIndexesCountedObjectsOnly)
{
    auto* root = makeNode ("root");
    auto* child = makeNode ("child");
    root->addChild (child);
    // With true the root asks for UID 1. The child has no UID yet and is given one as it enters
    // the space along with the root.
    space.setRootObject (*root, true);

    EXPECT_EQ (space.getRootObject(), root);
    EXPECT_EQ (root->getUid(), 1u);
    EXPECT_EQ (root->getParent(), &space);
    EXPECT_EQ (space.findObject (1), root);
    EXPECT_NE (child->getUid(), 0u);
    EXPECT_EQ (space.findObject (child->getUid()), child);
    // Two nodes are counted; their names, positions, references and links are not.
    EXPECT_EQ (space.getNumObjects(), 2);

    // Owned members live in the space without an index entry.
    EXPECT_EQ (root->position.getSpace(), &space);
    EXPECT_EQ (root->position.getUid(), 0u);
    EXPECT_EQ (root->position.x.getUid(), 0u);
}

TEST_F (ObjectSpaceTest, TakenUidIsReportedOncePerOccupiedUid)
{
    auto* root = makeNode ("root");
    // Traced: five takes 5 and six takes 6. Then late asks for 5, which is taken (first report),
    // tries 6, which is taken too (second report), and ends at 7. Children are initialised in the
    // order they were added, so late has to come last.
    for (auto [nodeName, uid] : { std::pair { "five", 5 }, std::pair { "six", 6 }, std::pair { "late", 5 } })
    {
        auto* node = makeNode (nodeName);
        node->setUid ((std::uint64_t) uid);
        root->addChild (node);
    }
    space.setRootObject (*root, true);

    ASSERT_TRUE (program != nullptr);
    EXPECT_EQ (reports.joinIntoString ("\n"),
               "Error: !!!!!!!!! UID Conflict !!!!!!!!!five vs. late both have UID @5\n"
               "Error: !!!!!!!!! UID Conflict !!!!!!!!!six vs. late both have UID @6");
    EXPECT_EQ (root->find ("late")->getUid(), 7u);
    EXPECT_EQ (space.findObject (5), root->find ("five"));
    EXPECT_EQ (space.findObject (7), root->find ("late"));
}

TEST_F (ObjectSpaceTest, RequestingUidOneMakesTheRootEvenWhenTaken)
{
    auto* first = makeNode ("first");
    space.setRootObject (*first, true);
    // Without this reference first could be destroyed when second replaces it, and UID 1 would be
    // free again. Kept alive, it still occupies UID 1, so second meets a conflict.
    first->addReference(); // kept alive across the replacement below

    auto* second = makeNode ("second");
    space.setRootObject (*second, true);
    EXPECT_EQ (space.getRootObject(), second);
    // The conflict over UID 1 costs one report and moves second on to 2, yet it is the root: the
    // call to setRootObject decides that, not the UID obtained.
    EXPECT_EQ (second->getUid(), 2u);
    EXPECT_EQ (reports.size(), 1);
    first->releaseReference(); // leaving UID 1 does not take the new root away
    EXPECT_EQ (space.getRootObject(), second);
}

TEST_F (ObjectSpaceTest, AnObjectJoiningTheTreeWithUidOneDoesNotTakeTheRoot)
{
    auto* root = makeNode ("root");
    space.setRootObject (*root, true);

    // Before, the newcomer took the root and released the old one, its own owner, mid-initialisation.
    auto* late = makeNode ("late");
    // Unlike in the test above, the node with UID 1 comes in through addChild. It gets the next
    // free UID, 2, and root keeps both its place and its index entry.
    late->setUid (1);
    root->addChild (late);
    EXPECT_EQ (space.getRootObject(), root);
    EXPECT_EQ (late->getUid(), 2u);
    EXPECT_EQ (space.findObject (1), root);
    EXPECT_EQ (reports.joinIntoString ("\n"), "Error: !!!!!!!!! UID Conflict !!!!!!!!!root vs. late both have UID @1");
}

TEST_F (ObjectSpaceTest, GeneratedUidsFollowTheGeneratorAndSkipReservedValues)
{
    // A fixed state makes the drawn UIDs predictable.
    space.getOwnUidGenerator().setState (12345);
    auto* root = makeNode ("root");
    auto* a = makeNode ("a");
    auto* b = makeNode ("b");
    root->addChild (a);
    root->addChild (b);
    // With false the root draws its UID from the generator as well, instead of asking for 1.
    space.setRootObject (*root, false);

    // Each draw is the previous state times the multiplier plus 11, in unsigned 64-bit arithmetic
    // that wraps on overflow. The root draws first, then its children in order, so s1, s2 and s3
    // belong to root, a and b.
    const std::uint64_t s1 = 12345ull * 25214903917ull + 11ull;
    const std::uint64_t s2 = s1 * 25214903917ull + 11ull;
    const std::uint64_t s3 = s2 * 25214903917ull + 11ull;
    EXPECT_EQ (root->getUid(), s1);
    EXPECT_EQ (a->getUid(), s2);
    EXPECT_EQ (b->getUid(), s3);

    // A draw that lands on a UID in use is drawn again.
    qel::RandomGenerator probe (s3);
    const auto next = probe.nextUInt64();
    auto* squatter = makeNode ("squatter");
    squatter->setUid (next);
    root->addChild (squatter);
    auto* fresh = makeNode ("fresh");
    root->addChild (fresh);
    EXPECT_EQ (squatter->getUid(), next);
    EXPECT_NE (fresh->getUid(), next);
    // The second draw of the probe: fresh drew next, found it in use and drew once more. Unlike a
    // taken UID that was asked for, a collision of drawn UIDs is not reported.
    EXPECT_EQ (fresh->getUid(), probe.nextUInt64());
    EXPECT_TRUE (reports.isEmpty());
}

TEST_F (ObjectSpaceTest, FallbackSpaceAnswersMissingUidsWithoutLooping)
{
    qel::ObjectSpace other ("other");
    auto* root = makeNode ("root");
    other.setRootObject (*root, true);
    auto* child = makeNode ("child");
    child->setUid (0x42);
    root->addChild (child);

    EXPECT_EQ (space.findObject (0x42), nullptr);
    // The space has no object 0x42 itself, so from here on the lookup goes on to other. hasObject
    // counts such a find as well.
    space.setFallbackSpace (&other);
    EXPECT_EQ (space.findObject (0x42), child);
    EXPECT_TRUE (space.hasObject (0x42));

    // The two spaces now name each other as fallback. A UID that neither has must still come back
    // as not found rather than be passed back and forth forever.
    other.setFallbackSpace (&space);
    EXPECT_EQ (space.findObject (0x99), nullptr);
    EXPECT_FALSE (other.hasObject (0x99));
    other.clear();
    // other is a local variable and ends before space does, so the pointer to it must be taken
    // back.
    space.setFallbackSpace (nullptr);
}

TEST_F (ObjectSpaceTest, ViewsSeeCreationChangeAndDestruction)
{
    juce::StringArray events;
    space.addView (new EventView (events));
    auto* root = makeNode ("root");
    auto* child = makeNode ("child");
    root->addChild (child);
    space.setRootObject (*root, true);
    child->name.setValue ("renamed", false);
    child->changed();
    space.clear();

    // Created events come from the inside out, child before root. Only the root gets a destroyed
    // event, while leaving is told for each node from the root down. One changed line is expected,
    // from the call to changed(), and it shows the new name.
    EXPECT_EQ (events.joinIntoString (", "), "created child, created root, changed renamed, destroyed root, left root, left renamed");
    EXPECT_EQ (space.getRootObject(), nullptr);
    EXPECT_EQ (space.getNumObjects(), 0);

    // Clearing an empty space does nothing.
    events.clear();
    space.clear();
    EXPECT_TRUE (events.isEmpty());
}

TEST_F (ObjectSpaceTest, RemovedViewIsNotDeletedAndHearsNothing)
{
    juce::StringArray events;
    // The view stays owned by the test. If removeView deleted it, the unique pointer would delete
    // it a second time.
    auto view = std::make_unique<EventView> (events);
    space.addView (view.get());
    EXPECT_EQ (view->getSpace(), &space);
    space.removeView (view.get());
    EXPECT_EQ (view->getSpace(), nullptr);
    space.setRootObject (*makeNode ("root"), true);
    EXPECT_TRUE (events.isEmpty());
}

TEST_F (ObjectSpaceTest, IndexAnswersOtherThreadsWhileObjectsAreAdded)
{
    auto* root = makeNode ("root");
    space.setRootObject (*root, true);

    // Another service's thread resolves UIDs while this thread adds objects.
    struct Reader : juce::Thread
    {
        explicit Reader (qel::ObjectSpace& s)
            : juce::Thread ("reader"), space (s) {}
        void run() override
        {
            while (! threadShouldExit())
            {
                // The root was in place before the thread started, so UID 1 must be found on every
                // pass, even while the index grows.
                if (space.findObject (1) == nullptr)
                    ++misses;
                // Null is a valid answer here, since the node may not have been added yet. Only an
                // object with a different UID counts as a miss.
                for (std::uint64_t uid = 0x1000; uid < 0x1100; ++uid)
                    if (auto* found = space.findObject (uid); found != nullptr && found->getUid() != uid)
                        ++misses;
            }
        }
        qel::ObjectSpace& space;
        std::atomic<int> misses { 0 };
    } reader (space);
    reader.startThread();
    for (std::uint64_t uid = 0x1000; uid < 0x1100; ++uid)
    {
        auto* node = makeNode ("n");
        node->setUid (uid);
        root->addChild (node);
    }
    // Asks the reader to end and waits up to five seconds for it, so that misses is final when it
    // is checked below.
    reader.stopThread (5000);
    EXPECT_EQ (reader.misses.load(), 0);
    // 0x100 nodes plus the root.
    EXPECT_EQ (space.getNumObjects(), 0x101);
}

TEST_F (ObjectSpaceTest, ScopesFindSpacesByName)
{
    auto* root = makeNode ("root");
    space.setRootObject (*root, true);
    // The search climbs the parents: position, root, the space, and then the holder, which
    // ScopeHolder's constructor made the parent of its space.
    EXPECT_EQ (qel::findObjectSpaceScope (root->position, false), holder.get());
    EXPECT_EQ (qel::findObjectSpace (root->position, "data"), &space);
    EXPECT_EQ (qel::findObjectSpace (root->position, "engine"), nullptr);
    // With no object to start from, only the service of the calling thread is left to ask, and
    // TestProgram answers null for every thread.
    EXPECT_EQ (qel::findObjectSpace (nullptr, "data"), nullptr); // no service on this thread
    EXPECT_EQ (space.getFriendlyName(), "data");
    auto* nameVariable = dynamic_cast<qel::StringObject*> (space.getVariableByName ("name"));
    ASSERT_NE (nameVariable, nullptr);
    EXPECT_EQ (nameVariable->getValue(), "data");
}
} // namespace objectSpaceTest
