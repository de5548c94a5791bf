// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/OwningSlot.h"

namespace qel
{
// Implements a property that shares a counted target between pointers, and ObjectReference, a bare
// counted holder that touches neither parent nor space. Copying and loading both end in set, which
// releases the old target, references the new one and initialises it when the pointer itself is
// initialised. Deinitialisation and destruction are passed on only while this pointer is the
// target's sole holder, so other holders keep a working object. Saving asks the exporter which
// UIDs it has already written.
void ObjectSharedPointer::declareAttributes (DeclarationContext& c)
{
    c.attribute ("animatable", "False");
    c.attribute ("target", "Object");
}

ObjectSharedPointer::ObjectSharedPointer (Object* newTarget)
{
    set (newTarget, false);
}

ObjectSharedPointer::ObjectSharedPointer (Class* cls, Object* newTarget)
    : Object (cls)
{
    set (newTarget, true);
}

ObjectSharedPointer::~ObjectSharedPointer()
{
    releaseOwnedObject (target, this);
}

void ObjectSharedPointer::set (Object* newTarget, bool notify)
{
    // Without this return, setting the current target again could drop its last reference and
    // delete it before it is referenced anew.
    if (newTarget == target)
        return;
    releaseOwnedObject (target, this);
    target = newTarget;
    if (newTarget != nullptr)
    {
        newTarget->addReference();
        // A target that joins an initialised pointer is initialised with it as parent. Otherwise
        // only an orphan is adopted: when b takes a target whose parent is already a, the parent
        // stays a.
        if (isInitialized() && ! newTarget->isInitialized())
            newTarget->initialize (getSpace(), nullptr, this);
        else if (newTarget->getParent() == nullptr)
            newTarget->setParent (this);
    }
    if (notify)
        changed();
}

Class* ObjectSharedPointer::getTargetClass() const
{
    auto* cls = getClass();
    auto* targetClass = cls != nullptr ? cls->getClassAttribute ("target", nullptr) : nullptr;
    return targetClass != nullptr ? targetClass : Object::staticMetaClass;
}

void ObjectSharedPointer::copyTo (Object& destination) const
{
    if (auto* other = dynamicCast<ObjectSharedPointer> (&destination); other != nullptr && other != this)
        other->set (target, true);
}

bool ObjectSharedPointer::equals (const Object& other) const
{
    auto* pointer = dynamicCast<ObjectSharedPointer> (&other);
    return pointer != nullptr && pointer->target == target;
}

juce::String ObjectSharedPointer::toString() const
{
    return target != nullptr ? "<" + target->toString() + ">" : juce::String ("nil");
}

void ObjectSharedPointer::save (ObjectExporter& exporter) const
{
    // UID 0 stands for nil. A target whose own UID is 0 cannot be looked up among the exported
    // ones, so it is written in full.
    if (target == nullptr)
        exporter.writeWeakPointer (0);
    else if (target->getUid() != 0 && exporter.isExported (target->getUid()))
        exporter.writeWeakPointer (target->getUid());
    else
        exporter.writeObjectPointer (target, getTargetClass());
}

bool ObjectSharedPointer::load (ObjectImporter& importer)
{
    Object* read = nullptr;
    if (! importer.readObject (this, read, getTargetClass()))
        return false;
    // A null read skips the class check and empties the pointer through set.
    if (read != nullptr && ! isOfTargetClass (importer, *read, getTargetClass(), "ObjectSharedPointer::load"))
        return false;
    set (read, true);
    return true;
}

void ObjectSharedPointer::initializeVariables()
{
    // The target joins the space without a parent: no single pointer owns it.
    if (target != nullptr)
        target->initialize (getSpace(), nullptr, nullptr);
}

void ObjectSharedPointer::deinitializeVariables()
{
    if (isHeldOnlyBy (target, this))
        target->deinitialize();
}

void ObjectSharedPointer::beginDestruction()
{
    Object::beginDestruction();
    if (isHeldOnlyBy (target, this))
        target->beginDestruction();
}

//==============================================================================
ObjectReference& ObjectReference::operator= (Object* newObject)
{
    if (newObject == object)
        return *this;
    // The old object may hold the last other reference to the new one, so the new one is
    // referenced first.
    if (newObject != nullptr)
        newObject->addReference();
    auto* old = object;
    object = newObject;
    // Released last: code that runs during the deletion already finds the new object in this
    // holder.
    if (old != nullptr)
        old->releaseReference (true);
    return *this;
}

void ObjectReference::reset()
{
    if (auto* old = object)
    {
        object = nullptr;
        old->releaseReference (true);
    }
}

} // namespace qel
