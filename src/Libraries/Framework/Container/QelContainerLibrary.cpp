// SPDX-License-Identifier: LicenseRef-Vimor-Proprietary
#include "Libraries/Framework/Container/QelContainerLibrary.h"

#include "Libraries/Framework/Container/ObjectOwnedVector.h"
#include "Libraries/Framework/Container/StringVector.h"
#include "Libraries/Framework/Object/TypedClass.h"

namespace qel
{
class OwnedVectorClassGenerator::ObjectOwnedVectorClass : public FixedBaseGeneratedClass<ObjectOwnedVector>
{
public:
    ObjectOwnedVectorClass()
        : FixedBaseGeneratedClass ("ObjectOwnedVector", "List of %1s", "ObjectOwnedVector") {}
};

TemplateGeneratedClass* OwnedVectorClassGenerator::createGeneratedClass()
{
    return new ObjectOwnedVectorClass();
}
void OwnedVectorClassGenerator::declareParameters (ExecutionContext&)
{
    declareParameter ("target", "Object");
}

//==============================================================================
namespace
{
OwnedVectorClassGenerator* ownedVectorGenerator = nullptr;
} // namespace

QelContainerLibrary::QelContainerLibrary()
{
    qel::declareClass<Container> (*this, "Container", "Object", { .isAbstract = true });
    qel::declareClass<ObjectOwnedVector> (*this, "ObjectOwnedVector", "Container");
    ownedVectorGenerator = new OwnedVectorClassGenerator();
    declareClassGenerator (*this, "OwnedVector", ownedVectorGenerator);
    qel::declareClass<StringVector> (*this, "StringVector", "OwnedVector(String)");
}

QelContainerLibrary::~QelContainerLibrary()
{
    removeClass (StringVector::staticMetaClass);
    removeClassGenerator ("OwnedVector");
    ownedVectorGenerator = nullptr;
    removeClass (ObjectOwnedVector::staticMetaClass);
    removeClass (Container::staticMetaClass);
}

juce::String QelContainerLibrary::getName() const
{
    return "Container";
}

Class* QelContainerLibrary::getContainerClass() noexcept
{
    return Container::staticMetaClass;
}
Class* QelContainerLibrary::getObjectOwnedVectorClass() noexcept
{
    return ObjectOwnedVector::staticMetaClass;
}
Class* QelContainerLibrary::getStringVectorClass() noexcept
{
    return StringVector::staticMetaClass;
}
OwnedVectorClassGenerator* QelContainerLibrary::getOwnedVectorGenerator() noexcept
{
    return ownedVectorGenerator;
}

Library* createQelContainerLibrary()
{
    return new QelContainerLibrary();
}

} // namespace qel
