// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "GraphTestLibrary.h"

#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/State/State.h"

namespace objectOwnedVectorTest
{
using namespace graphtest;

using OwnedVectorTest = GraphTest;

/** A vector of nodes named after the texts, with a view counting its notifications. */
struct Nodes
{
    // Every name goes in with a false notification flag and the counter is attached last, so
    // changes starts at 0 and counts what a test does afterwards.
    explicit Nodes (std::initializer_list<const char*> names)
    {
        for (auto* name : names)
            vector.append (GraphTest::makeNode (name), false);
        counter.attachTo (&vector, false);
    }
    // Declared before the counter, so C++ destroys the counter first, while the vector it is
    // attached to still exists. Swapping the two members would reverse that.
    qel::OwnedVector<GraphNode> vector;
    CountingView counter;
};

// Reads the names in vector order. The cast is unchecked, so each element must be a GraphNode: a
// vector holding a stray of another class must not be passed here.
juce::StringArray namesOf (const qel::ObjectOwnedVector& vector)
{
    juce::StringArray names;
    for (auto* element : vector.getElements())
        names.add (static_cast<GraphNode*> (element)->name.getValue());
    return names;
}

/** A vector type with a class of its own, derived from the class of its template. */
class NameList : public qel::OwnedVector<qel::StringObject>
{
    QEL_OBJECT (NameList, qel::OwnedVector<qel::StringObject>)
};

/** Vectors declared by their template's class: two of derived vector types, one of the template's. */
class VectorHolder : public qel::Object
{
    QEL_OBJECT (VectorHolder, qel::Object)

public:
    VectorHolder()
    {
        // The vectors are members held by value, so the holder names itself as their parent here.
        // The test reads this back through names.getParent().
        names.setParent (this);
        list.setParent (this);
        plain.setParent (this);
    }
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The declared class is the one generated for the template, although the C++ members are a
        // StringVector, a NameList and a plain OwnedVector. The test checks that this declaration
        // does not replace the class found from the member's own type.
        c.variable (&VectorHolder::names, "OwnedVector(String)", "names");
        c.variable (&VectorHolder::list, "OwnedVector(String)", "list");
        c.variable (&VectorHolder::plain, "OwnedVector(String)", "plain");
    }
    qel::StringVector names;
    NameList list;
    qel::OwnedVector<qel::StringObject> plain;
};

class VectorHolderLibrary : public qel::Library
{
public:
    VectorHolderLibrary()
    {
        // The base is named by its class expression, so NameList sits below OwnedVector(String) in
        // the class tree. The test relies on this when it calls inheritsFrom.
        qel::declareClass<NameList> (*this, "NameList", "OwnedVector(String)");
        qel::declareClass<VectorHolder> (*this, "VectorHolder", "Object");
    }
    juce::String getName() const override { return "VectorHolderTests"; }
};

TEST_F (OwnedVectorTest, VectorsMadeWithTheirOwnerKeepTheClassTheirTypeFinds)
{
    auto& top = qel::getTopLevelLibrary();
    // The top-level library is shared by the whole process, so the lookup keeps a repeated run
    // from adding a second library under the same name.
    if (top.findChildLibrary ("VectorHolderTests") == nullptr)
        top.addChildLibrary (new VectorHolderLibrary());
    auto* holderClass = qel::findClassByName ("VectorHolder");
    ASSERT_NE (holderClass, nullptr);
    auto* stringVectorClass = qel::findClassByName ("StringVector");
    auto* listClass = qel::findClassByName ("NameList");
    auto* templateClass = qel::findClassByName ("OwnedVector(String)");
    ASSERT_NE (stringVectorClass, nullptr);
    ASSERT_NE (listClass, nullptr);
    ASSERT_NE (templateClass, nullptr);
    // Without two distinct classes, the comparisons in the loop could not tell a list that kept
    // its own class from one that took the declared one.
    ASSERT_NE (listClass, templateClass);
    ASSERT_TRUE (listClass->inheritsFrom (templateClass));

    // The first instance made and the later ones alike.
    for (int made = 0; made < 3; ++made)
    {
        SCOPED_TRACE (made);
        auto* holder = static_cast<VectorHolder*> (holderClass->createObject (nullptr));
        ASSERT_NE (holder, nullptr);
        // createObject is given no owner, so the test holds a reference itself while it inspects
        // the holder and gives it back at the end of the pass.
        holder->addReference();
        EXPECT_EQ (holder->names.getClass(), stringVectorClass);
        EXPECT_EQ (holder->list.getClass(), listClass);
        // NameList names no element type when it is registered, yet its element class is still
        // String, as it is for the StringVector checked below.
        EXPECT_EQ (holder->list.getElementClass(), qel::StringObject::staticMetaClass);
        EXPECT_EQ (holder->plain.getClass(), templateClass);
        EXPECT_EQ (holder->names.getElementClass(), qel::StringObject::staticMetaClass);
        EXPECT_EQ (holder->names.getParent(), holder);
        EXPECT_EQ (holder->names.size(), 0);
        holder->releaseReference();
    }
}

TEST_F (OwnedVectorTest, ClassIsGeneratedFromTheElementType)
{
    qel::OwnedVector<GraphNode> nodes;
    auto* cls = qel::findClassByName ("OwnedVector(GraphNode)");
    ASSERT_NE (cls, nullptr);
    EXPECT_EQ (nodes.getClass(), cls);
    EXPECT_EQ (nodes.getElementClass(), GraphNode::staticMetaClass);
    EXPECT_TRUE (qel::isKindOf<qel::ObjectOwnedVector> (&nodes));
    EXPECT_EQ (cls->getFriendlyName(), "List of " + GraphNode::staticMetaClass->getFriendlyName() + "s");
}

TEST_F (OwnedVectorTest, InsertAtTheEndAppendsAndPastTheEndDoesNothing)
{
    Nodes nodes { "a", "b" };
    auto* c = makeNode ("c");
    // Index 2 equals the size of a two-element vector, which makes this an append: one change is
    // sent and the vector becomes the parent of the node.
    nodes.vector.insert (2, c, true);
    EXPECT_EQ (namesOf (nodes.vector), juce::StringArray ({ "a", "b", "c" }));
    EXPECT_EQ (nodes.counter.changes, 1);
    EXPECT_EQ (c->getParent(), &nodes.vector);

    auto* d = makeNode ("d");
    // The size is now 3, so index 4 lies one place beyond the last valid insertion point. The call
    // leaves both the size and the change count as they were.
    nodes.vector.insert (4, d, true);
    EXPECT_EQ (nodes.vector.size(), 3);
    EXPECT_EQ (nodes.counter.changes, 1);
    // The refused insertion did not take ownership, so the test still has to destroy the node
    // itself.
    d->destroy();
}

TEST_F (OwnedVectorTest, UniqueNamesCountOnKeepingLeadingZeros)
{
    struct Case
    {
        std::initializer_list<const char*> existing;
        const char* inserted;
        const char* expected;
    };
    // A trailing number counts up until the name is free, keeping its width while the digits fit.
    // With "Take 009" and "Take 010" present, 009 goes to 010, which is taken, then to 011. "Take
    // 99" widens to "Take 100". A name without a number goes on from 2, so "Layer" becomes "Layer
    // 3" once "Layer 2" exists. "Outro" clashes with nothing and stays as it is.
    const Case cases[] = {
        { { "Layer", "Layer 2" }, "Layer", "Layer 3" },
        { { "Take 9" }, "Take 9", "Take 10" },
        { { "Take 09" }, "Take 09", "Take 10" },
        { { "Take 009", "Take 010" }, "Take 009", "Take 011" },
        { { "Take 99" }, "Take 99", "Take 100" },
        { { "Intro" }, "Outro", "Outro" },
        { { "" }, "", "" },
    };
    for (const auto& c : cases)
    {
        Nodes nodes (c.existing);
        auto* node = makeNode (c.inserted);
        // The last argument asks for a unique name and the one before it keeps the insertion
        // silent. The new node is the one renamed, and it still lands at index 0.
        nodes.vector.insert (0, node, false, true);
        EXPECT_EQ (node->name.getValue(), juce::String (c.expected)) << c.inserted;
        EXPECT_EQ (nodes.vector.get (0), node);
    }
}

TEST_F (OwnedVectorTest, UniqueNamePastTheLastNumberIsRefused)
{
    // The first name would have to count on from 9999. The second carries twenty digits, more than
    // a signed 64-bit integer can hold, and must be refused in the same way rather than wrap to
    // some other number.
    for (auto* name : { "Take 9999", "Take 12345678901234567890" })
    {
        Nodes nodes { name };
        auto* node = makeNode (name);
        // Has to exist before the insertion so that it catches the error reported during that
        // call.
        ReportRecorder reports;
        nodes.vector.insert (0, node, true, true);
        EXPECT_EQ (nodes.vector.size(), 1);
        EXPECT_EQ (nodes.counter.changes, 0);
        // A refused node keeps no parent, which is why the test destroys it at the end of the
        // pass.
        EXPECT_EQ (node->getParent(), nullptr);
        ASSERT_EQ (reports.errors.size(), 1);
        EXPECT_TRUE (reports.errors[0].startsWith ("Could not make a unique name from \"" + juce::String (name) + "\""));
        node->destroy();
    }
}

TEST_F (OwnedVectorTest, ResizeNotifiesOnceOnlyWhenAsked)
{
    // The steps go from 0 to 3 silently, 3 to 5, 5 to 1, then 1 to 1. The count reads 0, 1, 2 and
    // 2: adding two elements or dropping four sends one change, and keeping the size sends none
    // even when notification is asked for.
    Nodes nodes {};
    EXPECT_TRUE (nodes.vector.resize (3, false));
    EXPECT_EQ (nodes.counter.changes, 0);
    EXPECT_TRUE (nodes.vector.resize (5, true));
    EXPECT_EQ (nodes.counter.changes, 1);
    EXPECT_TRUE (nodes.vector.resize (1, true));
    EXPECT_EQ (nodes.counter.changes, 2);
    EXPECT_TRUE (nodes.vector.resize (1, true));
    EXPECT_EQ (nodes.counter.changes, 2);
    // Growing creates real instances of the element class rather than null entries.
    EXPECT_EQ (nodes.vector.get (0)->getClass(), GraphNode::staticMetaClass);
}

TEST_F (OwnedVectorTest, ResizeWithAnAbstractElementClassIsRefused)
{
    auto* cls = qel::findClassByName ("OwnedVector(AbstractNode)");
    ASSERT_NE (cls, nullptr);
    auto* vector = static_cast<qel::ObjectOwnedVector*> (cls->createObject (nullptr));
    vector->addReference();
    ReportRecorder reports;
    // Growing needs new instances, which an abstract class cannot supply. The call returns false,
    // leaves the vector empty and reports a single error naming both the vector class and the
    // element class.
    EXPECT_FALSE (vector->resize (2, true));
    EXPECT_EQ (vector->size(), 0);
    EXPECT_EQ (reports.errors, juce::StringArray ({ "Cannot resize OwnedVector(AbstractNode): cannot instantiate class AbstractNode" }));
    vector->releaseReference();
}

TEST_F (OwnedVectorTest, AssignKeepsElementsAndNotifiesOnlyOnChange)
{
    Nodes nodes { "a", "b", "c" };
    // A copy of the element pointers, so it keeps the original order a, b, c while the vector is
    // rearranged. The pointers stay usable only as long as their nodes live.
    const auto before = nodes.vector.getElements();
    // The destruction counter is static and shared by all nodes, so the test compares against its
    // value at this point instead of expecting zero.
    const int destroyed = GraphNode::destroyed;
    nodes.vector.assign (before, true);
    EXPECT_EQ (nodes.counter.changes, 0);

    // The same three nodes in another order count as one change. Nothing is destroyed, so assign
    // moves the existing elements instead of copying them.
    nodes.vector.assign ({ before[2], before[0], before[1] }, true);
    EXPECT_EQ (namesOf (nodes.vector), juce::StringArray ({ "c", "a", "b" }));
    EXPECT_EQ (nodes.counter.changes, 1);
    EXPECT_EQ (GraphNode::destroyed, destroyed);

    // Keeps b alone. The vector owned a and c, so leaving them out destroys both and the counter
    // rises by 2.
    nodes.vector.assign ({ before[1] }, true);
    EXPECT_EQ (GraphNode::destroyed, destroyed + 2);
}

TEST_F (OwnedVectorTest, RemoveMoveAndClear)
{
    Nodes nodes { "a", "b", "c", "d" };
    // Index 3 is the position after the move: a, b, c, d becomes b, c, d, a. Removing index 1 then
    // takes out c, and removeLast takes out a, which leaves b and d after three changes.
    nodes.vector.move (0, 3, true);
    EXPECT_EQ (namesOf (nodes.vector), juce::StringArray ({ "b", "c", "d", "a" }));
    nodes.vector.removeAt (1, true);
    nodes.vector.removeLast (true);
    EXPECT_EQ (namesOf (nodes.vector), juce::StringArray ({ "b", "d" }));
    EXPECT_EQ (nodes.counter.changes, 3);
    EXPECT_EQ (nodes.vector.findByName ("d"), nodes.vector.get (1));
    nodes.vector.clear (true);
    // The second call finds the vector empty and sends nothing, so the two calls together add one
    // change, from 3 to 4.
    nodes.vector.clear (true);
    EXPECT_EQ (nodes.counter.changes, 4);
}

TEST_F (OwnedVectorTest, TextFormAbbreviatesLongVectors)
{
    // Builds a vector whose texts are their own indexes, so the expected output shows exactly
    // which elements were written. Resizing comes first because getElement needs the strings to
    // exist.
    const auto textOf = [] (int count) {
        qel::StringVector strings;
        strings.resize (count, false);
        for (int i = 0; i < count; ++i)
            static_cast<qel::StringObject*> (strings.getElement (i))->setValue (juce::String (i), false);
        return strings.toString();
    };
    EXPECT_EQ (textOf (0), "[]");
    EXPECT_EQ (textOf (2), "[0, 1]");
    // 32 elements are still written in full. One more switches to the short form, which shows the
    // first 30 and counts the rest: 33 - 30 = 3 others.
    EXPECT_TRUE (textOf (32).endsWith (", 30, 31]"));
    EXPECT_EQ (textOf (33), "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29 and 3 others]");
}

TEST_F (OwnedVectorTest, ElementLabelsFollowTheVectorsFriendlyName)
{
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    root->addReference();
    juce::String label;
    // The label is made from the index alone, as the vector is still empty here. Indexes start at
    // 0 and labels at 1, and the plural name of the variable loses its final s.
    EXPECT_EQ (root->nodes.getElementLabel (label, 0), "Node 1");
    root->nodes.append (makeNode (""), false);
    EXPECT_EQ (root->nodes.get (0)->getFriendlyName(), "Node 1");
    qel::OwnedVector<GraphNode> loose;
    // A vector outside any object falls back on the friendly name of its class, again without the
    // final s, and index 2 gives the number 3.
    EXPECT_EQ (loose.getElementLabel (label, 2), "List of " + GraphNode::staticMetaClass->getFriendlyName() + " 3");
    root->releaseReference();
}

TEST_F (OwnedVectorTest, CopyKeepsSameClassElementsAndClonesTheOthers)
{
    Nodes source { "a", "b" };
    Nodes destination { "x" };
    // The destination mixes the cases: x has the class of its counterpart a, y has another class
    // than b, and z has no counterpart.
    destination.vector.append (makeNode ("y", "SpecialNode"), false);
    destination.vector.append (makeNode ("z"), false);
    auto* kept = destination.vector.get (0);

    source.vector.copyTo (destination.vector);
    // The first node is the same object as before the copy and has merely taken the value of a.
    // Pointers to it held elsewhere therefore stay valid.
    EXPECT_EQ (destination.vector.get (0), kept);
    EXPECT_EQ (namesOf (destination.vector), juce::StringArray ({ "a", "b" }));
    // y was a SpecialNode and could not take the value of b in place, so a new GraphNode replaced
    // it. Together with the loss of z this still sends a single change.
    EXPECT_EQ (destination.vector.get (1)->getClass(), GraphNode::staticMetaClass);
    EXPECT_TRUE (source.vector.equals (destination.vector));
    EXPECT_EQ (destination.counter.changes, 1);
}

TEST_F (OwnedVectorTest, EqualityComparesClassesAndValues)
{
    // c differs from a in one value and d in length alone, being a prefix of a.
    Nodes a { "a", "b" }, b { "a", "b" }, c { "a", "c" }, d { "a" };
    EXPECT_TRUE (a.vector.equals (b.vector));
    EXPECT_FALSE (a.vector.equals (c.vector));
    EXPECT_FALSE (a.vector.equals (d.vector));
    b.vector.removeLast (false);
    // The name matches the one just removed, so the class is all that differs and equality has to
    // fail on that.
    b.vector.append (makeNode ("b", "SpecialNode"), false);
    EXPECT_FALSE (a.vector.equals (b.vector));
}

TEST_F (OwnedVectorTest, LoadReportsElementsOfTheWrongClassAndKeepsTheOthers)
{
    // insert does not check classes: a stray string gets into the saved list.
    Nodes source { "a", "b" };
    auto* stray = new qel::StringObject ("stray");
    stray->enableReferenceCounting();
    // The call goes through the base type because a StringObject is not a GraphNode, the element
    // type of the vector itself.
    static_cast<qel::ObjectOwnedVector&> (source.vector).insert (1, stray, false);
    auto state = qel::saveObjectToState (source.vector, false);
    state->setClassExpression (nullptr);

    Nodes nodes { "old" };
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    // False tells the caller that something was left out, although the load carries on past the
    // stray: a and b arrive, the old content is replaced and one change is sent.
    EXPECT_FALSE (qel::loadObjectFromState (nodes.vector, context, state, qel::importEveryState));
    EXPECT_EQ (namesOf (nodes.vector), juce::StringArray ({ "a", "b" }));
    EXPECT_EQ (output, "Error: String does not inherit from GraphNode (in ObjectOwnedVector::load)\n");
    EXPECT_EQ (nodes.counter.changes, 1);
}

TEST_F (OwnedVectorTest, StringVectorAssignsValues)
{
    qel::StringVector strings (juce::StringArray { "a", "b", "c" });
    EXPECT_EQ (strings.getClass(), qel::findClassByName ("StringVector"));
    EXPECT_EQ (strings.getElementClass(), qel::findClassByName ("String"));
    // One view watches the vector and two watch single elements, which separates a change of the
    // list from a change of a text inside it.
    CountingView counter, unchanged, changed;
    counter.attachTo (&strings, false);
    unchanged.attachTo (strings.getElement (0), false);
    changed.attachTo (strings.getElement (1), false);

    // Same length: only the elements whose value changes notify.
    strings.assign (juce::StringArray { "a", "x", "c" }, true);
    // The vector's own count stays at 0 even though its second string changed, since the list of
    // elements is still the same.
    EXPECT_EQ (counter.changes, 0);
    EXPECT_EQ (unchanged.changes, 0);
    EXPECT_EQ (changed.changes, 1);

    strings.assign (juce::StringArray { "z" }, false);
    EXPECT_EQ (counter.changes, 0);
    // The silent assignment above left one string, so two texts now alter the length and the
    // vector itself notifies, once.
    strings.assign (juce::StringArray { "y", "w" }, true);
    EXPECT_EQ (counter.changes, 1);
    EXPECT_EQ (strings.toStringArray(), juce::StringArray ({ "y", "w" }));
    EXPECT_EQ (strings.indexOf ("w"), 1);
    // The search is case sensitive and gives -1 when nothing matches.
    EXPECT_EQ (strings.indexOf ("W"), -1);
}

TEST_F (OwnedVectorTest, LoadRefusesToOwnAnAncestorOrAnotherOwnersChild)
{
    qel::ObjectSpace space ("data");
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    space.setRootObject (*root, true);
    root->nodes.append (makeNode ("a"), true);
    root->nodes.append (makeNode ("b"), true);
    auto* a = root->nodes.get (0);
    auto* b = root->nodes.get (1);

    // Builds a list state with one entry that refers to an existing object by its UID, so loading
    // it asks the vector to own that object instead of creating one.
    const auto referenceTo = [] (const qel::Object& object) {
        auto list = std::make_shared<qel::State>();
        list->addUnnamedVariable (std::make_shared<qel::State> (qel::State::weakPointer ((std::int64_t) object.getUid())));
        return list;
    };
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    // The root contains the vector being loaded, so owning it would close a loop in the parent
    // chain. The entry is refused with an error.
    EXPECT_FALSE (qel::loadObjectFromState (root->nodes, context, referenceTo (*root), qel::importEveryState));
    EXPECT_EQ (output, "Error: Object @1 cannot be its own ancestor (in ObjectOwnedVector::load)\n");
    EXPECT_EQ (root->nodes.size(), 0);

    // The refused load still emptied the vector, so the earlier a and b no longer serve. Both
    // variables are given fresh nodes before the second half.
    root->nodes.append (a = makeNode ("a"), true);
    root->nodes.append (b = makeNode ("b"), true);
    output.clear();
    // b is a child of root->nodes, and an owned pointer may not take it from there. After the
    // refusal the pointer stays null and b keeps its parent.
    auto pointerState = std::make_shared<qel::State> (qel::State::weakPointer ((std::int64_t) b->getUid()));
    EXPECT_FALSE (qel::loadObjectFromState (a->child, context, pointerState, qel::importEveryState));
    EXPECT_EQ (output, "Error: Object @" + juce::String::toHexString ((juce::int64) b->getUid()) + " already belongs to Nodes (in ObjectOwnedPointer::load)\n");
    EXPECT_EQ (a->child.get(), nullptr);
    EXPECT_EQ (b->getParent(), &root->nodes);
}

TEST_F (OwnedVectorTest, LoadInASpaceReordersTheCurrentElementsWithoutRecreatingThem)
{
    qel::ObjectSpace space ("data");
    auto* root = static_cast<GraphRoot*> (qel::findClassByName ("GraphRoot")->createObject (nullptr));
    space.setRootObject (*root, true);
    for (auto* name : { "a", "b", "c" })
        root->nodes.append (makeNode (name), true);
    // Kept as raw pointers so that the end of the test can compare identities and not just names.
    const auto before = root->nodes.getElements();

    auto state = qel::saveObjectToState (root->nodes, false);
    auto list = std::make_shared<qel::State>();
    // Counts down from the last variable, so the new list holds the saved entries as c, b, a.
    for (int i = state->getNumVariables(); --i >= 0;)
        list->addUnnamedVariable (state->getVariable (i));

    const int destroyed = GraphNode::destroyed;
    juce::String output;
    qel::ToStringExecutionContext context (&output);
    EXPECT_TRUE (qel::loadObjectFromState (root->nodes, context, list, qel::importEveryState)) << output;
    EXPECT_EQ (namesOf (root->nodes), juce::StringArray ({ "c", "b", "a" }));
    // The same three objects appear in reverse order, and the destruction count below is
    // unchanged. The load matched the entries to the current elements instead of building
    // replacements.
    EXPECT_EQ (root->nodes.getElements(), std::vector<qel::Object*> ({ before[2], before[1], before[0] }));
    EXPECT_EQ (GraphNode::destroyed, destroyed);
}
} // namespace objectOwnedVectorTest
