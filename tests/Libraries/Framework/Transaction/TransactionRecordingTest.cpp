// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "TransactionTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"
#include "Libraries/Framework/Transaction/TransactionBuilderImplementation.h"
#include "Libraries/Framework/Transaction/TransactionMakerObjectSpaceView.h"

namespace transactionRecordingTest
{
using namespace transactionTestSupport;
using qel::State;

// The inherited SetUp gives each test a root item named "root" with value 1.0, a mirror source
// that records batches, and a history holding one marker record.
class TransactionRecording : public RecordedSpaceSuite<TransactionTestLibrary>
{
protected:
    // Dereferences without a check, so it may be called only while the space has a mirror source:
    // after clearMirrorSource() the space returns null here.
    qel::TransactionMakerObjectSpaceView& maker() { return *space.getTransactionMaker(); }
};

// The inner guard closes first and becomes a record of the outer one; the history and the mirror
// source see the result only when the outer guard closes.
TEST_F (TransactionRecording, NestedGuardsGiveOneCompositeHoldingTheInnerOne)
{
    {
        qel::TransactionBuilder outer ("Outer", *root);
        root->value.setValue (2.0, true);
        {
            qel::TransactionBuilder inner ("Inner", *root);
            root->name.setValue ("renamed", true);
        }
        EXPECT_EQ (numEdits(), 0); // the inner edit is not an edit of its own
        EXPECT_TRUE (source.batches.empty());
    }

    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (lastEdit().toString(), "Outer");
    // The inner composite is listed by its name, in second place, because it was opened after the
    // value change.
    EXPECT_EQ (recordTexts (lastEdit()), juce::StringArray ({ "Update Real 2.000000000000", "Inner" }));
    auto& composite = static_cast<qel::CompositeTransaction&> (lastEdit());
    EXPECT_EQ (recordTexts (*composite.transactions[1]), juce::StringArray ({ "Update String \"renamed\"" }));
    EXPECT_TRUE (lastEdit().performTime.isSet());
    EXPECT_EQ (service.numHistoryRequests, 1); // only the outermost level asks

    ASSERT_EQ (source.batches.size(), 1u);
    // The batch is flat: the inner composite's change becomes a plain message after the outer
    // one's, with no trace of the nesting.
    EXPECT_EQ (describeBatch (source.batches[0]), juce::StringArray ({ "first @1.value 2.000000000000", "first @1.name \"renamed\"" }));
}

TEST_F (TransactionRecording, ConsecutiveChangesOfOneObjectGiveOneUpdateFromTheSnapshot)
{
    {
        qel::TransactionBuilder guard ("Drag", root->value);
        // The root's value starts at 1.0, so the guard sees 1, 2, 3, 4. One record must hold just
        // the two ends: old 1.0 and new 4.0.
        for (double v : { 2.0, 3.0, 4.0 })
            root->value.setValue (v, true);
    }
    ASSERT_EQ (numEdits(), 1);
    auto& composite = static_cast<qel::CompositeTransaction&> (lastEdit());
    ASSERT_EQ (composite.transactions.size(), 1);
    auto* update = dynamic_cast<qel::UpdateObjectMirroredTransaction*> (composite.transactions[0]);
    ASSERT_NE (update, nullptr);
    EXPECT_EQ (update->newState->getReal(), 4.0);
    ASSERT_NE (update->oldState, nullptr);
    EXPECT_EQ (update->oldState->getReal(), 1.0);
    EXPECT_EQ (update->target.toString(), "first @1.value");
}

// The value goes 1, 2, 3 and back to 1, so the end equals the snapshot. No record is left, and the
// empty edit reaches neither the history nor the mirror source.
TEST_F (TransactionRecording, AValueChangedBackRecordsAndPostsNothing)
{
    {
        qel::TransactionBuilder guard ("Nothing", *root);
        root->value.setValue (2.0, true);
        root->value.setValue (3.0, true);
        root->value.setValue (1.0, true);
    }
    EXPECT_EQ (numEdits(), 0);
    EXPECT_TRUE (source.batches.empty());
    EXPECT_EQ (maker().getNumLevels(), 0);
}

TEST_F (TransactionRecording, DestroyRecordsComeLastAndAreNotSent)
{
    auto* doomed = MirrorItem::make ("doomed", 3.0);
    // Appended before the guard opens, so this change is in neither the edit nor the batch checked
    // below.
    root->left.append (doomed, true);
    // Read before the removal, after which the pointer is not used again.
    const auto doomedUid = doomed->getUid();
    {
        qel::TransactionBuilder guard ("Replace", *root);
        root->left.removeAt (0, true);
        root->value.setValue (5.0, true);
        root->right.append (MirrorItem::make ("made", 4.0), true);
    }
    ASSERT_EQ (numEdits(), 1);
    const auto texts = recordTexts (lastEdit());
    // Five records: the left list, the value, the created item, the right list and the deletion.
    // The deletion comes last although its cause, removeAt, ran first.
    ASSERT_EQ (texts.size(), 5) << texts.joinIntoString ("\n");
    EXPECT_TRUE (texts[0].startsWith ("Update OwnedVector(MirrorItem)")) << texts[0];
    EXPECT_EQ (texts[1], "Update Real 5.000000000000");
    EXPECT_TRUE (texts[2].startsWith ("Create MirrorItem {name = \"made\"")) << texts[2]; // its State is taken when posted
    EXPECT_TRUE (texts[3].startsWith ("Update OwnedVector(MirrorItem)")) << texts[3];
    EXPECT_TRUE (texts[4].startsWith ("Delete MirrorItem {name = \"doomed\"")) << texts[4];

    auto& composite = static_cast<qel::CompositeTransaction&> (lastEdit());
    auto* destroyed = dynamic_cast<qel::DestroyObjectMirroredTransaction*> (composite.transactions[4]);
    ASSERT_NE (destroyed, nullptr);
    EXPECT_EQ (destroyed->target.getStoredAddress().uid, doomedUid); // found again by address

    ASSERT_EQ (source.batches.size(), 1u);
    const auto sent = describeBatch (source.batches[0]);
    // Four of the five records are sent. The other side learns of the removal from the left list's
    // update, and no message mentions the doomed item.
    ASSERT_EQ (sent.size(), 4) << sent.joinIntoString ("\n"); // the destruction itself is not sent
    EXPECT_FALSE (sent.joinIntoString ("\n").contains ("doomed"));
}

// The modal guard puts a level of its own on the maker's stack and suspends it. Guards opened
// inside must neither record nor leave a level behind.
TEST_F (TransactionRecording, AnEditInsideAModalLoopRecordsNothingAndLeavesTheStack)
{
    {
        qel::ModalLoopGuard modal;
        EXPECT_TRUE (service.isInsideModalLoop());
        EXPECT_EQ (maker().getNumLevels(), 1);
        {
            qel::TransactionBuilder guard ("Inside", *root);
            root->value.setValue (7.0, true);
            // Both kinds of guard are tried, so neither the recording nor the volatile one gets
            // round the suspension.
            qel::VolatileTransactionBuilder change (*root);
            root->name.setValue ("changed", true);
        }
        // Still the modal guard's one level, now that the two inner guards have closed.
        EXPECT_EQ (maker().getNumLevels(), 1);
        EXPECT_TRUE (maker().isSuspended());
    }
    EXPECT_FALSE (service.isInsideModalLoop());
    EXPECT_EQ (maker().getNumLevels(), 0);
    EXPECT_EQ (numEdits(), 0);
    EXPECT_TRUE (source.batches.empty());
    EXPECT_EQ (root->value.getValue(), 7.0); // the edit itself happened

    // Recording resumes once the loop ends.
    {
        qel::TransactionBuilder guard ("After", *root);
        root->value.setValue (8.0, true);
    }
    EXPECT_EQ (numEdits(), 1);
}

// A volatile guard posts changes without making an edit, and merges repeated changes of one object
// into one message with its latest value.
TEST_F (TransactionRecording, AVolatileGuardPostsOneBatchWithOneMessagePerChangedObject)
{
    {
        qel::VolatileTransactionBuilder guard (*root);
        EXPECT_TRUE (space.isInVolatileTransaction());
        for (double v : { 2.0, 3.0, 4.0 })
            root->value.setValue (v, true);
        root->name.setValue ("dragged", true);
        // Every deeper level is volatile too.
        qel::TransactionBuilder inner ("Inner", *root);
        root->value.setValue (5.0, true);
    }
    EXPECT_EQ (numEdits(), 0);
    // Locals are destroyed in reverse order, so inner closes before guard and its batch is the
    // first.
    ASSERT_EQ (source.batches.size(), 2u); // the inner level posts its own batch as it closes
    EXPECT_EQ (describeBatch (source.batches[0]), juce::StringArray ({ "first @1.value 5.000000000000" }));
    // The outer batch covers the whole scope: value went through 2, 3, 4 and 5, and only 5 is
    // sent. Sorting keeps the check independent of the message order.
    auto sent = describeBatch (source.batches[1]);
    sent.sort (false);
    EXPECT_EQ (sent, juce::StringArray ({ "first @1.name \"dragged\"", "first @1.value 5.000000000000" }));

    // A volatile level that saw nothing posts nothing.
    {
        qel::VolatileTransactionBuilder idle (*root);
    }
    EXPECT_EQ (source.batches.size(), 2u);
}

// The enclosing recording level decides: the volatile guard opens a second level, but its change
// is kept as a record named "Volatile" and posted once with the edit.
TEST_F (TransactionRecording, AVolatileRequestInsideARecordingLevelBecomesPartOfTheEdit)
{
    {
        qel::TransactionBuilder guard ("Edit", *root);
        qel::VolatileTransactionBuilder change (*root);
        EXPECT_FALSE (space.isInVolatileTransaction());
        EXPECT_EQ (maker().getNumLevels(), 2);
        root->value.setValue (9.0, true);
    }
    ASSERT_EQ (numEdits(), 1);
    EXPECT_EQ (recordTexts (lastEdit()), juce::StringArray ({ "Volatile" }));
    ASSERT_EQ (source.batches.size(), 1u);
    EXPECT_EQ (describeBatch (source.batches[0]), juce::StringArray ({ "first @1.value 9.000000000000" }));
}

// In both cases the guard has no builder, and the changes still take effect.
TEST_F (TransactionRecording, ObjectsOutsideASpaceOrWithoutMirrorSourceRecordNothing)
{
    auto* loose = MirrorItem::make ("loose");
    // The item has no owner, so the test holds the reference that keeps it alive until the release
    // below.
    loose->addReference();
    {
        qel::TransactionBuilder guard ("Loose", *loose);
        EXPECT_EQ (guard.getBuilder(), nullptr);
        // Without a builder the guard reports objects as included, even the root, which has
        // nothing to do with the loose item.
        EXPECT_TRUE (guard.includesObject (*root));
        loose->value.setValue (2.0, true);
    }
    loose->releaseReference();

    space.clearMirrorSource();
    EXPECT_EQ (space.getTransactionMaker(), nullptr);
    {
        qel::TransactionBuilder guard ("Unmirrored", *root);
        EXPECT_EQ (guard.getBuilder(), nullptr);
        root->value.setValue (3.0, true);
    }
    EXPECT_EQ (root->value.getValue(), 3.0);
    EXPECT_EQ (numEdits(), 0);
    EXPECT_TRUE (source.batches.empty());

    // The first mirror source set stays.
    BatchRecorder other;
    space.setMirrorSource (&source);
    space.setMirrorSource (&other);
    // The second call is ignored rather than replacing the source or failing.
    EXPECT_EQ (space.getMirrorSource(), &source);
}

// With giveHistory off, the service returns null when asked for a history. The batch still goes
// out, but no edit is stored.
TEST_F (TransactionRecording, AnOuterEditWithoutHistoryIsPostedThenDropped)
{
    service.giveHistory = false;
    {
        qel::TransactionBuilder guard ("Posted", *root);
        root->value.setValue (6.0, true);
    }
    EXPECT_EQ (numEdits(), 0);
    ASSERT_EQ (source.batches.size(), 1u);
    EXPECT_EQ (describeBatch (source.batches[0]), juce::StringArray ({ "first @1.value 6.000000000000" }));
}

TEST_F (TransactionRecording, AMismatchedLevelIsReportedAndItsEditDropped)
{
    // A recording level above a volatile one cannot be opened through the space: push one.
    auto* below = new qel::VolatileTransactionBuilderImplementation (&source);
    maker().push (below);
    auto* recording = new qel::CreateTransactionBuilderImplementation (&source, space, "Lost", nullptr);
    maker().push (recording);
    root->value.setValue (2.0, true);
    // The recording level is already off the stack when the mismatch is reported: the messages
    // give a size of 1 and name the volatile level as the last one.
    space.leaveTransaction (recording);

    const auto errors = service.getErrors();
    ASSERT_EQ (errors.size(), 3) << errors.joinIntoString ("\n");
    EXPECT_EQ (errors[0], "fatal: TransactionMakerObjectSpaceView::leave get a bad transaction. Transactions size: 1");
    EXPECT_EQ (errors[1], "transaction back: " + juce::String ((juce::uint64) (juce::pointer_sized_uint) below));
    EXPECT_EQ (errors[2], "transaction back type: class qel::VolatileTransactionBuilderImplementation");

    space.leaveTransaction (below); // posts the one change the volatile level saw: none
    EXPECT_TRUE (source.batches.empty());
    EXPECT_EQ (numEdits(), 0);
}

TEST_F (TransactionRecording, RecordTextsNameTheClassAndTheValue)
{
    // A State without a class gives "<noclass>" in the text, while a record without any State, as
    // in the third case, falls back to "Create Object".
    auto classless = std::make_shared<State> (std::int64_t (5));
    auto text = std::make_shared<State> ("x");
    text->setClass (qel::findClassByName ("String"));
    struct Case
    {
        qel::Transaction* record;
        juce::String expected;
    };
    const Case cases[] = {
        { new qel::UpdateObjectMirroredTransaction (nullptr, text, nullptr), "Update String \"x\"" },
        { new qel::UpdateObjectMirroredTransaction (nullptr, classless, nullptr), "Update <noclass> 5" },
        { new qel::CreateObjectMirroredTransaction (nullptr, nullptr), "Create Object" },
        { new qel::CreateObjectMirroredTransaction (nullptr, classless), "Create <noclass> 5" },
        { new qel::DestroyObjectMirroredTransaction (nullptr, text), "Delete String \"x\"" },
        { new qel::CompositeTransaction(), "Composite Transaction" },
        { new qel::CompositeTransaction ("Move"), "Move" },
        { new qel::DummyTransaction ("Open show"), "Open show" },
    };
    for (auto& c : cases)
    {
        EXPECT_EQ (c.record->toString(), c.expected);
        // A name that is set replaces the generated text, whichever kind of record it is.
        c.record->setName ("Named");
        EXPECT_EQ (c.record->toString(), "Named");
        // No composite owns these records, so the loop deletes them itself.
        delete c.record;
    }
}

TEST_F (TransactionRecording, ACreateRecordWhoseObjectWentBeforePostingSendsNothing)
{
    qel::CompositeTransaction composite;
    auto* item = MirrorItem::make ("brief");
    root->left.append (item, true);
    // The State is null because a create record takes it when posted. Here the item is removed
    // before that, so there is nothing to take.
    composite.transactions.append (new qel::CreateObjectMirroredTransaction (item, nullptr), false);
    root->left.removeAt (0, true);

    BatchRecorder target;
    composite.post (target);
    EXPECT_TRUE (target.batches.empty());
    // The record stays in the composite with no State, hence the bare text.
    EXPECT_EQ (composite.transactions[0]->toString(), "Create Object");
    composite.postRedo (target); // never filled: skipped
    EXPECT_TRUE (target.batches.empty());
}

TEST_F (TransactionRecording, PostingUndoAndRedoLeaveThePerformTime)
{
    // The new State comes first and the old one second: post and redo use 2.0, undo uses 1.0.
    qel::UpdateObjectMirroredTransaction update (&root->value, std::make_shared<State> (2.0), std::make_shared<State> (1.0));
    BatchRecorder target;
    update.post (target);
    const auto posted = update.performTime.getValue();
    EXPECT_TRUE (update.performTime.isSet());
    update.postUndo (target);
    update.postRedo (target);
    EXPECT_EQ (update.performTime.getValue(), posted);
    // Each of the three calls posted one batch; index 1 is the undo's.
    ASSERT_EQ (target.batches.size(), 3u);
    EXPECT_EQ (describeBatch (target.batches[1]), juce::StringArray ({ "first @1.value 1.000000000000" }));
}

// Snapshots must not be mixed up when a new object takes over the memory of one destroyed in the
// same edit.
TEST_F (TransactionRecording, AnObjectMadeWhereADestroyedOneLivedUndoesToTheRightValues)
{
    auto* old = RecycledItem::make ("old", 5.0);
    root->left.append (old, true);
    const auto oldUid = old->getUid();
    const auto before = snapshotOf (space);
    // Kept as a plain address for comparison, since the item is gone by then.
    void* address = old;
    std::uint64_t newUid = 0;
    {
        qel::TransactionBuilder guard ("Swap", *root, true);
        root->left.removeAt (0, true);
        auto* made = RecycledItem::make ("new", 7.0);
        // The test proves nothing unless the address is reused, so it stops here otherwise.
        // RecycledItem's slot is free again once the old item is deleted.
        ASSERT_EQ ((void*) made, address);
        root->right.append (made, true);
        newUid = made->getUid();
        // Taken while the value is 7.0, before the change to 6.0, so undo must send 7.0. The
        // destroyed item's 5.0 at the same address would be the wrong answer.
        guard.addObject (made->value, false); // its own value, not the destroyed item's
        made->value.setValue (6.0, true);
    }
    const auto after = snapshotOf (space);
    const auto texts = recordTexts (lastEdit());
    ASSERT_TRUE (texts.contains ("Update Real 6.000000000000")) << texts.joinIntoString ("\n");
    const auto valueAddress = "first " + qel::uidToText (newUid) + ".value";

    // Drops the edit's own batch so that index 0 below is the undo's.
    source.batches.clear();
    service.history.undo();
    ASSERT_EQ (source.batches.size(), 1u);
    const auto undone = describeBatch (source.batches[0]);
    EXPECT_TRUE (undone.contains (valueAddress + " 7.000000000000")) << undone.joinIntoString ("\n");
    // Compares names, values and list UIDs, so the old item must return under its former UID and
    // in its former list.
    EXPECT_EQ (snapshotOf (space), before);
    auto* back = dynamic_cast<MirrorItem*> (space.findObject (oldUid));
    ASSERT_NE (back, nullptr);
    EXPECT_EQ (back->value.getValue(), 5.0);
    EXPECT_EQ (space.findObject (newUid), nullptr);

    service.history.redo();
    // Redo has to bring back the new item under the same UID, since the snapshot is keyed by it.
    EXPECT_EQ (snapshotOf (space), after);
}

} // namespace transactionRecordingTest
