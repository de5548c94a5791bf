// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "LinkTestSupport.h"

#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/VimorSDK/Tool/ToolLookup.h"

namespace toolLookupTest
{
using namespace linkTestSupport;

/** Owner (bank) -> middle -> leaf, every one an annotated element. */
class ToolLookup : public LinkFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because owner is used right after it.
        LinkFixture::SetUp();
        bank = make<vimor::LinkBank>();
        owner->tools.append (bank, false);
        middle = TestLinkOwner::make ("Middle");
        owner->children.append (middle, false);
        leaf = TestLinkOwner::make ("Leaf");
        middle->children.append (leaf, false);
    }

    qel::Class* bankClass() const { return qel::classOf<vimor::LinkBank>(); }

    // Plain pointers into the tree below owner, which holds the objects. They are good only while
    // the object is in the tree or referenced elsewhere.
    vimor::LinkBank* bank = nullptr;
    TestLinkOwner* middle = nullptr;
    TestLinkOwner* leaf = nullptr;
};

TEST_F (ToolLookup, FindToolLooksLocallyOrUpToTheDocumentTopElement)
{
    // The bank sits two levels above the leaf. A local search looks at the leaf's own tools and
    // misses it, while the default search climbs from leaf through middle to owner.
    EXPECT_EQ (vimor::findTool (*leaf, bankClass(), { .localOnly = true }), nullptr);
    EXPECT_EQ (vimor::findTool (*leaf, bankClass()), bank);
    EXPECT_EQ (vimor::collectTools (*leaf, bankClass()), std::vector<vimor::Tool*> ({ bank }));

    bank->editable.setValue (qel::ActivationState::inactive);
    EXPECT_EQ (vimor::findTool (*leaf, bankClass(), { .skipNonEditable = true }), nullptr);
    // Made editable again, so that the null result further down can come only from the document
    // boundary.
    bank->editable.setValue (qel::ActivationState::active);

    // Middle becomes the content of a document: the walk stops there, collecting does not.
    auto* documentClass = qel::findClassByName ("Document(AnnotatedElement)");
    ASSERT_NE (documentClass, nullptr);
    auto* document = dynamic_cast<vimor::Document*> (documentClass->createObject (nullptr));
    ASSERT_NE (document, nullptr);
    document->addReference();
    // Removing middle from the children drops the reference held there. This extra one keeps
    // middle, and the leaf below it, alive until the document holds it; it is given back right
    // after. The document is guarded in the same way until owner->others has it.
    middle->addReference();
    owner->children.remove (middle, false);
    document->content.set (middle, false);
    middle->releaseReference (false);
    owner->others.set (document, false);
    document->releaseReference (false);
    EXPECT_EQ (vimor::findDocumentTopElement (*leaf), middle);
    EXPECT_EQ (vimor::findTool (*leaf, bankClass()), nullptr);
    EXPECT_EQ (vimor::collectTools (*leaf, bankClass()), std::vector<vimor::Tool*> ({ bank }));
}

TEST_F (ToolLookup, CreatingABankPlacesItOnTheTopElementInOneUndoableTransaction)
{
    transactionTestSupport::BatchRecorder mirror;
    service.dataSpace.setMirrorSource (&mirror);
    // Removes the bank from the set-up, so bank is not used from here on. The transactions are
    // counted after this step, which leaves the clearing out of the comparison.
    owner->tools.clear (true);
    const int before = service.history.transactions.size();

    auto* created = vimor::createTool (*leaf, bankClass(), false);
    ASSERT_NE (created, nullptr);
    // The request came from the leaf, yet the tool lands on owner, the top element here, and the
    // leaf stays without tools.
    ASSERT_EQ (owner->tools.size(), 1);
    EXPECT_EQ (owner->tools.get (0), created);
    EXPECT_EQ (leaf->tools.size(), 0);
    auto* transactions = &service.history.transactions;
    ASSERT_EQ (transactions->size(), before + 1);
    // The transaction name is made from the friendly name of the class: "Create " and "Links".
    EXPECT_EQ (static_cast<qel::NameableObject*> (transactions->getElement (transactions->size() - 1))->getName(), "Create Links");

    service.history.undo();
    EXPECT_EQ (owner->tools.size(), 0);

    // The undo left no bank to find, so this call creates one, and the local option puts it on the
    // leaf itself instead of on owner.
    EXPECT_EQ (vimor::findOrCreateTool (*leaf, bankClass(), { .localOnly = true })->getParent(), &leaf->tools);
    // The mirror is a local of this test, so the data space has to let go of it before it is
    // destroyed.
    service.dataSpace.clearMirrorSource();
}

TEST_F (ToolLookup, WithoutAToolsVectorCreatingAnswersNone)
{
    // A link that belongs to no tree: there is no tools vector to put a bank into, and both calls
    // answer null.
    Holder<vimor::Link> loose (make<vimor::Link>());
    EXPECT_EQ (vimor::createTool (*loose, bankClass(), false), nullptr);
    EXPECT_EQ (vimor::getToolsVectorFor (*loose, true, false), nullptr);
}

} // namespace toolLookupTest
