// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Transaction/Accessor.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Runtime/Service.h"
#include "Libraries/Framework/Space/ObjectPath.h"
#include "Libraries/Framework/Transaction/TransactionBuilder.h"

namespace qel
{
namespace
{
void assign (const Object& value, Object& target)
{
    convertObject (value, *getExecutionContext(), target);
}

bool parentRecordsAsWhole (const Object& object)
{
    return object.getParent() != nullptr && object.getParent()->recordsChangesAsWhole();
}

void deleteCopy (Object* copy)
{
    // Copies are made counted and unreferenced.
    if (copy->isOwned() || copy->getReferenceCounter() <= 0)
        copy->destroy();
    else
        copy->releaseReference();
}
} // namespace

//==============================================================================
Object* Accessor::backup (Object& object)
{
    return object.clone (nullptr);
}

void Accessor::restore (Object& object, const Object& value, const juce::String& description, Object* previous)
{
    if (! object.isEditableIgnoringDependencies())
        return;

    if (description.isEmpty())
    {
        VolatileTransactionBuilder guard (object);
        assign (value, object);
        return;
    }

    if (previous != nullptr)
    {
        if (! parentRecordsAsWhole (object))
        {
            value.copyTo (object);
            TransactionBuilder guard (description, object);
            guard.recordAssignment (*object.resolveSubstitute(), *previous);
            return;
        }
        // The parent must see the edit start from the old value.
        VolatileTransactionBuilder guard (object);
        assign (*previous, object);
    }

    TransactionBuilder guard (description, object);
    assign (value, object);
}

//==============================================================================
SelectionAccessorBackup::SelectionAccessorBackup()
    : Object (Object::staticMetaClass)
{
}

SelectionAccessorBackup::~SelectionAccessorBackup()
{
    for (auto& entry : copies)
        if (entry.second != nullptr)
            deleteCopy (entry.second);
}

void SelectionAccessorBackup::addCopy (Object& target, Object* copy)
{
    auto& slot = copies[&target];
    if (slot != nullptr && slot != copy)
        deleteCopy (slot);
    slot = copy;
}

Object* SelectionAccessorBackup::findCopy (Object* target) const
{
    const auto found = copies.find (target);
    return found != copies.end() ? found->second : nullptr;
}

//==============================================================================
SelectionAccessor::SelectionAccessor()
{
    selection.setParent (this);
    objectSpace.setParent (this);
}

bool SelectionAccessor::collectTargets (Object& object, std::vector<Object*>& targets)
{
    auto* selected = selection.get();
    if (selected == nullptr || selected->size() <= 1)
        return false;

    Object* anchor = nullptr;
    for (Object* current = &object; current != nullptr && anchor == nullptr; current = current->getParent())
        if (selected->contains (current))
            anchor = current;
    if (anchor == nullptr)
        return false;

    ObjectPath path;
    if (! path.build (*anchor, object))
        return false;

    for (int i = 0; i < selected->size(); ++i)
        if (auto* start = selected->get (i))
            if (auto* target = path.resolve (*start); target != nullptr && target->isEditableIgnoringDependencies())
                targets.push_back (target);
    return true;
}

std::vector<Object*> SelectionAccessor::findTargets (Object& object)
{
    std::vector<Object*> targets;
    if (! collectTargets (object, targets))
        targets.assign (1, &object);
    return targets;
}

Object* SelectionAccessor::backup (Object& object)
{
    auto* result = new SelectionAccessorBackup();
    for (auto* target : findTargets (object))
        result->addCopy (*target, target->clone (nullptr));
    return result;
}

void SelectionAccessor::restoreOne (Object&, const Object& value, Object& target, TransactionBuilder* builder)
{
    if (builder != nullptr)
        builder->addObject (target, false);
    assign (value, target);
}

void SelectionAccessor::restore (Object& object, const Object& value, const juce::String& description, Object* previous)
{
    if (! object.isEditableIgnoringDependencies())
        return;

    const auto targets = findTargets (object);

    if (description.isEmpty())
    {
        Object* scope = &object;
        if (auto* space = dynamic_cast<ObjectSpace*> (objectSpace.get()); space != nullptr && space->getRootObject() != nullptr)
            scope = space->getRootObject();
        VolatileTransactionBuilder guard (*scope);
        for (auto* target : targets)
            restoreOne (object, value, *target, nullptr);
        return;
    }

    auto name = description;
    if (targets.size() >= 2)
    {
        juce::String label;
        if (auto* selected = selection.get())
            selected->getText (label);
        else
            label = object.getFriendlyName();
        name << " in " << label;
    }

    auto* copies = dynamicCast<SelectionAccessorBackup> (previous);
    auto copyOf = [copies] (Object* target) -> Object& {
        auto* copy = copies != nullptr ? copies->findCopy (target) : nullptr;
        return copy != nullptr ? *copy : *target;
    };

    if (previous != nullptr)
    {
        if (! parentRecordsAsWhole (object))
        {
            TransactionBuilder guard (name, object);
            for (auto* target : targets)
            {
                if (value.equals (*target))
                    target->changed();
                else
                    restoreOne (object, value, *target, &guard);
                guard.recordAssignment (*target->resolveSubstitute(), copyOf (target));
            }
            return;
        }
        VolatileTransactionBuilder guard (object);
        for (auto* target : targets)
            assign (copyOf (target), *target);
    }

    TransactionBuilder guard (name, object);
    for (auto* target : targets)
        restoreOne (object, value, *target, &guard);
}

//==============================================================================
Accessor* findAccessorFor (Object& object)
{
    if (auto* own = dynamicCast<Accessor> (object.findAncestorVariable ("accessor", classOf<Accessor>())))
        return own;
    auto* service = getCurrentService();
    return service != nullptr ? &service->getAccessor() : nullptr;
}

void declareAccessorClasses (Library& library)
{
    declareClass<Accessor> (library, "Accessor", "Object");
    declareClass<SelectionAccessor> (library, "SelectionAccessor", "Accessor");
}

} // namespace qel
