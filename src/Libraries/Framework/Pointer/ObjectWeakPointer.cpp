// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Reporting/ExecutionContext.h"
#include "Libraries/Framework/Space/ObjectSpace.h"
#include "Libraries/Framework/Space/ObjectSpaceScope.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
//==============================================================================
Class* ObjectWeakPointerBase::getTargetClass() const
{
    // A pointer without a class, or whose class lacks the attribute, accepts the root class, so
    // getSlow has a class to test against.
    auto* cls = getClass();
    auto* targetClass = cls != nullptr ? cls->getClassAttribute ("target", nullptr) : nullptr;
    return targetClass != nullptr ? targetClass : Object::staticMetaClass;
}

const VariableAddress& ObjectWeakPointerBase::getVariableAddress() const
{
    // The address is a cache filled from a const method. It can stay empty although a target is
    // set, which save has to handle.
    if (address.isEmpty() && target != nullptr)
        address.setFromObject (*target, getSpace());
    return address;
}

bool ObjectWeakPointerBase::equals (const Object& other) const
{
    auto* pointer = dynamicCast<ObjectWeakPointerBase> (&other);
    if (pointer == nullptr)
        return false;
    // The cheap test comes first: a shared target settles the answer without computing either
    // address.
    if (target != nullptr && target == pointer->target)
        return true;
    // Pointers of two copies of a tree (another space, a mirror) name the same target by address.
    const auto& a = getVariableAddress();
    const auto& b = pointer->getVariableAddress();
    // Addresses are compared before differing targets are rejected. A camera and its copy in a
    // mirror are two objects, yet with the same address on both sides the pointers are equal.
    if (! a.isEmpty() && ! b.isEmpty())
        return a == b;
    // At least one address is missing here, so two different targets cannot be matched by name.
    if (target != nullptr && pointer->target != nullptr)
        return false;
    // With no address on either side, the pointers are equal only when both are empty. One address
    // against none falls through to false.
    if (a.isEmpty() && b.isEmpty())
        return target == nullptr && pointer->target == nullptr;
    return false;
}

juce::String ObjectWeakPointerBase::toString() const
{
    return getVariableAddress().toString();
}

void ObjectWeakPointerBase::save (ObjectExporter& exporter) const
{
    const auto& filled = getVariableAddress();
    // An empty pointer also takes this path and writes its empty address. Only a target that
    // yields no address goes on below.
    if (! filled.isEmpty() || target == nullptr)
    {
        filled.save (exporter);
        return;
    }
    if (dynamic_cast<StateObjectExporter*> (&exporter) != nullptr)
    {
        // A target outside any space has no persistent name: the State holds nothing for it.
        auto* service = findCurrentService();
        juce::Logger::outputDebugString ("Warning: writing native pointer " + target->getFriendlyName() + " in " + (service != nullptr ? getServiceName (*service) + " service" : juce::String ("no service")));
        return;
    }
    // Exporters other than the State one receive the raw object pointer.
    exporter.writeNativePointer (target);
}

bool ObjectWeakPointerBase::load (ObjectImporter& importer)
{
    Object* newTarget = nullptr;
    VariableAddress loaded;
    // Both results are collected in locals, so a failed address load leaves the stored fields as
    // they were. A void value leaves both locals empty and so clears the pointer.
    switch (importer.getCurrentKind())
    {
        case State::Type::nativePointerType:
            newTarget = static_cast<Object*> (importer.getCurrentState()->getNativePointer());
            break;
        case State::Type::voidType:
            break;
        default:
            if (! loaded.load (importer))
                return false;
            break;
    }
    // Reloading identical content sends no changed().
    if (newTarget == target && loaded == address)
        return true;
    // The target is stored without being observed, and a loaded address is not resolved here.
    // ObjectWeakPointer overrides load to do both.
    target = newTarget;
    address = loaded;
    changed();
    return true;
}

//==============================================================================
void ObjectWeakPointer::declareAttributes (DeclarationContext& c)
{
    c.attribute ("target", "Object");
}

ObjectWeakPointer::ObjectWeakPointer()
{
    knownWeakPointer = 1;
}

ObjectWeakPointer::ObjectWeakPointer (Object* newTarget)
{
    knownWeakPointer = 1;
    set (newTarget, false);
}

ObjectWeakPointer::ObjectWeakPointer (Class* cls, Object* newTarget)
    : ObjectWeakPointerBase (cls)
{
    knownWeakPointer = 1;
    set (newTarget, false);
}

// The View base starts afresh because an observation belongs to one pointer; copyTo attaches this
// one to the target itself.
ObjectWeakPointer::ObjectWeakPointer (const ObjectWeakPointer& other)
    : ObjectWeakPointerBase (other.getStoredClass()), View()
{
    knownWeakPointer = 1;
    other.copyTo (*this);
}

ObjectWeakPointer::~ObjectWeakPointer()
{
    unwatch();
}

// Does not detach from an earlier target, so the pointer must hold none when this is called.
void ObjectWeakPointer::watch (Object* object)
{
    target = object;
    if (object != nullptr)
        attachTo (object, false);
}

// Leaves the address alone, so that a later get() can look the target up again. Callers that want
// to forget the target for good clear the address as well.
void ObjectWeakPointer::unwatch()
{
    if (target != nullptr)
        detachFrom (target);
    target = nullptr;
}

// Tells the old and the new target that this pointer has left or reached them. A pointer outside
// any space reports nothing, and a target that is null or outside any space is skipped.
void ObjectWeakPointer::notifyTargets (Object* oldTarget, Object* newTarget)
{
    if (getSpace() == nullptr)
        return;
    if (oldTarget != nullptr && oldTarget->getSpace() != nullptr)
        oldTarget->notifyWeakPointerChanged (this);
    if (newTarget != nullptr && newTarget->getSpace() != nullptr)
        newTarget->notifyWeakPointerChanged (this);
}

Object* ObjectWeakPointer::getSlow()
{
    // Never re-resolve inside the pointer's own notification.
    if (target != nullptr || hasFlag (flagNotifying) || address.isEmpty())
        return target;

    ObjectSpace* space = nullptr;
    bool crossed = false;
    auto* found = address.resolve (*this, space, &crossed);
    // The address is kept on this exit, so a target that is not initialised yet is found by a
    // later get().
    if (found == nullptr || found->hasFlag (flagDestroying) || ! found->isInitialized())
        return nullptr;

    auto* targetClass = getTargetClass();
    auto* foundClass = found->getClass();
    if (foundClass != nullptr && foundClass->inheritsFrom (targetClass))
    {
        watch (found);
        // When resolve reports a crossing, the stored address is rewritten from the object
        // actually found.
        if (crossed)
            address.setFromObject (*found, space);
        return found;
    }

    if (auto* context = getExecutionContext())
        context->warning ("Warning: wrong type in weak pointer, expected " + targetClass->getName() + ", found " + found->getClassName() + " => reseting pointer");
    // Clearing the address also ends the search: the next get() sees no target and no address and
    // returns at once, without resolving or warning again.
    unwatch();
    address.clear();
    return nullptr;
}

void ObjectWeakPointer::set (Object* newTarget, bool notify)
{
    // get(), with the case getSlow answers at once (no target and no address) read in place.
    auto* old = target != nullptr || address.isEmpty() ? target : getSlow();
    if (newTarget != nullptr)
    {
        // The lookup above may just have filled target. If the pointer held only the address of A,
        // set (A) finds A there and returns here, keeping the address and sending nothing.
        if (newTarget == target)
            return;
    }
    else if (target == nullptr && address.isEmpty())
    {
        // Already empty. A pointer whose address finds no object does not stop here: its address
        // is cleared and the change is notified.
        return;
    }
    // unwatch, then watch (newTarget), in place.
    if (target != nullptr)
        detachFrom (target);
    target = newTarget;
    if (newTarget != nullptr)
        attachTo (newTarget, false);
    // A leftover address would lead get() back to the former target once the new one is gone.
    // getVariableAddress computes the new one on demand.
    if (! address.isEmpty())
        address.clear();
    if (notify)
    {
        // Sent once target and address are both final, so that a listener calling get() sees the
        // new state.
        changed();
        notifyTargets (old, target);
    }
}

void ObjectWeakPointer::setVariableAddress (const VariableAddress& newAddress, bool notify)
{
    // The same address changes nothing, but it is a chance to resolve a target that could not be
    // found before.
    if (newAddress == address)
    {
        if (target == nullptr)
            get();
        return;
    }
    // A pointer set directly has no address yet. If the new address names the very target it
    // holds, the address is only recorded: no detaching and no notification.
    if (address.isEmpty() && target != nullptr)
    {
        ObjectSpace* space = nullptr;
        if (newAddress.resolve (*this, space, nullptr) == target)
        {
            address = newAddress;
            return;
        }
    }
    // The old target has to be fetched before the address is replaced, since it may be known only
    // through that address.
    auto* old = get();
    unwatch();
    address = newAddress;
    get();
    if (notify)
    {
        changed();
        ObjectSpace* space = nullptr;
        // The result is null when the address names nothing at present; notifyTargets then informs
        // the old target alone.
        notifyTargets (old, newAddress.resolve (*this, space, nullptr));
    }
}

void ObjectWeakPointer::copyTo (Object& destination) const
{
    auto* other = dynamicCast<ObjectWeakPointer> (&destination);
    if (other == nullptr || other == this)
        return;
    // Compares the stored fields without resolving either pointer.
    if (other->target == target && other->address == address)
        return;
    auto* old = other->get();
    other->unwatch();
    if (target != nullptr)
        other->watch (target);
    // Copied even when the source has no target, which lets the destination resolve the address
    // itself on its next get().
    other->address = address;
    other->changed();
    other->notifyTargets (old, other->target);
}

bool ObjectWeakPointer::load (ObjectImporter& importer)
{
    // Unlike the base version, each branch goes through set or setVariableAddress, so the target
    // is observed and the change reported.
    switch (importer.getCurrentKind())
    {
        case State::Type::nativePointerType:
            // State readers turn native pointers from outside the process into errors or voids,
            // so this address was made by this process.
            set (static_cast<Object*> (importer.getCurrentState()->getNativePointer()), true);
            return true;
        case State::Type::voidType:
            set (nullptr, true);
            return true;
        default:
            break;
    }
    VariableAddress loaded;
    // A failure returns before the pointer is touched.
    if (! loaded.load (importer))
        return false;
    setVariableAddress (loaded, true);
    return true;
}

void ObjectWeakPointer::deinitializeVariables()
{
    // The target is told while this pointer still has its space. Target and address both stay
    // stored.
    if (getSpace() != nullptr && target != nullptr && target->getSpace() != nullptr)
        target->notifyWeakPointerChanged (this);
    Object::deinitializeVariables();
}

// Leaving the space counts as deletion for the pointer. An address that was already filled
// survives, so get() can find the object once it is initialised again.
void ObjectWeakPointer::objectDeinitialized (Object* object)
{
    objectDeleted (object);
}

void ObjectWeakPointer::objectDeleted (Object* object)
{
    if (object != target)
        return;
    // Uses unwatch rather than set (nullptr, true), which would also clear the address needed to
    // find a returning target.
    unwatch();
    changed();
}

} // namespace qel
