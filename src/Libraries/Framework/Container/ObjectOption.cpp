// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/ObjectOption.h"

#include "Libraries/Framework/Object/ObjectConverter.h"
#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Value/ClassObject.h"

namespace qel
{
// Keeps variables behind an enabled flag in two forms: an option that owns one value object, and a
// base class whose further variables follow the flag together. The option gets its value in its
// constructor or from the first class set on it that names a value class. Conversion goes through
// the value whatever the flag says; the flag governs editing, where isVariableEditable also
// declares the dependency on it.
void ObjectOption::declareVariables (DeclarationContext& c)
{
    c.variable (&ObjectOption::enabled, "Boolean", "enabled");
}

ObjectOption::ObjectOption()
{
    parentDeclaredMembers (*this);
}

ObjectOption::ObjectOption (Class* valueClass)
{
    parentDeclaredMembers (*this);
    createHeldObject (value, valueClass, this);
}

ObjectOption::~ObjectOption()
{
    destroyHeldObject (value);
}

Class* ObjectOption::getValueClass() const
{
    return value != nullptr ? value->getClass() : nullptr;
}

Class* ObjectOption::getValueClassAttribute() const
{
    auto* cls = getClass();
    auto* valueClass = cls != nullptr ? cls->getClassAttribute ("value", nullptr) : nullptr;
    return valueClass != nullptr ? valueClass : Object::staticMetaClass;
}

void ObjectOption::setClass (Class* cls)
{
    Object::setClass (cls);
    // An existing value is kept, even when the new class names another value class. The lookup
    // falls back to null, not to the root class as getValueClassAttribute does, so a class without
    // the attribute makes no value.
    if (value == nullptr && cls != nullptr)
        if (auto* valueClass = cls->getClassAttribute ("value", nullptr))
            createHeldObject (value, valueClass, this);
}

bool ObjectOption::canConvertTo (const Object& target) const
{
    if (value != nullptr && value->canConvertTo (target))
        return true;
    return Object::canConvertTo (target);
}

void ObjectOption::convertTo (Object& target) const
{
    // Repeats the test of canConvertTo, so both methods choose the same route for a target.
    if (value != nullptr && value->canConvertTo (target))
        convertObject (*value, target);
    else
        Object::convertTo (target);
}

bool ObjectOption::isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const
{
    const bool editable = Object::isVariableEditable (variable, declarator);
    if (variable == nullptr || variable != value)
        return editable;
    // Declared before the flag is read, so the dependency exists while the flag is off too.
    declarator.declareDependency (const_cast<Boolean*> (&enabled));
    return editable && enabled.getValue();
}

//==============================================================================
void Optional::declareVariables (DeclarationContext& c)
{
    c.variable (&Optional::enabled, "Boolean", "enabled");
}

Optional::Optional (Class* cls)
    : Object (cls)
{
    parentDeclaredMembers (*this);
}

Object* Optional::getVariableByName (const juce::String& name) const
{
    if (name == "enable")
        return const_cast<Boolean*> (&enabled);
    return Object::getVariableByName (name);
}

bool Optional::isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const
{
    const bool editable = Object::isVariableEditable (variable, declarator);
    // The flag is exempt from itself; otherwise an object switched off could not be switched on
    // again in an editor.
    if (variable == &enabled)
        return editable;
    declarator.declareDependency (const_cast<Boolean*> (&enabled));
    return editable && enabled.getValue();
}

} // namespace qel
