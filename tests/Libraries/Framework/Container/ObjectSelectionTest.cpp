// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "ContainerTestLibrary.h"

#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Exchange/ObjectValues.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

namespace objectSelectionTest
{
using namespace containerTestLibrary;
using graphtest::GraphNode;

using SelectionTest = ContainerTest;

TEST_F (SelectionTest, ClassIsGeneratedFromTheTargetType)
{
    qel::Selection<GraphNode> selection;
    auto* cls = qel::findClassByName ("Selection(GraphNode)");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (selection.getClass(), cls);
    EXPECT_EQ (selection.getTargetClass(), GraphNode::staticMetaClass);
    EXPECT_EQ (cls->getFriendlyName(), "Selection of " + GraphNode::staticMetaClass->getFriendlyName() + "s");
    EXPECT_EQ (cls->getInteger ("heightWhenUsedInParameterRow", 0), 70);
}

TEST_F (SelectionTest, ObjectsDeletedInOneStepArePurgedWithOneChange)
{
    // The first pass lets the trigger service do the purge. The second skips delivery, so that
    // reading the selection has to do it.
    for (const bool delivered : { true, false })
    {
        SpaceDocument document { "a", "b", "c", "d" };
        auto& selection = document.root->selection;
        // d is left out on purpose: after the removals it is still in the document but must not
        // appear in the selection.
        selection.set ({ document.node (0), document.node (1), document.node (2) }, false);
        OwnChanges changes (selection);

        // The higher index goes first, so index 0 still means a in the next line. Of the selected
        // a, b and c, b alone remains.
        document.root->nodes.removeAt (2, true);
        document.root->nodes.removeAt (0, true);
        EXPECT_EQ (changes.count, 0) << "the purge waits for the service or the next read";
        if (delivered)
        {
            triggers.deliverPendingTriggers();
            EXPECT_EQ (changes.count, 1);
        }
        // In the pass without delivery this read triggers the purge, which is why the change count
        // is checked again afterwards.
        EXPECT_EQ (selection.size(), 1);
        // b has moved to index 0 of the document now that a is gone.
        EXPECT_EQ (selection.get (0), document.node (0));
        // Two deleted objects give one change in both passes, and reading after a delivered purge
        // does not send another.
        EXPECT_EQ (changes.count, 1);
    }
}

TEST_F (SelectionTest, TextNamesTheObjects)
{
    SpaceDocument document { "A", "B", "C" };
    auto& selection = document.root->selection;
    // Replaces the selection silently and then reads its text, so no case depends on the one
    // before it.
    const auto textOf = [&selection] (std::vector<qel::Object*> objects) {
        selection.set (objects, false);
        juce::String text;
        return selection.getText (text);
    };
    EXPECT_EQ (textOf ({}), "<Empty selection>");
    EXPECT_EQ (textOf ({ document.node (0) }), "A");
    EXPECT_EQ (textOf ({ document.node (0), document.node (1) }), "A and B");
    EXPECT_EQ (textOf ({ document.node (0), document.node (1), document.node (2) }), "A, B and C");
}

TEST_F (SelectionTest, TextLinesCountLargeGroupsByClass)
{
    SpaceDocument document { "layer 1", "camera left", "layer 2", "layer 3", "layer 4", "camera right", "layer 5" };
    auto& selection = document.root->selection;
    // The seven nodes hold five layers and two cameras, mixed in document order. The layers fold
    // into a count on a line of their own, while the pair of cameras is still listed by name.
    selection.set (document.root->nodes.getElements(), false);
    juce::StringArray lines;
    selection.getTextLines (lines);
    const juce::StringArray expected { "5 " + ContainerLayer::staticMetaClass->getFriendlyName() + "s", juce::String ("camera left and camera right") };
    EXPECT_EQ (lines, expected);

    // With three objects nothing is folded: all the names share one line in selection order, even
    // across classes.
    selection.set ({ document.node (0), document.node (1), document.node (2) }, false);
    lines.clear();
    selection.getTextLines (lines);
    EXPECT_EQ (lines, juce::StringArray ({ "layer 1, camera left and layer 2" }));
}

TEST_F (SelectionTest, AddAndSetNotifyOnlyOnChange)
{
    SpaceDocument document { "a", "b", "c" };
    auto& selection = document.root->selection;
    OwnChanges changes (selection);
    auto* a = document.node (0);
    auto* b = document.node (1);

    selection.add (a, true, true);
    // The third argument refuses duplicates, so this repeat changes nothing and the count stays at
    // 1.
    selection.add (a, true, true);
    EXPECT_EQ (changes.count, 1);
    // With that argument false the same object is added a second time, giving a size of 2 and
    // another change.
    selection.add (a, true, false);
    EXPECT_EQ (selection.size(), 2);
    EXPECT_EQ (changes.count, 2);

    // The selection held a twice, so this is a change. The identical call after it is not, and the
    // count stops at 3.
    selection.set ({ a, b }, true);
    selection.set ({ a, b }, true);
    EXPECT_EQ (changes.count, 3);
    // Order is part of the selection: the same objects the other way round count as a change.
    selection.set ({ b, a }, true);
    EXPECT_EQ (changes.count, 4);
    // Reversing a, b gives b, a, which is already selected, so nothing is sent.
    selection.setReversed ({ a, b }, true);
    EXPECT_EQ (changes.count, 4);
    // Replaces the whole selection with one object instead of adding to it.
    selection.select (b, true);
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ b }));
    EXPECT_EQ (changes.count, 5);
}

TEST_F (SelectionTest, AddAtAnIndexIsClampedAndIndexReadsAreChecked)
{
    SpaceDocument document { "a", "b", "c", "d" };
    auto& selection = document.root->selection;
    selection.set ({ document.node (0), document.node (1) }, false);
    // Index 7 is beyond the two entries and is clamped to the end, and -5 in the next line is
    // clamped to the front. The result is d, a, b, c.
    selection.add (document.node (2), false, false, 7);
    selection.add (document.node (3), false, false, -5);
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ document.node (3), document.node (0), document.node (1), document.node (2) }));

    OwnChanges changes (selection);
    // Unlike insertion, reading does not clamp: with four entries, both 4 and -1 give null.
    // Removal at those indexes does nothing and sends nothing.
    EXPECT_EQ (selection.get (4), nullptr);
    EXPECT_EQ (selection.get (-1), nullptr);
    EXPECT_EQ (selection.getEntry (4), nullptr);
    selection.removeAt (4, true);
    selection.removeAt (-1, true);
    EXPECT_EQ (selection.size(), 4);
    EXPECT_EQ (changes.count, 0);
    selection.removeAt (0, true);
    EXPECT_EQ (selection.first(), document.node (0));
    EXPECT_EQ (changes.count, 1);
}

TEST_F (SelectionTest, RemovalByRelation)
{
    SpaceDocument document { "a", "b", "c" };
    auto* a = document.node (0);
    auto* b = document.node (1);
    auto* child = GraphTest::makeNode ("child");
    // This makes child a descendant of a, while b has no descendants. The relation queries below
    // depend on that difference.
    a->child.set (child, true);

    auto& selection = document.root->selection;
    selection.set ({ a, child, b }, false);
    EXPECT_EQ (selection.getSelectedAncestorOf (child, true), a);
    EXPECT_TRUE (selection.containsDescendantOf (a, true));
    EXPECT_FALSE (selection.containsDescendantOf (b, true));

    // The ancestor itself stays selected; child goes because it lies below a.
    selection.removeDescendantsOf (a, true, true);
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ a, b }));

    qel::Selection<GraphNode> others;
    others.set ({ b }, false);
    selection.removeAll (others, true);
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ a }));

    std::set<qel::Object*> parents;
    selection.set ({ a, child }, false);
    // a lies directly in the nodes vector and child lies below a, so the vector is the closest
    // object containing both. Their two different parents are collected in the set, which is also
    // why haveSameParent is false.
    EXPECT_EQ (selection.getCommonAncestor (parents), &document.root->nodes);
    EXPECT_EQ (parents.size(), 2u);
    EXPECT_FALSE (selection.haveSameParent());
    EXPECT_EQ (selection.getCommonBaseClass(), GraphNode::staticMetaClass);
}

TEST_F (SelectionTest, SavedSelectionSelectsTheNewObjectsOfAFreshSpace)
{
    // Declared outside the block so that the state outlives the document and its space. The rest
    // of the test cannot fall back on the old objects.
    std::shared_ptr<qel::State> state;
    {
        SpaceDocument document { "a", "b", "c" };
        auto* loose = GraphTest::makeNode ("loose");
        // The loose node has no owner, so this reference keeps it alive while it is selected and
        // saved.
        qel::ObjectReference keep (loose);
        // The order c, loose, a differs from the document order and has an entry to drop in the
        // middle. The saved state must keep c before a.
        document.root->selection.set ({ document.node (2), loose, document.node (0) }, false);
        state = qel::saveObjectToState (*document.root, false);
        auto selectionState = state->findVariable ("selection");
        ASSERT_NE (selectionState, nullptr);
        EXPECT_EQ (selectionState->getNumVariables(), 2) << "an object in no space has no address";
    }

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // Going through text shows that the written form is enough to restore the selection, without
    // help from the state built in memory.
    auto parsed = qel::State::parse (context, qel::toText (*state), "selection");
    ASSERT_NE (parsed, nullptr) << errors;
    auto* root = static_cast<ContainerDocument*> (qel::createObjectFromState (context, parsed, 0, nullptr));
    ASSERT_NE (root, nullptr) << errors;
    qel::ObjectSpace fresh ("data");
    fresh.setRootObject (*root, true);
    triggers.deliverPendingTriggers();

    // Both entries point at nodes of the new root, in the saved order, although the objects they
    // were saved from are gone.
    EXPECT_EQ (root->selection.getObjects(), std::vector<qel::Object*> ({ root->nodes.get (2), root->nodes.get (0) }));
    EXPECT_EQ (root->selection.get (0)->name.getValue(), "c");
    EXPECT_TRUE (errors.isEmpty()) << errors;
}

TEST_F (SelectionTest, LoadingTheSameObjectsSendsNothing)
{
    SpaceDocument document { "a", "b" };
    auto& selection = document.root->selection;
    selection.set ({ document.node (1), document.node (0) }, false);
    auto state = qel::saveObjectToState (selection, false);
    OwnChanges changes (selection);

    juce::String errors;
    qel::ToStringExecutionContext context (&errors);
    // The state names the objects already selected, in the same order, so the load succeeds
    // without a change.
    EXPECT_TRUE (qel::loadObjectFromState (selection, context, state, 0)) << errors;
    EXPECT_EQ (changes.count, 0);

    selection.clear (true);
    EXPECT_TRUE (qel::loadObjectFromState (selection, context, state, 0)) << errors;
    EXPECT_EQ (selection.getObjects(), std::vector<qel::Object*> ({ document.node (1), document.node (0) }));
    // One change comes from clear and one from the load that selects both nodes again.
    EXPECT_EQ (changes.count, 2);
}

TEST_F (SelectionTest, EqualityIsIdentityAndFilteredEqualityComparesValues)
{
    // Two separate nodes with the same name: equal in value but not in identity, which is the
    // distinction the two comparisons are tested on.
    SpaceDocument document { "a", "a" };
    qel::Selection<GraphNode> first, second;
    first.set ({ document.node (0) }, false);
    second.set ({ document.node (1) }, false);
    EXPECT_FALSE (first.equals (second));
    qel::IsReadonlyPredicate acceptsNothingWritable (false);
    EXPECT_TRUE (first.equalsFiltered (second, acceptsNothingWritable));

    second.set ({ document.node (0) }, false);
    EXPECT_TRUE (first.equals (second));

    qel::Selection<GraphNode> copy;
    OwnChanges changes (copy);
    // Copying a selection makes it point at the same objects. The copy therefore passes the
    // identity comparison, which clones of the nodes would not.
    first.copyTo (copy);
    EXPECT_TRUE (copy.equals (first));
    EXPECT_EQ (changes.count, 1);
    EXPECT_EQ (copy.toString(), "{" + document.node (0)->toString() + "}");
}

TEST_F (SelectionTest, EntriesForgetTheSpaceTheSelectionLeaves)
{
    SpaceDocument document { "a" };
    auto& selection = document.root->selection;
    selection.add (document.node (0), false, false);
    // The entry is fetched before the selection leaves its space, because the test needs to
    // inspect this same entry afterwards.
    auto* entry = selection.getEntry (0);
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getSpace(), &document.space);
    // The entry remains in the selection but must drop its link to the space, or it would go on
    // referring to a space its owner has left.
    selection.deinitialize();
    EXPECT_EQ (entry->getSpace(), nullptr);
    EXPECT_FALSE (entry->isInitialized());
}

} // namespace objectSelectionTest
