// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/TransactionBuilderImplementation.h"

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Message/MessageProcessor.h"
#include "Libraries/Framework/Message/MirroringMessage.h"
#include "Libraries/Framework/Object/ObjectState.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/State/State.h"
#include "Libraries/Framework/Transaction/Transaction.h"

namespace qel
{
// Two kinds of edit level turn object events into output. The recording level marks one changed
// object as pending; commitPending exports it, compares it with its snapshot and appends an update
// record, and finish hands over the composite. Appending commits the pending change first, so
// records keep the order of the edits, except that destroy records wait for the end. The volatile
// level collects changed objects and posts their State from its destructor. Both hold plain object
// addresses, so an object that goes away has to be dropped from them.
void TransactionBuilderImplementation::objectDestroyed (Object*) {}
void TransactionBuilderImplementation::objectDeinitialized (Object*) {}

bool TransactionBuilderImplementation::includesObject (Object&)
{
    return false;
}

//==============================================================================
CreateTransactionBuilderImplementation::CreateTransactionBuilderImplementation (MessageProcessor* processor, ObjectSpace& space,
                                                                                const juce::String& name, History* historyToFill)
    : TransactionBuilderImplementation (processor),
      recordedSpace (space),
      transaction (new CompositeTransaction (name)),
      history (historyToFill)
{
    transaction->setParent (&space);
}

CreateTransactionBuilderImplementation::~CreateTransactionBuilderImplementation()
{
    // Matters for a level closed without finish, which empties this list and nulls transaction.
    // The destroy records are not in the composite yet, so they need their own delete.
    for (auto* record : pendingDestructions)
        delete record;
    delete transaction;
}

std::shared_ptr<State> CreateTransactionBuilderImplementation::findSnapshot (Object* object) const
{
    const auto found = snapshots.find (object);
    return found != snapshots.end() ? found->second : nullptr;
}

namespace
{
/** Whether a State taken now holds the snapshot's value. A member snapshot taken through its
    owner's State carries no class of its own: the classes are then not compared. */
bool holdsSameValue (const State& snapshot, const State& now)
{
    if (snapshot == now)
        return true;
    if (snapshot.getClassExpression() != nullptr || now.getClassExpression() == nullptr)
        return false;
    // Works on a copy, because commitPending goes on to record the State passed as now, class
    // included.
    State withoutClass (now);
    withoutClass.setClassExpression (nullptr);
    return snapshot == withoutClass;
}
} // namespace

bool CreateTransactionBuilderImplementation::isPendingInside (Object* object) const
{
    // An object that goes away takes its members with it, so a pending member inside it counts
    // too; commitPending would otherwise export an object that is gone.
    return pendingObject != nullptr && isDescendantOf (pendingObject, object, false);
}

void CreateTransactionBuilderImplementation::addObject (Object& object, bool deep)
{
    // A member of a value recorded as a whole is snapshot through that value.
    Object* chosen = &object;
    // The first step up is unconditional, later ones need current to be owned. Each match
    // overwrites chosen, so the outermost one wins: for a member m in v in w, with v owned and
    // both recording as a whole, chosen ends as w.
    for (Object* current = &object; current->getParent() != nullptr && (current == &object || current->isOwned()); current = current->getParent())
    {
        if (current->getParent()->recordsChangesAsWhole())
        {
            chosen = current->getParent();
            deep = true;
        }
    }
    // The first snapshot stays, since a later call may come when the edit has already changed the
    // object.
    if (snapshots.find (chosen) == snapshots.end())
        recordState (exportWithNumChanges (*chosen, true, ! deep), chosen);
}

void CreateTransactionBuilderImplementation::objectChanged (Object* object)
{
    if (snapshots.find (object) == snapshots.end())
        if (auto* pointer = dynamicCast<ObjectWeakPointer> (object); pointer != nullptr && pointer->get() == nullptr)
            return; // a reference that lost its target: not an edit
    // Setting a twice in a row gives one pending change, but a, b, a commits a before b and b
    // before the second a.
    if (object == pendingObject)
        return;
    commitPending();
    pendingObject = object;
}

void CreateTransactionBuilderImplementation::commitPending()
{
    auto* object = pendingObject;
    if (object == nullptr)
        return;
    // Cleared first, because addTransaction below calls commitPending again and must find nothing
    // pending.
    pendingObject = nullptr;

    auto newState = exportWithNumChanges (*object, true, true);
    auto oldState = findSnapshot (object);
    if (oldState != nullptr && holdsSameValue (*oldState, *newState))
        return;
    // The new State becomes the base of the next comparison: 1 to 2, committed, then 3 gives the
    // records 1 to 2 and 2 to 3. oldState was fetched before this overwrites the map entry.
    // Without a snapshot it is null and the record is added without a comparison.
    recordState (newState, object);
    addTransaction (new UpdateObjectMirroredTransaction (object, newState, oldState));
}

void CreateTransactionBuilderImplementation::objectCreated (Object* object)
{
    commitPending();
    addTransaction (new CreateObjectMirroredTransaction (object, nullptr));
}

void CreateTransactionBuilderImplementation::objectDestroyed (Object* object)
{
    if (isPendingInside (object))
        pendingObject = nullptr;
    // Exported now, while the object can still be read; the record itself waits in the list until
    // finish.
    pendingDestructions.push_back (new DestroyObjectMirroredTransaction (object, exportWithNumChanges (*object, false, false)));
    // A later object at this address must not inherit the old State.
    snapshots.erase (object);
}

void CreateTransactionBuilderImplementation::objectDeinitialized (Object* object)
{
    forgetObject (object);
}

void CreateTransactionBuilderImplementation::forgetObject (Object* object)
{
    if (isPendingInside (object))
        pendingObject = nullptr;
    snapshots.erase (object);
}

void CreateTransactionBuilderImplementation::recordUpdate (Object& object)
{
    auto state = exportWithNumChanges (object, true, true);
    // The same State serves as new and old value, and the snapshot comparison is bypassed, so a
    // record is added even when nothing differs.
    addTransaction (new UpdateObjectMirroredTransaction (&object, state, state));
}

void CreateTransactionBuilderImplementation::recordAssignment (Object& object, Object& previousValue)
{
    // The old value is filed under object's address before changed() reports the edit, so that the
    // commit compares against it: previous 3 and current 7 give an update from 3 to 7.
    recordState (exportWithNumChanges (previousValue, true, true), &object);
    object.changed();
}

void CreateTransactionBuilderImplementation::addTransaction (Transaction* record)
{
    commitPending();
    transaction->transactions.append (record, true);
}

CompositeTransaction* CreateTransactionBuilderImplementation::finish()
{
    commitPending();
    for (auto* record : pendingDestructions)
        transaction->transactions.append (record, true);
    // The composite holds these records now; left in the list, they would be deleted again by the
    // destructor.
    pendingDestructions.clear();

    auto* result = transaction;
    // Keeps the destructor from deleting what the caller receives. Nothing may be added to the
    // level afterwards, as addTransaction uses this pointer unchecked.
    transaction = nullptr;
    if (result->transactions.size() == 0)
    {
        delete result;
        return nullptr;
    }
    return result;
}

// Walks a State and its object side by side and files each part under the address of its own
// object. With a null object nothing is filed at that step, but the walk still goes down to parts
// that can be found.
void CreateTransactionBuilderImplementation::recordState (const std::shared_ptr<State>& state, Object* object)
{
    if (state == nullptr)
        return;
    if (object != nullptr)
        snapshots[object] = state;

    switch (state->getType())
    {
        case State::Type::ownedPointerType:
        {
            // The container's snapshot names its child by UID; the child keeps its own.
            auto* pointer = dynamicCast<ObjectOwnedPointer> (object);
            auto* target = pointer != nullptr ? pointer->get() : nullptr;
            recordState (state->getOwnedPointer(), target);
            // Replaces the full State filed above. With a child of UID 42 the container's snapshot
            // only says 42, so a change inside the child does not count as a change of the
            // container.
            if (target != nullptr)
                snapshots[object] = std::make_shared<State> (State::weakPointer ((std::int64_t) target->getUid()));
            return;
        }
        case State::Type::variablesType:
            break;
        default:
            return;
    }

    if (auto* vector = dynamicCast<ObjectOwnedVector> (object))
    {
        // The two sizes may differ: with 3 entries and 2 elements only indices 0 and 1 are
        // visited.
        const int count = juce::jmin (state->getNumVariables(), vector->size());
        for (int i = 0; i < count; ++i)
        {
            auto& entry = state->getVariable (i);
            if (entry->getType() != State::Type::ownedPointerType || entry->getOwnedPointer() == nullptr)
                continue;
            auto* element = vector->getElement (i);
            recordState (entry->getOwnedPointer(), element);
            // Rewrites state in place, so the caller's shared State carries the reference too.
            state->setVariableValue (i, std::make_shared<State> (State::weakPointer ((std::int64_t) element->getUid())));
        }
        return;
    }

    if (auto* map = dynamicCast<ObjectMap> (object))
    {
        for (int i = 0; i < state->getNumVariables(); ++i)
        {
            auto& entry = state->getVariable (i);
            auto keyState = entry->findVariable ("key");
            auto valueState = entry->findVariable ("value");
            if (keyState == nullptr || valueState == nullptr || keyState->getType() != State::Type::ownedPointerType || valueState->getType() != State::Type::ownedPointerType || keyState->getOwnedPointer() == nullptr || valueState->getOwnedPointer() == nullptr)
                continue;

            Object* key = nullptr;
            {
                // Re-uses the map's own key of that UID when there is one.
                ObjectImporter importer (*getExecutionContext(), keyState, nullptr, importDiscardsOutdated);
                key = importer.createPointedObject (map, map->getKeyClass());
                // Holds the key beyond the importer's scope, until the value has been looked up
                // with it.
                if (key != nullptr)
                    key->addReference();
            }
            if (key == nullptr)
                continue;
            recordState (keyState->getOwnedPointer(), key);
            if (auto* value = map->find (*key))
                recordState (valueState->getOwnedPointer(), value);
            key->releaseReference();
        }
        return;
    }

    for (int i = 0; i < state->getNumVariables(); ++i)
    {
        auto& entry = state->getVariable (i);
        Object* variable = object != nullptr ? object->getVariableByName (state->getVariableName (i)) : nullptr;
        // The name is tried first; a UID of 0 means there is none to search for.
        if (variable == nullptr && entry->getUid() != 0)
            variable = recordedSpace.findObject ((std::uint64_t) entry->getUid());
        recordState (entry, variable);
    }
}

//==============================================================================
VolatileTransactionBuilderImplementation::~VolatileTransactionBuilderImplementation()
{
    // Changed objects follow the creation messages already kept. Their State is read only now, so
    // a value dragged through 0.2, 0.5 and 0.9 sends just 0.9.
    for (auto* object : changedObjects)
        appendMessage (*object);
    if (! messages.empty() && messageProcessor != nullptr)
        messageProcessor->postMessages (messages, nullptr);
}

void VolatileTransactionBuilderImplementation::appendMessage (Object& object)
{
    MirroringMessage message (&object, exportWithNumChanges (object, false, true));
    messages.push_back (saveObjectToState (message, false));
}

void VolatileTransactionBuilderImplementation::objectCreated (Object* object)
{
    // Taken at once, so this message holds the State at creation; a later change adds a second
    // message at closing.
    appendMessage (*object);
}

void VolatileTransactionBuilderImplementation::objectChanged (Object* object)
{
    changedObjects.insert (object);
}

void VolatileTransactionBuilderImplementation::objectDeinitialized (Object* object)
{
    // Needed because the destructor dereferences each remaining entry.
    changedObjects.erase (object);
}

void VolatileTransactionBuilderImplementation::recordUpdate (Object&) {}
void VolatileTransactionBuilderImplementation::recordAssignment (Object&, Object&) {}
void VolatileTransactionBuilderImplementation::addObject (Object&, bool) {}
void VolatileTransactionBuilderImplementation::commitPending() {}

bool VolatileTransactionBuilderImplementation::includesObject (Object& object)
{
    for (auto* changed : changedObjects)
        if (! isDescendantOf (changed, &object, false))
            return false;
    return true;
}

} // namespace qel
