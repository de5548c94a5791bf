// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/Attachable.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Value/AsyncTrigger.h"

namespace qel
{
namespace
{
// Lets a view follow a target through two weak pointers: target is what was asked for,
// attachedTarget is what the view is registered with, and synchronizeTarget brings the second in
// line with the first. Changes of the attached object end in targetChanged, while changes of the
// objects its editability depends on come through a separate invalidator and end in
// targetEditabilityChanged. The remaining code words descriptions of the target, clears a deleted
// parent, and decides from class attributes whether an attachable may attach to an object.
bool isOwningContainer (const Object& object)
{
    auto* cls = object.getClass();
    return cls != nullptr && (cls->getAncestry() & (ancestralOwnedPointer | ancestralOwnedVector)) != 0;
}
} // namespace

//==============================================================================
void ViewVariableDependenciesDeclarator::declareDependency (Object* object)
{
    attachTo (object, false);
}

AsyncTriggerInvalidator::AsyncTriggerInvalidator (AsyncTrigger* newTrigger)
{
    trigger.set (newTrigger, false);
}

void AsyncTriggerInvalidator::objectChanged (Object* viewed, Object* changed)
{
    // A change of something the viewed object owns arrives with a different changed object and
    // fires nothing.
    if (viewed == changed)
        if (auto* toTrig = trigger.get())
            toTrig->trig();
}

void TargetEditabilityInvalidator::objectChanged (Object* viewed, Object* changed)
{
    if (viewed != changed)
        return;
    auto* target = owner.isAttached() ? owner.getTarget() : nullptr;
    // Passing this view as the declarator also observes objects read for the first time now. Those
    // observed earlier stay until synchronizeTarget detaches them.
    owner.targetEditabilityChanged (target != nullptr && target->isEditable (*this));
}

//==============================================================================
Attachable::Attachable() = default;

Attachable::Attachable (Object* initialTarget)
{
    target.set (initialTarget, false);
}

Attachable::~Attachable()
{
    // Done while the target pointers still exist, because the invalidator's objectChanged reaches
    // them through owner.
    editabilityInvalidator.detachFromAll();
}

bool Attachable::isAttached()
{
    return target.get() != nullptr;
}

void Attachable::referencingPointerChanged (ObjectWeakPointerBase*) {}
void Attachable::targetChanged() {}
void Attachable::targetEditabilityChanged (bool) {}

void Attachable::updateTarget()
{
    synchronizeTarget();
    // Without a target neither hook runs, so clearing the target and then calling this reports
    // nothing to overrides.
    if (isAttached())
    {
        targetChanged();
        targetEditabilityChanged (isTargetEditable());
    }
}

void Attachable::objectChanged (Object* viewed, Object*)
{
    // Compared with attachedTarget rather than target: after setTarget without update the view
    // still observes the old object. The test also drops changes from other objects a derived
    // class attaches to. Changes of things the target owns do pass, since changed is not looked
    // at.
    if (viewed != nullptr && viewed == attachedTarget.get())
        targetChanged();
}

void Attachable::setTarget (Object* object, bool update)
{
    if (object != target.get())
        target.set (object, true);
    // Runs even when the target is the same, which renews the set of objects its editability
    // depends on.
    if (update)
        synchronizeTarget();
}

void Attachable::clearTarget (bool update)
{
    if (target.get() != nullptr)
        target.set (nullptr, true);
    if (update)
        synchronizeTarget();
}

void Attachable::synchronizeTarget()
{
    auto* attached = attachedTarget.get();
    auto* requested = target.get();
    if (attached != requested)
    {
        if (attached != nullptr)
            detachFrom (attached);
        if (requested != nullptr)
            attachTo (requested, false);
        attachedTarget.set (requested, true);
    }
    // Dependencies of the earlier target, or outdated ones of the same target, go before
    // isEditable declares the current set. Its answer is ignored here because only the
    // declarations are wanted; updateTarget reports the value itself.
    editabilityInvalidator.detachFromAll();
    if (requested != nullptr)
        requested->isEditable (editabilityInvalidator);
}

bool Attachable::isTargetEditable()
{
    auto* object = isAttached() ? target.get() : nullptr;
    return object != nullptr && object->isEditableIgnoringDependencies();
}

Class* Attachable::getTargetClass()
{
    if (auto* object = target.get())
        return object->getClass();
    // Attachable does not derive from Object, so this casts across to the object side of a class
    // such as RetypeAttachable, and gives null for a plain attachable.
    if (auto* self = dynamic_cast<Object*> (this))
        if (auto* cls = self->getClass())
            if (auto* declared = cls->getClassAttribute ("target", nullptr))
                return declared;
    return Object::staticMetaClass;
}

juce::String Attachable::describeTarget (bool withParent)
{
    auto* object = target.get();
    if (object == nullptr)
        return "<detached>";
    auto* substitute = object->resolveSubstitute();
    auto text = substitute->getFriendlyName();
    if (withParent)
    {
        auto* owner = substitute->getParent();
        // Steps over one owning container only. A target "Opacity" in an owned pointer whose
        // parent is "Layer" reads "Layer Opacity", without the pointer's own name.
        if (owner != nullptr && isOwningContainer (*owner))
            owner = owner->getParent();
        if (owner != nullptr)
            text = owner->getFriendlyName() + " " + text;
    }
    return text;
}

juce::String Attachable::describeChange()
{
    return "Change " + describeTarget (true);
}

juce::String Attachable::describeAssignment (const juce::String& valueText)
{
    return "Set " + describeTarget (true) + " to " + valueText;
}

juce::String Attachable::describeAssignment (const Object& value)
{
    return describeAssignment (value.toString());
}

//==============================================================================
ParentDeletionWatcher::ParentDeletionWatcher (Object* object)
    : watched (object)
{
    if (watched != nullptr && watched->getParent() != nullptr)
        attachTo (watched->getParent(), false);
}

void ParentDeletionWatcher::objectDeleted (Object*)
{
    // watched is a plain pointer, so the watched object has to outlive this watcher.
    if (watched != nullptr)
        watched->setParent (nullptr);
}

//==============================================================================
Object* findTargetOf (Object* object)
{
    if (object == nullptr)
        return nullptr;
    auto* pointer = dynamicCast<ObjectWeakPointer> (object->findAncestorVariable ("target", ObjectWeakPointer::staticMetaClass));
    return pointer != nullptr ? pointer->get() : nullptr;
}

bool canAttachTo (const Class& attaching, const Object& object)
{
    auto* objectClass = object.getClass();
    if (objectClass == nullptr)
        return false;

    // An absent attribute is skipped, but one that is present and yields no class refuses the
    // object. The class tests below follow the same rule.
    if (attaching.has ("target"))
    {
        auto* required = attaching.getClassAttribute ("target", nullptr);
        if (required == nullptr || ! objectClass->inheritsFrom (required))
            return false;
    }
    if (attaching.has ("mustBeConvertibleTo"))
    {
        auto* required = attaching.getClassAttribute ("mustBeConvertibleTo", nullptr);
        // Convertibility is tried on the default object of the class, so the answer depends on the
        // object's class and not on its current value. A class without a default object is
        // refused.
        auto* prototype = objectClass->getDefaultObject();
        if (required == nullptr || prototype == nullptr || ! canConvertToClass (*prototype, required))
            return false;
    }
    if (attaching.has ("requiresAncestorOfClass"))
    {
        const auto classes = attaching.getClassListAttribute ("requiresAncestorOfClass");
        if (classes.empty())
            return false;
        // The search starts at the parent, so the object's own class does not count. One ancestor
        // matching one of the listed classes is enough.
        bool found = false;
        for (auto* ancestor = object.getParent(); ancestor != nullptr && ! found; ancestor = ancestor->getParent())
            for (auto* cls : classes)
                if (cls != nullptr && ancestor->isInstanceOf (cls))
                    found = true;
        if (! found)
            return false;
    }
    if (attaching.has ("requiresVariableOfClass"))
    {
        auto* required = attaching.getClassAttribute ("requiresVariableOfClass", nullptr);
        if (required == nullptr || object.findVariableOfClass (required) == nullptr)
            return false;
    }
    // Unlike the attributes above, this one is a flag: present but false, it demands nothing.
    if (attaching.getBoolean ("requiresVariables", false) && object.getNumVariables() == 0)
        return false;
    return true;
}

} // namespace qel
