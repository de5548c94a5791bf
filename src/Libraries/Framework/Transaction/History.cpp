// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/History.h"

#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
// Keeps a linear list of records and a position in it, where moving the position runs the records
// it passes, one at a time. A new record cuts off whatever had been undone, so there is never more
// than one line of redo. Undo and redo both go through apply, which posts to messageProcessor when
// there is one and otherwise runs the step against a store that is thrown away. Jumps are made of
// single undo and redo steps.
void History::declareVariables (DeclarationContext& c)
{
    c.variable (&History::messageProcessor, "WeakPointer(MessageProcessor)", "messageProcessor");
    c.variable (&History::transactions, "OwnedVector(Transaction)", "transactions");
    c.variable (&History::position, "PositiveInteger", "position");
}

History::History()
{
    parentDeclaredMembers (*this);
}

void History::add (Transaction* transaction)
{
    if (transaction == nullptr)
        return;
    // The first record becomes the starting point at index 0, so the position stays put. Raising
    // it here would leave it one past the last record.
    if (transactions.size() == 0)
    {
        transactions.append (transaction, true);
        return;
    }
    // Drops the undone tail. With 4 records at position 1, records 3 and 2 go, the new one lands
    // at index 2 and the position becomes 2.
    while (getPosition() < transactions.size() - 1)
        transactions.removeLast (false);
    transactions.append (transaction, true);
    position.setValue (getPosition() + 1, true);
}

void History::clear (const juce::String& name)
{
    transactions.clear (false);
    transactions.append (new DummyTransaction (name), true);
    position.setValue (0, true);
}

bool History::canUndo() const
{
    return getPosition() > 0;
}

bool History::canRedo() const
{
    return transactions.size() > 0 && getPosition() < transactions.size() - 1;
}

template <class Step, class Post>
void History::apply (Transaction& transaction, Step&& step, Post&& post)
{
    if (auto* processor = messageProcessor.get())
    {
        post (*processor);
        return;
    }
    // The local side still follows the history; only the mirror source is not told.
    StoreMessageProcessor discarded;
    step (discarded);
    juce::Logger::outputDebugString ("History: no message processor, \"" + transaction.toString() + "\" is not posted");
}

void History::undo()
{
    // canUndo looks only at the lower bound, so the upper one is tested here before the position
    // is used as an index.
    if (! canUndo() || getPosition() >= transactions.size())
        return;
    auto& transaction = *transactions[getPosition()];
    apply (
        transaction, [&transaction] (MessageProcessor& p) { transaction.undo (p); }, [&transaction] (MessageProcessor& p) { transaction.postUndo (p); });
    position.setValue (getPosition() - 1, true);
}

void History::redo()
{
    if (! canRedo())
        return;
    // The record to redo is the one after the position, so the position moves first. In undo the
    // record at the position is reversed, so there it moves last.
    position.setValue (getPosition() + 1, true);
    auto& transaction = *transactions[getPosition()];
    apply (
        transaction, [&transaction] (MessageProcessor& p) { transaction.redo (p); }, [&transaction] (MessageProcessor& p) { transaction.postRedo (p); });
}

void History::goTo (int index)
{
    if (index == getPosition() || index < 0 || index >= transactions.size())
        return;
    // A position that a loaded history left past its records moves no further.
    for (int before = -1; getPosition() > index && getPosition() != before;)
    {
        // undo returns without moving when the position lies beyond the records, and the unchanged
        // value then ends the loop.
        before = getPosition();
        undo();
    }
    for (int before = -1; getPosition() < index && getPosition() != before;)
    {
        before = getPosition();
        redo();
    }
    position.setValue (index, true);
}

void History::goToTransaction (Transaction* transaction)
{
    const int index = transactions.indexOf (transaction);
    if (index >= 0)
        goTo (index);
}

bool History::isApplied (Transaction* transaction) const
{
    const int index = transactions.indexOf (transaction);
    // A record that is not held gives a negative index, which would pass the second test on its
    // own.
    return index >= 0 && index <= getPosition();
}

bool History::isAtClearPoint() const
{
    // The marker is recognised by its text alone, so a history cleared under another name does not
    // count.
    return transactions.size() > 0 && getPosition() == 0 && getTransactionText (0) == "Clear history";
}

juce::String History::getTransactionText (int index) const
{
    return index >= 0 && index < transactions.size() ? transactions[index]->toString() : juce::String();
}

} // namespace qel
