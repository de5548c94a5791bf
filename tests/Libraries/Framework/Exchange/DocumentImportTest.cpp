// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
// Documents read as object text and imported into an object space.
#include "../Space/SpaceTestClasses.h"

#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/Class.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"

namespace documentImportTest
{
using namespace spacetest;
using qel::State;

class DocumentImportTest : public SpaceSuite
{
protected:
    /** Reads the document text and imports it as the root of the space, the way an owned
        pointer of the space would hold it. */
    SpaceNode* importDocument (const juce::String& text)
    {
        qel::ToStringExecutionContext context (&errors);
        auto document = State::parse (context, text, "demo.compo");
        // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
        // recorded here and the null return lets the caller stop.
        EXPECT_NE (document, nullptr) << errors;
        if (document == nullptr)
            return nullptr;

        auto pointer = std::make_shared<State>();
        pointer->setOwnedPointer (document);
        qel::ObjectImporter importer (context, pointer, nullptr, qel::importDiscardsOutdated);
        qel::Object* root = nullptr;
        // root stays null when no object could be made, and the space is then left without a new
        // root.
        importer.readObject (&space, root, qel::findClassByName ("SpaceNode"));
        if (root == nullptr)
            return nullptr;
        space.setRootObject (*root, false);
        // Gives null when the root is of a class not derived from SpaceNode, so callers check the
        // result before using it.
        return dynamic_cast<SpaceNode*> (root);
    }

    /** Loads more text into an object already in the space. */
    bool loadInto (qel::Object& object, const juce::String& text)
    {
        qel::ToStringExecutionContext context (&errors);
        auto state = State::parse (context, text, "update");
        EXPECT_NE (state, nullptr) << errors;
        // No flags are passed here, unlike in importDocument, so this is a plain update of an
        // object that already exists.
        qel::ObjectImporter importer (context, state, nullptr, 0);
        return importer.importObject (object);
    }

    // Collects the messages of both helpers. UID conflicts do not arrive here: the tests find
    // those in reports.
    juce::String errors;
};

TEST_F (DocumentImportTest, LinksToObjectsDefinedLaterResolveAfterTheImport)
{
    auto* root = importDocument (R"(
        'SpaceNode @10 {
          name = "show",
          link = -> @30,
          target = -> @30,
          children = {
            => 'SpaceNode @20 {name = "intro", link = {-> @30, "position.x"}, target = -> @30},
            => 'SpaceNode @30 {name = "outro", link = -> @20, position = {x = 4.0}, ref = -> @20, target = -> @10}
          }
        })");
    ASSERT_NE (root, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;

    auto* intro = root->find ("intro");
    auto* outro = root->find ("outro");
    ASSERT_NE (intro, nullptr);
    ASSERT_NE (outro, nullptr);
    // UIDs are written in hexadecimal in the text, so @10 is 0x10, which is 16 in decimal.
    EXPECT_EQ (space.findObject (0x10), root);
    EXPECT_EQ (space.findObject (0x20), intro);
    EXPECT_EQ (space.findObject (0x30), outro);

    // Weak pointers and links name their targets by UID and are resolved on use, whatever the
    // document order.
    EXPECT_EQ (root->target.get(), outro);
    EXPECT_EQ (intro->target.get(), outro);
    EXPECT_EQ (outro->target.get(), root);
    EXPECT_EQ (root->link.get(), outro);
    // The link in the text also carries the path "position.x", so it leads to that variable inside
    // outro and not to outro itself.
    EXPECT_EQ (intro->link.get(), &outro->position.x);
    EXPECT_EQ (outro->link.get(), intro);
    // A reference read at load time finds an object made earlier in the same import.
    EXPECT_EQ (outro->ref.target, intro);
    EXPECT_DOUBLE_EQ (outro->position.x.getRealValue(), 4.0);
}

TEST_F (DocumentImportTest, MissingReferenceTargetIsReported)
{
    auto* root = importDocument (R"(
        'SpaceNode @10 {
          name = "show",
          children = {=> 'SpaceNode @20 {name = "intro", ref = -> @4d2, link = -> @4d3, target = -> @4d4}}
        })");
    ASSERT_NE (root, nullptr);
    EXPECT_EQ (root->find ("intro")->target.get(), nullptr);
    // Three targets are missing, yet the whole error text is one line, about ref. That one is
    // looked up during the load, while the weak pointer and the link simply give null when read.
    EXPECT_EQ (errors, "Error: Could not find object with uid @4d2 in service -> data -> show -> intro -> Ref (in StateObjectImporter::readObject)\n");
    EXPECT_EQ (root->find ("intro")->link.get(), nullptr);
}

TEST_F (DocumentImportTest, FormerClassNamesLoadAsCurrentClasses)
{
    auto* root = importDocument (R"(
        'CompositeLayerGenerator @10 {
          name = "show",
          children = {=> 'Vector2 @20 {name = "old", position = {x = 1.5}}}
        })");
    ASSERT_NE (root, nullptr) << errors;
    EXPECT_TRUE (errors.isEmpty()) << errors;
    // The text names the root class CompositeLayerGenerator and the child class Vector2. Both load
    // under their current names without any message, and the child keeps its position.
    EXPECT_EQ (root->getClassName(), "Compo");
    auto* old = root->find ("old");
    ASSERT_NE (old, nullptr);
    EXPECT_EQ (old->getClassName(), "Vector2d");
    EXPECT_NE (dynamic_cast<SpaceVector*> (old), nullptr);
    EXPECT_DOUBLE_EQ (old->position.x.getRealValue(), 1.5);
}

TEST_F (DocumentImportTest, UidConflictIsReportedOncePerOccupiedUid)
{
    auto* root = importDocument (R"(
        'SpaceNode @10 {
          name = "show",
          children = {=> 'SpaceNode @20 {name = "a"}, => 'SpaceNode @21 {name = "b"}}
        })");
    ASSERT_NE (root, nullptr) << errors;

    // A second branch claims UID @20, which belongs to a child of another owner.
    auto* branch = makeNode ("branch");
    root->addChild (branch);
    // The UID @20 is held by a and the next one, @21, by b, so copy ends up with @22. Each
    // occupied number tried gives one report, and the load still succeeds.
    EXPECT_TRUE (loadInto (*branch, "{children = {=> 'SpaceNode @20 {name = \"copy\"}}}")) << errors;
    EXPECT_EQ (reports.joinIntoString ("\n"),
               "Error: !!!!!!!!! UID Conflict !!!!!!!!!a vs. copy both have UID @20\n"
               "Error: !!!!!!!!! UID Conflict !!!!!!!!!b vs. copy both have UID @21");
    auto* copy = root->find ("copy");
    ASSERT_NE (copy, nullptr);
    EXPECT_EQ (copy->getUid(), 0x22u);
    EXPECT_EQ (root->find ("a")->getParent(), root); // not taken from its owner
}

TEST_F (DocumentImportTest, ReloadReusesChildrenOfTheSameOwner)
{
    auto* root = importDocument (R"('SpaceNode @10 {name = "show", children = {=> 'SpaceNode @20 {name = "a"}}})");
    ASSERT_NE (root, nullptr) << errors;
    auto* a = root->find ("a");
    // A value that the second text does not mention, set so that the reset to the default becomes
    // visible.
    a->position.x.setValue (9.0, true);

    EXPECT_TRUE (loadInto (*root, "{children = {=> 'SpaceNode @20 {name = \"a2\"}}}")) << errors;
    ASSERT_EQ (root->children.size(), 1u);
    // The child with UID @20 already belongs to the object being loaded, so it is updated in
    // place. Pointers to it stay valid and no conflict is reported.
    EXPECT_EQ (root->children[0], a);
    EXPECT_EQ (a->name.getValue(), "a2");
    EXPECT_DOUBLE_EQ (a->position.x.getRealValue(), 0.0); // declared defaults first
    EXPECT_TRUE (reports.isEmpty());
}

TEST_F (DocumentImportTest, StateMakingAnObjectItsOwnAncestorIsRefused)
{
    auto* root = importDocument (R"('SpaceNode @10 {name = "show", children = {=> 'SpaceNode @20 {name = "a"}}})");
    ASSERT_NE (root, nullptr) << errors;
    auto* a = root->find ("a");

    // @10 is the root, which contains a. Accepting it as a child of a would close a loop in the
    // parent chain, so the load fails and both objects stay where they were.
    EXPECT_FALSE (loadInto (*a, "{children = {=> 'SpaceNode @10 {name = \"loop\"}}}"));
    EXPECT_EQ (errors, "Error: Object @10 cannot be its own ancestor (in ObjectImporter::createPointedObject)\n");
    EXPECT_TRUE (a->children.empty());
    EXPECT_EQ (root->getParent(), &space);
}
TEST_F (DocumentImportTest, ANestedObjectClaimingTheRootsUidDoesNotTakeTheRoot)
{
    // UID 1 is the root's: a second object asking for it gets another UID, not the root.
    auto* root = importDocument (R"('SpaceNode @1 {name = "show", children = {=> 'SpaceNode @1 {name = "inner"}}})");
    ASSERT_NE (root, nullptr) << errors;
    EXPECT_EQ (space.getRootObject(), root);
    auto* inner = root->find ("inner");
    ASSERT_NE (inner, nullptr);
    // UID 1 is taken, so the inner node gets the next number, 2. Looking up UID 1 must go on
    // finding the root.
    EXPECT_EQ (inner->getUid(), 2u);
    EXPECT_EQ (space.findObject (1), root);
    EXPECT_EQ (reports.joinIntoString ("\n"), "Error: !!!!!!!!! UID Conflict !!!!!!!!!show vs. inner both have UID @1");
}
} // namespace documentImportTest
