// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Value/ClassObject.h"
#include "Libraries/Framework/Exchange/ObjectExporter.h"
#include "Libraries/Framework/Exchange/ObjectImporter.h"
#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/State/State.h"

namespace qel
{
// Holds a pointer to a class as a property value and carries it through copying, comparison,
// display and state exchange. After construction setValue is the one place that writes the
// pointer: copyTo and each successful branch of load go through it, so an equal value causes no
// notification. The free functions at the end serve a separate purpose, raw object slots:
// createHeldObject makes the instance, and holdObjectUnder stores it, marks it owned and gives it
// its parent.
void ClassObject::setValue (Class* newValue, bool notify)
{
    if (newValue == value)
        return;

    value = newValue;

    if (notify)
        changed();
}

void ClassObject::copyTo (Object& target) const
{
    propagateClassTo (target);

    if (auto* classObject = dynamicCast<ClassObject> (&target))
        classObject->setValue (value, true);
}

bool ClassObject::equals (const Object& other) const
{
    const auto* classObject = dynamicCast<ClassObject> (&other);
    return classObject != nullptr && classObject->value == value;
}

juce::String ClassObject::toString() const
{
    return value != nullptr ? value->getName() : juce::String ("< None >");
}

juce::String ClassObject::getFriendlyName() const
{
    // The variable's own name comes first, so two variables holding the same class can still be
    // told apart.
    if (auto* signature = getVariableSignatureInParent())
        return signature->getFriendlyName();

    if (value != nullptr)
        return value->getFriendlyName();

    return Object::getFriendlyName();
}

void ClassObject::save (ObjectExporter& exporter) const
{
    if (value != nullptr)
        exporter.writeClass (value);
}

bool ClassObject::load (ObjectImporter& importer)
{
    switch (importer.getCurrentKind())
    {
        case State::Type::stringType:
        {
            juce::String name;
            importer.readString (name);
            setValue (name.isEmpty() ? nullptr : findClassByName (name), true);
            return true;
        }
        case State::Type::voidType:
            setValue (nullptr, true);
            return true;
        default:
        {
            Class* read = nullptr;
            if (! importer.readClass (read))
                return false;

            setValue (read, true);
            return true;
        }
    }
}

//==============================================================================
void holdObjectUnder (Object*& slot, Object* object, Object* parent)
{
    // createHeldObject gets here only with an empty slot, so it never overwrites an object already
    // held.
    slot = object;

    if (object != nullptr)
    {
        object->markOwned();
        object->setParent (parent);
    }
}

Class* createHeldObject (Object*& slot, Class* cls, Object* parent)
{
    // A filled slot is left alone. A non-null result therefore means that cls was not used, while
    // a null cls gives null in either case.
    if (slot != nullptr)
        return cls;

    if (cls != nullptr)
        holdObjectUnder (slot, cls->createObject (nullptr), parent);

    return nullptr;
}

Class* getHeldObjectClass (Object* slot)
{
    return slot != nullptr ? slot->getClass() : nullptr;
}

juce::String heldObjectToString (const Object* slot)
{
    return slot != nullptr ? slot->toString() : juce::String ("<null>");
}

} // namespace qel
