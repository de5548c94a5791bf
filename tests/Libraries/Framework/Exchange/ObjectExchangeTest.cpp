// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Export of objects into States and import back, with a few small test classes: a number, a
// shared link to another node, and nodes that hold both.
#include "Libraries/Framework/Exchange/ObjectDuplication.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Library/QelLibrary.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/State/StateTextWriter.h"

#include <gtest/gtest.h>

namespace objectExchangeTest
{
using qel::State;

// Registers a few small test classes in a library of their own and checks how graphs of them are
// written to States and read back. The fixture adds that library once for the suite. Its node()
// makes objects by class name and holds a reference to each until TearDown, which empties their
// links first. Tests export such nodes and compare the State as text, or parse text and import it
// into a node. Links call back into the exporter and importer, so nested nodes, shared targets and
// cycles pass through the same two methods. Reported messages collect in one string that tests
// compare or expect to be empty.
class ExchangeNumber : public qel::Object
{
    QEL_OBJECT (ExchangeNumber, qel::Object)

public:
    double value = 0.0;

    void set (double v)
    {
        // Assigning the value already held skips changed(), so a repeated set leaves no trace of a
        // change.
        if (v != value)
        {
            value = v;
            changed();
        }
    }
    void copyTo (qel::Object& target) const override
    {
        // A target of another class is left as it is, without a message. The value is written
        // directly, so no changed() follows a copy.
        if (auto* n = dynamic_cast<ExchangeNumber*> (&target))
            n->value = value;
    }
    bool equals (const qel::Object& other) const override
    {
        // The cast gives null for another class, which counts as unequal. The doubles are compared
        // exactly, without a tolerance, so a value must come back with the same bits to pass (zero
        // with either sign aside).
        auto* n = dynamic_cast<const ExchangeNumber*> (&other);
        return n != nullptr && n->value == value;
    }
    void save (qel::ObjectExporter& e) const override { e.writeReal (value); }
    bool load (qel::ObjectImporter& importer) override
    {
        // Reading into a local first means that a failed read leaves the old value in place. A
        // good value then goes through set(), which reports a change when it differs.
        double v = 0.0;
        if (! importer.readReal (v))
            return false;
        set (v);
        return true;
    }
};

/** Shares a node, as the framework's shared pointers do. */
class ExchangeLink : public qel::Object
{
    QEL_OBJECT (ExchangeLink, qel::Object)

public:
    // Gives back the reference that set() took on the target. Without it, a node held by a
    // destroyed link would never reach a count of zero.
    ~ExchangeLink() override { set (nullptr); }

    // A raw pointer that stands for one counted reference. Change it through set(), since a direct
    // write would upset the count of the old target and of the new one.
    qel::Object* target = nullptr;

    void set (qel::Object* newTarget)
    {
        // The new target is counted before the old one is let go. If both are the same object and
        // this link holds its last reference, releasing first would destroy the object that is
        // about to be stored.
        if (newTarget != nullptr)
            newTarget->addReference();
        if (target != nullptr)
            target->releaseReference();
        target = newTarget;
    }
    bool equals (const qel::Object& other) const override
    {
        auto* l = dynamic_cast<const ExchangeLink*> (&other);
        // Links are equal when they point at the same object. Two links to separate nodes with the
        // same content are unequal, which matters when comparing a node with an imported copy.
        return l != nullptr && l->target == target;
    }
    void save (qel::ObjectExporter& e) const override
    {
        // A target already written in this export is written again as a weak pointer holding its
        // UID, which is what ends a cycle. A UID of 0 counts as having no identity, so such a
        // target takes the other branch, as does a null target, which comes out as "-> nil".
        if (target != nullptr && target->getUid() != 0 && e.isExported (target->getUid()))
            e.writeWeakPointer (target->getUid());
        else
            e.writeObjectPointer (target, qel::findClassByName ("ExchangeNode"));
    }
    bool load (qel::ObjectImporter& importer) override
    {
        qel::Object* result = nullptr;
        // This link is passed as the parent of an object that the import makes. ExchangeNode is
        // the class assumed when the State names none, matching the class that save() gives to the
        // exporter.
        if (! importer.readObject (this, result, qel::findClassByName ("ExchangeNode")))
            return false;
        // Reached after a successful read only, so a failure keeps the old target. For "-> nil"
        // the result stays null and the link is emptied.
        set (result);
        return true;
    }
};

class ExchangeNode : public qel::Object
{
    QEL_OBJECT (ExchangeNode, qel::Object)

public:
    // Three members of the same type, told apart only by how declareVariables() declares them:
    // plain, read-only and internal.
    ExchangeNumber value, secret, hidden;
    ExchangeLink link;

    // The order of these calls is the order of the variables in exported text. The tests compare
    // that text literally, so moving a call changes the expected strings.
    static void declareVariables (qel::DeclarationContext& c)
    {
        // The declared default differs from the 0.0 that ExchangeNumber itself starts with. A node
        // made through its class therefore begins at 1.0, and an export that skips defaults omits
        // the value until it changes.
        c.variable (&ExchangeNode::value, "ExchangeNumber", "value", { { "default", "1.0" } });
        c.variable (&ExchangeNode::link, "ExchangeLink", "link");
        // Left out of an export unless includeReadOnly is given.
        c.readOnlyVariable (&ExchangeNode::secret, "ExchangeNumber", "secret");
        // Left out even when includeReadOnly is given.
        c.variable (&ExchangeNode::hidden, "ExchangeNumber", "hidden", { { "internal", "True" } });
    }
};

// Adds nothing but a class name. A link declared for ExchangeNode can point at one, which lets the
// tests see when the class must be written out and whether an import makes the derived class.
class ExchangeSpecialNode : public ExchangeNode
{
    QEL_OBJECT (ExchangeSpecialNode, ExchangeNode)
};

// The pure virtual method makes this a registered class without instances, which the import must
// answer with an error of its own.
class ExchangeAbstract : public qel::Object
{
    QEL_OBJECT (ExchangeAbstract, qel::Object)

public:
    virtual void run() = 0;
};

class ExchangeLibrary : public qel::Library
{
public:
    ExchangeLibrary()
    {
        qel::declareClass<ExchangeNumber> (*this, "ExchangeNumber", "Object");
        qel::declareClass<ExchangeLink> (*this, "ExchangeLink", "Object");
        // Version 4 is what appears as "#4" in the expected texts. ExchangeSpecialNode is declared
        // without a version, and its header then carries no such mark.
        qel::declareClass<ExchangeNode> (*this, "ExchangeNode", "Object", { .version = 4 });
        qel::declareClass<ExchangeSpecialNode> (*this, "ExchangeSpecialNode", "ExchangeNode");
        qel::declareClass<ExchangeAbstract> (*this, "ExchangeAbstract", "Object");
    }
    juce::String getName() const override { return "ExchangeTests"; }
};

class ObjectExchangeTest : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        // The class system has to exist first, because it supplies the top-level library that the
        // test library is added to. Tests can find the classes by name from then on.
        auto& top = qel::initializeClassSystem();
        library = new ExchangeLibrary();
        top.addChildLibrary (library);
    }
    static void TearDownTestSuite() { qel::getTopLevelLibrary().removeChildLibrary (library); }

protected:
    static inline ExchangeLibrary* library = nullptr;
    juce::String messages;
    // Appends what it is told to messages, whose address it takes. A test that checks several
    // imports in a row has to clear the string between them.
    qel::ToStringExecutionContext context { &messages };
    // Holds one reference for each object entered here. Objects made by an import are not entered
    // and live through the links that point at them.
    std::vector<qel::Object*> made;

    void TearDown() override
    {
        // All links are emptied before the test's own references go. With a linked to b and b to
        // a, each node has two references, and releasing only those in made would leave both at
        // one for good.
        for (auto* o : made)
            if (auto* node = dynamic_cast<ExchangeNode*> (o))
                node->link.set (nullptr); // break cycles before releasing
        for (auto* o : made)
            o->releaseReference();
    }

    // The class name decides what is made and T only how it is returned. The cast is unchecked, so
    // T must be that class or a base of it. The default T also serves for an ExchangeSpecialNode.
    template <class T = ExchangeNode>
    T* node (const char* className = "ExchangeNode", std::uint64_t uid = 0)
    {
        auto* o = qel::findClassByName (className)->createObject (nullptr);
        // This reference belongs to the fixture. Tests use the returned pointer freely and must
        // not release it.
        o->addReference();
        o->setUid (uid);
        made.push_back (o);
        return static_cast<T*> (o);
    }

    std::shared_ptr<State> parse (const juce::String& text)
    {
        auto s = State::parse (context, text, "test");
        // EXPECT is used because the ASSERT macros need a function returning void. A text that
        // does not parse is reported here and the null pointer still goes back to the caller.
        EXPECT_NE (s, nullptr) << messages;
        return s;
    }
};

//==============================================================================
TEST_F (ObjectExchangeTest, ExportWritesClassUidVersionAndDeclaredVariables)
{
    auto* a = node ("ExchangeNode", 0x10);
    a->value.set (2.5);
    a->secret.set (7.0);
    a->hidden.set (9.0);

    // With no flags, secret and hidden are missing although both were set, so the omission comes
    // from their declarations. The UID 0x10 is written in hexadecimal as "@10", and the empty link
    // is still written.
    auto s = qel::exportToState (*a, 0);
    EXPECT_EQ (qel::toText (*s), "'ExchangeNode @10 #4 {value = 2.500000000000, link = -> nil}\n");

    auto withReadOnly = qel::exportToState (*a, qel::ObjectExporter::includeReadOnly | qel::ObjectExporter::noUids);
    EXPECT_EQ (qel::toText (*withReadOnly), "'ExchangeNode #4 {value = 2.500000000000, link = -> nil, secret = 7.000000000000}\n");
}

TEST_F (ObjectExchangeTest, SkipDefaultsLeavesAVoidStateWithItsHeader)
{
    auto* a = node ("ExchangeNode", 0x10);
    // A fresh node holds value 1.0 and no link, both defaults, so no variable is left to write.
    // Class, UID and version still reach the State.
    auto s = qel::exportToState (*a, qel::ObjectExporter::skipDefaults | qel::ObjectExporter::withNumChanges);
    EXPECT_EQ (s->getType(), State::Type::voidType);
    EXPECT_EQ (s->getUid(), 0x10);
    EXPECT_EQ (s->getVersion(), 4);
    EXPECT_EQ (s->getNumChanges(), 0);
    EXPECT_EQ (qel::toText (*s), "'ExchangeNode @10 #4 void\n");

    a->value.set (3.0);
    EXPECT_EQ (qel::toText (*qel::exportToState (*a, qel::ObjectExporter::skipDefaults)), "'ExchangeNode @10 #4 {value = 3.000000000000}\n");
}

TEST_F (ObjectExchangeTest, PointedObjectsNestWithTheirClassOnlyWhenItDiffers)
{
    auto* a = node ("ExchangeNode", 1);
    auto* b = node ("ExchangeNode", 2);
    auto* c = node ("ExchangeSpecialNode", 3);
    a->link.set (b);
    b->link.set (c);

    // b has exactly the class its link is declared for, so its class is omitted. c is of a derived
    // class and has to be named, or an import would make a plain ExchangeNode.
    auto s = qel::exportToState (*a, qel::ObjectExporter::skipDefaults);
    EXPECT_EQ (qel::toText (*s), "'ExchangeNode @1 #4 {link = => @2 #4 {link = => 'ExchangeSpecialNode @3 void}}\n");

    // Here b is written as a bare reference, so neither its content nor c is visited.
    auto references = qel::exportToState (*a, qel::ObjectExporter::referencesOnly | qel::ObjectExporter::skipDefaults);
    EXPECT_EQ (qel::toText (*references), "'ExchangeNode @1 #4 {link = -> @2}\n");
}

TEST_F (ObjectExchangeTest, CyclesOfSharedLinksTerminate)
{
    auto* a = node ("ExchangeNode", 1);
    auto* b = node ("ExchangeNode", 2);
    a->link.set (b);
    b->link.set (a);

    // Exporting a leads to b, whose link leads back to a. UID 1 already counts as exported then,
    // though a is not finished, so the link becomes "-> @1" instead of a second copy of a.
    auto withUids = qel::exportToState (*a, qel::ObjectExporter::skipDefaults);
    EXPECT_EQ (qel::toText (*withUids), "'ExchangeNode @1 #4 {link = => @2 #4 {link = -> @1}}\n");

    // Without UIDs the exporter cannot tell a target it has written; the cycle still ends.
    auto withoutUids = qel::exportToState (*a, qel::ObjectExporter::skipDefaults | qel::ObjectExporter::noUids);
    EXPECT_EQ (qel::toText (*withoutUids), "'ExchangeNode #4 {link = => #4 {link = -> @1}}\n");
}

TEST_F (ObjectExchangeTest, DeclaredVariableHelpersHonourReadOnlyAndInternal)
{
    // An exporter used without an object yields a State with no class, so the text starts at the
    // brace.
    qel::StateObjectExporter exporter (0);
    auto* a = node();
    auto* cls = a->getClass();
    // The helper reads the signature and drops secret and hidden by itself, so callers need no
    // check of their own.
    exporter.exportDeclaredVariable (*cls->findVariableSignature ("secret"), a->secret);
    exporter.exportDeclaredVariable (*cls->findVariableSignature ("hidden"), a->hidden);
    exporter.exportDeclaredVariable (*cls->findVariableSignature ("value"), a->value);
    // A null State is written as void and keeps its entry, unlike the two variables dropped above.
    exporter.exportVariable ("state", std::shared_ptr<State>());
    exporter.exportVariable ("count", 3);
    EXPECT_EQ (qel::toText (*exporter.getState()), "{value = 1.000000000000, state = void, count = 3}\n");
}

//==============================================================================
TEST_F (ObjectExchangeTest, ImportCreatesPointedObjectsAndResolvesLaterReferences)
{
    auto* a = node();
    auto state = parse ("'ExchangeNode @1 {value = 5.0, link = => 'ExchangeSpecialNode @7 {value = 6.0}}");
    qel::ObjectImporter importer (context, state);
    ASSERT_TRUE (importer.importObject (*a)) << messages;

    EXPECT_EQ (a->getUid(), 1u);
    EXPECT_EQ (a->value.value, 5.0);
    auto* b = dynamic_cast<ExchangeSpecialNode*> (a->link.target);
    ASSERT_NE (b, nullptr);
    EXPECT_EQ (b->getUid(), 7u);
    // The parent is the link and not the node a, since ExchangeLink::load() passes itself.
    EXPECT_EQ (b->getParent(), &a->link);
    EXPECT_EQ (b->value.value, 6.0);

    // A reference read later in the same import finds the object made for it.
    importer.pushState (parse ("-> @7"));
    qel::Object* found = nullptr;
    // No expected class is needed here, because the reference names an object that exists already.
    EXPECT_TRUE (importer.readObject (a, found, nullptr));
    EXPECT_EQ (found, b);
    importer.popState();

    importer.pushState (parse ("-> nil"));
    // found still points at b from the step above, so a null afterwards shows that "nil" was
    // really stored.
    EXPECT_TRUE (importer.readObject (a, found, nullptr));
    EXPECT_EQ (found, nullptr);
    importer.popState();
    EXPECT_TRUE (messages.isEmpty()) << messages;
}

TEST_F (ObjectExchangeTest, ReferencesResolveThroughCreatedAndPendingStates)
{
    auto* a = node();
    // The outer pointer names no class, so the node is made with the ExchangeNode class that
    // ExchangeLink::load() supplies. The inner reference names UID 9, for which no object exists
    // yet.
    auto state = parse ("{link = => {link = -> @9}}");
    qel::ObjectImporter::PendingStates pending;
    pending[9] = parse ("'ExchangeSpecialNode @9 {value = 4.0}");
    qel::ObjectImporter importer (context, state, &pending);
    ASSERT_TRUE (importer.importObject (*a)) << messages;

    auto* inner = dynamic_cast<ExchangeNode*> (a->link.target);
    ASSERT_NE (inner, nullptr);
    auto* made9 = dynamic_cast<ExchangeSpecialNode*> (inner->link.target);
    ASSERT_NE (made9, nullptr);
    EXPECT_EQ (made9->value.value, 4.0);
    // The object takes the link that first asked for it as its parent, and its pending entry is
    // used up.
    EXPECT_EQ (made9->getParent(), &inner->link);
    EXPECT_TRUE (pending.empty());

    // A second reference finds the object made from the pending State.
    qel::ObjectImporter::VariableScope scope (importer, "link");
    // The scope makes the State of "link" the current one. It is declared after the importer, so
    // it ends first, and the State pushed inside it must be popped before that.
    ASSERT_TRUE (scope.isEntered());
    importer.pushState (parse ("-> @9"));
    qel::Object* again = nullptr;
    EXPECT_TRUE (importer.readObject (&a->link, again, nullptr));
    EXPECT_EQ (again, made9);
    importer.popState();
}

TEST_F (ObjectExchangeTest, ImportErrorsCarryTheirContext)
{
    auto* special = node<ExchangeSpecialNode> ("ExchangeSpecialNode");
    {
        // The State names the base class while the object is of the derived one. The names must
        // match here, and being related is not enough.
        qel::ObjectImporter importer (context, parse ("'ExchangeNode {value = 2.0}"));
        EXPECT_FALSE (importer.importObject (*special));
    }
    EXPECT_EQ (messages, "Error: Invalid class: expected ExchangeSpecialNode found ExchangeNode (in Loading {value = 2.000000000000})\n");

    struct Case
    {
        const char* text;
        const char* message;
    };
    // Each text triggers exactly one message. The first three are errors, while an unknown
    // variable brings only a warning.
    const Case cases[] = {
        { "{link = => 'Nowhere {}}", "Error: Could not find class \"Nowhere\" (in ObjectImporter::createPointedObject)\n" },
        { "{link = => 'ExchangeAbstract void}", "Error: Cannot instantiate abstract class ExchangeAbstract (in ObjectImporter::createPointedObject)\n" },
        { "{value = \"text\"}", "Error: Wrong type: expected real, found string (in \"text\") (in ObjectImporter::checkType)\n" },
        { "{color = 3.0}", "Warning: Unknown variable color in ExchangeNode (in ObjectImporter::sendUnknownVariableWarning)\n" },
    };
    for (const auto& c : cases)
    {
        messages.clear();
        // A new node for each case keeps the result of one import from touching the next.
        auto* a = node();
        qel::ObjectImporter importer (context, parse (c.text));
        importer.importObject (*a);
        EXPECT_EQ (messages, c.message) << c.text;
    }

    messages.clear();
    auto* a = node();
    // Nothing in this import has UID 0x2a and no pending States are given, so the reference cannot
    // be resolved.
    auto state = parse ("{link = -> @2a}");
    state->setSourceLabel ("demo.compo");
    qel::ObjectImporter importer (context, state);
    EXPECT_FALSE (importer.importObject (*a));
    EXPECT_TRUE (messages.startsWith ("Error: Could not find object with uid @2a in ")) << messages;
    EXPECT_TRUE (messages.endsWith (" (in StateObjectImporter::readObject)\n")) << messages;
}

TEST_F (ObjectExchangeTest, MissingClassInformationIsAnError)
{
    auto* a = node();
    // The State names no class and the call below passes none, so there is nothing to create. The
    // same text read through an ExchangeLink would have ExchangeNode to fall back on.
    qel::ObjectImporter importer (context, parse ("=> {value = 1.0}"));
    qel::Object* result = nullptr;
    EXPECT_FALSE (importer.readObject (a, result, nullptr));
    EXPECT_EQ (messages, "Error: Missing class information (in ObjectImporter::createPointedObject)\n");
}

TEST_F (ObjectExchangeTest, OutdatedStatesAreDiscardedOnlyWhenAsked)
{
    auto* a = node();
    a->value.set (2.0);
    a->value.set (3.0);
    // Fixes the counter at a known 5, whatever the two changes above made of it. The States below
    // carry 4 and 20, one on each side.
    a->setNumChanges (5);

    auto older = parse ("{value = 9.0}");
    older->setNumChanges (4);
    {
        qel::ObjectImporter importer (context, older, nullptr, qel::importDiscardsOutdated);
        // A discarded State still counts as a successful import; the node just stays at 3.0.
        EXPECT_TRUE (importer.importObject (*a));
    }
    EXPECT_EQ (a->value.value, 3.0);
    EXPECT_EQ (a->getNumChanges(), 5u);

    {
        qel::ObjectImporter importer (context, older, nullptr, 0);
        // Without the flag the same older State is applied. The counter may rise from the change
        // but must not fall back to 4.
        EXPECT_TRUE (importer.importObject (*a));
    }
    EXPECT_EQ (a->value.value, 9.0);
    EXPECT_GE (a->getNumChanges(), 5u);

    auto newer = parse ("{value = 1.0}");
    newer->setNumChanges (20);
    {
        qel::ObjectImporter importer (context, newer, nullptr, qel::importDiscardsOutdated);
        EXPECT_TRUE (importer.importObject (*a));
    }
    EXPECT_EQ (a->value.value, 1.0);
    EXPECT_EQ (a->getNumChanges(), 20u);
}

TEST_F (ObjectExchangeTest, ExportedObjectsImportBackEqual)
{
    auto* a = node ("ExchangeNode", 0x21);
    auto* b = node ("ExchangeSpecialNode", 0x22);
    a->value.set (-4.25);
    b->value.set (1e-20);
    a->link.set (b);

    auto state = qel::exportToState (*a, 0);
    auto* copy = node();
    qel::ObjectImporter importer (context, state);
    ASSERT_TRUE (importer.importObject (*copy)) << messages;
    auto again = qel::exportToState (*copy, 0);
    // The comparison is made between States, because ExchangeLink::equals() goes by address and
    // would tell a copy's link from the original.
    EXPECT_EQ (*again, *state) << qel::toText (*again) << qel::toText (*state);
}

TEST_F (ObjectExchangeTest, BufferBytesMoveIntoTheirTarget)
{
    State s;
    s.setBuffer (3, "abc", true);
    auto shared = std::make_shared<State> (s);
    qel::ObjectImporter importer (context, shared);
    qel::BufferData target;
    bool changed = false;
    ASSERT_TRUE (importer.readBuffer (target, changed));
    EXPECT_TRUE (changed);
    EXPECT_TRUE (target.ownsData());
    // Ownership moves to the target while the State keeps pointing at the same bytes. The target
    // therefore has to outlive any use of the State's buffer.
    EXPECT_FALSE (shared->getBuffer().ownsData());
    EXPECT_EQ (shared->getBuffer().getData(), target.getData());

    ASSERT_TRUE (importer.readBuffer (target, changed));
    // The target already holds these very bytes, so the second read reports no change.
    EXPECT_FALSE (changed);
}
TEST_F (ObjectExchangeTest, DuplicatesGetRemappedIdentifiers)
{
    auto* a = node ("ExchangeNode", 0x1);
    auto* b = node ("ExchangeSpecialNode", 0x2);
    a->value.set (8.0);
    b->value.set (9.0);
    a->link.set (b);

    qel::UidRemapper remapper (0x100);
    // The linked node is duplicated along with a. UIDs 0x1 and 0x2 come out as 0x101 and 0x102, so
    // the copies do not clash with their originals.
    auto* copy = dynamic_cast<ExchangeNode*> (qel::duplicateObject (remapper, context, *a, nullptr));
    ASSERT_NE (copy, nullptr) << messages;
    // The copy did not come from node(), so it needs this reference before it enters made, where
    // TearDown will release it.
    copy->addReference();
    made.push_back (copy);

    EXPECT_EQ (copy->getUid(), 0x101u);
    EXPECT_EQ (copy->value.value, 8.0);
    auto* linked = dynamic_cast<ExchangeSpecialNode*> (copy->link.target);
    ASSERT_NE (linked, nullptr);
    EXPECT_NE (linked, b);
    EXPECT_EQ (linked->getUid(), 0x102u);
    EXPECT_EQ (linked->value.value, 9.0);
}
} // namespace objectExchangeTest
