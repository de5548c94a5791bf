// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Value/NameableObject.h"
#include "Libraries/Framework/Value/Time.h"

#include <memory>

namespace qel
{
class MessageProcessor;
class MirroringMessage;

/** The record of one edit of an object space, made so that the edit can be sent to the space's
    mirror source and later undone and redone.

    A record never edits the space itself: performing, undoing and redoing produce mirroring
    messages, each naming one object by its address and carrying a State. Undo and redo also
    process each message locally before sending it, so that the local space and the mirror source
    both take the State.

    @code
    transaction->post (dataService);        // time-stamped, its messages posted in one batch
    transaction->postUndo (dataService);    // reversed here and there
    @endcode

    @see CompositeTransaction, History, TransactionBuilder
*/
class Transaction : public NameableObject
{
    QEL_OBJECT (Transaction, NameableObject)

public:
    /** Declares performTime. */
    static void declareVariables (DeclarationContext& c);

    /** An unnamed record. */
    Transaction();
    /** A record with that name (set with notification). */
    explicit Transaction (const juce::String& name);

    /** Sends the effect of the recorded edit. */
    virtual void perform (MessageProcessor& processor) = 0;
    /** Reverses the edit locally and sends the reversal. */
    virtual void undo (MessageProcessor& processor) = 0;
    /** Repeats the edit locally and sends it; perform here. */
    virtual void redo (MessageProcessor& processor);

    /** Sets performTime to now (notifying), performs into a store and posts what it collected to
        processor in one batch (nothing when it is empty). */
    void post (MessageProcessor& processor);
    /** The same with undo, leaving performTime. */
    void postUndo (MessageProcessor& processor);
    /** The same with redo, leaving performTime. */
    void postRedo (MessageProcessor& processor);

    /** When the record was posted; unset until then. */
    Time performTime;

private:
    template <class Step>
    void postThroughStore (MessageProcessor& processor, Step&& step);
};

/** A record that does nothing: it marks a point of a history ("Open ...", "Clear history"). */
class DummyTransaction : public Transaction
{
    QEL_OBJECT (DummyTransaction, Transaction)

public:
    /** An unnamed marker. */
    DummyTransaction() = default;
    /** A marker with that name. */
    explicit DummyTransaction (const juce::String& name)
        : Transaction (name) {}

    /** Nothing. */
    void perform (MessageProcessor& processor) override;
    /** Nothing. */
    void undo (MessageProcessor& processor) override;
    /** Nothing. */
    void redo (MessageProcessor& processor) override;
};

/** The records of one edit, in the order they were made. */
class CompositeTransaction : public Transaction
{
    QEL_OBJECT (CompositeTransaction, Transaction)

public:
    /** Declares transactions. */
    static void declareVariables (DeclarationContext& c);

    /** An unnamed, empty composite. */
    CompositeTransaction();
    /** An empty composite with that name. */
    explicit CompositeTransaction (const juce::String& name);

    /** Each record, first to last. */
    void perform (MessageProcessor& processor) override;
    /** Each record, last to first. */
    void undo (MessageProcessor& processor) override;
    /** Each record, first to last. */
    void redo (MessageProcessor& processor) override;
    /** The name; "Composite Transaction" without one. */
    juce::String toString() const override;

    /** The records, owned. */
    OwnedVector<Transaction> transactions;
};

/** A record about one object, found by its address even after it was destroyed or in another
    program. Its target and States are not part of its saved State. */
class MirroredTransaction : public Transaction
{
    QEL_OBJECT (MirroredTransaction, Transaction)

public:
    /** A record about no object. */
    MirroredTransaction();
    /** A record about object; the address is filled from it at once. */
    explicit MirroredTransaction (Object* object);

    /** The object concerned. */
    ObjectWeakPointer target;

protected:
    /** Sends a mirroring message about the target carrying state; the record is its parent. */
    void send (MessageProcessor& processor, const std::shared_ptr<State>& state);
    /** Processes that message here (on the calling thread's context), then sends it. */
    void processAndSend (MessageProcessor& processor, const std::shared_ptr<State>& state);
    /** "<verb> " + the class text of state ("<noclass>" without one) + " " + its value text at
        depth 1; the name instead when there is one. */
    juce::String describe (const char* verb, const std::shared_ptr<State>& state) const;
};

/** The creation of an object; its State is taken when the record is first performed, so that it
    holds the object as the edit left it. */
class CreateObjectMirroredTransaction : public MirroredTransaction
{
    QEL_OBJECT (CreateObjectMirroredTransaction, MirroredTransaction)

public:
    /** A record about no object. */
    CreateObjectMirroredTransaction() = default;
    /** A record about object, with recordedState (the recorder passes none). */
    CreateObjectMirroredTransaction (Object* object, std::shared_ptr<State> recordedState);

    /** Takes the target's State when there is none yet, then sends it; nothing when the target
        is gone before that. */
    void perform (MessageProcessor& processor) override;
    /** Nothing: the container's own record drops the object. */
    void undo (MessageProcessor& processor) override;
    /** Makes the object exist again here and there; nothing while no State was ever taken. */
    void redo (MessageProcessor& processor) override;
    /** The name, else "Create " + class and value text, "Create Object" without State. */
    juce::String toString() const override;

    /** The object's State, empty until the first perform. */
    std::shared_ptr<State> recordedState;
};

/** A change of an object's value: its new and old States (none old for an object created in the
    same edit). */
class UpdateObjectMirroredTransaction : public MirroredTransaction
{
    QEL_OBJECT (UpdateObjectMirroredTransaction, MirroredTransaction)

public:
    /** A record about no object. */
    UpdateObjectMirroredTransaction() = default;
    /** A record about object. */
    UpdateObjectMirroredTransaction (Object* object, std::shared_ptr<State> newState, std::shared_ptr<State> oldState);

    /** Sends the new State. */
    void perform (MessageProcessor& processor) override;
    /** Loads and sends the old State; nothing without one. */
    void undo (MessageProcessor& processor) override;
    /** Loads and sends the new State. */
    void redo (MessageProcessor& processor) override;
    /** The name, else "Update " + class and value text of the new State. */
    juce::String toString() const override;

    /** The value after the edit. */
    std::shared_ptr<State> newState;
    /** The value before the edit, or none. */
    std::shared_ptr<State> oldState;
};

/** The destruction of an object, with its full State taken as it was being destroyed. */
class DestroyObjectMirroredTransaction : public MirroredTransaction
{
    QEL_OBJECT (DestroyObjectMirroredTransaction, MirroredTransaction)

public:
    /** A record about no object. */
    DestroyObjectMirroredTransaction() = default;
    /** A record about object. */
    DestroyObjectMirroredTransaction (Object* object, std::shared_ptr<State> recordedState);

    /** Nothing: the edit already happened. */
    void perform (MessageProcessor& processor) override;
    /** Makes the object again from its State, here and there. */
    void undo (MessageProcessor& processor) override;
    /** Nothing: the container's own record drops the object again. */
    void redo (MessageProcessor& processor) override;
    /** The name, else "Delete " + class and value text. */
    juce::String toString() const override;

    /** The object's full State. */
    std::shared_ptr<State> recordedState;
};

} // namespace qel
