// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Space/ObjectSpace.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace qel
{
class CompositeTransaction;
class DestroyObjectMirroredTransaction;
class History;
class MessageProcessor;
class Transaction;

/** One open level of edits of an object space: what the space's transaction maker hands the
    events of its objects to while the level is the innermost. Builders are made and deleted by
    the space (enterTransaction, leaveTransaction); code uses the guards TransactionBuilder and
    VolatileTransactionBuilder.

    A builder is never a view of the space itself: its space is where it records, and it
    receives events through the transaction maker.
*/
class TransactionBuilderImplementation : public ObjectSpaceView
{
public:
    /** A builder posting to processor (not owned; the space's mirror source). */
    explicit TransactionBuilderImplementation (MessageProcessor* processor) noexcept
        : messageProcessor (processor) {}

    /** Nothing here. */
    void objectDestroyed (Object* object) override;
    /** Nothing here. */
    void objectDeinitialized (Object* object) override;

    /** Records the object's current State as an update (re-sending its value). */
    virtual void recordUpdate (Object& object) = 0;
    /** The object was already given a new value; previousValue holds the value it had before. */
    virtual void recordAssignment (Object& object, Object& previousValue) = 0;
    /** Snapshots an object the edit is about to change (deep: with what it owns). */
    virtual void addObject (Object& object, bool deep) = 0;
    /** Turns the change being accumulated into an update record. */
    virtual void commitPending() = 0;
    /** Whether what the level saw lies inside object; false here. */
    virtual bool includesObject (Object& object);

    /** Where the level posts (the space's mirror source when the builder was made), or null. */
    MessageProcessor* getMessageProcessor() const noexcept { return messageProcessor; }

protected:
    /** Not owned. */
    MessageProcessor* messageProcessor;
};

/** A level that records an undoable, named edit: create, update and destroy records built by
    comparing State snapshots taken before and after, gathered in one composite whose destroy
    records come last. Consecutive changes of one object become one update record; an object
    changed back to its snapshot gives none.

    Snapshots are kept by object address; a destroyed object's snapshot goes with it, so that an
    object made later at the same address starts without one.
*/
class CreateTransactionBuilderImplementation : public TransactionBuilderImplementation
{
public:
    /** A level of space named name, posting to processor; history (not owned, may be null)
        receives the finished composite of an outermost level. */
    CreateTransactionBuilderImplementation (MessageProcessor* processor, ObjectSpace& space, const juce::String& name, History* history);
    /** Deletes what was not handed over. */
    ~CreateTransactionBuilderImplementation() override;

    /** Appends a create record without State (taken at its first perform). */
    void objectCreated (Object* object) override;
    /** Starts accumulating the object's change (committing the previous object's). */
    void objectChanged (Object* object) override;
    /** Keeps the object's full State in a destroy record (appended at the end) and forgets what
        the level knew of it. */
    void objectDestroyed (Object* object) override;
    /** Forgets what the level knew of the object. */
    void objectDeinitialized (Object* object) override;
    void recordUpdate (Object& object) override;
    void recordAssignment (Object& object, Object& previousValue) override;
    void addObject (Object& object, bool deep) override;
    void commitPending() override;

    /** Commits what is pending, then appends the record (owned from now on). */
    void addTransaction (Transaction* record);
    /** Ends the level: commits, appends the destroy records and hands over the composite; null
        (the composite deleted) when it holds no record. */
    CompositeTransaction* finish();
    /** Forgets the snapshot of an object (and a pending change of it or inside it) without
        recording anything: the object goes while an inner level records. */
    void forgetObject (Object* object);

    /** The history that receives the composite (outermost levels), or null. */
    History* getHistory() const noexcept { return history; }
    /** The object space recorded. */
    ObjectSpace& getRecordedSpace() const noexcept { return recordedSpace; }
    /** The snapshot of an object, or null. */
    std::shared_ptr<State> findSnapshot (Object* object) const;

private:
    ObjectSpace& recordedSpace;
    std::map<Object*, std::shared_ptr<State>> snapshots;
    std::vector<DestroyObjectMirroredTransaction*> pendingDestructions;
    CompositeTransaction* transaction;
    Object* pendingObject = nullptr;
    History* history;

    void recordState (const std::shared_ptr<State>& state, Object* object);
    bool isPendingInside (Object* object) const;
};

/** A level whose changes are only passed on: when it closes, it posts one batch with a mirroring
    message for each object created and one carrying the current State of each object changed,
    however often it changed. */
class VolatileTransactionBuilderImplementation : public TransactionBuilderImplementation
{
public:
    /** A level posting to processor. */
    explicit VolatileTransactionBuilderImplementation (MessageProcessor* processor) noexcept
        : TransactionBuilderImplementation (processor) {}
    /** Posts the batch (nothing when empty). */
    ~VolatileTransactionBuilderImplementation() override;

    /** Keeps a message carrying the object's State. */
    void objectCreated (Object* object) override;
    /** Remembers the object. */
    void objectChanged (Object* object) override;
    /** Forgets the object. */
    void objectDeinitialized (Object* object) override;
    /** Nothing. */
    void recordUpdate (Object& object) override;
    /** Nothing. */
    void recordAssignment (Object& object, Object& previousValue) override;
    /** Nothing. */
    void addObject (Object& object, bool deep) override;
    /** Nothing. */
    void commitPending() override;
    /** Whether every changed object is object or lies inside it (true when none changed). */
    bool includesObject (Object& object) override;

private:
    std::vector<std::shared_ptr<State>> messages;
    std::set<Object*> changedObjects;

    void appendMessage (Object& object);
};

} // namespace qel
