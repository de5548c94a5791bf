// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassRegistry.h"
#include "Libraries/Framework/Value/Boolean.h"

namespace qel
{
/** A property that may be switched off: a value object and a flag saying whether it applies,
    such as an optional frame rate.

    The value stays whatever the flag: switching the flag never creates or deletes it. While the
    flag is off the value is read-only in editors, which depend on the flag to refresh.

    @code
    qel::Option<qel::Real> frameRate;        // class Option(Real), disabled
    frameRate.enabled.setValue (true);
    frameRate.get()->setValue (25.0);
    @endcode
*/
class ObjectOption : public Object
{
    QEL_OBJECT (ObjectOption, Object)

public:
    /** Declares the variable enabled. */
    static void declareVariables (DeclarationContext& c);

    /** A disabled option without value; the value is made when the class is set. */
    ObjectOption();
    /** A disabled option holding a new instance of valueClass (none for a null or abstract class). */
    explicit ObjectOption (Class* valueClass);
    /** Deinitialises and deletes the value. */
    ~ObjectOption() override;

    /** Whether the value applies. */
    bool isEnabled() const noexcept { return enabled.getValue(); }
    /** The held value, or null. */
    Object* getValue() const noexcept { return value; }
    /** The held value's class, or null. */
    Class* getValueClass() const;
    /** The class attribute value of the option's class (the class values are made with); the
        root class when absent. */
    Class* getValueClassAttribute() const;

    /** Sets the class; an option without value then makes one of the class's value class. */
    void setClass (Class* cls) override;
    /** Through the value when it converts, else as an object. */
    bool canConvertTo (const Object& target) const override;
    /** Converts the value into target when it can, else as an object. */
    void convertTo (Object& target) const override;
    /** The value is editable only while the flag is on (a dependency on the flag is declared). */
    bool isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const override;

    /** Whether the value applies; false at construction. */
    Boolean enabled;

protected:
    /** The held value: owned, its parent is the option. */
    Object* value = nullptr;
};

/** A typed option: its class is Option(X) for the class X of the value it holds. */
template <class T>
class Option : public ObjectOption
{
public:
    /** A disabled option holding a new T. */
    Option()
        : ObjectOption (classOf<T>()) {}
    /** A disabled option holding a new instance of valueClass, a subclass of T (T itself when not). */
    explicit Option (Class* valueClass)
        : ObjectOption (valueClass != nullptr && valueClass->inheritsFrom (classOf<T>()) ? valueClass : classOf<T>()) {}
    ~Option() override = default;

    /** The held value, or null. */
    T* get() const noexcept { return static_cast<T*> (value); }
    /** The held value. */
    T* operator->() const noexcept { return get(); }

    /** The class's name, or "<InvalidClass>" when no class can be found. */
    juce::String getClassName() const override
    {
        auto* cls = getClass();
        return cls != nullptr ? cls->getName() : juce::String ("<InvalidClass>");
    }
    /** Option(X) for the class X of the held value; Option(T) without value. */
    Class* findOwnClass() const override
    {
        auto* valueClass = getValueClass();
        return findTemplateClass ("Option", valueClass != nullptr ? valueClass : classOf<T>());
    }
};

/** The base of objects whose own variables apply together or not at all: a flag, then the
    variables a subclass declares, read-only in editors while the flag is off. */
class Optional : public Object
{
    QEL_OBJECT (Optional, Object)

public:
    /** Declares the variable enabled. */
    static void declareVariables (DeclarationContext& c);

    /** "enable" names the flag too. */
    Object* getVariableByName (const juce::String& name) const override;
    /** Every variable but the flag is editable only while the flag is on. */
    bool isVariableEditable (Object* variable, VariableDependenciesDeclarator& declarator) const override;

    /** Whether the other variables apply; false at construction. */
    Boolean enabled;

protected:
    /** A disabled object of the given class. */
    explicit Optional (Class* cls = nullptr);
};

} // namespace qel
