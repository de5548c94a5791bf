// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Transaction/Transaction.h"
#include "Libraries/Framework/Value/Integer.h"

namespace qel
{
/** The transactions of an object space in order, with the position of the last applied one, so
    that edits can be undone, redone and the state moved to any recorded point.

    Records 0 to position are applied, the ones after it are undone (the redo tail). Record 0 is
    never undone: it marks the starting point. Undo and redo touch no object themselves: they run
    the record's undo or redo, which processes its messages here and posts them to
    messageProcessor.

    @code
    history.clear ("Clear history");
    ...                                    // the recorder adds each finished edit
    if (history.canUndo())
        history.undo();
    @endcode
*/
class History : public Object
{
    QEL_OBJECT (History, Object)

public:
    /** Declares messageProcessor, transactions and position. */
    static void declareVariables (DeclarationContext& c);

    /** An empty history at position 0, without processor. */
    History();

    /** Appends a record (owned from now on). After undos the redo tail is dropped first; the
        position moves to the new record, except for the first record of an empty history. */
    void add (Transaction* transaction);
    /** Drops every record without notification, then holds one marker record of that name at
        position 0. */
    void clear (const juce::String& name);
    /** Whether the position is above 0. */
    bool canUndo() const;
    /** Whether records follow the position. */
    bool canRedo() const;
    /** Undoes the record at the position and moves one back; nothing at position 0. */
    void undo();
    /** Moves one forward and redoes that record; nothing at the last record. */
    void redo();
    /** Undoes or redoes, one record at a time, until index is the position; nothing for the
        current position or an index out of range. */
    void goTo (int index);
    /** goTo the record's index; nothing when it is not one of the records. */
    void goToTransaction (Transaction* transaction);
    /** Whether the record is held and applied (its index is at most the position). */
    bool isApplied (Transaction* transaction) const;
    /** Whether the position is 0 and record 0 reads "Clear history"; false when empty. */
    bool isAtClearPoint() const;
    /** The text of the record at index; empty out of range. */
    juce::String getTransactionText (int index) const;
    /** The position. */
    int getPosition() const noexcept { return position.getValue(); }

    /** Where undo and redo post their messages; the recorder sets it to the mirror source. */
    WeakPointer<MessageProcessor> messageProcessor;
    /** The records, oldest first, owned. */
    OwnedVector<Transaction> transactions;
    /** Index of the last applied record. */
    PositiveInteger position;

private:
    template <class Step, class Post>
    void apply (Transaction& transaction, Step&& step, Post&& post);
};

} // namespace qel
