// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectSelection.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"
#include "Libraries/Framework/Space/ObjectSpace.h"

#include <map>
#include <vector>

namespace qel
{
class TransactionBuilder;

/** What interactive editing writes values through, so that an edit is undoable.

    Before an edit begins (a drag, a typed value) the editor takes a backup of the object; while
    the edit runs it restores intermediate values without a description, which passes them on
    unrecorded; at the end it restores the final value with a description, which records one
    transaction of that name whose previous value is the backup.

    @code
    auto* accessor = qel::findAccessorFor (radius);
    std::unique_ptr<qel::Object> before (accessor->backup (radius));
    accessor->restore (radius, dragged, {}, nullptr);                 // while dragging
    accessor->restore (radius, final, "Set radius", before.get());    // one undoable step
    @endcode

    Objects that are not editable are left alone, silently.
*/
class Accessor : public Object
{
    QEL_OBJECT (Accessor, Object)

public:
    /** An accessor. */
    Accessor() = default;

    /** A copy of the object without parent, owned by the caller (delete it after the edit). */
    virtual Object* backup (Object& object);
    /** Gives object the value: unrecorded without description, else as one transaction named by
        the description whose previous value is backup (when given). */
    virtual void restore (Object& object, const Object& value, const juce::String& description, Object* backup);
};

/** The backup of a selection edit: a copy of every edited target, owned by the backup and freed
    with it (a transaction keeps only the States of the copies). */
class SelectionAccessorBackup : public Object
{
    QEL_OBJECT (SelectionAccessorBackup, Object)

public:
    /** An empty backup whose class is the root class. */
    SelectionAccessorBackup();
    /** Frees the copies. */
    ~SelectionAccessorBackup() override;

    /** Keeps a copy of target (owned from now on). */
    void addCopy (Object& target, Object* copy);
    /** The copy of target, or null. */
    Object* findCopy (Object* target) const;
    /** The number of copies. */
    int getNumCopies() const noexcept { return (int) copies.size(); }

private:
    std::map<Object*, Object*> copies;
};

/** The accessor that edits every selected object at once: editing a value inside one selected
    object edits the corresponding value in each of the others (those where it is editable).

    @code
    accessor.selection.set (&selectedLayers, true);
    accessor.restore (layerA.opacity, half, "Set opacity", backup);   // "Set opacity in A, B and C"
    @endcode
*/
class SelectionAccessor : public Accessor
{
    QEL_OBJECT (SelectionAccessor, Accessor)

public:
    /** An accessor of no selection and no space. */
    SelectionAccessor();

    /** A SelectionAccessorBackup holding a copy of every target (the object alone when the edit is
        not a selection edit). */
    Object* backup (Object& object) override;
    /** Gives every target the value: unrecorded without description, else in one transaction
        named by the description, followed by " in " and the selection's text when there are
        several targets. */
    void restore (Object& object, const Object& value, const juce::String& description, Object* backup) override;
    /** Gives one target the value (snapshotting it first into builder when given). */
    virtual void restoreOne (Object& edited, const Object& value, Object& target, TransactionBuilder* builder);

    /** The counterparts of object in every selected object that are editable, in selection order;
        false when the selection is gone, holds at most one object, contains neither object nor an
        ancestor of it, or the way down to object cannot be followed. */
    bool collectTargets (Object& object, std::vector<Object*>& targets);

    /** The selection whose objects are edited together. */
    WeakPointer<ObjectSelection> selection;
    /** The space whose root takes the unrecorded edits (an ObjectSpace). */
    ObjectWeakPointer objectSpace;

private:
    std::vector<Object*> findTargets (Object& object);
};

/** The accessor for editing object: the nearest variable "accessor" that is an Accessor on the
    object or its ancestors, else the calling thread's service's; null outside a service. */
Accessor* findAccessorFor (Object& object);

/** Declares "Accessor" (base "Object") and "SelectionAccessor" (base "Accessor"), in that order;
    the framework's standard library calls it. */
void declareAccessorClasses (Library& library);

} // namespace qel
