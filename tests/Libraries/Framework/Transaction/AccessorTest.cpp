// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "TransactionTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"

#include <memory>

namespace accessorTest
{
using namespace transactionTestSupport;

/** Three lockable items A, B and C in the root's left list, the three selected. */
class SelectionEdits : public RecordedSpaceSuite<TransactionTestLibrary>
{
protected:
    void SetUp() override
    {
        RecordedSpaceSuite::SetUp();
        // Spelling out std::pair in the first element fixes the element type, which lets the later
        // ones be bare braces.
        for (auto [name, value] : { std::pair { "A", 1.0 }, { "B", 2.0 }, { "C", 3.0 } })
        {
            auto* item = LockableItem::make (name, value);
            root->left.append (item, false);
            items.push_back (item);
        }
        selection.set ({ items[0], items[1], items[2] }, false);
        accessor.selection.set (&selection, false);
        accessor.objectSpace.set (&space, false);
    }

    // Reads all three items, selected or not, so one comparison shows both what an edit changed
    // and what it left alone.
    std::vector<double> values() const
    {
        std::vector<double> result;
        for (auto* item : items)
            result.push_back (item->value.getValue());
        return result;
    }

    // In the order A, B, C, so an index here matches the position in values(). Plain pointers that
    // the fixture doesn't delete.
    std::vector<LockableItem*> items;
    qel::Selection<MirrorItem> selection;
    // Holds a pointer to the selection, so it is declared after it and destroyed before it.
    qel::SelectionAccessor accessor;
};

TEST_F (SelectionEdits, AnEditOfOneSelectedItemEditsEveryOneAndUndoesInOneStep)
{
    // The caller owns the backup, and restore() only borrows it. Taken through B's value, it still
    // covers A and C, because all three are selected.
    std::unique_ptr<qel::Object> backup (accessor.backup (items[1]->value));
    accessor.restore (items[1]->value, qel::Real (0.5), "Set value", backup.get());
    EXPECT_EQ (values(), (std::vector<double> { 0.5, 0.5, 0.5 }));
    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (lastEdit().toString(), "Set value in A, B and C");

    // One undo has to bring back three different values, 1.0, 2.0 and 3.0, although the edit gave
    // all items the same 0.5.
    service.history.undo();
    EXPECT_EQ (values(), (std::vector<double> { 1.0, 2.0, 3.0 }));
    service.history.redo();
    EXPECT_EQ (values(), (std::vector<double> { 0.5, 0.5, 0.5 }));
}

TEST_F (SelectionEdits, ALockedCounterpartKeepsItsValue)
{
    items[2]->locked.setValue (true, false);
    std::unique_ptr<qel::Object> backup (accessor.backup (items[0]->value));
    accessor.restore (items[0]->value, qel::Real (9.0), "Set value", backup.get());
    EXPECT_EQ (values(), (std::vector<double> { 9.0, 9.0, 3.0 }));
    // The text still names C although its value stayed at 3.0: the lock blocks the change but
    // doesn't shorten the list of names.
    EXPECT_EQ (lastEdit().toString(), "Set value in A, B and C");
}

TEST_F (SelectionEdits, WithOneSelectedItemOnlyItChanges)
{
    // Replaces the selection from SetUp(). With a single target the text stays as passed, without
    // the "in ..." part.
    selection.set ({ items[0] }, false);
    std::unique_ptr<qel::Object> backup (accessor.backup (items[0]->value));
    accessor.restore (items[0]->value, qel::Real (4.0), "Set value", backup.get());
    EXPECT_EQ (values(), (std::vector<double> { 4.0, 2.0, 3.0 }));
    EXPECT_EQ (lastEdit().toString(), "Set value");

    // An item outside the selection is edited alone too.
    accessor.restore (items[1]->name, qel::StringObject ("b"), "Rename", nullptr);
    // A null backup doesn't prevent a record: the text alone marks this as a final edit, unlike
    // the empty text of an intermediate value.
    EXPECT_EQ (lastEdit().toString(), "Rename");
    EXPECT_EQ (items[0]->name.getValue(), "A");
}

TEST_F (SelectionEdits, IntermediateValuesRecordNothingAndTheFinalEditUndoesToTheBackup)
{
    // Must be taken before the first dragged value, while the items still hold 1.0, 2.0 and 3.0.
    std::unique_ptr<qel::Object> backup (accessor.backup (items[0]->value));
    // An empty text and no backup make the edit intermediate: it reaches all selected items at
    // once but adds nothing to the history.
    for (double dragged : { 0.2, 0.3 })
        accessor.restore (items[0]->value, qel::Real (dragged), {}, nullptr);
    EXPECT_EQ (values(), (std::vector<double> { 0.3, 0.3, 0.3 }));
    EXPECT_EQ (numEdits(), 0);
    ASSERT_EQ (source.batches.size(), 2u); // passed on, one batch per intermediate value

    // The items already hold 0.3, so this edit changes no value. The record gets its old values
    // from the backup, and undo skips 0.3 and 0.2 to land on 1.0, 2.0 and 3.0.
    accessor.restore (items[0]->value, qel::Real (0.3), "Drag", backup.get());
    ASSERT_EQ (numEdits(), 1);
    service.history.undo();
    EXPECT_EQ (values(), (std::vector<double> { 1.0, 2.0, 3.0 }));
}

TEST_F (SelectionEdits, ABackupOwnsOneCopyPerTarget)
{
    std::unique_ptr<qel::Object> backup (accessor.backup (items[0]->value));
    // backup() hands out a plain Object, so the copies can be reached only through a cast.
    auto* copies = dynamic_cast<qel::SelectionAccessorBackup*> (backup.get());
    ASSERT_NE (copies, nullptr);
    EXPECT_EQ (copies->getNumCopies(), 3);
    for (auto* item : items)
    {
        // Copies are looked up by the address of the live value they were taken from.
        auto* copy = dynamic_cast<qel::Real*> (copies->findCopy (&item->value));
        ASSERT_NE (copy, nullptr);
        EXPECT_EQ (copy->getValue(), item->value.getValue());
        // A copy stands outside the object tree, so it has no parent even though the original sits
        // in an item.
        EXPECT_EQ (copy->getParent(), nullptr);
    }
    // The class reported is the base Object, so the backup's real type shows only through the
    // dynamic_cast above.
    EXPECT_EQ (backup->getClass(), qel::classOf<qel::Object>());
}

//==============================================================================
/** A lockable item in the root's right list, and a point item initialised into the space. */
class PlainAccessor : public RecordedSpaceSuite<TransactionTestLibrary>
{
protected:
    void SetUp() override
    {
        RecordedSpaceSuite::SetUp();
        holder = LockableItem::make ("holder", 0.5);
        root->right.append (holder, true);
        pointItem = static_cast<PointItem*> (qel::classOf<PointItem>()->createObject (nullptr));
        // The item is put in no list, so the fixture holds its own reference to it until
        // TearDown().
        pointItem->addReference();
        pointItem->initialize (&space, nullptr, root);
    }

    void TearDown() override
    {
        // Pairs with addReference() in SetUp() and comes before the base TearDown(), the reverse
        // of the setup order.
        pointItem->releaseReference();
        RecordedSpaceSuite::TearDown();
    }

    LockableItem* holder = nullptr;
    PointItem* pointItem = nullptr;
};

TEST_F (PlainAccessor, TheServiceAccessorRecordsOneStepBackToTheBackup)
{
    // The holder brings no accessor of its own, so the search ends at the service's.
    auto* accessor = qel::findAccessorFor (holder->value);
    ASSERT_EQ (accessor, &service.getAccessor());
    std::unique_ptr<qel::Object> backup (accessor->backup (holder->value));
    accessor->restore (holder->value, qel::Real (0.25), {}, nullptr);
    EXPECT_EQ (numEdits(), 0);
    // The value went from 0.5 through 0.25 to 0.75. The backup makes the record start at 0.5, so a
    // single undo passes over 0.25.
    accessor->restore (holder->value, qel::Real (0.75), "Set value", backup.get());
    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (lastEdit().toString(), "Set value");
    service.history.undo();
    EXPECT_EQ (holder->value.getValue(), 0.5);

    // The lock applies to the service accessor too: the 0.1 is refused and the undone 0.5 stays.
    holder->locked.setValue (true, false);
    accessor->restore (holder->value, qel::Real (0.1), "Locked", nullptr);
    EXPECT_EQ (holder->value.getValue(), 0.5);
}

TEST_F (PlainAccessor, AnOwnAccessorIsFoundFirstAndAWholeValueRestartsFromTheBackup)
{
    // The search starts at a coordinate nested inside the position and meets the item's accessor
    // before it gets to the service's.
    auto& x = pointItem->position.x;
    ASSERT_EQ (qel::findAccessorFor (x), &pointItem->accessor);
    std::unique_ptr<qel::Object> backup (pointItem->accessor.backup (x));
    pointItem->accessor.restore (x, qel::Real (3.0), {}, nullptr);
    // Here x goes from 0.0 through 3.0 to 5.0, and the record spans 0.0 to 5.0, so neither undo
    // nor redo stops at 3.0.
    pointItem->accessor.restore (x, qel::Real (5.0), "Move", backup.get());
    EXPECT_EQ (x.getValue(), 5.0);
    ASSERT_EQ (numEdits(), 1);
    service.history.undo();
    EXPECT_EQ (x.getValue(), 0.0);
    service.history.redo();
    EXPECT_EQ (x.getValue(), 5.0);
}

} // namespace accessorTest
