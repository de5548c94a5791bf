// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/ObjectCast.h"

namespace qel
{
/** A property that holds a counted reference on an object without claiming it: it becomes the
    target's parent only when the target has none, copies share the target, and an export writes
    a target it already wrote as a reference.

    @code
    qel::SharedPointer<Texture> a, b;
    a.set (texture, true);
    a.copyTo (b);             // both hold the same texture
    @endcode
*/
class ObjectSharedPointer : public Object
{
    QEL_OBJECT (ObjectSharedPointer, Object)

public:
    /** Declares animatable = False and target = Object. */
    static void declareAttributes (DeclarationContext& c);

    /** An empty pointer. */
    ObjectSharedPointer() noexcept = default;
    /** A pointer to target, without notification. */
    explicit ObjectSharedPointer (Object* target);
    /** A pointer of class cls to target, with notification. */
    ObjectSharedPointer (Class* cls, Object* target);
    /** Drops the reference; the target is deleted when it was the last. */
    ~ObjectSharedPointer() override;

    /** Shares newTarget; nothing when it is the current target. */
    void set (Object* newTarget, bool notify);
    /** The target, or null. */
    Object* get() const noexcept { return target; }
    /** Whether a target is set. */
    bool hasPointedObject() const noexcept { return target != nullptr; }
    /** The class attribute target of the pointer's class (the root class when absent). */
    Class* getTargetClass() const;

    /** The destination shares this pointer's target. */
    void copyTo (Object& destination) const override;
    /** True when both hold the very same target, or both are empty. */
    bool equals (const Object& other) const override;
    /** "<" + the target's text + ">", or "nil". */
    juce::String toString() const override;
    /** Writes the target in full at its first occurrence in an export, by UID afterwards. */
    void save (ObjectExporter& exporter) const override;
    /** Reads an object reference and shares it; unchanged on failure. */
    bool load (ObjectImporter& importer) override;
    void initializeVariables() override;
    void deinitializeVariables() override;
    void beginDestruction() override;

protected:
    Object* target = nullptr;
};

/** A typed shared pointer: its class is SharedPointer(T), generated on first use. */
template <class T>
class SharedPointer : public ObjectSharedPointer
{
public:
    /** An empty pointer. */
    SharedPointer() noexcept = default;
    /** A pointer to target, without notification. */
    explicit SharedPointer (T* target)
        : ObjectSharedPointer (target) {}
    ~SharedPointer() override = default;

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
    /** SharedPointer(T). */
    Class* findOwnClass() const override { return findTemplateClass ("SharedPointer", classOf<T>()); }
};

/** A plain counted reference to an object, for code that must keep an object alive. */
class ObjectReference
{
public:
    /** Null. */
    ObjectReference() noexcept = default;
    /** Holds object. */
    explicit ObjectReference (Object* object) { operator= (object); }
    /** Another reference to the same object. */
    ObjectReference (const ObjectReference& other) { operator= (other.object); }
    /** Releases the object, deleting it when unused. */
    ~ObjectReference() { reset(); }

    /** Holds newObject instead (referenced before the old one is released). */
    ObjectReference& operator= (Object* newObject);
    /** Holds the other's object. */
    ObjectReference& operator= (const ObjectReference& other) { return operator= (other.object); }
    /** Releases the object (the holder is null first). */
    void reset();

    /** The object, or null. */
    Object* get() const noexcept { return object; }
    /** The object. */
    Object* operator->() const noexcept { return object; }
    /** Whether an object is held. */
    explicit operator bool() const noexcept { return object != nullptr; }

private:
    Object* object = nullptr;
};

} // namespace qel
