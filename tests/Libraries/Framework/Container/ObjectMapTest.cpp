// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ContainerTestLibrary.h"

#include "Libraries/Framework/Container/WeakPointerMap.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"

namespace objectMapTest
{
using namespace containerTestLibrary;
using graphtest::CountingView;
using graphtest::GraphNode;

using MapTest = ContainerTest;

/** A map of names to nodes, outside any space. */
struct NodeMap
{
    // The map is the only owner of the keys and values made here. If a key is listed twice, the
    // later entry replaces the earlier one, as set does for equal keys.
    NodeMap (std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        for (auto& [key, value] : entries)
            map.set (new qel::StringObject (key), graphtest::GraphTest::makeNode (value), false);
    }
    qel::StringMap<GraphNode> map;
};

/** An entry State {key = <String "key">, value = <GraphNode named value>}, with its members in the given order. */
std::shared_ptr<qel::State> entryState (const juce::String& key, const juce::String& value, bool valueFirst = false)
{
    // Both members are wrapped as owned pointers, the form a map entry has in text: entryState
    // ("a", "1") stands for {key = => "a", value = => {name = "1"}}.
    auto keyState = std::make_shared<qel::State>();
    keyState->setOwnedPointer (std::make_shared<qel::State> (key));
    auto node = std::make_shared<qel::State>();
    node->addVariable ("name", std::make_shared<qel::State> (value));
    auto valueState = std::make_shared<qel::State>();
    // The node's state names no class, so the loader creates the map's value class. A test that
    // needs another class must set a class expression itself.
    valueState->setOwnedPointer (node);
    auto entry = std::make_shared<qel::State>();
    // The order in which the members are added is what the loader sees, and it decides whether the
    // entry is read at all.
    entry->addVariable (valueFirst ? "value" : "key", valueFirst ? valueState : keyState);
    entry->addVariable (valueFirst ? "key" : "value", valueFirst ? keyState : valueState);
    return entry;
}

TEST_F (MapTest, ClassIsGeneratedFromKeyAndValueTypes)
{
    qel::StringMap<GraphNode> map;
    auto* cls = qel::findClassByName ("Map({key=String,value=GraphNode})");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (map.getClass(), cls);
    EXPECT_EQ (map.getKeyClass(), qel::findClassByName ("String"));
    EXPECT_EQ (map.getValueClass(), GraphNode::staticMetaClass);
    // The friendly name is composed from value and key. String's friendly name is "Text", so this
    // one ends in "s per Text".
    EXPECT_EQ (cls->getFriendlyName(), "List of " + GraphNode::staticMetaClass->getFriendlyName() + "s per " + qel::findClassByName ("String")->getFriendlyName());
    // NamedObjectMap has a class name of its own instead of a generated one, and its value class
    // is Object, so it can hold values of any class.
    qel::NamedObjectMap named;
    EXPECT_EQ (named.getClass(), qel::findClassByName ("NamedObjectMap"));
    EXPECT_EQ (named.getValueClass(), qel::findClassByName ("Object"));
}

TEST_F (MapTest, EqualKeysAddressOneEntryAndSetReleasesTheReplacedOne)
{
    qel::StringMap<GraphNode> map;
    auto* firstKey = new qel::StringObject ("k");
    auto* firstValue = GraphTest::makeNode ("first");
    CountingView keyWatch, valueWatch, mapWatch;
    // The views report deletion without touching the objects, whose pointers must not be followed
    // once the map has released them.
    keyWatch.attachTo (firstKey, false);
    valueWatch.attachTo (firstValue, false);
    mapWatch.attachTo (&map, false);
    map.set (firstKey, firstValue, true);
    EXPECT_EQ (map.find (qel::StringObject ("k")), firstValue);
    EXPECT_EQ (map.find ("k"), firstValue);

    // The counter is static and is never reset, so tests compare it with a value taken just before
    // the step they check.
    const int destroyed = GraphNode::destroyed;
    auto* secondValue = GraphTest::makeNode ("second");
    // The new key is a different object with equal text. The map still has one entry, and both the
    // old key and the old value are released.
    map.set (new qel::StringObject ("k"), secondValue, true);
    EXPECT_EQ (map.size(), 1);
    EXPECT_EQ (map.find ("k"), secondValue);
    EXPECT_EQ (keyWatch.deletions, 1);
    EXPECT_EQ (valueWatch.deletions, 1);
    EXPECT_EQ (GraphNode::destroyed, destroyed + 1);
    // One notification for each of the two calls of set.
    EXPECT_EQ (mapWatch.changes, 2);
}

TEST_F (MapTest, SetWithTheStoredKeyReplacesOnlyTheValue)
{
    NodeMap nodes { { "k", "old" } };
    // Returns the key object stored in the map, not the temporary used for the search.
    auto* key = nodes.map.findKey (qel::StringObject ("k"));
    ASSERT_NE (key, nullptr);
    CountingView keyWatch;
    keyWatch.attachTo (key, false);
    auto* value = GraphTest::makeNode ("new");
    // The key passed in is the one already stored. It must survive the replacement, and its count
    // must stay at 1, which shows that it was neither released nor counted twice.
    nodes.map.set (static_cast<qel::StringObject*> (key), value, true);
    EXPECT_EQ (keyWatch.deletions, 0);
    EXPECT_EQ (nodes.map.findKey (qel::StringObject ("k")), key);
    EXPECT_EQ (nodes.map.find ("k"), value);
    EXPECT_EQ (key->getReferenceCounter(), 1);

    // The same value again, and a fresh key with the stored value: nothing is destroyed.
    nodes.map.set (static_cast<qel::StringObject*> (key), value, false);
    // Here only the key object changes: the value passed in is the one already stored, so it must
    // not be released on the way.
    nodes.map.set (new qel::StringObject ("k"), value, false);
    EXPECT_EQ (nodes.map.find ("k"), value);
    EXPECT_EQ (value->getReferenceCounter(), 1);
    // The fresh key took the stored key's place, so key has been deleted and must not be used
    // after this point.
    EXPECT_EQ (keyWatch.deletions, 1);
}

TEST_F (MapTest, RemoveGetOrCreateAndClear)
{
    NodeMap nodes { { "a", "1" }, { "b", "2" } };
    CountingView mapWatch;
    mapWatch.attachTo (&nodes.map, false);
    // Removing a key that is not there changes nothing and sends nothing.
    nodes.map.remove (qel::StringObject ("missing"), true);
    EXPECT_EQ (mapWatch.changes, 0);
    nodes.map.remove (qel::StringObject ("a"), true);
    EXPECT_EQ (nodes.map.size(), 1);

    // The key exists, so the stored value comes back and no change is sent.
    auto* existing = nodes.map.getOrCreate (new qel::StringObject ("b"), true);
    EXPECT_EQ (existing->name.getValue(), "2");
    // The key is absent, so a value of the map's value class is created and stored under it.
    auto* created = nodes.map.getOrCreate (new qel::StringObject ("c"), true);
    ASSERT_NE (created, nullptr);
    EXPECT_EQ (created->getClass(), GraphNode::staticMetaClass);
    EXPECT_EQ (nodes.map.find ("c"), created);
    // One change for removing "a" and one for creating "c"; the missing key and the existing "b"
    // added none.
    EXPECT_EQ (mapWatch.changes, 2);

    nodes.map.clear (true);
    // The second call meets an empty map and stays silent, so the count goes from 2 to 3, not 4.
    nodes.map.clear (true);
    EXPECT_EQ (nodes.map.size(), 0);
    EXPECT_EQ (mapWatch.changes, 3);
}

TEST_F (MapTest, TextForms)
{
    qel::StringMap<qel::StringObject> map;
    EXPECT_EQ (map.toString(), "{}");
    map.set (new qel::StringObject ("k"), new qel::StringObject ("v"), false);
    EXPECT_EQ (map.toString(), "{k = v}");
}

TEST_F (MapTest, EqualityComparesValuesUnderEqualKeys)
{
    // b holds a's entries in the opposite order, c differs in the value under "y", and d lacks "y"
    // altogether.
    NodeMap a { { "x", "1" }, { "y", "2" } }, b { { "y", "2" }, { "x", "1" } }, c { { "x", "1" }, { "y", "3" } }, d { { "x", "1" } };
    EXPECT_TRUE (a.map.equals (b.map));
    EXPECT_FALSE (a.map.equals (c.map));
    EXPECT_FALSE (a.map.equals (d.map));
}

TEST_F (MapTest, LoadingOverItselfKeepsTheValueObjectsAndSendsNothing)
{
    NodeMap nodes { { "a", "1" }, { "b", "2" } };
    auto* a = nodes.map.find ("a");
    auto* b = nodes.map.find ("b");
    auto state = qel::saveObjectToState (nodes.map, false);
    // Attached after saving, so only changes made by the loads are counted.
    OwnChanges changes (nodes.map);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (qel::loadObjectFromState (nodes.map, context, state, 0)) << errors;
    EXPECT_EQ (nodes.map.size(), 2);
    // The comparison is by address: the load has filled the existing node in place, so pointers
    // held elsewhere stay valid.
    EXPECT_EQ (nodes.map.find ("a"), a);
    EXPECT_EQ (nodes.map.find ("b"), b);
    EXPECT_EQ (changes.count, 0);

    auto other = std::make_shared<qel::State>();
    // The state lists only "a". Loading it drops "b" and renames the node under "a" in place, and
    // the whole load sends a single change.
    other->addUnnamedVariable (entryState ("a", "changed"));
    EXPECT_TRUE (qel::loadObjectFromState (nodes.map, context, other, 0)) << errors;
    EXPECT_EQ (nodes.map.size(), 1);
    EXPECT_EQ (nodes.map.find ("a"), a);
    EXPECT_EQ (a->name.getValue(), "changed");
    EXPECT_EQ (changes.count, 1);
}

TEST_F (MapTest, LoadingInASpaceRebuildsTheEntries)
{
    SpaceDocument document {};
    auto& named = document.root->named;
    named.set (new qel::StringObject ("a"), GraphTest::makeNode ("1"), true);
    auto* value = named.find ("a");
    // The value is initialized on entering a map that is already part of a space.
    EXPECT_TRUE (value->isInitialized());
    auto state = qel::saveObjectToState (named, false);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_TRUE (qel::loadObjectFromState (named, context, state, 1)) << errors;
    // The value object survives the reload. The key is looked up again instead of being held by
    // pointer, and it must belong to the document's space.
    EXPECT_EQ (named.find ("a"), value);
    EXPECT_EQ (named.findKey (qel::StringObject ("a"))->getSpace(), &document.space);
}

TEST_F (MapTest, EntriesListingValueBeforeKeyAreIgnored)
{
    NodeMap nodes { { "old", "0" } };
    auto state = std::make_shared<qel::State>();
    state->addUnnamedVariable (entryState ("a", "1", true));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Skipping the entry is not an error, so the load succeeds. The old entry is gone too, because
    // the state does not list it, and the map ends up empty.
    EXPECT_TRUE (qel::loadObjectFromState (nodes.map, context, state, 0)) << errors;
    EXPECT_EQ (nodes.map.size(), 0);
}

TEST_F (MapTest, DuplicateKeyIsReportedAndTheRestLoads)
{
    NodeMap nodes {};
    auto state = std::make_shared<qel::State>();
    state->addUnnamedVariable (entryState ("a", "1"));
    state->addUnnamedVariable (entryState ("a", "2"));
    // An integer stands where an entry's variables are expected. It is placed before "b" to show
    // that loading goes on after it.
    state->addUnnamedVariable (std::make_shared<qel::State> (42));
    state->addUnnamedVariable (entryState ("b", "3"));
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    const int destroyed = GraphNode::destroyed;
    // One bad entry is enough for the load to return false, yet the good entries are kept: of the
    // four elements, "a" with "1" and "b" with "3" remain.
    EXPECT_FALSE (qel::loadObjectFromState (nodes.map, context, state, 0));
    EXPECT_TRUE (errors.startsWith ("Error: FATAL Error: key is not unique!! Friendly name = Text, toString = a\n")) << errors;
    EXPECT_TRUE (errors.contains ("Wrong type: expected variables, found integer")) << errors;
    EXPECT_EQ (nodes.map.size(), 2);
    EXPECT_EQ (nodes.map.find ("a")->name.getValue(), "1");
    EXPECT_EQ (nodes.map.find ("b")->name.getValue(), "3");
    // The key is checked before the value is built, so no node is created and destroyed for the
    // second "a".
    EXPECT_EQ (GraphNode::destroyed, destroyed) << "the duplicate's value was never created";
}

TEST_F (MapTest, ValuesOfAnotherClassAreRefused)
{
    qel::StringMap<GraphNode> map;
    auto state = std::make_shared<qel::State>();
    auto entry = entryState ("a", "1");
    auto stray = std::make_shared<qel::State>();
    stray->setOwnedPointer (std::make_shared<qel::State> ("text"));
    // Naming the class makes the value a String explicitly; without it the loader would take the
    // map's own value class.
    stray->getOwnedPointer()->setClassExpression (qel::findClassByName ("String")->getExpression());
    auto wrong = std::make_shared<qel::State>();
    // The key has to come first here as well, or the entry would be ignored without the error this
    // test looks for.
    wrong->addVariable ("key", entry->findVariable ("key"));
    wrong->addVariable ("value", stray);
    state->addUnnamedVariable (wrong);
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    EXPECT_FALSE (qel::loadObjectFromState (map, context, state, 0));
    EXPECT_EQ (errors, "Error: String does not inherit from GraphNode (in ObjectMap::load)\n");
    // A refused value takes its key with it: no entry with an empty value is left behind.
    EXPECT_EQ (map.size(), 0);
}

TEST_F (MapTest, WeakPointerMapForgetsDeadKeys)
{
    SpaceDocument document { "a", "b" };
    qel::WeakPointerMap<GraphNode, qel::StringObject> map;
    EXPECT_EQ (map.getClass(), qel::findClassByName ("Map({key=WeakPointer(GraphNode),value=String})"));
    map.set (document.node (0), new qel::StringObject ("first"), false);
    map.set (document.node (1), new qel::StringObject ("second"), false);
    ASSERT_NE (map.find (document.node (1)), nullptr);
    EXPECT_EQ (map.find (document.node (1))->getValue(), "second");

    OwnChanges changes (map);
    // The vector owned the node, so removing it destroys the key's target, and the map drops the
    // entry.
    document.root->nodes.removeAt (0, true);
    EXPECT_EQ (map.size(), 1);
    EXPECT_EQ (changes.count, 1);
    // The nodes have moved up: node (0) is now "b", which was node (1) when its entry was set.
    EXPECT_EQ (map.find (document.node (0))->getValue(), "second");

    document.root->nodes.removeAt (0, true);
    // The first removal was checked by asking the map for its size before reading the count. This
    // time the pending triggers are delivered first, and the notification arrives before size is
    // called.
    triggers.deliverPendingTriggers();
    EXPECT_EQ (changes.count, 2);
    EXPECT_EQ (map.size(), 0);
}

TEST_F (MapTest, WeakPointerKeysWithoutAddressAreNotSaved)
{
    SpaceDocument document { "a" };
    auto* loose = GraphTest::makeNode ("loose");
    // The map refers to its keys weakly and nothing else owns this node, so the reference keeps it
    // alive for the test.
    qel::ObjectReference keep (loose);
    qel::WeakPointerMap<GraphNode, qel::StringObject> map;
    map.set (document.node (0), new qel::StringObject ("kept"), false);
    map.set (loose, new qel::StringObject ("lost"), false);
    auto state = qel::saveObjectToState (map, false);
    // Only the node inside the document has an address to save, so one of the two entries is
    // written.
    ASSERT_EQ (state->getNumVariables(), 1);
}

TEST_F (MapTest, ObjectsDroppedEarlierInAnImportStayOutOfReach)
{
    // The vector drops the string it cannot hold; the map then names it by UID.
    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // nodes comes before named in the text, so the string is refused by the vector before the
    // map's value refers to it as @5.
    auto state = qel::State::parse (context, "'ContainerDocument {nodes = {=> 'String @5 \"x\"}, named = {{key = => \"k\", value = -> @5}}}", "document");
    ASSERT_NE (state, nullptr) << errors;
    auto* document = make<ContainerDocument> ("ContainerDocument");
    qel::ObjectReference keep (document);
    EXPECT_FALSE (qel::loadObjectFromState (*document, context, state, 0));
    EXPECT_TRUE (errors.contains ("String does not inherit from GraphNode (in ObjectOwnedVector::load)")) << errors;
    // A second error, this time for the map's reference: the string that was dropped cannot be
    // taken up through it, and both containers stay empty.
    EXPECT_TRUE (errors.contains ("already belongs to")) << errors;
    EXPECT_EQ (document->nodes.size(), 0);
    EXPECT_EQ (document->named.size(), 0);
}

} // namespace objectMapTest
