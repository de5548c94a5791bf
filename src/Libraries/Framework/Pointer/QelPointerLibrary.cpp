// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Pointer/QelPointerLibrary.h"

#include "Libraries/Framework/Object/TypedClass.h"
#include "Libraries/Framework/Pointer/NativeHandle.h"
#include "Libraries/Framework/Pointer/ObjectOwnedPointer.h"
#include "Libraries/Framework/Pointer/ObjectSharedPointer.h"
#include "Libraries/Framework/Pointer/ObjectWeakPointer.h"

namespace qel
{
// Registers the pointer classes and the generators that make their typed variants, and hands both
// out through static getters. Each generator creates a meta-class built on the matching untyped
// pointer class, which it names by string as its base. The library's constructor declares classes
// and generators, keeping the generators in file-level pointers; its destructor removes everything
// in the opposite order and empties those pointers. The getters only read these statics, so what
// they return depends on whether the library is alive.
class WeakPointerClassGenerator::ObjectWeakPointerClass : public FixedBaseGeneratedClass<ObjectWeakPointer>
{
public:
    ObjectWeakPointerClass()
        : FixedBaseGeneratedClass ("ObjectWeakPointer", "%1 Selector", "ObjectWeakPointer") {}
};

class OwnedPointerClassGenerator::ObjectOwnedPointerClass : public FixedBaseGeneratedClass<ObjectOwnedPointer>
{
public:
    ObjectOwnedPointerClass()
        : FixedBaseGeneratedClass ("ObjectOwnedPointer", "Child %1", "ObjectOwnedPointer") {}
};

class SharedPointerClassGenerator::ObjectSharedPointerClass : public FixedBaseGeneratedClass<ObjectSharedPointer>
{
public:
    ObjectSharedPointerClass()
        : FixedBaseGeneratedClass ("ObjectSharedPointer", "Shared %1", "ObjectSharedPointer") {}
};

TemplateGeneratedClass* WeakPointerClassGenerator::createGeneratedClass()
{
    return new ObjectWeakPointerClass();
}
void WeakPointerClassGenerator::declareParameters (ExecutionContext&)
{
    // The single parameter is the class pointed to, as in the type name "WeakPointer(Preset)",
    // where Preset is the argument for target.
    declareParameter ("target", "Object");
}
TemplateGeneratedClass* OwnedPointerClassGenerator::createGeneratedClass()
{
    return new ObjectOwnedPointerClass();
}
void OwnedPointerClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("target", "Object");
}
TemplateGeneratedClass* SharedPointerClassGenerator::createGeneratedClass()
{
    return new ObjectSharedPointerClass();
}
void SharedPointerClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("target", "Object");
}

//==============================================================================
namespace
{
// Kept at file level because the getters are static and have no library instance to ask. They are
// null until the constructor fills them and again once the destructor has run.
WeakPointerClassGenerator* weakPointerGenerator = nullptr;
OwnedPointerClassGenerator* ownedPointerGenerator = nullptr;
SharedPointerClassGenerator* sharedPointerGenerator = nullptr;

// Template over the generator type so that one function can empty any of the three pointers. It
// takes the pointer by reference; a copy would leave the getter returning a generator the library
// has already removed.
template <class Generator>
void removePointerLibraryGenerator (Library& library, const char* name, Generator*& slot)
{
    library.removeClassGenerator (name);
    slot = nullptr;
}
} // namespace

QelPointerLibrary::QelPointerLibrary()
{
    qel::declareClass<ObjectWeakPointerBase> (*this, "ObjectWeakPointerBase", "Object");
    // Must follow ObjectWeakPointerBase, which it names as its base class. A new class belongs
    // after its base here and before it in the destructor.
    qel::declareClass<ObjectWeakPointer> (*this, "ObjectWeakPointer", "ObjectWeakPointerBase");
    // Stored before it is declared, since the same pointer serves both the declaration and
    // getWeakPointerGenerator.
    weakPointerGenerator = new WeakPointerClassGenerator();
    declareClassGenerator (*this, "WeakPointer", weakPointerGenerator);
    qel::declareClass<ObjectOwnedPointer> (*this, "ObjectOwnedPointer", "Object");
    ownedPointerGenerator = new OwnedPointerClassGenerator();
    declareClassGenerator (*this, "OwnedPointer", ownedPointerGenerator);
    qel::declareClass<ObjectSharedPointer> (*this, "ObjectSharedPointer", "Object");
    sharedPointerGenerator = new SharedPointerClassGenerator();
    declareClassGenerator (*this, "SharedPointer", sharedPointerGenerator);
    qel::declareClass<NativeHandle> (*this, "NativeHandle", "Object");
}

QelPointerLibrary::~QelPointerLibrary()
{
    removeClass (NativeHandle::staticMetaClass);
    // The generator goes before ObjectSharedPointer because the classes it makes have that class
    // as their base; the owned and weak pairs below follow the same rule.
    removePointerLibraryGenerator (*this, "SharedPointer", sharedPointerGenerator);
    removeClass (ObjectSharedPointer::staticMetaClass);
    removePointerLibraryGenerator (*this, "OwnedPointer", ownedPointerGenerator);
    removeClass (ObjectOwnedPointer::staticMetaClass);
    removePointerLibraryGenerator (*this, "WeakPointer", weakPointerGenerator);
    removeClass (ObjectWeakPointer::staticMetaClass);
    // Last of all, as ObjectWeakPointer derives from it.
    removeClass (ObjectWeakPointerBase::staticMetaClass);
}

juce::String QelPointerLibrary::getName() const
{
    return "Pointer";
}

Class* QelPointerLibrary::getObjectWeakPointerBaseClass() noexcept
{
    return ObjectWeakPointerBase::staticMetaClass;
}
Class* QelPointerLibrary::getObjectWeakPointerClass() noexcept
{
    return ObjectWeakPointer::staticMetaClass;
}
Class* QelPointerLibrary::getObjectOwnedPointerClass() noexcept
{
    return ObjectOwnedPointer::staticMetaClass;
}
Class* QelPointerLibrary::getObjectSharedPointerClass() noexcept
{
    return ObjectSharedPointer::staticMetaClass;
}
Class* QelPointerLibrary::getNativeHandleClass() noexcept
{
    return NativeHandle::staticMetaClass;
}
WeakPointerClassGenerator* QelPointerLibrary::getWeakPointerGenerator() noexcept
{
    return weakPointerGenerator;
}
OwnedPointerClassGenerator* QelPointerLibrary::getOwnedPointerGenerator() noexcept
{
    return ownedPointerGenerator;
}
SharedPointerClassGenerator* QelPointerLibrary::getSharedPointerGenerator() noexcept
{
    return sharedPointerGenerator;
}

Library* createQelPointerLibrary()
{
    return new QelPointerLibrary();
}

} // namespace qel
