// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ObjectPredicate.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/OwningSlot.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Holds one object by reference and acts as its parent, so that the target enters and leaves an
// object space along with the pointer. Construction, copying and loading replace the target
// through set, which lets go of the old object, takes a reference on the new one and initialises
// or reparents it; release instead gives the object back to the caller. Copying and loading first
// try to fill the existing target in place. The target class comes from a class attribute and is
// cached until the pointer's class changes.
void ObjectOwnedPointer::declareAttributes (DeclarationContext& c)
{
    c.attribute ("animatable", "False");
    c.attribute ("target", "Object");
}

ObjectOwnedPointer::ObjectOwnedPointer (Object* newTarget)
{
    set (newTarget, false);
}

ObjectOwnedPointer::ObjectOwnedPointer (Class* cls, Object* newTarget)
    : Object (cls)
{
    set (newTarget, true);
}

ObjectOwnedPointer::~ObjectOwnedPointer()
{
    releaseOwnedObject (target, this);
}

void ObjectOwnedPointer::set (Object* newTarget, bool notify)
{
    // Without this test, setting the current target again could drop its last reference before a
    // new one is taken.
    if (newTarget == target)
        return;

    releaseOwnedObject (target, this);

    target = newTarget;
    if (newTarget != nullptr)
    {
        newTarget->addReference();
        // When this pointer is already in a space, a target that is not gets initialised there.
        // Otherwise it only gets its parent, and a target set before the pointer is initialised
        // waits for initializeVariables.
        if (isInitialized() && ! newTarget->isInitialized())
            newTarget->initialize (getSpace(), nullptr, this);
        else
            newTarget->setParent (this);
    }

    if (notify)
        changed();
}

Object* ObjectOwnedPointer::release()
{
    auto* old = target;
    if (old == nullptr)
        return nullptr;
    // If the object has been given another parent since, that link is left alone.
    if (old->getParent() == this)
        old->setParent (nullptr);
    if (old->getReferenceCounter() != 0)
        old->releaseReference (false);
    // Emptied before changed, so observers that look at the pointer find no target. From here on
    // this pointer has no hold on the returned object, and the caller has to take it over.
    target = nullptr;
    changed();
    return old;
}

Class* ObjectOwnedPointer::getTargetClass() const
{
    if (targetClassCache == nullptr)
    {
        auto* cls = getClass();
        targetClassCache = cls != nullptr ? cls->getClassAttribute ("target", nullptr) : nullptr;
        // The fallback is not cached, so the attribute is looked up again on the next call.
        if (targetClassCache == nullptr)
            return Object::staticMetaClass;
    }
    return targetClassCache;
}

void ObjectOwnedPointer::setTargetClass (Class* cls)
{
    if (cls != nullptr)
    {
        // Goes to the base setClass and then fills the cache directly, so getTargetClass needs no
        // attribute lookup afterwards.
        Object::setClass (getOwnedPointerClass (cls));
        targetClassCache = cls;
    }
    else
    {
        Object::setClass (nullptr);
        Object::setClass (ObjectOwnedPointer::staticMetaClass);
        targetClassCache = nullptr;
    }
}

bool ObjectOwnedPointer::displayInElementTree (const VariableSignature* signature) const
{
    auto* cls = getClass();
    return cls != nullptr && cls->getVariableBooleanAttribute (signature, "displayInElementTree", false);
}

bool ObjectOwnedPointer::displayInElementTree() const
{
    return displayInElementTree (getVariableSignatureInParent());
}

bool ObjectOwnedPointer::displayTypeSelector (const VariableSignature* signature) const
{
    auto* cls = getClass();
    // Defaults to true, even for a pointer without class, whereas displayInElementTree defaults to
    // false in both cases.
    return cls == nullptr || cls->getVariableBooleanAttribute (signature, "displayTypeSelector", true);
}

bool ObjectOwnedPointer::displayTypeSelector() const
{
    return displayTypeSelector (getVariableSignatureInParent());
}

void ObjectOwnedPointer::setClass (Class* cls)
{
    Object::setClass (cls);
    // The cached value was read from the previous class's attribute.
    targetClassCache = nullptr;
}

void ObjectOwnedPointer::copyTo (Object& destination) const
{
    auto* other = dynamicCast<ObjectOwnedPointer> (&destination);
    if (other == nullptr || other == this)
        return;
    propagateClassTo (*other);
    // With equal classes the values are copied into the object already there, so whoever points at
    // or observes it keeps it, and this pointer itself reports no change. In other cases the
    // destination receives a clone, or null when the source is empty.
    if (target != nullptr && other->target != nullptr && target->getClass() == other->target->getClass())
    {
        target->copyTo (*other->target);
        return;
    }
    other->set (target != nullptr ? target->clone (nullptr) : nullptr, true);
}

bool ObjectOwnedPointer::equals (const Object& other) const
{
    auto* pointer = dynamicCast<ObjectOwnedPointer> (&other);
    // Compares identity, not content: a pointer and its copy holding a clone are unequal, while
    // two empty pointers are equal. equalsFiltered is the one that looks inside the targets.
    return pointer != nullptr && pointer->target == target;
}

bool ObjectOwnedPointer::equalsFiltered (const Object& other, ObjectPredicate& predicate) const
{
    auto* pointer = dynamicCast<ObjectOwnedPointer> (&other);
    if (pointer == nullptr)
        return false;
    if (pointer->target == nullptr)
        return target == nullptr;
    if (target == nullptr)
        return false;
    // When the predicate accepts both targets they count as equal without a look at their content;
    // otherwise their own filtered comparison decides.
    if (predicate.evaluate (target) && predicate.evaluate (pointer->target))
        return true;
    return pointer->target->equalsFiltered (*target, predicate);
}

juce::String ObjectOwnedPointer::toString() const
{
    return target != nullptr ? "<" + target->toString() + ">" : juce::String ("nil");
}

void ObjectOwnedPointer::save (ObjectExporter& exporter) const
{
    // The target class is passed along, and load assumes that same class for a pointee written
    // without one.
    exporter.writeObjectPointer (target, getTargetClass());
}

bool ObjectOwnedPointer::load (ObjectImporter& importer)
{
    // Tries to load into the existing target, which keeps its identity. This needs a uid of 0 on
    // both the target and the saved pointee, and the same class; otherwise the object is read
    // separately below.
    if (auto* state = importer.getCurrentState();
        state != nullptr && state->getType() == State::Type::ownedPointerType && target != nullptr && target->getUid() == 0)
    {
        const auto& pointee = state->getOwnedPointer();
        // A pointee written without class is of the pointer's target class.
        auto* pointeeClass = pointee == nullptr ? nullptr : pointee->getClassExpression() != nullptr ? pointee->getClass()
                                                                                                     : getTargetClass();
        if (pointee != nullptr && pointee->getUid() == 0 && pointeeClass == target->getClass())
        {
            importer.pushState (pointee);
            const bool result = importer.loadObject (*target);
            // Popped whether or not loading succeeded, so the importer is back at this pointer's
            // own state for the caller.
            importer.popState();
            return result;
        }
    }

    // A pointer saved empty ("void") loads empty, whatever its default held.
    if (auto* state = importer.getCurrentState(); state != nullptr && state->getType() == State::Type::voidType)
    {
        set (nullptr, true);
        return true;
    }

    Object* read = nullptr;
    if (! importer.readObject (this, read, getTargetClass()))
        return false;
    if (read != nullptr && read != target && ! canAdoptLoadedObject (importer, *this, *read, "ObjectOwnedPointer::load"))
        return false;
    // An object the importer made and nobody adopts goes with the importer's hold on it.
    if (read != nullptr && ! isOfTargetClass (importer, *read, getTargetClass(), "ObjectOwnedPointer::load"))
        return false;
    // An observer notified by set may replace the target again, so this extra reference keeps read
    // valid until the release below. The two also balance when read already is the target and set
    // returns at once.
    if (read != nullptr)
        read->addReference();
    set (read, true);
    if (read != nullptr)
        read->releaseReference (true);
    return true;
}

void ObjectOwnedPointer::initializeVariables()
{
    if (target == nullptr)
        return;
    // A target that is already initialised is only reparented, not initialised a second time.
    if (target->isInitialized())
        target->setParent (this);
    else
        target->initialize (getSpace(), nullptr, this);
}

void ObjectOwnedPointer::deinitializeVariables()
{
    // A target with another holder stays initialised when this pointer leaves its space.
    if (isHeldOnlyBy (target, this))
        target->deinitialize();
}

void ObjectOwnedPointer::beginDestruction()
{
    Object::beginDestruction();
    // As in deinitializeVariables, a shared target is left out, since its other holder still uses
    // it.
    if (isHeldOnlyBy (target, this))
        target->beginDestruction();
}

//==============================================================================
Object* assignObject (Object* target, const Object* source)
{
    // With a null on either side, or the same object on both, nothing is copied and target is
    // returned as it came. Otherwise the class is passed on before the values.
    if (target != nullptr && source != nullptr && target != source)
    {
        source->propagateClassTo (*target);
        source->copyTo (*target);
    }
    return target;
}

} // namespace qel
