// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#pragma once

#include "Libraries/Framework/Value/Enumeration.h"

namespace qel
{
/**
    The meta-class of an enumeration with a C++ value class T (a qel::Enumeration subclass using
    QEL_OBJECT): its elements come from T's static addValues, its class attributes from T's
    static declareAttributes, and its instances are new T objects holding 0. Made by
    qel::declareEnumeration<T>.

    @code
    class Orientation : public qel::Enumeration
    {
        QEL_OBJECT (Orientation, qel::Enumeration)
    public:
        static void addValues (qel::EnumerationClass& cls) { cls.addValue ("vertical", 0); cls.addValue ("horizontal", 1); }
        Orientation() : qel::Enumeration (staticMetaClass, 0) {}
    };
    qel::declareEnumeration<Orientation> (*this, "Orientation");
    @endcode
*/
template <class T>
class TypedEnumerationClass : public EnumerationClass
{
public:
    /** An enumeration class holding T's elements. */
    TypedEnumerationClass() { T::addValues (*this); }

    /** Clears T's meta-class pointer when it is this class. */
    ~TypedEnumerationClass() override
    {
        if (T::staticMetaClass == this)
            T::staticMetaClass = nullptr;
    }

    /** A new T holding 0. */
    Object* createInstance() const override { return new T(); }

    void declareAttributes (ExecutionContext& context) override
    {
        if (&T::declareAttributes != &T::BaseClass::declareAttributes)
        {
            DeclarationContext declaration (*this, context, nullptr);
            T::declareAttributes (declaration);
        }
    }
};

/** Creates T's enumeration meta-class with its elements, stores it for qel::classOf<T> and
    declares it in the library under name. */
template <class T>
TypedEnumerationClass<T>* declareEnumeration (Library& library, const juce::String& name)
{
    static_assert (std::is_same_v<typename T::ThisClass, T>, "The class lacks QEL_OBJECT (Type, Base)");
    static_assert (std::is_base_of_v<Enumeration, T>, "An enumeration value class derives from qel::Enumeration");
    auto* cls = new TypedEnumerationClass<T>();
    T::staticMetaClass = cls;
    Library::declareClass (library, name, cls);
    return cls;
}

} // namespace qel
