// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectCast.h"

#include <functional>
#include <initializer_list>
#include <typeinfo>
#include <vector>

namespace qel
{
/** One attribute of a declaration: its name and its value in the object text language. */
struct AttributeText
{
    juce::String name;
    juce::String text;
};

/** What a class's static declareAttributes and declareVariables functions receive.

    @code
    void Blur::declareVariables (qel::DeclarationContext& c)
    {
        c.variable (&Blur::radius,      "Real",    "radius",      { { "default", "4.0" }, { "minimum", "0.0" } });
        c.variable (&Blur::highQuality, "Boolean", "highQuality", { { "default", "False" } });
    }
    @endcode

    Attribute texts are parsed as object text under the label "Declaration of " + class + "::" +
    variable + "::" + attribute (or class + "::" + attribute for class attributes); problems go to
    the declaring context.
*/
class DeclarationContext
{
public:
    /** A context declaring into cls; accessors receives one entry per own variable (null while declaring attributes). */
    DeclarationContext (Class& cls, ExecutionContext& context, std::vector<VariableAccessor>* accessors) noexcept
        : cls (cls), context (context), accessors (accessors)
    {
    }

    /** Declares a class attribute from its object text. */
    void attribute (const juce::String& name, const juce::String& text);

    /** Declares a member variable: its class expression text, name and attributes. Constructors
        parent it with parentDeclaredMembers. */
    template <class T, class M>
    void variable (M T::*member, const juce::String& classText, const juce::String& name, std::initializer_list<AttributeText> attributes = {})
    {
        addVariable (classText, name, false, attributes, makeAccessor (member), true);
    }

    /** Declares a member variable that its object computes (not editable, not saved by default). */
    template <class T, class M>
    void readOnlyVariable (M T::*member, const juce::String& classText, const juce::String& name, std::initializer_list<AttributeText> attributes = {})
    {
        addVariable (classText, name, true, attributes, makeAccessor (member), true);
    }

    /** Declares a variable whose object the accessor finds for each instance, anywhere (a member
        of another object the instance owns, for example). */
    void variableThrough (VariableAccessor accessor, const juce::String& classText, const juce::String& name,
                          std::initializer_list<AttributeText> attributes = {})
    {
        addVariable (classText, name, false, attributes, std::move (accessor), false);
    }

    /** Changes an attribute of a variable (an inherited one included) in this class only. */
    void variableAttribute (const juce::String& variableName, const juce::String& attributeName, const juce::String& text);

    /** The class being declared. */
    Class& getClass() const noexcept { return cls; }
    /** The context receiving declaration problems. */
    ExecutionContext& getContext() const noexcept { return context; }

private:
    template <class T, class M>
    static VariableAccessor makeAccessor (M T::*member)
    {
        static_assert (std::is_base_of_v<Object, M>, "A variable is a framework object");
        return [member] (Object& object) -> Object* { return &(static_cast<T&> (object).*member); };
    }

    void addVariable (const juce::String& classText, const juce::String& name, bool readOnly, std::initializer_list<AttributeText> attributes, VariableAccessor accessor, bool isMember);

    Class& cls;
    ExecutionContext& context;
    std::vector<VariableAccessor>* accessors;
};

/** How a class is declared, beyond its name and base class. */
struct ClassOptions
{
    /** The state version of the class's saved States. */
    int version = 0;
    /** Instances cannot be created (C++ abstract classes are abstract anyway). */
    bool isAbstract = false;
    /** Description text. */
    juce::String description {};
};

/** The meta-class of a C++ class T that uses QEL_OBJECT: creates T instances and reaches the
    member variables T declares in its static declareVariables. Made by qel::declareClass<T>. */
template <class T>
class TypedClass : public Class
{
public:
    /** A meta-class whose base class is named by baseClassText ("" only for the root class). */
    TypedClass (const juce::String& baseClassText, ClassOptions options)
        : baseClassText (baseClassText), options (std::move (options))
    {
    }

    /** Clears T's meta-class pointer when it is this class. */
    ~TypedClass() override
    {
        if (T::staticMetaClass == this)
            T::staticMetaClass = nullptr;
    }

    int getVersion() const override { return options.version; }
    juce::String getDescription() const override { return options.description; }
    bool isAbstract() const override { return options.isAbstract || ! canCreate; }

    Object* getVariable (Object* object, int index) const override
    {
        return getVariableThroughAccessors (object, index, accessors);
    }

    Class* getBaseClass() const override
    {
        return baseClassText.isEmpty() ? nullptr : findClassByName (baseClassText);
    }

    Object* createInstance() const override
    {
        if constexpr (canCreate)
            return options.isAbstract ? nullptr : new T();
        else
            return nullptr;
    }

    void declareAttributes (ExecutionContext& context) override
    {
        DeclarationContext declaration (*this, context, nullptr);
        // Only a class that declares its own attributes runs them; the base ran its own already.
        if (&T::declareAttributes != &T::BaseClass::declareAttributes)
            T::declareAttributes (declaration);
    }

    void declareVariables (ExecutionContext& context) override
    {
        accessors.clear();
        DeclarationContext declaration (*this, context, &accessors);
        if (&T::declareVariables != &T::BaseClass::declareVariables)
            T::declareVariables (declaration);
        if (declaredMembers.empty())
            declaredMembers = getMemberAccessors();
        // A meta-class deriving from this one may read its variables otherwise.
        setOwnAccessors (typeid (*this) == typeid (TypedClass<T>) ? &accessors : nullptr);
    }

    /** The members T declares, kept from the first declaration of its class: objects built while
        no meta-class of T is declared (before the class system starts, after it stops) are
        parented all the same. */
    static inline std::vector<VariableAccessor> declaredMembers;

private:
    static constexpr bool canCreate = ! std::is_abstract_v<T> && std::is_default_constructible_v<T>;

    juce::String baseClassText;
    ClassOptions options;
    std::vector<VariableAccessor> accessors;
};

/** Makes object the parent of the member variables its class T declares. Each constructor of a
    class that declares members calls it once its members are built (a constructor cannot reach
    the members of the classes deriving from it, so each class parents its own):

    @code
    Blur::Blur() : LayerModifier (staticMetaClass)
    {
        qel::parentDeclaredMembers (*this);
    }
    @endcode

    The members are those T's declareVariables declared the first time a TypedClass<T> was
    declared, else those of T's meta-class (a meta-class of another kind). Nothing before either. */
template <class T>
void parentDeclaredMembers (T& object)
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    if (const auto& members = TypedClass<T>::declaredMembers; ! members.empty())
    {
        for (const auto& accessor : members)
            if (auto* member = accessor (object))
                member->setParent (&object);
    }
    else if (const auto* cls = T::staticMetaClass)
    {
        cls->parentOwnMembers (object);
    }
}

/** Creates T's meta-class, stores it for qel::classOf<T> and declares it in the library under
    name. A class without QEL_OBJECT does not compile here.

    @code
    qel::declareClass<Blur> (*this, "Blur", "LayerModifier");
    @endcode
*/
template <class T>
TypedClass<T>* declareClass (Library& library, const juce::String& name, const juce::String& baseClassText, ClassOptions options = {})
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    auto* cls = new TypedClass<T> (baseClassText, std::move (options));
    if constexpr (hasOwnAncestralBit<T>())
        cls->setOwnAncestry (T::ancestralBit);
    T::staticMetaClass = cls;
    Library::declareClass (library, name, cls);
    return cls;
}

} // namespace qel
