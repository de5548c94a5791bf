// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ObjectCast.h"

namespace qel
{
/**
    A property whose value is a class: the class a preset applies to, the key of a map of
    presets per class. Shows the class name, or "< None >" without one.

    @code
    qel::ClassObject target;
    target.setValue (qel::findClassByName ("Layer"), true);
    target.toString();   // "Layer"
    @endcode
*/
class ClassObject : public Object
{
    QEL_OBJECT (ClassObject, Object)
    QEL_ANCESTRAL_CLASS (ClassObject, ancestralClassObject)

public:
    /** No class. */
    ClassObject() noexcept : Object (staticMetaClass) {}
    /** The given class. */
    explicit ClassObject (Class* value) noexcept : Object (staticMetaClass), value (value) {}

    /** The class named, or null. */
    Class* getValue() const noexcept { return value; }
    /** Stores the class when it differs; notifies when asked. */
    void setValue (Class* newValue, bool notify = true);

    void copyTo (Object& target) const override;
    bool equals (const Object& other) const override;
    /** The class's expression text, or "< None >". */
    juce::String toString() const override;
    /** The variable's friendly name in its parent, else the class's, else the default. */
    juce::String getFriendlyName() const override;
    /** The class as a class value; nothing without one. */
    void save (ObjectExporter& exporter) const override;
    /** A class value, a class name in a string ("" for none), or void for none. */
    bool load (ObjectImporter& importer) override;

private:
    Class* value = nullptr;
};

/** Stores object in an owning slot; a non-null object is marked owned and given the parent. */
void holdObjectUnder (Object*& slot, Object* object, Object* parent);

/** Creates an instance of cls held in the slot under parent, unless the slot already holds an
    object: then nothing is created and cls is returned; otherwise null. */
Class* createHeldObject (Object*& slot, Class* cls, Object* parent);

/** The class of the held object, or null for an empty slot. */
Class* getHeldObjectClass (Object* slot);

/** The held object's text form, or "<null>" for an empty slot. */
juce::String heldObjectToString (const Object* slot);

} // namespace qel
