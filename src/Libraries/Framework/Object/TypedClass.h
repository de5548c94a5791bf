// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Object/ClassOptions.h"
#include "Libraries/Framework/Object/Library.h"
#include "Libraries/Framework/Object/ObjectCast.h"

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <typeinfo>
#include <vector>

namespace qel
{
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
    DeclarationContext (Class& cls, ExecutionContext& context, std::vector<VariableAccessor>* accessors) noexcept;

    /** A context that only appends to members the accessor of each member variable declared,
        without a class or library: the other declarations do nothing, and getClass and getContext
        give a scratch class and a silent context. @see parentDeclaredMembers */
    explicit DeclarationContext (std::vector<VariableAccessor>& members) noexcept;

    ~DeclarationContext();

    DeclarationContext (const DeclarationContext&) = delete;
    DeclarationContext& operator= (const DeclarationContext&) = delete;

    /** Whether this context only records members: a declaration that reaches other classes
        (copies their signatures, initialises them) returns early. */
    bool recordsMembersOnly() const noexcept { return members != nullptr; }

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

    /** The class being declared (a scratch class when recordsMembersOnly). */
    Class& getClass() const;
    /** The context receiving declaration problems (a silent one when recordsMembersOnly). */
    ExecutionContext& getContext() const;

private:
    template <class T, class M>
    static VariableAccessor makeAccessor (M T::*member)
    {
        static_assert (std::is_base_of_v<Object, M>, "A variable is a framework object");
        return [member] (Object& object) -> Object* { return &(static_cast<T&> (object).*member); };
    }

    void addVariable (const juce::String& classText, const juce::String& name, bool readOnly, std::initializer_list<AttributeText> attributes, VariableAccessor accessor, bool isMember);

    mutable Class* cls = nullptr;
    mutable ExecutionContext* context = nullptr;
    std::vector<VariableAccessor>* accessors = nullptr;
    std::vector<VariableAccessor>* members = nullptr;
    mutable std::unique_ptr<Class> scratchClass;
    mutable std::unique_ptr<ExecutionContext> scratchContext;
};

/** The meta-class of a C++ class T that uses QEL_OBJECT: creates T instances and reaches the
    member variables T declares in its static declareVariables. Its class attributes are those of
    its options, then those T's static declareAttributes declares. Made by qel::declareClass<T>. */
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
        declareClassOptionAttributes (declaration, options);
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
        // A meta-class deriving from this one may read its variables otherwise.
        setOwnAccessors (typeid (*this) == typeid (TypedClass<T>) ? &accessors : nullptr);
    }

private:
    static constexpr bool canCreate = ! std::is_abstract_v<T> && std::is_default_constructible_v<T>;

    juce::String baseClassText;
    ClassOptions options;
    std::vector<VariableAccessor> accessors;
};

/** The accessors of the member variables T itself declares (its bases' are theirs), read from
    T's declareVariables and, for the classes its generators make, declareGeneratedVariables, run
    in a context that only records them: no class, library or load order is involved. */
template <class T>
std::vector<VariableAccessor> recordDeclaredMembers()
{
    std::vector<VariableAccessor> members;
    DeclarationContext recorder (members);
    if (&T::declareVariables != &T::BaseClass::declareVariables)
        T::declareVariables (recorder);
    if constexpr (requires { &T::declareGeneratedVariables; })
    {
        bool own = true;
        if constexpr (requires { &T::BaseClass::declareGeneratedVariables; })
            own = &T::declareGeneratedVariables != &T::BaseClass::declareGeneratedVariables;
        if (own)
            T::declareGeneratedVariables (recorder);
    }
    return members;
}

/** Where each member the accessors reach lies in object, in bytes from object's start (every
    member within size bytes of it). */
std::vector<std::ptrdiff_t> findMemberOffsets (const std::vector<VariableAccessor>& members, Object& object, size_t size);

/** Makes object the parent of the member variables its class T declares. Each constructor of a
    class that declares members calls it once its members are built (a constructor cannot reach
    the members of the classes deriving from it, so each class parents its own):

    @code
    Blur::Blur() : LayerModifier (staticMetaClass)
    {
        qel::parentDeclaredMembers (*this);
    }
    @endcode

    T's members are recorded once, at the first call (recordDeclaredMembers), so an object built
    before or without its class's library is parented as well. */
template <class T>
void parentDeclaredMembers (T& object)
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    Object& self = object;
    // A member lies at the same place in every T: found once, from the first object, so a
    // constructor costs one store per member.
    static const std::vector<std::ptrdiff_t> offsets = findMemberOffsets (recordDeclaredMembers<T>(), self, sizeof (T));
    auto* start = reinterpret_cast<char*> (&self);
    for (const auto offset : offsets)
        reinterpret_cast<Object*> (start + offset)->setParent (&self);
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
