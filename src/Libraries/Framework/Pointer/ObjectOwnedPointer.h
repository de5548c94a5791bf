// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"
#include "Libraries/Framework/Pointer/OwningSlot.h"

namespace qel
{
/** The property through which an object owns exactly one child object of a varying class.

    The pointer holds a counted reference on its target and is the target's parent; initialising,
    deinitialising and destroying the pointer reach a target that it holds alone. Code declares
    typed pointers with qel::OwnedPointer<T>:

    @code
    qel::OwnedPointer<LayerGenerator> generator;   // class OwnedPointer(LayerGenerator)
    generator.set (new NoiseGenerator(), true);
    @endcode
*/
class ObjectOwnedPointer : public Object
{
    QEL_OBJECT (ObjectOwnedPointer, Object)
    QEL_ANCESTRAL_CLASS (ObjectOwnedPointer, ancestralOwnedPointer)

public:
    /** Declares animatable = False and target = Object. */
    static void declareAttributes (DeclarationContext& c);

    /** An empty pointer; its class is found when first asked. */
    ObjectOwnedPointer() noexcept = default;
    /** A pointer to target, without notification. */
    explicit ObjectOwnedPointer (Object* target);
    /** A pointer of class cls to target, with notification. */
    ObjectOwnedPointer (Class* cls, Object* target);
    /** Releases the target, which is deleted when nothing else references it. */
    ~ObjectOwnedPointer() override;

    /** Replaces the target: the old one is released (and deleted when unused) before the new one
        is attached. Nothing at all when newTarget is the current target. */
    void set (Object* newTarget, bool notify);
    /** Detaches the target without deleting it and returns it (null when empty); the caller owns
        it from now on. Sends changed() when there was a target. */
    Object* release();
    /** The target, or null. */
    Object* get() const noexcept { return target; }
    /** Whether a target is set. */
    bool hasPointedObject() const noexcept { return target != nullptr; }
    /** The class attribute target of the pointer's class (the root class when absent); cached. */
    Class* getTargetClass() const;
    /** Makes this an OwnedPointer(cls) (or the generic class for null) at run time. */
    void setTargetClass (Class* cls);

    /** The "displayInElementTree" attribute of the signature, else of the class; false by default. */
    bool displayInElementTree (const VariableSignature* signature) const;
    /** displayInElementTree with the pointer's own signature in its parent. */
    bool displayInElementTree() const;
    /** The "displayTypeSelector" attribute of the signature, else of the class; true by default. */
    bool displayTypeSelector (const VariableSignature* signature) const;
    /** displayTypeSelector with the pointer's own signature in its parent. */
    bool displayTypeSelector() const;

    void setClass (Class* cls) override;
    /** Copies values into a target of exactly the same class, else gives the destination a clone. */
    void copyTo (Object& destination) const override;
    /** True when both hold the very same target, or both are empty. */
    bool equals (const Object& other) const override;
    /** Compares the targets' values under the predicate. */
    bool equalsFiltered (const Object& other, ObjectPredicate& predicate) const override;
    /** "<" + the target's text + ">", or "nil". */
    juce::String toString() const override;
    /** Writes the target as an object pointer. */
    void save (ObjectExporter& exporter) const override;
    /** Loads into the current target when the State describes its exact class without UID;
        otherwise reads (creates or finds) the object and points at it. */
    bool load (ObjectImporter& importer) override;
    void initializeVariables() override;
    void deinitializeVariables() override;
    void beginDestruction() override;

protected:
    Object* target = nullptr;
    mutable Class* targetClassCache = nullptr;
};

/** A typed owned pointer: its class is OwnedPointer(T), generated on first use. */
template <class T>
class OwnedPointer : public ObjectOwnedPointer
{
public:
    /** An empty pointer. */
    OwnedPointer() noexcept = default;
    /** A pointer to target, without notification. */
    explicit OwnedPointer (T* target)
        : ObjectOwnedPointer (target) {}
    ~OwnedPointer() override = default;

    /** The target, or null. */
    T* get() const noexcept { return static_cast<T*> (target); }
    /** The target. */
    T* operator->() const noexcept { return get(); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** OwnedPointer(T). */
    Class* findOwnClass() const override { return findTemplateClass ("OwnedPointer", classOf<T>()); }
};

/** Gives target the source's class when it has none and copies the source's value into it. */
Object* assignObject (Object* target, const Object* source);

} // namespace qel
