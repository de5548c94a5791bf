// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Space/VariableAddress.h"

namespace qel
{
/** A reference to an object that does not own it: the raw target and the target's persistent
    address (space name, UID, variable path). Without observer: see ObjectWeakPointer. */
class ObjectWeakPointerBase : public Object
{
    QEL_OBJECT (ObjectWeakPointerBase, Object)

public:
    /** An empty pointer. */
    ObjectWeakPointerBase() noexcept = default;
    /** An empty pointer of class cls. */
    explicit ObjectWeakPointerBase (Class* cls) noexcept
        : Object (cls) {}
    /** A pointer to target (stored as is, address empty). */
    explicit ObjectWeakPointerBase (Object* target) noexcept
        : target (target) {}

    /** Same target, else same emptiness of address and target, else equal addresses. */
    bool equals (const Object& other) const override;
    /** The address text: space name, "@" + UID in hexadecimal ("nil" for none), "." + path. */
    juce::String toString() const override;
    /** Writes the address (computed from the target when empty). */
    void save (ObjectExporter& exporter) const override;
    /** Reads what save wrote (or an in-process native pointer) into the stored fields. */
    bool load (ObjectImporter& importer) override;

    /** The address, filled from the stored target the first time it is asked for. */
    const VariableAddress& getVariableAddress() const;
    /** The address as stored, without filling it. */
    const VariableAddress& getStoredAddress() const noexcept { return address; }
    /** The stored target, without resolving. */
    Object* getStoredTarget() const noexcept { return target; }
    /** Whether getVariableAddress is empty. */
    bool hasEmptyAddress() const { return getVariableAddress().isEmpty(); }
    /** Whether neither an address nor a target is stored. */
    bool isNull() const noexcept { return address.isEmpty() && target == nullptr; }
    /** The class attribute target of the pointer's class (the root class when absent). */
    Class* getTargetClass() const;

protected:
    Object* target = nullptr;
    mutable VariableAddress address;
};

/** The property through which an object refers to another without owning it, for example a
    layer's camera (WeakPointer(Camera)).

    The pointer observes its target: when the target is deleted or leaves its space, the pointer
    forgets it and sends changed(). It keeps the target's address, so it finds the target again
    after loading, in a mirror of the space, or when an object of the same UID reappears. Targets
    found through the address are checked against the pointer's target class.

    @code
    qel::WeakPointer<Camera> camera;       // class WeakPointer(Camera)
    camera.set (sceneCamera, true);
    if (Camera* c = camera.get()) ...
    @endcode
*/
class ObjectWeakPointer : public ObjectWeakPointerBase, public View
{
    QEL_OBJECT (ObjectWeakPointer, ObjectWeakPointerBase)
    QEL_ANCESTRAL_CLASS (ObjectWeakPointer, ancestralWeakPointer)

public:
    /** Declares target = Object. */
    static void declareAttributes (DeclarationContext& c);

    /** An empty pointer. */
    ObjectWeakPointer();
    /** A pointer to target, without notification. */
    explicit ObjectWeakPointer (Object* target);
    /** A pointer of class cls to target, without notification. */
    ObjectWeakPointer (Class* cls, Object* target);
    /** An empty pointer of the other's class onto which the other is copied. */
    ObjectWeakPointer (const ObjectWeakPointer& other);
    /** Stops observing the target. */
    ~ObjectWeakPointer() override;

    /** The target, resolved from the address when needed; null when it cannot be found now. */
    Object* get()
    {
        // Read on every use of a pointer: one that holds its target returns it at once.
        return target != nullptr ? target : getSlow();
    }
    /** Whether get() finds a target. */
    bool isSet() { return get() != nullptr; }
    /** Points at an object directly (any class) and forgets the address. */
    void set (Object* newTarget, bool notify);
    /** Points at whatever the address names. */
    void setVariableAddress (const VariableAddress& newAddress, bool notify);

    /** Copies the stored target and address into another weak pointer. */
    void copyTo (Object& destination) const override;
    /** A native pointer (in-process States only), void (empty) or an address. */
    bool load (ObjectImporter& importer) override;
    void deinitializeVariables() override;

    void objectDeinitialized (Object* object) override;
    void objectDeleted (Object* object) override;
    /** A weak pointer hears changes of its target only to follow it: nothing. */
    void objectChanged (Object*, Object*) final {}
    /** True: objects find their weak pointers among their views. */
    bool isWeakPointer() const noexcept final { return true; }
    /** Null: a weak pointer never stands for its target. */
    Object* getSubstitute() final { return nullptr; }
    /** The target is being deleted: sets the pointer to null, with notification. */
    void resetWeakPointer() override { set (nullptr, true); }

private:
    /** get for a pointer without a stored target: resolves its address. */
    Object* getSlow();
    void watch (Object* object);
    void unwatch();
    void notifyTargets (Object* oldTarget, Object* newTarget);
};

/** A typed weak pointer: its class is WeakPointer(T), generated on first use. */
template <class T>
class WeakPointer : public ObjectWeakPointer
{
public:
    /** An empty pointer. */
    WeakPointer() = default;
    /** A pointer to target, without notification. */
    explicit WeakPointer (T* target)
        : ObjectWeakPointer (target) {}
    ~WeakPointer() override = default;

    /** The target, typed; null when it cannot be found. */
    T* get() { return static_cast<T*> (ObjectWeakPointer::get()); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** WeakPointer(T). */
    Class* findOwnClass() const override { return findTemplateClass ("WeakPointer", classOf<T>()); }
};

} // namespace qel
