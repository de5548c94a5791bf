// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "TransactionTestSupport.h"

#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace historyTest
{
using namespace transactionTestSupport;
using qel::State;

/** A record that counts what is asked of it and sends one message naming itself. */
class CountingTransaction : public qel::Transaction
{
public:
    explicit CountingTransaction (const juce::String& name)
        : qel::Transaction (name) {}

    // Posts nothing, so each batch that these records leave in the target comes from an undo or a
    // redo.
    void perform (qel::MessageProcessor&) override { ++performed; }
    void undo (qel::MessageProcessor& processor) override
    {
        ++undone;
        processor.postState (std::make_shared<State> ("undo " + getName()), nullptr);
    }
    void redo (qel::MessageProcessor& processor) override
    {
        ++redone;
        processor.postState (std::make_shared<State> ("redo " + getName()), nullptr);
    }

    // The counts prove that a record ran even when the history has no processor and no text can be
    // posted.
    int performed = 0, undone = 0, redone = 0;
};

class HistoryBehaviour : public TransactionSuite<TransactionTestLibrary>
{
protected:
    // Leaves the history empty. A test that wants its first added record to be undoable calls
    // clear() first, because the record at index 0 can't be undone.
    void SetUp() override { history.messageProcessor.set (&target, false); }

    /** Adds records named "1", "2", ... after the marker record. */
    void addRecords (int count)
    {
        // Counting from 1 makes each name equal its index, provided exactly one record is there
        // already.
        for (int i = 1; i <= count; ++i)
            history.add (new CountingTransaction (juce::String (i)));
    }
    // The cast is unchecked. After clear(), index 0 holds the history's own marker, which is not a
    // CountingTransaction, so record (0) is valid only in a test that fills an empty history
    // itself.
    CountingTransaction& record (int index) { return static_cast<CountingTransaction&> (*history.transactions[index]); }

    /** The texts of the batches posted so far, one line per batch. */
    juce::StringArray posted()
    {
        juce::StringArray lines;
        for (auto& batch : target.batches)
        {
            // States of one batch share a line. Two undos merged into one batch would read "undo
            // 2, undo 1" on one line and fail the comparisons, which expect a line per step.
            juce::StringArray texts;
            for (auto& state : batch)
                texts.add (state->getString());
            lines.add (texts.joinIntoString (", "));
        }
        return lines;
    }

    // Declared before the history, which points to it, so that it is destroyed after it.
    BatchRecorder target;
    qel::History history;
};

TEST_F (HistoryBehaviour, TheClearPointFollowsThePosition)
{
    EXPECT_FALSE (history.isAtClearPoint()); // empty: no record 0 to read
    // Leaves a single marker record at position 0, and that position is the clear point.
    history.clear ("Clear history");
    EXPECT_TRUE (history.isAtClearPoint());
    addRecords (1);
    EXPECT_FALSE (history.isAtClearPoint());
    history.undo();
    EXPECT_TRUE (history.isAtClearPoint());

    // The position alone doesn't decide: this marker is also the sole record, at position 0, but
    // with this text it isn't a clear point.
    history.clear ("Open show");
    EXPECT_FALSE (history.isAtClearPoint());
    EXPECT_EQ (history.transactions.size(), 1);
    EXPECT_EQ (history.getTransactionText (0), "Open show");
}

TEST_F (HistoryBehaviour, AddingAfterUndosDropsTheUndoneRecords)
{
    history.clear ("Clear history");
    addRecords (3);
    // With the marker there are four records and the position is 3. Two undos move it to 1 and
    // keep all four. The add then drops "2" and "3", leaving the marker, "1" and "new", with the
    // position at 2.
    history.undo();
    history.undo();
    EXPECT_EQ (history.getPosition(), 1);
    EXPECT_EQ (history.transactions.size(), 4);
    history.add (new CountingTransaction ("new"));
    EXPECT_EQ (history.transactions.size(), 3);
    EXPECT_EQ (history.getPosition(), 2);
    EXPECT_EQ (history.getTransactionText (2), "new");
    EXPECT_FALSE (history.canRedo());
}

TEST_F (HistoryBehaviour, UndoAndRedoStopAtTheEnds)
{
    history.add (new CountingTransaction ("first")); // the first record of an empty history
    EXPECT_EQ (history.getPosition(), 0);
    EXPECT_FALSE (history.canUndo());
    EXPECT_FALSE (history.canRedo());
    history.undo();
    history.redo();
    EXPECT_EQ (history.getPosition(), 0);
    // Being at record 0 means there is nothing before it to return to, so its undo() is never
    // called.
    EXPECT_EQ (record (0).undone, 0);
    EXPECT_TRUE (target.batches.empty());

    addRecords (2);
    history.redo(); // at the last record
    EXPECT_EQ (history.getPosition(), 2);
    history.undo();
    history.undo();
    // The third call finds no step left, which is why only two lines are posted.
    history.undo(); // at record 0
    EXPECT_EQ (history.getPosition(), 0);
    EXPECT_EQ (posted(), juce::StringArray ({ "undo 2", "undo 1" }));
}

TEST_F (HistoryBehaviour, GoToStepsOneRecordAtATime)
{
    history.clear ("Clear history");
    addRecords (4);
    history.goTo (4);
    EXPECT_TRUE (target.batches.empty()); // the current position posts nothing

    history.goTo (1);
    EXPECT_EQ (history.getPosition(), 1);
    EXPECT_EQ (posted(), juce::StringArray ({ "undo 4", "undo 3", "undo 2" }));
    // A record counts as applied up to and including the current position, here 1.
    EXPECT_TRUE (history.isApplied (history.transactions[1]));
    EXPECT_FALSE (history.isApplied (history.transactions[2]));

    target.batches.clear();
    // Going forward from 1 to 3 redoes 2 and 3. The record at the starting position isn't run
    // again.
    history.goToTransaction (history.transactions[3]);
    EXPECT_EQ (posted(), juce::StringArray ({ "redo 2", "redo 3" }));

    // Never added to the history. Like the indices 9 and -1, which lie outside 0 to 4, it is
    // ignored as a destination and the position stays at 3.
    CountingTransaction stranger ("stranger");
    target.batches.clear();
    history.goToTransaction (&stranger);
    history.goTo (9);
    history.goTo (-1);
    EXPECT_TRUE (target.batches.empty());
    EXPECT_EQ (history.getPosition(), 3);
    EXPECT_FALSE (history.isApplied (&stranger));
}

TEST_F (HistoryBehaviour, WithoutProcessorTheRecordsStillRunButNothingIsPosted)
{
    history.clear ("Clear history");
    addRecords (1);
    // Taken away after the records were added, to show that undo() and redo() still move the
    // position and call the records.
    history.messageProcessor.set (nullptr, false);
    history.undo();
    EXPECT_EQ (record (1).undone, 1);
    EXPECT_EQ (history.getPosition(), 0);
    history.redo();
    EXPECT_EQ (record (1).redone, 1);
    EXPECT_TRUE (target.batches.empty());
}

//==============================================================================
/** The engine's wiring: the data service's space is mirrored into the copy's service, whose copy
    has the data service as mirror source; the copy's edits go to the copy service's history. The
    test's thread is the copy service's. */
class UndoAcrossServices : public TransactionSuite<TransactionTestLibrary>
{
protected:
    void SetUp() override
    {
        // The link is made in both directions before the data service starts: its space sends
        // changes to the copy, and the copy's space knows where to send its edits.
        data.first.enableMirroring (true, 20);
        data.first.addMirrorTarget (&copy);
        copy.first.setMirrorSource (&data);
        copy.recordThreadId();
        // Puts the marker at index 0, so the first edit becomes record 1 and can be undone.
        copy.history.clear ("Clear history");

        // The tree is built directly in the source space before start(). Afterwards the tests
        // reach that space through runOn().
        auto* root = MirrorItem::make ("root", 1.0);
        root->left.append (MirrorItem::make ("b", 2.0), false);
        data.first.setRootObject (*root, true);
        ASSERT_TRUE (data.start());
        ASSERT_TRUE (copy.waitForSpaceMirroring (copy.first, 20000, &data)) << copy.getErrors().joinIntoString ("\n");
        ASSERT_TRUE (sidesAgree());
    }

    void TearDown() override
    {
        // The source stops first, so it can't send further changes while the copy is taken apart.
        // The records go before the space they were made in.
        data.stop (10000);
        copy.history.transactions.clear (false);
        copy.first.clear();
        qel::AsyncTriggerQueue::setCurrent (nullptr);
    }

    /** Steps the copy until both sides show the same items; false when they never do. */
    bool sidesAgree()
    {
        // At 1 ms or more per round, it takes at least five seconds to give up.
        for (int i = 0; i < 5000; ++i)
        {
            std::map<std::uint64_t, juce::String> source;
            // The source's snapshot is taken by its own service and before the copy's step. If the
            // copy isn't level with it yet, the next round compares against a fresh one.
            if (! runOn (data, [&] { source = snapshotOf (data.first); }))
                return false;
            copy.step();
            if (snapshotOf (copy.first) == source)
                return true;
            juce::Thread::sleep (1);
        }
        return false;
    }

    // Fetched anew on each call, so a test holds no pointer across a step. The cast relies on
    // SetUp() having made the root a MirrorItem.
    MirrorItem& copyRoot() { return *static_cast<MirrorItem*> (copy.first.getRootObject()); }

    TestService data { "data" };
    HistoryService copy { "copy" };
    // Holds pointers to both services, so it is declared last and destroyed first.
    ServiceProgram program { { &data, &copy } };
};

TEST_F (UndoAcrossServices, AnEditOfTheCopyReachesTheSourceAndUndoesOnBothSides)
{
    {
        // The inner block ends the builder's life, which completes the record before the history
        // is read.
        qel::TransactionBuilder guard ("Set value", copyRoot());
        copyRoot().value.setValue (42.0, true);
    }
    ASSERT_EQ (copy.history.transactions.size(), 2);
    EXPECT_EQ (copy.history.getTransactionText (1), "Set value");
    ASSERT_TRUE (sidesAgree());
    double atSource = 0.0;
    ASSERT_TRUE (runOn (data, [&] { atSource = static_cast<MirrorItem*> (data.first.getRootObject())->value.getValue(); }));
    EXPECT_EQ (atSource, 42.0);
    EXPECT_TRUE (copy.processedMessages.joinIntoString ("\n").contains ("DiffObjectSpaceMessage")) << copy.processedMessages.joinIntoString ("\n");

    copy.history.undo();
    EXPECT_EQ (copyRoot().value.getValue(), 1.0); // at once here
    ASSERT_TRUE (sidesAgree());
    // The copy changes at once but the source only later, so its value means something only after
    // sidesAgree().
    ASSERT_TRUE (runOn (data, [&] { atSource = static_cast<MirrorItem*> (data.first.getRootObject())->value.getValue(); }));
    EXPECT_EQ (atSource, 1.0);

    copy.history.redo();
    EXPECT_EQ (copyRoot().value.getValue(), 42.0);
    ASSERT_TRUE (sidesAgree());
    ASSERT_TRUE (runOn (data, [&] { atSource = static_cast<MirrorItem*> (data.first.getRootObject())->value.getValue(); }));
    EXPECT_EQ (atSource, 42.0);
    // Checked at the end because both sides could show the right values and still have logged an
    // error on the way.
    EXPECT_TRUE (copy.getErrors().isEmpty()) << copy.getErrors().joinIntoString ("\n");
    EXPECT_TRUE (data.getErrors().isEmpty()) << data.getErrors().joinIntoString ("\n");
}

TEST_F (UndoAcrossServices, ACreationAndADestructionUndoAndRedoInOrder)
{
    const auto before = snapshotOf (copy.first);
    // Items are followed by UID, since a pointer to the removed one can't be used after the edit.
    const auto destroyedUid = copyRoot().left.get (0)->getUid();
    std::uint64_t madeUid = 0;
    {
        qel::TransactionBuilder guard ("Replace", copyRoot());
        auto* made = MirrorItem::make ("a", 3.0);
        copyRoot().left.append (made, true);
        madeUid = made->getUid();
        // The append put "a" behind "b", so index 0 is still the old item.
        copyRoot().left.removeAt (0, true);
    }
    ASSERT_EQ (copy.history.transactions.size(), 2);
    const auto texts = recordTexts (*copy.history.transactions[1]);
    // The list was changed twice, by the append and the removal, yet it has one update entry
    // between the creation and the deletion.
    ASSERT_EQ (texts.size(), 3) << texts.joinIntoString ("\n");
    EXPECT_TRUE (texts[0].startsWith ("Create MirrorItem")) << texts[0];
    EXPECT_TRUE (texts[1].startsWith ("Update OwnedVector(MirrorItem)")) << texts[1];
    EXPECT_TRUE (texts[2].startsWith ("Delete MirrorItem")) << texts[2];
    ASSERT_TRUE (sidesAgree());
    const auto after = snapshotOf (copy.first);

    // The destruction is undone first, so that the list's old State finds its element again.
    copy.history.undo();
    EXPECT_EQ (snapshotOf (copy.first), before);
    EXPECT_EQ (copy.first.findObject (madeUid), nullptr);
    ASSERT_TRUE (sidesAgree());
    // Compared again after the exchange with the source: an outdated state sent back would have
    // overwritten the undo in the copy.
    EXPECT_EQ (snapshotOf (copy.first), before);

    // The creation is redone first: the list's new State refers to the item under its UID.
    copy.history.redo();
    EXPECT_EQ (snapshotOf (copy.first), after);
    EXPECT_EQ (copy.first.findObject (destroyedUid), nullptr);
    ASSERT_TRUE (sidesAgree());
    EXPECT_EQ (snapshotOf (copy.first), after);
    EXPECT_TRUE (copy.getErrors().isEmpty()) << copy.getErrors().joinIntoString ("\n");
    EXPECT_TRUE (data.getErrors().isEmpty()) << data.getErrors().joinIntoString ("\n");
}

} // namespace historyTest
