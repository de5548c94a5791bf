// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/QelForward.h"

#include <juce_core/juce_core.h>

namespace qel
{
class TransactionBuilderImplementation;

/** The scope of an undoable, named edit of the objects of one object space.

    Open it on the object about to change, then change objects as usual: the space's transaction
    maker records what is created, changed and destroyed. When the outermost guard of a space
    closes, the edit is posted to the space's mirror source as one transaction and handed to the
    calling service's history. Guards nest: an inner edit becomes one record of the outer one.

    @code
    {
        qel::TransactionBuilder guard ("Move layer", layer);
        layer.position.setValue (...);
    }   // posted here
    @endcode

    A space without mirror source records nothing and the guard holds no level; the edit still
    happens. The guard opens the section "Transaction <name>" on the calling thread's execution
    context for its lifetime, in every case.
*/
class TransactionBuilder
{
public:
    /** Opens a level on the space of object's substitute and snapshots that substitute (deep:
        with what it owns). */
    TransactionBuilder (const juce::String& name, Object& object, bool deep = false);
    /** Closes the level, then the section. */
    ~TransactionBuilder();
    TransactionBuilder (const TransactionBuilder&) = delete;
    TransactionBuilder& operator= (const TransactionBuilder&) = delete;

    /** Snapshots an object the edit is about to change; nothing without a level. */
    void addObject (Object& object, bool deep);
    /** Records the object's current State as an update; nothing without a level. */
    void recordUpdate (Object& object);
    /** Records that object was already given a new value, previousValue holding the old one;
        nothing without a level. */
    void recordAssignment (Object& object, Object& previousValue);
    /** Turns the change being accumulated into a record; nothing without a level. */
    void commitPending();
    /** Whether what the level saw lies inside object; true without a level. */
    bool includesObject (Object& object);

    /** The space of the edited object, or null. */
    ObjectSpace* getSpace() const noexcept { return space; }
    /** The open level, or null. */
    TransactionBuilderImplementation* getBuilder() const noexcept { return builder; }

private:
    ObjectSpace* space = nullptr;
    TransactionBuilderImplementation* builder = nullptr;
};

/** The scope of a change that is only passed on to the mirror source, not recorded for undo:
    when it closes, one batch carries the current State of every object it saw change. Inside an
    undoable edit it becomes part of that edit.

    @code
    {
        qel::VolatileTransactionBuilder guard (slider.value);
        slider.value.setValue (dragged);    // an intermediate value of a drag
    }
    @endcode
*/
class VolatileTransactionBuilder
{
public:
    /** Opens a level on the space of object's substitute; none without a space. */
    explicit VolatileTransactionBuilder (Object& object);
    /** Opens a level on space. */
    explicit VolatileTransactionBuilder (ObjectSpace& space);
    /** Closes the level. */
    ~VolatileTransactionBuilder();
    VolatileTransactionBuilder (const VolatileTransactionBuilder&) = delete;
    VolatileTransactionBuilder& operator= (const VolatileTransactionBuilder&) = delete;

    /** Snapshots an object (inside an undoable edit); nothing without a level. */
    void addObject (Object& object, bool deep);
    /** Records the object's current State (inside an undoable edit); nothing without a level. */
    void recordUpdate (Object& object);
    /** See TransactionBuilder::recordAssignment; nothing without a level. */
    void recordAssignment (Object& object, Object& previousValue);
    /** Commits what is pending; nothing without a level. */
    void commitPending();
    /** Whether every object the level saw change lies inside object; true without a level. */
    bool includesObject (Object& object);

    /** The space, or null. */
    ObjectSpace* getSpace() const noexcept { return space; }
    /** The open level, or null. */
    TransactionBuilderImplementation* getBuilder() const noexcept { return builder; }

private:
    ObjectSpace* space = nullptr;
    TransactionBuilderImplementation* builder = nullptr;
};

} // namespace qel
