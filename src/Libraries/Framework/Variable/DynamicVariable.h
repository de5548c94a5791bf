// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Container/ObjectMap.h"
#include "Libraries/Framework/Exchange/StateObject.h"
#include "Libraries/Framework/Object/TemplateClassGenerator.h"
#include "Libraries/Framework/Object/VariableSignature.h"
#include "Libraries/Framework/Object/View.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

namespace qel
{
/** A property that an object has although its class does not declare it: a uniform of a user's
    shader, a parameter an element reference exposes. It holds a value object of some class, a
    display name, its own default value and further attributes of the value, and can be linked to
    a target object so that each copies its value to the other whenever it changes.

    Its classes are DynamicVariable(X), made by the class generator "DynamicVariable" for a value
    class X; the value is the generated class's variable "value".

    @code
    auto* variable = qel::findClassByName ("DynamicVariable(Real)")->createObject (nullptr);
    auto* dynamic = static_cast<qel::DynamicVariable*> (variable);
    dynamic->setTarget (&element.opacity, true);     // edits of the value reach the opacity
    @endcode
*/
class DynamicVariable : public Object, public View
{
    QEL_OBJECT (DynamicVariable, Object)

public:
    /** Declares friendlyName = "Custom Parameter". */
    static void declareAttributes (DeclarationContext& c);
    /** Declares friendlyName, defaultValue (read-only) and parameters. */
    static void declareVariables (DeclarationContext& c);

    /** An unnamed variable without value (it gets one with its class). */
    DynamicVariable();
    /** A variable of that friendly name. */
    explicit DynamicVariable (const juce::String& friendlyName);
    /** Deletes the value. */
    ~DynamicVariable() override;

    /** Sets the class and, the first time, creates the value of the class's value class. */
    void setClass (Class* cls) override;
    /** The friendly name's text. */
    juce::String getFriendlyName() const override;
    /** For the value, the signature that presents it (getValueSignature). */
    VariableSignature* findVariableSignatureOf (const Object* variable) const override;
    /** Saves the value in full even when it equals its class's default. */
    void saveVariable (ObjectExporter& exporter, int index) const override;
    /** Follows a new target, copies an edited value into the target and passes new parameters to
        the value's signature. */
    void childChanged (Object* child, Object* origin) override;
    /** The observed target changed: its value is copied into the value (passed on as a volatile
        change), without copying back. */
    void objectChanged (Object* viewed, Object* changed) override;

    /** The class attribute value of the variable's class; null without one. */
    virtual Class* getValueClass() const;
    /** Copies the value into the target when it resolves to an object of the value's class. */
    virtual void updateValue();
    /** A new copy of object without parent. */
    virtual Object* cloneValue (const Object& object) const;
    /** Used when the variable is declared again: sets the default and keeps the value. */
    virtual void assignValue (const Object& source, const Object* defaultObject);

    /** Links the variable to target (none for null), copying the value there when update. */
    void setTarget (Object* newTarget, bool update);
    /** Copies (or converts) source into the value, then sets the default. */
    void initializeValue (const Object& source, const Object* defaultObject);
    /** Sets the variable's own default (copied into one of the same class, else cloned); null
        clears it. */
    void setDefaultValue (const Object* object);
    /** The signature under which the value is presented: its class, the name "value", the default
        (when there is one) and the parameters. */
    VariableSignature& getValueSignature() const;
    /** The value object, or null before the class is set. */
    Object* getValue() const noexcept { return value; }

    /** The name under which the variable is shown and looked up. */
    StringObject friendlyName;
    /** The variable's own default value, or none. */
    ObjectOwnedPointer defaultValue;
    /** Further attributes of the value, by name. */
    StringMap<StateObject> parameters;
    /** The object whose value the variable mirrors, or none. */
    ObjectWeakPointer target;
    /** The target the variable currently observes. */
    ObjectWeakPointer observedTarget;

private:
    Object* value = nullptr;
    mutable VariableSignature valueSignature { nullptr, "value", false, StateMapHost() };
    bool synchronizing = false;

    void followTarget();
    void copyIntoValue (Object& source);
};

/** Makes the classes DynamicVariable(X): base "DynamicVariable", one more variable "value" of the
    parameter class X. */
class DynamicVariableClassGenerator : public TemplateClassGenerator
{
public:
    /** The generated meta-class. */
    class DynamicVariableClass;

    TemplateGeneratedClass* createGeneratedClass() override;
    /** One parameter, "value", of class Object. */
    void declareParameters (ExecutionContext& context) override;
};

} // namespace qel
