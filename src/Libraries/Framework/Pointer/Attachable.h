// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

namespace qel
{
class AsyncTrigger;
class Attachable;

/** A view that is also a declarator: every object a computation declares is observed. */
class ViewVariableDependenciesDeclarator : public View, public VariableDependenciesDeclarator
{
public:
    /** Attaches to object without notification. */
    void declareDependency (Object* object) override;
};

/** Fires a trigger when an object it depends on changes by itself, so that its owner recomputes
    on its service's thread. */
class AsyncTriggerInvalidator : public ViewVariableDependenciesDeclarator
{
public:
    /** Without trigger. */
    AsyncTriggerInvalidator() = default;
    /** Firing trigger. */
    explicit AsyncTriggerInvalidator (AsyncTrigger* trigger);

    /** Trigs the trigger when viewed itself changed. */
    void objectChanged (Object* viewed, Object* changed) override;

    /** The trigger fired. */
    WeakPointer<AsyncTrigger> trigger;
};

/** Tells its attachable when what decides its target's editability changed. */
class TargetEditabilityInvalidator : public ViewVariableDependenciesDeclarator
{
public:
    /** An invalidator reporting to owner. */
    explicit TargetEditabilityInvalidator (Attachable& owner) noexcept
        : owner (owner) {}
    /** Re-evaluates the target's editability (observing what it depends on) and tells the owner. */
    void objectChanged (Object* viewed, Object* changed) override;

private:
    Attachable& owner;
};

/** A view that follows one target object named by a weak pointer: it observes the target, hears
    its changes and learns when it becomes editable or read-only.

    @code
    struct Tool : qel::Attachable
    {
        void targetChanged() override { refresh(); }
    };
    tool.setTarget (layer, true);   // observes layer from now on
    @endcode
*/
class Attachable : public View
{
public:
    /** Without target. */
    Attachable();
    /** Aiming at initialTarget (call updateTarget to attach). */
    explicit Attachable (Object* initialTarget);
    ~Attachable() override;

    /** Whether the target pointer resolves. */
    virtual bool isAttached();
    /** A weak pointer to the target changed; nothing here. */
    void referencingPointerChanged (ObjectWeakPointerBase* pointer) override;
    /** synchronizeTarget, then, when attached, targetChanged and targetEditabilityChanged. */
    virtual void updateTarget();
    /** The target changed; nothing here. */
    virtual void targetChanged();
    /** The target became editable or read-only; nothing here. */
    virtual void targetEditabilityChanged (bool editable);

    /** Calls targetChanged when viewed is the attached target. */
    void objectChanged (Object* viewed, Object* changed) override;

    /** Aims at object (notifying the pointer when it changes); synchronises when asked. */
    void setTarget (Object* object, bool update);
    /** Aims at nothing; synchronises when asked. */
    void clearTarget (bool update);
    /** Attaches to the requested target (detaching from the previous one) and re-arms the
        editability invalidator. */
    void synchronizeTarget();
    /** Whether attached and the target is editable. */
    bool isTargetEditable();
    /** The target's class, else the class attribute target of this attachable's class (when it
        is an object), else the root class. */
    Class* getTargetClass();
    /** The target, resolved; null when there is none. */
    Object* getTarget() { return target.get(); }

    /** "<detached>", or the friendly name of the target's substitute, with its parent's (owned
        pointers and vectors skipped) in front when asked. */
    juce::String describeTarget (bool withParent);
    /** "Change " + describeTarget (true). */
    juce::String describeChange();
    /** "Set " + describeTarget (true) + " to " + valueText. */
    juce::String describeAssignment (const juce::String& valueText);
    /** describeAssignment with the value's text form. */
    juce::String describeAssignment (const Object& value);

protected:
    /** The requested target. */
    ObjectWeakPointer target;
    /** The target the view is attached to. */
    ObjectWeakPointer attachedTarget;
    /** Observes what decides the target's editability. */
    TargetEditabilityInvalidator editabilityInvalidator { *this };
};

/** Makes an object class an attachable whose target is a Target. */
template <class Target, class BaseObject>
class RetypeAttachable : public BaseObject, public Attachable
{
public:
    /** The target, typed; null when there is none. */
    Target* getTypedTarget() { return dynamic_cast<Target*> (getTarget()); }
};

/** Clears an object's parent when the parent is deleted. */
class ParentDeletionWatcher : public View
{
public:
    /** Watches object's parent (when it has one). */
    explicit ParentDeletionWatcher (Object* object);
    /** Sets the watched object's parent to null. */
    void objectDeleted (Object* deleted) override;

private:
    Object* watched;
};

/** The object referred to by the nearest variable "target" of class ObjectWeakPointer on object or
    its ancestors, or null. */
Object* findTargetOf (Object* object);

/** Whether an attachable of class attaching may attach to object, by its class attributes
    "target", "mustBeConvertibleTo", "requiresAncestorOfClass", "requiresVariableOfClass" and
    "requiresVariables" (absent ones impose nothing). */
bool canAttachTo (const Class& attaching, const Object& object);

} // namespace qel
